#pragma once
// The base of the ui tests that work a frame with the mouse: while a test runs the window
// system's clock stands still at a start of the fixture's choosing (tests move it on), and when it
// ends the frame is destroyed if the test left it alive, the queued work is handled, and the dock
// mode, the screen's configuration and the running clock come back. The derived fixture makes its
// frame in SetUp, after calling this SetUp, and hands it to Adopt.

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"
#include "ui/docking/DockManager.h"

#include <gtest/gtest.h>

namespace dockingtest {

template <typename Frame, typename Base = ::testing::Test> class FrameTest : public Base {
protected:
    explicit FrameTest(ULONGLONG nClockStart) : m_nClockStart(nClockStart) {}

    void SetUp() override {
        platform::kernel::Clock::SetManual(m_nClockStart);
        m_nSavedMode = CQXVPDockManager::s_dockMode;
    }

    void TearDown() override {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        platform::user::input::PumpUntilIdle();
        CQXVPDockManager::s_dockMode = m_nSavedMode;
        platform::user::ConfigureScreen({});
        platform::kernel::Clock::SetAutomatic();
    }

    void Adopt(Frame* pFrame) {
        m_pFrame = pFrame;
        m_hFrame = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
    }

    Frame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;

private:
    ULONGLONG m_nClockStart;
    int m_nSavedMode = 0;
};

} // namespace dockingtest
