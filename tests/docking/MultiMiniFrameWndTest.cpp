// The floating frame that panes share, on the four-pane test frame, worked with the mouse: its
// caption names a lone pane and none of two, closing it hides everything without destroying
// anything, a double click sends its panes back, and the operations that must change nothing don't.

#include "ui/docking/MultiMiniFrameWnd.h"
#include "platform/afx/AfxWin.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "tests/docking/PaneGestures.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/DockManager.h"

#include <gtest/gtest.h>

namespace {

using dockingtest::CaptionOf;
using dockingtest::CPaneTestFrame;
using dockingtest::DropBesideOnTheRight;
using dockingtest::FloatByCaption;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

// Every test starts with the tree and the edit floating in frames of their own, and the tests that
// need a shared frame call Merge first.
class MultiMiniFrameWndTest : public dockingtest::FrameTest<CPaneTestFrame> {
protected:
    MultiMiniFrameWndTest() : FrameTest(15'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // Set after the base set-up and before the frame is made. The test of the immediate mode
        // switches to 1 by itself.
        CQXVPDockManager::s_dockMode = 2;
        Adopt(CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
        // The two panes are dropped on opposite sides of the view's middle, 270 pixels apart
        // across and 130 down, so that the second frame doesn't land where it would join the
        // first.
        const CPoint ptView = ScreenRectOf(m_pFrame->m_wndView).CenterPoint();
        m_pEditFrame = FloatByCaption(Edit(), ptView + CPoint(-150, -90));
        m_pTreeFrame =
            DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, FloatByCaption(Tree(), ptView + CPoint(120, 40)));
        // The downcast of the tree's frame gives null for any frame that is not a shared one, so
        // the second of these checks also proves the kind of frame.
        ASSERT_NE(m_pEditFrame, nullptr);
        ASSERT_NE(m_pTreeFrame, nullptr);
    }

    CQXVPDockingControlBar& Tree() { return m_pFrame->m_paneTree; }
    CQXVPDockingControlBar& Edit() { return m_pFrame->m_paneEdit; }

    // The edit's frame dropped beside the tree: both share the tree's frame.
    void Merge() {
        DropBesideOnTheRight(*m_pEditFrame, Tree());
        // A failed ASSERT in a helper returns from the helper only. The calling test would go on
        // with panes that are not merged, and its own checks would then fail as well.
        ASSERT_EQ(Edit().GetParentMiniFrame(), m_pTreeFrame);
    }

    // Good only until Merge, which moves the edit out of this frame. After it the tests work with
    // the tree's frame alone.
    CQXVPMiniFrameWnd* m_pEditFrame = nullptr;
    CQXVPMultiMiniFrameWnd* m_pTreeFrame = nullptr;
};

TEST_F(MultiMiniFrameWndTest, TheCaptionNamesALonePaneAndNoneOfTwoWhichShowTheirOwnCaptions) {
    EXPECT_EQ(m_pTreeFrame->GetCaptionText(), CString(L"Folders"));
    // The frame's caption already names a lone pane, so the pane's own caption is folded away. It
    // comes back when a second pane joins, because the frame's caption can then no longer name
    // just one.
    EXPECT_EQ(Tree().GetCaptionHeight(), 0) << "a lone pane shows no caption of its own";
    EXPECT_TRUE(Tree().IsFloating());
    Merge();
    // Two panes of a frame are docked in the frame's own group, each under a caption of its own.
    for (CQXVPDockingControlBar* pPane : {&Tree(), &Edit()}) {
        EXPECT_FALSE(pPane->IsFloating());
        EXPECT_TRUE(pPane->IsDocked());
    }
    EXPECT_TRUE(m_pTreeFrame->GetCaptionText().IsEmpty());
    EXPECT_GT(Tree().GetCaptionHeight(), 0);
    EXPECT_GT(Edit().GetCaptionHeight(), 0);
    EXPECT_EQ(m_pTreeFrame->GetControlBarCount(), 2);
    EXPECT_EQ(m_pTreeFrame->GetVisibleBarCount(), 2);
}

TEST_F(MultiMiniFrameWndTest, TheFrameGivesTheFocusBackToThePaneThatHadItLast) {
    Merge();
    ::SetFocus(Edit().GetSafeHwnd());
    // The frame remembers the window handle of the pane that last had the focus. When the frame
    // itself gets the focus, it passes it on to that handle.
    EXPECT_EQ(m_pTreeFrame->GetLastFocusedBar(), Edit().GetSafeHwnd());
    ::SetFocus(m_pTreeFrame->GetSafeHwnd());
    input::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), Edit().GetSafeHwnd());
}

TEST_F(MultiMiniFrameWndTest, AFrameDroppedOnTheCaptionOfAFrameWithOnePaneJoinsThatPaneAsATab) {
    // Only the handle is kept for the check at the end, since the emptied frame is destroyed and
    // its pointer may not be used then.
    const HWND hEditFrame = m_pEditFrame->GetSafeHwnd();
    dockingtest::DragBy(CaptionOf(*m_pEditFrame), CaptionOf(*m_pTreeFrame) + CPoint(10, 0), 10);
    EXPECT_TRUE(Edit().IsTabbed());
    ASSERT_NE(Edit().GetParentTabbedBar(), nullptr);
    EXPECT_EQ(Edit().GetParentTabbedBar(), Tree().GetParentTabbedBar());
    EXPECT_EQ(Edit().GetParentTabbedBar()->GetParentMiniFrame(), m_pTreeFrame)
        << "the tabs float in the frame whose caption took them";
    input::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(hEditFrame));
}

TEST_F(MultiMiniFrameWndTest, InTheImmediateModeAFrameRestingOverAnotherMergesAfterTheDelay) {
    CQXVPDockManager::s_dockMode = 1;
    const HWND hEditFrame = m_pEditFrame->GetSafeHwnd();
    const CRect rectTree = ScreenRectOf(Tree());
    const CPoint ptFrom = CaptionOf(*m_pEditFrame);
    // Five pixels inside the tree's right edge, which asks for a place beside the tree rather than
    // for a tab.
    const CPoint ptOnto(rectTree.right - 5, rectTree.CenterPoint().y);
    dockingtest::Press(ptFrom);
    dockingtest::MoveAlong(ptFrom, ptOnto, 8);
    EXPECT_NE(Edit().GetParentMiniFrame(), m_pTreeFrame) << "nothing merges before the rest";
    // The extra 20 carries the clock clearly past the delay while the button is still down, so the
    // merge comes from resting there and not from letting go.
    Clock::Advance(CQXVPDockManager::s_paneDockDelay + 20);
    input::PumpUntilIdle();
    dockingtest::Release();
    EXPECT_EQ(Edit().GetParentMiniFrame(), m_pTreeFrame);
    EXPECT_EQ(m_pTreeFrame->GetControlBarCount(), 2);
    EXPECT_FALSE(::IsWindow(hEditFrame));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(MultiMiniFrameWndTest, AGroupDroppedOnADockedPanesCaptionBecomesItsTabs) {
    Merge();
    CQXVPDockingControlBar& list = m_pFrame->m_paneList;
    dockingtest::DragBy(CaptionOf(*m_pTreeFrame), CaptionOf(list) + CPoint(40, 0), 10);
    input::PumpUntilIdle();
    for (CQXVPDockingControlBar* pPane : {&Tree(), &Edit()}) {
        EXPECT_TRUE(pPane->IsTabbed());
        EXPECT_EQ(pPane->GetParentTabbedBar(), list.GetParentTabbedBar());
    }
    EXPECT_FALSE(m_pTreeFrame->IsWindowVisible() && ::IsWindow(m_pTreeFrame->GetSafeHwnd()));
}

TEST_F(MultiMiniFrameWndTest, AGroupDroppedAtADockedPanesEdgeDocksBesideIt) {
    Merge();
    CQXVPDockingControlBar& list = m_pFrame->m_paneList;
    const CRect rectList = ScreenRectOf(list);
    dockingtest::DragBy(CaptionOf(*m_pTreeFrame), CPoint(rectList.right - 5, rectList.CenterPoint().y), 10);
    input::PumpUntilIdle();
    EXPECT_EQ(Tree().GetParentMiniFrame(), nullptr);
    EXPECT_EQ(Edit().GetParentMiniFrame(), nullptr);
    ASSERT_NE(list.GetDefaultSlider(), nullptr);
    // Panes of one docked group share one default slider, so equal slider pointers are the test
    // for being in the same group.
    EXPECT_EQ(Tree().GetDefaultSlider(), list.GetDefaultSlider()) << "the group joined the list's group";
    EXPECT_EQ(Edit().GetDefaultSlider(), list.GetDefaultSlider());
    EXPECT_GE(ScreenRectOf(Tree()).left, ScreenRectOf(list).right) << "right of the list";
}

TEST_F(MultiMiniFrameWndTest, ADockedPaneDroppedAtTheEdgeOfAFloatingPaneJoinsItsFrame) {
    CQXVPDockingControlBar& list = m_pFrame->m_paneList;
    const CRect rectTree = ScreenRectOf(Tree());
    dockingtest::DragBy(CaptionOf(list), CPoint(rectTree.right - 5, rectTree.CenterPoint().y), 10);
    input::PumpUntilIdle();
    EXPECT_EQ(list.GetParentMiniFrame(), m_pTreeFrame);
    EXPECT_EQ(m_pTreeFrame->GetControlBarCount(), 2);
}

TEST_F(MultiMiniFrameWndTest, AFrameThatHoldsAPaneTakesNoOtherByAddingIt) {
    // A frame with a pane in it ignores a direct AddControlBar. Another pane gets in by being
    // dropped beside or onto the one that is there, which also gives it a place in the layout.
    m_pTreeFrame->AddControlBar(&m_pFrame->m_paneList);
    EXPECT_EQ(m_pTreeFrame->GetControlBarCount(), 1);
    EXPECT_NE(m_pFrame->m_paneList.GetParentMiniFrame(), m_pTreeFrame);
}

TEST_F(MultiMiniFrameWndTest, AMergeAsksForTheUserDraggingOrADragEnd) {
    // The edit's frame is shared too (every pane of the frame floats that way); any other dock
    // method merges nothing.
    for (const int nDockMethod : {0, 2, 3, 4}) {
        // The call answers TRUE although no pane has moved, so its result must not be read as a
        // sign that a merge took place. Where the edit is afterwards tells that.
        EXPECT_TRUE(m_pTreeFrame->MergeMiniFrame(m_pEditFrame, nDockMethod)) << nDockMethod;
        EXPECT_EQ(Edit().GetParentMiniFrame(), m_pEditFrame) << nDockMethod;
    }
}

TEST_F(MultiMiniFrameWndTest, ClosingTheFrameHidesItItsPanesAndSlidersAndDestroysNothing) {
    Merge();
    CQXVPCaptionButton* pClose = m_pTreeFrame->FindButton(CQXVPMiniFrameWnd::kHitClose);
    ASSERT_NE(pClose, nullptr);
    const CPoint ptClose = ScreenRectOf(*m_pTreeFrame).TopLeft() + pClose->GetRect().CenterPoint();
    dockingtest::MoveTo(ptClose);
    dockingtest::Press(ptClose);
    dockingtest::Release();
    EXPECT_TRUE(::IsWindow(m_pTreeFrame->GetSafeHwnd()));
    EXPECT_FALSE(m_pTreeFrame->IsWindowVisible());
    for (CWnd* pWnd : {static_cast<CWnd*>(&Tree()), static_cast<CWnd*>(&Edit())}) {
        EXPECT_TRUE(::IsWindow(pWnd->GetSafeHwnd()));
        // The pane's own style bit is checked because IsWindowVisible also answers no for a child
        // whose parent is hidden. Only the bit shows that the pane itself was hidden along with
        // the frame.
        EXPECT_FALSE(pWnd->GetStyle() & WS_VISIBLE);
    }
    const CObList& lstSliders = m_pTreeFrame->GetContainerManager().GetSliders();
    // Two panes side by side need one slider between them. The group keeps it through the closing,
    // hidden but still listed.
    ASSERT_EQ(lstSliders.GetCount(), 1);
    EXPECT_FALSE(static_cast<CWnd*>(lstSliders.GetHead())->GetStyle() & WS_VISIBLE);
}

TEST_F(MultiMiniFrameWndTest, ADoubleClickOnTheCaptionSendsEveryPaneBackToItsDockedPlace) {
    Merge();
    // The frame may be destroyed or just hidden after the double click. The final check therefore
    // asks the handle and accepts either.
    const HWND hShared = m_pTreeFrame->GetSafeHwnd();
    const CPoint ptCaption = CaptionOf(*m_pTreeFrame);
    dockingtest::MoveTo(ptCaption);
    input::DoubleClick(ptCaption);
    input::PumpUntilIdle();
    EXPECT_EQ(Tree().GetParentMiniFrame(), nullptr);
    EXPECT_EQ(Edit().GetParentMiniFrame(), nullptr);
    // Each pane goes back to the side where it was docked before it floated, not to where the
    // other one goes, although the two left the same frame together.
    EXPECT_EQ(Tree().GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(Edit().GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_TRUE(!::IsWindow(hShared) || !::IsWindowVisible(hShared)) << "the emptied frame goes or hides";
}

TEST_F(MultiMiniFrameWndTest, AFrameWhosePanesWentBackWaitsHiddenForThemAndShowsWithTheFirstThatReturns) {
    Merge();
    const HWND hShared = m_pTreeFrame->GetSafeHwnd();
    const CPoint ptCaption = CaptionOf(*m_pTreeFrame);
    dockingtest::MoveTo(ptCaption);
    input::DoubleClick(ptCaption);
    input::PumpUntilIdle();
    ASSERT_EQ(Edit().GetParentMiniFrame(), nullptr);
    ASSERT_TRUE(::IsWindow(hShared)) << "the panes' records still refer to its group";
    EXPECT_FALSE(::IsWindowVisible(hShared));

    // A double click on the docked edit's caption takes it back into its place in the frame.
    const CPoint ptEdit = CaptionOf(Edit());
    dockingtest::MoveTo(ptEdit);
    input::DoubleClick(ptEdit);
    input::PumpUntilIdle();
    EXPECT_EQ(Edit().GetParentMiniFrame(), m_pTreeFrame);
    EXPECT_TRUE(m_pTreeFrame->IsWindowVisible());
    // Only the edit has come back, so the frame counts one visible pane and behaves as with a lone
    // one again: its caption takes the edit's title.
    EXPECT_EQ(m_pTreeFrame->GetVisibleBarCount(), 1);
    EXPECT_EQ(m_pTreeFrame->GetCaptionText(), CString(L"Notes"));
    EXPECT_EQ(Tree().GetParentMiniFrame(), nullptr) << "the other pane stays docked";
}

} // namespace
