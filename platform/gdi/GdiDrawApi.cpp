// Lines, figures and the rectangle helpers, all rasterised into regions and painted through the
// clip area.

#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Pattern.h"
#include "platform/gdi/Rop.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace platform::gdi;

namespace {

constexpr BYTE kPatCopy = 0xF0;
constexpr BYTE kPatInvert = 0x5A;
constexpr BYTE kDstInvert = 0x55;

void Paint(DeviceContext& dc, const Region& area, const Pattern& pattern, BYTE rop) {
    FillArea(dc.Target(), Region::Combine(area, dc.ClipArea(), RegionOp::And), pattern, rop);
}

// Lines and frames are worked out in logical pixels on the surface and painted scaled, so that on
// a dense screen a one-pixel line is one logical pixel thick and ends where it does at scale 1.
void PaintLogical(DeviceContext& dc, const Region& logical, const Pattern& pattern, BYTE rop) {
    Paint(dc, logical.Scaled(dc.Scale()), pattern, rop);
}

// The logical pixels on the surface that drawing may touch.
Box LogicalLimit(const DeviceContext& dc) {
    return Unscaled(dc.ClipArea().Bounds(), dc.Scale());
}

// Brushes are handles, or a system colour index plus one.
std::optional<Pattern> BrushPattern(const DeviceContext& dc, HBRUSH brush) {
    if (BrushObject* object = BrushFrom(brush))
        return Pattern::FromBrush(*object, dc);
    const auto index = reinterpret_cast<std::uintptr_t>(brush);
    if (index >= 1 && index <= 31)
        return Pattern::Solid(dc.Target().Format(), SysColor(static_cast<int>(index) - 1));
    return std::nullopt;
}

std::vector<int> Dashes(UINT style) {
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// A pen's width in pixels; none is wider than the coordinate space, so figures' sums stay in range.
int Thickness(const PenObject& pen) {
    return std::clamp(pen.width, 1, kCoordLimit);
}

// The selected pen's width in pixels, 0 for a null pen.
int PenWidth(const DeviceContext& dc) {
    const PenObject* pen = PenFrom(dc.state().pen);
    return pen && pen->style != PS_NULL ? Thickness(*pen) : 0;
}

// Strokes the polyline (logical pixels on the surface) with the selected pen and the DC's mix mode;
// the last point of an open polyline is not drawn.
void Stroke(DeviceContext& dc, const std::vector<Pt>& points, bool closed) {
    const PenObject* pen = PenFrom(dc.state().pen);
    if (!pen || pen->style == PS_NULL || points.size() < 2)
        return;
    const Box limit = LogicalLimit(dc);
    if (limit.Empty())
        return;
    LineStyle style{Thickness(*pen), pen->width <= 1 ? Dashes(pen->style) : std::vector<int>{}};
    const bool opaqueGaps = !style.dashes.empty() && dc.state().bkMode == OPAQUE;
    RegionBuilder ink, gaps;
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i)
        AddLine(ink, opaqueGaps ? &gaps : nullptr, points[i], points[(i + 1) % points.size()], style, limit);
    const PixelFormat format = dc.Target().Format();
    const BYTE rop = Rop2ToIndex(dc.state().rop2);
    PaintLogical(dc, ink.Build(), Pattern::Solid(format, pen->color), rop);
    if (opaqueGaps)
        PaintLogical(dc, gaps.Build(), Pattern::Solid(format, dc.state().bkColor), rop);
}

void FillInterior(DeviceContext& dc, const Region& interior) {
    BrushObject* brush = BrushFrom(dc.state().brush);
    if (auto pattern = brush ? Pattern::FromBrush(*brush, dc) : std::nullopt)
        Paint(dc, interior, *pattern, Rop2ToIndex(dc.state().rop2));
}

Box Normalised(Box b) {
    if (b.left > b.right)
        std::swap(b.left, b.right);
    if (b.top > b.bottom)
        std::swap(b.top, b.bottom);
    return b;
}

// A figure bounded by a box: the pen draws `shape(outer) - shape(inner)`, centred on the box's
// edge pixels, and the brush fills shape(inner). Without a pen the fill covers the box less its
// right and bottom pixel, as the classic interface does. The boxes are worked out in logical
// pixels and the shapes made on the device's, so that curves are as smooth as the screen allows;
// a shape takes its device box, the pen's logical width inside it and the scale.
template <typename Shape> BOOL DrawFigure(HDC hdc, int left, int top, int right, int bottom, Shape shape) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc)
        return FALSE;
    const DeviceScale scale = dc->Scale();
    const Box box = Normalised(dc->ToSurface(RECT{left, top, right, bottom}));
    const Box limit = dc->ClipArea().Bounds();
    const int w = PenWidth(*dc);
    if (w == 0) {
        // The right pixel left out is a logical one: mirrored, it is on the device's left.
        const Box fill = dc->IsMirrored() ? Box{box.left + 1, box.top, box.right, box.bottom - 1}
                                          : Box{box.left, box.top, box.right - 1, box.bottom - 1};
        FillInterior(*dc, shape(Scaled(fill, scale), 0, limit, scale));
        return TRUE;
    }
    const int before = (w - 1) / 2, after = w / 2;
    const Box outer{box.left - before, box.top - before, box.right + after, box.bottom + after};
    const Box inner{box.left + after + 1, box.top + after + 1, box.right - 1 - before,
                    box.bottom - 1 - before};
    const Region outerArea = shape(Scaled(outer, scale), 0, limit, scale);
    const Region innerArea = shape(Scaled(inner, scale), w, limit, scale);
    FillInterior(*dc, innerArea);
    const PenObject* pen = PenFrom(dc->state().pen);
    Paint(*dc, Region::Combine(outerArea, innerArea, RegionOp::Diff),
          Pattern::Solid(dc->Target().Format(), pen->color), Rop2ToIndex(dc->state().rop2));
    return TRUE;
}

std::vector<Pt> DevicePoints(const DeviceContext& dc, const POINT* points, int count) {
    std::vector<Pt> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(dc.ToDevice(points[i].x, points[i].y));
    return out;
}

std::vector<Pt> SurfacePoints(const DeviceContext& dc, const POINT* points, int count) {
    std::vector<Pt> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(dc.ToSurface(points[i].x, points[i].y));
    return out;
}

Region Frame(const Box& box, int width, int height) {
    const Box inner{box.left + width, box.top + height, box.right - width, box.bottom - height};
    return Region::Combine(Region(box), Region(inner), RegionOp::Diff);
}

// The box is in logical pixels on the surface.
void EdgeLayer(DeviceContext& dc, Box& box, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
    const PixelFormat format = dc.Target().Format();
    auto line = [&](Box b, COLORREF c) { PaintLogical(dc, Region(b), Pattern::Solid(format, c), kPatCopy); };
    if (flags & BF_TOP)
        line({box.left, box.top, box.right - 1, box.top + 1}, topLeft);
    if (flags & BF_LEFT)
        line({box.left, box.top, box.left + 1, box.bottom - 1}, topLeft);
    if (flags & BF_BOTTOM)
        line({box.left, box.bottom - 1, box.right, box.bottom}, bottomRight);
    if (flags & BF_RIGHT)
        line({box.right - 1, box.top, box.right, box.bottom - 1}, bottomRight);
    box.left += (flags & BF_LEFT) ? 1 : 0;
    box.top += (flags & BF_TOP) ? 1 : 0;
    box.right -= (flags & BF_RIGHT) ? 1 : 0;
    box.bottom -= (flags & BF_BOTTOM) ? 1 : 0;
}

} // namespace

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc)
        return FALSE;
    const Pt from = dc->ToSurface(dc->state().position.x, dc->state().position.y);
    Stroke(*dc, {from, dc->ToSurface(x, y)}, false);
    dc->state().position = Pt{ClampCoord(x), ClampCoord(y)};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    Stroke(*dc, SurfacePoints(*dc, points, count), false);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    FillInterior(*dc, PolygonRegion(DevicePoints(*dc, points, count), dc->state().polyFillMode == WINDING,
                                    dc->ClipArea().Bounds()));
    Stroke(*dc, SurfacePoints(*dc, points, count), true);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return DrawFigure(dc, left, top, right, bottom, [](const Box& b, int, const Box& limit, DeviceScale) {
        return Region(Box{std::max(b.left, limit.left), std::max(b.top, limit.top),
                          std::min(b.right, limit.right), std::min(b.bottom, limit.bottom)});
    });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    return DrawFigure(dc, left, top, right, bottom,
                      [width, height](const Box& b, int inset, const Box& limit, DeviceScale scale) {
                          return RoundRectRegion(b, scale.Length(ClampCoord(width - 2LL * inset)),
                                                 scale.Length(ClampCoord(height - 2LL * inset)), limit);
                      });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return DrawFigure(dc, left, top, right, bottom, [](const Box& b, int, const Box& limit, DeviceScale) {
        return RoundRectRegion(b, b.right - b.left, b.bottom - b.top, limit);
    });
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !rect)
        return 0;
    const auto pattern = BrushPattern(*dc, brush);
    if (!pattern)
        return 0;
    Paint(*dc, Region(dc->ToDevice(*rect)), *pattern, kPatCopy);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !rect)
        return 0;
    const auto pattern = BrushPattern(*dc, brush);
    const Box box = dc->ToSurface(*rect);
    if (!pattern || box.Empty())
        return 0;
    PaintLogical(*dc, Frame(box, 1, 1), *pattern, kPatCopy);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !rect)
        return FALSE;
    Paint(*dc, Region(dc->ToDevice(*rect)), Pattern::Solid(dc->Target().Format(), 0), kDstInvert);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !rect)
        return FALSE;
    const Box box = dc->ToSurface(*rect);
    if (box.Empty())
        return FALSE;
    // Inverting every other pixel makes a second call erase the first.
    PaintLogical(*dc, Frame(box, 1, 1),
                 Pattern::Checker(dc->Target().Format(), RGB(255, 255, 255), RGB(0, 0, 0)), kPatInvert);
    return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !rect)
        return FALSE;
    Box box = dc->ToSurface(*rect);
    const bool mono = flags & BF_MONO, flat = flags & BF_FLAT;
    const COLORREF light = SysColor(COLOR_3DLIGHT), hilight = SysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = SysColor(COLOR_3DSHADOW), dark = SysColor(COLOR_3DDKSHADOW);
    if (edge & BDR_OUTER) {
        if (mono || flat) {
            const COLORREF c = mono ? SysColor(COLOR_WINDOWFRAME) : shadow;
            EdgeLayer(*dc, box, flags, c, c);
        } else if (edge & BDR_RAISEDOUTER)
            EdgeLayer(*dc, box, flags, (flags & BF_SOFT) ? hilight : light, dark);
        else
            EdgeLayer(*dc, box, flags, (flags & BF_SOFT) ? dark : shadow, hilight);
    }
    if (edge & BDR_INNER) {
        if (mono || flat) {
            const COLORREF c = mono ? SysColor(COLOR_WINDOW) : SysColor(COLOR_3DFACE);
            EdgeLayer(*dc, box, flags, c, c);
        } else if (edge & BDR_RAISEDINNER)
            EdgeLayer(*dc, box, flags, (flags & BF_SOFT) ? light : hilight, shadow);
        else
            EdgeLayer(*dc, box, flags, (flags & BF_SOFT) ? shadow : dark, light);
    }
    if (flags & BF_MIDDLE)
        PaintLogical(*dc, Region(box),
                     Pattern::Solid(dc->Target().Format(), SysColor(mono ? COLOR_WINDOW : COLOR_3DFACE)),
                     kPatCopy);
    if (flags & BF_ADJUST)
        *rect = dc->FromDevice(Scaled(box, dc->Scale()));
    return TRUE;
}
