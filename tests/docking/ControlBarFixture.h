#pragma once
// What the control bar tests share: the docking tests' frame, bars whose minimum size a test
// chooses, a registry of their own in a temporary folder, and the mouse and keyboard through the
// input queue on the test clock.

#include "platform/afx/AfxWin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/registry/Registry.h"
#include "platform/user/InputDriver.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockBar.h"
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

    // The frame docking on every side, and an 80 x 24 bar of the id that docks on every side too.
    void CreateDockingBar(TestBar& bar, UINT nID) {
        ASSERT_TRUE(m_pFrame->m_dockManager.EnableDocking(CBRS_ALIGN_ANY));
        CreateBar(bar, CRect(0, 0, 80, 24), nID);
        bar.EnableDocking(CBRS_ALIGN_ANY);
    }

    // The bar docked in the frame's top dock bar, laid out there.
    void DockAtTop(TestBar& bar) {
        CQXVPDockBar* pTop = m_pFrame->m_dockManager.FindDockBar(CBRS_ALIGN_TOP, TRUE);
        ASSERT_NE(pTop, nullptr);
        m_pFrame->m_dockManager.DockControlBar(&bar, pTop->GetDockBarID());
        m_pFrame->m_dockManager.AdjustDockingLayout();
        platform::user::input::PumpUntilIdle();
        ASSERT_NE(bar.GetParentDockBar(), nullptr);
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
