// Region objects and the clipping of device contexts.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Pattern.h"

#include <algorithm>

using namespace platform::gdi;

namespace {

// Passed as the limiting box when a figure is built, since a region object belongs to no surface
// that could bound it.
constexpr Box kEverywhere{-kCoordLimit, -kCoordLimit, kCoordLimit, kCoordLimit};

// A curved or slanted figure keeps a band for nearly every row it spans. No window is this tall;
// a figure that is must be a corrupt or hostile size, and is refused before it costs gigabytes.
constexpr long long kMaxFigureRows = 1 << 16;

// Works in long long so that the difference cannot overflow. A figure of exactly 65536 rows still
// passes.
bool TooTall(long long top, long long bottom) {
    return bottom - top > kMaxFigureRows;
}

// Accepts corners in either order and clamps them to the coordinate limit: (30, 5, 10, 20) becomes
// left 10, top 5, right 30, bottom 20.
Box OrderedBox(long long left, long long top, long long right, long long bottom) {
    return {ClampCoord(std::min(left, right)), ClampCoord(std::min(top, bottom)),
            ClampCoord(std::max(left, right)), ClampCoord(std::max(top, bottom))};
}

HRGN AddRegion(Region region) {
    return AddObject<HRGN>(std::make_unique<RegionObject>(std::move(region)));
}

RECT ToRect(const Box& b) {
    return RECT{b.left, b.top, b.right, b.bottom};
}

int KindOf(const Region& r) {
    return static_cast<int>(r.Kind());
}

// Regions are kept in logical coordinates; the DC's translation moves them onto the surface, a
// right-to-left layout turns them round, and the surface's scale makes them larger.
Region OnDevice(const DeviceContext& dc, Region region) {
    // Without mirroring, one shift serves the whole region. It is taken from where the logical
    // origin lands, and must come before the scaling, since it is measured in unscaled pixels.
    if (!dc.IsMirrored()) {
        const Pt shift = dc.ToSurface(0, 0);
        region.Offset(shift.x, shift.y);
        return region.Scaled(dc.Scale());
    }
    // Mirroring reverses the order of rectangles along a row, so moving the region is not enough:
    // each rectangle is converted by itself and its rows are added to a new region.
    RegionBuilder mirrored;
    region.ForEachRect([&](int left, int top, int right, int bottom) {
        const Box box = dc.ToSurface(RECT{left, top, right, bottom});
        for (int y = box.top; y < box.bottom; ++y)
            mirrored.AddSpan(y, box.left, box.right);
    });
    return mirrored.Build().Scaled(dc.Scale());
}

// Shared body of PaintRgn and InvertRgn, which differ in the pattern function and the raster
// operation. False means a bad DC or region handle; a DC that yields no pattern draws nothing and
// still counts as success.
bool PaintRegion(HDC hdc, HRGN rgn, std::optional<Pattern> (*pattern)(const DeviceContext&), BYTE rop) {
    DeviceContext* dc = DcFrom(hdc);
    RegionObject* region = RegionFrom(rgn);
    if (!dc || !region)
        return false;
    if (auto p = pattern(*dc))
        FillArea(dc->Target(), Region::Combine(OnDevice(*dc, region->region), dc->ClipArea(), RegionOp::And),
                 *p, rop);
    return true;
}

std::optional<Pattern> SelectedBrush(const DeviceContext& dc) {
    BrushObject* brush = BrushFrom(dc.state().brush);
    return brush ? Pattern::FromBrush(*brush, dc) : std::nullopt;
}

// For InvertRgn, whose raster operation does not use the pattern's colour; PaintRegion still needs
// a pattern before it calls FillArea.
std::optional<Pattern> AnyPattern(const DeviceContext& dc) {
    return Pattern::Solid(dc.Target().Format(), 0);
}

// Combines the DC's clip with `area` (device coordinates); no clip counts as the whole surface.
int CombineClip(DeviceContext& dc, const Region& area, RegionOp op) {
    // Starting from the whole surface lets a DC without a clip be cut down like any other, and
    // leaves it with an explicit clip afterwards. The returned kind describes ClipArea, the area
    // drawing is held to, not the stored region.
    const Region current = dc.state().clip ? *dc.state().clip : Region(dc.Bounds());
    dc.state().clip = Region::Combine(current, area, op);
    return KindOf(dc.ClipArea());
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return AddRegion(Region(OrderedBox(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    // Fewer than three points enclose no area.
    if (!points || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING))
        return nullptr;
    std::vector<Pt> pts;
    for (int i = 0; i < count; ++i)
        pts.push_back(Pt{ClampCoord(points[i].x), ClampCoord(points[i].y)});
    // The points come in drawing order, so the height has to be searched for. It is measured on
    // the clamped values, the same ones PolygonRegion gets.
    const auto [lowest, highest] =
        std::minmax_element(pts.begin(), pts.end(), [](const Pt& a, const Pt& b) { return a.y < b.y; });
    if (TooTall(lowest->y, highest->y))
        return nullptr;
    return AddRegion(PolygonRegion(pts, fillMode == WINDING, kEverywhere));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    const Box box = OrderedBox(left, top, right, bottom);
    if (TooTall(box.top, box.bottom))
        return nullptr;
    return AddRegion(RoundRectRegion(box, width, height, kEverywhere));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    const Box box = OrderedBox(left, top, right, bottom);
    if (TooTall(box.top, box.bottom))
        return nullptr;
    // An ellipse is a rounded rectangle whose corner ellipses are as large as the box itself: for
    // a box 100 wide and 60 high, corners of 100 by 60 leave no straight edges.
    return AddRegion(RoundRectRegion(box, box.right - box.left, box.bottom - box.top, kEverywhere));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    RegionObject* region = RegionFrom(rgn);
    if (!region)
        return FALSE;
    // Replaces the contents under the same handle, so whoever holds the handle sees the new
    // rectangle.
    region->region = Region(OrderedBox(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
    RegionObject* out = RegionFrom(dst);
    RegionObject* a = RegionFrom(src1);
    if (!out || !a)
        return ERROR;
    // Copying leaves before src2 is looked up, so callers may pass null for it in this mode.
    if (mode == RGN_COPY) {
        out->region = a->region;
        return KindOf(out->region);
    }
    RegionObject* b = RegionFrom(src2);
    if (!b || mode < RGN_AND || mode > RGN_DIFF)
        return ERROR;
    // The cast relies on RegionOp having the same values as RGN_AND to RGN_DIFF, which is why the
    // mode is checked first. The result is complete before it is assigned, so dst may also be one
    // of the sources.
    out->region = Region::Combine(a->region, b->region, static_cast<RegionOp>(mode));
    return KindOf(out->region);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    RegionObject* region = RegionFrom(rgn);
    if (!region)
        return ERROR;
    region->region.Offset(dx, dy);
    return KindOf(region->region);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    RegionObject* region = RegionFrom(rgn);
    return region && region->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
    RegionObject* region = RegionFrom(rgn);
    if (!region || !rect)
        return FALSE;
    // Ordering the corners first lets a rectangle given back to front hit the same points as its
    // normal form.
    return region->region.Intersects(OrderedBox(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE
                                                                                                   : FALSE;
}

int GetRgnBox(HRGN rgn, LPRECT box) {
    RegionObject* region = RegionFrom(rgn);
    if (!region || !box)
        return ERROR;
    *box = ToRect(region->region.Bounds());
    return KindOf(region->region);
}

BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject* ra = RegionFrom(a);
    RegionObject* rb = RegionFrom(b);
    // ERROR is 0, so a bad handle reads the same as two regions that differ.
    if (!ra || !rb)
        return ERROR;
    return ra->region == rb->region ? TRUE : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    DeviceContext* dc = DcFrom(hdc);
    BrushObject* object = BrushFrom(brush);
    RegionObject* region = RegionFrom(rgn);
    if (!dc || !object || !region)
        return FALSE;
    // A brush that gives no pattern paints nothing, and the call still succeeds. The region is
    // moved to device coordinates before it meets the clip, which is already in them.
    if (auto pattern = Pattern::FromBrush(*object, *dc))
        FillArea(dc->Target(), Region::Combine(OnDevice(*dc, region->region), dc->ClipArea(), RegionOp::And),
                 *pattern, 0xF0);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height) {
    RegionObject* region = RegionFrom(rgn);
    if (!region || width < 0 || height < 0)
        return FALSE;
    // The frame is what the region loses when shrunk by the frame's size from every side.
    Region inner = region->region;
    // Keeps the points that lie in the region and in all four shifted copies. For a rectangle from
    // (0, 0) to (100, 50) with width 2 and height 1, that leaves (2, 1) to (98, 49), and the frame
    // is the ring around it. With both sizes 0 nothing is lost, so the frame is empty.
    for (const auto& [dx, dy] : {std::pair{width, 0}, {-width, 0}, {0, height}, {0, -height}}) {
        Region moved = region->region;
        moved.Offset(dx, dy);
        inner = Region::Combine(inner, moved, RegionOp::And);
    }
    // The frame stays in logical coordinates because FillRgn does the conversion. It is a
    // temporary object in the table and must be deleted whether or not the fill worked.
    HRGN frame = AddRegion(Region::Combine(region->region, inner, RegionOp::Diff));
    const BOOL ok = FillRgn(hdc, frame, brush);
    DeleteObject(frame);
    return ok;
}

BOOL PaintRgn(HDC dc, HRGN rgn) {
    return PaintRegion(dc, rgn, SelectedBrush, 0xF0) ? TRUE : FALSE;
}

BOOL InvertRgn(HDC dc, HRGN rgn) {
    return PaintRegion(dc, rgn, AnyPattern, 0x55) ? TRUE : FALSE;
}

int SelectClipRgn(HDC dc, HRGN rgn) {
    return ExtSelectClipRgn(dc, rgn, RGN_COPY);
}

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc)
        return ERROR;
    // A null region with RGN_COPY removes the clip altogether; the other modes have nothing to
    // combine and fail.
    if (!rgn) {
        if (mode != RGN_COPY)
            return ERROR;
        dc->state().clip.reset();
        return SIMPLEREGION;
    }
    RegionObject* region = RegionFrom(rgn);
    if (!region || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    if (mode == RGN_COPY) {
        // The caller's region is converted and stored as a new one, so the caller keeps its handle
        // and may change or delete it without touching the clip.
        dc->state().clip = dc->ClipFromUser(region->region);
        return KindOf(dc->ClipArea());
    }
    // RGN_COPY has been dealt with above, so only the four combining modes reach this cast.
    return CombineClip(*dc, dc->ClipFromUser(region->region), static_cast<RegionOp>(mode));
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc)
        return ERROR;
    return CombineClip(*dc, Region(dc->ToDevice(RECT{left, top, right, bottom})), RegionOp::And);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc)
        return ERROR;
    // On a DC with no clip this leaves the whole surface minus the rectangle.
    return CombineClip(*dc, Region(dc->ToDevice(RECT{left, top, right, bottom})), RegionOp::Diff);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc)
        return ERROR;
    // With no clip set there is nothing to move. The stored clip is in device coordinates, so the
    // logical distances are scaled before they are applied.
    if (dc->state().clip) {
        const DeviceScale scale = dc->Scale();
        dc->state().clip->Offset(scale.ToDevice(dx), scale.ToDevice(dy));
    }
    return KindOf(dc->ClipArea());
}

int GetClipBox(HDC hdc, LPRECT rect) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !rect)
        return ERROR;
    // An empty area answers with a rectangle of zeros, without a conversion that could move an
    // empty box away from the origin.
    const Region area = dc->ClipArea();
    *rect = area.IsEmpty() ? RECT{0, 0, 0, 0} : dc->FromDevice(area.Bounds());
    return KindOf(area);
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc)
        return FALSE;
    // The point is converted first because ClipArea is in device coordinates.
    const Pt p = dc->ToDevice(x, y);
    return dc->ClipArea().Contains(p.x, p.y);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !rect)
        return FALSE;
    // Sorts the edges before the conversion, so a rectangle given back to front is tested as the
    // area it covers rather than as an empty one.
    RECT normal{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
    return !dc->ClipArea().Intersected(dc->ToDevice(normal)).IsEmpty();
}

int GetClipRgn(HDC hdc, HRGN rgn) {
    DeviceContext* dc = DcFrom(hdc);
    RegionObject* region = RegionFrom(rgn);
    if (!dc || !region)
        return -1;
    // Three answers: -1 for a bad handle, 0 for no clip, with rgn left as it was, and 1 when rgn
    // has received the clip.
    if (!dc->state().clip)
        return 0;
    // Turns the device clip back into the caller's coordinates, the reverse of the step in
    // ExtSelectClipRgn, so that a saved clip can be selected again later.
    region->region = dc->ClipToUser(*dc->state().clip);
    return 1;
}
