#pragma once
// The X11 tests' bounded wait for what the server does in its own time: the window system's
// messages are handled until the condition holds or the patience runs out.

#include <chrono>
#include <functional>

namespace displaytest {

// True as soon as the condition holds after a round of this thread's queued window work; false when
// it still did not once the patience ran out.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds patience = std::chrono::seconds(10));

} // namespace displaytest
