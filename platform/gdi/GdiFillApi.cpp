// Flood fills, gradient fills and blits through a mask.

#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Pattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace platform::gdi;

namespace {

constexpr BYTE kFillPatCopy = 0xF0;

// The colour a surface really stores for `color`, so that comparisons work on monochrome ones too.
COLORREF Stored(PixelFormat format, COLORREF color) {
    BYTE pixel[4] = {};
    WriteColor(pixel, format, color & 0xFFFFFF);
    return ReadColor(pixel, format);
}

// The device pixels reached from `start` through pixels that `inside` accepts, four-connected.
Region FloodRegion(const Surface& s, Pt start, const std::function<bool(int, int)>& inside) {
    const int width = s.Width(), height = s.Height();
    std::vector<bool> seen(static_cast<std::size_t>(width) * height, false);
    RegionBuilder spans;
    std::vector<Pt> pending{start};
    auto take = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               !seen[static_cast<std::size_t>(y) * width + x] && inside(x, y);
    };
    while (!pending.empty()) {
        const Pt p = pending.back();
        pending.pop_back();
        if (!take(p.x, p.y))
            continue;
        int left = p.x, right = p.x + 1;
        while (take(left - 1, p.y))
            --left;
        while (take(right, p.y))
            ++right;
        for (int x = left; x < right; ++x)
            seen[static_cast<std::size_t>(p.y) * width + x] = true;
        spans.AddSpan(p.y, left, right);
        for (const int y : {p.y - 1, p.y + 1})
            for (int x = left; x < right; ++x)
                if (take(x, y))
                    pending.push_back({x, y});
    }
    return spans.Build();
}

BYTE Channel(COLOR16 from, COLOR16 to, long long step, long long steps) {
    const long long a = from >> 8, b = to >> 8;
    return static_cast<BYTE>(steps > 0 ? a + (b - a) * step / steps : a);
}

// Paints the pixels whose centres lie in the triangle, each with the vertices' colours weighted by
// its barycentric coordinates; a triangle without area paints nothing. The weights are linear in
// x, so each run of the clip area steps them instead of solving for every pixel.
void FillTriangle(DeviceContext& dc, const std::array<TRIVERTEX, 3>& v) {
    std::array<double, 3> x{}, y{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Pt p = dc.ToDevice(v[i].x, v[i].y);
        x[i] = p.x;
        y[i] = p.y;
    }
    const double det = (y[1] - y[2]) * (x[0] - x[2]) + (x[2] - x[1]) * (y[0] - y[2]);
    if (det == 0)
        return;
    const Box reach{static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))),
                    static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))),
                    static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))),
                    static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]})))};
    // The weights of vertices 0 and 1 at a pixel centre, and how they change one pixel right.
    auto weights = [&](double cx, double cy) {
        return std::array<double, 2>{((y[1] - y[2]) * (cx - x[2]) + (x[2] - x[1]) * (cy - y[2])) / det,
                                     ((y[2] - y[0]) * (cx - x[2]) + (x[0] - x[2]) * (cy - y[2])) / det};
    };
    const double step0 = (y[1] - y[2]) / det, step1 = (y[2] - y[0]) / det;
    // A centre exactly on an edge belongs to the triangle; the slack absorbs rounding there.
    constexpr double kEdge = -1e-9;
    auto channel = [&](double w0, double w1, COLOR16 TRIVERTEX::*c) {
        const double value = w0 * (v[0].*c) + w1 * (v[1].*c) + (1 - w0 - w1) * (v[2].*c);
        return static_cast<BYTE>(std::clamp(static_cast<int>(value) >> 8, 0, 255));
    };
    Surface& surface = dc.Target();
    const int bpp = surface.PixelBytes();
    dc.ClipArea().Intersected(reach).ForEachRect([&](int left, int top, int right, int bottom) {
        for (int py = top; py < bottom; ++py) {
            BYTE* row = surface.Row(py);
            auto [w0, w1] = weights(left + 0.5, py + 0.5);
            for (int px = left; px < right; ++px, w0 += step0, w1 += step1) {
                if (w0 < kEdge || w1 < kEdge || 1 - w0 - w1 < kEdge)
                    continue;
                WriteColor(row + static_cast<std::size_t>(px) * bpp, surface.Format(),
                           RGB(channel(w0, w1, &TRIVERTEX::Red), channel(w0, w1, &TRIVERTEX::Green),
                               channel(w0, w1, &TRIVERTEX::Blue)));
            }
        }
    });
}

// Shades the rectangle between two corners from a's colour at its left (or top) edge to b's at
// the right (or bottom) one, one column (or row) at a time. Only the lines inside the clip area
// are visited, however far the rectangle reaches.
void FillRectGradient(DeviceContext& dc, TRIVERTEX a, TRIVERTEX b, bool horizontal) {
    if (horizontal ? a.x > b.x : a.y > b.y)
        std::swap(a, b);
    const Box box =
        dc.ToDevice(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    const Region area = dc.ClipArea().Intersected(box);
    const Box reach = area.Bounds();
    const long long steps = (horizontal ? box.right - box.left : box.bottom - box.top) - 1;
    // Mirrored, the logical left edge is the device's right one.
    const bool reversed = horizontal && dc.IsMirrored();
    const int first = horizontal ? reach.left : reach.top, last = horizontal ? reach.right : reach.bottom;
    for (int at = first; at < last; ++at) {
        const long long offset = at - static_cast<long long>(horizontal ? box.left : box.top);
        const long long step = reversed ? steps - offset : offset;
        const COLORREF c = RGB(Channel(a.Red, b.Red, step, steps), Channel(a.Green, b.Green, step, steps),
                               Channel(a.Blue, b.Blue, step, steps));
        const Box line =
            horizontal ? Box{at, box.top, at + 1, box.bottom} : Box{box.left, at, box.right, at + 1};
        FillArea(dc.Target(), area.Intersected(line), Pattern::Solid(dc.Target().Format(), c), kFillPatCopy);
    }
}

} // namespace

BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || type > FLOODFILLSURFACE)
        return FALSE;
    const Surface& s = dc->Target();
    const Region clip = dc->ClipArea();
    const Pt start = dc->ToDevice(x, y);
    const COLORREF key = Stored(s.Format(), color);
    const bool surface = type == FLOODFILLSURFACE;
    auto inside = [&](int px, int py) {
        const COLORREF c = ReadColor(s.Row(py) + static_cast<std::size_t>(px) * s.PixelBytes(), s.Format());
        return (c == key) == surface && clip.Contains(px, py);
    };
    if (!clip.Contains(start.x, start.y) || !inside(start.x, start.y))
        return FALSE;
    BrushObject* brush = BrushFrom(dc->state().brush);
    const std::optional<Pattern> pattern = brush ? Pattern::FromBrush(*brush, *dc) : std::nullopt;
    const Region area = FloodRegion(s, start, inside);
    if (pattern)
        FillArea(dc->Target(), area, *pattern, kFillPatCopy);
    return TRUE;
}

BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount, ULONG mode) {
    DeviceContext* dc = DcFrom(hdc);
    if (!dc || !vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE)
        return FALSE;
    if (mode == GRADIENT_FILL_TRIANGLE) {
        const auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
        for (ULONG t = 0; t < meshCount; ++t)
            if (std::max({triangles[t].Vertex1, triangles[t].Vertex2, triangles[t].Vertex3}) >= vertexCount)
                return FALSE;
        for (ULONG t = 0; t < meshCount; ++t)
            FillTriangle(*dc, {vertices[triangles[t].Vertex1], vertices[triangles[t].Vertex2],
                               vertices[triangles[t].Vertex3]});
        return TRUE;
    }
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG r = 0; r < meshCount; ++r)
        if (rects[r].UpperLeft >= vertexCount || rects[r].LowerRight >= vertexCount)
            return FALSE;
    for (ULONG r = 0; r < meshCount; ++r)
        FillRectGradient(*dc, vertices[rects[r].UpperLeft], vertices[rects[r].LowerRight],
                         mode == GRADIENT_FILL_RECT_H);
    return TRUE;
}

BOOL MaskBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, HBITMAP mask,
             int maskX, int maskY, DWORD rop) {
    const DWORD fore = rop & 0x00FFFFFF, back = (rop >> 8) & 0x00FF0000;
    if (!mask)
        return BitBlt(dst, x, y, width, height, src, srcX, srcY, fore);
    DeviceContext* to = DcFrom(dst);
    BitmapObject* bits = BitmapFrom(mask);
    if (!to || !bits || bits->surface->Format() != PixelFormat::Mono || width < 0 || height < 0)
        return FALSE;
    const Surface& m = *bits->surface;
    // The mask's pixels are logical ones, scaled with the rest of the surface.
    const Pt origin = to->ToSurface(x, y);
    // Only the part of the rectangle the mask covers can take the foreground operation, so the
    // work is bounded by the mask, however large the rectangle.
    const long long left = std::max(0LL, -static_cast<long long>(maskX));
    const long long right = std::min<long long>(width, static_cast<long long>(m.Width()) - maskX);
    const long long top = std::max(0LL, -static_cast<long long>(maskY));
    const long long bottom = std::min<long long>(height, static_cast<long long>(m.Height()) - maskY);
    RegionBuilder spans;
    for (long long j = top; j < bottom; ++j) {
        const BYTE* row = m.Row(static_cast<int>(maskY + j));
        const auto set = [&](long long i) { return row[maskX + i] != 0; };
        for (long long i = left; i < right;) {
            if (!set(i)) {
                ++i;
                continue;
            }
            const long long start = i;
            while (i < right && set(i))
                ++i;
            spans.AddSpan(ClampCoord(origin.y + j), ClampCoord(origin.x + start), ClampCoord(origin.x + i));
        }
    }
    const Region foreground = spans.Build().Scaled(to->Scale());
    const std::optional<Region> saved = to->state().clip;
    const Region all = to->ClipArea();
    to->state().clip = Region::Combine(all, foreground, RegionOp::And);
    BOOL done = BitBlt(dst, x, y, width, height, src, srcX, srcY, fore);
    to->state().clip = Region::Combine(all, foreground, RegionOp::Diff);
    done = BitBlt(dst, x, y, width, height, src, srcX, srcY, back) && done;
    to->state().clip = saved;
    return done;
}
