// The editing keys in the search toolbar's mask box: Home, End, the arrows with Shift and Ctrl,
// Delete, Backspace, Ctrl+A and Ctrl+Z move, select and change its text, with keys through the
// program's input queue, and End, Shift+Home and Delete typed through the keyboard of an X server
// of the test's own, without and with a window manager; none of them is taken by the window's
// accelerators or its toolbar.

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

// On a screen without and with a window manager, which takes the server's focus for the window.
class ProgramMaskKeysX11Test : public ProgramScreenX11Test {};

TEST_P(ProgramMaskKeysX11Test, EndShiftHomeAndDeleteTypedThroughTheServerEditTheMaskBox) {
    CQXVPToolbarComboBoxButton* pBox = Frame().FindComboButton(ID_FILE_MASK);
    ASSERT_TRUE(pBox != nullptr && pBox->GetEditCtrl() != nullptr);
    const HWND edit = pBox->GetEditCtrl()->m_hWnd;
    displaytest::X11Typist typist(m_x->Probe(), m_x->ServerName());
    ASSERT_EQ(typist.Failure(), "");
    const auto native =
        static_cast<::Window>(dynamic_cast<platform::display::X11Display&>(platform::display::Current())
                                  .NativeWindow(Frame().m_hWnd));
    ASSERT_TRUE(WaitUntil([&] {
        XSetInputFocus(m_x->Probe(), native, RevertToParent, CurrentTime);
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_x->Probe(), &focus, &revert);
        return focus == native;
    })) << "the server's keyboard never went to the main window";
    ASSERT_TRUE(m_user.Click(edit));
    m_user.WaitForIdle();
    ::SetWindowTextW(edit, L"abc def");
    const auto text = [edit] {
        wchar_t buffer[256] = {};
        ::SendMessageW(edit, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
        return std::wstring(buffer);
    };
    const struct {
        const char* what;
        std::vector<std::pair<unsigned, std::vector<unsigned>>> keys; // key, held
        const wchar_t* text;
    } steps[] = {
        {"Delete at the start", {{kHomeKey, {}}, {kDeleteKey, {}}}, L"bc def"},
        {"End", {{kEndKey, {}}, {kXKey, {}}}, L"bc defx"},
        {"Shift+Home", {{kHomeKey, {kShiftKey}}, {kXKey, {}}}, L"x"},
    };
    for (const auto& step : steps) {
        for (const auto& [key, held] : step.keys) {
            if (held.empty())
                typist.Type(key);
            else
                typist.Type(key, {held.front()});
        }
        EXPECT_TRUE(WaitUntil([&] { return text() == step.text; }))
            << step.what << ": the box holds " << platform::text::WideToUtf8(text());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramMaskKeysX11Test,
                         testing::Values(ScreenCase{1280, 1024, false}, ScreenCase{1280, 1024, true}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return info.param.manager ? std::string("WithManager") : std::string("Bare");
                         });

} // namespace
} // namespace programtest
