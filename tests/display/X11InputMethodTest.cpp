// The input method on a server of the test's own, before and after the display's event thread first
// rests: it waits for a window to be exposed before it reads the Compose table, yet the keys typed
// before then compose as any later.

#include "tests/support/xvfb/X11Typist.h"
#include "tests/support/xvfb/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>

#include "platform/display/X11InputMethod.h" // Xlib: after the rest

#include <X11/Xlib.h>

namespace {

using namespace displaytest::keycode;
using platform::display::X11InputMethod;

// A focused window of the test's own on a server of its own, whose events the method under test
// sees first, as the display's event thread shows them to it. The local method composes by the
// Compose table, whatever input method server the environment names.
class X11InputMethodTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed; the input method is not tested";
        }
        const char* modifiers = std::getenv("XMODIFIERS");
        m_modifiersBefore = modifiers != nullptr ? std::optional<std::string>(modifiers) : std::nullopt;
        setenv("XMODIFIERS", "@im=none", 1);
        m_server = std::make_unique<displaytest::XvfbServer>();
        ASSERT_EQ(m_server->Failure(), "");
        m_display = XOpenDisplay(m_server->Name().c_str());
        m_hands = XOpenDisplay(m_server->Name().c_str());
        ASSERT_NE(m_display, nullptr);
        ASSERT_NE(m_hands, nullptr);
        m_typist = std::make_unique<displaytest::X11Typist>(m_hands, m_server->Name());
        ASSERT_EQ(m_typist->Failure(), "");
        ASSERT_TRUE(m_typist->SetLayout("us", "intl"));
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 200, 100, 0, 0, 0);
        XSelectInput(m_display, m_window, KeyPressMask | KeyReleaseMask | ExposureMask);
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        m_method = std::make_unique<X11InputMethod>(m_display);
    }
    void TearDown() override {
        m_method.reset();
        m_typist.reset();
        if (m_hands != nullptr) {
            XCloseDisplay(m_hands);
        }
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
        m_server.reset();
        if (m_modifiersBefore) {
            setenv("XMODIFIERS", m_modifiersBefore->c_str(), 1);
        } else {
            unsetenv("XMODIFIERS");
        }
    }

    // Handles the window's events as the event thread does, without ever resting, until `count`
    // characters were typed or two seconds passed: the text of the key presses the method let
    // through.
    std::string TypedText(std::size_t count) {
        std::string typed;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (typed.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (XPending(m_display) == 0) {
                pollfd ready{ConnectionNumber(m_display), POLLIN, 0};
                poll(&ready, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            if (m_method->Filter(event) || event.type != KeyPress) {
                continue;
            }
            typed += m_method->Lookup(event.xkey).value_or("<no context>");
        }
        return typed;
    }

    // A press of the key in the window, made here rather than typed.
    XKeyEvent Press(unsigned key) const {
        XKeyEvent press{};
        press.type = KeyPress;
        press.display = m_display;
        press.window = m_window;
        press.root = DefaultRootWindow(m_display);
        press.keycode = key;
        press.same_screen = True;
        return press;
    }

    std::optional<std::string> m_modifiersBefore;
    std::unique_ptr<displaytest::XvfbServer> m_server;
    ::Display* m_display = nullptr;
    ::Display* m_hands = nullptr;
    std::unique_ptr<displaytest::X11Typist> m_typist;
    ::Window m_window = 0;
    std::unique_ptr<X11InputMethod> m_method;
};

TEST_F(X11InputMethodTest, KeysTypedBeforeTheEventThreadRestedCompose) {
    m_typist->Type(kApostrophe); // a dead acute in the international layout
    m_typist->Type(kE);
    m_typist->Type(kA, {kShift});
    EXPECT_EQ(TypedText(3), "\u00e9A");
}

TEST_F(X11InputMethodTest, OpensAtRestOnlyOnceAWindowWasExposedAndServesTheFocusedWindowThen) {
    m_method->Focus(m_window, true);
    XKeyEvent press = Press(kA);
    m_method->Idle();
    EXPECT_EQ(m_method->Lookup(press), std::nullopt) << "opened before any window was exposed";

    XEvent exposed{};
    exposed.xexpose.type = Expose;
    exposed.xexpose.display = m_display;
    exposed.xexpose.window = m_window;
    m_method->Filter(exposed);
    m_method->Idle();
    EXPECT_EQ(m_method->Lookup(press), "a");
}

} // namespace
