#pragma once
// Where top-level windows go on a screen of any size: plain functions of rectangles, which the
// placement and the maximised state share.

#include "platform/base/Rect.h"

namespace platform::user {

// The rectangle brought wholly into the work area: no larger than it, and moved no further than it
// must be. One already inside stays as it is.
RECT FitIntoWorkArea(const RECT& rect, const RECT& work);

// The window rectangle of a maximised window: the work area with the window's own frame (the
// thickness of its border on each side) outside it, so that its edges lie just off the area.
RECT MaximizedWindowRect(const RECT& work, const RECT& frame);

} // namespace platform::user
