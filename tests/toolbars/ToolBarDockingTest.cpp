// Toolbars moved with the mouse through the docking framework: a toolbar dragged by its gripper to
// the side of the frame docks there and stands its buttons one under the other; a toolbar floated
// and made narrow by its frame's edge wraps its buttons into rows; one dragged back to the top row
// lays its buttons out in one row again. The thread's idle time reaches a floating toolbar as it
// reaches the docked ones.

#include "platform/afx/WinThread.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using dockingtest::DragBy;
using dockingtest::MoveTo;
using dockingtest::Press;
using dockingtest::Release;
using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;
namespace input = platform::user::input;

// Where a user takes a docked toolbar: on its gripper.
CPoint GripperOf(const CQXVPToolBar& toolBar) {
    const CRect rect = ScreenRectOf(toolBar);
    return toolBar.IsHorizontal() ? CPoint(rect.left + 3, rect.CenterPoint().y)
                                  : CPoint(rect.CenterPoint().x, rect.top + 3);
}

// The tops (horizontal rows) and lefts (columns) of the shown buttons.
std::set<int> RowTops(const CQXVPToolBar& toolBar) {
    std::set<int> tops;
    for (int i = 0; i < toolBar.GetCount(); ++i) {
        CRect rect;
        toolBar.GetItemRect(i, rect);
        if (!rect.IsRectEmpty())
            tops.insert(rect.top);
    }
    return tops;
}

std::set<int> ColumnLefts(const CQXVPToolBar& toolBar) {
    std::set<int> lefts;
    for (int i = 0; i < toolBar.GetCount(); ++i) {
        CRect rect;
        toolBar.GetItemRect(i, rect);
        if (!rect.IsRectEmpty())
            lefts.insert(rect.left);
    }
    return lefts;
}

// Every shown button lies inside the toolbar's client area.
void ExpectButtonsInside(const CQXVPToolBar& toolBar) {
    CRect rectClient;
    toolBar.GetClientRect(rectClient);
    for (int i = 0; i < toolBar.GetCount(); ++i) {
        CRect rect;
        toolBar.GetItemRect(i, rect);
        if (rect.IsRectEmpty())
            continue;
        CRect rectInside;
        rectInside.IntersectRect(rect, rectClient);
        EXPECT_EQ(rect, rectInside) << "button " << i << " lies outside the client area";
    }
}

class ToolBarDockingTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    ToolBarDockingTest() : FrameTest(8'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // The bars themselves follow the mouse.
        CQXVPDockManager::s_dockMode = 1;
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    void TearDown() override {
        input::ReleaseButton();
        input::PumpUntilIdle();
        FrameTest::TearDown();
    }

    CQXVPToolBar& Standard() { return m_pFrame->m_wndStandard; }

    // A drag that rests at its end long enough for the frame to dock what it carries.
    void DragAndRest(CPoint from, CPoint to) {
        Press(from);
        dockingtest::MoveAlong(from, to, 12);
        platform::kernel::Clock::Advance(CQXVPDockManager::s_dockBarDelay + 20);
        input::PumpUntilIdle();
        Release();
    }
    CRect ViewRect() const { return ScreenRectOf(m_pFrame->m_wndView); }

    // Sizing a window by its edge runs the window system's own loop, which reads the whole gesture
    // from the queue: the hand's moves are queued before they are handled.
    static void DragEdge(CPoint from, CPoint to) {
        MoveTo(from);
        input::Drag(from, to, 8);
        input::PumpUntilIdle();
    }
};

TEST_F(ToolBarDockingTest, DraggedToTheLeftSideItDocksThereInAColumn) {
    const CRect rectView = ViewRect();
    DragAndRest(GripperOf(Standard()), CPoint(rectView.left - 8, rectView.CenterPoint().y));
    CQXVPDockBar* pDockBar = Standard().GetParentDockBar();
    ASSERT_NE(pDockBar, nullptr) << "docked, not floating";
    EXPECT_NE(0u, Standard().GetCurrentAlignment() & CBRS_ALIGN_LEFT);
    EXPECT_FALSE(Standard().IsHorizontal());

    // One column: every button at the same left, one under the other.
    EXPECT_EQ(1u, ColumnLefts(Standard()).size());
    for (int i = 1; i < Standard().GetCount(); ++i) {
        CRect rectBefore, rect;
        Standard().GetItemRect(i - 1, rectBefore);
        Standard().GetItemRect(i, rect);
        EXPECT_EQ(rectBefore.bottom, rect.top) << "button " << i;
    }
    ExpectButtonsInside(Standard());
    EXPECT_LT(ScreenRectOf(Standard()).Width(), ScreenRectOf(Standard()).Height());
    EXPECT_LE(ScreenRectOf(Standard()).right, ViewRect().left) << "the view makes room for the column";

    // Back to the top row: one row again.
    DragAndRest(GripperOf(Standard()), ScreenRectOf(m_pFrame->m_wndSearch).TopLeft() + CPoint(120, 8));
    ASSERT_NE(Standard().GetParentDockBar(), nullptr);
    EXPECT_TRUE(Standard().IsHorizontal());
    EXPECT_EQ(1u, RowTops(Standard()).size());
    ExpectButtonsInside(Standard());
}

TEST_F(ToolBarDockingTest, FloatedAndMadeNarrowItWrapsIntoRows) {
    // Dragged off the top row into the view, the toolbar floats in a frame of its own.
    DragBy(GripperOf(Standard()), ViewRect().CenterPoint(), 12);
    CQXVPMiniFrameWnd* pMiniFrame = Standard().GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_EQ(1u, RowTops(Standard()).size()) << "a floating toolbar keeps its row at first";
    const CRect rectWide = ScreenRectOf(*pMiniFrame);

    // Its right edge taken to the left: the buttons wrap into rows and the frame follows them.
    const CPoint ptEdge(rectWide.right - 1, rectWide.bottom - 8);
    DragEdge(ptEdge, ptEdge - CPoint(rectWide.Width() / 2, 0));
    const CRect rectNarrow = ScreenRectOf(*pMiniFrame);
    EXPECT_LT(rectNarrow.Width(), rectWide.Width() * 2 / 3);
    EXPECT_GT(rectNarrow.Height(), rectWide.Height());
    EXPECT_GE(RowTops(Standard()).size(), 2u);
    ExpectButtonsInside(Standard());
    CRect rectClient;
    Standard().GetClientRect(rectClient);
    CRect rectFrameClient;
    pMiniFrame->GetClientRect(rectFrameClient);
    EXPECT_EQ(rectFrameClient.Size(), ScreenRectOf(Standard()).Size()) << "the toolbar fills its frame";

    // Wider again: back to one row.
    const CPoint ptEdgeNow(rectNarrow.right - 1, rectNarrow.bottom - 8);
    DragEdge(ptEdgeNow, ptEdgeNow + CPoint(rectWide.Width(), 0));
    EXPECT_EQ(1u, RowTops(Standard()).size());
}

TEST_F(ToolBarDockingTest, TheIdleUpdateReachesAFloatingToolbar) {
    constexpr int kCut = 4;
    DragBy(GripperOf(Standard()), ViewRect().CenterPoint(), 12);
    ASSERT_NE(Standard().GetParentMiniFrame(), nullptr);
    // The thread whose main window is the frame, at its first idle pass after a message.
    CWinThread thread;
    thread.m_pMainWnd = m_pFrame;

    m_pFrame->m_setDisabled = {ID_TEST_CUT};
    thread.OnIdle(0);
    EXPECT_NE(0u, Standard().GetButtonStyle(kCut) & TBBS_DISABLED);
    EXPECT_EQ(0u, Standard().GetButtonStyle(0) & TBBS_DISABLED);
    Press(ButtonCentre(Standard(), kCut));
    Release();
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_CUT)) << "a disabled floating button sends nothing";

    m_pFrame->m_setDisabled.clear();
    thread.OnIdle(0);
    EXPECT_EQ(0u, Standard().GetButtonStyle(kCut) & TBBS_DISABLED);
    Press(ButtonCentre(Standard(), kCut));
    Release();
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_CUT));
}

} // namespace
