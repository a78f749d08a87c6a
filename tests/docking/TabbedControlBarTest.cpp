// Tabbed panes the way a user meets them: panes gathered as tabs of a tabbed pane, a tab torn off
// into a floating pane by dragging it out of the strip or double-clicking it, the pane's caption
// following the active tab, the close button hiding one tab at a time, a tabbed pane merged into
// another, and a plain window wrapped so that it can leave its tab too. Mouse through the input
// queue, on the test clock.

#include "ui/docking/TabbedControlBar.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/docking/DockingCBWrapper.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/VisualManager2003.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using dockingtest::CPaneTestFrame;
using dockingtest::Pump;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

// Each test starts from a fresh frame with one empty tabbed pane, 400 by 300, in its client area.
// Tests fill it from the frame's panes, numbered from 0, and then drive it by mouse input or
// direct calls. Posted input takes effect only once Pump has run, so checks on its result come
// after a Pump.
class TabbedControlBarTest : public dockingtest::FrameTest<CPaneTestFrame> {
protected:
    TabbedControlBarTest() : FrameTest(9'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // A torn-off pane follows the mouse itself rather than an outline.
        CQXVPDockManager::s_dockMode = 1;
        Adopt(CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        // Hidden, the view can neither cover the tabbed pane, which is placed over the same client
        // area, nor take mouse input meant for its tabs.
        m_pFrame->m_wndView.ShowWindow(SW_HIDE);
        m_pTabbed = MakeTabbed(CRect(250, 150, 650, 450), 500);
        // A fatal failure here keeps the test body from running, so tests use m_pFrame and
        // m_pTabbed without checking them again.
        ASSERT_NE(m_pTabbed, nullptr);
    }

    // A tabbed pane over the frame's client area (frame client coordinates), deleted with its window.
    CQXVPTabbedControlBar* MakeTabbed(const CRect& rect, UINT nID) {
        auto* pTabbed = new CQXVPTabbedControlBar(TRUE);
        if (!pTabbed->CreateEx(0, L"Tabs", m_pFrame, rect, TRUE, nID,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT)) {
            delete pTabbed;
            return nullptr;
        }
        return pTabbed;
    }
    // Tabs take the order of the list: {0, 1, 2} on an empty tabbed pane puts Pane(1) at tab 1. A
    // failed assertion leaves only this helper, and the calling test goes on.
    void AddPanes(CQXVPTabbedControlBar* pTabbed, std::initializer_list<int> panes) {
        for (int index : panes)
            ASSERT_TRUE(pTabbed->AddTab(m_pFrame->Pane(index)));
    }
    // GetTabRect answers in the tab window's client coordinates, while the input driver works in
    // screen coordinates, hence the conversion. The point holds only for the current layout, so it
    // is worked out again for each gesture.
    CPoint TabCenter(CQXVPBaseTabbedBar* pTabbed, int iTab) {
        CRect rect;
        pTabbed->GetTabWnd()->GetTabRect(iTab, rect);
        pTabbed->GetTabWnd()->ClientToScreen(rect);
        return rect.CenterPoint();
    }

    CQXVPTabbedControlBar* m_pTabbed = nullptr;
};

TEST_F(TabbedControlBarTest, OneTabHidesTheStripAndCannotFloat) {
    AddPanes(m_pTabbed, {0});
    CQXVPBaseTabWnd* pTabs = m_pTabbed->GetTabWnd();
    EXPECT_EQ(pTabs->GetTabsHeight(), 0);
    EXPECT_TRUE(m_pFrame->Pane(0)->IsTabbed());
    EXPECT_EQ(m_pFrame->Pane(0)->GetParentTabbedBar(), m_pTabbed);
    EXPECT_FALSE(m_pTabbed->FloatTab(m_pFrame->Pane(0), 0, QXVP_DM_UNKNOWN));
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 1);
    // The second tab brings the strip back in the same tab window, so pTabs stays good across the
    // change.
    AddPanes(m_pTabbed, {1});
    EXPECT_GT(pTabs->GetTabsHeight(), 0);
}

TEST_F(TabbedControlBarTest, CaptionFollowsTheActiveTab) {
    AddPanes(m_pTabbed, {0, 1, 2});
    // Each pane added became the active tab.
    CString caption;
    m_pTabbed->GetWindowText(caption);
    EXPECT_EQ(caption, L"Notes");
    input::MoveMouse(TabCenter(m_pTabbed, 0));
    Pump();
    input::Click(TabCenter(m_pTabbed, 0));
    Pump();
    m_pTabbed->GetWindowText(caption);
    EXPECT_EQ(caption, L"Folders");
}

// The button goes down on tab 1 and stays down through two stages: a move that leaves the strip
// but is too short to count as a drag, then a long one that tears the pane off.
TEST_F(TabbedControlBarTest, ATabDraggedOffTheStripFloatsAndAShortDragDoesNot) {
    AddPanes(m_pTabbed, {0, 1, 2});
    CQXVPDockingControlBar* pList = m_pFrame->Pane(1);
    // Taken at the tab's top edge, so that a short move already leaves the strip.
    CRect strip;
    m_pTabbed->GetTabWnd()->GetTabsRect(strip);
    m_pTabbed->GetTabWnd()->ClientToScreen(strip);
    const CPoint from(TabCenter(m_pTabbed, 1).x, strip.top + 1);
    input::MoveMouse(from);
    Pump();
    input::PressButton();
    Pump();
    // The press alone activates the tab, before any movement; Pane(2), added last, was active
    // until then.
    ASSERT_EQ(m_pTabbed->GetTabWnd()->GetActiveTab(), 1);
    // Off the strip by less than the drag distance: nothing leaves.
    ASSERT_GT(::GetSystemMetrics(SM_CYDRAG), 2);
    // From strip.top + 1 to strip.top - 1 is 2 pixels, which the assertion above keeps below the
    // system's drag distance.
    input::MoveMouse(CPoint(from.x, strip.top - 1));
    Pump();
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 3);
    // Moves up in four steps, to 40, 80, 120 and 160 pixels above the starting point. Pumping
    // after each one lets the pane tear off and then follow the mouse while the button is still
    // held.
    for (int i = 1; i <= 4; ++i) {
        input::MoveMouse(CPoint(from.x, from.y - 40 * i));
        Pump();
    }
    input::ReleaseButton();
    Pump();
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 2);
    EXPECT_FALSE(pList->IsTabbed());
    EXPECT_TRUE(pList->IsFloating());
    EXPECT_NE(pList->GetParentMiniFrame(), nullptr);
    EXPECT_TRUE(pList->IsWindowVisible());
}

// No drag is involved here, and since two of the three tabs remain, the tabbed pane itself stays
// in use.
TEST_F(TabbedControlBarTest, DoubleClickingATabFloatsIt) {
    AddPanes(m_pTabbed, {0, 1, 2});
    input::DoubleClick(TabCenter(m_pTabbed, 0));
    Pump();
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 2);
    EXPECT_TRUE(m_pFrame->Pane(0)->IsFloating());
}

TEST_F(TabbedControlBarTest, TearingTheLastButOneTabLeavesTheRemainingPaneInThePlace) {
    AddPanes(m_pTabbed, {0, 1});
    // Measured before the tear-off, because afterwards the tabbed pane is hidden and the remaining
    // pane must cover exactly this rectangle, strip included.
    const CRect rectTabbed = ScreenRectOf(*m_pTabbed);
    input::DoubleClick(TabCenter(m_pTabbed, 0));
    Pump();
    CQXVPDockingControlBar* pLeft = m_pFrame->Pane(1);
    EXPECT_FALSE(pLeft->IsTabbed());
    EXPECT_EQ(ScreenRectOf(*pLeft), rectTabbed);
    EXPECT_TRUE(pLeft->IsWindowVisible());
    EXPECT_FALSE(m_pTabbed->IsWindowVisible());
}

TEST_F(TabbedControlBarTest, TheCloseButtonHidesOneTabAtATime) {
    AddPanes(m_pTabbed, {0, 1, 2});
    m_pTabbed->OnPressCloseButton();
    EXPECT_EQ(m_pTabbed->GetVisibleTabsNum(), 2);
    EXPECT_TRUE(m_pTabbed->IsWindowVisible());
    // Two more presses take the visible count from 2 to 0, and with no visible tab left the tabbed
    // pane hides itself.
    m_pTabbed->OnPressCloseButton();
    m_pTabbed->OnPressCloseButton();
    EXPECT_EQ(m_pTabbed->GetVisibleTabsNum(), 0);
    EXPECT_FALSE(m_pTabbed->IsWindowVisible());
}

TEST_F(TabbedControlBarTest, AMergedTabbedPaneGivesUpItsTabsKeepingHiddenOnesHidden) {
    AddPanes(m_pTabbed, {0});
    CQXVPTabbedControlBar* pOther = MakeTabbed(CRect(10, 10, 200, 200), 501);
    ASSERT_NE(pOther, nullptr);
    AddPanes(pOther, {1, 2, 3});
    pOther->GetTabWnd()->ShowTab(1, FALSE);
    // The merge destroys this window and the object along with it, so the handle is kept to check
    // that, and pOther must not be used after AddTab.
    const HWND hOther = pOther->GetSafeHwnd();
    // FALSE is the expected answer for a merge even though the tabs do move over: pOther itself
    // does not become a tab.
    EXPECT_FALSE(m_pTabbed->AddTab(pOther));
    EXPECT_FALSE(::IsWindow(hOther));
    ASSERT_EQ(m_pTabbed->GetTabsNum(), 4);
    // The moved tabs follow the one already there, so Pane(2), tab 1 in the other tabbed pane,
    // lands at 1 + 1 = 2, still hidden.
    EXPECT_EQ(m_pTabbed->GetTabWnd()->GetTabWnd(2), m_pFrame->Pane(2));
    EXPECT_FALSE(m_pTabbed->GetTabWnd()->IsTabVisible(2));
    EXPECT_TRUE(m_pTabbed->GetTabWnd()->IsTabVisible(3));
}

TEST_F(TabbedControlBarTest, RestoredTabsBringInTheirPaneFromWhereverItIsInTheSavedOrder) {
    // Where the edit is when the saved tabs are applied.
    enum Where { kDocked, kFloating, kAutoHidden, kInOtherTabs };
    const std::pair<Where, const char*> cases[] = {{kDocked, "docked in a place of its own"},
                                                   {kFloating, "floating"},
                                                   {kAutoHidden, "auto-hidden"},
                                                   {kInOtherTabs, "a tab of another tabbed pane"}};
    for (const auto& [where, name] : cases) {
        SCOPED_TRACE(name);
        // Gives each case a frame of its own. The first pass tears down what the framework set up,
        // and the last setup is left for the framework to tear down, so the calls stay paired.
        TearDown();
        SetUp();
        ASSERT_TRUE(m_pFrame->m_dockManager.EnableAutoHideBars(CBRS_ALIGN_ANY));
        AddPanes(m_pTabbed, {0, 1});
        if (where == kFloating) {
            ASSERT_TRUE(m_pFrame->Pane(2)->FloatControlBar(CRect(700, 500, 900, 700), QXVP_DM_UNKNOWN));
        } else if (where == kAutoHidden) {
            ASSERT_NE(m_pFrame->Pane(2)->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
        } else if (where == kInOtherTabs) {
            CQXVPDockingControlBar* pOther = nullptr;
            // Joins panes 2 and 3 in a second tabbed pane, which the edit must leave when the
            // saved tabs claim it.
            ASSERT_NE(m_pFrame->Pane(3)->AttachToTabWnd(m_pFrame->Pane(2), QXVP_DM_UNKNOWN, TRUE, &pOther),
                      nullptr);
        }
        Pump();
        std::vector<CQXVPRestoredTabInfo> tabs(3);
        // The edit comes first although panes 0 and 1 already hold tabs 0 and 1, so applying the
        // list must insert a tab ahead of existing ones, not just append it.
        const int order[] = {2, 0, 1};
        for (int i = 0; i < 3; ++i) {
            tabs[i].m_nControlBarID = m_pFrame->Pane(order[i])->GetDlgCtrlID();
            m_pFrame->Pane(order[i])->GetWindowText(tabs[i].m_strText);
        }
        m_pTabbed->GetTabWnd()->SetRestoredTabs(tabs, 0, 0);
        m_pTabbed->ApplyRestoredTabInfo(TRUE);
        // A layout that still counted the edit among its own panes would move it out of the tab
        // here, which the rectangle check at the end would show.
        m_pFrame->RecalcLayout();
        Pump();

        CQXVPDockingControlBar* pEdit = m_pFrame->Pane(2);
        ASSERT_EQ(m_pTabbed->GetTabsNum(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m_pTabbed->GetTabWnd()->GetTabWnd(i), m_pFrame->Pane(order[i])) << "tab " << i;
        EXPECT_EQ(m_pTabbed->GetTabWnd()->GetActiveTab(), 0);
        EXPECT_FALSE(pEdit->IsAutoHideMode());
        EXPECT_EQ(pEdit->GetParentTabbedBar(), m_pTabbed);
        EXPECT_TRUE(pEdit->IsWindowVisible());
        CRect rectInside;
        // The intersection equals the edit's own rectangle only if the edit lies wholly inside the
        // tabbed pane; an empty intersection fails as well.
        EXPECT_TRUE(rectInside.IntersectRect(ScreenRectOf(*pEdit), ScreenRectOf(*m_pTabbed)) &&
                    rectInside == ScreenRectOf(*pEdit))
            << "the frame's layout leaves it in its tab";
    }
}

// The tab holds a wrapper pane rather than the plain window. The wrapper takes over the window's
// ID, 600, and GetBarByTabNum with TRUE looks through it to the window inside.
TEST_F(TabbedControlBarTest, APlainDetachableWindowIsWrappedAndFillsItsWrapper) {
    dockingtest::CPlainWnd plain(RGB(10, 200, 10));
    ASSERT_TRUE(plain.CreateIn(m_pFrame, 600));
    m_pTabbed->GetTabWnd()->AddTab(&plain, L"Plain", static_cast<UINT>(-1), TRUE);
    auto* pWrapper = DYNAMIC_DOWNCAST(CQXVPDockingCBWrapper, m_pTabbed->GetTabWnd()->GetTabWnd(0));
    ASSERT_NE(pWrapper, nullptr);
    EXPECT_EQ(pWrapper->GetWrappedWnd(), &plain);
    EXPECT_EQ(m_pTabbed->GetBarByTabNum(0, TRUE), &plain);
    EXPECT_EQ(pWrapper->GetDlgCtrlID(), 600);
    // Resizing only the wrapper shows that it passes its new client size on to the window it
    // wraps.
    pWrapper->SetWindowPos(nullptr, 0, 0, 140, 90, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    pWrapper->GetClientRect(client);
    EXPECT_EQ(ScreenRectOf(plain).Size(), client.Size());
    ::DestroyWindow(pWrapper->GetSafeHwnd());
}

TEST_F(TabbedControlBarTest, AChangeOfLookRestylesEveryLiveTabbedPane) {
    AddPanes(m_pTabbed, {0, 1});
    // Set to something other than the usual 2, so that the change of look has a visible effect to
    // check.
    m_pTabbed->GetTabWnd()->SetTabBorderSize(6);
    ASSERT_EQ(m_pTabbed->GetTabWnd()->GetTabBorderSize(), 6);
    CRuntimeClass* pOldLook = CQXVPVisualManager::GetDefaultManager();
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager2003));
    // The look asks for no border size of its own, so the tab windows take the usual 2.
    EXPECT_EQ(m_pTabbed->GetTabWnd()->GetTabBorderSize(), 2);
    // The default look is shared by the whole program, so the old one is put back for the tests
    // that follow. The check above is not fatal, so this line runs even when it fails.
    CQXVPVisualManager::SetDefaultManager(pOldLook);
}

} // namespace
