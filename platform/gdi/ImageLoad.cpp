// LoadImage, LoadBitmap and CopyImage: bitmaps, icons and cursors from files and resources.

#include "platform/base/ByteReader.h"
#include "platform/base/TextCodec.h"
#include "platform/gdi/BmpCodec.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SurfaceOps.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/SystemImages.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::gdi {

namespace {

constexpr std::size_t kMaxImageFile = std::size_t{256} << 20;
constexpr BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::mutex g_lookupMutex;

// Reached through a function, so that a resource table registered by a static initialiser of
// another file may install it before this file's own initialisers have run.
ImageResourceLookup& Lookup() {
    static ImageResourceLookup lookup;
    return lookup;
}

bool IsIntResource(LPCWSTR name) {
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

LPCWSTR ResourceType(ULONG_PTR type) {
    return reinterpret_cast<LPCWSTR>(type);
}

std::span<const BYTE> FindResource(HINSTANCE instance, LPCWSTR name, ULONG_PTR type) {
    ImageResourceLookup lookup;
    {
        std::lock_guard lock(g_lookupMutex);
        lookup = Lookup();
    }
    return lookup ? lookup(instance, name, ResourceType(type)) : std::span<const BYTE>{};
}

std::optional<std::vector<BYTE>> ReadFile(LPCWSTR path) {
    errno = 0;
    std::ifstream in(text::WideToUtf8(path), std::ios::binary | std::ios::ate);
    if (!in) {
        kernel::SetLastErrorFromErrno(errno ? errno : ENOENT);
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxImageFile) {
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    std::vector<BYTE> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) {
        SetLastError(ERROR_READ_FAULT);
        return std::nullopt;
    }
    return data;
}

bool IsPng(std::span<const BYTE> data) {
    return data.size() >= sizeof kPngSignature && std::equal(kPngSignature, kPngSignature + 8, data.begin());
}

// An icon or cursor directory's head: reserved 0, the kind (1 icons, 2 cursors) and the count;
// false when it is not one of the kind wanted.
bool ReadDirectoryHead(ByteReader& in, bool cursor, WORD& count) {
    WORD reserved = 0, kind = 0;
    return in.U16(reserved) && in.U16(kind) && in.U16(count) && reserved == 0 && kind == (cursor ? 2u : 1u);
}

bool SameRgb(const RGBQUAD& q, COLORREF c) {
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue) == c;
}

void SetRgb(RGBQUAD& q, COLORREF c) {
    q = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

// The colour-table options; images without a colour table are left as they are.
void MapColorTable(DecodedImage& image, UINT flags) {
    if (image.palette.empty() || !(flags & (LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT)))
        return;
    std::optional<BYTE> first;
    if ((flags & LR_LOADTRANSPARENT) && !image.indices.empty())
        first = image.indices[0];
    if (flags & LR_LOADMAP3DCOLORS) {
        for (std::size_t i = 0; i < image.palette.size(); ++i) {
            RGBQUAD& q = image.palette[i];
            if (first && i == *first)
                continue;
            if (SameRgb(q, RGB(128, 128, 128)))
                SetRgb(q, SysColor(COLOR_3DSHADOW));
            else if (SameRgb(q, RGB(192, 192, 192)))
                SetRgb(q, SysColor(COLOR_3DFACE));
            else if (SameRgb(q, RGB(223, 223, 223)))
                SetRgb(q, SysColor(COLOR_3DLIGHT));
        }
    }
    // With both options the background takes the face colour the mapped image sits on.
    if (first && *first < image.palette.size())
        SetRgb(image.palette[*first], SysColor((flags & LR_LOADMAP3DCOLORS) ? COLOR_3DFACE : COLOR_WINDOW));
    image.ApplyPalette();
}

// The pixels of a PNG file in memory; null when it cannot be decoded.
std::unique_ptr<Surface> PngSurface(std::span<const BYTE> data) {
    HBITMAP png = LoadPngFromMemory(data);
    BitmapObject* object = BitmapFrom(png);
    if (!object)
        return nullptr;
    std::unique_ptr<Surface> surface = std::move(object->surface);
    ObjectTable::Instance().Remove(png);
    return surface;
}

// Applies the size and colour options every bitmap load and copy shares. A decoded image without a
// surface had no memory for one.
HBITMAP FinishBitmap(std::unique_ptr<Surface> surface, int declaredBits, int cx, int cy, UINT flags) {
    if (surface && ((cx > 0 && cx != surface->Width()) || (cy > 0 && cy != surface->Height())))
        surface = ResizedSurface(*surface, cx > 0 ? cx : surface->Width(), cy > 0 ? cy : surface->Height());
    if (surface && (flags & LR_MONOCHROME)) {
        surface = MonoSurface(*surface);
        declaredBits = 1;
    }
    if (!surface) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return AddBitmap(std::move(surface), flags & LR_CREATEDIBSECTION, declaredBits);
}

HBITMAP LoadBitmapImage(std::span<const BYTE> data, bool file, int cx, int cy, UINT flags) {
    if (IsPng(data)) {
        // The PNG reader has said why when it gives no surface.
        std::unique_ptr<Surface> surface = PngSurface(data);
        return surface ? FinishBitmap(std::move(surface), 32, cx, cy, flags) : nullptr;
    }
    std::optional<DecodedImage> image = file ? DecodeBmpFile(data) : DecodePackedDib(data);
    if (!image) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    MapColorTable(*image, flags);
    return FinishBitmap(image->ToSurface(), image->bitsPerPixel, cx, cy, flags);
}

// One image of an icon or cursor file or resource, as its directory describes it.
struct IconEntry {
    int width = 0, height = 0, bits = 0;
    std::span<const BYTE> data;
    DWORD xHotspot = 0, yHotspot = 0;
};

// Closest in size first (an entry too small loses to one as much too large), then deepest.
const IconEntry* BestEntry(const std::vector<IconEntry>& entries, int cx, int cy) {
    const IconEntry* best = nullptr;
    long long bestScore = 0;
    for (const IconEntry& e : entries) {
        auto distance = [](int have, int want) {
            return have >= want ? (have - want) * 2 : (want - have) * 2 + 1;
        };
        const long long score =
            (static_cast<long long>(distance(e.width, cx)) + distance(e.height, cy)) * 64 -
            std::min(e.bits, 32);
        if (!best || score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    return best;
}

// Each entry: width, height (0 for 256), colour count, reserved, then planes and depth for an icon
// or the hot spot for a cursor, and the image's size and offset in the file.
std::vector<IconEntry> FileEntries(std::span<const BYTE> file, bool cursor) {
    std::vector<IconEntry> entries;
    ByteReader in(file);
    WORD count = 0;
    if (!ReadDirectoryHead(in, cursor, count) || count > in.Remaining() / 16)
        return entries;
    for (WORD i = 0; i < count; ++i) {
        BYTE width = 0, height = 0;
        WORD first = 0, second = 0;
        DWORD size = 0, offset = 0;
        in.U8(width);
        in.U8(height);
        in.Skip(2);
        in.U16(first);
        in.U16(second);
        in.U32(size);
        in.U32(offset);
        ByteReader image(file);
        IconEntry e;
        if (!in.Ok() || !image.Seek(offset) || !image.Bytes(size, e.data))
            continue;
        e.width = width ? width : 256;
        e.height = height ? height : 256;
        e.bits = cursor ? 0 : second;
        if (cursor) {
            e.xHotspot = first;
            e.yHotspot = second;
        }
        entries.push_back(e);
    }
    return entries;
}

// Each entry: width and height as bytes for an icon, or as words (the height doubled) for a
// cursor, then planes, depth, the image's size and its resource number.
std::vector<IconEntry> ResourceEntries(HINSTANCE instance, LPCWSTR name, bool cursor) {
    std::vector<IconEntry> entries;
    ByteReader in(FindResource(instance, name, cursor ? kResourceGroupCursor : kResourceGroupIcon));
    WORD count = 0;
    if (!ReadDirectoryHead(in, cursor, count) || count > in.Remaining() / 14)
        return entries;
    for (WORD i = 0; i < count; ++i) {
        IconEntry e;
        WORD width = 0, height = 0, bits = 0, id = 0;
        if (cursor) {
            in.U16(width);
            in.U16(height);
            height /= 2;
        } else {
            BYTE narrowWidth = 0, narrowHeight = 0;
            in.U8(narrowWidth);
            in.U8(narrowHeight);
            in.Skip(2);
            width = narrowWidth ? narrowWidth : 256;
            height = narrowHeight ? narrowHeight : 256;
        }
        in.Skip(2); // planes
        in.U16(bits);
        in.Skip(4); // size
        in.U16(id);
        e.width = width;
        e.height = height;
        e.bits = bits;
        e.data = FindResource(instance, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(id)),
                              cursor ? kResourceCursor : kResourceIcon);
        if (cursor) {
            // A cursor resource starts with its hot spot.
            ByteReader spot(e.data);
            WORD x = 0, y = 0;
            if (!spot.U16(x) || !spot.U16(y))
                continue;
            e.xHotspot = x;
            e.yHotspot = y;
            e.data = e.data.subspan(4);
        }
        if (!e.data.empty())
            entries.push_back(e);
    }
    return entries;
}

// A monochrome mask of the image's size, white where `clear` says the screen shows through.
template <typename Clear> std::unique_ptr<Surface> MaskOf(int width, int height, Clear clear) {
    auto mask = Surface::Create(width, height, PixelFormat::Mono);
    if (mask)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask->Row(y)[x] = clear(x, y) ? 0xFF : 0x00;
    return mask;
}

std::unique_ptr<IconObject> DecodeIconEntry(const IconEntry& entry, bool cursor) {
    std::unique_ptr<Surface> color, mask;
    if (IsPng(entry.data)) {
        color = PngSurface(entry.data);
        // A PNG entry has no mask of its own: what is fully transparent shows the screen.
        if (color)
            mask = MaskOf(color->Width(), color->Height(),
                          [&](int x, int y) { return color->Row(y)[4 * x + 3] == 0; });
    } else if (std::optional<DecodedImage> image = DecodePackedDib(entry.data, true)) {
        color = image->ToSurface();
        mask = MaskOf(image->width, image->height, [&](int x, int y) {
            return image->mask[static_cast<std::size_t>(y) * image->width + x] != 0;
        });
    }
    if (!color || !mask) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    auto icon = std::make_unique<IconObject>(std::move(color), std::move(mask), !cursor);
    icon->xHotspot = entry.xHotspot;
    icon->yHotspot = entry.yHotspot;
    return icon;
}

// The icon as a monochrome one: its mask over the black-and-white image, in one bitmap of twice
// the height. Already monochrome icons stay as they are.
std::unique_ptr<IconObject> Monochrome(std::unique_ptr<IconObject> icon) {
    if (!icon || !icon->color)
        return icon;
    const int width = icon->Width(), height = icon->Height();
    auto both = Surface::Create(width, height * 2, PixelFormat::Mono);
    if (!both)
        return nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const BYTE clear = icon->mask->Row(y)[x];
            both->Row(y)[x] = clear;
            both->Row(y + height)[x] =
                clear ? 0x00 : MonoFromColor(ColorFromBgra(icon->color->Row(y) + 4 * x));
        }
    auto mono = std::make_unique<IconObject>(nullptr, std::move(both), icon->isIcon);
    mono->xHotspot = icon->xHotspot;
    mono->yHotspot = icon->yHotspot;
    return mono;
}

// Applies the size and colour options every icon load and copy shares; an icon that decoded but
// cannot be resized or made monochrome had no memory for it.
HICON FinishIcon(std::unique_ptr<IconObject> icon, int cx, int cy, UINT flags) {
    if (!icon)
        return nullptr;
    if ((cx && cx != icon->Width()) || (cy && cy != icon->Height()))
        icon = ResizedIcon(*icon, cx, cy);
    if (icon && (flags & LR_MONOCHROME))
        icon = Monochrome(std::move(icon));
    if (!icon) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return AddIcon(std::move(icon));
}

// A new icon made from one that exists, at the size asked (0: its own) and with the load options.
HICON CopiedIcon(const IconObject& source, int cx, int cy, UINT flags) {
    std::unique_ptr<IconObject> icon = ResizedIcon(source, cx, cy);
    if (!icon) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return FinishIcon(std::move(icon), 0, 0, flags);
}

HICON LoadIconImage(const std::vector<IconEntry>& entries, bool cursor, int cx, int cy, UINT flags) {
    if (flags & LR_DEFAULTSIZE) {
        cx = cx ? cx : kDefaultIconSize;
        cy = cy ? cy : kDefaultIconSize;
    }
    const IconEntry* best = BestEntry(entries, cx ? cx : kDefaultIconSize, cy ? cy : kDefaultIconSize);
    if (!best)
        return nullptr;
    return FinishIcon(DecodeIconEntry(*best, cursor), cx, cy, flags);
}

// A copy of one of the system's own icons or cursors, for a null instance whose resources have
// no image of that number.
HICON LoadSystemImage(ULONG_PTR id, bool cursor, int cx, int cy, UINT flags) {
    IconObject* system = IconFrom(cursor ? SystemCursor(id) : SystemIcon(id));
    if (!system)
        return nullptr;
    if (flags & LR_DEFAULTSIZE) {
        cx = cx ? cx : kDefaultIconSize;
        cy = cy ? cy : kDefaultIconSize;
    }
    return CopiedIcon(*system, cx, cy, flags);
}

// What makes two shared loads the same: names compare without case, as resource names do.
struct SharedKey {
    HINSTANCE instance;
    ULONG_PTR number;
    std::wstring text;
    UINT type;
    int cx, cy;
    UINT flags;
    auto operator<=>(const SharedKey&) const = default;
};

HANDLE LoadShared(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    static std::mutex mutex;
    static std::map<SharedKey, HANDLE> loaded;
    SharedKey key{instance, 0, {}, type, cx, cy, flags};
    if (IsIntResource(name)) {
        key.number = reinterpret_cast<ULONG_PTR>(name);
    } else {
        key.text = name;
        for (wchar_t& c : key.text)
            c = text::ToUpper(c);
    }
    std::lock_guard lock(mutex);
    if (const auto found = loaded.find(key);
        found != loaded.end() && ObjectTable::Instance().Find(found->second))
        return found->second;
    const HANDLE image = LoadImageW(instance, name, type, cx, cy, flags);
    if (GdiObject* object = ObjectTable::Instance().Find(image)) {
        object->MarkStock();
        loaded[key] = image;
    }
    return image;
}

} // namespace

void SetImageResourceLookup(ImageResourceLookup lookup) {
    std::lock_guard lock(g_lookupMutex);
    Lookup() = std::move(lookup);
}

bool SaveBmp(HBITMAP bitmap, const std::string& path, int bitsPerPixel, std::string* error) {
    BitmapObject* source = BitmapFrom(bitmap);
    auto fail = [&](const std::string& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!source)
        return fail("SaveBmp: not a bitmap handle");
    const std::vector<BYTE> bytes = EncodeBmpFile(*source->surface, bitsPerPixel);
    if (bytes.empty())
        return fail("SaveBmp: cannot encode " + std::to_string(bitsPerPixel) + " bits per pixel");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return fail("SaveBmp: cannot write " + path);
    return true;
}

} // namespace platform::gdi

using namespace platform::gdi;

namespace {

HANDLE LoadImageUnguarded(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    if (flags & LR_SHARED)
        return LoadShared(instance, name, type, cx, cy, flags & ~LR_SHARED);
    const bool fromFile = (flags & LR_LOADFROMFILE) && !IsIntResource(name);
    const bool cursor = type == IMAGE_CURSOR;
    std::vector<BYTE> file;
    if (fromFile) {
        std::optional<std::vector<BYTE>> read = ReadFile(name);
        if (!read)
            return nullptr;
        file = std::move(*read);
    }
    if (type == IMAGE_BITMAP) {
        const std::span<const BYTE> data =
            fromFile ? std::span<const BYTE>(file) : FindResource(instance, name, kResourceBitmap);
        return data.empty() ? nullptr : LoadBitmapImage(data, fromFile, cx, cy, flags);
    }
    const std::vector<IconEntry> entries =
        fromFile ? FileEntries(file, cursor) : ResourceEntries(instance, name, cursor);
    if (entries.empty() && !instance && IsIntResource(name))
        return LoadSystemImage(reinterpret_cast<ULONG_PTR>(name), cursor, cx, cy, flags);
    return LoadIconImage(entries, cursor, cx, cy, flags);
}

} // namespace

// An allocation that fails on the way, however deep, fails the call the way a short memory does
// here, rather than ending the program over an image.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    if (!name || cx < 0 || cy < 0 || type > IMAGE_CURSOR) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    try {
        return LoadImageUnguarded(instance, name, type, cx, cy, flags);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HCURSOR>(LoadImageW(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    if (!name)
        return nullptr;
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, 0));
}

namespace {

HANDLE CopyImageUnguarded(HANDLE image, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_BITMAP) {
        const auto original = static_cast<HBITMAP>(image);
        BitmapObject* bitmap = BitmapFrom(original);
        if (!bitmap)
            return nullptr;
        const Surface& s = *bitmap->surface;
        const bool same = (cx == 0 || cx == s.Width()) && (cy == 0 || cy == s.Height()) &&
                          !(flags & LR_MONOCHROME) && !(flags & LR_CREATEDIBSECTION);
        if ((flags & LR_COPYRETURNORG) && same)
            return original;
        const int bits =
            bitmap->declaredBits ? bitmap->declaredBits : (s.Format() == PixelFormat::Mono ? 1 : 32);
        HBITMAP copy = FinishBitmap(s.Clone(), bits, cx, cy, flags);
        if (copy && (flags & LR_COPYDELETEORG))
            DeleteObject(original);
        return copy;
    }
    if (type != IMAGE_ICON && type != IMAGE_CURSOR)
        return nullptr;
    const auto original = static_cast<HICON>(image);
    IconObject* icon = IconFrom(original);
    if (!icon)
        return nullptr;
    if (flags & LR_DEFAULTSIZE) {
        cx = cx ? cx : kDefaultIconSize;
        cy = cy ? cy : kDefaultIconSize;
    }
    HICON copy = CopiedIcon(*icon, cx, cy, flags);
    if (copy && (flags & LR_COPYDELETEORG))
        DestroyIcon(original);
    return copy;
}

} // namespace

// As LoadImageW: a copy whose size cannot be had fails the call, and the original stays.
HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
    if (cx < 0 || cy < 0)
        return nullptr;
    try {
        return CopyImageUnguarded(image, type, cx, cy, flags);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}
