#pragma once
// Keyboard focus and activation. Each thread has its own focus and active window, as each input
// queue does; the foreground window is one for the whole program. The calls take windows of the
// calling thread only.

#include "platform/user/WinUser.h"

// Sends WM_KILLFOCUS to the old focus, then WM_SETFOCUS to the new one, each naming the other;
// the new one's top-level window is activated first. A null hWnd takes the focus away. Returns
// the previous focus, or null when the window is disabled or belongs to another thread.
HWND SetFocus(HWND hWnd);
HWND GetFocus();
// The old window gets WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE), then the new one gets them
// (WA_ACTIVE), each naming the other. The window's top-level window is the one activated.
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();

namespace platform::user {

// What DefWindowProcW does with WM_ACTIVATE: an activated window that is not minimised takes
// the focus, unless a SetFocus elsewhere is what activated it.
void DefActivate(HWND hwnd, WPARAM wParam);
// A click activates the top-level window (WA_CLICKACTIVE), unless it cannot be activated.
void ActivateByClick(HWND top);
// The window is going away or out of sight: capture ends, activation moves to the thread's next
// top-level window and the focus leaves it and its descendants.
void LeaveWindow(HWND hwnd);
// From any thread: the thread's focus window, else its active window; null when it has neither.
HWND KeyTargetOf(DWORD threadId);

} // namespace platform::user
