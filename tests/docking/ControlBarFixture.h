#pragma once
// What the control bar tests share: a frame that docks bars (it embeds a dock manager and answers
// for it), bars whose minimum size and docking mode a test chooses, a registry of their own in a
// temporary folder, and the mouse and keyboard through the input queue on the test clock.

#include "platform/afx/AfxWin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/registry/Registry.h"
#include "platform/user/InputDriver.h"
#include "tests/support/TempDir.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dockingtest {

class DockSiteFrame : public CFrameWnd, public CQXVPDockSiteFrame {
public:
    CQXVPDockManager* GetDockManager() override { return &m_dockManager; }
    void AdjustDockingLayout(HDWP hdwp = nullptr) override { m_dockManager.AdjustDockingLayout(hdwp); }
    BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) override {
        return m_dockManager.OnMoveMiniFrame(pMiniFrame);
    }

    BOOL CreateAt(const RECT& rect) {
        m_dockManager.Create(this);
        return Create(nullptr, L"dock site", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect);
    }

    CQXVPDockManager m_dockManager;

protected:
    // The test owns the frame; it is no heap object to delete when its window goes.
    void PostNcDestroy() override {}
};

// A bar with the size, minimum size and docking mode a test gives it.
class TestBar : public CQXVPControlBar {
public:
    void SetMinSize(CSize size) { m_sizeMin = size; }
    CSize CalcFixedLayout(BOOL, BOOL) override { return m_sizeFixed; }
    CSize m_sizeFixed{80, 24};
};

class ControlBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(1'000'000);
        setenv("ORVANE_REGISTRY_DIR", m_dir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        ASSERT_TRUE(m_frame.CreateAt(CRect(100, 100, 700, 500)));
        platform::user::input::PumpUntilIdle();
    }
    void TearDown() override {
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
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
            bar.Create(nullptr, WS_CHILD | WS_VISIBLE | dwStyle, rect, &m_frame, nID, QXVP_CBRS_FLOAT));
        platform::user::input::PumpUntilIdle();
    }

    static CPoint CenterOf(const CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect.CenterPoint();
    }

    testsupport::TempDir m_dir;
    DockSiteFrame m_frame;
};

} // namespace dockingtest
