/*
 * Turns polygons, rounded rectangles and lines into spans, row by row or step by step, and leaves
 * it to RegionBuilder to unite them. The two filled figures find real-valued edges at each row's
 * centre and round them with PixelFromEdge, while AddLine steps in whole pixels using integer
 * division. AddLine adds to builders owned by the caller, so several segments can be gathered
 * before Build is called.
 */
#include "platform/gdi/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace platform::gdi {

namespace {

// Gives the first pixel whose centre is at or right of x: 2.5 gives 2 and 2.6 gives 3. The clamp
// is done in double because converting an out-of-range double to int is undefined.
int PixelFromEdge(double x, const Box& limit) {
    const double c = std::ceil(x - 0.5);
    return static_cast<int>(std::clamp(c, static_cast<double>(limit.left), static_cast<double>(limit.right)));
}

long long FloorDiv(long long num, long long den) {
    long long q = num / den;
    // C++ division truncates towards zero, so an inexact negative quotient is one too high: -7 / 2
    // gives -3 and is corrected to -4.
    if ((num % den != 0) && ((num < 0) != (den < 0)))
        --q;
    return q;
}

// num / den rounded half up, for any signs.
long long RoundDiv(long long num, long long den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Halves go up for negative values too: -5 / 2 becomes FloorDiv(-8, 4), which is -2.
    return FloorDiv(2 * num + den, 2 * den);
}

bool DashOn(const std::vector<int>& dashes, int period, long long step) {
    if (dashes.empty())
        return true;
    // With dashes {4, 2} and period 6, step 11 gives position 5; taking off the first 4 leaves 1
    // inside the second entry, which is an off part. The step must not be negative.
    long long pos = step % period;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        if (pos < dashes[i])
            return i % 2 == 0;
        pos -= dashes[i];
    }
    return true;
}

} // namespace

Region PolygonRegion(const std::vector<Pt>& points, bool winding, const Box& limit) {
    if (points.size() < 3 || limit.Empty())
        return {};
    int minY = points[0].y, maxY = points[0].y;
    for (const Pt& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> crossings;
    RegionBuilder builder;
    for (int y = std::max(minY, limit.top); y < std::min(maxY, limit.bottom); ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Pt& a = points[i];
            const Pt& b = points[(i + 1) % points.size()];
            // Horizontal edges are skipped, which also avoids dividing by zero below. Vertices
            // have whole coordinates and yc ends in .5, so a row never passes exactly through a
            // vertex and no crossing is counted twice.
            if (a.y == b.y || yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y))
                continue;
            const double x =
                a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
            crossings.push_back({x, b.y > a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int count = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            // The winding rule fills where the directions do not cancel, the other where an odd
            // number of edges has been passed. For directions +1, +1, -1, -1 the winding counts
            // are 1, 2, 1 and everything is filled, while plain counts of 1, 2, 3 leave the middle
            // as a hole.
            count += winding ? crossings[i].dir : 1;
            const bool inside = winding ? count != 0 : (count % 2) != 0;
            if (inside)
                builder.AddSpan(y, PixelFromEdge(crossings[i].x, limit),
                                PixelFromEdge(crossings[i + 1].x, limit));
        }
    }
    return builder.Build();
}

Region RoundRectRegion(const Box& box, int ellipseWidth, int ellipseHeight, const Box& limit) {
    if (box.Empty() || limit.Empty())
        return {};
    const double rx = std::clamp(ellipseWidth, 0, box.right - box.left) / 2.0;
    const double ry = std::clamp(ellipseHeight, 0, box.bottom - box.top) / 2.0;
    RegionBuilder builder;
    for (int y = std::max(box.top, limit.top); y < std::min(box.bottom, limit.bottom); ++y) {
        const double yc = y + 0.5;
        double d = 0;
        // d is how far the row's centre lies beyond the line through the corner centres; between
        // the two lines it stays 0 and the row has full width. With ry = 0 it is never positive,
        // so the division by ry is not reached.
        if (yc < box.top + ry)
            d = box.top + ry - yc;
        else if (yc > box.bottom - ry)
            d = yc - (box.bottom - ry);
        double inset = 0;
        if (d > 0) {
            if (d >= ry)
                continue;
            // Solves the ellipse equation for the row. For a 10 by 10 circle at the origin, row 0
            // has d = 4.5 and an inset of about 2.82, so it covers pixels 3 to 6.
            inset = rx - rx * std::sqrt(1.0 - (d / ry) * (d / ry));
        }
        builder.AddSpan(y, PixelFromEdge(box.left + inset, limit), PixelFromEdge(box.right - inset, limit));
    }
    return builder.Build();
}

void AddLine(RegionBuilder& ink, RegionBuilder* gaps, Pt a, Pt b, const LineStyle& style, const Box& limit) {
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    // Steps along the longer axis, so each step moves one pixel and leaves no gaps. A zero length
    // there means that a and b coincide, and nothing is drawn.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy;
    if (major == 0)
        return;
    const long long minor = xMajor ? dy : dx;
    const int step = major > 0 ? 1 : -1;
    const int w = std::max(style.width, 1);
    // An even width puts the extra pixel on the right and bottom: width 4 gives 1 before and 2
    // after the centre pixel.
    const int before = (w - 1) / 2, after = w / 2;

    // Only the steps whose stamp can reach the limit box are walked.
    const int majorStart = xMajor ? a.x : a.y;
    const int lo = (xMajor ? limit.left : limit.top) - after - 1;
    const int hi = (xMajor ? limit.right : limit.bottom) + before + 1;
    // t still counts from a after clipping, so the dash pattern and the rounding do not shift with
    // the limit box. The upper end is exclusive, which leaves b out.
    long long first = 0, last = std::llabs(major);
    if (step > 0) {
        first = std::max<long long>(first, static_cast<long long>(lo) - majorStart);
        last = std::min<long long>(last, static_cast<long long>(hi) - majorStart);
    } else {
        first = std::max<long long>(first, static_cast<long long>(majorStart) - hi);
        last = std::min<long long>(last, static_cast<long long>(majorStart) - lo);
    }
    const int period = std::accumulate(style.dashes.begin(), style.dashes.end(), 0);

    for (long long t = first; t < last; ++t) {
        const long long m = majorStart + step * t;
        // From (0, 0) to (4, 2) the steps give y = 0, 1, 1, 2.
        const long long n = (xMajor ? a.y : a.x) + RoundDiv(t * minor, std::llabs(major));
        const long long x = xMajor ? m : n, y = xMajor ? n : m;
        RegionBuilder* target = DashOn(style.dashes, period, t) ? &ink : gaps;
        if (!target)
            continue;
        const long long top = std::max<long long>(y - before, limit.top);
        const long long bottom = std::min<long long>(y + after + 1, limit.bottom);
        // A stamp wholly outside the limit in x ends up with x0 >= x1, which AddSpan discards.
        const int x0 = static_cast<int>(std::max<long long>(x - before, limit.left));
        const int x1 = static_cast<int>(std::min<long long>(x + after + 1, limit.right));
        for (long long row = top; row < bottom; ++row)
            target->AddSpan(static_cast<int>(row), x0, x1);
    }
}

} // namespace platform::gdi
