/*
 * Walks the destination pixels of a blit and hands a visitor runs of matching source pixels,
 * leaving the actual pixel operation to that visitor. Both walkers cut the destination's clip area
 * down to the target rectangle before they start. An unscaled, unmirrored blit goes through
 * CopyRuns with a constant offset; other nearest-neighbour blits look up source columns and rows
 * in tables made by MapAxis. The filtered walker instead weighs four source pixels for each
 * destination pixel, and its callers should ask TakesFilter first. When source and destination
 * share one surface, CopyRuns orders its rows and buffers them, while the scaling paths read from
 * a clone.
 */
#include "platform/gdi/Blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::gdi {

namespace {

// One dimension of a rectangle with its sign removed, covering start up to but not including start
// + length. The direction is lost here, so callers work out mirroring from the original extents.
struct Axis {
    int start, length;
};

// A negative extent counts leftwards from the origin and includes it: origin 10 with extent -4
// gives start 10 - 4 + 1 = 7 and length 4, the pixels 7 to 10. The sums are done in 64 bits
// because negating the smallest int would overflow.
Axis Normalise(int origin, int extent) {
    if (extent >= 0)
        return {origin, extent};
    return {ClampCoord(static_cast<long long>(origin) + extent + 1),
            ClampCoord(-static_cast<long long>(extent))};
}

// Source coordinate for each destination coordinate in [first, last); -1 where the source has no
// pixel.
std::vector<int> MapAxis(int first, int last, Axis to, Axis from, bool mirror, int sourceSize) {
    // Entry 0 stands for coordinate `first`, so readers must subtract the same origin. An inverted
    // range gives an empty map.
    std::vector<int> map(static_cast<std::size_t>(std::max(0, last - first)));
    for (int d = first; d < last; ++d) {
        const long long i = static_cast<long long>(d) - to.start;
        // Samples at the middle of the destination pixel, hence 2i + 1 over twice the length. Two
        // source pixels stretched over four give 2/8, 6/8, 10/8 and 14/8, that is 0, 0, 1, 1;
        // mirrored, 1, 1, 0, 0. A zero to.length would divide by zero, so the caller returns early
        // on empty extents.
        long long j = (2 * i + 1) * from.length / (2LL * to.length);
        if (mirror)
            j = from.length - 1 - j;
        const long long s = from.start + j;
        map[static_cast<std::size_t>(d - first)] = s >= 0 && s < sourceSize ? static_cast<int>(s) : -1;
    }
    return map;
}

// Collects the rectangles in a list because ForEachRect offers no way to walk them backwards,
// which CopyRuns needs.
std::vector<Box> Rects(const Region& area) {
    std::vector<Box> rects;
    area.ForEachRect([&](int l, int t, int r, int b) { rects.push_back({l, t, r, b}); });
    return rects;
}

// The offset is destination minus source, so the pixel at (x, y) comes from (x - offsetX, y -
// offsetY). Nothing is bounds-checked here: the area must already be limited to pixels the source
// has.
void CopyRuns(DeviceContext& dst, const DeviceContext& src, const Region& area, int offsetX, int offsetY,
              const SpanVisitor& visit) {
    Surface& out = dst.Target();
    const Surface& in = src.Target();
    const bool same = &out == &in;
    const int dbpp = out.PixelBytes(), sbpp = in.PixelBytes();
    std::vector<Box> rects = Rects(area);
    // When the destination lies below its source on the same surface, rows must go bottom up.
    const bool upwards = same && offsetY > 0;
    if (upwards)
        std::reverse(rects.begin(), rects.end());
    std::vector<BYTE> copy;
    for (const Box& r : rects) {
        const int n = r.right - r.left;
        for (int k = 0; k < r.bottom - r.top; ++k) {
            // With offsetY 2, row 5 reads row 3 and so has to be done before row 3 is itself
            // overwritten.
            const int y = upwards ? r.bottom - 1 - k : r.top + k;
            const BYTE* s = in.Row(y - offsetY) + static_cast<std::size_t>(r.left - offsetX) * sbpp;
            // The visitor writes while it reads, and on one surface the two runs can overlap.
            // Moving a row right by one would otherwise overwrite pixel 6 while filling it from 5,
            // before 7 has read it.
            if (same) {
                copy.assign(s, s + static_cast<std::size_t>(n) * sbpp);
                s = copy.data();
            }
            visit(out.Row(y) + static_cast<std::size_t>(r.left) * dbpp, s, r.left, y, n);
        }
    }
}

} // namespace

// The right and bottom edges are exclusive; they are added in 64 bits and then clamped, so a large
// origin plus a large extent cannot wrap.
Box CoveredBox(const BlitRect& r) {
    const Axis x = Normalise(r.x, r.w), y = Normalise(r.y, r.h);
    return {x.start, y.start, ClampCoord(static_cast<long long>(x.start) + x.length),
            ClampCoord(static_cast<long long>(y.start) + y.length)};
}

void ForEachMappedSpan(DeviceContext& dst, const BlitRect& to, const DeviceContext& src, const BlitRect& from,
                       const SpanVisitor& visit) {
    const Axis tx = Normalise(to.x, to.w), ty = Normalise(to.y, to.h);
    const Axis fx = Normalise(from.x, from.w), fy = Normalise(from.y, from.h);
    if (tx.length == 0 || ty.length == 0 || fx.length == 0 || fy.length == 0)
        return;
    // Two negative extents cancel out; only differing signs flip the picture.
    const bool mirrorX = (to.w < 0) != (from.w < 0), mirrorY = (to.h < 0) != (from.h < 0);
    const Surface& in = src.Target();
    Region area = dst.ClipArea().Intersected(CoveredBox(to));

    // With equal lengths and no mirroring, every pixel keeps the same offset, so whole rows can be
    // passed on without tables or gathering.
    if (!mirrorX && !mirrorY && tx.length == fx.length && ty.length == fy.length) {
        const int offsetX = tx.start - fx.start, offsetY = ty.start - fy.start;
        // The source surface's bounds moved into destination coordinates. With to.x 10 and from.x
        // -3 the offset is 13, so a source 5 wide can fill only columns 13 to 17; the rest of the
        // target stays untouched.
        const Box sourceInDest{ClampCoord(static_cast<long long>(offsetX)),
                               ClampCoord(static_cast<long long>(offsetY)),
                               ClampCoord(static_cast<long long>(offsetX) + in.Width()),
                               ClampCoord(static_cast<long long>(offsetY) + in.Height())};
        CopyRuns(dst, src, area.Intersected(sourceInDest), offsetX, offsetY, visit);
        return;
    }

    const Box bounds = area.Bounds();
    // The tables span the bounding box of the clipped area, so one pair serves all its rectangles;
    // lookups subtract bounds.left or bounds.top.
    const std::vector<int> columns = MapAxis(bounds.left, bounds.right, tx, fx, mirrorX, in.Width());
    const std::vector<int> rows = MapAxis(bounds.top, bounds.bottom, ty, fy, mirrorY, in.Height());
    Surface& out = dst.Target();
    const int dbpp = out.PixelBytes(), sbpp = in.PixelBytes();
    const bool same = &out == &in;
    // Stretching within one surface reads rows it may already have written; a snapshot of the
    // source keeps the result independent of the order.
    std::unique_ptr<Surface> snapshot = same ? in.Clone() : nullptr;
    const Surface& source = snapshot ? *snapshot : in;
    std::vector<BYTE> gathered;
    area.ForEachRect([&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            const int sy = rows[static_cast<std::size_t>(y - bounds.top)];
            // A row without a source counterpart is skipped, leaving the destination as it was.
            if (sy < 0)
                continue;
            const BYTE* srcRow = source.Row(sy);
            for (int x = left; x < right;) {
                if (columns[static_cast<std::size_t>(x - bounds.left)] < 0) {
                    ++x;
                    continue;
                }
                const int runStart = x;
                gathered.clear();
                // A run ends at the first column without a source pixel, so the visitor gets
                // unbroken runs. The gathered bytes are reused for the next run and must not be
                // kept after the visit.
                for (; x < right && columns[static_cast<std::size_t>(x - bounds.left)] >= 0; ++x) {
                    const BYTE* p =
                        srcRow +
                        static_cast<std::size_t>(columns[static_cast<std::size_t>(x - bounds.left)]) * sbpp;
                    gathered.insert(gathered.end(), p, p + sbpp);
                }
                visit(out.Row(y) + static_cast<std::size_t>(runStart) * dbpp, gathered.data(), runStart, y,
                      x - runStart);
            }
        }
    });
}

// These conditions are also what ForEachFilteredSpan relies on: it reads pixels as 32-bit values,
// uses x and y directly as start coordinates and divides by the target extents.
bool TakesFilter(const DeviceContext& dst, const BlitRect& to, const DeviceContext& src,
                 const BlitRect& from) {
    return dst.Scale() != src.Scale() && dst.Target().Format() == PixelFormat::Bgra32 &&
           src.Target().Format() == PixelFormat::Bgra32 && to.w > 0 && to.h > 0 && from.w > 0 && from.h > 0;
}

void ForEachFilteredSpan(DeviceContext& dst, const BlitRect& to, const DeviceContext& src,
                         const BlitRect& from, const SpanVisitor& visit) {
    const Surface& in = src.Target();
    // Samples stay within the source rectangle and the pixels the source has.
    const Box limit = Region(CoveredBox(from)).Intersected(Box{0, 0, in.Width(), in.Height()}).Bounds();
    // An empty limit would also hand std::clamp a lower bound above its upper one, which is
    // undefined.
    if (limit.Empty())
        return;
    Surface& out = dst.Target();
    const bool same = &out == &in;
    std::unique_ptr<Surface> snapshot = same ? in.Clone() : nullptr;
    const Surface& source = snapshot ? *snapshot : in;
    // Where a destination pixel's centre falls in the source, in 1/256 source pixels from the centre
    // of the pixel at `start`, and the two pixels either side of it with the weight of the second.
    struct Tap {
        int first, second, weight;
    };
    auto taps = [](int d, int toStart, int toLength, int fromStart, int fromLength, int low, int high) {
        // Two source pixels over four: d = 0 gives 64 - 128 = -64, and d = 1 gives 192 - 128 = 64,
        // a quarter pixel past the first centre.
        const long long centre = ((2LL * (d - toStart) + 1) * fromLength * 128) / toLength - 128;
        // The shift rounds down for negative values too, so the weight stays within 0 to 255: -64
        // gives base -1 and weight 192, while 64 gives base 0 and weight 64.
        const long long base = centre >> 8;
        const int weight = static_cast<int>(centre - (base << 8));
        // Neighbours outside the limit are replaced by the edge pixel, so borders blend with
        // themselves and not with pixels beyond the source rectangle.
        const int first = std::clamp(static_cast<int>(fromStart + base), low, high - 1);
        const int second = std::clamp(static_cast<int>(fromStart + base + 1), low, high - 1);
        return Tap{first, second, weight};
    };
    std::vector<std::uint32_t> gathered;
    const Region area = dst.ClipArea().Intersected(CoveredBox(to));
    area.ForEachRect([&](int left, int top, int right, int bottom) {
        std::vector<Tap> columns;
        columns.reserve(static_cast<std::size_t>(right - left));
        for (int x = left; x < right; ++x)
            columns.push_back(taps(x, to.x, to.w, from.x, from.w, limit.left, limit.right));
        gathered.resize(static_cast<std::size_t>(right - left));
        for (int y = top; y < bottom; ++y) {
            const Tap row = taps(y, to.y, to.h, from.y, from.h, limit.top, limit.bottom);
            const auto* upper = reinterpret_cast<const std::uint32_t*>(source.Row(row.first));
            const auto* lower = reinterpret_cast<const std::uint32_t*>(source.Row(row.second));
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const Tap& c = columns[i];
                std::uint32_t pixel = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    auto channel = [shift](std::uint32_t p) { return static_cast<int>((p >> shift) & 0xFF); };
                    const int top =
                        channel(upper[c.first]) * (256 - c.weight) + channel(upper[c.second]) * c.weight;
                    const int low =
                        channel(lower[c.first]) * (256 - c.weight) + channel(lower[c.second]) * c.weight;
                    // The horizontal and vertical weights multiply to a total of 65536, which the
                    // shift divides out again; adding half of that rounds to nearest. Four pixels
                    // of 255 therefore give 255 again, and the sums fit an int.
                    const int value = (top * (256 - row.weight) + low * row.weight + (1 << 15)) >> 16;
                    pixel |= static_cast<std::uint32_t>(value) << shift;
                }
                gathered[i] = pixel;
            }
            visit(out.Row(y) + static_cast<std::size_t>(left) * 4,
                  reinterpret_cast<const BYTE*>(gathered.data()), left, y, right - left);
        }
    });
}

} // namespace platform::gdi
