// Object lifetime, inspection, selection, pens and brushes.

#include "platform/gdi/DibSection.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"

#include <algorithm>
#include <cstring>

using namespace platform::gdi;

namespace {

// With no buffer the answer is the size needed. A buffer that is too small gets nothing at all,
// not a partial copy, and the answer is 0.
template <typename T> int CopyOut(const T& value, int size, LPVOID buffer) {
    if (!buffer)
        return static_cast<int>(sizeof(T));
    if (size < static_cast<int>(sizeof(T)))
        return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

// Windows pads bitmap rows to 16 bits in BITMAP and GetBitmapBits.
LONG WordAlignedStride(const Surface& s) {
    // Rounds the row's bits up to whole 16-bit words, two bytes each: 17 mono pixels give (17 +
    // 15) / 16 = 2 words, so 4 bytes; 3 pixels at 32 bits give 6 words, so 12 bytes.
    const int bits = s.Format() == PixelFormat::Mono ? 1 : 32;
    return ((s.Width() * bits + 15) / 16) * 2;
}

} // namespace

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* found = ObjectTable::Instance().Find(object);
    // Memory DCs can be found in the same table, so they are turned away here by type.
    if (!found || found->Type() == OBJ_MEMDC || !IsGraphicsKind(found->Type()))
        return FALSE;
    if (found->IsStock())
        return TRUE; // stock objects outlive every request to delete them
    // A selected object is still in use by a DC: callers must select something else in its place
    // before deleting it, or it stays in the table.
    if (found->SelectCount() > 0)
        return FALSE;
    return ObjectTable::Instance().Remove(object) ? TRUE : FALSE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    GdiObject* found = ObjectTable::Instance().Find(object);
    if (!found)
        return 0;
    switch (found->Type()) {
    case OBJ_PEN: {
        const auto& pen = static_cast<const PenObject&>(*found);
        return CopyOut(LOGPEN{pen.style, POINT{pen.width, 0}, pen.color}, size, buffer);
    }
    case OBJ_BRUSH: {
        const auto& brush = static_cast<const BrushObject&>(*found);
        return CopyOut(LOGBRUSH{brush.style, brush.color, brush.hatch}, size, buffer);
    }
    case OBJ_BITMAP: {
        const auto& bitmap = static_cast<const BitmapObject&>(*found);
        const Surface& s = *bitmap.surface;
        const int bits = s.Format() == PixelFormat::Mono ? 1 : 32;
        // Zero means that no depth was declared, and the surface's own depth is reported.
        const int declared = bitmap.declaredBits ? bitmap.declaredBits : bits;
        // The bits pointer is only offered where its layout is the one the depth promises. A bitmap
        // made for a scaled surface tells its size in the logical pixels it was asked for.
        const Box logical = Unscaled(Box{0, 0, s.Width(), s.Height()}, s.Scale());
        // Rows of a section are padded to 32 bits, unlike those of other bitmaps: 5 pixels at 24
        // bits are 120 bits, (120 + 31) / 32 = 4 units, so 16 bytes. A section declared at 24 bits
        // over a 32-bit surface reports that stride but a null bits pointer.
        BITMAP info{0,
                    logical.right,
                    logical.bottom,
                    bitmap.dibSection ? (s.Width() * declared + 31) / 32 * 4 : WordAlignedStride(s),
                    1,
                    static_cast<WORD>(declared),
                    bitmap.dibSection && declared == bits ? const_cast<BYTE*>(s.Bits()) : nullptr};
        // The longer structure goes out only when the buffer can hold it. A caller with room for
        // just a BITMAP gets that, and a size query with no buffer is answered with the size of
        // BITMAP even for a section.
        if (bitmap.dibSection && buffer && size >= static_cast<int>(sizeof(DIBSECTION))) {
            // A bottom-up section keeps its top row last.
            DIBSECTION section{};
            section.dsBm = info;
            // The sign of the height tells the row order: positive when the top row is not the
            // first in memory, negative when it is.
            section.dsBmih =
                BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                                 s.Width(),
                                 s.Row(0) != s.Bits() ? s.Height() : -s.Height(),
                                 1,
                                 static_cast<WORD>(declared),
                                 BI_RGB,
                                 static_cast<DWORD>(info.bmWidthBytes) * static_cast<DWORD>(s.Height()),
                                 0,
                                 0,
                                 0,
                                 0};
            return CopyOut(section, size, buffer);
        }
        return CopyOut(info, size, buffer);
    }
    // For a palette the answer is its entry count in a single WORD, not the entries;
    // GetPaletteEntries hands those out.
    case OBJ_PAL:
        return CopyOut(static_cast<WORD>(static_cast<const PaletteObject&>(*found).entries.size()), size,
                       buffer);
    case OBJ_FONT: {
        // A short buffer takes the start of the structure, as callers that skip the face name expect.
        const auto& font = static_cast<const FontObject&>(*found).font;
        if (!buffer)
            return static_cast<int>(sizeof(LOGFONTW));
        // Unlike CopyOut, this cuts the structure to the buffer's size and returns the bytes
        // really written, so a zero or negative size yields 0.
        const int copied = std::min(size, static_cast<int>(sizeof(LOGFONTW)));
        if (copied <= 0)
            return 0;
        std::memcpy(buffer, &font, static_cast<std::size_t>(copied));
        return copied;
    }
    default:
        return 0;
    }
}

DWORD GetObjectType(HGDIOBJ object) {
    // A handle that is not in the table gives 0 instead of failing, which WrapperFor turns into a
    // plain CGdiObject.
    GdiObject* found = ObjectTable::Instance().Find(object);
    return found && IsGraphicsKind(found->Type()) ? found->Type() : 0;
}

HGDIOBJ GetStockObject(int index) {
    return ObjectTable::Instance().Stock(index);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* target = DcFrom(dc);
    if (!target)
        return nullptr;
    // A region becomes the clip rather than a selected object, so the result is the region kind
    // from SelectClipRgn cast to a handle, not a previous object. Callers must not select it back
    // or delete it.
    if (RegionFrom(static_cast<HRGN>(object)))
        return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(SelectClipRgn(dc, static_cast<HRGN>(object))));
    // Palettes go in through SelectPalette only.
    if (PaletteFrom(static_cast<HPALETTE>(object)))
        return nullptr;
    return target->Select(object);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    DeviceContext* target = DcFrom(dc);
    if (!target)
        return nullptr;
    // Reads the DC's current selection without changing it. Types not listed here, regions among
    // them, give null.
    switch (type) {
    case OBJ_PEN:
        return target->state().pen;
    case OBJ_BRUSH:
        return target->state().brush;
    case OBJ_BITMAP:
        return target->state().bitmap;
    case OBJ_FONT:
        return target->state().font;
    case OBJ_PAL:
        return target->state().palette;
    default:
        return nullptr;
    }
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // Only the line style is kept, so end cap and join flags are dropped: PS_DASH | PS_ENDCAP_FLAT
    // makes a plain dashed pen. Styles past PS_INSIDEFRAME, such as PS_USERSTYLE, are refused, and
    // a negative width becomes 0.
    const UINT kind = static_cast<UINT>(style) & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME)
        return nullptr;
    return AddObject<HPEN>(std::make_unique<PenObject>(kind, std::max(width, 0), color));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    // The width is in the x member alone; y is ignored, and GetObjectW reports it as 0.
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return AddObject<HBRUSH>(std::make_unique<BrushObject>(BS_SOLID, color, 0, nullptr));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return AddObject<HBRUSH>(
        std::make_unique<BrushObject>(BS_HATCHED, color, static_cast<ULONG_PTR>(hatch), nullptr));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    BitmapObject* source = BitmapFrom(bitmap);
    if (!source)
        return nullptr;
    // The brush owns its own copy of the pixels, so the bitmap can be redrawn or deleted
    // afterwards without changing the brush.
    auto copy = source->surface->Clone();
    if (!copy)
        return nullptr;
    return AddObject<HBRUSH>(std::make_unique<BrushObject>(BS_PATTERN, 0, 0, std::move(copy)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush)
        return nullptr;
    // The meaning of lbHatch depends on the style: a hatch index for BS_HATCHED, a bitmap handle
    // for BS_PATTERN, unused for the rest. BS_NULL makes nothing new but returns the shared stock
    // brush, on which DeleteObject reports success and leaves it in place.
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
        return nullptr;
    }
}
