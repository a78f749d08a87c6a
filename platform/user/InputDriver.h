#pragma once
// Keyboard input made by hand, for tests: keys go to the calling thread's focus window (to its
// active window when nothing has the focus) as input messages, which wait behind posted ones as
// the keyboard's do, and PumpUntilIdle lets the thread handle them.

#include "platform/user/WinUser.h"

namespace platform::user::input {

// WM_KEYDOWN, or WM_SYSKEYDOWN while Alt is down without Ctrl (and for F10 and Alt itself).
// Pressing a key that is already down is a repeat.
void PressKey(BYTE vk);
void ReleaseKey(BYTE vk);
void TypeKey(BYTE vk);
// Each character as the key that types it, with Shift around it where needed; a character the
// layout has no key for arrives as WM_CHAR alone.
void TypeText(const wchar_t* text);
// Retrieves, translates and dispatches until nothing waits. A WM_QUIT found is posted again.
void PumpUntilIdle();

} // namespace platform::user::input
