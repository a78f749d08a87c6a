#pragma once
// A control's own child whose messages the control hears first: the edit inside an address field
// or a combo box. The child's own procedure still does the work for what the control passes on.

#include "platform/user/User.h"

namespace platform::controls {

// Puts `proc` in front of the child's procedure, remembering the control.
void SubclassChild(HWND child, HWND control, WNDPROC proc);
// Hands the message to the child's own procedure; at WM_NCDESTROY the subclass is taken off first.
LRESULT CallChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
// The control that subclassed the child.
HWND SubclassingWindow(HWND child);

// The control's object (as ControlProc made it) that subclassed the child; null once it is gone.
template <class T> T* SubclassingControl(HWND child) {
    HWND control = SubclassingWindow(child);
    return control != nullptr ? reinterpret_cast<T*>(GetWindowLongPtrW(control, 0)) : nullptr;
}

} // namespace platform::controls
