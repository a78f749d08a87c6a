#pragma once
// Update regions and the making of WM_PAINT.

#include "platform/gdi/Region.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

// Lock held. Applies RedrawWindow's RDW_INVALIDATE / RDW_VALIDATE and their companion flags to
// `area` (window coordinates) of the window and, unless the flags or WS_CLIPCHILDREN keep them
// out, of its children under it.
void ChangeUpdate(WindowManager& manager, Window& window, const gdi::Region& area, UINT flags);
// Lock held. The window can paint and has something to paint.
bool NeedsPaint(const WindowManager& manager, const Window& window);

// The first window of the thread that needs painting and passes the filter, parents before their
// children; null when none does. `anyLeft` tells whether some window of the thread, filtered out
// or not, still needs painting.
HWND FindWindowToPaint(DWORD threadId, const MessageFilter& filter, bool& anyLeft);

// After SetWindowPos changed a window: invalidates what the change uncovered or spoilt and tells
// the display about top-level windows.
struct PositionChange {
    RECT oldRect;
    RECT oldClient;
    DWORD oldStyle;
    UINT flags;
};
void AfterPositionChange(HWND hwnd, const PositionChange& change);

// DefWindowProcW's part: fills the client area with the class background brush (a COLOR_xxx + 1
// value meaning that system colour); 0 when the class has none.
LRESULT DefEraseBackground(HWND hwnd, HDC dc);
// WM_SETREDRAW: FALSE stops the window's painting and drawing until TRUE.
LRESULT DefSetRedraw(HWND hwnd, BOOL redraw);

} // namespace platform::user
