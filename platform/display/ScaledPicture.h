#pragma once
// A picture of the program's (an icon, a cursor) at the size a window server shows it: smaller, each
// pixel the average of the part of the picture it covers; larger, each pixel blended from the
// picture's pixels nearest its centre, so that edges stay smooth rather than turning to steps.

#include "platform/gdi/Surface.h"

#include <memory>

namespace platform::display {

// The picture (B,G,R,A, straight alpha) at the size, its colours weighted by opacity so that
// transparent pixels lend the edges no colour; null for a picture of another format or an empty size.
std::unique_ptr<gdi::Surface> ScaledPicture(const gdi::Surface& picture, int width, int height);

} // namespace platform::display
