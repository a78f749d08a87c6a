#pragma once
// An area of the plane as y-bands of x-spans: each band covers the rows [top, bottom) and holds
// sorted, disjoint, non-touching spans [x0, x1). Bands are sorted, never overlap, never empty,
// and two touching bands never hold the same spans, so equal areas have equal representations.

#include "platform/gdi/DeviceScale.h"

#include <functional>
#include <vector>

namespace platform::gdi {

// Coordinates beyond this are clamped, as the device driver interface does, so arithmetic on
// them never overflows.
constexpr int kCoordLimit = 1 << 27;

int ClampCoord(long long v);

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    bool operator==(const Box&) const = default;
};

// A logical box on a surface of the scale, and the logical pixels a device box touches.
Box Scaled(const Box& box, DeviceScale scale);
Box Unscaled(const Box& box, DeviceScale scale);

// Same values as the RGN_ constants.
enum class RegionOp { And = 1, Or = 2, Xor = 3, Diff = 4 };

// Same values as NULLREGION, SIMPLEREGION and COMPLEXREGION.
enum class RegionKind { Null = 1, Simple = 2, Complex = 3 };

class Region {
public:
    struct Band {
        int top, bottom;
        std::vector<int> xs; // x0, x1, x0, x1, ...
        bool operator==(const Band&) const = default;
    };

    Region() = default;
    explicit Region(const Box& box);

    const std::vector<Band>& Bands() const { return m_bands; }
    bool IsEmpty() const { return m_bands.empty(); }
    RegionKind Kind() const;
    Box Bounds() const;
    bool Contains(int x, int y) const;
    bool Intersects(const Box& box) const;
    void Offset(int dx, int dy);
    bool operator==(const Region&) const = default;

    static Region Combine(const Region& a, const Region& b, RegionOp op);
    Region Intersected(const Box& box) const { return Combine(*this, Region(box), RegionOp::And); }

    // The area on a surface of that scale, every edge on the device edge of its logical one.
    Region Scaled(DeviceScale scale) const;
    // The logical pixels the area touches on a surface of that scale.
    Region Unscaled(DeviceScale scale) const;

    // Calls f(left, top, right, bottom) for each rectangle, bands top to bottom.
    void ForEachRect(const std::function<void(int, int, int, int)>& f) const;

private:
    friend class RegionBuilder;
    // Appends a band below all others, merging it into the last one when it continues it.
    void AppendBand(int top, int bottom, std::vector<int> xs);

    std::vector<Band> m_bands;
};

// Collects spans row by row, in any order and overlapping, and makes their union.
class RegionBuilder {
public:
    void AddSpan(int y, int x0, int x1);
    Region Build();

private:
    struct Span {
        int y, x0, x1;
    };
    std::vector<Span> m_spans;
};

} // namespace platform::gdi
