#pragma once
// Looking handles up as the object kinds behind them; null for a wrong or dead handle.

#include "platform/gdi/DeviceContext.h"

namespace platform::gdi {

inline DeviceContext* DcFrom(HDC dc) {
    return ObjectTable::Instance().FindAs<DeviceContext>(dc, OBJ_MEMDC);
}
inline BrushObject* BrushFrom(HBRUSH b) {
    return ObjectTable::Instance().FindAs<BrushObject>(b, OBJ_BRUSH);
}
inline PenObject* PenFrom(HPEN p) {
    return ObjectTable::Instance().FindAs<PenObject>(p, OBJ_PEN);
}
inline BitmapObject* BitmapFrom(HBITMAP b) {
    return ObjectTable::Instance().FindAs<BitmapObject>(b, OBJ_BITMAP);
}
inline RegionObject* RegionFrom(HRGN r) {
    return ObjectTable::Instance().FindAs<RegionObject>(r, OBJ_REGION);
}
inline PaletteObject* PaletteFrom(HPALETTE p) {
    return ObjectTable::Instance().FindAs<PaletteObject>(p, OBJ_PAL);
}
inline FontObject* FontFrom(HFONT f) {
    return ObjectTable::Instance().FindAs<FontObject>(f, OBJ_FONT);
}

template <typename Handle, typename T> Handle AddObject(std::unique_ptr<T> object) {
    return static_cast<Handle>(ObjectTable::Instance().Add(std::move(object)));
}

// A new bitmap owning the surface; null when there is no surface. A DIB section may declare the
// depth it was made with (see BitmapObject::declaredBits).
inline HBITMAP AddBitmap(std::unique_ptr<Surface> surface, bool dibSection, int declaredBits = 0) {
    if (!surface)
        return nullptr;
    auto object = std::make_unique<BitmapObject>(std::move(surface), dibSection);
    if (dibSection)
        object->declaredBits = declaredBits;
    return AddObject<HBITMAP>(std::move(object));
}

} // namespace platform::gdi
