#pragma once
// Mapping destination pixels to source pixels for the blit family: nearest-neighbour stretching,
// mirroring when the extents' signs differ, clipping to the destination's clip area and to the
// pixels the source really has.

#include "platform/gdi/DeviceContext.h"

#include <functional>

namespace platform::gdi {

// A rectangle in device coordinates with signed extents; a negative extent runs from x + w + 1 to
// x inclusive.
struct BlitRect {
    int x, y, w, h;
};

// Calls visit(dst, src, x, y, n) for each run of n destination pixels starting at device (x, y),
// with src holding the n sampled source pixels in the source's format. Runs reach the visitor in
// an order that is safe when source and destination are the same surface.
using SpanVisitor = std::function<void(BYTE* dst, const BYTE* src, int x, int y, int n)>;
void ForEachMappedSpan(DeviceContext& dst, const BlitRect& to, const DeviceContext& src, const BlitRect& from,
                       const SpanVisitor& visit);

// The same for a colour picture of another scale than the destination's, neither mirrored: each
// destination pixel is sampled from the source with a bilinear filter, so that an image made for
// scale 1 is smooth on a dense screen rather than a staircase of pixel blocks. Both surfaces hold
// B,G,R,A; the four channels are filtered alike (premultiplied alpha stays premultiplied).
void ForEachFilteredSpan(DeviceContext& dst, const BlitRect& to, const DeviceContext& src,
                         const BlitRect& from, const SpanVisitor& visit);
// Whether a copy between the two takes the filter: colour onto colour, of two scales, unmirrored.
bool TakesFilter(const DeviceContext& dst, const BlitRect& to, const DeviceContext& src,
                 const BlitRect& from);

// Normalises a signed rectangle to the pixels it covers.
Box CoveredBox(const BlitRect& r);

} // namespace platform::gdi
