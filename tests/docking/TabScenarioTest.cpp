// A tab group on the four-pane frame the way a user works it, with real mouse messages through the
// window system on the test clock: the tree, the list and the edit gathered as tabs of one docked
// pane; a tab dragged onto its neighbour changes places with it, a
// tab dragged off the strip floats as a pane of its own, and the caption's close button hides the
// active tab unless the frame vetoes it. Picture for looking: build/docking-tab-group.png.

#include "platform/kernel/Clock.h"
#include "tests/docking/PaneGestures.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/docking/BaseTabbedBar.h"

#include <gtest/gtest.h>

#include <utility>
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
    CRect area = ScreenRectOf(*m_pFrame);
    EXPECT_TRUE(uitest::SavePicture("docking-tab-group.png", area));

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

// Tabs gathered while floating from panes that each had a docked place: the tree and the list
// floated by their captions, then the list's frame dropped on the tree's caption, so that the list
// became a tab of the tree in the tree's shared floating frame.
class FloatingTabsTest : public dockingtest::FrameTest<CPaneTestFrame> {
protected:
    FloatingTabsTest() : FrameTest(13'500'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPDockManager::s_dockMode = 2;
        Adopt(CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        m_rectTree = ScreenRectOf(m_pFrame->m_paneTree);
        m_rectList = ScreenRectOf(m_pFrame->m_paneList);
        const CPoint ptView = ScreenRectOf(m_pFrame->m_wndView).CenterPoint();
        CQXVPMiniFrameWnd* pTreeFrame =
            dockingtest::FloatByCaption(m_pFrame->m_paneTree, ptView + CPoint(-60, -40));
        Clock::Advance(1000);
        CQXVPMiniFrameWnd* pListFrame =
            dockingtest::FloatByCaption(m_pFrame->m_paneList, ptView + CPoint(120, 80));
        Clock::Advance(1000);
        ASSERT_NE(pTreeFrame, nullptr);
        ASSERT_NE(pListFrame, nullptr);
        dockingtest::DragBy(dockingtest::CaptionOf(*pListFrame), dockingtest::CaptionOf(*pTreeFrame), 10);
        Clock::Advance(1000);
        platform::user::input::PumpUntilIdle();
        m_pTabbed = m_pFrame->m_paneList.GetParentTabbedBar();
        ASSERT_NE(m_pTabbed, nullptr) << "the list joined the tree as a tab";
        ASSERT_EQ(m_pFrame->m_paneTree.GetParentTabbedBar(), m_pTabbed);
        m_hTabbed = m_pTabbed->GetSafeHwnd();
    }

    // Where a hand double-clicks a pane's tab.
    CPoint TabOf(CQXVPDockingControlBar& pane) {
        CQXVPBaseTabWnd& tabs = *m_pTabbed->GetTabWnd();
        CRect rect;
        tabs.GetTabRect(tabs.GetTabFromHwnd(pane.GetSafeHwnd()), rect);
        tabs.ClientToScreen(rect);
        return rect.CenterPoint();
    }

    CRect m_rectTree;
    CRect m_rectList;
    CQXVPBaseTabbedBar* m_pTabbed = nullptr;
    HWND m_hTabbed = nullptr;
};

TEST_F(FloatingTabsTest, ADoubleClickOnTheCaptionSendsEveryTabBackToItsDockedPlace) {
    CQXVPMiniFrameWnd* pFrame = m_pTabbed->GetParentMiniFrame();
    ASSERT_NE(pFrame, nullptr);
    platform::user::input::DoubleClick(dockingtest::CaptionOf(*pFrame));
    platform::user::input::PumpUntilIdle();
    for (auto [pPane, rect] :
         {std::pair{&m_pFrame->m_paneTree, m_rectTree}, std::pair{&m_pFrame->m_paneList, m_rectList}}) {
        EXPECT_FALSE(pPane->IsTabbed());
        EXPECT_EQ(pPane->GetParentMiniFrame(), nullptr) << "docked again";
        EXPECT_TRUE(pPane->IsWindowVisible());
        EXPECT_EQ(ScreenRectOf(*pPane), rect);
    }
    EXPECT_FALSE(::IsWindow(m_hTabbed)) << "the emptied tabbed pane goes";
}

TEST_F(FloatingTabsTest, ADoubleClickOnATabSendsThatPaneBackAndTheOtherStaysFloating) {
    platform::user::input::DoubleClick(TabOf(m_pFrame->m_paneList));
    platform::user::input::PumpUntilIdle();
    EXPECT_FALSE(m_pFrame->m_paneList.IsTabbed());
    EXPECT_EQ(m_pFrame->m_paneList.GetParentMiniFrame(), nullptr);
    // Back in its row along the bottom, which now runs where the tree stood too.
    const CRect rectList = ScreenRectOf(m_pFrame->m_paneList);
    EXPECT_TRUE(rectList.top == m_rectList.top && rectList.bottom == m_rectList.bottom &&
                rectList.right == m_rectList.right);
    EXPECT_NE(m_pFrame->m_paneTree.GetParentMiniFrame(), nullptr) << "the tree floats on";
    EXPECT_TRUE(m_pFrame->m_paneTree.IsWindowVisible());
}

} // namespace
