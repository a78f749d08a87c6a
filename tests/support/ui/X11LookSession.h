#pragma once
// A framework picture on an X server of the test's own: the program's display on the server, the
// test clock stopped and the framework drawing in the 2003 look the program uses. The look, the
// clock and the headless display come back when the session goes, however the test ends.

#include "tests/support/ui/MouseGestures.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "ui/foundation/VisualManager2003.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dockingtest {

class X11LookSession {
public:
    // Whether an X server can be started here at all; a test without one skips.
    static bool Available() { return !displaytest::XvfbServer::Binary().empty(); }

    explicit X11LookSession(ULONGLONG nClockStartMs) : m_x(std::make_unique<displaytest::XvfbDisplay>()) {
        platform::kernel::Clock::SetManual(nClockStartMs);
        CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager2003));
    }
    ~X11LookSession() {
        CQXVPVisualManager::SetDefaultManager(nullptr);
        platform::kernel::Clock::SetAutomatic();
    }
    X11LookSession(const X11LookSession&) = delete;
    X11LookSession& operator=(const X11LookSession&) = delete;

    // Empty when the server runs with the program's display on it; else what failed.
    const std::string& Failure() const { return m_x->Failure(); }
    // The test's own connection to the server, for playing the user on it and picturing its screen.
    _XDisplay* Probe() const { return m_x->Probe(); }

    // The screen's colour at the point once the server shows the wanted one (what the program drew
    // has reached it), or the last colour seen.
    COLORREF WaitForPixel(POINT at, COLORREF wanted) const {
        return displaytest::WaitForScreenPixel(m_x->Probe(), at, wanted);
    }

    // Lets the program take in what the server has told it by now (the parts a moved window
    // uncovered) and draw it: a few rounds of this thread's work, each after waiting on the server.
    void Settle() const {
        for (int round = 0; round < 10; ++round) {
            displaytest::Sync(m_x->Probe());
            platform::user::input::PumpUntilIdle();
        }
    }

private:
    std::unique_ptr<displaytest::XvfbDisplay> m_x;
};

// A fixture of Base whose windows live on an X server of the test's own: the session is made before
// Base's set-up makes them, and goes after Base's tear-down; a machine without Xvfb skips the test.
template <class Base, ULONGLONG kClockStartMs> class OnXServer : public Base {
protected:
    void SetUp() override {
        if (!X11LookSession::Available())
            GTEST_SKIP() << "Xvfb is not installed; nothing is shown on X11";
        m_x = std::make_unique<X11LookSession>(kClockStartMs);
        ASSERT_EQ(m_x->Failure(), "");
        Base::SetUp();
    }
    void TearDown() override {
        if (m_x == nullptr || !m_x->Failure().empty())
            return;
        Base::TearDown();
        m_x.reset();
    }

    std::unique_ptr<X11LookSession> m_x;
};

} // namespace dockingtest
