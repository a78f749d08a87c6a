// A tasks pane floated by a drag of its caption: in its own floating frame the caption carries
// Back, Forward and the pages menu; in a shared floating frame a navigation toolbar at the pane's
// top does. Either way the pane docks back by a drag of the frame's caption.

#include "tests/frames/FrameTestFrame.h"
#include "tests/frames/TasksPaneFixture.h"

#include "tests/support/ui/Picture.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/frames/TaskPaneMiniFrameWnd.h"
#include "ui/frames/TasksPaneMenuButton.h"
#include "ui/frames/TasksPaneNavigateButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"

#include <string>

namespace {

using dockingtest::DragBy;
using dockingtest::Press;
using dockingtest::Release;
using framestest::ScreenRectOf;
using framestest::ToScreen;
namespace input = platform::user::input;
using platform::kernel::Clock;

class TasksPaneFloatingTest : public framestest::TasksPaneFixture<> {
protected:
    // The docked pane dragged by its caption into the middle of the view; its floating frame.
    CQXVPMiniFrameWnd* Float() {
        const CRect rect = ScreenRectOf(Pane());
        const CPoint ptCaption(rect.left + rect.Width() / 2, rect.top + Pane().GetCaptionHeight() / 2 + 1);
        DragBy(ptCaption, ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 8);
        return Pane().GetParentMiniFrame();
    }

    // The frame dragged by the middle of its caption to the left edge of the main frame and held
    // there a moment: the pane docks again.
    void DockBack(CQXVPMiniFrameWnd& frame) {
        CRect rectCaption;
        frame.GetCaptionRect(rectCaption);
        const CPoint ptCaption = ScreenRectOf(frame).TopLeft() + rectCaption.CenterPoint();
        const CRect rectClient = framestest::ClientOnScreen(*m_pFrame);
        const CPoint ptEdge(rectClient.left + 4, rectClient.CenterPoint().y);
        Clock::Advance(::GetDoubleClickTime() + 1);
        Press(ptCaption);
        dockingtest::MoveAlong(ptCaption, ptEdge, 10);
        dockingtest::RunClock(600);
        Release();
    }

    // A click on a caption button of the floating frame.
    void ClickFrameButton(CQXVPMiniFrameWnd& frame, UINT nHit) {
        const CQXVPCaptionButton* pButton = frame.FindButton(nHit);
        ASSERT_NE(pButton, nullptr);
        const CPoint pt = ScreenRectOf(frame).TopLeft() + pButton->GetRect().CenterPoint();
        Clock::Advance(::GetDoubleClickTime() + 1);
        dockingtest::MoveTo(pt);
        Press(pt);
        Release();
    }

    int ActivePage() { return Pane().GetActivePage(); }
};

TEST_F(TasksPaneFloatingTest, AFloatingPaneCarriesTheNavigationInItsOwnFramesCaptionAndDocksBack) {
    MakeFrame();
    auto* pFrame = DYNAMIC_DOWNCAST(CQXVPTaskPaneMiniFrameWnd, Float());
    ASSERT_NE(pFrame, nullptr) << "the pane floats in a frame of its own kind";
    EXPECT_FALSE(Pane().GetNavToolbar().IsWindowVisible()) << "the caption carries the navigation";
    for (UINT nHit : {QXVP_HTLEFTBUTTON, QXVP_HTRIGHTBUTTON, QXVP_HTMENUBUTTON}) {
        ASSERT_NE(pFrame->FindButton(nHit), nullptr);
        EXPECT_FALSE(pFrame->FindButton(nHit)->m_bHidden) << nHit;
    }
    EXPECT_FALSE(pFrame->FindButton(QXVP_HTLEFTBUTTON)->m_bEnabled) << "nothing to go back to";

    Pane().SetActivePage(2);
    input::PumpUntilIdle();
    EXPECT_TRUE(pFrame->FindButton(QXVP_HTLEFTBUTTON)->m_bEnabled);
    ClickFrameButton(*pFrame, QXVP_HTLEFTBUTTON);
    EXPECT_EQ(ActivePage(), 0);
    ClickFrameButton(*pFrame, QXVP_HTRIGHTBUTTON);
    EXPECT_EQ(ActivePage(), 2);

    DockBack(*pFrame);
    EXPECT_EQ(Pane().GetParentMiniFrame(), nullptr);
    EXPECT_TRUE(Pane().IsDocked());
    EXPECT_FALSE(Pane().FindCaptionButton(QXVP_HTLEFTBUTTON)->m_bHidden)
        << "the pane's caption has them again";
}

TEST_F(TasksPaneFloatingTest, AFloatingPaneWithOnePageShowsNoNavigationUntilASecondPageComes) {
    MakeFrame(CSize(640, 480), 0, FALSE);
    CQXVPMiniFrameWnd* pFrame = Float();
    ASSERT_NE(pFrame, nullptr);
    for (UINT nHit : {QXVP_HTLEFTBUTTON, QXVP_HTRIGHTBUTTON, QXVP_HTMENUBUTTON})
        EXPECT_TRUE(pFrame->FindButton(nHit)->m_bHidden) << nHit;
    Pane().AddPage(L"More");
    input::PumpUntilIdle();
    for (UINT nHit : {QXVP_HTLEFTBUTTON, QXVP_HTRIGHTBUTTON, QXVP_HTMENUBUTTON})
        EXPECT_FALSE(pFrame->FindButton(nHit)->m_bHidden) << nHit;
}

class TasksPaneToolbarTest : public framestest::TasksPaneFixture<> {
protected:
    void SetUp() override {
        TasksPaneFixture::SetUp();
        MakeFrame(CSize(640, 480), CBRS_FLOAT_MULTI);
        // Floated into a shared floating frame, the pane shows its navigation toolbar.
        const CRect rect = ScreenRectOf(Pane());
        DragBy(CPoint(rect.left + rect.Width() / 2, rect.top + Pane().GetCaptionHeight() / 2 + 1),
               ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 8);
        ASSERT_NE(DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, Pane().GetParentMiniFrame()), nullptr);
    }

    CTasksPaneToolBar& Bar() { return Pane().GetNavToolbar(); }

    // A click on the toolbar's button with the command (or the first of a class for 0).
    void ClickButton(int iButton) {
        CRect rect;
        Bar().GetItemRect(iButton, rect);
        const CPoint pt = ToScreen(Bar(), rect.CenterPoint());
        Clock::Advance(::GetDoubleClickTime() + 1);
        dockingtest::MoveTo(pt);
        Press(pt);
        Release();
    }
};

TEST_F(TasksPaneToolbarTest, TheNavigationToolbarGoesBackForwardAndHomeAndItsMenuChoosesAPage) {
    ASSERT_TRUE(Bar().IsWindowVisible());
    EXPECT_FALSE(Pane().GetNavToolbarRect().IsRectEmpty());
    EXPECT_EQ(Pane().GetTasksArea().top, Pane().GetNavToolbarRect().bottom) << "the tasks lie below the bar";
    const int iBack = Bar().CommandToIndex(QXV_ID_TASKS_BACK);
    const int iForward = Bar().CommandToIndex(QXV_ID_TASKS_FORWARD);
    const int iHome = Bar().CommandToIndex(QXV_ID_TASKS_HOME);
    const int iClose = Bar().CommandToIndex(QXV_ID_TASKS_CLOSE);
    ASSERT_GE(iClose, 0);
    EXPECT_TRUE(Bar().GetButton(iClose)->IsHidden()) << "the Close button never shows";

    // The menu button holds the page's name and takes the rest of the bar.
    int iMenu = -1;
    for (int i = 0; i < Bar().GetCount(); ++i) {
        if (Bar().GetButton(i)->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton)))
            iMenu = i;
    }
    ASSERT_GE(iMenu, 0);
    EXPECT_EQ(Bar().GetButton(iMenu)->m_strText, CString(L"Search options"));
    CRect rectBar;
    Bar().GetClientRect(rectBar);
    EXPECT_EQ(Bar().GetButton(iMenu)->Rect().right, rectBar.right - 1);

    ClickButton(iMenu);
    CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
    ASSERT_NE(pMenu, nullptr) << "the pages menu dropped";
    CQXVPPopupMenuBar* pItems = pMenu->GetMenuBar();
    ASSERT_EQ(pItems->GetCount(), 3);
    CRect rectItem = pItems->GetButton(2)->Rect();
    pItems->ClientToScreen(rectItem);
    Clock::Advance(::GetDoubleClickTime() + 1);
    dockingtest::MoveTo(rectItem.CenterPoint());
    Press(rectItem.CenterPoint());
    Release();
    EXPECT_EQ(Pane().GetActivePage(), 2) << "Help chosen";
    EXPECT_EQ(Bar().GetButton(iMenu)->m_strText, CString(L"Help"));

    // For a person to judge: the bar with its images over the "Help" page,
    // build/frames-taskspane-toolbar.png.
    input::PumpUntilIdle();
    CRect area = ScreenRectOf(*Pane().GetParentMiniFrame());
    area.InflateRect(10, 10);
    EXPECT_TRUE(uitest::SavePicture("frames-taskspane-toolbar.png", area));

    ClickButton(iBack);
    EXPECT_EQ(Pane().GetActivePage(), 0);
    ClickButton(iForward);
    EXPECT_EQ(Pane().GetActivePage(), 2);
    ClickButton(iHome);
    EXPECT_EQ(Pane().GetActivePage(), 0);
    EXPECT_EQ(Pane().GetHistoryCount(), 3);
}

} // namespace
