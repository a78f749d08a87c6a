#pragma once
// Draws a scroll bar in the classic look, for the standard bars and the scroll-bar control.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/ScrollBarGeometry.h"

namespace platform::user {

// The thumb stands at `pos` (the track position while it is dragged); `pressed` is drawn pushed.
void DrawScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollBarState& state, int pos,
                   ScrollBarPart pressed);

} // namespace platform::user
