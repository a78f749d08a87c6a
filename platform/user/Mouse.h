#pragma once
// What the mouse parts of the window system share among themselves.

#include "platform/user/PaintApi.h"
#include "platform/user/WinUser.h"

#include <optional>

namespace platform::user {

struct MouseHit {
    HWND hwnd = nullptr;
    LRESULT code = HTNOWHERE;
    bool disabled = false; // the window under the point is disabled and gets nothing
};

// The window under a screen point and its hit-test code. With askWindows, windows of the calling
// thread answer WM_NCHITTEST (HTTRANSPARENT passes the point on); other windows are hit-tested
// by the default rules without a message.
MouseHit LocateWindow(POINT screen, bool askWindows);

// The cursor is over hwnd (null: over no window of this thread) at the hit code: tracked windows
// it left hear WM_MOUSELEAVE, and a hover still to come starts over when it moved too far.
void NoteCursorOver(HWND hwnd, LRESULT hit, POINT screen);
// The thread that tracks a window, or 0.
DWORD TrackingThread();

// What DefWindowProcW does with the mouse messages and WM_SYSCOMMAND; empty for other messages.
std::optional<LRESULT> DefMouseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// SC_MOVE / SC_SIZE: follows the mouse under capture until the button goes up.
void RunSizeMoveLoop(HWND hwnd, WPARAM command);

} // namespace platform::user
