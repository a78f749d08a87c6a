// The image list: images stacked in one column of a colour bitmap, with the masks in a
// monochrome bitmap of the same layout, so that ImageList_GetImageInfo can hand both out.

#include "platform/gdi/ImageListApi.h"

#include "platform/gdi/Color.h"
#include "platform/gdi/Composite.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SurfaceOps.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace platform::gdi {

namespace {

constexpr int kColorHighlight = 13;
// The part of the creation flags that holds the colour depth. ILC_MASK lies outside it, so
// ILC_COLOR32 | ILC_MASK, 0x21, gives 0x20 and still compares equal to ILC_COLOR32.
constexpr UINT kColorBits = 0x00FE;
// Overlays are numbered from 1 to 15, what the four overlay bits of a drawing style can hold; 0
// there means no overlay.
constexpr int kOverlays = 15;

// Owns the two bitmaps behind a list. Both have room for capacity cells, of which the first count
// are in use, and alpha has one entry per used cell. Code that changes count must resize alpha
// with it.
class ImageListObject : public GdiObject {
public:
    ImageListObject(int width, int height, UINT createFlags, int growBy)
        : GdiObject(kObjImageList), cx(width), cy(height), flags(createFlags), grow(std::max(growBy, 1)) {
        overlays.fill(-1);
    }
    ~ImageListObject() override {
        // The bitmaps die with the list, and so do the handles that ImageList_GetImageInfo gave
        // out.
        DeleteObject(images);
        DeleteObject(masks);
    }

    bool HasMask() const { return masks != nullptr; }
    bool KeepsAlpha() const { return (flags & kColorBits) == ILC_COLOR32; }
    Surface& Images() const { return *BitmapFrom(images)->surface; }
    Surface* Masks() const { return masks ? BitmapFrom(masks)->surface.get() : nullptr; }
    // Cells are full-width bands: with 16 x 16 images, image 2 covers rows 32 up to, but not
    // including, 48.
    Box Cell(int i) const { return {0, i * cy, cx, (i + 1) * cy}; }
    bool Has(int i) const { return i >= 0 && i < count; }

    // Whether n images stacked in one column stay within a bitmap's height.
    bool Fits(long long n) const { return n * cy <= 0x7FFFFFFF; }

    // Room for n images, growing by at least the grow count and at least doubling.
    bool Reserve(int n) {
        if (n <= capacity)
            return true;
        // With capacity 4 and grow 10, asking for 5 gives max(5, 8, 14) = 14; with grow 1 it gives
        // 8. Doubling keeps the copying small when images are added one at a time.
        const long long wanted =
            std::max<long long>({n, 2LL * capacity, static_cast<long long>(capacity) + grow});
        // Checked in 64 bits before narrowing, so newCapacity * cy below cannot overflow an int.
        if (!Fits(wanted))
            return false;
        const int newCapacity = static_cast<int>(wanted);
        for (HBITMAP bitmap : {images, masks}) {
            if (!bitmap)
                continue;
            Surface& old = *BitmapFrom(bitmap)->surface;
            auto bigger = Surface::Create(cx, newCapacity * cy, old.Format());
            if (!bigger)
                return false;
            // Copies the used cells alone, and must come before the swap below, which frees the
            // old surface. Width and format are unchanged, so the rows line up.
            std::memcpy(bigger->Bits(), old.Bits(), old.Stride() * static_cast<std::size_t>(count) * cy);
            // The surface is swapped inside the bitmap object, so the HBITMAP stays the same
            // across growth. A Surface reference taken before Reserve dangles after it; fetch
            // Images() and Masks() again, as Store does.
            BitmapFrom(bitmap)->surface = std::move(bigger);
        }
        capacity = newCapacity;
        return true;
    }

    // Creates the bitmaps for `initial` images; false when they cannot be had.
    bool Allocate(int initial) {
        if (!Fits(initial))
            return false;
        // At least one cell, so that a list created for 0 images still has bitmaps.
        capacity = std::max(initial, 1);
        count = 0;
        alpha.clear();
        DeleteObject(images);
        DeleteObject(masks);
        // Cleared before anything can fail, so that the destructor does not delete the old handles
        // a second time.
        images = masks = nullptr;
        // Pixels are kept as 32-bit colour whatever depth the flags ask for. The depth matters in
        // KeepsAlpha, which decides whether alpha bytes survive Store.
        auto colors = Surface::Create(cx, capacity * cy, PixelFormat::Bgra32);
        if (!colors)
            return false;
        images = AddBitmap(std::move(colors), false);
        if (flags & ILC_MASK) {
            auto mono = Surface::Create(cx, capacity * cy, PixelFormat::Mono);
            if (!mono)
                return false;
            masks = AddBitmap(std::move(mono), false);
        }
        return true;
    }

    int cx, cy;
    UINT flags;
    int grow;
    int count = 0;
    int capacity = 0;
    HBITMAP images = nullptr;
    HBITMAP masks = nullptr;
    std::vector<char> alpha; // per image: its alpha bytes decide coverage
    COLORREF bk = CLR_NONE;
    std::array<int, kOverlays> overlays;
};

ImageListObject* ListFrom(HIMAGELIST list) {
    return ObjectTable::Instance().FindAs<ImageListObject>(list, kObjImageList);
}

// Where an image's pixels come from and which of them are transparent.
struct Source {
    // Holds references, not copies: the surfaces must outlive the Source. If several rules for
    // transparency are set, Store takes the mask before the key and the key before alpha.
    explicit Source(const Surface& pixels) : color(pixels) {}
    const Surface& color;
    int left = 0;                  // first column in the colour surface
    const Surface* mask = nullptr; // white (or 0xFF) where transparent
    std::optional<COLORREF> key;   // or: this colour is transparent
    bool alphaMasks = false;       // or: fully transparent alpha is
};

// Copies cell-sized pixels from the source into image i; where the list keeps a mask, transparent
// pixels become black in the image so that drawing can OR the image over the masked screen.
void Store(ImageListObject& list, int i, const Source& from) {
    Surface& images = list.Images();
    Surface* masks = list.Masks();
    bool anyAlpha = false;
    for (int y = 0; y < list.cy; ++y) {
        BYTE* out = images.Row(i * list.cy + y);
        BYTE* outMask = masks ? masks->Row(i * list.cy + y) : nullptr;
        for (int x = 0; x < list.cx; ++x) {
            const int sx = from.left + x;
            // A source smaller than the cell leaves the rest transparent: a bitmap 10 rows high
            // put into a 16 x 16 cell has rows 10 to 15 masked out.
            const bool inside = y < from.color.Height() && sx < from.color.Width();
            COLORREF c = 0;
            BYTE a = 0;
            if (inside) {
                const BYTE* p = from.color.Row(y) + static_cast<std::size_t>(sx) * from.color.PixelBytes();
                c = ReadColor(p, from.color.Format());
                a = from.color.Format() == PixelFormat::Bgra32 ? p[3] : 0;
            }
            bool clear = !inside;
            // The mask is read at the same column as the colours, so a strip needs a mask strip of
            // the same layout. Pixels that lie beyond a smaller mask count as opaque.
            if (inside && from.mask)
                clear = y < from.mask->Height() && sx < from.mask->Width() &&
                        ReadColor(from.mask->Row(y) + static_cast<std::size_t>(sx) * from.mask->PixelBytes(),
                                  from.mask->Format()) != 0;
            else if (inside && from.key)
                clear = c == *from.key;
            else if (inside && from.alphaMasks)
                clear = a == 0;
            // Without ILC_COLOR32 the alpha is dropped, so the image's alpha entry becomes false
            // and its mask decides when it is drawn.
            if (!list.KeepsAlpha())
                a = 0;
            if (outMask) {
                outMask[x] = clear ? 0xFF : 0x00;
                if (clear)
                    c = 0, a = 0;
            }
            WriteColor(out + 4 * x, PixelFormat::Bgra32, c);
            out[4 * x + 3] = a;
            // Counted after masking, so alpha under transparent pixels does not turn the image
            // into an alpha image.
            anyAlpha |= a != 0;
        }
    }
    // The entry must already exist: callers resize alpha before storing a new image.
    list.alpha[static_cast<std::size_t>(i)] = anyAlpha;
}

// Appends width / cx images from the source; the index of the first, or -1.
int Append(ImageListObject& list, Source from) {
    // Columns left over at the right are ignored: a strip 50 wide gives three images of 16. A
    // strip narrower than one image gives none, which is a failure.
    const int n = from.color.Width() / list.cx;
    // Room is made before count changes, so a failed call leaves the number of images as it was.
    if (n <= 0 || !list.Reserve(list.count + n))
        return -1;
    const int first = list.count;
    list.count += n;
    list.alpha.resize(static_cast<std::size_t>(list.count));
    for (int k = 0; k < n; ++k) {
        // The source came by value, so moving its left edge from image to image does not touch the
        // caller's.
        from.left = k * list.cx;
        Store(list, first + k, from);
    }
    return first;
}

// An icon's pixels at the list's size, and its transparency as one mask.
struct IconPixels {
    std::unique_ptr<Surface> color, mask;
};

std::optional<IconPixels> PixelsOf(const IconObject& icon, int cx, int cy) {
    std::unique_ptr<IconObject> fitted = ResizedIcon(icon, cx, cy);
    if (!fitted)
        return std::nullopt;
    IconPixels out;
    if (fitted->color) {
        out.color = std::move(fitted->color);
        out.mask = std::move(fitted->mask);
        // For an icon with alpha, fully transparent pixels are added to the mask, so callers can
        // pass the mask as the one rule for transparency.
        if (fitted->alpha)
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x)
                    if (out.color->Row(y)[4 * x + 3] == 0)
                        out.mask->Row(y)[x] = 0xFF;
    } else {
        // A monochrome icon: the XOR half is the image.
        out.mask = Surface::Create(cx, cy, PixelFormat::Mono);
        out.color = Surface::Create(cx, cy, PixelFormat::Mono);
        if (!out.mask || !out.color)
            return std::nullopt;
        // Splits the double-height mask: for 16 x 16, rows 0 to 15 become the mask and rows 16 to
        // 31 the image.
        for (int y = 0; y < cy; ++y) {
            std::memcpy(out.mask->Row(y), fitted->mask->Row(y), static_cast<std::size_t>(cx));
            std::memcpy(out.color->Row(y), fitted->mask->Row(y + cy), static_cast<std::size_t>(cx));
        }
        out.color = ColorSurface(*out.color);
    }
    return out;
}

bool DrawImage(ImageListObject& list, const IMAGELISTDRAWPARAMS& p, UINT style) {
    const Box cell = list.Cell(p.i);
    // The requested part is cut to the cell, so that neighbouring images in the column do not
    // show. With 16 x 16 images, xBitmap 4 and cx 0 give a width of min(16, 12) = 12.
    const int left = std::clamp(p.xBitmap, 0, list.cx), top = std::clamp(p.yBitmap, 0, list.cy);
    const int width = std::min(p.cx > 0 ? p.cx : list.cx, list.cx - left);
    const int height = std::min(p.cy > 0 ? p.cy : list.cy, list.cy - top);
    // Nothing of the cell is left to draw, which counts as success.
    if (width <= 0 || height <= 0)
        return true;
    const Box area{cell.left + left, cell.top + top, cell.left + left + width, cell.top + top + height};
    MaskedImage image{&list.Images(), list.Masks(), area, list.alpha[static_cast<std::size_t>(p.i)] != 0};
    ImageStyle look;
    // ILD_MASK wins over ILD_IMAGE, and both skip the background, the blending and the constant
    // alpha set up in the last branch.
    if (style & ILD_MASK) {
        look.maskAsImage = true;
    } else if (style & ILD_IMAGE) {
        look.useMask = false;
        // Alpha is switched off as well, so the stored colours are drawn as they are.
        image.alpha = false;
    } else {
        // CLR_DEFAULT falls back to the list's own background. If that is CLR_NONE, or the style
        // has ILD_TRANSPARENT, the masked pixels get no background colour.
        const COLORREF background = p.rgbBk == CLR_DEFAULT ? list.bk : p.rgbBk;
        if (!list.HasMask())
            look.useMask = false;
        else if (!(style & ILD_TRANSPARENT) && background != CLR_NONE)
            look.background = background & 0xFFFFFF;
        if (style & (ILD_BLEND25 | ILD_BLEND50)) {
            // Both special values choose the system's highlight colour for the tint. If both blend
            // flags are set, 50 percent wins.
            const bool standard = p.rgbFg == CLR_DEFAULT || p.rgbFg == CLR_NONE;
            look.blendColor = standard ? SysColor(kColorHighlight) : p.rgbFg;
            look.blendPercent = (style & ILD_BLEND50) ? 50 : 25;
        }
        // Frame carries the alpha for the whole image, capped to fit a byte: 300 becomes 255.
        if (p.fState & ILS_ALPHA)
            look.constantAlpha = static_cast<BYTE>(std::min<DWORD>(p.Frame, 255));
    }
    if (!DrawMaskedImage(p.hdcDst, p.x, p.y, width, height, image, look))
        return false;
    // The overlay number sits in bits 8 to 11 of the style: 0x0200 is overlay 2, kept in
    // overlays[1].
    const UINT overlay = (style & ILD_OVERLAYMASK) >> 8;
    if (overlay == 0 || (style & ILD_MASK))
        return true;
    const int overlayImage = list.overlays[overlay - 1];
    // An overlay that was not set is -1, and one whose index lies past the current count is no
    // longer there; the base image alone is then a success.
    if (!list.Has(overlayImage))
        return true;
    IMAGELISTDRAWPARAMS over = p;
    over.i = overlayImage;
    // Removing the overlay bits ends the recursion after one step. ILD_TRANSPARENT keeps the
    // list's background from covering the image just drawn. The copied parameters give the overlay
    // the same place and crop.
    return DrawImage(list, over, (style & ~ILD_OVERLAYMASK) | ILD_TRANSPARENT);
}

UINT ColorFlagFor(int bits) {
    switch (bits) {
    case 8:
        return ILC_COLOR8;
    case 16:
        return ILC_COLOR16;
    case 24:
        return ILC_COLOR24;
    case 32:
        return ILC_COLOR32;
    default:
        // Any other depth, 1 and 4 included, gets ILC_COLOR4. Of all the results, ILC_COLOR32 is
        // the one that makes a list keep alpha.
        return ILC_COLOR4;
    }
}

} // namespace

} // namespace platform::gdi

using namespace platform::gdi;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (cx <= 0 || cy <= 0 || initial < 0)
        return nullptr;
    auto list = std::make_unique<ImageListObject>(cx, cy, flags, grow);
    if (!list->Allocate(initial))
        return nullptr;
    return AddObject<HIMAGELIST>(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    // The kind is checked first, so the handle of a bitmap or an icon passed by mistake is not
    // removed.
    return ListFrom(list) && ObjectTable::Instance().Remove(list) ? TRUE : FALSE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST handle) {
    ImageListObject* list = ListFrom(handle);
    if (!list)
        return nullptr;
    HIMAGELIST copy = ImageList_Create(list->cx, list->cy, list->flags, list->capacity, list->grow);
    ImageListObject* target = ListFrom(copy);
    if (!target)
        return nullptr;
    // Made at the same capacity, so the pixels copy as one block.
    std::memcpy(target->Images().Bits(), list->Images().Bits(), list->Images().SizeBytes());
    if (list->Masks())
        std::memcpy(target->Masks()->Bits(), list->Masks()->Bits(), list->Masks()->SizeBytes());
    // Count and alpha are copied together, since alpha has one entry per used image.
    target->count = list->count;
    target->alpha = list->alpha;
    target->bk = list->bk;
    target->overlays = list->overlays;
    return copy;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
    ImageListObject* list = ListFrom(handle);
    BitmapObject* colors = BitmapFrom(image);
    BitmapObject* masks = mask ? BitmapFrom(mask) : nullptr;
    // A null mask is allowed, but a mask handle that names no bitmap is an error.
    if (!list || !colors || (mask && !masks))
        return -1;
    Source from{*colors->surface};
    from.mask = masks ? masks->surface.get() : nullptr;
    // HasAlpha guards 32-bit bitmaps whose alpha bytes are all zero: without it each of their
    // pixels would count as transparent and the image would vanish.
    from.alphaMasks = !masks && list->KeepsAlpha() && HasAlpha(*colors->surface);
    return Append(*list, from);
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask) {
    ImageListObject* list = ListFrom(handle);
    BitmapObject* colors = BitmapFrom(image);
    if (!list || !colors)
        return -1;
    const Surface& s = *colors->surface;
    Source from{s};
    // CLR_DEFAULT takes the top left pixel as the transparent colour. Otherwise the high byte is
    // cut off, since the key is compared for equality with colours from ReadColor.
    from.key = mask == CLR_DEFAULT ? ReadColor(s.Row(0), s.Format()) : mask & 0xFFFFFF;
    return Append(*list, from);
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask) {
    ImageListObject* list = ListFrom(handle);
    BitmapObject* colors = BitmapFrom(image);
    BitmapObject* masks = mask ? BitmapFrom(mask) : nullptr;
    if (!list || !colors || !list->Has(index) || (mask && !masks))
        return FALSE;
    Source from{*colors->surface};
    from.mask = masks ? masks->surface.get() : nullptr;
    // Stores a single cell from the bitmap's left edge; further images in a wider strip are
    // ignored.
    Store(*list, index, from);
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon) {
    ImageListObject* list = ListFrom(handle);
    IconObject* source = IconFrom(icon);
    if (!list || !source || (index != -1 && !list->Has(index)))
        return -1;
    std::optional<IconPixels> pixels = PixelsOf(*source, list->cx, list->cy);
    if (!pixels)
        return -1;
    // The Source points into pixels, which must live until the store is done. The colours are
    // exactly one image wide, so Append adds one image for index -1.
    Source from{*pixels->color};
    from.mask = pixels->mask.get();
    if (index != -1) {
        Store(*list, index, from);
        return index;
    }
    return Append(*list, from);
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
    ImageListObject* list = ListFrom(handle);
    if (!list || (index != -1 && !list->Has(index)))
        return FALSE;
    // Index -1 empties the list but keeps the bitmaps and their capacity for later images.
    if (index == -1) {
        list->count = 0;
        list->alpha.clear();
        return TRUE;
    }
    for (Surface* s : {&list->Images(), list->Masks()}) {
        if (!s)
            continue;
        BYTE* at = s->Row(index * list->cy);
        const std::size_t cell = s->Stride() * static_cast<std::size_t>(list->cy);
        // Closes the gap by moving the later cells up one place: with 5 images, removing image 1
        // moves 3 cells. The ranges overlap, hence memmove. Images after the removed one are now
        // numbered one lower.
        std::memmove(at, at + cell, cell * static_cast<std::size_t>(list->count - index - 1));
    }
    list->alpha.erase(list->alpha.begin() + index);
    --list->count;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
    ImageListObject* list = ListFrom(handle);
    return list ? list->count : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count) {
    ImageListObject* list = ListFrom(handle);
    // The range check comes first, because the count is cast to int for Reserve and the loop
    // below.
    if (!list || count > 0x7FFFFFFF || !list->Reserve(static_cast<int>(count)))
        return FALSE;
    // New images start black and opaque.
    for (int i = list->count; i < static_cast<int>(count); ++i)
        for (Surface* s : {&list->Images(), list->Masks()})
            if (s)
                std::memset(s->Row(i * list->cy), 0, s->Stride() * static_cast<std::size_t>(list->cy));
    // Set after the loop, which needs the old count as its start. Shrinking frees no memory, and
    // growing again clears the cells afresh.
    list->count = static_cast<int>(count);
    list->alpha.resize(count);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
    ImageListObject* list = ListFrom(handle);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy) {
    ImageListObject* list = ListFrom(handle);
    if (!list || cx <= 0 || cy <= 0)
        return FALSE;
    // The new size must be in place before Allocate, which lays out the cells by it. All images
    // are dropped and the old bitmap handles deleted; the background colour and the overlay
    // numbers stay.
    list->cx = cx;
    list->cy = cy;
    return list->Allocate(1) ? TRUE : FALSE;
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
    ImageListObject* list = ListFrom(handle);
    if (!list || !list->Has(index))
        return nullptr;
    auto color = Surface::Create(list->cx, list->cy, PixelFormat::Bgra32);
    auto mask = Surface::Create(list->cx, list->cy, PixelFormat::Mono);
    if (!color || !mask)
        return nullptr;
    for (int y = 0; y < list->cy; ++y) {
        std::memcpy(color->Row(y), list->Images().Row(index * list->cy + y), color->Stride());
        if (list->Masks())
            std::memcpy(mask->Row(y), list->Masks()->Row(index * list->cy + y), mask->Stride());
    }
    // The icon is a copy that the caller must destroy. Its constructor looks at the alpha bytes
    // again, so an image stored without alpha is drawn by its mask.
    return AddIcon(std::make_unique<IconObject>(std::move(color), std::move(mask), true));
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info) {
    ImageListObject* list = ListFrom(handle);
    if (!list || !info || !list->Has(index))
        return FALSE;
    // The handles are the list's own bitmaps, not copies as in GetIconInfo, so the caller must not
    // delete them. The rectangle tells where the image lies in both.
    const Box cell = list->Cell(index);
    *info = IMAGEINFO{list->images, list->masks, 0, 0, RECT{cell.left, cell.top, cell.right, cell.bottom}};
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) {
    ImageListObject* list = ListFrom(handle);
    if (!list)
        return CLR_NONE;
    // Returns the previous colour. Stored pixels are not touched, as the background is applied
    // when drawing.
    return std::exchange(list->bk, color);
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
    ImageListObject* list = ListFrom(handle);
    return list ? list->bk : CLR_NONE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST handle, int image, int overlay) {
    ImageListObject* list = ListFrom(handle);
    // An image of -1 clears the overlay; any other must exist now. DrawImage checks the index
    // again, since images may be removed later.
    if (!list || overlay < 1 || overlay > kOverlays || (image != -1 && !list->Has(image)))
        return FALSE;
    list->overlays[static_cast<std::size_t>(overlay - 1)] = image;
    return TRUE;
}

BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* params) {
    if (!params)
        return FALSE;
    ImageListObject* list = ListFrom(params->himl);
    // DrawImage uses the index unchecked for its cell and alpha entry, so it must be tested here.
    if (!list || !list->Has(params->i) || !DcFrom(params->hdcDst))
        return FALSE;
    return DrawImage(*list, *params, params->fStyle) ? TRUE : FALSE;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
    IMAGELISTDRAWPARAMS p{sizeof(IMAGELISTDRAWPARAMS),
                          list,
                          index,
                          dc,
                          x,
                          y,
                          dx,
                          dy,
                          0,
                          0,
                          background,
                          foreground,
                          style,
                          0,
                          ILS_NORMAL,
                          0,
                          0};
    return ImageList_DrawIndirect(&p);
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    // Zero sizes draw the whole cell, and the default colours mean the list's background and the
    // highlight tint.
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF mask, UINT type,
                                UINT flags) {
    if (type == IMAGE_BITMAP) {
        auto bitmap = static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, flags));
        BitmapObject* object = BitmapFrom(bitmap);
        if (!object)
            return nullptr;
        const Surface& s = *object->surface;
        // Without a width the images are square: a strip of 160 x 16 gives ten images of 16 x 16.
        const int width = cx > 0 ? cx : s.Height();
        // A bitmap that declares no depth counts as 32 bits, so the list keeps its alpha.
        const int bits = object->declaredBits ? object->declaredBits : 32;
        HIMAGELIST list =
            ImageList_Create(width, s.Height(), ColorFlagFor(bits) | (mask != CLR_NONE ? ILC_MASK : 0),
                             s.Width() / width, grow);
        const int added = !list              ? -1
                          : mask != CLR_NONE ? ImageList_AddMasked(list, bitmap, mask)
                                             : ImageList_Add(list, bitmap, nullptr);
        // The list has its own copy of the pixels by now. The surface and object above must not be
        // used after this.
        DeleteObject(bitmap);
        // Also reached when the strip is narrower than one image; the empty list is then destroyed
        // rather than returned.
        if (added < 0) {
            ImageList_Destroy(list);
            return nullptr;
        }
        return list;
    }
    auto icon = static_cast<HICON>(LoadImageW(instance, name, type, cx, cx, flags));
    IconObject* object = IconFrom(icon);
    if (!object)
        return nullptr;
    // The list takes the size of the icon that was loaded, not the requested cx, so the icon goes
    // in without scaling.
    HIMAGELIST list = ImageList_Create(object->Width(), object->Height(), ILC_COLOR32 | ILC_MASK, 1, grow);
    if (ImageList_AddIcon(list, icon) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    DestroyIcon(icon);
    return list;
}
