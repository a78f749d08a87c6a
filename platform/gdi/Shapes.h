#pragma once
// Rasterising figures into regions. Pixels are sampled at their centres, which gives the
// inclusive-left/top, exclusive-right/bottom convention without special cases. Every function
// only produces rows and columns inside `limit`, so a figure with huge coordinates costs no more
// than the surface it is drawn on.

#include "platform/gdi/Region.h"

#include <vector>

namespace platform::gdi {

struct Pt {
    int x = 0, y = 0;
};

Region PolygonRegion(const std::vector<Pt>& points, bool winding, const Box& limit);

// A rectangle whose corners are quarter ellipses of the given full width and height; an ellipse
// when those equal the box's size.
Region RoundRectRegion(const Box& box, int ellipseWidth, int ellipseHeight, const Box& limit);

// Lines from a to b, b itself excluded. `dashes` alternates on and off lengths in pixels (empty
// for a solid line); pixels of the off parts go to `gaps` when it is given. A width above one
// stamps a square of that size on every point.
struct LineStyle {
    int width = 1;
    std::vector<int> dashes;
};
void AddLine(RegionBuilder& ink, RegionBuilder* gaps, Pt a, Pt b, const LineStyle& style, const Box& limit);

} // namespace platform::gdi
