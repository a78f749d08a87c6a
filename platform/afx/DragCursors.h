#pragma once
// The cursors a drag shows when its source leaves the choice to the loop: the no-entry sign where
// a drop would do nothing, and the arrow carrying a box, with a plus for a copy, for a move. Made
// once, on first use, and shared by every thread.

#include "platform/afx/OleDragTypes.h"
#include "platform/user/WinUser.h"

namespace platform::afx {

// The copy cursor for an effect with DROPEFFECT_COPY, the move cursor for one with
// DROPEFFECT_MOVE, the no-drop cursor otherwise.
HCURSOR DefaultDragCursor(DROPEFFECT effect);

} // namespace platform::afx
