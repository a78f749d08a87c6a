// A control bar between its dock bar and a floating frame, driven the way a user drives it: double
// clicks and drags through the input queue. Also what the bar keeps of those places, and that a
// floating frame that cannot be made leaves the bar docked.

#include "tests/docking/ControlBarFixture.h"

#include "platform/user/Capture.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/RegistryHolder.h"

using dockingtest::ControlBarTest;
using dockingtest::TestBar;
namespace input = platform::user::input;

namespace {

// A floating frame whose window can never be made.
class RefusedMiniFrame : public CQXVPMiniFrameWnd {
    // The bar gets this class only as a runtime class pointer, so it must be creatable dynamically
    // through that pointer.
    DECLARE_DYNCREATE(RefusedMiniFrame)
public:
    // CreateEx calls this before it makes the window and gives up on FALSE, so the frame object
    // exists for a moment but its window never does.
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(RefusedMiniFrame, CQXVPMiniFrameWnd)

class ControlBarDockingTest : public ControlBarTest {
protected:
    void SetUp() override {
        ControlBarTest::SetUp();
        // A failed ASSERT in a helper returns from that helper alone. The wrapper ends SetUp as
        // well, so DockAtTop does not run with a bar that was never created.
        ASSERT_NO_FATAL_FAILURE(CreateDockingBar(m_bar, 201));
        // The place is set by hand because the bar has not floated yet. It is 80 x 24, the bar's
        // own size, and the double click test expects the frame's corner at (300, 260) because of
        // it.
        m_bar.m_recentDockInfo.m_rectRecentFloatingRect = CRect(300, 260, 380, 284);
        ASSERT_NO_FATAL_FAILURE(DockAtTop(m_bar));
    }

    // The centre is read at the time of the call, wherever the bar then is, and the queue is
    // emptied before returning, so a caller can check the bar's new parent at once.
    void DoubleClickBar() {
        Pause();
        input::DoubleClick(CenterOf(m_bar));
        input::PumpUntilIdle();
    }

    // As a fixture member the object outlives TearDown, which destroys the frame and with it the
    // bar's window.
    TestBar m_bar;
};

TEST_F(ControlBarDockingTest, ADockedBarTakesItsDockBarsSideAndBorders) {
    CQXVPDockBar* pDockBar = m_bar.GetParentDockBar();
    EXPECT_EQ(m_bar.GetParent(), pDockBar);
    EXPECT_EQ(m_bar.GetCurrentAlignment(), CBRS_ALIGN_TOP);
    EXPECT_TRUE(m_bar.IsHorizontal());
    // The masked value equals CBRS_BORDER_ANY only when all four border bits are set and
    // CBRS_FLOATING is clear, so one comparison checks both.
    EXPECT_EQ(m_bar.GetBarStyle() & (CBRS_BORDER_ANY | CBRS_FLOATING), CBRS_BORDER_ANY);
    EXPECT_TRUE(m_bar.IsDocked());
    EXPECT_FALSE(m_bar.IsFloating());
    EXPECT_NE(m_bar.GetDockBarRow(), nullptr);
}

TEST_F(ControlBarDockingTest, ADoubleClickFloatsTheBarAtItsRecentFloatingPlace) {
    // Taken before the double click, because a floating bar answers null for its dock bar.
    CQXVPDockBar* pDockBar = m_bar.GetParentDockBar();
    DoubleClickBar();
    CQXVPMiniFrameWnd* pMiniFrame = m_bar.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_FALSE(m_bar.IsDocked());
    EXPECT_EQ(m_bar.GetParentDockBar(), nullptr);
    EXPECT_TRUE(m_bar.GetBarStyle() & CBRS_FLOATING);
    EXPECT_EQ(m_bar.m_recentDockInfo.m_pRecentDockBar, pDockBar) << "it remembers where it was docked";
    CRect rectFrame;
    pMiniFrame->GetWindowRect(rectFrame);
    EXPECT_EQ(rectFrame.TopLeft(), CPoint(300, 260));
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);

    // Saved now, the bar stores that it floats, and where.
    ASSERT_TRUE(m_bar.SaveState(L"Software\\OrvaneTest\\Bars\\"));
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    // Saved without an index, the section is named after the control id, 201 from SetUp.
    ASSERT_TRUE(reg.Open(L"Software\\OrvaneTest\\Bars\\QXVPControlBar-201"));
    // Starts at 0, so the 1 expected below can only come from the stored value.
    DWORD dwFloating = 0;
    EXPECT_TRUE(reg.Read(L"IsFloating", dwFloating));
    EXPECT_EQ(dwFloating, 1u);
    CRect rectSaved;
    EXPECT_TRUE(reg.Read(L"RectRecentFloat", rectSaved));
    // Compared with the frame's real window rectangle, not the one set in SetUp: what is stored is
    // where the frame stands on the screen.
    EXPECT_EQ(rectSaved, rectFrame);
}

TEST_F(ControlBarDockingTest, APressOnABarAloneInItsFloatingFrameMovesTheFrame) {
    DoubleClickBar();
    CQXVPMiniFrameWnd* pMiniFrame = m_bar.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    // Without the wait this press could count as a continuation of the double click just made on
    // the same bar.
    Pause();
    input::MoveMouse(CenterOf(m_bar));
    input::PressButton();
    input::PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), pMiniFrame->GetSafeHwnd()) << "the frame, never the bar, holds the mouse";
    EXPECT_TRUE(m_bar.m_bClickPassed);
    input::ReleaseButton();
    input::PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ControlBarDockingTest, AFloatingFrameThatCannotBeMadeLeavesTheBarDocked) {
    CQXVPDockBar* pDockBar = m_bar.GetParentDockBar();
    // Only the class the bar makes its frame from is swapped, so the call below fails at the
    // creation of the window.
    m_bar.m_pMiniFrameRTC = RUNTIME_CLASS(RefusedMiniFrame);
    EXPECT_FALSE(m_bar.FloatControlBar(CRect(300, 260, 380, 284), QXVP_DM_UNKNOWN, TRUE));
    EXPECT_EQ(m_bar.GetParentDockBar(), pDockBar);
    EXPECT_EQ(m_bar.GetParent(), pDockBar);
    EXPECT_TRUE(m_bar.IsWindowVisible());
    // The list belongs to the class and not to this bar, so a frame that entered it and was not
    // taken out again would show here.
    EXPECT_TRUE(CQXVPMiniFrameWnd::FrameList().IsEmpty()) << "no half-made frame is left";
}

TEST_F(ControlBarDockingTest, ABarFloatedByCommandDocksBackAtItsRecentPlace) {
    CQXVPDockBar* pDockBar = m_bar.GetParentDockBar();
    ASSERT_TRUE(m_bar.FloatControlBar(CRect(300, 260, 380, 284), QXVP_DM_UNKNOWN, TRUE));
    ASSERT_TRUE(m_bar.IsFloating());
    // The double click is only named as the docking method here. No mouse input is involved, so
    // this checks the docking path by itself.
    ASSERT_TRUE(m_bar.Dock(pDockBar, nullptr, QXVP_DM_DBL_CLICK));
    input::PumpUntilIdle();
    EXPECT_EQ(m_bar.GetParentDockBar(), pDockBar);
    EXPECT_EQ(m_bar.GetParentMiniFrame(), nullptr);
    EXPECT_FALSE(m_bar.GetBarStyle() & CBRS_FLOATING);
}

TEST_F(ControlBarDockingTest, ABarDraggedAlongItsDockBarMovesItsRememberedPlaceAndEscapePutsItBack) {
    // In this mode the bar itself moves during the drag, which is why its window is measured with
    // the button still down. The setting is static and would reach later tests; the fixture's
    // TearDown puts 2 back.
    CQXVPDockManager::s_dockMode = 1;
    CRect rectStart;
    m_bar.GetWindowRect(rectStart);
    const CRect rememberedStart = m_bar.GetRememberedRect();
    const CPoint start = CenterOf(m_bar);
    Pause();
    input::MoveMouse(start);
    input::PressButton();
    input::PumpUntilIdle();
    input::MoveMouse(CPoint(start.x + 5, start.y));
    input::PumpUntilIdle();
    CRect rememberedMoved = rememberedStart;
    // The remembered rectangle has to follow the window by the same 5 pixels while the drag is
    // still going on, not only at its end.
    rememberedMoved.OffsetRect(5, 0);
    EXPECT_EQ(m_bar.GetRememberedRect(), rememberedMoved);
    CRect rectMoved;
    m_bar.GetWindowRect(rectMoved);
    EXPECT_EQ(rectMoved.left, rectStart.left + 5);

    // The button is still held here, so the key alone must end the drag, give up the capture and
    // restore both the window and the remembered rectangle.
    input::TypeKey(VK_ESCAPE);
    input::PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), nullptr);
    CRect rectAfter;
    m_bar.GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter, rectStart);
    EXPECT_EQ(m_bar.GetRememberedRect(), rememberedStart);
    // This release arrives with no drag left to finish.
    input::ReleaseButton();
    input::PumpUntilIdle();
    m_bar.GetWindowRect(rectAfter);
    EXPECT_EQ(rectAfter, rectStart) << "the release after Escape moves nothing";
}

TEST_F(ControlBarDockingTest, ABarDraggedOffItsDockBarFloatsAndTheFrameTakesTheDrag) {
    CQXVPDockManager::s_dockMode = 1;
    const CPoint start = CenterOf(m_bar);
    Pause();
    input::MoveMouse(start);
    input::PressButton();
    input::PumpUntilIdle();
    // Down, well away from the dock bar, a step at a time.
    for (int step = 1; step <= 6; ++step) {
        // The last step ends at start + (60, 180), the point looked for in the frame below.
        // Pumping after each step lets the bar leave its dock bar partway, so the later moves
        // already go to the frame.
        input::MoveMouse(CPoint(start.x + 10 * step, start.y + 30 * step));
        input::PumpUntilIdle();
    }
    CQXVPMiniFrameWnd* pMiniFrame = m_bar.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr) << "the bar floats";
    EXPECT_EQ(m_bar.GetParentDockBar(), nullptr);
    EXPECT_EQ(::GetCapture(), pMiniFrame->GetSafeHwnd()) << "the floating frame goes on with the drag";
    // The bar must have left its own drag mode when the frame took the capture, or two windows
    // would follow one gesture.
    EXPECT_FALSE(m_bar.IsDragMode());
    CRect rectFrame;
    pMiniFrame->GetWindowRect(rectFrame);
    EXPECT_TRUE(rectFrame.PtInRect(CPoint(start.x + 60, start.y + 180)))
        << "the frame stays under the cursor";

    input::ReleaseButton();
    input::PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), nullptr);
    // The same frame as before the release: letting go away from any dock bar neither docks the
    // bar nor makes it a new frame.
    EXPECT_EQ(m_bar.GetParentMiniFrame(), pMiniFrame);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
}

TEST_F(ControlBarDockingTest, ALoadedPlaceDocksTheBarAtItsRecentSide) {
    CQXVPDockBar* pBottom = m_pFrame->m_dockManager.FindDockBar(CBRS_ALIGN_BOTTOM, TRUE);
    ASSERT_NE(pBottom, nullptr);
    // SetUp docked the bar at the top, so moving it to the bottom makes the loaded side differ
    // from the starting one.
    ASSERT_TRUE(m_bar.Dock(pBottom, nullptr, QXVP_DM_RECT));
    // The index 7 names the section in place of the control id, which lets a bar with the id 202
    // load what the bar 201 saved.
    ASSERT_TRUE(m_bar.SaveState(L"Software\\OrvaneTest\\Bars\\", 7));

    TestBar restored;
    CreateBar(restored, CRect(0, 0, 80, 24), 202);
    restored.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(restored.LoadState(L"Software\\OrvaneTest\\Bars\\", 7));
    // Loading only fills in the remembered place; this call is what docks the bar there, so it has
    // to come second.
    restored.SetDockState(&m_pFrame->m_dockManager);
    EXPECT_EQ(restored.GetParentDockBar(), pBottom);
    EXPECT_EQ(restored.GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    EXPECT_TRUE(restored.IsWindowVisible());
}

} // namespace
