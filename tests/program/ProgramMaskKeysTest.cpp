// The editing keys in the search toolbar's mask box: Home, End, the arrows with Shift and Ctrl,
// Delete, Backspace, Ctrl+A and Ctrl+Z move, select and change its text, with keys through the
// program's input queue, and End, Shift+Home and Delete typed through the keyboard of an X server
// of the test's own; none of them is taken by the window's accelerators or its toolbar.

#include "platform/display/X11Display.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/xvfb/X11Typist.h"

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

namespace programtest {
namespace {

// A box holds "abc def"; the user presses the keys in order, then types "X" over what is selected.
struct KeysCase {
    const char* name;
    std::vector<std::vector<BYTE>> keys; // each: the modifiers held, then the key
    const wchar_t* text;                 // the box's text after the keys and the X
};

const KeysCase kKeys[] = {
    {"End", {{VK_HOME}, {VK_END}}, L"abc defX"},
    {"Home", {{VK_END}, {VK_HOME}}, L"Xabc def"},
    {"ShiftHome", {{VK_END}, {VK_SHIFT, VK_HOME}}, L"X"},
    {"ShiftEnd", {{VK_HOME}, {VK_SHIFT, VK_END}}, L"X"},
    {"Delete", {{VK_HOME}, {VK_DELETE}}, L"Xbc def"},
    {"Backspace", {{VK_END}, {VK_BACK}}, L"abc deX"},
    {"ShiftLeftRight",
     {{VK_END}, {VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_RIGHT}},
     L"abc deX"},
    {"CtrlLeft", {{VK_END}, {VK_CONTROL, VK_LEFT}}, L"abc Xdef"},
    {"CtrlRight", {{VK_HOME}, {VK_CONTROL, VK_RIGHT}}, L"abc Xdef"},
    {"CtrlA", {{VK_HOME}, {VK_CONTROL, 'A'}}, L"X"},
    {"CtrlZ", {{VK_END}, {VK_BACK}, {VK_CONTROL, 'Z'}, {VK_END}}, L"abc defX"},
};

class ProgramMaskKeysTest : public ProgramTest, public testing::WithParamInterface<KeysCase> {
protected:
    HWND MaskEdit() {
        CQXVPToolbarComboBoxButton* pBox = Frame().FindComboButton(ID_FILE_MASK);
        return pBox != nullptr && pBox->GetEditCtrl() != nullptr ? pBox->GetEditCtrl()->m_hWnd : nullptr;
    }
    static std::wstring TextOf(HWND edit) {
        wchar_t text[256] = {};
        ::SendMessageW(edit, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_P(ProgramMaskKeysTest, TheKeysEditTheMaskBox) {
    const KeysCase& c = GetParam();
    const HWND edit = MaskEdit();
    ASSERT_NE(edit, nullptr) << "no mask box";
    ASSERT_TRUE(m_user.Click(edit));
    m_user.WaitForIdle();
    ASSERT_EQ(::GetFocus(), edit);
    ::SetWindowTextW(edit, L"abc def");
    for (const std::vector<BYTE>& stroke : c.keys) {
        for (size_t i = 0; i + 1 < stroke.size(); ++i)
            input::PressKey(stroke[i]);
        input::TypeKey(stroke.back());
        for (size_t i = stroke.size() - 1; i-- > 0;)
            input::ReleaseKey(stroke[i]);
        m_user.WaitForIdle();
    }
    input::TypeText(L"X");
    m_user.WaitForIdle();
    EXPECT_EQ(TextOf(edit), c.text);
    EXPECT_EQ(::GetFocus(), edit) << "the box lost the focus";
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramMaskKeysTest, testing::ValuesIn(kKeys),
                         [](const testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

// X keycodes of the server's evdev rules: the kernel's key codes plus 8.
constexpr unsigned kShiftKey = 50, kHomeKey = 110, kEndKey = 115, kDeleteKey = 119, kXKey = 53;

class ProgramMaskKeysX11Test : public ProgramX11Test {};

TEST_F(ProgramMaskKeysX11Test, EndShiftHomeAndDeleteTypedThroughTheServerEditTheMaskBox) {
    CQXVPToolbarComboBoxButton* pBox = Frame().FindComboButton(ID_FILE_MASK);
    ASSERT_TRUE(pBox != nullptr && pBox->GetEditCtrl() != nullptr);
    const HWND edit = pBox->GetEditCtrl()->m_hWnd;
    ::Display* probe = XOpenDisplay(std::getenv("DISPLAY"));
    ASSERT_NE(probe, nullptr);
    displaytest::X11Typist typist(probe, std::getenv("DISPLAY"));
    ASSERT_EQ(typist.Failure(), "");
    const auto native =
        static_cast<::Window>(dynamic_cast<platform::display::X11Display&>(platform::display::Current())
                                  .NativeWindow(Frame().m_hWnd));
    XSetInputFocus(probe, native, RevertToParent, CurrentTime);
    XSync(probe, False);
    ASSERT_TRUE(m_user.Click(edit));
    m_user.WaitForIdle();
    ::SetWindowTextW(edit, L"abc def");
    const auto becomes = [&](const std::wstring& wanted) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::wstring text;
        do {
            m_user.WaitForIdle();
            wchar_t buffer[256] = {};
            ::SendMessageW(edit, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
            text = buffer;
            if (text == wanted)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << "the box holds " << platform::text::WideToUtf8(text);
        return false;
    };
    typist.Type(kHomeKey);
    typist.Type(kDeleteKey);
    EXPECT_TRUE(becomes(L"bc def")) << "Delete";
    typist.Type(kEndKey);
    typist.Type(kXKey);
    EXPECT_TRUE(becomes(L"bc defx")) << "End";
    typist.Type(kHomeKey, {kShiftKey});
    typist.Type(kXKey);
    EXPECT_TRUE(becomes(L"x")) << "Shift+Home";
    XCloseDisplay(probe);
}

} // namespace
} // namespace programtest
