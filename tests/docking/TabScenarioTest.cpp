// A tab group on the four-pane frame the way a user works it, with real mouse messages through the
// window system on the test clock: the tree, the list and the edit gathered as tabs of one docked
// pane; a tab dragged onto its neighbour changes places with it, a
// tab dragged off the strip floats as a pane of its own, and the caption's close button hides the
// active tab unless the frame vetoes it. Picture for looking: build/docking-tab-group.png.

#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "tests/docking/FrameTest.h"
#include "tests/docking/MouseGestures.h"
#include "tests/docking/PaneTestFrame.h"
#include "ui/docking/BaseTabbedBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dockingtest::CPaneTestFrame;
using dockingtest::ScreenRectOf;
using platform::kernel::Clock;

class TabScenarioTest : public dockingtest::FrameTest<CPaneTestFrame> {
protected:
    TabScenarioTest() : FrameTest(13'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPDockManager::s_dockMode = 1;
        Adopt(CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        CQXVPDockingControlBar* pTabbed = nullptr;
        ASSERT_NE(m_pFrame->m_paneList.AttachToTabWnd(&m_pFrame->m_paneTree, QXVP_DM_UNKNOWN, TRUE, &pTabbed),
                  nullptr);
        ASSERT_NE(m_pFrame->m_paneEdit.AttachToTabWnd(&m_pFrame->m_paneTree, QXVP_DM_UNKNOWN, TRUE, &pTabbed),
                  nullptr);
        m_pTabbed = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pTabbed);
        ASSERT_NE(m_pTabbed, nullptr);
        m_pFrame->RecalcLayout();
        platform::user::input::PumpUntilIdle();
    }

    CQXVPBaseTabWnd& Tabs() { return *m_pTabbed->GetTabWnd(); }
    CPoint TabCenter(int iTab) {
        CRect rect;
        Tabs().GetTabRect(iTab, rect);
        Tabs().ClientToScreen(rect);
        return rect.CenterPoint();
    }
    std::vector<CString> Labels() {
        std::vector<CString> labels;
        for (int i = 0; i < Tabs().GetTabsNum(); ++i) {
            CString label;
            Tabs().GetTabLabel(i, label);
            labels.push_back(label);
        }
        return labels;
    }
    CPoint CloseButton() {
        CRect rect = m_pTabbed->FindCaptionButton(QXVP_HTCLOSE)->GetRect();
        rect.OffsetRect(ScreenRectOf(*m_pTabbed).TopLeft());
        return rect.CenterPoint();
    }
    // A pause between gestures, so that two clicks are not taken for a double click.
    static void Pause() { Clock::Advance(1000); }

    CQXVPBaseTabbedBar* m_pTabbed = nullptr;
};

TEST_F(TabScenarioTest, TabsAreReorderedByDraggingTornOffAndClosed) {
    ASSERT_EQ(Labels(), (std::vector<CString>{L"Folders", L"Results", L"Notes"}));
    std::string error;
    CRect area = ScreenRectOf(*m_pFrame);
    EXPECT_TRUE(platform::display::SaveScreenPng((dockingtest::BuildDir() / "docking-tab-group.png").string(),
                                                 &error, &area))
        << error;

    // "Folders" dragged onto "Results": the two change places, and "Folders" stays the one shown.
    dockingtest::MoveTo(TabCenter(0));
    dockingtest::DragBy(TabCenter(0), TabCenter(1));
    EXPECT_EQ(Labels(), (std::vector<CString>{L"Results", L"Folders", L"Notes"}));
    EXPECT_EQ(Tabs().GetActiveWnd(), &m_pFrame->m_paneTree);

    // "Notes" dragged up off the strip floats on its own.
    Pause();
    const CPoint ptNotes = TabCenter(2);
    dockingtest::MoveTo(ptNotes);
    dockingtest::DragBy(ptNotes, ptNotes + CPoint(120, -200));
    EXPECT_EQ(Labels(), (std::vector<CString>{L"Results", L"Folders"}));
    EXPECT_TRUE(m_pFrame->m_paneEdit.IsFloating());
    EXPECT_FALSE(m_pFrame->m_paneEdit.IsTabbed());
    EXPECT_TRUE(m_pFrame->m_paneEdit.IsWindowVisible());

    // The close button: vetoed by the frame nothing goes; allowed, the active tab is hidden.
    for (BOOL bMayClose : {FALSE, TRUE}) {
        m_pFrame->m_bMayClosePanes = bMayClose;
        Pause();
        dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
        dockingtest::Press(CloseButton());
        dockingtest::Release();
        EXPECT_EQ(Tabs().GetVisibleTabsNum(), bMayClose ? 1 : 2) << bMayClose;
    }
    EXPECT_TRUE(m_pTabbed->IsWindowVisible());
}

TEST_F(TabScenarioTest, PinningATabGroupSendsEachPaneToTheStripOnItsOwn) {
    ASSERT_TRUE(m_pFrame->m_dockManager.EnableAutoHideBars(CBRS_ALIGN_ANY));
    m_pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    platform::user::input::PumpUntilIdle();
    for (CQXVPDockingControlBar* pPane : {static_cast<CQXVPDockingControlBar*>(&m_pFrame->m_paneTree),
                                          static_cast<CQXVPDockingControlBar*>(&m_pFrame->m_paneList),
                                          static_cast<CQXVPDockingControlBar*>(&m_pFrame->m_paneEdit)}) {
        EXPECT_TRUE(pPane->IsAutoHideMode());
        EXPECT_FALSE(pPane->IsTabbed());
    }
    EXPECT_EQ(Tabs().GetTabsNum(), 0);
    EXPECT_FALSE(m_pTabbed->IsWindowVisible());
}

} // namespace
