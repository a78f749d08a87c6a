/*
 * Does the set arithmetic on areas stored as bands of spans: combining, scaling, moving and hit
 * testing. Areas come from a Box, from Combine, or from spans gathered in a RegionBuilder, and the
 * last two pass through AppendBand, which keeps equal areas equal in representation. Combine
 * sweeps twice: first over the band edges of both operands to cut the plane into strips, then over
 * the x edges within each strip. The queries rely on the sorted order to stop early.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <utility>

namespace platform::gdi {

// Takes a long long so that callers can add two ints first and clamp the sum afterwards; adding in
// int could overflow before the clamp was reached.
int ClampCoord(long long v) {
    return static_cast<int>(std::clamp<long long>(v, -kCoordLimit, kCoordLimit));
}

namespace {

bool Apply(RegionOp op, bool a, bool b) {
    switch (op) {
    case RegionOp::And:
        return a && b;
    case RegionOp::Or:
        return a || b;
    case RegionOp::Xor:
        return a != b;
    case RegionOp::Diff:
        return a && !b;
    }
    // A value outside the four operations selects nothing, so the combined area comes out empty.
    return false;
}

// Combines two span lists over the same rows by sweeping every boundary either one has.
std::vector<int> CombineSpans(const std::vector<int>& a, const std::vector<int>& b, RegionOp op) {
    std::vector<int> edges;
    edges.reserve(a.size() + b.size());
    // Both lists are already sorted, so a linear merge yields all boundaries in order. Between two
    // neighbouring ones neither operand changes, and testing the left end decides the whole
    // interval.
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(edges));
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<int> out;
    std::size_t ia = 0, ib = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const int x = edges[e];
        // Skips spans that end at or before x. The index only moves forward because x only grows,
        // which keeps the sweep linear.
        while (ia < a.size() && a[ia + 1] <= x)
            ia += 2;
        while (ib < b.size() && b[ib + 1] <= x)
            ib += 2;
        const bool inA = ia < a.size() && a[ia] <= x;
        const bool inB = ib < b.size() && b[ib] <= x;
        if (!Apply(op, inA, inB))
            continue;
        // An interval that starts where the last one ended extends it, so the output never holds
        // touching spans. With a = {0, 10} and b = {5, 15}, Or grows one span to {0, 15}, while
        // Xor leaves out 5 to 10 and gives {0, 5, 10, 15}.
        if (!out.empty() && out.back() == x)
            out.back() = edges[e + 1];
        else {
            out.push_back(x);
            out.push_back(edges[e + 1]);
        }
    }
    return out;
}

// A named object rather than a temporary, so that Combine can bind a reference to either a band's
// spans or this without copying.
const std::vector<int> kNoSpans;

} // namespace

Box Scaled(const Box& box, DeviceScale scale) {
    if (scale.IsOne())
        return box;
    return {scale.ToDevice(box.left), scale.ToDevice(box.top), scale.ToDevice(box.right),
            scale.ToDevice(box.bottom)};
}

Box Unscaled(const Box& box, DeviceScale scale) {
    if (scale.IsOne())
        return box;
    // An empty box has no last pixel to map, so its edges are converted directly.
    if (box.Empty())
        return {scale.ToLogical(box.left), scale.ToLogical(box.top), scale.ToLogical(box.right),
                scale.ToLogical(box.bottom)};
    // Right and bottom are exclusive, so the last pixel inside is mapped and one is added. This
    // keeps a logical pixel that the box covers only in part.
    return {scale.ToLogical(box.left), scale.ToLogical(box.top), scale.ToLogical(box.right - 1) + 1,
            scale.ToLogical(box.bottom - 1) + 1};
}

Region Region::Scaled(DeviceScale scale) const {
    if (scale.IsOne())
        return *this;
    // Edges only move apart as they scale, so bands and spans keep their order and their gaps.
    Region scaled = *this;
    for (Band& band : scaled.m_bands) {
        band.top = scale.ToDevice(band.top);
        band.bottom = scale.ToDevice(band.bottom);
        for (int& x : band.xs)
            x = scale.ToDevice(x);
    }
    return scaled;
}

Region Region::Unscaled(DeviceScale scale) const {
    if (scale.IsOne())
        return *this;
    // Different device bands can land on the same logical row, so the rectangles are broken into
    // rows and RegionBuilder forms their union. The work grows with the number of logical rows,
    // not just of rectangles.
    RegionBuilder spans;
    ForEachRect([&](int left, int top, int right, int bottom) {
        const Box logical = gdi::Unscaled(Box{left, top, right, bottom}, scale);
        for (int y = logical.top; y < logical.bottom; ++y)
            spans.AddSpan(y, logical.left, logical.right);
    });
    return spans.Build();
}

Region::Region(const Box& box) {
    if (!box.Empty())
        m_bands.push_back({box.top, box.bottom, {box.left, box.right}});
}

RegionKind Region::Kind() const {
    if (m_bands.empty())
        return RegionKind::Null;
    return m_bands.size() == 1 && m_bands[0].xs.size() == 2 ? RegionKind::Simple : RegionKind::Complex;
}

Box Region::Bounds() const {
    if (m_bands.empty())
        return {};
    // The first and last band give top and bottom because bands are sorted, but any band may reach
    // furthest left or right, hence the loop. front() and back() are valid because no band is
    // without spans.
    Box box{m_bands[0].xs.front(), m_bands.front().top, m_bands[0].xs.back(), m_bands.back().bottom};
    for (const Band& band : m_bands) {
        box.left = std::min(box.left, band.xs.front());
        box.right = std::max(box.right, band.xs.back());
    }
    return box;
}

bool Region::Contains(int x, int y) const {
    for (const Band& band : m_bands) {
        // Bands run downwards, so a row above this band lies in a gap or above the whole region.
        if (y < band.top)
            return false;
        if (y >= band.bottom)
            continue;
        for (std::size_t i = 0; i < band.xs.size(); i += 2) {
            if (x < band.xs[i])
                return false;
            if (x < band.xs[i + 1])
                return true;
        }
        // No other band covers this row, so a miss here is final.
        return false;
    }
    return false;
}

bool Region::Intersects(const Box& box) const {
    if (box.Empty())
        return false;
    for (const Band& band : m_bands) {
        if (band.bottom <= box.top)
            continue;
        // Every later band starts lower still. A band that overlaps in rows but not in columns
        // does not end the search, since the box may span several bands.
        if (band.top >= box.bottom)
            return false;
        for (std::size_t i = 0; i < band.xs.size(); i += 2) {
            if (band.xs[i] < box.right && band.xs[i + 1] > box.left)
                return true;
        }
    }
    return false;
}

void Region::Offset(int dx, int dy) {
    for (Band& band : m_bands) {
        band.top = ClampCoord(static_cast<long long>(band.top) + dy);
        band.bottom = ClampCoord(static_cast<long long>(band.bottom) + dy);
        for (int& x : band.xs)
            x = ClampCoord(static_cast<long long>(x) + dx);
    }
    // Clamping at the limits can squash bands or spans to nothing; rebuilding drops those.
    std::vector<Band> old = std::move(m_bands);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before bands are
    // appended.
    m_bands.clear();
    for (Band& band : old) {
        std::vector<int> xs;
        for (std::size_t i = 0; i < band.xs.size(); i += 2) {
            if (band.xs[i] < band.xs[i + 1]) {
                xs.push_back(band.xs[i]);
                xs.push_back(band.xs[i + 1]);
            }
        }
        // Goes through AppendBand because clamping can also make the spans of two touching bands
        // equal, and these must then become one band for operator== to hold.
        if (band.top < band.bottom && (m_bands.empty() || band.top >= m_bands.back().bottom))
            AppendBand(band.top, band.bottom, std::move(xs));
    }
}

// Callers must append from top to bottom; the order is not checked here. Empty input is ignored,
// so callers can pass strips where nothing was selected. Appending rows 0 to 5 and then 5 to 9
// with the same spans leaves one band from 0 to 9.
void Region::AppendBand(int top, int bottom, std::vector<int> xs) {
    if (xs.empty() || top >= bottom)
        return;
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().xs == xs) {
        m_bands.back().bottom = bottom;
        return;
    }
    m_bands.push_back({top, bottom, std::move(xs)});
}

Region Region::Combine(const Region& a, const Region& b, RegionOp op) {
    std::vector<int> ys;
    for (const Region* r : {&a, &b}) {
        for (const Band& band : r->m_bands) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    }
    // Every band edge of either operand cuts the plane into strips in which both span lists are
    // constant. Rows 0 to 10 combined with rows 5 to 15 give the strips 0 to 5, 5 to 10 and 10 to
    // 15.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region out;
    std::size_t ia = 0, ib = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y = ys[i];
        while (ia < a.m_bands.size() && a.m_bands[ia].bottom <= y)
            ++ia;
        while (ib < b.m_bands.size() && b.m_bands[ib].bottom <= y)
            ++ib;
        // A strip that falls in a gap, above the first band or below the last one counts as having
        // no spans.
        const auto& sa = ia < a.m_bands.size() && a.m_bands[ia].top <= y ? a.m_bands[ia].xs : kNoSpans;
        const auto& sb = ib < b.m_bands.size() && b.m_bands[ib].top <= y ? b.m_bands[ib].xs : kNoSpans;
        out.AppendBand(y, ys[i + 1], CombineSpans(sa, sb, op));
    }
    return out;
}

// f runs while the bands are being iterated, so it must not modify this region.
void Region::ForEachRect(const std::function<void(int, int, int, int)>& f) const {
    for (const Band& band : m_bands) {
        for (std::size_t i = 0; i < band.xs.size(); i += 2)
            f(band.xs[i], band.top, band.xs[i + 1], band.bottom);
    }
}

void RegionBuilder::AddSpan(int y, int x0, int x1) {
    if (x0 < x1)
        m_spans.push_back({y, x0, x1});
}

Region RegionBuilder::Build() {
    // Ordering by row and then by left edge lets one pass merge everything: a span can only touch
    // or overlap the last one kept. Spans 0-5, 3-4 and 5-8 become 0-8; the max below stops the
    // nested 3-4 from shortening 0-5.
    std::sort(m_spans.begin(), m_spans.end(),
              [](const Span& l, const Span& r) { return l.y != r.y ? l.y < r.y : l.x0 < r.x0; });
    Region out;
    for (std::size_t i = 0; i < m_spans.size();) {
        const int y = m_spans[i].y;
        std::vector<int> xs;
        for (; i < m_spans.size() && m_spans[i].y == y; ++i) {
            if (!xs.empty() && m_spans[i].x0 <= xs.back())
                xs.back() = std::max(xs.back(), m_spans[i].x1);
            else {
                xs.push_back(m_spans[i].x0);
                xs.push_back(m_spans[i].x1);
            }
        }
        // Each row becomes a band of height one, and AppendBand joins consecutive rows with equal
        // spans.
        out.AppendBand(y, y + 1, std::move(xs));
    }
    // Leaves the builder empty, so it can collect a new area.
    m_spans.clear();
    return out;
}

} // namespace platform::gdi
