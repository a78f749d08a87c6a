#pragma once
// The keys of an X11 keyboard as virtual-key codes, for a US layout.

#include "platform/base/WinTypes.h"

namespace platform::display::x11 {

// The virtual key of an unshifted keysym (what the key's first level says); 0 when there is none.
BYTE VirtualKeyFromKeysym(unsigned long keysym);

} // namespace platform::display::x11
