#pragma once
// A window whose messages a control hears first: the edit inside an address field or a combo box,
// or an up-down control's buddy. The window's own procedure still does the work for what the
// control passes on.

#include "platform/user/User.h"

namespace platform::controls {

// Puts `proc` in front of the window's procedure, remembering the control.
void SubclassWindow(HWND window, HWND control, WNDPROC proc);
// Gives the window its own procedure back; nothing when it was not subclassed.
void UnsubclassWindow(HWND window);
// Hands the message to the window's own procedure; at WM_NCDESTROY the subclass comes off first.
LRESULT CallWindowOwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The control that subclassed the window.
HWND SubclassingWindow(HWND window);

// The control's object (as ControlProc made it) that subclassed the window; null once it is gone.
template <class T> T* SubclassingControl(HWND window) {
    HWND control = SubclassingWindow(window);
    return control != nullptr ? reinterpret_cast<T*>(GetWindowLongPtrW(control, 0)) : nullptr;
}

} // namespace platform::controls
