#pragma once
// The keys of an X11 keyboard as virtual-key codes and text, whatever the layout. Shortcuts name
// their keys by Latin letters, so a key's virtual key comes from the Latin keysym of one of its
// groups, or from where the key sits on a US keyboard when no group has one.

#include "platform/base/WinTypes.h"

#include <span>
#include <string>

namespace platform::display::x11 {

// The virtual key of an unshifted keysym of a US layout; 0 when there is none.
BYTE VirtualKeyFromKeysym(unsigned long keysym);

// The virtual key of the letter, digit or punctuation key with this X keycode, by its place on a
// US keyboard; 0 for other keys.
BYTE VirtualKeyAtPosition(unsigned keycode);

// The virtual key of the key with this X keycode, whose groups' first-level keysyms are given (0
// where a group has none): that of the active group's keysym when it has one, else of the first
// group's that has one, else of the key's place.
BYTE VirtualKeyOfKey(std::span<const unsigned long> groupKeysyms, unsigned activeGroup, unsigned keycode);

// The character a keysym types, in any script; empty for one that types none.
std::wstring TextOfKeysym(unsigned long keysym);

} // namespace platform::display::x11
