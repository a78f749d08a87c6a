#pragma once
// The object kinds behind the handles.

#include "platform/gdi/ObjectTable.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/TextTypes.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform::gdi {

// Kinds the table keeps that are no graphics objects to callers: GetObjectType answers 0 for them
// and DeleteObject refuses them.
constexpr DWORD kObjIcon = 0x1001;
constexpr DWORD kObjImageList = 0x1002;
constexpr bool IsGraphicsKind(DWORD type) {
    return type < 0x1000;
}

class PenObject : public GdiObject {
public:
    PenObject(UINT style, int width, COLORREF color)
        : GdiObject(OBJ_PEN), style(style), width(width), color(color) {}
    UINT style;
    int width;
    COLORREF color;
};

class BrushObject : public GdiObject {
public:
    BrushObject(UINT style, COLORREF color, ULONG_PTR hatch, std::unique_ptr<Surface> pattern)
        : GdiObject(OBJ_BRUSH), style(style), color(color), hatch(hatch), pattern(std::move(pattern)) {}
    UINT style;
    COLORREF color;
    ULONG_PTR hatch;
    // A private copy, so that the bitmap a pattern brush came from may be deleted.
    std::unique_ptr<Surface> pattern;
};

class BitmapObject : public GdiObject {
public:
    BitmapObject(std::unique_ptr<Surface> surface, bool dibSection)
        : GdiObject(OBJ_BITMAP), surface(std::move(surface)), dibSection(dibSection) {}
    std::unique_ptr<Surface> surface;
    bool dibSection;
    // The depth a DIB section was asked for, which GetObject reports; 0 for the surface's own.
    // Pixels of a depth below 32 are kept as 32-bit ones all the same.
    int declaredBits = 0;
};

class PaletteObject : public GdiObject {
public:
    explicit PaletteObject(std::vector<PALETTEENTRY> entries)
        : GdiObject(OBJ_PAL), entries(std::move(entries)) {}
    std::vector<PALETTEENTRY> entries;
};

class RegionObject : public GdiObject {
public:
    explicit RegionObject(Region region) : GdiObject(OBJ_REGION), region(std::move(region)) {}
    Region region;
};

class FontFace;

class FontObject : public GdiObject {
public:
    explicit FontObject(const LOGFONTW& font) : GdiObject(OBJ_FONT), font(font) {}
    LOGFONTW font;
    // The realised face, found on first use; null when no face can serve the request.
    FontFace* Face() const;
    // The face text is drawn with on a surface of that scale: the same request at the scaled pixel
    // size, so that glyphs are rasterised for the device's pixels rather than stretched. The last
    // scale asked for is kept.
    FontFace* FaceAt(DeviceScale scale) const;

private:
    mutable std::once_flag m_resolved;
    mutable std::shared_ptr<FontFace> m_face;
    mutable std::mutex m_scaledMutex;
    mutable DeviceScale m_scaledAt;
    mutable std::shared_ptr<FontFace> m_scaledFace;
};

} // namespace platform::gdi
