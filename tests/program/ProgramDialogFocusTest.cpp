// The program on an X server of the test's own, with and without a window manager, typed into
// through the server's keyboard: the main window has the keyboard once it shows, and has it back
// when a modal dialog ends, so that its shortcuts work without a click (Ctrl+F did nothing after
// Open Results closed where no manager ran).

#include "platform/display/X11Display.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/xvfb/X11Typist.h"

#include <fstream>
#include <memory>

#include <X11/Xlib.h>

namespace programtest {
namespace {

constexpr unsigned kKeyF = 41, kControl = displaytest::keycode::kControl;

class ProgramDialogFocusX11Test : public ProgramScreenX11Test {
protected:
    // The X11 window the server's keyboard goes to now.
    ::Window KeyboardWindow() {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_x->Probe(), &focus, &revert);
        return focus;
    }
    ::Window Native(HWND hwnd) {
        return static_cast<::Window>(
            dynamic_cast<platform::display::X11Display&>(platform::display::Current()).NativeWindow(hwnd));
    }
    // The find dialog the main window owns, once it shows; null when none came.
    HWND FindDialog() {
        HWND found = nullptr;
        WaitUntil([&] {
            for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top != nullptr && found == nullptr;
                 top = ::GetWindow(top, GW_HWNDNEXT)) {
                wchar_t title[32] = {};
                ::GetWindowTextW(top, title, 32);
                if (::GetWindow(top, GW_OWNER) == Frame().m_hWnd && ::IsWindowVisible(top) &&
                    std::wstring(title) == L"Find")
                    found = top;
            }
            return found != nullptr;
        });
        return found;
    }
};

TEST_P(ProgramDialogFocusX11Test, TheMainWindowHasTheKeyboardAndGetsItBackWhenAModalDialogEnds) {
    testsupport::TempDir dir;
    for (const char* name : {"alpha.mp3", "beta.mp3"})
        std::ofstream(dir / name) << name;
    TickFolder(dir.Path());
    StartAndWait();
    ASSERT_EQ(List().GetItemCount(), 2);
    displaytest::X11Typist typist(m_x->Probe(), m_x->ServerName());
    ASSERT_EQ(typist.Failure(), "");

    const ::Window main = Native(Frame().m_hWnd);
    EXPECT_TRUE(WaitUntil([&] { return KeyboardWindow() == main; }))
        << "the server's keyboard is not the main window's";

    // Open Results, cancelled: the keyboard goes back to the main window, where Ctrl+F typed on
    // the server's keyboard opens the find dialog.
    m_user.Answer(IDCANCEL);
    ASSERT_TRUE(ChooseMenuLine('F', ID_OPEN_RESULTS));
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "Open Results did not open";
    EXPECT_TRUE(WaitUntil([&] { return KeyboardWindow() == main; }))
        << "the keyboard did not come back to the main window";
    typist.Type(kKeyF, {kControl});
    const HWND hFind = FindDialog();
    ASSERT_NE(hFind, nullptr) << "Ctrl+F did not reach the main window after the dialog";
    EXPECT_TRUE(m_user.Click(hFind, IDCANCEL));
    m_user.WaitForIdle();
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramDialogFocusX11Test,
                         testing::Values(ScreenCase{1366, 768, false}, ScreenCase{1366, 768, true}),
                         ScreenTestName);

} // namespace
} // namespace programtest
