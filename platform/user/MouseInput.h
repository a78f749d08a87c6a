#pragma once
// Where mouse input enters the window system: the display backend (or a test) reports what the
// mouse did at a screen point, from any thread. Each event is queued as input for the thread
// whose window it goes to, waking that thread, and becomes a message there when the thread
// retrieves it.

#include "platform/display/InputSink.h"
#include "platform/user/WinUser.h"

#include <optional>

namespace platform::user {

// One set of buttons from the display up to the messages.
using MouseButton = display::MouseButton;

namespace input {

void MouseMoveTo(POINT screen);
// The cursor went onto another program's window at the point: a move there that no window of the
// program is under until the next move, button or wheel turn.
void MouseLeftAt(POINT screen);
void MouseButtonAt(POINT screen, MouseButton button, bool down);
// delta in multiples of WHEEL_DELTA for whole notches, positive away from the user.
void MouseWheelAt(POINT screen, int delta);

} // namespace input

// Where the cursor is now; safe from any thread.
POINT CursorPosition();
// Whether the cursor is at the point over another program's window; safe from any thread.
bool CursorAwayAt(POINT screen);
// Runs on the owning thread when its queue reaches raw mouse input: the message it becomes, or
// nothing when it is discarded, eaten by activation or handed to another thread.
std::optional<MSG> CookMouseInput(const MSG& raw);

} // namespace platform::user
