// The program on an X server of the test's own, typed into through the server's keyboard as a user
// types: Latin with a dead key, Russian in a second layout and Chinese through an input method
// server reach the search toolbar's mask box, which is pictured while the method composes
// (build/program-typing-x11-composing.png) and once all is typed (build/program-typing-x11.png).

#include "platform/display/X11Display.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/X11Typist.h"
#include "tests/support/xvfb/XimServer.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <X11/Xlib.h>

namespace programtest {
namespace {

using namespace displaytest::keycode;

constexpr auto kTypingPatience = std::chrono::seconds(10);

class ProgramTypingTest : public ProgramX11Test {
protected:
    void SetUp() override {
        // The input method server's locale and name are the program's environment before its
        // display opens.
        m_server = std::make_unique<displaytest::XimServer>();
        if (!m_server->Failure().empty()) {
            GTEST_SKIP() << m_server->Failure() << "; typing through an input method is not tested";
        }
        ProgramX11Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const char* name = std::getenv("DISPLAY");
        ASSERT_NE(name, nullptr);
        m_serverName = name;
        m_probe = XOpenDisplay(name);
        ASSERT_NE(m_probe, nullptr) << "the test could not connect to " << m_serverName;
        m_typist = std::make_unique<displaytest::X11Typist>(m_probe, m_serverName);
        ASSERT_EQ(m_typist->Failure(), "");
    }
    void TearDown() override {
        m_typist.reset();
        if (m_probe != nullptr) {
            XCloseDisplay(m_probe);
        }
        ProgramX11Test::TearDown();
        m_server.reset();
    }

    HWND MaskEdit() {
        CQXVPToolbarComboBoxButton* pBox = Frame().FindComboButton(ID_FILE_MASK);
        return pBox != nullptr && pBox->GetEditCtrl() != nullptr ? pBox->GetEditCtrl()->m_hWnd : nullptr;
    }
    std::wstring MaskText() {
        wchar_t text[256] = {};
        ::SendMessageW(MaskEdit(), WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The program handles what the server sent until the box holds the text, or the patience ends.
    bool MaskBecomes(const std::wstring& wanted) {
        const auto deadline = std::chrono::steady_clock::now() + kTypingPatience;
        do {
            m_user.WaitForIdle();
            if (MaskText() == wanted) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }
    // Whether the input method server shows what it composes over the box's white, just right of the
    // caret, within the patience.
    bool ComposingShows() {
        POINT caret{};
        if (!::GetCaretPos(&caret)) {
            return false;
        }
        POINT at{caret.x + 4, caret.y + 6};
        ::ClientToScreen(MaskEdit(), &at);
        const auto deadline = std::chrono::steady_clock::now() + kTypingPatience;
        do {
            if (displaytest::ScreenPixel(m_probe, at) != RGB(255, 255, 255)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }
    // The mask box and what lies around it on the screen, as build/<name>.
    void Picture(const char* name) {
        m_user.WaitForIdle();
        XSync(m_probe, False);
        CRect box;
        ::GetWindowRect(MaskEdit(), box);
        box.InflateRect(160, 36);
        EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), name, box));
    }

    std::unique_ptr<displaytest::XimServer> m_server;
    std::string m_serverName;
    ::Display* m_probe = nullptr;
    std::unique_ptr<displaytest::X11Typist> m_typist;
};

TEST_F(ProgramTypingTest, LettersOfEveryScriptAndAnInputMethodsTextReachTheMaskBox) {
    const HWND edit = MaskEdit();
    ASSERT_NE(edit, nullptr) << "no mask box";
    // The server's keyboard goes to the main window.
    const auto native =
        static_cast<::Window>(dynamic_cast<platform::display::X11Display&>(platform::display::Current())
                                  .NativeWindow(Frame().m_hWnd));
    ASSERT_NE(native, 0u);
    XSetInputFocus(m_probe, native, RevertToParent, CurrentTime);
    XSync(m_probe, False);
    m_user.WaitForIdle();
    // The box starts empty, and the user clicks into it.
    ::SetWindowTextW(edit, L"");
    ASSERT_TRUE(m_user.Click(edit));
    ASSERT_TRUE(MaskBecomes(L"")) << platform::text::WideToUtf8(MaskText());

    // The US international layout's dead keys in the first group, Russian in the second.
    ASSERT_TRUE(m_typist->SetLayout("us,ru", "intl,"));
    m_typist->Type(kA, {kShift});
    m_typist->Type(kApostrophe);
    m_typist->Type(kE);
    m_typist->Type(kSpace);
    m_typist->LockGroup(1);
    m_typist->Type(kSemicolon);
    m_typist->LockGroup(0);
    m_typist->Type(kSpace);
    EXPECT_TRUE(MaskBecomes(L"A\u00e9 \u0436 ")) << platform::text::WideToUtf8(MaskText());

    // The input method server comes while the program runs; its pinyin method composes "ni" over
    // the box and commits the first of its characters.
    ASSERT_TRUE(m_server->Start(m_serverName)) << m_server->Failure();
    ASSERT_TRUE(m_server->WaitForContext()) << m_server->Failure();
    m_typist->Type(kSpace, {kShift});
    m_typist->Type(kN);
    m_typist->Type(kI);
    EXPECT_TRUE(ComposingShows()) << "nothing of what the method composes shows at the caret";
    Picture("program-typing-x11-composing.png");
    m_typist->Type(kDigit1);
    EXPECT_TRUE(MaskBecomes(L"A\u00e9 \u0436 \u4f60")) << platform::text::WideToUtf8(MaskText());
    Picture("program-typing-x11.png");
}

} // namespace
} // namespace programtest
