/*
 * Turns bitmap bytes into a DecodedImage and writes a Surface out as a bitmap file. DecodeBmpFile
 * and DecodePackedDib differ only in how they find the pixel bits; both end in Decode. That reads
 * the header, measures colour table and pixel data against the input, and only then allocates the
 * output and lets Decoder fill it. Images of up to 8 bits are first stored as indices and then
 * coloured through ApplyPalette, and icon entries get their mask last. Decoder trusts the sizes
 * checked in Decode, so the checks must stay ahead of it.
 */
#include "platform/gdi/BmpCodec.h"

#include "platform/base/ByteReader.h"
#include "platform/gdi/ImageLimits.h"

#include <bit>
#include <cstring>

namespace platform::gdi {

namespace {

constexpr DWORD kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;

// The header after normalising: height is positive, with the direction kept in topDown, and fields
// that a 12-byte header lacks keep their zero defaults.
struct DibHeader {
    std::size_t headerSize = 0;
    long long width = 0, height = 0;
    bool topDown = false;
    DWORD bits = 0, compression = kRgb, colorsUsed = 0;
    DWORD masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    std::size_t masksSize = 0;     // bytes of masks stored after a 40-byte header
    bool core = false;
};

bool ReadHeader(std::span<const BYTE> dib, DibHeader& h) {
    ByteReader in(dib);
    DWORD size = 0;
    // A header that claims more bytes than the input holds is refused here, so the fixed fields
    // below can be read without testing each call.
    if (!in.U32(size) || size > dib.size())
        return false;
    h.headerSize = size;
    WORD planes = 0, bits = 0;
    if (size == kCoreHeaderSize) {
        WORD w = 0, height = 0;
        in.U16(w);
        in.U16(height);
        in.U16(planes);
        in.U16(bits);
        h.core = true;
        h.width = w;
        h.height = height;
    } else if (size >= kInfoHeaderSize) {
        std::int32_t w = 0, height = 0;
        in.I32(w);
        in.I32(height);
        in.U16(planes);
        in.U16(bits);
        in.U32(h.compression);
        in.Skip(12); // image size and resolution
        in.U32(h.colorsUsed);
        h.width = w;
        h.height = height;
        // A negative height marks rows stored top first. The value is already 64 bits wide, so
        // even the smallest 32-bit number can be negated.
        if (h.height < 0) {
            h.topDown = true;
            h.height = -h.height;
        }
        if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
            const std::size_t count = h.compression == kAlphaBitfields ? 4 : 3;
            // Masks begin at byte 40 whether they belong to a longer header or follow a short one.
            // A 52-byte header has room for three, so its alpha mask stays 0; one of 56 bytes or
            // more supplies all four.
            in.Seek(kInfoHeaderSize);
            if (size > kInfoHeaderSize) {
                // V2 and later headers carry the masks themselves.
                for (std::size_t i = 0; i < 4 && kInfoHeaderSize + 4 * (i + 1) <= size; ++i)
                    in.U32(h.masks[i]);
            } else {
                // These masks are not counted in headerSize, so their 12 or 16 bytes are noted for
                // Decode to find the colour table behind them.
                h.masksSize = 4 * count;
                for (std::size_t i = 0; i < count; ++i)
                    in.U32(h.masks[i]);
            }
        }
        // Only masks behind a 40-byte header can run past the end of the input; this catches that
        // case.
        if (!in.Ok())
            return false;
    } else {
        return false;
    }
    h.bits = bits;
    if (planes != 1 || !ImageSizeIsSane(h.width, h.height))
        return false;
    // Accepts only pairs of compression and depth that Decoder handles. Run-length data must be
    // bottom-up because RunLength places its rows that way regardless of topDown.
    switch (h.compression) {
    case kRgb:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
        return bits == 8 && !h.topDown;
    case kRle4:
        return bits == 4 && !h.topDown;
    case kBitfields:
    case kAlphaBitfields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

// Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4
// gives 12 bytes. The mask of an icon uses the same rule with 1 bit.
std::size_t Stride(long long width, DWORD bits) {
    return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

// One channel out of a bitfield pixel, scaled to 0..255.
struct Channel {
    DWORD mask = 0;
    int shift = 0, width = 0;
    explicit Channel(DWORD m) : mask(m) {
        if (m) {
            // For the mask 0x07E0 the shift is 5 and the width 6.
            shift = std::countr_zero(m);
            width = std::min(std::popcount(m >> shift), 32);
        }
    }
    BYTE Get(DWORD pixel) const {
        // Besides giving absent channels the value 0, this keeps a width of 0 away from the loop
        // below, which would never end.
        if (!mask)
            return 0;
        const DWORD v = (pixel & mask) >> shift;
        if (width >= 8)
            return static_cast<BYTE>(v >> (width - 8));
        // Repeat the bits downwards so that the full value becomes 255.
        DWORD out = 0;
        // For a 5-bit value 22 (10110), the first pass gives 10110000 and the second adds 101,
        // making 181; 31 becomes 255.
        for (int filled = 0; filled < 8; filled += width)
            out |= (v << 8) >> (width + filled);
        return static_cast<BYTE>(out);
    }
};

// Writes pixels into an image whose vectors the caller has already sized. It keeps references
// only, so header and image must outlive it.
class Decoder {
public:
    Decoder(const DibHeader& h, DecodedImage& out) : m_h(h), m_out(out) {}

    // Expects at least stride times height bytes and does not check for them.
    void Uncompressed(std::span<const BYTE> bits) {
        const std::size_t stride = Stride(m_h.width, m_h.bits);
        const Channel red(m_h.masks[0]), green(m_h.masks[1]), blue(m_h.masks[2]), alpha(m_h.masks[3]);
        const bool fields = m_h.compression != kRgb;
        for (long long row = 0; row < m_h.height; ++row) {
            const BYTE* in = bits.data() + static_cast<std::size_t>(row) * stride;
            // Output is always top row first, so in a bottom-up image of 10 rows the first stored
            // row becomes row 9.
            const int y = static_cast<int>(m_h.topDown ? row : m_h.height - 1 - row);
            for (int x = 0; x < m_out.width; ++x) {
                switch (m_h.bits) {
                case 1:
                    // The leftmost pixel sits in the highest bit: x = 10 is byte 1, shifted right
                    // by 5.
                    SetIndex(x, y, (in[x / 8] >> (7 - x % 8)) & 1);
                    break;
                case 4:
                    SetIndex(x, y, (in[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
                    break;
                case 8:
                    SetIndex(x, y, in[x]);
                    break;
                case 16: {
                    // Bytes are joined low one first. Without masks the layout is five bits per
                    // channel with red at bit 10; Scale5 drops the neighbouring bits left by the
                    // shifts.
                    const DWORD p = in[2 * x] | (DWORD{in[2 * x + 1]} << 8);
                    if (fields)
                        SetColor(x, y, red.Get(p), green.Get(p), blue.Get(p), alpha.Get(p));
                    else
                        SetColor(x, y, Scale5(p >> 10), Scale5(p >> 5), Scale5(p), 0);
                    break;
                }
                case 24:
                    SetColor(x, y, in[3 * x + 2], in[3 * x + 1], in[3 * x], 0);
                    break;
                default: {
                    const BYTE* p = in + 4 * x;
                    if (fields) {
                        const DWORD v = p[0] | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16) | (DWORD{p[3]} << 24);
                        SetColor(x, y, red.Get(v), green.Get(v), blue.Get(v), alpha.Get(v));
                    } else {
                        // The fourth byte is kept as it is; Decode later decides through hasAlpha
                        // whether it means anything.
                        SetColor(x, y, p[2], p[1], p[0], p[3]);
                    }
                }
                }
            }
        }
    }

    // Run-length coding: rows run bottom-up; pixels a delta skips keep index 0.
    void RunLength(std::span<const BYTE> data) {
        const bool four = m_h.bits == 4;
        long long x = 0, row = 0;
        // Pixels outside the image are dropped, but x still moves on, so an overlong run does no
        // harm to memory and the stream is still read in step.
        auto put = [&](BYTE index) {
            if (x < m_h.width && row < m_h.height)
                SetIndex(static_cast<int>(x), static_cast<int>(m_h.height - 1 - row), index);
            ++x;
        };
        ByteReader in(data);
        BYTE count = 0, value = 0;
        // Data that ends early is not an error: what was decoded so far stays, and the remaining
        // pixels keep index 0.
        while (row < m_h.height && in.U8(count) && in.U8(value)) {
            if (count > 0) {
                // A count byte repeats the value. At 4 bits its two halves alternate, so count 5
                // with value 0x3A gives 3, A, 3, A, 3.
                for (int n = 0; n < count; ++n)
                    put(four ? ((n % 2 ? value : value >> 4) & 0xF) : value);
                continue;
            }
            // A count of 0 introduces an escape: 0 ends the row, 1 ends the picture, 2 moves the
            // position, and 3 or more is the length of a literal run.
            if (value == 0) {
                x = 0;
                ++row;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                BYTE right = 0, up = 0;
                if (!in.U8(right) || !in.U8(up))
                    return;
                x += right;
                row += up;
            } else {
                std::span<const BYTE> run;
                // The length counts pixels, not bytes, so 5 pixels of 4 bits take 3 bytes.
                if (!in.Bytes(four ? (value + 1u) / 2 : value, run))
                    return;
                for (int n = 0; n < value; ++n)
                    put(four ? ((n % 2 ? run[n / 2] : run[n / 2] >> 4) & 0xF) : run[n]);
                // Absolute runs keep the stream on even offsets.
                in.Align(2);
            }
        }
    }

private:
    // Repeats the top three bits at the bottom so that 31 becomes 255 and 16 becomes 132.
    static BYTE Scale5(DWORD v) { return static_cast<BYTE>(((v & 0x1F) << 3) | ((v & 0x1F) >> 2)); }
    std::size_t At(int x, int y) const { return static_cast<std::size_t>(y) * m_out.width + x; }
    void SetIndex(int x, int y, BYTE index) { m_out.indices[At(x, y)] = index; }
    void SetColor(int x, int y, BYTE r, BYTE g, BYTE b, BYTE a) {
        BYTE* p = &m_out.bgra[At(x, y) * 4];
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = a;
    }

    const DibHeader& m_h;
    DecodedImage& m_out;
};

// `bitsAt`: where the pixel bits start counted from the header, or 0 for right after the colour
// table.
std::optional<DecodedImage> Decode(std::span<const BYTE> dib, std::size_t bitsAt, bool iconEntry) {
    DibHeader h;
    if (!ReadHeader(dib, h))
        return std::nullopt;
    // An icon's header height covers colour rows and mask rows together, so a 32-row icon says 64
    // and an odd number is refused. Run-length data is refused as well, because the mask is
    // located by the fixed size of the colour bits.
    if (iconEntry) {
        if (h.height % 2 || h.compression == kRle8 || h.compression == kRle4)
            return std::nullopt;
        h.height /= 2;
    }
    const std::size_t entrySize = h.core ? 3 : 4;
    // A count of 0 means the full table for the depth, and a 12-byte header has no count at all.
    // Above 8 bits a table may still be present; it is not used for colour but moves the start of
    // the pixels.
    std::size_t colors = h.colorsUsed;
    if (h.bits <= 8) {
        const std::size_t most = std::size_t{1} << h.bits;
        if (colors == 0 || h.core)
            colors = most;
        if (colors > most)
            return std::nullopt;
    }
    const std::size_t tableAt = h.headerSize + h.masksSize;
    ByteReader tableReader(dib);
    std::span<const BYTE> table;
    // Comparing the count with the input size first keeps the multiplication by the entry size
    // from wrapping where size_t has 32 bits.
    if (colors > dib.size() || !tableReader.Seek(tableAt) || !tableReader.Bytes(colors * entrySize, table))
        return std::nullopt;
    const std::size_t tableEnd = tableAt + table.size();
    if (bitsAt == 0)
        bitsAt = tableEnd;
    // Pixel bits may leave a gap after the table but may not overlap it or start beyond the input.
    if (bitsAt < tableEnd || bitsAt > dib.size())
        return std::nullopt;
    const std::span<const BYTE> bits = dib.subspan(bitsAt);
    const std::size_t pixels = static_cast<std::size_t>(h.width * h.height);
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    if (rle) {
        // A tiny stream may not claim a vast image: runs give at most 255 pixels per 2 bytes.
        if (pixels / 128 > bits.size())
            return std::nullopt;
    } else {
        const std::size_t colorBytes = Stride(h.width, h.bits) * static_cast<std::size_t>(h.height);
        if (colorBytes > bits.size())
            return std::nullopt;
        // Some writers leave the AND mask out of 32-bit entries, whose alpha says the same.
        if (iconEntry && h.bits != 32 && Stride(h.width, 1) * h.height > bits.size() - colorBytes)
            return std::nullopt;
    }

    DecodedImage out;
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    out.bitsPerPixel = static_cast<int>(h.bits);
    if (h.bits <= 8) {
        out.palette.resize(colors);
        for (std::size_t i = 0; i < colors; ++i) {
            const BYTE* e = table.data() + i * entrySize;
            out.palette[i] = RGBQUAD{e[0], e[1], e[2], 0};
        }
        out.indices.assign(pixels, 0);
    }
    // Allocated only after the stream has been measured against the claimed dimensions, so a few
    // bytes cannot demand a huge image.
    out.bgra.assign(pixels * 4, 0);
    Decoder decoder(h, out);
    if (rle)
        decoder.RunLength(bits);
    else
        decoder.Uncompressed(bits);
    // Alpha counts as meant as soon as one stored alpha byte is not zero; many 32-bit images leave
    // that byte at 0 throughout, and taking it literally would make them invisible.
    if (h.bits <= 8)
        out.ApplyPalette();
    else if (h.bits == 32 || (h.compression != kRgb && h.masks[3]))
        for (std::size_t i = 3; i < out.bgra.size() && !out.hasAlpha; i += 4)
            out.hasAlpha = out.bgra[i] != 0;
    if (iconEntry) {
        const std::span<const BYTE> maskBits = bits.subspan(Stride(h.width, h.bits) * out.height);
        const std::size_t stride = Stride(h.width, 1);
        out.mask.resize(pixels);
        // Only 32-bit entries get here without a complete mask, since other depths were refused
        // above. Fully transparent pixels then become the masked ones.
        if (stride * static_cast<std::size_t>(out.height) > maskBits.size()) {
            for (std::size_t i = 0; i < pixels; ++i)
                out.mask[i] = out.bgra[i * 4 + 3] == 0;
            return out;
        }
        // Mask rows are read bottom row first, with the leftmost pixel in the highest bit, into
        // one byte per pixel.
        for (int row = 0; row < out.height; ++row)
            for (int x = 0; x < out.width; ++x)
                out.mask[static_cast<std::size_t>(out.height - 1 - row) * out.width + x] =
                    (maskBits[static_cast<std::size_t>(row) * stride + x / 8] >> (7 - x % 8)) & 1;
    }
    return out;
}

// Writes the low byte first and ignores everything above 16 bits, which Put32 relies on for its
// upper half.
void Put16(std::vector<BYTE>& out, DWORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

void DecodedImage::ApplyPalette() {
    for (std::size_t i = 0; i < indices.size(); ++i) {
        BYTE* p = &bgra[i * 4];
        // A table may hold fewer colours than the depth allows, so an index can point past it;
        // such pixels turn black.
        if (indices[i] < palette.size()) {
            const RGBQUAD& c = palette[indices[i]];
            p[0] = c.rgbBlue;
            p[1] = c.rgbGreen;
            p[2] = c.rgbRed;
        } else {
            p[0] = p[1] = p[2] = 0;
        }
        p[3] = 0;
    }
}

std::unique_ptr<Surface> DecodedImage::ToSurface() const {
    auto surface = Surface::Create(width, height, PixelFormat::Bgra32);
    if (!surface)
        return nullptr;
    // Copied row by row, as each surface row is located through Row and need not follow directly
    // on the one before.
    for (int y = 0; y < height; ++y)
        std::memcpy(surface->Row(y), &bgra[static_cast<std::size_t>(y) * width * 4],
                    static_cast<std::size_t>(width) * 4);
    return surface;
}

std::optional<DecodedImage> DecodeBmpFile(std::span<const BYTE> file) {
    ByteReader in(file);
    BYTE b = 0, m = 0;
    DWORD offset = 0;
    // The stored offset counts from the start of the file, while Decode counts from the header
    // behind the first 14 bytes. Smaller offsets are refused because the unsigned subtraction
    // would wrap. Having read bytes 10 to 13 also proves that the 14 bytes cut off below exist.
    if (!in.U8(b) || !in.U8(m) || b != 'B' || m != 'M' || !in.Seek(10) || !in.U32(offset) ||
        offset < kFileHeaderSize)
        return std::nullopt;
    return Decode(file.subspan(kFileHeaderSize), offset - kFileHeaderSize, false);
}

std::optional<DecodedImage> DecodePackedDib(std::span<const BYTE> dib, bool iconEntry) {
    return Decode(dib, 0, iconEntry);
}

std::vector<BYTE> EncodeBmpFile(const Surface& surface, int bitsPerPixel) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return {};
    const int width = surface.Width(), height = surface.Height();
    const std::size_t stride = Stride(width, static_cast<DWORD>(bitsPerPixel));
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
    const std::size_t size = offset + stride * static_cast<std::size_t>(height);
    // The file header stores its size in 32 bits, so anything larger cannot be written.
    if (size > 0xFFFFFFFFu)
        return {};
    std::vector<BYTE> out;
    out.reserve(size);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<DWORD>(size));
    Put32(out, 0);
    Put32(out, static_cast<DWORD>(offset));
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<DWORD>(width));
    // A positive height announces bottom-up rows, matching the loop below that starts at the last
    // row.
    Put32(out, static_cast<DWORD>(height));
    Put16(out, 1);
    Put16(out, static_cast<DWORD>(bitsPerPixel));
    Put32(out, kRgb);
    Put32(out, static_cast<DWORD>(stride * static_cast<std::size_t>(height)));
    Put32(out, 3780); // 96 dots per inch
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    const bool mono = surface.Format() == PixelFormat::Mono;
    for (int y = height - 1; y >= 0; --y) {
        const BYTE* row = surface.Row(y);
        const std::size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const BYTE* p = row + static_cast<std::size_t>(x) * surface.PixelBytes();
            // A mono surface has a single value per pixel, which is written to all three channels.
            const BYTE b = mono ? *p : p[0], g = mono ? *p : p[1], r = mono ? *p : p[2];
            out.insert(out.end(), {b, g, r});
            if (bitsPerPixel == 32)
                out.push_back(mono ? 0 : p[3]);
        }
        // Pads the row with zeros to its stride: 3 pixels of 24 bits fill 9 bytes and get 3 more.
        out.resize(start + stride, 0);
    }
    return out;
}

} // namespace platform::gdi
