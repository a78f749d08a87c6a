/*
 * Turns keysyms and keycodes into virtual keys, and keysyms into text. The keysym is asked first,
 * through ranges for letters, digits and function keys and a table for the rest; the key's place
 * on the keyboard is the last resort, when no group of the key gives an answer. A result of 0
 * means "no virtual key" throughout, which lets each step be tested as a condition and fall
 * through to the next. The functions keep no state and ask nothing of the X server.
 */
#include "platform/display/X11Keys.h"

#include "platform/base/VirtualKeys.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <xkbcommon/xkbcommon.h>

#include <X11/keysym.h>

namespace platform::display::x11 {
namespace {

struct KeyPair {
    unsigned long keysym;
    BYTE vk;
};

// Several keysyms may share one virtual key, as left and right Shift do. Punctuation is listed by
// its unshifted keysym alone: XK_plus, for one, is not found here, and a key with only such
// keysyms gets its virtual key from its place.
constexpr KeyPair kKeys[] = {
    {XK_BackSpace, VK_BACK},    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},  {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},   {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},       {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},     {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},       {XK_Caps_Lock, VK_CAPITAL},
    {XK_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},
    {XK_End, VK_END},           {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},       {XK_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},     {XK_Delete, VK_DELETE},
    {XK_semicolon, VK_OEM_1},   {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},   {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD}, {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},       {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},   {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},  {XK_Menu, VK_APPS},
};

// X keycodes are the kernel's key codes plus 8.
constexpr unsigned kKernelCodeOffset = 8;

// The US keyboard by the kernel's key codes, from the digit row (code 2) to the slash (code 53).
constexpr unsigned kFirstPlacedCode = 2;
// Indexed by kernel code less 2. The zeros stand for codes with no letter, digit or punctuation
// key, and must stay, or every later entry shifts: keycode 38 is kernel code 30, so index 28, 'A'.
constexpr BYTE kPlaces[] = {
    '1',          '2',         '3', '4',      '5', '6', '7', '8',          '9',           '0',
    VK_OEM_MINUS, VK_OEM_PLUS, 0,   0, // 2..15
    'Q',          'W',         'E', 'R',      'T', 'Y', 'U', 'I',          'O',           'P',
    VK_OEM_4,     VK_OEM_6,    0,   0, // 16..29
    'A',          'S',         'D', 'F',      'G', 'H', 'J', 'K',          'L',           VK_OEM_1,
    VK_OEM_7,     VK_OEM_3,    0,   VK_OEM_5,                                                       // 30..43
    'Z',          'X',         'C', 'V',      'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, // 44..53
};

} // namespace

BYTE VirtualKeyFromKeysym(unsigned long keysym) {
    // Both cases of a letter give the same virtual key, the capital's code: XK_c is 'A' + 2, which
    // is 'C'.
    if (keysym >= XK_a && keysym <= XK_z) {
        return static_cast<BYTE>('A' + (keysym - XK_a));
    }
    if (keysym >= XK_A && keysym <= XK_Z) {
        return static_cast<BYTE>(keysym);
    }
    if (keysym >= XK_0 && keysym <= XK_9) {
        return static_cast<BYTE>(keysym);
    }
    // XK_F5 becomes VK_F1 + 4. Function keys past F12 go on to the table, which has none of them,
    // and give 0.
    if (keysym >= XK_F1 && keysym <= XK_F12) {
        return static_cast<BYTE>(VK_F1 + (keysym - XK_F1));
    }
    const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [keysym](const KeyPair& k) { return k.keysym == keysym; });
    return found != std::end(kKeys) ? found->vk : 0;
}

BYTE VirtualKeyAtPosition(unsigned keycode) {
    if (keycode < kKernelCodeOffset + kFirstPlacedCode) {
        return 0;
    }
    const unsigned place = keycode - kKernelCodeOffset - kFirstPlacedCode;
    // The last place is keycode 61, index 51, the slash; keycode 62 gives index 52, past the
    // table, and so 0.
    return place < std::size(kPlaces) ? kPlaces[place] : 0;
}

// With Latin and Cyrillic groups and the Cyrillic one active, the key of XK_c has no virtual key
// in the active group, so the loop finds 'C' in the Latin one. With a Cyrillic group alone,
// keycode 54 gives index 44 of the places, again 'C'.
BYTE VirtualKeyOfKey(std::span<const unsigned long> groupKeysyms, unsigned activeGroup, unsigned keycode) {
    // The active group may lie beyond the groups this key has; it is then passed over.
    if (activeGroup < groupKeysyms.size()) {
        if (const BYTE vk = VirtualKeyFromKeysym(groupKeysyms[activeGroup])) {
            return vk;
        }
    }
    for (const unsigned long keysym : groupKeysyms) {
        if (const BYTE vk = VirtualKeyFromKeysym(keysym)) {
            return vk;
        }
    }
    return VirtualKeyAtPosition(keycode);
}

std::wstring TextOfKeysym(unsigned long keysym) {
    // A result of 0 means the keysym has no character. A single wchar_t is enough where it has 32
    // bits, as on Linux.
    const std::uint32_t ch = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    return ch != 0 ? std::wstring(1, static_cast<wchar_t>(ch)) : std::wstring();
}

} // namespace platform::display::x11
