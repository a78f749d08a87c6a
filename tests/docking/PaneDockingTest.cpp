// Docked panes, their caption buttons and their sliders, worked with the mouse on the four-pane
// test frame through the input queue.

#include "platform/afx/AfxWin.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/docking/BarContainer.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/docking/TabbedControlBar.h"
#include "ui/foundation/RegisteredMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using dockingtest::CPaneTestFrame;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

class PaneDockingTest : public dockingtest::FrameTest<CPaneTestFrame> {
protected:
    PaneDockingTest() : FrameTest(9'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    // The frame's client area in screen coordinates, the same as ScreenRectOf gives, so that the
    // tests can compare the two directly.
    CRect ClientRect() const {
        CRect rect;
        m_pFrame->GetClientRect(rect);
        m_pFrame->ClientToScreen(rect);
        return rect;
    }
};

// The pane under test: the tree, docked alone at the left edge.
TEST_F(PaneDockingTest, EachPaneDocksAtItsEdgeBesideASliderAndTheViewTakesTheRest) {
    const CRect rectClient = ClientRect();
    const int w = CQXVPSlider::s_defaultWidth;
    // The rows stand in the order of docking, which the loop depends on: each pane is placed in
    // what the ones before it left, and rectFree follows that step by step.
    const struct {
        int pane;
        DWORD align;
    } cases[] = {{0, CBRS_ALIGN_LEFT}, {1, CBRS_ALIGN_BOTTOM}, {2, CBRS_ALIGN_RIGHT}, {3, CBRS_ALIGN_TOP}};
    CRect rectFree = rectClient;
    for (const auto& c : cases) {
        CQXVPDockingControlBar* pPane = m_pFrame->Pane(c.pane);
        CQXVPSlider* pSlider = pPane->GetDefaultSlider();
        ASSERT_NE(pSlider, nullptr) << c.pane;
        EXPECT_TRUE(pSlider->IsDefault());
        EXPECT_EQ(pSlider->GetCurrentAlignment(), c.align);
        EXPECT_EQ(pPane->GetCurrentAlignment(), c.align);
        // A pane at the left or right gets a vertical slider, one at the top or bottom a horizontal one.
        EXPECT_EQ(pSlider->IsHorizontal(), (c.align & CBRS_ORIENT_HORZ) != 0);
        const CRect rectPane = ScreenRectOf(*pPane);
        const CRect rectSlider = ScreenRectOf(*pSlider);
        // The slider lies along the pane's inner edge, as long as the pane, and the free area shrinks.
        switch (c.align) {
        case CBRS_ALIGN_LEFT:
            EXPECT_EQ(rectPane.left, rectFree.left);
            // The slider begins where the pane ends. With a pane from 0 to 200 and a slider 4
            // wide, the slider takes 200 to 204 and the free area then starts at 204.
            EXPECT_EQ(rectSlider, CRect(rectPane.right, rectPane.top, rectPane.right + w, rectPane.bottom));
            rectFree.left = rectSlider.right;
            break;
        case CBRS_ALIGN_RIGHT:
            EXPECT_EQ(rectPane.right, rectFree.right);
            // On the right and at the bottom the slider lies before the pane, towards the view, so
            // the free area ends where the slider begins.
            EXPECT_EQ(rectSlider, CRect(rectPane.left - w, rectPane.top, rectPane.left, rectPane.bottom));
            rectFree.right = rectSlider.left;
            break;
        case CBRS_ALIGN_TOP:
            EXPECT_EQ(rectPane.top, rectFree.top);
            EXPECT_EQ(rectSlider, CRect(rectPane.left, rectPane.bottom, rectPane.right, rectPane.bottom + w));
            rectFree.top = rectSlider.bottom;
            break;
        case CBRS_ALIGN_BOTTOM:
            EXPECT_EQ(rectPane.bottom, rectFree.bottom);
            EXPECT_EQ(rectSlider, CRect(rectPane.left, rectPane.top - w, rectPane.right, rectPane.top));
            rectFree.bottom = rectSlider.top;
            break;
        }
    }
    // Panes docked in turn: the tree takes the whole height, the list what is left of the bottom.
    EXPECT_EQ(ScreenRectOf(*m_pFrame->Pane(0)).Height(), rectClient.Height());
    // After four panes and four sliders the remaining rectangle must be exactly the view's, with
    // no gap and no overlap.
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView), rectFree);
}

TEST_F(PaneDockingTest, TheCloseButtonStandsAtTheCaptionsRightEndAndTheMenuButtonIsNeverShown) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    const CRect rectPane = ScreenRectOf(pane);
    // A hidden button stays in the pane's list with m_bHidden set. The count is therefore 3 even
    // though the menu button is not shown.
    ASSERT_EQ(pane.GetCaptionButtonCount(), 3);
    CQXVPCaptionButton* pClose = pane.FindCaptionButton(QXVP_HTCLOSE);
    ASSERT_NE(pClose, nullptr);
    ASSERT_FALSE(pClose->m_bHidden);
    const CSize sizeButton = CQXVPCaptionButton::GetSize();
    EXPECT_EQ(sizeButton, CSize(13, 13));
    EXPECT_EQ(pClose->GetRect().right, rectPane.Width() - CQXVPDockingControlBar::s_captionButtonGap);
    // The button is centred in the caption with whole numbers: for a caption 20 high and a button
    // of 13, the top is (20 - 13) / 2 = 3.
    EXPECT_EQ(pClose->GetRect().top, (pane.GetCaptionHeight() - sizeButton.cy) / 2);
    EXPECT_TRUE(pane.FindCaptionButton(QXVP_HTMENU)->m_bHidden);
    // The client area starts below the caption.
    CRect rectClient;
    pane.GetClientRect(rectClient);
    pane.ClientToScreen(rectClient);
    EXPECT_EQ(rectClient.top, rectPane.top + pane.GetCaptionHeight());
    EXPECT_GT(pane.GetCaptionHeight(), sizeButton.cy);
}

TEST_F(PaneDockingTest, APaneThatMayNotCloseShowsNoCloseButtonUnlessUnusableButtonsAreShown) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneEdit;
    pane.SetControlBarStyle(pane.GetControlBarStyle() & ~QXVP_CBRS_CLOSE);
    for (BOOL bHide : {TRUE, FALSE}) {
        CQXVPDockingControlBar::s_hideUnusableButtons = bHide;
        // Nothing moves here. SWP_FRAMECHANGED has the pane work out its non-client area again,
        // and that is when the hidden flags follow the changed setting.
        pane.SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        EXPECT_EQ(pane.FindCaptionButton(QXVP_HTCLOSE)->m_bHidden, bHide);
    }
    // The setting is shared by all panes, so it is put back for the tests that follow.
    CQXVPDockingControlBar::s_hideUnusableButtons = TRUE;
}

// Where a user aims at a caption button: its middle, on the screen.
CPoint CentreOnScreen(const CQXVPDockingControlBar& pane, UINT nHit) {
    // The button's rectangle is counted from the window's corner, caption included. The caller
    // must ask for a button that the pane has, since the result of the search is used unchecked.
    CRect rect = pane.FindCaptionButton(nHit)->GetRect();
    rect.OffsetRect(ScreenRectOf(pane).TopLeft());
    return rect.CenterPoint();
}

// A pane that notes where its bar menu was asked for and whether its menu button stood dropped
// meanwhile.
class CMenuPane : public dockingtest::CTestPane {
public:
    BOOL OnShowControlBarMenu(CPoint point) override {
        ++m_nMenus;
        m_ptMenu = point;
        // The flag is read during the call because the button stands dropped only while the menu
        // is up. After the release the test finds it cleared.
        m_bDroppedWhileShown = FindCaptionButton(QXVP_HTMENU)->m_bDroppedDown;
        return TRUE;
    }

    int m_nMenus = 0;
    CPoint m_ptMenu;
    BOOL m_bDroppedWhileShown = FALSE;
};

class PaneMenuButtonTest : public PaneDockingTest {
protected:
    void SetUp() override {
        PaneDockingTest::SetUp();
        // The setting is shared by all panes. It is saved before the first change, and TearDown
        // puts it back.
        m_bSavedShowMenu = CQXVPDockingControlBar::s_showMenuButton;
        // A fifth pane, docked at the left side as the tree is, so the tests can use a pane of
        // their own class in the ordinary frame.
        ASSERT_TRUE(m_pane.CreateIn(m_pFrame, 405, L"Menu", CSize(180, 200)));
        m_pFrame->m_dockManager.DockControlBar(&m_pane, AFX_IDW_DOCKBAR_LEFT);
        input::PumpUntilIdle();
    }

    void TearDown() override {
        CQXVPDockingControlBar::s_showMenuButton = m_bSavedShowMenu;
        PaneDockingTest::TearDown();
    }

    // Changing the shared setting alone leaves the buttons as they are. The pane is made to work
    // out its frame again so that the menu button appears or goes.
    void ShowMenuButton(BOOL bShow) {
        CQXVPDockingControlBar::s_showMenuButton = bShow;
        m_pane.SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        input::PumpUntilIdle();
    }

    // The pane object is part of the fixture, so it outlives the frame that TearDown destroys.
    CMenuPane m_pane;
    BOOL m_bSavedShowMenu = FALSE;
};

TEST_F(PaneMenuButtonTest, TheMenuButtonOpensTheBarMenuJustBelowItsBottomCornerOnTheReadingSide) {
    ShowMenuButton(TRUE);
    CQXVPCaptionButton* pMenu = m_pane.FindCaptionButton(QXVP_HTMENU);
    ASSERT_FALSE(pMenu->m_bHidden);
    // The menu button stands left of the close button.
    EXPECT_LE(pMenu->GetRect().right, m_pane.FindCaptionButton(QXVP_HTCLOSE)->GetRect().left);
    // Left to right the menu hangs from the button's bottom-left corner, right to left from its
    // bottom-right one.
    for (BOOL bRightToLeft : {FALSE, TRUE}) {
        if (bRightToLeft)
            m_pane.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        // The rectangle is read again in each turn, since the switch to right-to-left may have
        // placed the button elsewhere.
        CRect rectButton = pMenu->GetRect();
        rectButton.OffsetRect(ScreenRectOf(m_pane).TopLeft());
        // A full second passes between the clicks so that the second press is not taken for the
        // end of a double click.
        Clock::Advance(1000);
        dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
        dockingtest::Press(rectButton.CenterPoint());
        EXPECT_TRUE(pMenu->m_bPushed);
        // The press only pushes the button in; the count still stands at what the turns before
        // left, 0 and then 1. The menu comes with the release.
        EXPECT_EQ(m_pane.m_nMenus, bRightToLeft ? 1 : 0);
        dockingtest::Release();
        EXPECT_EQ(m_pane.m_nMenus, bRightToLeft ? 2 : 1);
        // For a button from 100 to 113 whose bottom is at 50, the menu is asked for at 100,51 left
        // to right and at 113,51 right to left.
        EXPECT_EQ(m_pane.m_ptMenu,
                  CPoint(bRightToLeft ? rectButton.right : rectButton.left, rectButton.bottom + 1));
        EXPECT_TRUE(m_pane.m_bDroppedWhileShown);
        EXPECT_FALSE(pMenu->m_bDroppedDown);
        EXPECT_FALSE(pMenu->m_bPushed);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_TRUE(m_pane.IsWindowVisible());
    }
}

TEST_F(PaneMenuButtonTest, NoMenuOpensWhenTheButtonIsReleasedElsewhereOrIsNotShown) {
    ShowMenuButton(TRUE);
    CRect rectButton = m_pane.FindCaptionButton(QXVP_HTMENU)->GetRect();
    rectButton.OffsetRect(ScreenRectOf(m_pane).TopLeft());
    const CPoint ptMenu = rectButton.CenterPoint();
    dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    dockingtest::Press(ptMenu);
    // The pointer leaves the button while the mouse is down. The release then counts for nothing,
    // and the capture taken by the press has to be given back all the same.
    dockingtest::MoveTo(ptMenu + CPoint(-60, 40));
    dockingtest::Release();
    EXPECT_EQ(m_pane.m_nMenus, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    // Hidden, the button is no button: a click where it stood is a click on the caption.
    ShowMenuButton(FALSE);
    EXPECT_TRUE(m_pane.FindCaptionButton(QXVP_HTMENU)->m_bHidden);
    Clock::Advance(1000);
    dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    // The same spot as before is clicked, now without a button on it. The pane must neither open
    // its menu nor close or float.
    dockingtest::Press(ptMenu);
    dockingtest::Release();
    EXPECT_EQ(m_pane.m_nMenus, 0);
    EXPECT_TRUE(m_pane.IsWindowVisible());
    EXPECT_FALSE(m_pane.IsFloating());
}

TEST_F(PaneDockingTest, HoveringTheCloseButtonLightsItAndLeavingItGivesTheMouseBack) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    CQXVPCaptionButton* pClose = pane.FindCaptionButton(QXVP_HTCLOSE);
    // The pointer starts over the view, so the next move is a real entry onto the button.
    dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    dockingtest::MoveTo(CentreOnScreen(pane, QXVP_HTCLOSE));
    EXPECT_TRUE(pClose->m_bFocused);
    // The pane holds the mouse while a button is lit. Without the capture it would not be told
    // that the pointer had moved off to another window, and the button would stay lit.
    EXPECT_EQ(::GetCapture(), pane.GetSafeHwnd());
    dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    EXPECT_FALSE(pClose->m_bFocused);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PaneDockingTest, TheCloseButtonHidesThePaneUnlessTheFrameVetoesIt) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    const CRect rectViewBefore = ScreenRectOf(m_pFrame->m_wndView);
    // The refusal is tried first, because the second turn hides the pane and leaves no button to
    // press.
    for (BOOL bMayClose : {FALSE, TRUE}) {
        m_pFrame->m_bMayClosePanes = bMayClose;
        dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
        const CPoint ptClose = CentreOnScreen(pane, QXVP_HTCLOSE);
        // A pause between the clicks, or the second would be the end of a double click.
        Clock::Advance(1000);
        dockingtest::Press(ptClose);
        EXPECT_TRUE(pane.FindCaptionButton(QXVP_HTCLOSE)->m_bPushed);
        dockingtest::Release();
        // The pane's own visibility bit is tested: still set after the refusal, cleared after the
        // agreed closing.
        EXPECT_EQ((pane.GetStyle() & WS_VISIBLE) != 0, !bMayClose) << bMayClose;
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    // The view takes the room the closed pane and its slider left.
    const CRect rectViewAfter = ScreenRectOf(m_pFrame->m_wndView);
    // The tree was alone at the left, so the view now starts at the client area's left edge. Its
    // right side is held by another pane and stays.
    EXPECT_EQ(rectViewAfter.left, ClientRect().left);
    EXPECT_EQ(rectViewAfter.right, rectViewBefore.right);
    EXPECT_FALSE(pane.GetDefaultSlider()->IsWindowVisible());
}

TEST_F(PaneDockingTest, ACloseButtonReleasedOffTheButtonDoesNothing) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    const CPoint ptClose = CentreOnScreen(pane, QXVP_HTCLOSE);
    dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    dockingtest::Press(ptClose);
    dockingtest::MoveTo(ptClose + CPoint(-60, 40));
    dockingtest::Release();
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PaneDockingTest, TheDefaultSliderWidensItsGroupAndTheViewGivesTheRoom) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    CQXVPSlider* pSlider = pane.GetDefaultSlider();
    const CRect rectPane = ScreenRectOf(pane);
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    const CPoint ptGrip = ScreenRectOf(*pSlider).CenterPoint();
    dockingtest::DragBy(ptGrip, ptGrip + CPoint(50, 0));
    // What the pane gains the view loses on the same side: 50 pixels to the right widen the pane
    // by 50 and move the view's left side by 50, while its right side stays.
    EXPECT_EQ(ScreenRectOf(pane).Width(), rectPane.Width() + 50);
    EXPECT_EQ(ScreenRectOf(*pSlider).left, rectPane.right + 50);
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView).left, rectView.left + 50);
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView).right, rectView.right);
}

TEST_F(PaneDockingTest, AGroupOfTwoSideBySideWidenedByItsDefaultSliderStaysAsItIsAtTheNextLayouts) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    ASSERT_TRUE(edit.DockNextToBar(&tree, CBRS_ALIGN_RIGHT));
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    ASSERT_EQ(ScreenRectOf(tree).top, ScreenRectOf(edit).top) << "the notes stand beside the tree";
    const int nGroupRight = ScreenRectOf(edit).right;
    const CPoint ptGrip = ScreenRectOf(*tree.GetDefaultSlider()).CenterPoint();
    // An odd distance can't be split into two equal whole parts between the panes. Any rounding
    // that a later layout would do differently therefore shows up.
    dockingtest::DragBy(ptGrip, ptGrip + CPoint(51, 0));
    const CRect rectTree = ScreenRectOf(tree);
    const CRect rectEdit = ScreenRectOf(edit);
    EXPECT_EQ(rectEdit.right, nGroupRight + 51);
    // Two passes, because a layout that shifted the panes by a pixel each time might go unnoticed
    // in one.
    for (int nPass = 0; nPass < 2; ++nPass) {
        // A layout at the same size moves nothing, whatever share the group kept from before.
        m_pFrame->RecalcLayout();
        platform::user::input::PumpUntilIdle();
        EXPECT_EQ(ScreenRectOf(tree), rectTree) << "pass " << nPass;
        EXPECT_EQ(ScreenRectOf(edit), rectEdit) << "pass " << nPass;
    }
}

TEST_F(PaneDockingTest, TheDefaultSliderStopsWhereFourPixelsOfTheClientAreaStayFree) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    CQXVPSlider* pSlider = pane.GetDefaultSlider();
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    const CPoint ptGrip = ScreenRectOf(*pSlider).CenterPoint();
    // The drag aims 100 pixels past the view's right side, so it is the limit that stops the
    // slider and not the mouse.
    dockingtest::DragBy(ptGrip, CPoint(rectView.right + 100, ptGrip.y));
    const CRect rectSlider = ScreenRectOf(*pSlider);
    EXPECT_LE(rectSlider.right, rectView.right - CQXVPSlider::s_minClientMargin);
    // A tolerance of 2 pixels below the limit. If the view ends at 600 and the margin is 4, the
    // slider's right side has to lie from 594 to 596.
    EXPECT_GE(rectSlider.right, rectView.right - CQXVPSlider::s_minClientMargin - 2);
    EXPECT_EQ(ScreenRectOf(pane).right, rectSlider.left);
}

TEST_F(PaneDockingTest, EscapeDuringASliderDragLeavesThePanesWhereTheyWere) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    CQXVPSlider* pSlider = pane.GetDefaultSlider();
    const CRect rectPane = ScreenRectOf(pane);
    const CPoint ptGrip = ScreenRectOf(*pSlider).CenterPoint();
    dockingtest::Press(ptGrip);
    dockingtest::MoveAlong(ptGrip, ptGrip + CPoint(80, 0), 4);
    EXPECT_TRUE(pSlider->IsTracking());
    // The test sends the cancel message straight to the slider in the middle of the drag. The
    // release that follows must then find no drag to finish, or the pane would be resized after
    // all.
    pSlider->SendMessage(WM_CANCELMODE);
    dockingtest::Release();
    EXPECT_FALSE(pSlider->IsTracking());
    EXPECT_EQ(ScreenRectOf(pane), rectPane);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Two panes in one group: the edit pane docked below the tree.
class PaneGroupTest : public PaneDockingTest {
protected:
    void SetUp() override {
        PaneDockingTest::SetUp();
        // The edit leaves the right side of the frame and joins the tree's group at the left.
        // Tests built on this fixture can count on one group with two panes and one slider between
        // them.
        ASSERT_TRUE(m_pFrame->m_paneEdit.DockNextToBar(&m_pFrame->m_paneTree, CBRS_ALIGN_BOTTOM));
        input::PumpUntilIdle();
    }
};

TEST_F(PaneGroupTest, APaneDockedBelowAnotherTakesAtMostHalfItsHeightWithASliderBetween) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    // The group has a single default slider, the one towards the view. The slider between the
    // panes belongs to the group's manager instead.
    EXPECT_EQ(edit.GetDefaultSlider(), tree.GetDefaultSlider());
    const CRect rectTree = ScreenRectOf(tree);
    const CRect rectEdit = ScreenRectOf(edit);
    const int w = CQXVPSlider::s_defaultWidth;
    EXPECT_EQ(rectTree.top, ClientRect().top);
    EXPECT_EQ(rectEdit.bottom, ClientRect().bottom);
    // The panes are stacked with exactly a slider's width between them: a tree that ends at 250
    // and a slider of 4 put the edit's top at 254.
    EXPECT_EQ(rectEdit.top, rectTree.bottom + w);
    EXPECT_LE(rectEdit.Height(), ClientRect().Height() / 2);
    EXPECT_EQ(rectEdit.left, rectTree.left);
    EXPECT_EQ(rectEdit.right, rectTree.right);
    CQXVPBarContainerManager* pManager = tree.GetDefaultSlider()->GetContainerManager();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(pManager->GetControlBars().GetCount(), 2);
    // The manager lists only the sliders inside the group. The default slider is not among them,
    // so two panes make one entry.
    ASSERT_EQ(pManager->GetSliders().GetCount(), 1);
    auto* pInner = static_cast<CQXVPSlider*>(pManager->GetSliders().GetHead());
    EXPECT_EQ(ScreenRectOf(*pInner), CRect(rectTree.left, rectTree.bottom, rectTree.right, rectEdit.top));
    EXPECT_TRUE(pInner->IsHorizontal());
}

TEST_F(PaneGroupTest, TheGroupLeavesNoEmptyAreaUnlessAPaneIsSqueezedToNothing) {
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    CQXVPBarContainerManager* pManager = edit.GetDefaultSlider()->GetContainerManager();
    ASSERT_NE(pManager, nullptr);
    CRect rectEmpty;
    pManager->GetEmptyArea(rectEmpty);
    EXPECT_TRUE(rectEmpty.IsRectEmpty()) << rectEmpty.left << "," << rectEmpty.top;
    // A pane with no height still counts for the group as tall as its least height, which nothing
    // covers now.
    const CRect rectEdit = ScreenRectOf(edit);
    // The size is set on the window directly and no new layout of the frame is asked for, which
    // leaves an area that the group claims and no pane covers.
    edit.SetWindowPos(nullptr, 0, 0, rectEdit.Width(), 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CSize sizeMin;
    edit.GetMinSize(sizeMin);
    ASSERT_GT(sizeMin.cy, 0);
    pManager->GetEmptyArea(rectEmpty);
    // The empty area begins at the edit's old top and is as tall as the pane's least height: from
    // 300 to 320 for a top of 300 and a minimum of 20.
    EXPECT_EQ(rectEmpty, CRect(rectEdit.left, rectEdit.top, rectEdit.right, rectEdit.top + sizeMin.cy));
}

TEST_F(PaneGroupTest, ANewInnerSliderTakesTheNextFreeIdAndNeverOneTheGroupUses) {
    CQXVPBarContainerManager* pManager = m_pFrame->m_paneTree.GetDefaultSlider()->GetContainerManager();
    ASSERT_NE(pManager, nullptr);
    const int nInGroup = static_cast<CQXVPSlider*>(pManager->GetSliders().GetHead())->GetSliderID();
    // The counter is shared by all sliders, so its value depends on what ran before. It is raised
    // above the group's own id to give the table a known start.
    const int nNext = std::max(CQXVPSlider::s_nextSliderID, nInGroup + 1);
    CQXVPSlider::s_nextSliderID = nNext;
    const CRect rect(0, 0, 40, 4);
    // The rows build on one another. With 10 as the next id and 5 in the group: asking for none
    // gives 10; 20 is kept and moves the next to 21; 15 is kept and the next stays 21; 5 is taken,
    // so 21 is given; 10 is taken by now, so 22 is given and 23 comes next.
    const struct {
        int asked;
        int given;
        int nextAfter;
    } cases[] = {
        {-1, nNext, nNext + 1},               // none asked: the next free id
        {nNext + 10, nNext + 10, nNext + 11}, // one past the next: kept, and the next moves beyond it
        {nNext + 5, nNext + 5, nNext + 11},   // one below the next that nobody uses: kept
        {nInGroup, nNext + 11, nNext + 12},   // one the group uses: the next free id instead
        {nNext, nNext + 12, nNext + 13},      // one made here before: likewise
    };
    std::vector<CQXVPSlider*> made;
    for (const auto& c : cases) {
        CQXVPSlider* pSlider = pManager->CreateSlider(rect, 1, c.asked);
        ASSERT_NE(pSlider, nullptr) << c.asked;
        made.push_back(pSlider);
        EXPECT_EQ(pSlider->GetSliderID(), c.given) << c.asked;
        EXPECT_EQ(CQXVPSlider::s_nextSliderID, c.nextAfter) << c.asked;
        EXPECT_EQ(pSlider->GetContainerManager(), pManager);
        EXPECT_TRUE(pSlider->IsWindowVisible());
    }
    // One slider was there from the start and each row added one, so the list holds 1 + 5 = 6.
    EXPECT_EQ(pManager->GetSliders().GetCount(), 1 + static_cast<INT_PTR>(std::size(cases)));
    // A slider's window gone, it leaves the group's list.
    for (CQXVPSlider* pSlider : made)
        pSlider->DestroyWindow();
    EXPECT_EQ(pManager->GetSliders().GetCount(), 1);
}

TEST_F(PaneGroupTest, AnInnerSliderDraggedWithinItsLimitsResizesThePanesOnBothSides) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    CQXVPBarContainerManager* pManager = tree.GetDefaultSlider()->GetContainerManager();
    auto* pInner = static_cast<CQXVPSlider*>(pManager->GetSliders().GetHead());
    const CRect rectTree = ScreenRectOf(tree);
    const CRect rectEdit = ScreenRectOf(edit);
    const CPoint ptGrip = ScreenRectOf(*pInner).CenterPoint();
    dockingtest::DragBy(ptGrip, ptGrip + CPoint(0, -60));
    // The slider passes room from one pane to the other: the tree ends 60 higher, the edit starts
    // 60 higher, and the edit's bottom, the end of the group, stays.
    EXPECT_EQ(ScreenRectOf(tree).bottom, rectTree.bottom - 60);
    EXPECT_EQ(ScreenRectOf(edit).top, rectEdit.top - 60);
    EXPECT_EQ(ScreenRectOf(edit).bottom, rectEdit.bottom);
    EXPECT_EQ(ScreenRectOf(*pInner).top, rectTree.bottom - 60);

    // Far past the top: the tree keeps its minimum height.
    const CPoint ptGrip2 = ScreenRectOf(*pInner).CenterPoint();
    dockingtest::DragBy(ptGrip2, CPoint(ptGrip2.x, ClientRect().top - 50));
    CSize sizeMin;
    tree.GetMinSize(sizeMin);
    EXPECT_GE(ScreenRectOf(tree).Height(), sizeMin.cy);
    // Even when the limit stops the slider short of the mouse, the edit must begin right where the
    // slider ends.
    EXPECT_EQ(ScreenRectOf(edit).top, ScreenRectOf(*pInner).bottom);
    EXPECT_EQ(ScreenRectOf(edit).bottom, rectEdit.bottom);
}

TEST_F(PaneGroupTest, HidingOnePaneOfAGroupGivesTheOtherTheWholeRoomAndShowingItRestoresTheSplit) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CRect rectTree = ScreenRectOf(tree);
    const CRect rectEdit = ScreenRectOf(edit);
    edit.ShowControlBar(FALSE, FALSE, FALSE);
    input::PumpUntilIdle();
    // The tree takes over the room of the hidden pane and that of the slider between them, down to
    // the edit's former bottom.
    EXPECT_EQ(ScreenRectOf(tree), CRect(rectTree.left, rectTree.top, rectTree.right, rectEdit.bottom));
    edit.ShowControlBar(TRUE, FALSE, FALSE);
    input::PumpUntilIdle();
    EXPECT_EQ(ScreenRectOf(edit).bottom, rectEdit.bottom);
    EXPECT_EQ(ScreenRectOf(tree).top, rectTree.top);
    // Only the outer edges are compared exactly. The pane that comes back may have a slightly
    // different height than before, so the division itself is checked only for order and for not
    // being empty.
    EXPECT_GT(ScreenRectOf(edit).Height(), 0);
    EXPECT_LT(ScreenRectOf(tree).bottom, ScreenRectOf(edit).top);
}

} // namespace

namespace {

// Where a user takes a pane to drag it: its caption, left of the buttons.
CPoint DragPointOf(const CQXVPDockingControlBar& pane) {
    // Thirty pixels from the left and half way down the caption, which keeps clear of the buttons
    // at its right end.
    const CRect rect = ScreenRectOf(pane);
    return CPoint(rect.left + 30, rect.top + pane.GetCaptionHeight() / 2);
}

TEST_F(PaneDockingTest, AttachingAPaneToAnotherMakesATabbedBarInTheTargetsPlace) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CRect rectTree = ScreenRectOf(tree);
    CQXVPDockingControlBar* pTabbed = nullptr;
    // The edit must be out of its docked place before it is attached, as it can't be part of its
    // old group and of the tabs at once.
    edit.UndockControlBar(FALSE);
    // The call returns the pane that was attached. The tabbed bar made to hold both comes back
    // through the last argument.
    EXPECT_EQ(edit.AttachToTabWnd(&tree, QXVP_DM_UNKNOWN, TRUE, &pTabbed), &edit);
    input::PumpUntilIdle();
    auto* pTabbedBar = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pTabbed);
    ASSERT_NE(pTabbedBar, nullptr);
    EXPECT_TRUE(pTabbedBar->IsKindOf(RUNTIME_CLASS(CQXVPTabbedControlBar)));
    EXPECT_EQ(ScreenRectOf(*pTabbedBar), rectTree);
    ASSERT_EQ(pTabbedBar->GetTabsNum(), 2);
    // The pane that was there first has tab 0 and the one that joined has tab 1.
    EXPECT_EQ(pTabbedBar->GetBarByTabNum(0), &tree);
    EXPECT_EQ(pTabbedBar->GetBarByTabNum(1), &edit);
    EXPECT_TRUE(tree.IsTabbed());
    EXPECT_TRUE(edit.IsTabbed());
    // The tabbed bar took the tree's place in its group.
    ASSERT_NE(pTabbedBar->GetDefaultSlider(), nullptr);
    // FindContainer reports through bLeft on which side of its node the bar stands. The argument
    // is required, but here only the node matters.
    BOOL bLeft = FALSE;
    EXPECT_NE(pTabbedBar->GetDefaultSlider()->GetContainerManager()->FindContainer(pTabbedBar, bLeft),
              nullptr);
}

TEST_F(PaneDockingTest, APaneDraggedByItsCaptionIntoTheViewFloats) {
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CPoint ptFrom = DragPointOf(edit);
    const CPoint ptTo = ScreenRectOf(m_pFrame->m_wndView).CenterPoint();
    dockingtest::DragBy(ptFrom, ptTo, 8);
    EXPECT_NE(edit.GetParentMiniFrame(), nullptr);
    EXPECT_TRUE(edit.IsFloating());
    // A default slider goes with a docked place, so a pane floating in its own frame has none.
    EXPECT_EQ(edit.GetDefaultSlider(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The room it left goes to the view.
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView).right, ClientRect().right);
}

TEST_F(PaneDockingTest, APaneDroppedOnAnotherPanesCaptionBecomesItsTab) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    dockingtest::DragBy(DragPointOf(edit), DragPointOf(tree) + CPoint(20, 0), 8);
    EXPECT_TRUE(edit.IsTabbed());
    EXPECT_TRUE(tree.IsTabbed());
    ASSERT_NE(edit.GetParentTabbedBar(), nullptr);
    EXPECT_EQ(edit.GetParentTabbedBar(), tree.GetParentTabbedBar());
}

TEST_F(PaneDockingTest, APaneDroppedNearAnotherPanesBottomEdgeDocksBelowIt) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CRect rectTree = ScreenRectOf(tree);
    // Five pixels above the tree's bottom edge is near enough to ask for the place below it. A
    // drop on the middle of the pane docks nothing.
    dockingtest::DragBy(DragPointOf(edit), CPoint(rectTree.CenterPoint().x, rectTree.bottom - 5), 8);
    EXPECT_FALSE(edit.IsFloating());
    EXPECT_EQ(edit.GetDefaultSlider(), tree.GetDefaultSlider());
    EXPECT_EQ(ScreenRectOf(edit).left, rectTree.left);
    EXPECT_GT(ScreenRectOf(edit).top, ScreenRectOf(tree).bottom);
}

TEST_F(PaneDockingTest, WithCtrlHeldAPaneDroppedOnAnotherNeitherJoinsItNorDocksBesideIt) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CRect rectTree = ScreenRectOf(tree);
    // The same two kinds of drop that make a tab and dock a pane below in the tests before, so
    // Ctrl is the only difference.
    const CPoint drops[] = {DragPointOf(tree) + CPoint(20, 0),
                            CPoint(rectTree.CenterPoint().x, rectTree.bottom - 5)};
    for (const CPoint& ptDrop : drops) {
        // The first drop leaves the edit floating. It has to be docked again so that the second
        // drop also starts from a docked pane.
        if (edit.IsFloating()) {
            m_pFrame->m_dockManager.DockControlBar(&edit, AFX_IDW_DOCKBAR_RIGHT);
            input::PumpUntilIdle();
        }
        ASSERT_FALSE(edit.IsFloating());
        Clock::Advance(1000);
        const CPoint ptCaption = DragPointOf(edit);
        dockingtest::Press(ptCaption);
        dockingtest::MoveAlong(ptCaption, ptDrop, 8);
        // Ctrl goes down only after the last move, just before the release, so it is the key's
        // state at the end of the drag that has to count.
        input::PressKey(VK_CONTROL);
        input::PumpUntilIdle();
        dockingtest::Release();
        // The key must be let go again, or it would still be held for the next drag.
        input::ReleaseKey(VK_CONTROL);
        input::PumpUntilIdle();
        // It floats where it was let go, as a pane dropped on no pane does.
        EXPECT_TRUE(edit.IsFloating()) << ptDrop.y;
        EXPECT_FALSE(edit.IsTabbed()) << ptDrop.y;
        EXPECT_FALSE(tree.IsTabbed()) << ptDrop.y;
        EXPECT_NE(edit.GetDefaultSlider(), tree.GetDefaultSlider()) << ptDrop.y;
        EXPECT_EQ(ScreenRectOf(tree), rectTree) << ptDrop.y;
    }
}

TEST_F(PaneDockingTest, APaneDroppedOnTheMiddleOfAnotherStaysWhereItWasDropped) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    dockingtest::DragBy(DragPointOf(edit), ScreenRectOf(tree).CenterPoint(), 8);
    // Near the tree's middle a drop asks for neither a tab nor a place at an edge, so the edit
    // ends up outside the tree's group.
    EXPECT_NE(edit.GetDefaultSlider(), tree.GetDefaultSlider());
    EXPECT_FALSE(edit.IsTabbed());
}

} // namespace

namespace {

// A pane floated by a caption drag into the view, and the floating frame that holds it.
class FloatingPaneTest : public PaneDockingTest {
protected:
    void SetUp() override {
        PaneDockingTest::SetUp();
        // The drag starts at the caption and ends in the middle of the view, where no other pane
        // takes the edit.
        dockingtest::DragBy(DragPointOf(m_pFrame->m_paneEdit),
                            ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 8);
        m_pMiniFrame = m_pFrame->m_paneEdit.GetParentMiniFrame();
        ASSERT_NE(m_pMiniFrame, nullptr);
        // Time passes so that the first press of a test on the new frame's caption is not joined
        // with the drag's press into a double click.
        Clock::Advance(1000);
    }

    // Where a user takes the floating frame: its caption, left of its buttons.
    CPoint FrameCaption() const {
        const CRect rect = ScreenRectOf(*m_pMiniFrame);
        // The frame's caption begins below its top border, so the point is put 2 pixels lower than
        // half the caption's height.
        return CPoint(rect.left + 30, rect.top + m_pMiniFrame->GetCaptionHeight() / 2 + 2);
    }

    CQXVPMiniFrameWnd* m_pMiniFrame = nullptr;
};

TEST_F(FloatingPaneTest, AFloatingPaneDroppedOnAPanesCaptionJoinsItAsATab) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    dockingtest::DragBy(FrameCaption(), DragPointOf(tree) + CPoint(20, 0), 8);
    EXPECT_TRUE(edit.IsTabbed());
    ASSERT_NE(tree.GetParentTabbedBar(), nullptr);
    EXPECT_EQ(edit.GetParentTabbedBar(), tree.GetParentTabbedBar());
}

TEST_F(FloatingPaneTest, AFloatingPaneDroppedNearAPanesEdgeDocksBesideIt) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CRect rectTree = ScreenRectOf(tree);
    dockingtest::DragBy(FrameCaption(), CPoint(rectTree.CenterPoint().x, rectTree.bottom - 5), 8);
    EXPECT_EQ(edit.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(edit.GetDefaultSlider(), tree.GetDefaultSlider());
    EXPECT_GT(ScreenRectOf(edit).top, ScreenRectOf(tree).bottom);
    // The edit gets the lower part of the tree's former room, so its bottom is where the tree's
    // bottom was before the drop.
    EXPECT_EQ(ScreenRectOf(edit).bottom, rectTree.bottom);
}

TEST_F(FloatingPaneTest, ADockedPaneDroppedNearAFloatingPanesEdgeJoinsItsFrameOnlyWhenItMayShareOne) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const DWORD dwStyle = tree.GetBarStyle();
    // The pane that may not share goes first. It ends up floating alone, so it is docked at the
    // left again before the second turn, which needs a docked pane to drag.
    for (BOOL bMayShare : {FALSE, TRUE}) {
        if (tree.IsFloating()) {
            m_pFrame->m_dockManager.DockControlBar(&tree, AFX_IDW_DOCKBAR_LEFT);
            input::PumpUntilIdle();
        }
        ASSERT_FALSE(tree.IsFloating());
        // CBRS_FLOAT_MULTI is the style that lets a pane float together with others. The original
        // value is saved outside the loop, so the second turn gets it back unchanged.
        tree.SetBarStyle(bMayShare ? dwStyle : dwStyle & ~CBRS_FLOAT_MULTI);
        Clock::Advance(1000);
        const CRect rectEdit = ScreenRectOf(edit);
        dockingtest::DragBy(DragPointOf(tree), CPoint(rectEdit.CenterPoint().x, rectEdit.bottom - 5), 8);
        EXPECT_EQ(tree.GetParentMiniFrame() == m_pMiniFrame, bMayShare);
        if (!bMayShare) {
            EXPECT_TRUE(tree.IsFloating()) << "it floats alone where it was let go";
        }
        EXPECT_EQ(edit.GetParentMiniFrame(), m_pMiniFrame);
    }
    // This looks at the second turn, the only one in which the tree joined the edit's frame.
    EXPECT_GT(ScreenRectOf(tree).top, ScreenRectOf(edit).bottom) << "it joins below the edit";
}

TEST_F(PaneDockingTest, InTheImmediateModeAPaneFloatingAloneDocksWhereItsFrameIsHeldAndGoesOnBeingDragged) {
    // Where the edit's own floating frame is held still: at the frame's left edge, near the tree's
    // bottom edge, on the tree's caption.
    enum Where { kFrameEdge, kBelowTree, kTreeCaption };
    const std::pair<Where, const char*> cases[] = {{kFrameEdge, "at the frame's left edge"},
                                                   {kBelowTree, "near the tree's bottom edge"},
                                                   {kTreeCaption, "on the tree's caption"}};
    for (const auto& [where, name] : cases) {
        SCOPED_TRACE(name);
        // Each case needs a fresh frame, so the fixture is taken down and set up again by hand.
        // The first TearDown pairs with the SetUp that the test framework ran. The pane references
        // are taken only after that, because they belong to the new frame.
        TearDown();
        SetUp();
        CQXVPDockManager::s_dockMode = 1;
        CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
        CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
        // A pane made without the style that lets it share a floating frame floats in one alone.
        edit.SetBarStyle(edit.GetBarStyle() & ~CBRS_FLOAT_MULTI);
        // This member names the class of frame the pane makes when it floats. The assertion after
        // the drag confirms that it is the plain one and not the shared kind.
        edit.m_pMiniFrameRTC = RUNTIME_CLASS(CQXVPMiniFrameWnd);
        dockingtest::DragBy(DragPointOf(edit), ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 8);
        CQXVPMiniFrameWnd* pMiniFrame = edit.GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, nullptr);
        ASSERT_FALSE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CQXVPMultiMiniFrameWnd)));
        Clock::Advance(1000);

        const CRect rectTree = ScreenRectOf(tree);
        // One target for each case: 3 pixels inside the client area's left edge, 5 above the
        // tree's bottom, or a spot on the tree's caption.
        const CPoint ptTo = where == kFrameEdge   ? CPoint(ClientRect().left + 3, rectTree.CenterPoint().y)
                            : where == kBelowTree ? CPoint(rectTree.CenterPoint().x, rectTree.bottom - 5)
                                                  : DragPointOf(tree) + CPoint(20, 0);
        const CRect rectFrame = ScreenRectOf(*pMiniFrame);
        const CPoint ptFrom(rectFrame.left + 30, rectFrame.top + pMiniFrame->GetCaptionHeight() / 2 + 2);
        dockingtest::Press(ptFrom);
        dockingtest::MoveAlong(ptFrom, ptTo, 8);
        // Held still past the docking delay, on the test clock.
        dockingtest::RunClock(300);
        EXPECT_EQ(edit.GetParentMiniFrame(), nullptr) << "docked while the button is still down";
        // Once the pane has become a tab, the test makes no claim about the drag, because the pane
        // then belongs to a tabbed bar.
        if (where != kTreeCaption) {
            EXPECT_TRUE(edit.IsDragMode()) << "the docked pane goes on being dragged";
        }
        // Letting go must not undo the docking that has already happened. The checks below find
        // the pane where it was put while the button was down.
        dockingtest::Release();
        input::PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(edit.GetParentMiniFrame(), nullptr);
        if (where == kFrameEdge) {
            EXPECT_EQ(edit.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
            EXPECT_EQ(ScreenRectOf(edit).left, ClientRect().left);
        } else if (where == kBelowTree) {
            EXPECT_EQ(edit.GetDefaultSlider(), tree.GetDefaultSlider());
            EXPECT_GT(ScreenRectOf(edit).top, ScreenRectOf(tree).bottom);
        } else {
            EXPECT_TRUE(edit.IsTabbed());
            EXPECT_EQ(edit.GetParentTabbedBar(), tree.GetParentTabbedBar());
        }
    }
}

TEST_F(FloatingPaneTest, DoubleClickingTheFloatingCaptionPutsThePaneBackWhereItWas) {
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    // Both clicks land on the floating frame's caption. The pane returns to the right side, where
    // it was docked before the fixture floated it.
    input::DoubleClick(FrameCaption());
    input::PumpUntilIdle();
    EXPECT_EQ(edit.GetParentMiniFrame(), nullptr);
    ASSERT_NE(edit.GetDefaultSlider(), nullptr);
    EXPECT_EQ(edit.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(ScreenRectOf(edit).right, ClientRect().right);
    EXPECT_TRUE(edit.IsWindowVisible());
}

} // namespace

namespace {

TEST_F(PaneDockingTest, EscapeDuringACaptionDragLeavesThePaneDocked) {
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CRect rectEdit = ScreenRectOf(edit);
    const CPoint ptFrom = DragPointOf(edit);
    dockingtest::Press(ptFrom);
    dockingtest::MoveAlong(ptFrom, ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 6);
    // The move has to have started a real drag; otherwise Escape would have nothing to cancel and
    // the test would pass for the wrong reason.
    EXPECT_TRUE(edit.IsDragMode());
    input::PressKey(VK_ESCAPE);
    input::PumpUntilIdle();
    // The button comes up after the cancel, over the view, where a live drag would have floated
    // the pane.
    dockingtest::Release();
    EXPECT_FALSE(edit.IsDragMode());
    EXPECT_EQ(edit.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(ScreenRectOf(edit), rectEdit);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PaneDockingTest, InTheImmediateModeACaptionDragFloatsThePaneOnlyPastTheDragThreshold) {
    CQXVPDockManager::s_dockMode = 1;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CPoint ptFrom = DragPointOf(edit);
    // The system's drag threshold. A move of exactly this much in both directions still counts as
    // a click, so the first drag leaves the pane docked; the second one, 80 by 60, goes well past
    // it.
    const CSize sizeDrag(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    dockingtest::DragBy(ptFrom, ptFrom + CPoint(-sizeDrag.cx, sizeDrag.cy), 2);
    EXPECT_EQ(edit.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    Clock::Advance(1000);
    dockingtest::DragBy(ptFrom, ptFrom + CPoint(-80, 60), 6);
    EXPECT_NE(edit.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace

namespace {

TEST_F(PaneDockingTest, HidingTheBarsHidesThePanesAndTheirSlidersUnlessTheSettingKeepsThem) {
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    // The setting is shared by all dock managers, so its value is kept and put back after the
    // loop.
    const BOOL bSaved = CQXVPDockManager::s_hideDockingPanesToo;
    for (BOOL bPanesToo : {TRUE, FALSE}) {
        CQXVPDockManager::s_hideDockingPanesToo = bPanesToo;
        // The frame hides its bars (full screen, print preview) and lays itself out again.
        ASSERT_TRUE(m_pFrame->m_dockManager.ShowControlBars(FALSE));
        m_pFrame->RecalcLayout();
        input::PumpUntilIdle();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(m_pFrame->Pane(i)->IsWindowVisible(), !bPanesToo) << i;
            EXPECT_EQ(m_pFrame->Pane(i)->GetDefaultSlider()->IsWindowVisible(), !bPanesToo) << i;
        }
        // The view fills the whole client area only when the panes are hidden too. Otherwise they
        // keep their room and the two rectangles differ.
        EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView) == ClientRect(), bPanesToo);
        ASSERT_TRUE(m_pFrame->m_dockManager.ShowControlBars(TRUE));
        m_pFrame->RecalcLayout();
        input::PumpUntilIdle();
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(m_pFrame->Pane(i)->IsWindowVisible()) << i;
        // Showing the bars again must give the very same layout in both turns, whether the panes
        // had been hidden or had stayed.
        EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView), rectView);
    }
    CQXVPDockManager::s_hideDockingPanesToo = bSaved;
}

} // namespace

namespace {

TEST_F(PaneDockingTest, APaneDestroyedWhileTheBarsAreHiddenIsNotShownAgain) {
    ASSERT_TRUE(m_pFrame->m_dockManager.ShowControlBars(FALSE));
    input::PumpUntilIdle();
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    // The pane goes while it is hidden. Whatever the manager noted about the bars to show again
    // must not bring this one back or refer to its window.
    edit.DestroyWindow();
    input::PumpUntilIdle();
    ASSERT_TRUE(m_pFrame->m_dockManager.ShowControlBars(TRUE));
    m_pFrame->RecalcLayout();
    input::PumpUntilIdle();
    EXPECT_EQ(edit.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_pFrame->m_paneTree.IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_paneList.IsWindowVisible());
    // A destroyed pane leaves the manager's list, so later passes over the bars no longer meet it.
    EXPECT_EQ(m_pFrame->m_dockManager.GetControlBars().Find(&edit), nullptr);
    // The edit stood alone at the right, and its room now goes to the view.
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView).right, ClientRect().right);
}

} // namespace

namespace {

TEST_F(PaneGroupTest, APaneFloatedOutOfAGroupGoesBackIntoItsPlaceOnADoubleClick) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CRect rectTree = ScreenRectOf(tree);
    const CRect rectEdit = ScreenRectOf(edit);
    dockingtest::DragBy(DragPointOf(edit), ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 8);
    CQXVPMiniFrameWnd* pMiniFrame = edit.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    // The tree takes the whole group while the edit floats.
    EXPECT_EQ(ScreenRectOf(tree).bottom, rectEdit.bottom);
    Clock::Advance(1000);
    const CRect rectFrame = ScreenRectOf(*pMiniFrame);
    input::DoubleClick(CPoint(rectFrame.left + 30, rectFrame.top + pMiniFrame->GetCaptionHeight() / 2 + 2));
    input::PumpUntilIdle();
    EXPECT_EQ(edit.GetParentMiniFrame(), nullptr);
    // Having the tree's default slider again means that the edit returned to its group and was not
    // docked beside it as a group of its own.
    EXPECT_EQ(edit.GetDefaultSlider(), tree.GetDefaultSlider());
    EXPECT_EQ(ScreenRectOf(edit).left, rectTree.left);
    EXPECT_EQ(ScreenRectOf(edit).bottom, rectEdit.bottom);
    EXPECT_GT(ScreenRectOf(edit).top, ScreenRectOf(tree).bottom);
    EXPECT_EQ(ScreenRectOf(tree).top, rectTree.top);
}

// The group's panes in list order.
std::vector<CQXVPDockingControlBar*> ListedPanes(const CQXVPBarContainerManager& manager) {
    std::vector<CQXVPDockingControlBar*> panes;
    // GetNext hands out the current entry and moves the position on, so the loop needs no step of
    // its own and ends when the position becomes null.
    for (POSITION pos = manager.GetControlBars().GetHeadPosition(); pos != nullptr;)
        panes.push_back(static_cast<CQXVPDockingControlBar*>(manager.GetControlBars().GetNext(pos)));
    return panes;
}

TEST_F(PaneGroupTest, APaneBackInItsGroupIsListedAfterTheNearestPaneThatPrecededItAndIsStillThere) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    CQXVPDockingControlBar& list = m_pFrame->m_paneList;
    ASSERT_TRUE(list.DockNextToBar(&edit, CBRS_ALIGN_BOTTOM));
    input::PumpUntilIdle();
    CQXVPBarContainerManager* pManager = tree.GetDefaultSlider()->GetContainerManager();
    ASSERT_NE(pManager, nullptr);
    using Panes = std::vector<CQXVPDockingControlBar*>;
    // The starting order that the two turns are measured against. The list was docked below the
    // edit and so comes last.
    ASSERT_EQ(ListedPanes(*pManager), (Panes{&tree, &edit, &list}));
    const CPoint ptView = ScreenRectOf(m_pFrame->m_wndView).CenterPoint();
    // The pane that preceded the edit is there: the edit comes back right after it. Then it is
    // gone too: the edit comes back at the head.
    for (BOOL bTreeStays : {TRUE, FALSE}) {
        dockingtest::DragBy(DragPointOf(edit), ptView, 8);
        CQXVPMiniFrameWnd* pMiniFrame = edit.GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, nullptr) << bTreeStays;
        if (!bTreeStays) {
            Clock::Advance(1000);
            // The tree is dropped 120 pixels below the edit's frame so that the two end up in
            // separate frames; sharing one would spoil the case.
            dockingtest::DragBy(DragPointOf(tree), ptView + CPoint(0, 120), 8);
            ASSERT_NE(tree.GetParentMiniFrame(), nullptr);
            ASSERT_NE(tree.GetParentMiniFrame(), pMiniFrame);
        }
        EXPECT_EQ(ListedPanes(*pManager), bTreeStays ? (Panes{&tree, &list}) : (Panes{&list}));
        Clock::Advance(1000);
        const CRect rectFrame = ScreenRectOf(*pMiniFrame);
        input::DoubleClick(
            CPoint(rectFrame.left + 30, rectFrame.top + pMiniFrame->GetCaptionHeight() / 2 + 2));
        input::PumpUntilIdle();
        ASSERT_EQ(edit.GetParentMiniFrame(), nullptr) << bTreeStays;
        // Traced through: from tree, edit, list the edit leaves tree, list and comes back second.
        // With the tree gone as well, only the list is left, and the edit comes back before it.
        EXPECT_EQ(ListedPanes(*pManager), bTreeStays ? (Panes{&tree, &edit, &list}) : (Panes{&edit, &list}));
        Clock::Advance(1000);
    }
}

TEST_F(PaneGroupTest, ANodeLeftWithOnePaneAndNoRecordOfItCollapsesIntoItsParent) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    CQXVPDockingControlBar& list = m_pFrame->m_paneList;
    ASSERT_TRUE(list.DockNextToBar(&edit, CBRS_ALIGN_BOTTOM));
    input::PumpUntilIdle();
    CQXVPBarContainerManager* pManager = tree.GetDefaultSlider()->GetContainerManager();
    ASSERT_NE(pManager, nullptr);
    // The root, the node of the tree and the edit, and below it the node of the edit and the list.
    ASSERT_EQ(pManager->CountContainers(), 3);
    BOOL bLeft = FALSE;
    CQXVPBarContainer* pEditNode = pManager->FindContainer(&edit, bLeft);
    ASSERT_NE(pEditNode, nullptr);
    EXPECT_TRUE(bLeft);
    CQXVPBarContainer* pParent = pEditNode->GetParentContainer();
    ASSERT_NE(pParent, nullptr);
    // The slider's handle is taken now, because the slider is destroyed when its node collapses
    // and could not be asked for it afterwards.
    const HWND hInnerSlider = pEditNode->GetSlider()->GetSafeHwnd();
    // Floated, the list keeps its node alive for its way back.
    dockingtest::DragBy(DragPointOf(list), ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 8);
    ASSERT_NE(list.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(pManager->CountContainers(), 3);
    // The one reference is held by the floating list's record of where it was docked. As long as
    // it stands, the half-empty node is not removed.
    EXPECT_EQ(pManager->GetTotalRefCount(), 1);
    // Docked elsewhere and floated from there, its record names its new place and lets the node
    // go: the node's parent holds the edit in its place.
    m_pFrame->m_dockManager.DockControlBar(&list, AFX_IDW_DOCKBAR_TOP);
    input::PumpUntilIdle();
    ASSERT_EQ(list.GetParentMiniFrame(), nullptr);
    ASSERT_NE(list.GetDefaultSlider(), tree.GetDefaultSlider());
    Clock::Advance(1000);
    dockingtest::DragBy(DragPointOf(list), ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 8);
    ASSERT_NE(list.GetParentMiniFrame(), nullptr);
    // The node of the edit and the list is gone from the tree of nodes. Its parent now holds the
    // tree on the left and the edit directly on the right, so bLeft comes back FALSE.
    EXPECT_EQ(pManager->CountContainers(), 2);
    EXPECT_EQ(pManager->GetTotalRefCount(), 0);
    EXPECT_EQ(pManager->FindContainer(&edit, bLeft), pParent);
    EXPECT_FALSE(bLeft);
    // The node object can still be asked after the collapse: it is marked as disposed and has
    // given up its slider.
    EXPECT_TRUE(pEditNode->IsDisposed());
    EXPECT_EQ(pEditNode->GetSlider(), nullptr);
    EXPECT_FALSE(::IsWindow(hInnerSlider));
    EXPECT_EQ(ListedPanes(*pManager), (std::vector<CQXVPDockingControlBar*>{&tree, &edit}));
}

TEST_F(PaneGroupTest, WhenTheLastPaneOfANodeGoesThePaneAboveTakesTheWholeGroup) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    CQXVPDockingControlBar& list = m_pFrame->m_paneList;
    ASSERT_TRUE(list.DockNextToBar(&edit, CBRS_ALIGN_BOTTOM));
    input::PumpUntilIdle();
    const CRect rectTree = ScreenRectOf(tree);
    // The list is the lowest pane, so its bottom is that of the whole group. The tree must reach
    // it once the other two are gone.
    const int nGroupBottom = ScreenRectOf(list).bottom;
    const CPoint ptView = ScreenRectOf(m_pFrame->m_wndView).CenterPoint();
    // The list goes, then the edit: the node below the tree is empty, and the tree closes the gap.
    dockingtest::DragBy(DragPointOf(list), ptView, 8);
    ASSERT_NE(list.GetParentMiniFrame(), nullptr);
    Clock::Advance(1000);
    // The edit floats below the list's frame, whose height follows its caption's font.
    const CPoint ptBelowList(ptView.x, ScreenRectOf(*list.GetParentMiniFrame()).bottom + 20);
    dockingtest::DragBy(DragPointOf(edit), ptBelowList, 8);
    ASSERT_NE(edit.GetParentMiniFrame(), nullptr);
    ASSERT_NE(edit.GetParentMiniFrame(), list.GetParentMiniFrame());
    const CRect rectAfter = ScreenRectOf(tree);
    // All four sides are compared: the tree grows downwards only, and the group's width stays the
    // same.
    EXPECT_EQ(rectAfter.top, rectTree.top);
    EXPECT_EQ(rectAfter.bottom, nGroupBottom);
    EXPECT_EQ(rectAfter.left, rectTree.left);
    EXPECT_EQ(rectAfter.right, rectTree.right);
    // No slider of the group stands in the room any more.
    CQXVPBarContainerManager* pManager = tree.GetDefaultSlider()->GetContainerManager();
    // The sliders may stay in the group's list, since the floated panes may come back. They only
    // have to be hidden.
    for (POSITION pos = pManager->GetSliders().GetHeadPosition(); pos != nullptr;)
        EXPECT_FALSE(static_cast<CQXVPSlider*>(pManager->GetSliders().GetNext(pos))->IsWindowVisible());
}

TEST_F(PaneGroupTest, APaneShownAgainTakesHalfTheNodeAtMostAndOnePercentMoreThanItsShareBelowThat) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    // The full height of the group, from the tree's top to the edit's bottom, with the slider
    // between them included.
    const int nGroup = ScreenRectOf(edit).bottom - ScreenRectOf(tree).top;
    const int w = CQXVPSlider::s_defaultWidth;
    // A share above one half is cut to 50. One below it comes out a point higher, so 30 is shown
    // as 31.
    const struct {
        int share;
        int shown;
    } cases[] = {{100, 50}, {50, 50}, {30, 31}};
    for (const auto& c : cases) {
        edit.ShowControlBar(FALSE, FALSE, FALSE);
        input::PumpUntilIdle();
        ASSERT_EQ(ScreenRectOf(tree).bottom - ScreenRectOf(tree).top, nGroup) << c.share;
        // The share is set while the pane is hidden, so that it is the one used when the pane is
        // shown again.
        edit.SetSizeShare(c.share);
        edit.ShowControlBar(TRUE, FALSE, FALSE);
        input::PumpUntilIdle();
        // The tree gives up the edit's share of the group; the slider stands between them.
        const int nTree = nGroup - nGroup * c.shown / 100;
        EXPECT_EQ(ScreenRectOf(tree).Height(), nTree) << c.share;
        EXPECT_EQ(ScreenRectOf(edit).top, ScreenRectOf(tree).bottom + w) << c.share;
        EXPECT_EQ(ScreenRectOf(edit).bottom, ScreenRectOf(tree).top + nGroup) << c.share;
    }
}

TEST_F(PaneDockingTest, RenamingATabbedPaneRenamesItsTab) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    edit.UndockControlBar(FALSE);
    CQXVPDockingControlBar* pTabbed = nullptr;
    ASSERT_EQ(edit.AttachToTabWnd(&tree, QXVP_DM_UNKNOWN, TRUE, &pTabbed), &edit);
    CQXVPBaseTabWnd* pTabWnd = static_cast<CQXVPBaseTabbedBar*>(pTabbed)->GetTabWnd();
    ASSERT_NE(pTabWnd, nullptr);
    edit.SetWindowText(L"Jottings");
    CString strLabel;
    // The edit joined the tree, so its tab is the second one, with index 1.
    ASSERT_TRUE(pTabWnd->GetTabLabel(1, strLabel));
    EXPECT_EQ(strLabel, CString(L"Jottings"));
}

} // namespace

namespace {

// The caption tooltip's text for a tool, as the pane answers its own tooltip (and no other).
CString TipText(CQXVPDockingControlBar& pane, UINT_PTR nTool) {
    HWND hTip = nullptr;
    // Tooltips are top-level windows, and others may exist besides this pane's. Each one found is
    // the starting point for the next search, until none is left.
    while ((hTip = ::FindWindowExW(nullptr, hTip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = hTip;
        // The request is made as if it came from the tooltip found. The structure is cleared for
        // each window, so a text in it can only be this pane's answer to its own tooltip.
        info.hdr.idFrom = nTool;
        info.hdr.code = TTN_NEEDTEXTW;
        pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        if (info.lpszText != nullptr)
            return CString(info.lpszText);
    }
    // A text that no button has, so a failing comparison says plainly that no tooltip was
    // answered.
    return L"<no answer>";
}

TEST_F(PaneDockingTest, TheCaptionTooltipNamesEachButtonAndAutoHideAllOnlyWithCtrlWhereAllowed) {
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    EXPECT_EQ(TipText(pane, 1), CString(L"Close"));
    EXPECT_EQ(TipText(pane, 2), CString(L"Auto Hide"));
    EXPECT_EQ(TipText(pane, 3), CString(L"Menu"));
    input::PressKey(VK_CONTROL);
    input::PumpUntilIdle();
    // The text is made up at the moment it is asked for, so the same tool gives another name as
    // soon as Ctrl is down, without the tooltip being set up again.
    EXPECT_EQ(TipText(pane, 2), CString(L"Auto Hide All"));
    // Ctrl is still held here, so only the pane's setting can turn the text back to the plain one.
    pane.EnableAutoHideAll(FALSE);
    EXPECT_EQ(TipText(pane, 2), CString(L"Auto Hide"));
    input::ReleaseKey(VK_CONTROL);
    input::PumpUntilIdle();
}

} // namespace

namespace {

// The frame's former window procedure. A window procedure has no argument for such data, so it is
// kept outside the test, where the replacement can reach it.
WNDPROC g_pfnFrameProc = nullptr;

// A frame that takes the close of a pane on itself: it answers the close message non-zero.
LRESULT FrameHandlingCloseProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A non-zero answer tells the pane that its frame has dealt with the close, so the pane stays
    // as it is. Every other message goes on to the former procedure, since the frame still has to
    // work as usual.
    if (message == QXVM_ON_PRESS_CLOSE_BUTTON)
        return 1;
    return ::CallWindowProcW(g_pfnFrameProc, hWnd, message, wParam, lParam);
}

TEST_F(PaneDockingTest, AFrameThatAnswersTheCloseMessageKeepsThePaneOpen) {
    // The frame's procedure is replaced for this test only. It is put back at the end, so that
    // TearDown destroys a frame that handles its messages in the usual way.
    g_pfnFrameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameHandlingCloseProc)));
    CQXVPDockingControlBar& pane = m_pFrame->m_paneTree;
    dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    dockingtest::Press(CentreOnScreen(pane, QXVP_HTCLOSE));
    dockingtest::Release();
    EXPECT_TRUE(pane.IsWindowVisible());
    ::SetWindowLongPtrW(m_hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnFrameProc));
}

} // namespace
