/*
 * Pairs presses into double clicks by remembering the last unpaired one.
 */
#include "platform/display/TrayPresses.h"

namespace platform::display {
namespace {

constexpr std::uint32_t kDoubleClickMs = 500;

} // namespace

bool TrayPresses::Press(MouseButton button, std::uint32_t atMs) {
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const bool doubleClick = m_button == button && atMs - m_atMs <= kDoubleClickMs;
    if (doubleClick) {
        m_button.reset();
    } else {
        m_button = button;
    }
    m_atMs = atMs;
    return doubleClick;
}

} // namespace platform::display
