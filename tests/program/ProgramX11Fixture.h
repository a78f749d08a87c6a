#pragma once
// The program on an X server of the test's own, in the 2003 look, for pictures as a user sees
// them; a machine without Xvfb skips the test.

#include "tests/docking/X11LookSession.h"
#include "tests/program/ProgramFixture.h"

#include <memory>

namespace programtest {

class ProgramX11Test : public ProgramTest {
protected:
    void SetUp() override {
        if (!dockingtest::X11LookSession::Available())
            GTEST_SKIP() << "Xvfb is not installed; the program is not shown on X11";
        m_x = std::make_unique<dockingtest::X11LookSession>(40'000'000);
        ASSERT_EQ(m_x->Failure(), "");
        ProgramTest::SetUp();
    }
    void TearDown() override {
        if (m_x == nullptr)
            return;
        ProgramTest::TearDown();
        m_x.reset();
    }

    std::unique_ptr<dockingtest::X11LookSession> m_x;
};

} // namespace programtest
