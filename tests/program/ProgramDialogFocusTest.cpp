// The program on an X server of the test's own, with and without a window manager, typed into
// through the server's keyboard: the main window has the keyboard once it shows, and has it back
// when a modal dialog ends (a file dialog cancelled, a message box answered), so that its shortcuts
// work without a click (Ctrl+F and Ctrl+A did nothing after Open Results closed where no manager
// ran).

#include "platform/controls/FileDialog.h"
#include "platform/display/X11Display.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/xvfb/X11Typist.h"

#include <fstream>
#include <functional>
#include <memory>

#include <X11/Xlib.h>

namespace programtest {
namespace {

namespace keycode = displaytest::keycode;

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

// A modal dialog the user opens from the File menu, and the steps that end it.
struct ModalCase {
    const char* name;
    UINT command;
    std::function<void(platform::afx::ScriptedUser&, const std::filesystem::path& notResults)> script;
};

TEST_P(ProgramDialogFocusX11Test, TheMainWindowHasTheKeyboardAndGetsItBackWhenAModalDialogEnds) {
    testsupport::TempDir dir;
    for (const char* name : {"alpha.mp3", "beta.mp3"})
        std::ofstream(dir / name) << name;
    const std::filesystem::path notResults = dir / "beta.mp3";
    TickFolder(dir.Path());
    StartAndWait();
    ASSERT_EQ(List().GetItemCount(), 2);
    displaytest::X11Typist typist(m_x->Probe(), m_x->ServerName());
    ASSERT_EQ(typist.Failure(), "");

    const ::Window main = Native(Frame().m_hWnd);
    EXPECT_TRUE(WaitUntil([&] { return KeyboardWindow() == main; }))
        << "the server's keyboard is not the main window's";

    const ModalCase cases[] = {
        {"Open Results cancelled", ID_OPEN_RESULTS,
         [](platform::afx::ScriptedUser& user, const std::filesystem::path&) { user.Answer(IDCANCEL); }},
        {"Save Results cancelled", ID_SAVE_RESULTS,
         [](platform::afx::ScriptedUser& user, const std::filesystem::path&) { user.Answer(IDCANCEL); }},
        // The file chosen holds no results: a message box says so after the file dialog ended.
        {"a message box after Open Results", ID_OPEN_RESULTS,
         [](platform::afx::ScriptedUser& user, const std::filesystem::path& file) {
             const std::wstring path = Wide(file.string()).Str();
             user.WhenModal([&user, path](HWND hDlg) {
                 user.TypeInto(hDlg, platform::controls::kFileNameId, path.c_str());
             });
             user.Answer(IDOK);
             user.Answer(IDOK);
         }},
    };
    // The tree, where the user ticked the folder.
    const HWND focus = ::GetFocus();
    for (const ModalCase& modal : cases) {
        SCOPED_TRACE(modal.name);
        modal.script(m_user, notResults);
        ASSERT_TRUE(ChooseMenuLine('F', modal.command));
        EXPECT_EQ(m_user.PendingSteps(), 0u) << "the dialog did not open";
        EXPECT_TRUE(WaitUntil([&] { return KeyboardWindow() == main; }))
            << "the keyboard did not come back to the main window";
        EXPECT_EQ(::GetFocus(), focus) << "the keyboard is not back where it was in the main window";

        // Ctrl+A and Ctrl+F typed on the server's keyboard reach the main window at once.
        List().SetItemState(-1, 0, LVIS_SELECTED);
        typist.Type(keycode::kA, {keycode::kControl});
        EXPECT_TRUE(WaitUntil([&] { return List().GetSelectedCount() == 2; }))
            << "Ctrl+A did not select the rows after the dialog";
        typist.Type(keycode::kF, {keycode::kControl});
        const HWND hFind = FindDialog();
        ASSERT_NE(hFind, nullptr) << "Ctrl+F did not reach the main window after the dialog";
        EXPECT_TRUE(m_user.Click(hFind, IDCANCEL));
        m_user.WaitForIdle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramDialogFocusX11Test,
                         testing::Values(ScreenCase{1366, 768, false}, ScreenCase{1366, 768, true}),
                         ScreenTestName);

} // namespace
} // namespace programtest
