#pragma once
// What sizing and maximising share: a window's size limits and its maximised place.

#include "platform/user/WinUser.h"

namespace platform::user {

// What WM_GETMINMAXINFO leaves after the window amended the defaults. By default a maximised
// window fills the work area of its monitor (a child window: its parent's client area) with its
// sizing frame outside it; ptMaxPosition is relative to that area's top-left corner.
MINMAXINFO QueryMinMaxInfo(HWND hwnd);

// A shown top-level window that the user sizes (WS_THICKFRAME) keeps its least size as
// WM_GETMINMAXINFO answers it now, which the display tells a window server's window manager.
void NoteLeastSize(HWND hwnd);

// A window just made takes the state its creation style asks for: WS_MINIMIZE or WS_MAXIMIZE
// place it, WS_VISIBLE shows it as SW_SHOW (SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED) would.
void ShowCreated(HWND hwnd, DWORD style);

// Every maximised top-level window fills the work area as it is now, each on its own thread.
void MaximizedWindowsFollowScreen();
// On the window's thread: a maximised window takes its maximised place anew.
void TakeMaximizedPlace(HWND hwnd);

} // namespace platform::user
