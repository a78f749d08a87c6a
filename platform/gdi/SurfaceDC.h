#pragma once
// Device contexts on a shared surface, for the window layer: a window's DC draws on its top-level
// window's backing store at the window's place, limited to what of the window may be drawn.

#include "platform/gdi/Region.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Surface.h"

#include <memory>

namespace platform::gdi {

// Device (0, 0) of the new DC is `origin` on the surface; drawing never leaves systemClip
// (surface coordinates). A right-to-left layout mirrors around `width`, the width of the area
// the DC stands for; without one, what of the surface lies right of the origin. DeleteDC ends it;
// the surface lives on while anyone holds it.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, Pt origin, Region systemClip, int width = -1);

} // namespace platform::gdi
