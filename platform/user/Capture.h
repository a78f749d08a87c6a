#pragma once
// Mouse capture: one window at a time gets every mouse message, wherever the cursor is, in its
// client coordinates. The window losing capture hears of it through WM_CAPTURECHANGED, whose
// lParam names the window taking it (null when nobody does).

#include "platform/user/WinUser.h"

// Only a window of the calling thread takes capture. Returns the previous capture window when it
// was the calling thread's, else null.
HWND SetCapture(HWND hWnd);
// Null when the capture window belongs to another thread.
HWND GetCapture();
// FALSE when the calling thread holds no capture.
BOOL ReleaseCapture();

namespace platform::user {

// The capture window for whichever thread holds it; safe from any thread.
HWND CaptureWindow();
// The window (or one of its descendants) holds capture and is going away, out of sight or
// disabled: capture ends as if released.
void DropCaptureWithin(HWND hwnd);

} // namespace platform::user
