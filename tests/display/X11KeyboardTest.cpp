#include "platform/display/X11Display.h"
#include "platform/user/InputDriver.h"
#include "platform/user/User.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/X11Typist.h"
#include "tests/support/xvfb/XimServer.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/user/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>

namespace {

using namespace displaytest::keycode;

using displaytest::PumpUntil;

// A key going down as the window heard it: its virtual key and whether Ctrl was held.
struct KeyDown {
    WPARAM vk;
    bool control;
    bool operator==(const KeyDown&) const = default;
};

// A window of the program's on a server of the test's own, with the keyboard focus, and the test's
// hands on the server's keyboard. Each test opens the display itself, after setting up what the
// display must find when it opens.
class X11KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed; the X11 keyboard is not tested";
        }
        m_localeBefore = std::setlocale(LC_CTYPE, nullptr);
    }

    void TearDown() override {
        m_recorder.reset();
        m_typist.reset();
        // The display lets go of an input method server before the server stops.
        m_x.reset();
        m_server.reset();
    }

    // Opens the program's display and shows a window with the keyboard focus.
    void Open() {
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
        m_typist = std::make_unique<displaytest::X11Typist>(m_x->Probe(), m_x->ServerName());
        ASSERT_EQ(m_typist->Failure(), "");
        m_recorder = std::make_unique<usertest::Recorder>(std::set<UINT>{});
        m_recorder->On(WM_CHAR, [this](HWND, UINT, WPARAM wParam, LPARAM) -> LRESULT {
            m_typed.push_back(static_cast<wchar_t>(wParam));
            return 0;
        });
        m_recorder->On(WM_KEYDOWN, [this](HWND, UINT, WPARAM wParam, LPARAM) -> LRESULT {
            m_keysDown.push_back(KeyDown{wParam, GetKeyState(VK_CONTROL) < 0});
            return 0;
        });
        m_window = m_recorder->Create(WS_OVERLAPPEDWINDOW, nullptr, 0, L"Keyboard");
        ShowWindow(m_window, SW_SHOW);
        UpdateWindow(m_window);
        SetFocus(m_window);
        const auto native =
            static_cast<::Window>(dynamic_cast<platform::display::X11Display&>(platform::display::Current())
                                      .NativeWindow(m_window));
        ASSERT_NE(native, 0u);
        XSync(m_x->Probe(), False);
        ASSERT_TRUE(PumpUntil([&] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(m_x->Probe(), native, &attributes) != 0 &&
                   attributes.map_state == IsViewable;
        })) << "the window never showed";
        XSetInputFocus(m_x->Probe(), native, RevertToParent, CurrentTime);
        XSync(m_x->Probe(), False);
    }

    // Waits until the window heard the characters, then says what it heard.
    std::wstring TypedOnceThere(std::size_t count) {
        PumpUntil([&] { return m_typed.size() >= count; });
        return m_typed;
    }

    std::string m_localeBefore;
    std::unique_ptr<displaytest::XimServer> m_server;
    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    std::unique_ptr<displaytest::X11Typist> m_typist;
    std::unique_ptr<usertest::Recorder> m_recorder;
    HWND m_window = nullptr;
    std::wstring m_typed;
    std::vector<KeyDown> m_keysDown;
};

TEST_F(X11KeyboardTest, TextOfAnyScriptAndComposedLettersReachTheWindow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The US international layout's dead keys in the first group, Russian in the second.
    ASSERT_TRUE(m_typist->SetLayout("us,ru", "intl,"));
    m_typist->Type(kA, {kShift});
    m_typist->Type(kApostrophe); // the acute accent, waiting for its letter
    m_typist->Type(kE);
    m_typist->Type(kSpace);
    m_typist->LockGroup(1);
    m_typist->Type(kSemicolon);
    m_typist->LockGroup(0);
    // Only the locale's UTF-8 Compose table knows c with an acute accent.
    m_typist->Type(kApostrophe);
    m_typist->Type(kC);

    EXPECT_EQ(TypedOnceThere(5), L"A\u00e9 \u0436\u0107");
    // The keyboard's UTF-8 locale was its own: the program's stays as it was.
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), m_localeBefore);
}

TEST_F(X11KeyboardTest, CtrlAndALetterIsTheLatinLettersShortcutInEveryLayout) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const struct {
        const char* layouts;
        unsigned group;
    } cases[] = {
        {"us,ru", 1}, // Cyrillic active, Latin in another group
        {"ru,us", 0}, // Cyrillic first
        {"ru", 0},    // no Latin group at all: the key's place on a US keyboard
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layouts) + " in group " + std::to_string(c.group));
        m_typed.clear();
        m_keysDown.clear();
        ASSERT_TRUE(m_typist->SetLayout(c.layouts));
        m_typist->LockGroup(c.group);
        m_typist->Type(kC, {kControl});
        m_typist->Type(kC);

        // Ctrl+C is the copy character; the key alone types the layout's letter.
        EXPECT_EQ(TypedOnceThere(2), L"\x03\u0441");
        EXPECT_NE(std::find(m_keysDown.begin(), m_keysDown.end(), KeyDown{'C', true}), m_keysDown.end());
    }
}

TEST_F(X11KeyboardTest, WithoutAnInputMethodKeysStillTypeTheirCharacters) {
    // Xlib finds no locale of its own here, so no input method opens.
    const auto empty =
        std::filesystem::temp_directory_path() / ("orvane-no-xlocale-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    setenv("XLOCALEDIR", empty.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(Open());

    ASSERT_TRUE(m_typist->SetLayout("ru,us"));
    m_typist->Type(kSemicolon);
    m_typist->Type(kA, {kShift});
    m_typist->LockGroup(1);
    m_typist->Type(kA, {kShift});

    EXPECT_EQ(TypedOnceThere(3), L"\u0436\u0424A");
    // Only now: the method opens once the display has shown its window, or at the first key.
    unsetenv("XLOCALEDIR");
    std::filesystem::remove_all(empty);
}

TEST_F(X11KeyboardTest, TextAnInputMethodComposedReachesTheWindow) {
    m_server = std::make_unique<displaytest::XimServer>();
    if (!m_server->Failure().empty()) {
        GTEST_SKIP() << m_server->Failure() << "; no input method server is tested";
    }
    ASSERT_NO_FATAL_FAILURE(Open());
    // The server comes after the program, as a desktop session may start it.
    ASSERT_TRUE(m_server->Start(m_x->ServerName())) << m_server->Failure();
    ASSERT_TRUE(m_server->WaitForContext()) << m_server->Failure();

    m_typist->Type(kSpace, {kShift}); // the pinyin method on
    m_typist->Type(kN);
    m_typist->Type(kI);
    m_typist->Type(kDigit1); // the first of the characters read "ni"

    EXPECT_EQ(TypedOnceThere(1), L"\u4f60");
    // What the method composed never reached the window as letters of its own.
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(m_typed, L"\u4f60");
}

} // namespace
