// What a key types, as the layout in use tells it: the built-in US layout while the display is
// headless, the X server's own layout (and its active group) once a display on a server is open.

#include "platform/display/Display.h"
#include "platform/user/Keyboard.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/X11Typist.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The text of the key with the modifiers held (VK_SHIFT, VK_CONTROL, VK_CAPITAL toggled).
std::wstring Typed(UINT vk, std::initializer_list<BYTE> held = {}) {
    std::array<BYTE, 256> keys{};
    for (BYTE modifier : held)
        keys[modifier] = modifier == VK_CAPITAL ? 0x01 : 0x80;
    wchar_t text[8] = {};
    const int count = ToUnicode(vk, MapVirtualKeyW(vk, MAPVK_VK_TO_VSC), keys.data(), text, 8, 0);
    return std::wstring(text, static_cast<size_t>(count > 0 ? count : 0));
}

TEST(ToUnicodeTest, HeadlessTheBuiltInLayoutTypes) {
    struct Case {
        UINT vk;
        std::initializer_list<BYTE> held;
        const wchar_t* text;
    };
    const Case cases[] = {
        {'A', {}, L"a"},
        {'A', {VK_SHIFT}, L"A"},
        {'A', {VK_CAPITAL}, L"A"},
        {'A', {VK_CAPITAL, VK_SHIFT}, L"a"},
        {'1', {VK_SHIFT}, L"!"},
        {VK_OEM_1, {}, L";"},
        {VK_OEM_1, {VK_SHIFT}, L":"},
        {VK_SPACE, {}, L" "},
        {VK_RETURN, {}, L"\r"},
        {VK_ESCAPE, {}, L"\x1b"},
        {'C', {VK_CONTROL}, L"\x03"},
        {'1', {VK_CONTROL}, L""},
        {VK_F5, {}, L""},
        {VK_LEFT, {}, L""},
        {VK_SHIFT, {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(Typed(c.vk, c.held), c.text);
    }
}

TEST(ToUnicodeTest, AShortBufferTakesWhatFitsAndABadCallTakesNothing) {
    std::array<BYTE, 256> keys{};
    wchar_t text[2] = {L'x', L'x'};
    EXPECT_EQ(ToUnicode('A', 0, keys.data(), text, 1, 0), 1);
    EXPECT_EQ(text[0], L'a');
    EXPECT_EQ(text[1], L'x') << "no terminator without room for it";
    EXPECT_EQ(ToUnicode('A', 0, nullptr, text, 2, 0), 0);
    EXPECT_EQ(ToUnicode(0x1FF, 0, keys.data(), text, 2, 0), 0);
}

TEST(ToUnicodeX11Test, TheServersLayoutAndItsActiveGroupDecide) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the server's layouts are not tested";
    displaytest::XvfbDisplay x;
    ASSERT_EQ(x.Failure(), "");
    displaytest::X11Typist typist(x.Probe(), x.ServerName());
    if (!typist.Failure().empty())
        GTEST_SKIP() << typist.Failure();

    // The key right of L types o with diaeresis on a German keyboard, a semicolon on a US one.
    ASSERT_TRUE(typist.SetLayout("de"));
    EXPECT_TRUE(displaytest::PumpUntil([] { return Typed(VK_OEM_1) == L"\u00f6"; }));
    EXPECT_EQ(Typed(VK_OEM_1, {VK_SHIFT}), L"\u00d6");
    EXPECT_EQ(Typed(VK_ESCAPE), L"\x1b") << "control characters are those of every layout";

    // The A key keeps its virtual key in a Cyrillic group, and types that group's letter.
    ASSERT_TRUE(typist.SetLayout("us,ru"));
    typist.LockGroup(1);
    EXPECT_TRUE(displaytest::PumpUntil([] { return Typed('A') == L"\u0444"; }));
    typist.LockGroup(0);
    EXPECT_TRUE(displaytest::PumpUntil([] { return Typed('A') == L"a"; }));
}

} // namespace
