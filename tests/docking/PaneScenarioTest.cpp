// Docking panes the way a user meets them: the four-pane test frame (a tree, a list, an edit and a
// plain window), worked with the mouse through the input queue on the test clock.

#include "platform/afx/AfxWin.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "tests/docking/PaneGestures.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMarker.h"

#include <gtest/gtest.h>

namespace {

using dockingtest::CaptionOf;
using dockingtest::CPaneTestFrame;
using dockingtest::CTestPane;
using dockingtest::DragBy;
using dockingtest::DropBesideOnTheRight;
using dockingtest::FloatByCaption;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

// Plays mouse gestures on a fresh four-pane frame and reads the result from the windows
// themselves: which floating frame holds a pane, where panes and slider lie on the screen, and
// whether the mouse capture is free again. Each gesture takes its points from the window
// rectangles of that moment, so it depends on the layout the one before it left. The docking mode
// is a static of the dock manager, not of the frame, so a test that drags sets it first.
class PaneScenarioTest : public dockingtest::FrameTest<CPaneTestFrame> {
protected:
    PaneScenarioTest() : FrameTest(9'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    CRect ViewRect() const { return ScreenRectOf(m_pFrame->m_wndView); }

    // Null for a docked pane, which has no floating frame, and also for one floating in a frame of
    // another class, so the null checks below test the frame's class too.
    CQXVPMultiMiniFrameWnd* SharedFrameOf(const CQXVPDockingControlBar& pane) const {
        return DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, pane.GetParentMiniFrame());
    }
};

TEST_F(PaneScenarioTest, EachPaneIsFilledByItsControl) {
    const struct {
        CQXVPDockingControlBar* pane;
        CWnd* content;
        LPCWSTR caption;
    } cases[] = {{&m_pFrame->m_paneTree, &m_pFrame->m_wndTree, L"Folders"},
                 {&m_pFrame->m_paneList, &m_pFrame->m_wndList, L"Results"},
                 {&m_pFrame->m_paneEdit, &m_pFrame->m_wndEdit, L"Notes"},
                 {&m_pFrame->m_panePlain, &m_pFrame->m_wndPlain, L"Preview"}};
    for (const auto& c : cases) {
        CString strCaption;
        c.pane->GetWindowText(strCaption);
        EXPECT_EQ(strCaption, CString(c.caption));
        ASSERT_EQ(c.content->GetParent(), c.pane) << strCaption.GetString();
        // A pane resized by whatever holds it takes its control along.
        c.pane->SetWindowPos(nullptr, 0, 0, 230, 170, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectClient;
        c.pane->GetClientRect(rectClient);
        // In the pane's client coordinates the control's window rectangle equals the client
        // rectangle only if it starts at (0, 0) and has the full size, so a control that kept its
        // old size fails here.
        CRect rectContent = ScreenRectOf(*c.content);
        c.pane->ScreenToClient(rectContent);
        EXPECT_EQ(rectContent, rectClient) << strCaption.GetString();
    }
}

TEST_F(PaneScenarioTest, TwoFloatingPanesMergeIntoOneFrameSplitByASliderAndDockBackAsAGroup) {
    CQXVPDockManager::s_dockMode = 2;
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const CPoint ptView = ViewRect().CenterPoint();
    // The two drop points lie 270 pixels apart across and 130 down; the merge below has to start
    // from two separate frames.
    FloatByCaption(edit, ptView + CPoint(-150, -90));
    FloatByCaption(tree, ptView + CPoint(120, 40));
    CQXVPMultiMiniFrameWnd* pEditFrame = SharedFrameOf(edit);
    CQXVPMultiMiniFrameWnd* pTreeFrame = SharedFrameOf(tree);
    ASSERT_NE(pEditFrame, nullptr) << "a pane floats in a frame it may share";
    ASSERT_NE(pTreeFrame, nullptr);
    ASSERT_NE(pEditFrame, pTreeFrame);
    // Only the handle is used after the merge, because the frame object may be gone by then.
    const HWND hEditFrame = pEditFrame->GetSafeHwnd();

    // The edit's frame dropped near the right edge inside the tree: the two share the tree's frame.
    DropBesideOnTheRight(*pEditFrame, tree);
    ASSERT_EQ(SharedFrameOf(edit), pTreeFrame);
    EXPECT_EQ(SharedFrameOf(tree), pTreeFrame);
    EXPECT_FALSE(::IsWindow(hEditFrame)) << "the emptied frame goes away";
    EXPECT_EQ(pTreeFrame->GetControlBarCount(), 2);
    const CObList& lstSliders = pTreeFrame->GetContainerManager().GetSliders();
    ASSERT_EQ(lstSliders.GetCount(), 1);
    const CRect rectSlider = ScreenRectOf(*static_cast<CWnd*>(lstSliders.GetHead()));
    EXPECT_LE(ScreenRectOf(tree).right, rectSlider.left) << "the slider lies between the panes";
    EXPECT_LE(rectSlider.right, ScreenRectOf(edit).left);
    EXPECT_TRUE(pTreeFrame->GetCaptionText().IsEmpty()) << "two panes show their own captions";

    // The group dropped at the frame's left edge docks there as a group beside one default slider.
    const HWND hGroupFrame = pTreeFrame->GetSafeHwnd();
    const CRect rectView = ViewRect();
    // Both panes have been floated, so none is docked at the left and a point 4 pixels inside the
    // view is also at the frame's edge.
    DragBy(CaptionOf(*pTreeFrame), CPoint(rectView.left + 4, rectView.CenterPoint().y), 10);
    EXPECT_EQ(tree.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(edit.GetParentMiniFrame(), nullptr);
    ASSERT_NE(tree.GetDefaultSlider(), nullptr);
    EXPECT_EQ(tree.GetDefaultSlider(), edit.GetDefaultSlider());
    EXPECT_EQ(tree.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    // Either ending is accepted: the emptied frame may be destroyed or merely hidden.
    EXPECT_TRUE(!::IsWindow(hGroupFrame) || !::IsWindowVisible(hGroupFrame));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PaneScenarioTest, AFloatingPaneDroppedOnEachSideMarkerDocksAtThatSide) {
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    const struct {
        int nMarker;
        DWORD dwAlign;
    } cases[] = {{0, CBRS_ALIGN_LEFT}, {1, CBRS_ALIGN_RIGHT}, {2, CBRS_ALIGN_TOP}, {3, CBRS_ALIGN_BOTTOM}};
    // Each round floats the pane from where the one before docked it: the right, where DockPanes
    // put it, then left, right and top. The mode goes back to 2 for that, since the round before
    // left it at 0x81.
    for (const auto& c : cases) {
        CQXVPDockManager::s_dockMode = 2;
        CQXVPMiniFrameWnd* pMiniFrame = FloatByCaption(edit, ViewRect().CenterPoint() + CPoint(40, -30));
        ASSERT_NE(pMiniFrame, nullptr) << c.nMarker;
        // Changed before the press, so that the whole second drag runs in the mode that brings up
        // the side markers.
        CQXVPDockManager::s_dockMode = 0x81;
        const CPoint ptPress = CaptionOf(*pMiniFrame);
        dockingtest::Press(ptPress);
        // A pull of 20 pixels gets the drag going. The marker is located only after that, and
        // MoveAlong carries on from this same point, so the path has no jump.
        dockingtest::MoveTo(ptPress + CPoint(-20, 0));
        CQXVPSmartDockingManager* pSmart = m_pFrame->m_dockManager.FindSmartDockingManager();
        ASSERT_NE(pSmart, nullptr);
        ASSERT_TRUE(pSmart->IsStarted()) << c.nMarker;
        const CPoint ptMarker = ScreenRectOf(pSmart->GetSideMarker(c.nMarker)->GetWindow()).CenterPoint();
        dockingtest::MoveAlong(ptPress + CPoint(-20, 0), ptMarker, 6);
        EXPECT_TRUE(pSmart->GetSideMarker(c.nMarker)->IsHighlighted()) << c.nMarker;
        // Released over its highlighted marker the pane takes that side: marker 2, for example,
        // gives CBRS_ALIGN_TOP.
        dockingtest::Release();
        EXPECT_EQ(edit.GetParentMiniFrame(), nullptr) << c.nMarker;
        EXPECT_EQ(edit.GetCurrentAlignment(), c.dwAlign) << c.nMarker;
        EXPECT_FALSE(pSmart->IsStarted()) << c.nMarker;
        EXPECT_EQ(::GetCapture(), nullptr) << c.nMarker;
    }
}

} // namespace
