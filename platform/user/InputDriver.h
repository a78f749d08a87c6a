#pragma once
// Keyboard and mouse input made by hand, for tests: keys go to the calling thread's focus window
// (to its active window when nothing has the focus) as input messages, which wait behind posted
// ones as the keyboard's do; the mouse goes through the same entry as the display's mouse
// (MouseInput.h). Nothing is handled until PumpUntilIdle lets the thread handle it, so a whole
// gesture can be queued before a handler that waits for its end (a caption drag) runs.

#include "platform/user/MouseInput.h"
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
void MoveMouse(POINT screen);
void PressButton(MouseButton button = MouseButton::Left);
void ReleaseButton(MouseButton button = MouseButton::Left);
void Click(POINT screen, MouseButton button = MouseButton::Left);
void DoubleClick(POINT screen, MouseButton button = MouseButton::Left);
// Down at from, steps moves along the line, up at to.
void Drag(POINT from, POINT to, int steps = 4);
void Wheel(POINT screen, int delta);
// Retrieves, translates and dispatches until nothing waits. A WM_QUIT found is posted again.
void PumpUntilIdle();

} // namespace platform::user::input
