// The framework's main frame as the user meets it: its bars laid out around the view, the menu bar
// entered with Alt and F10, the keys and the mouse of an open popup menu routed by the frame through
// the input queue on the test clock, and the bars' own show-and-hide commands.

#include "ui/frames/FrameWnd.h"

#include "platform/user/MenuBar.h"
#include "platform/user/User.h"
#include "tests/frames/FrameKeys.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/docking/CaptionButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace framestest;
namespace input = platform::user::input;

enum MenuItem { kFileMenu = 0, kEditMenu, kViewMenu, kHelpMenu };

class FrameWndTest : public FrameKeys<CFrameTestFrame> {
protected:
    void MoveTo(CPoint point) {
        input::MoveMouse(point);
        Pump();
    }
    void Click(CPoint point) {
        MoveTo(point);
        input::PressButton();
        Pump();
        input::ReleaseButton();
        Pump();
    }

    CQXVPMenuBar& Bar() { return m_pFrame->m_wndMenuBar; }
    BOOL BarHasFocus() { return ::GetFocus() == Bar().GetSafeHwnd(); }
    // The menu bar item whose menu is open, -1 when none.
    int Dropped() {
        for (int i = 0; i < Bar().GetCount(); ++i) {
            if (Bar().GetButton(i)->IsDroppedDown())
                return i;
        }
        return -1;
    }
};

TEST_F(FrameWndTest, DockedBarsLieAroundTheViewWithoutOverlap) {
    const CRect rectMenu = ScreenRectOf(Bar());
    const CRect rectStandard = ScreenRectOf(m_pFrame->m_wndStandard);
    const CRect rectFormat = ScreenRectOf(m_pFrame->m_wndFormat);
    const CRect rectFolders = ScreenRectOf(m_pFrame->m_paneFolders);
    const CRect rectResults = ScreenRectOf(m_pFrame->m_paneResults);
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);

    // The menu bar has the top row to itself, the toolbars share the row below it.
    EXPECT_EQ(rectMenu.top, rectClient.top);
    EXPECT_LE(rectMenu.bottom, rectStandard.top);
    EXPECT_EQ(rectFormat.top, rectStandard.top);
    EXPECT_GE(rectFormat.left, rectStandard.right);
    // The panes take the left edge and the bottom below the toolbars; the view takes the rest.
    EXPECT_GE(rectFolders.top, rectStandard.bottom);
    EXPECT_EQ(rectFolders.left, rectClient.left);
    EXPECT_EQ(rectResults.bottom, rectClient.bottom);
    // A pane's slider may lie between it and the view.
    EXPECT_GE(rectView.left, rectFolders.right);
    EXPECT_LE(rectView.left, rectFolders.right + 8);
    EXPECT_GE(rectView.top, rectStandard.bottom);
    EXPECT_LE(rectView.bottom, rectResults.top);
    EXPECT_GE(rectView.bottom, rectResults.top - 8);
    EXPECT_EQ(rectView.right, rectClient.right);
    CRect rectInner = m_pFrame->GetDockManager()->GetClientAreaBounds();
    m_pFrame->ClientToScreen(rectInner);
    EXPECT_EQ(rectView, rectInner);
    // The menu shows in the bar only: the window has no menu of its own.
    EXPECT_EQ(::GetMenu(m_hFrame), nullptr);
    EXPECT_EQ(Bar().GetCount(), 4);
}

TEST_F(FrameWndTest, ResizingTheFrameKeepsTheViewInWhatTheBarsLeave) {
    for (const CSize size : {CSize(900, 700), CSize(500, 400)}) {
        SCOPED_TRACE(size.cx);
        m_pFrame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        CRect rectClient;
        m_pFrame->GetClientRect(rectClient);
        m_pFrame->ClientToScreen(rectClient);
        const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
        EXPECT_EQ(rectView.right, rectClient.right);
        EXPECT_EQ(ScreenRectOf(m_pFrame->m_paneResults).bottom, rectClient.bottom);
        EXPECT_LE(rectView.bottom, ScreenRectOf(m_pFrame->m_paneResults).top);
        EXPECT_GE(rectView.bottom, ScreenRectOf(m_pFrame->m_paneResults).top - 8);
        CRect rectInner = m_pFrame->GetDockManager()->GetClientAreaBounds();
        m_pFrame->ClientToScreen(rectInner);
        EXPECT_EQ(rectView, rectInner);
    }
}

TEST_F(FrameWndTest, WideningTheFramePaintsWhatTheMenuBarGains) {
    m_pFrame->SetWindowPos(nullptr, 0, 0, 980, 600, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const CRect rectMenu = ScreenRectOf(Bar());
    ASSERT_GT(rectMenu.Width(), 900) << "the menu bar stretches over the row";
    const COLORREF painted = dockingtest::ScreenPixel(CPoint(rectMenu.left + 300, rectMenu.CenterPoint().y));
    EXPECT_EQ(dockingtest::ScreenPixel(CPoint(rectMenu.right - 30, rectMenu.CenterPoint().y)), painted)
        << "the strip the bar gained is painted like the rest of its row";
}

TEST_F(FrameWndTest, MaximizedAndRestoredTheViewKeepsWhatTheBarsLeave) {
    for (const int nShow : {SW_MAXIMIZE, SW_RESTORE}) {
        SCOPED_TRACE(nShow);
        m_pFrame->ShowWindow(nShow);
        Pump();
        CRect rectInner = m_pFrame->GetDockManager()->GetClientAreaBounds();
        m_pFrame->ClientToScreen(rectInner);
        EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView), rectInner);
        CRect rectClient;
        m_pFrame->GetClientRect(rectClient);
        m_pFrame->ClientToScreen(rectClient);
        EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView).right, rectClient.right);
    }
}

TEST_F(FrameWndTest, AllBarsHiddenTheViewTakesTheWholeClientAreaAndShownAgainTheyComeBack) {
    m_pFrame->ShowControlBars(FALSE);
    Pump();
    for (CWnd* pBar : std::initializer_list<CWnd*>{&Bar(), &m_pFrame->m_wndStandard, &m_pFrame->m_paneFolders,
                                                   &m_pFrame->m_paneResults})
        EXPECT_FALSE(pBar->IsWindowVisible());
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView), rectClient);

    m_pFrame->ShowControlBars(TRUE);
    Pump();
    for (CWnd* pBar : std::initializer_list<CWnd*>{&Bar(), &m_pFrame->m_wndStandard, &m_pFrame->m_paneFolders,
                                                   &m_pFrame->m_paneResults})
        EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_GE(ScreenRectOf(m_pFrame->m_wndView).left, ScreenRectOf(m_pFrame->m_paneFolders).right);
}

TEST_F(FrameWndTest, AltAndF10AloneEnterTheMenuBarAndLeaveItAgain) {
    for (const BYTE vk : {BYTE{VK_MENU}, BYTE{VK_F10}}) {
        SCOPED_TRACE(vk);
        Tap(vk);
        EXPECT_TRUE(BarHasFocus());
        EXPECT_EQ(Bar().GetHighlightedButton(), kFileMenu);
        Tap(vk);
        EXPECT_FALSE(BarHasFocus());
    }
    // F10 with Ctrl or Shift held is not the menu key.
    for (const BYTE modifier : {BYTE{VK_CONTROL}, BYTE{VK_SHIFT}}) {
        SCOPED_TRACE(modifier);
        With({modifier}, VK_F10);
        EXPECT_FALSE(BarHasFocus());
    }
}

TEST_F(FrameWndTest, AltWithAMnemonicDropsItsMenuAndItsKeysChooseACommandOnce) {
    AltWith('E');
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(Dropped(), kEditMenu);
    // Alt let go after the letter leaves the menu open.
    EXPECT_TRUE(BarHasFocus());
    Type(VK_DOWN);
    Type(VK_RETURN);
    Pump();
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_COPY), 1);
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_CUT), 0);
}

TEST_F(FrameWndTest, TheOpenMenuTakesEveryKeyAndAltClosesIt) {
    AltWith('F');
    ASSERT_NE(OpenPopup(), nullptr);
    // An accelerator while the menu is open does not run.
    With({VK_CONTROL}, 'N');
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_NEW), 0);
    // Right moves to the next item's menu, through the frame's routing.
    Type(VK_RIGHT);
    EXPECT_EQ(Dropped(), kEditMenu);
    Tap(VK_MENU);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(Dropped(), -1);
    // The accelerator runs once the menu is closed.
    With({VK_CONTROL}, 'N');
    EXPECT_EQ(m_pFrame->CommandCount(ID_FRAME_NEW), 1);
}

TEST_F(FrameWndTest, AClickOutsideTheOpenMenuClosesItAndAMoveThereStirsNothing) {
    AltWith('F');
    CQXVPPopupMenu* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    const CPoint ptOverView = ScreenRectOf(m_pFrame->m_wndView).CenterPoint() + CPoint(100, 60);
    // Over the Standard toolbar, which would light a button were the move let through.
    const CPoint ptOverToolbar = ScreenRectOf(m_pFrame->m_wndStandard).CenterPoint();
    MoveTo(ptOverToolbar);
    EXPECT_EQ(m_pFrame->m_wndStandard.GetHighlightedButton(), -1);
    ASSERT_EQ(OpenPopup(), pPopup);
    Click(ptOverView);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(Dropped(), -1);
}

TEST_F(FrameWndTest, TheToolbarCommandHidesAndShowsTheBarWithTheIdAndChecksItsItem) {
    ASSERT_TRUE(m_pFrame->m_wndStandard.IsWindowVisible());
    // Alt+V, T: the View menu's Toolbar item.
    AltWith('V');
    ASSERT_NE(OpenPopup(), nullptr);
    CQXVPPopupMenuBar* pItems = OpenPopup()->GetMenuBar();
    EXPECT_NE(pItems->GetButton(0)->m_nStyle & TBBS_CHECKED, 0u);
    Type('T');
    Pump();
    EXPECT_FALSE(m_pFrame->m_wndStandard.IsWindowVisible());
    AltWith('V');
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(OpenPopup()->GetMenuBar()->GetButton(0)->m_nStyle & TBBS_CHECKED, 0u);
    Type('T');
    Pump();
    EXPECT_TRUE(m_pFrame->m_wndStandard.IsWindowVisible());
}

TEST_F(FrameWndTest, APaneClosedByItsButtonHidesAndTheViewTakesItsPlace) {
    CFrameTestPane& pane = m_pFrame->m_paneResults;
    CRect rectButton = pane.FindCaptionButton(QXVP_HTCLOSE)->GetRect();
    rectButton.OffsetRect(ScreenRectOf(pane).TopLeft());
    Click(rectButton.CenterPoint());
    EXPECT_FALSE(pane.IsWindowVisible());
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView).bottom, rectClient.bottom);
}

TEST_F(FrameWndTest, ARightClickOnAnEmptyPartOfADockRowAsksTheFrameForNothingItCannotGive) {
    // The top dock bar right of the Search toolbar: the frame has no toolbar menu to show there.
    const CRect rectSearch = ScreenRectOf(m_pFrame->m_wndSearch);
    const CPoint ptEmpty(rectSearch.right + 40, rectSearch.CenterPoint().y);
    MoveTo(ptEmpty);
    input::PressButton(platform::display::MouseButton::Right);
    Pump();
    input::ReleaseButton(platform::display::MouseButton::Right);
    Pump();
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_TRUE(::IsWindow(m_hFrame));
}

} // namespace
