#pragma once
// How top-level windows' pixels make up the screen: each window within its shape, and a layered
// window's pixels of its key colour left out and the rest blended at its alpha over what lies
// under it. The headless display composes its whole screen this way; the X11 display composes a
// translucent window over the program's windows beneath it where no compositing manager does.

#include "platform/display/Display.h"
#include "platform/gdi/Region.h"

#include <cstddef>
#include <cstdint>

namespace platform::display {

// Rows of B,G,R,A pixels: row y starts `stride` pixels after row y - 1, which may be before it.
template <typename Pixel> struct PixelRowsOf {
    Pixel* first = nullptr; // row 0, the top one
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    Pixel* Row(int y) const { return first + y * stride; }
};
using PixelRows = PixelRowsOf<std::uint32_t>;
using ConstPixelRows = PixelRowsOf<const std::uint32_t>;

// The rows of a B,G,R,A surface, whatever order it stores them in; an empty view for another format.
PixelRows RowsOf(gdi::Surface& surface);
ConstPixelRows RowsOf(const gdi::Surface& surface);

// Fills the part `within` of the image with the colour.
void FillPixels(const PixelRows& image, const gdi::Box& within, COLORREF color);

// Puts a top-level window's pixels on the image with their top-left corner at `at` (image
// coordinates), within the window's shape and as far as they reach into `within`; a layered
// window's pixels are keyed and blended over what the image holds there.
void PlaceWindow(const PixelRows& image, const gdi::Box& within, const ConstPixelRows& window, POINT at,
                 const WindowPlacement& placement);

} // namespace platform::display
