#include "platform/display/X11Keys.h"
#include "platform/base/VirtualKeys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

using platform::display::x11::VirtualKeyFromKeysym;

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

} // namespace
