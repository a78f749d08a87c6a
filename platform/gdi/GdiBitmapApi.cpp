// Device contexts, bitmaps, pixels and device capabilities.

#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/StandardPalettes.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

using namespace platform::gdi;

namespace {

// These feed GetDeviceCaps and nothing else here: changing them neither converts nor resizes a
// surface. They are atomic so that the setters and GetDeviceCaps need no lock.
std::atomic<int> g_screenBits{32};
std::atomic<int> g_screenWidth{1920};
std::atomic<int> g_screenHeight{1080};

// Rounds a row of one-bit pixels up to whole units of `alignBits`, which must be a multiple of 8.
// A width of 17 with 16-bit units gives (17 + 15) / 16 = 2 units, so 4 bytes.
std::size_t MonoStride(int width, int alignBits) {
    return static_cast<std::size_t>((width + alignBits - 1) / alignBits) * (alignBits / 8);
}

// Packs row y into `stride` bytes, most significant bit first, padding zeroed.
void PackMonoRow(const Surface& s, int y, BYTE* out, std::size_t stride) {
    // A monochrome surface keeps one byte a pixel, nonzero for white, so it is indexed by x; a
    // colour row is indexed by 4 * x and reduced to black or white first.
    const BYTE* row = s.Row(y);
    const bool mono = s.Format() == PixelFormat::Mono;
    std::memset(out, 0, stride);
    for (int x = 0; x < s.Width(); ++x) {
        const bool white = mono ? row[x] != 0 : MonoFromColor(ColorFromBgra(row + 4 * x)) != 0;
        // Pixel 10 lands in byte 1 under the mask 0x80 >> 2 = 0x20. Only white pixels set a bit,
        // which is why the row has to start zeroed.
        if (white)
            out[x / 8] |= static_cast<BYTE>(0x80u >> (x % 8));
    }
}

// Bytes per row of a DIB: rows are padded to 32 bits.
std::size_t DibStride(int width, int bitsPerPixel) {
    // Three pixels at 24 bits are 72 bits, which round up to three 32-bit units, or 12 bytes. The
    // width is widened before the multiplication so that the bit count is not computed in int.
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// Black comes first because PackMonoRow leaves a 0 bit for black and sets a 1 bit for white.
constexpr RGBQUAD kMonoTable[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};

// The colour table of an indexed format; empty for the direct-colour ones.
std::span<const RGBQUAD> ColorTable(WORD bitsPerPixel) {
    // GetDIBits copies this same table into the caller's info and packs indices against it, so the
    // two cannot disagree. An empty span tells it that there is no table to write.
    switch (bitsPerPixel) {
    case 1:
        return kMonoTable;
    case 4:
        return VgaPalette();
    case 8:
        return HalftonePalette();
    default:
        return {};
    }
}

// Packs row y as 4- or 8-bit indices of the nearest entries of the table, high nibble first.
void PackIndexedRow(const Surface& s, int y, BYTE* out, std::size_t stride, int bitsPerPixel,
                    std::span<const RGBQUAD> table) {
    const BYTE* row = s.Row(y);
    std::memset(out, 0, stride);
    // Images come in runs of one colour, so the last answer is worth keeping.
    COLORREF last = CLR_INVALID;
    // CLR_INVALID is not an RGB colour, so the first pixel goes through the table search and this
    // starting index is not used for it.
    BYTE index = 0;
    for (int x = 0; x < s.Width(); ++x) {
        const COLORREF c = ReadColor(row + static_cast<std::size_t>(x) * s.PixelBytes(), s.Format());
        if (c != last) {
            index = NearestIndex(table, c);
            last = c;
        }
        // At 4 bits two pixels share a byte: indices 5 and 12 become 0x5C. The second is ORed in
        // beside the first, which relies on the zeroed row.
        if (bitsPerPixel == 8)
            out[x] = index;
        else
            out[x / 2] |= static_cast<BYTE>(x % 2 ? index : index << 4);
    }
}

// Five bits each of red, green and blue in a little-endian WORD, red highest.
void Copy555Row(const Surface& s, int y, BYTE* out, std::size_t stride) {
    const BYTE* row = s.Row(y);
    // The pixels may not fill the row: three of them take 6 bytes of an 8-byte stride. Clearing
    // comes first because `out` moves along in the loop.
    std::memset(out, 0, stride);
    for (int x = 0; x < s.Width(); ++x, out += 2) {
        const COLORREF c = ReadColor(row + static_cast<std::size_t>(x) * s.PixelBytes(), s.Format());
        // The low three bits of each channel are dropped, so 7 becomes 0 and 255 becomes 31. Pure
        // red gives 31 << 10 = 0x7C00, stored as the bytes 00 7C.
        const auto word =
            static_cast<WORD>(((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) | (GetBValue(c) >> 3));
        out[0] = static_cast<BYTE>(word & 0xFF);
        out[1] = static_cast<BYTE>(word >> 8);
    }
}

// Writes exactly three bytes a pixel and knows nothing of the stride, so the caller has to clear
// the padding.
void CopyBgrRow(const Surface& s, int y, BYTE* out) {
    const BYTE* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x, out += 3) {
        const COLORREF c = ReadColor(row + static_cast<std::size_t>(x) * s.PixelBytes(), s.Format());
        out[0] = GetBValue(c);
        out[1] = GetGValue(c);
        out[2] = GetRValue(c);
    }
}

void CopyBgraRow(const Surface& s, int y, BYTE* out) {
    const BYTE* row = s.Row(y);
    // A 32-bit row is copied whole, its fourth byte included. What remains is monochrome, whose
    // single bytes expand to full black or white pixels.
    if (s.Format() == PixelFormat::Bgra32) {
        std::memcpy(out, row, static_cast<std::size_t>(s.Width()) * 4);
        return;
    }
    for (int x = 0; x < s.Width(); ++x)
        WriteColor(out + 4 * x, PixelFormat::Bgra32, row[x] ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

// Which device pixel a logical point is, when drawing may touch it.
bool VisiblePixel(const DeviceContext& dc, int x, int y, Pt& device) {
    // `device` is filled in even when the answer is false. GetPixel and SetPixel index the surface
    // with it without a bounds check of their own, so they must use it only after a true result.
    device = dc.ToDevice(x, y);
    return dc.ClipArea().Contains(device.x, device.y);
}

} // namespace

namespace platform::gdi {

void SetScreenBitsPerPixel(int bits) {
    g_screenBits = bits;
}

void SetScreenSize(int width, int height) {
    g_screenWidth = width;
    g_screenHeight = height;
}

} // namespace platform::gdi

HDC CreateCompatibleDC(HDC dc) {
    // A null DC is accepted, but a handle that is not a DC is refused. The argument is only
    // checked: nothing of its state is carried into the new DC.
    if (dc && !DcFrom(dc))
        return nullptr;
    return AddObject<HDC>(std::make_unique<DeviceContext>());
}

BOOL DeleteDC(HDC dc) {
    // The DC check comes before the removal because the table is addressed by handle alone;
    // without it another kind of object could be deleted through this call.
    return DcFrom(dc) && ObjectTable::Instance().Remove(dc) ? TRUE : FALSE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // Without a DC to match, the bitmap is 32-bit and unscaled.
    PixelFormat format = PixelFormat::Bgra32;
    if (dc) {
        DeviceContext* target = DcFrom(dc);
        if (!target)
            return nullptr;
        // As on Windows, a fresh memory DC holds a monochrome bitmap, and so does what it makes.
        format = target->Target().Format();
        // What is drawn on a scaled surface is drawn on its compatible bitmaps at the same scale,
        // so that a picture made off-screen and copied there stays as sharp as one drawn there.
        if (const DeviceScale scale = target->Scale(); !scale.IsOne()) {
            auto surface = Surface::Create(scale.ToDevice(width), scale.ToDevice(height), format);
            if (surface)
                surface->SetScale(scale);
            return AddBitmap(std::move(surface), false);
        }
    }
    return AddBitmap(Surface::Create(width, height, format), false);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return nullptr;
    const PixelFormat format = bitsPerPixel == 1 ? PixelFormat::Mono : PixelFormat::Bgra32;
    auto surface = Surface::Create(width, height, format);
    if (!surface)
        return nullptr;
    if (bits) {
        const auto* in = static_cast<const BYTE*>(bits);
        // Monochrome input rows are padded to 16 bits, unlike the 32 bits of a DIB: a width of 17
        // takes 4 bytes a row. 32-bit input is read at the surface's own stride.
        const std::size_t stride = format == PixelFormat::Mono ? MonoStride(width, 16) : surface->Stride();
        for (int y = 0; y < height; ++y, in += stride) {
            BYTE* row = surface->Row(y);
            // Monochrome input is unpacked from bits to whole bytes, leftmost pixel in the highest
            // bit: pixel 9 tests 0x40 in byte 1 and is stored as 0xFF or 0x00.
            if (format == PixelFormat::Bgra32)
                std::memcpy(row, in, stride);
            else
                for (int x = 0; x < width; ++x)
                    row[x] = (in[x / 8] & (0x80u >> (x % 8))) ? 0xFF : 0x00;
        }
    }
    return AddBitmap(std::move(surface), false);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    // Cleared first so that a caller whose header is refused below finds null here and not a stale
    // pointer.
    if (bits)
        *bits = nullptr;
    if (!info)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // INT32_MIN is refused because the next step negates a negative height, and that value has no
    // positive counterpart in an int. Longer header variants pass the size check.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 32 ||
        h.biCompression != BI_RGB || h.biHeight == 0 || h.biHeight == INT32_MIN)
        return nullptr;
    // The sign of the height gives only the row order: the surface takes its magnitude, and the
    // last argument is true for a positive, bottom-up height.
    auto surface = Surface::Create(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, PixelFormat::Bgra32,
                                   h.biHeight > 0);
    if (!surface)
        return nullptr;
    // Read before the surface is moved into the bitmap object, after which the local pointer no
    // longer holds it.
    BYTE* memory = surface->Bits();
    HBITMAP bitmap = AddBitmap(std::move(surface), true);
    if (bits)
        *bits = memory;
    return bitmap;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* target = DcFrom(dc);
    Pt p;
    // Clipping applies to reading too: a point outside the clip area gives CLR_INVALID, the same
    // answer as a bad DC.
    if (!target || !VisiblePixel(*target, x, y, p))
        return CLR_INVALID;
    const Surface& s = target->Target();
    return ReadColor(s.Row(p.y) + static_cast<std::size_t>(p.x) * s.PixelBytes(), s.Format());
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    DeviceContext* target = DcFrom(dc);
    Pt p;
    if (!target || !VisiblePixel(*target, x, y, p))
        return CLR_INVALID;
    Surface& s = target->Target();
    BYTE* pixel = s.Row(p.y) + static_cast<std::size_t>(p.x) * s.PixelBytes();
    WriteColor(pixel, s.Format(), color);
    // On a scaled surface the logical pixel is a block of device pixels, all of which take the colour.
    if (const DeviceScale scale = target->Scale(); !scale.IsOne()) {
        // A box of one logical unit is enlarged to device pixels, so a scale of 2 gives a block of
        // 2 by 2. Intersecting it with the clip area keeps a partly clipped block from spilling
        // over; right and bottom edges are exclusive.
        const Pt at = target->ToSurface(x, y);
        const Box block = Scaled(Box{at.x, at.y, at.x + 1, at.y + 1}, scale);
        target->ClipArea().Intersected(block).ForEachRect([&](int left, int top, int right, int bottom) {
            for (int row = top; row < bottom; ++row)
                for (int column = left; column < right; ++column)
                    WriteColor(s.Row(row) + static_cast<std::size_t>(column) * s.PixelBytes(), s.Format(),
                               color);
        });
    }
    // Read back from the surface, so the result is the colour as stored, which on a monochrome
    // surface need not be the one asked for.
    return ReadColor(pixel, s.Format());
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT) {
    BitmapObject* source = BitmapFrom(bitmap);
    if (!DcFrom(dc) || !source || !info)
        return 0;
    const Surface& s = *source->surface;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // A null buffer with a zero bit count asks for a description of the bitmap. The whole header
    // is overwritten, no colour table is written and no other field is checked beforehand.
    if (!bits && h.biBitCount == 0) {
        h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                             s.Width(),
                             s.Height(),
                             1,
                             static_cast<WORD>(s.Format() == PixelFormat::Mono ? 1 : 32),
                             BI_RGB,
                             0,
                             0,
                             0,
                             0,
                             0};
        h.biSizeImage =
            static_cast<DWORD>(DibStride(s.Width(), h.biBitCount) * static_cast<std::size_t>(s.Height()));
        return 1;
    }
    const WORD depth = h.biBitCount;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB ||
        (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32))
        return 0;
    // Taken before the height is overwritten below. Only the sign of the caller's height matters;
    // width and height are replaced by the surface's own.
    const bool topDown = h.biHeight < 0;
    const std::size_t stride = DibStride(s.Width(), depth);
    h.biWidth = s.Width();
    h.biHeight = topDown ? -s.Height() : s.Height();
    h.biPlanes = 1;
    h.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(s.Height()));
    h.biClrUsed = 0;
    const std::span<const RGBQUAD> table = ColorTable(depth);
    // The caller's info must have room for the depth's whole table after the header. It is written
    // even when no rows are asked for or `bits` is null.
    if (!table.empty())
        std::memcpy(reinterpret_cast<BYTE*>(info) + offsetof(BITMAPINFO, bmiColors), table.data(),
                    table.size_bytes());
    if (start >= static_cast<UINT>(s.Height()) || lines == 0)
        return 0;
    const UINT count = std::min<UINT>(lines, static_cast<UINT>(s.Height()) - start);
    if (!bits)
        return static_cast<int>(count);
    auto* out = static_cast<BYTE*>(bits);
    for (UINT i = 0; i < count; ++i) {
        const UINT scan = start + i;
        // Scan 0 of a bottom-up image is the lowest row, so with 100 rows it reads row 99;
        // top-down it reads row 0. Output begins at the start of the buffer whatever `start` is.
        const int y = topDown ? static_cast<int>(scan) : s.Height() - 1 - static_cast<int>(scan);
        BYTE* row = out + static_cast<std::size_t>(i) * stride;
        switch (depth) {
        case 1:
            PackMonoRow(s, y, row, stride);
            break;
        case 4:
        case 8:
            PackIndexedRow(s, y, row, stride, depth, table);
            break;
        case 16:
            Copy555Row(s, y, row, stride);
            break;
        case 24:
            std::memset(row, 0, stride);
            CopyBgrRow(s, y, row);
            break;
        default:
            CopyBgraRow(s, y, row);
        }
    }
    return static_cast<int>(count);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    BitmapObject* source = BitmapFrom(bitmap);
    if (!source || size < 0)
        return 0;
    const Surface& s = *source->surface;
    const bool mono = s.Format() == PixelFormat::Mono;
    // The same row layout that CreateBitmap reads, so monochrome bits taken here can be handed
    // back to it.
    const std::size_t stride = mono ? MonoStride(s.Width(), 16) : s.Stride();
    const std::size_t total = stride * static_cast<std::size_t>(s.Height());
    // A null buffer asks for the size needed, capped at the largest value a LONG holds.
    if (!bits)
        return static_cast<LONG>(std::min<std::size_t>(total, 0x7FFFFFFF));
    const std::size_t wanted = std::min(total, static_cast<std::size_t>(size));
    std::vector<BYTE> row(stride);
    auto* out = static_cast<BYTE*>(bits);
    for (int y = 0; y < s.Height(); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * stride;
        if (at >= wanted)
            break;
        if (mono)
            PackMonoRow(s, y, row.data(), stride);
        else
            CopyBgraRow(s, y, row.data());
        // Each row is built aside because the last may be cut short: with a stride of 4 and a size
        // of 10, two rows are copied whole, the third gives 2 bytes and the loop then stops.
        std::memcpy(out + at, row.data(), std::min(stride, wanted - at));
    }
    return static_cast<LONG>(wanted);
}

int GetDeviceCaps(HDC dc, int index) {
    // The DC is only checked for validity; the answers are the same for every DC, and an index not
    // listed gives 0, like a bad handle.
    if (!DcFrom(dc))
        return 0;
    switch (index) {
    case BITSPIXEL:
        return g_screenBits;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return g_screenWidth;
    case VERTRES:
        return g_screenHeight;
    default:
        return 0;
    }
}
