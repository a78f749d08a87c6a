#pragma once
// What the control bar tests share: the docking tests' frame, bars whose minimum size a test
// chooses, a registry of their own in a temporary folder, and the mouse and keyboard through the
// input queue on the test clock.

#include "platform/afx/AfxWin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/registry/Registry.h"
#include "platform/user/InputDriver.h"
#include "tests/docking/DockingTestFrame.h"
#include "tests/support/TempDir.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dockingtest {

// A bar of 80 x 24 whose minimum size a test chooses.
class TestBar : public CTestBar {
public:
    TestBar() : CTestBar(RGB(90, 140, 200), CSize(80, 24)) {}
    void SetMinSize(CSize size) { m_sizeMin = size; }
};

class ControlBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(1'000'000);
        setenv("ORVANE_REGISTRY_DIR", m_dir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        m_pFrame = CTestDockFrame::Make(CRect(100, 100, 700, 500));
        ASSERT_NE(m_pFrame, nullptr);
        // The bars here sit where the test puts them, over the client area: the view stays away.
        m_pFrame->m_wndView.ShowWindow(SW_HIDE);
        platform::user::input::PumpUntilIdle();
    }
    void TearDown() override {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        platform::user::input::PumpUntilIdle();
        CQXVPDockManager::s_dockMode = 2;
        CQXVPDockManager::s_restoringLayout = FALSE;
        platform::registry::ReopenStore();
        platform::kernel::Clock::SetAutomatic();
    }

    // The user waits between gestures, so that two presses on one spot are no double click.
    static void Pause() { platform::kernel::Clock::Advance(1000); }

    // A bar that can float, a child of the frame at the rectangle (frame client coordinates).
    void CreateBar(TestBar& bar, const RECT& rect, UINT nID = 101, DWORD dwStyle = CBRS_ALIGN_TOP) {
        ASSERT_TRUE(
            bar.Create(nullptr, WS_CHILD | WS_VISIBLE | dwStyle, rect, m_pFrame, nID, QXVP_CBRS_FLOAT));
        platform::user::input::PumpUntilIdle();
    }

    static CPoint CenterOf(const CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect.CenterPoint();
    }

    testsupport::TempDir m_dir;
    // Deleted with its window.
    CTestDockFrame* m_pFrame = nullptr;
};

} // namespace dockingtest
