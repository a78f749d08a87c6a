#pragma once
// The window system's side of a display's input: keys go to the focus window of the thread that
// owns the active window, a close request becomes WM_CLOSE, a restore request WM_SYSCOMMAND
// SC_RESTORE, a move by the window server's window manager moves the window, and the server's
// screen becomes the window system's. Nothing here waits for a
// user-interface thread, since the display's event thread calls it.

#include "platform/display/InputSink.h"
#include "platform/user/WinUser.h"

namespace platform::user {

// Installs the X11 display when DISPLAY names a server that answers, else leaves the headless
// one; true for X11. The program calls it once at start-up.
bool UseDisplayFromEnvironment();

// The sink the installed displays report to.
display::InputSink& DisplayInputSink();

// Work a display asks of a window's own thread. DefWindowProcW does it; the numbers lie in the
// system's range, which applications do not use.
constexpr UINT WM_DISPLAY_MOVED = 0x03F0;          // wParam: width, height; lParam: left, top
constexpr UINT WM_DISPLAY_ACTIVATE = 0x03F1;       // the window server gave the window the focus
constexpr UINT WM_DISPLAY_MAXIMIZE_AGAIN = 0x03F2; // the work area changed under a maximised window
constexpr UINT WM_DISPLAY_STATE = 0x03F3;          // wParam: the display::WindowState a window manager gave
constexpr UINT WM_DISPLAY_FRAMED = 0x03F4;         // the manager's frame changed: the window lays out anew
constexpr UINT WM_DISPLAY_RESCALED = 0x03F5;       // the screen's scale changed: drawn and placed anew at it
LRESULT DefDisplayMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
