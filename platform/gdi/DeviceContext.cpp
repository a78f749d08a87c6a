/*
 * Keeps a device context's selected objects, saved states and clipping, and converts coordinates
 * between its user and the surface. Selections go through Select, which swaps the handle in
 * m_state and moves the selection count from the old object to the new one; the constructor,
 * Restore and the destructor rely on those counts. Coordinates pass through ToSurface, which
 * applies origins and mirroring in logical pixels, and then through the surface's scale;
 * FromDevice undoes the steps in reverse. DrawOn switches the DC from its selected bitmap to a
 * shared surface, after which Select refuses bitmaps.
 */
#include "platform/gdi/DeviceContext.h"

namespace platform::gdi {

namespace {

ObjectTable& Table() {
    return ObjectTable::Instance();
}

} // namespace

// Made once, on first use, and shared. Marking it as stock exempts it from the check in Select
// that keeps a bitmap in one DC at a time.
HBITMAP DeviceContext::DefaultBitmap() {
    static const HBITMAP bitmap = [] {
        auto object = std::make_unique<BitmapObject>(Surface::Create(1, 1, PixelFormat::Mono), false);
        object->MarkStock();
        return static_cast<HBITMAP>(Table().Add(std::move(object)));
    }();
    return bitmap;
}

// The defaults are selected rather than assigned, so each is counted and the destructor's Detach
// calls balance. Selecting the bitmap also sets m_bitmap, which Target needs while there is no
// surface.
DeviceContext::DeviceContext() : GdiObject(OBJ_MEMDC) {
    Select(Table().Stock(BLACK_PEN));
    Select(Table().Stock(WHITE_BRUSH));
    Select(Table().Stock(SYSTEM_FONT));
    Select(Table().Stock(DEFAULT_PALETTE));
    Select(DefaultBitmap());
}

// Releases the current selections. States still in m_saved need no release, because Save copies
// handles without counting them.
DeviceContext::~DeviceContext() {
    for (HGDIOBJ handle : {static_cast<HGDIOBJ>(m_state.pen), static_cast<HGDIOBJ>(m_state.brush),
                           static_cast<HGDIOBJ>(m_state.font), static_cast<HGDIOBJ>(m_state.palette),
                           static_cast<HGDIOBJ>(m_state.bitmap)})
        Detach(handle);
}

void DeviceContext::Attach(GdiObject* object) {
    object->AddSelection();
}

void DeviceContext::Detach(HGDIOBJ handle) {
    // A handle that the table no longer finds has no count left to lower, so it is passed over.
    if (GdiObject* object = Table().Find(handle))
        object->RemoveSelection();
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle) {
    GdiObject* object = Table().Find(handle);
    if (!object)
        return nullptr;
    HGDIOBJ previous = nullptr;
    switch (object->Type()) {
    case OBJ_PEN:
        previous = m_state.pen;
        m_state.pen = static_cast<HPEN>(handle);
        break;
    case OBJ_BRUSH:
        previous = m_state.brush;
        m_state.brush = static_cast<HBRUSH>(handle);
        break;
    case OBJ_FONT:
        previous = m_state.font;
        m_state.font = static_cast<HFONT>(handle);
        break;
    case OBJ_PAL:
        previous = m_state.palette;
        m_state.palette = static_cast<HPALETTE>(handle);
        break;
    case OBJ_BITMAP: {
        // A surface DC draws on its surface only, as a window DC takes no bitmap.
        if (m_surface)
            return nullptr;
        auto* bitmap = static_cast<BitmapObject*>(object);
        // This test must precede the count check: the DC's own bitmap already has a count above 0
        // and would be refused as if another DC held it.
        if (handle == m_state.bitmap)
            return handle;
        if (!bitmap->IsStock() && bitmap->SelectCount() > 0)
            return nullptr;
        previous = m_state.bitmap;
        m_state.bitmap = static_cast<HBITMAP>(handle);
        m_bitmap = bitmap;
        break;
    }
    default:
        return nullptr;
    }
    // The new object is counted before the old one is released, so reselecting the same pen takes
    // its count from 1 to 2 and back, not through 0.
    Attach(object);
    Detach(previous);
    return previous;
}

Box DeviceContext::Extent() const {
    return m_systemClip ? Region(Bounds()).Intersected(m_systemClip->Bounds()).Bounds() : Bounds();
}

Region DeviceContext::ClipArea() const {
    Region area(Bounds());
    if (m_systemClip)
        area = Region::Combine(area, *m_systemClip, RegionOp::And);
    return m_state.clip ? Region::Combine(area, *m_state.clip, RegionOp::And) : area;
}

// The surface is stored first because the system clip is scaled by m_surface's scale; the
// parameter is empty after the move.
void DeviceContext::DrawOn(std::shared_ptr<Surface> surface, Pt origin, Region systemClip, int width) {
    m_surface = std::move(surface);
    m_width = width;
    m_origin = origin;
    m_systemClip = systemClip.Scaled(m_surface->Scale());
}

// The clip is kept on the surface, where drawing meets it; its user knows it relative to the
// device origin, in logical pixels.
Region DeviceContext::ClipToUser(Region region) const {
    region = region.Unscaled(Scale());
    region.Offset(-m_origin.x, -m_origin.y);
    return region;
}

Region DeviceContext::ClipFromUser(Region region) const {
    region.Offset(m_origin.x, m_origin.y);
    return region.Scaled(Scale());
}

Pt DeviceContext::ToSurface(long long x, long long y) const {
    // Sums are made in long long and clamped at the end, so extreme coordinates do not overflow.
    // Mirroring comes after the window and viewport origins but before the device origin: in a
    // layout 100 wide, x 0 becomes 99.
    long long dx = x - m_state.windowOrg.x + m_state.viewportOrg.x;
    if (IsMirrored())
        dx = LayoutWidth() - 1 - dx;
    return {ClampCoord(dx + m_origin.x),
            ClampCoord(y - m_state.windowOrg.y + m_state.viewportOrg.y + m_origin.y)};
}

Box DeviceContext::ToSurface(const RECT& r) const {
    // For example, in a mirrored layout 100 wide with all origins 0, left 10 and right 30 give a.x
    // 89 and b.x 69. The box is then 70 to 90, still 20 wide.
    const Pt a = ToSurface(r.left, r.top), b = ToSurface(r.right, r.bottom);
    // Mirrored, the pixel columns [left, right) become (b.x, a.x], so the edges move by one.
    if (IsMirrored())
        return {b.x + 1, a.y, a.x + 1, b.y};
    return {a.x, a.y, b.x, b.y};
}

Pt DeviceContext::ToDevice(long long x, long long y) const {
    const Pt p = ToSurface(x, y);
    const DeviceScale scale = Scale();
    return scale.IsOne() ? p : Pt{scale.ToDevice(p.x), scale.ToDevice(p.y)};
}

Box DeviceContext::ToDevice(const RECT& r) const {
    return Scaled(ToSurface(r), Scale());
}

Pt DeviceContext::FromSurface(Pt p) const {
    long long dx = static_cast<long long>(p.x) - m_origin.x;
    if (IsMirrored())
        dx = LayoutWidth() - 1 - dx;
    return {
        ClampCoord(dx + m_state.windowOrg.x - m_state.viewportOrg.x),
        ClampCoord(static_cast<long long>(p.y) - m_origin.y + m_state.windowOrg.y - m_state.viewportOrg.y)};
}

Pt DeviceContext::FromDevice(Pt p) const {
    const DeviceScale scale = Scale();
    return FromSurface({scale.ToLogical(p.x), scale.ToLogical(p.y)});
}

RECT DeviceContext::FromDevice(const Box& device) const {
    const Box b = Unscaled(device, Scale());
    const Pt a = FromSurface(Pt{b.left, b.top}), c = FromSurface(Pt{b.right, b.bottom});
    // Undoes the one-pixel shift of the mirrored ToSurface: 70 to 90 in a layout 100 wide gives
    // a.x 29 and c.x 9, hence 10 to 30 again.
    if (IsMirrored())
        return {c.x + 1, a.y, a.x + 1, c.y};
    return {a.x, a.y, c.x, c.y};
}

// The level returned is the depth after the push, so the first save is level 1.
int DeviceContext::Save() {
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::Restore(int level) {
    const int depth = static_cast<int>(m_saved.size());
    // Negative levels count back from the newest save: with three saved, -1 becomes 3 and -3
    // becomes 1. Zero is rejected below.
    if (level < 0)
        level += depth + 1;
    if (level < 1 || level > depth)
        return false;
    // Restoring a level also discards the saves made after it.
    State saved = std::move(m_saved[static_cast<std::size_t>(level - 1)]);
    m_saved.resize(static_cast<std::size_t>(level - 1));
    // Reselecting through Select keeps the selection counts right; an object deleted since the
    // save leaves the current one in place.
    for (HGDIOBJ handle : {static_cast<HGDIOBJ>(saved.pen), static_cast<HGDIOBJ>(saved.brush),
                           static_cast<HGDIOBJ>(saved.font), static_cast<HGDIOBJ>(saved.palette),
                           static_cast<HGDIOBJ>(saved.bitmap)})
        Select(handle);
    // Select may have refused a handle, so the handles really selected are copied over the saved
    // ones. Otherwise m_state would name objects this DC never counted, and its bitmap could
    // disagree with m_bitmap.
    saved.pen = m_state.pen;
    saved.brush = m_state.brush;
    saved.bitmap = m_state.bitmap;
    saved.font = m_state.font;
    saved.palette = m_state.palette;
    m_state = std::move(saved);
    return true;
}

} // namespace platform::gdi
