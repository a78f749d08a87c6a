#pragma once
// The one mouse cursor: its image and whether it shows. Windows choose the image in answer to
// WM_SETCURSOR; the display is told each change and shows it over the program's windows.

#include "platform/user/WinUser.h"

// Returns the previous cursor; a null cursor hides the image.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// Counts up and down; the cursor shows while the count is zero or more. Returns the new count.
int ShowCursor(BOOL bShow);

namespace platform::user {

// What DefWindowProcW does with WM_SETCURSOR: a child's parent decides first; then the client
// area shows the class cursor, the sizing borders their sizing cursors and the rest the arrow.
LRESULT DefSetCursor(HWND hwnd, HWND cursorWindow, LPARAM lParam);

} // namespace platform::user
