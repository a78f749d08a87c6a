#pragma once
// The object kinds behind the handles.

#include "platform/gdi/ObjectTable.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

#include <memory>

namespace platform::gdi {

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
};

class RegionObject : public GdiObject {
public:
    explicit RegionObject(Region region) : GdiObject(OBJ_REGION), region(std::move(region)) {}
    Region region;
};

} // namespace platform::gdi
