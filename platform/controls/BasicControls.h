#pragma once
// The window system's own control classes: "Button", "Static", "Edit", "ListBox", "ComboBox",
// the combo box's dropped list "ComboLBox" and "ScrollBar". Every program has them without asking
// for common controls, so the framework's application object registers them as global classes
// when it is made (CWinApp's constructor); code without one, tests among them, calls
// RegisterBasicControls itself before it creates such a window or a dialog that holds one.
// InitCommonControlsEx does not register them, as it does not in Windows.

#include "platform/user/User.h"

namespace platform::controls {

// Registers the classes once per run; safe from any thread.
void RegisterBasicControls();

// Sends WM_COMMAND with the notification code to `to`, or to the window's parent when none.
void NotifyCommand(HWND hwnd, UINT code, HWND to = nullptr);

} // namespace platform::controls
