#include "platform/display/X11Keys.h"
#include "platform/base/VirtualKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <X11/keysym.h>

namespace {

using platform::display::x11::TextOfKeysym;
using platform::display::x11::VirtualKeyAtPosition;
using platform::display::x11::VirtualKeyFromKeysym;
using platform::display::x11::VirtualKeyOfKey;

TEST(X11KeysTest, KeysymsBecomeVirtualKeys) {
    const struct {
        unsigned long keysym;
        BYTE vk;
    } cases[] = {
        {XK_a, 'A'},
        {XK_z, 'Z'},
        {XK_Q, 'Q'},
        {XK_0, '0'},
        {XK_9, '9'},
        {XK_F1, VK_F1},
        {XK_F12, VK_F12},
        {XK_Left, VK_LEFT},
        {XK_Down, VK_DOWN},
        {XK_Home, VK_HOME},
        {XK_End, VK_END},
        {XK_Prior, VK_PRIOR},
        {XK_Next, VK_NEXT},
        {XK_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE},
        {XK_Return, VK_RETURN},
        {XK_Escape, VK_ESCAPE},
        {XK_Tab, VK_TAB},
        {XK_BackSpace, VK_BACK},
        {XK_space, VK_SPACE},
        {XK_Shift_R, VK_SHIFT},
        {XK_Control_L, VK_CONTROL},
        {XK_Alt_L, VK_MENU},
        {XK_minus, VK_OEM_MINUS},
        {XK_equal, VK_OEM_PLUS},
        {XK_bracketleft, VK_OEM_4},
        {XK_backslash, VK_OEM_5},
        {XK_semicolon, VK_OEM_1},
        {XK_apostrophe, VK_OEM_7},
        {XK_grave, VK_OEM_3},
        {XK_comma, VK_OEM_COMMA},
        {XK_slash, VK_OEM_2},
        // Keys this layout lacks have no virtual key; their text still arrives.
        {XK_udiaeresis, 0},
        {XK_F13, 0},
        {XK_Scroll_Lock, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << "keysym 0x" << std::hex << c.keysym;
    }
}

// X keycodes of a few keys (the kernel's codes plus 8).
constexpr unsigned kKeyOne = 10, kKeyY = 29, kKeyA = 38, kKeySemicolon = 47, kKeyApostrophe = 48, kKeyC = 54,
                   kKeySlash = 61, kKeyF1 = 67;

TEST(X11KeysTest, KeysStandForTheLatinLetterOfAGroupOrTheirPlace) {
    const struct {
        const char* layout;
        std::vector<unsigned long> groups; // the first level's keysym of each group
        unsigned active;
        unsigned keycode;
        BYTE vk;
    } cases[] = {
        {"us", {XK_c}, 0, kKeyC, 'C'},
        {"us,ru with Russian active", {XK_c, XK_Cyrillic_es}, 1, kKeyC, 'C'},
        {"ru,us", {XK_Cyrillic_es, XK_c}, 0, kKeyC, 'C'},
        {"ru alone", {XK_Cyrillic_es}, 0, kKeyC, 'C'},
        {"ru alone, a punctuation key", {XK_Cyrillic_zhe}, 0, kKeySemicolon, VK_OEM_1},
        {"gr alone", {XK_Greek_alpha}, 0, kKeyA, 'A'},
        // The active group's letter wins where the Latin groups differ.
        {"us,de with German active", {XK_y, XK_z}, 1, kKeyY, 'Z'},
        {"us,de with US active", {XK_y, XK_z}, 0, kKeyY, 'Y'},
        // A digit key that types punctuation still is its digit, a dead key its place.
        {"fr", {XK_ampersand}, 0, kKeyOne, '1'},
        {"us(intl)", {XK_dead_acute}, 0, kKeyApostrophe, VK_OEM_7},
        {"ru, the key left of the right Shift", {XK_period}, 0, kKeySlash, VK_OEM_PERIOD},
        {"any, a function key", {XK_F1, XK_F1}, 1, kKeyF1, VK_F1},
        // Text an input method composed comes with no key at all.
        {"none", {}, 0, 0, 0},
        {"a group past the key's own", {XK_c}, 3, kKeyC, 'C'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeyOfKey(c.groups, c.active, c.keycode), c.vk) << c.layout;
    }
}

TEST(X11KeysTest, KeysHaveTheVirtualKeyOfTheirPlaceOnAUsKeyboard) {
    EXPECT_EQ(VirtualKeyAtPosition(kKeyOne), '1');
    EXPECT_EQ(VirtualKeyAtPosition(19), '0');
    EXPECT_EQ(VirtualKeyAtPosition(24), 'Q');
    EXPECT_EQ(VirtualKeyAtPosition(kKeyA), 'A');
    EXPECT_EQ(VirtualKeyAtPosition(52), 'Z');
    EXPECT_EQ(VirtualKeyAtPosition(58), 'M');
    EXPECT_EQ(VirtualKeyAtPosition(49), VK_OEM_3);
    EXPECT_EQ(VirtualKeyAtPosition(51), VK_OEM_5);
    EXPECT_EQ(VirtualKeyAtPosition(kKeySlash), VK_OEM_2);
    // Escape, Tab, Return, the space bar and keys beyond the slash have no place in the table.
    for (const unsigned keycode : {0u, 9u, 23u, 36u, 50u, 62u, 65u, 255u}) {
        EXPECT_EQ(VirtualKeyAtPosition(keycode), 0) << "keycode " << keycode;
    }
}

TEST(X11KeysTest, KeysymsTypeTheirCharactersInEveryScript) {
    const struct {
        unsigned long keysym;
        std::wstring text;
    } cases[] = {
        {XK_a, L"a"},
        {XK_eacute, L"\u00e9"},       // Latin-1
        {XK_Cyrillic_zhe, L"\u0436"}, // the legacy Cyrillic table
        {XK_Greek_OMEGA, L"\u03a9"},  // Greek
        {XK_hebrew_aleph, L"\u05d0"}, // Hebrew
        {XK_Arabic_alef, L"\u0627"},  // Arabic
        {XK_EuroSign, L"\u20ac"},     // a symbol
        {0x1000107, L"\u0107"},       // a Unicode keysym
        {0x101F600, L"\U0001F600"},   // beyond the basic plane, one character
        {XK_Left, L""},
        {XK_dead_acute, L""},
        {XK_Shift_L, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextOfKeysym(c.keysym), c.text) << "keysym 0x" << std::hex << c.keysym;
    }
}

} // namespace
