#pragma once
// The presses of one notification icon's buttons: a second press of the same button soon after the
// first is a double click, as the desktop's default double-click time has it, and a third press
// starts over. Times are milliseconds on any clock that wraps at 32 bits.

#include "platform/display/InputSink.h"

#include <cstdint>
#include <optional>

namespace platform::display {

class TrayPresses {
public:
    // Whether this press of the button at the time makes a double click.
    bool Press(MouseButton button, std::uint32_t atMs);

private:
    // The last press that may still start a double click.
    std::optional<MouseButton> m_button;
    std::uint32_t m_atMs = 0;
};

} // namespace platform::display
