// The docking framework the way a user meets it: a frame with bars docked on every side (two of
// them sharing the top row) and one floating, worked only with the mouse and keys through the
// input queue on the test clock. Pictures for looking: build/docking-frame.png (bars on all sides
// and a floating frame), build/docking-floating.png (the floating frame and its caption buttons),
// build/docking-outline.png (the drag outline mid-drag), and build/docking-frame-x11.png from an
// Xvfb of the test's own.

#include "platform/afx/AfxWin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowApi.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <cstring>
#include <filesystem>

namespace {

using dockingtest::BuildDir;
using dockingtest::CaptionOf;
using dockingtest::CTestBar;
using dockingtest::CTestDockFrame;
using dockingtest::DragBy;
using dockingtest::MoveTo;
using dockingtest::Press;
using dockingtest::Release;
using dockingtest::ScreenPixel;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

constexpr UINT kDockBarTop = 0xE81B;
constexpr UINT kDockBarLeft = 0xE81C;
constexpr UINT kDockBarRight = 0xE81D;
constexpr UINT kDockBarBottom = 0xE81E;

// Where a user takes a docked bar: on its gripper.
CPoint GripperOf(const CWnd& bar) {
    const CRect rect = ScreenRectOf(bar);
    return rect.Width() >= rect.Height() ? CPoint(rect.left + 5, rect.CenterPoint().y)
                                         : CPoint(rect.CenterPoint().x, rect.top + 5);
}

// The number of screen pixels in the area that differ from a picture of it taken before.
int ChangedPixels(const platform::gdi::Surface& before, const CRect& area) {
    const auto now = platform::display::Screenshot();
    int changed = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (std::memcmp(before.Row(y) + 4 * x, now->Row(y) + 4 * x, 4) != 0)
                ++changed;
    return changed;
}

class DockingScenarioTest : public dockingtest::FrameTest<CTestDockFrame> {
protected:
    DockingScenarioTest() : FrameTest(5'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // The bars themselves follow the mouse; the markers of smart docking come with the panes.
        CQXVPDockManager::s_dockMode = 1;
        Adopt(CTestDockFrame::Make(CRect(100, 80, 900, 680), CBRS_ALIGN_ANY));
        ASSERT_NE(m_pFrame, nullptr);
        CQXVPDockManager& dock = m_pFrame->m_dockManager;

        ASSERT_TRUE(m_top1.CreateIn(m_pFrame, 301, L"Standard"));
        ASSERT_TRUE(m_top2.CreateIn(m_pFrame, 302, L"Format"));
        ASSERT_TRUE(m_left.CreateIn(m_pFrame, 303, L"Tools", CBRS_ALIGN_LEFT));
        ASSERT_TRUE(m_right.CreateIn(m_pFrame, 304, L"Colors", CBRS_ALIGN_RIGHT));
        ASSERT_TRUE(m_bottom.CreateIn(m_pFrame, 305, L"Output", CBRS_ALIGN_BOTTOM));
        ASSERT_TRUE(m_floater.CreateIn(m_pFrame, 306, L"Find"));
        dock.DockControlBar(&m_top1, kDockBarTop);
        // The second top bar joins the first one's row, just right of it (in the dock bar's
        // coordinates, where docked places are kept).
        CRect rectBeside = ScreenRectOf(m_top1);
        rectBeside.OffsetRect(rectBeside.Width() + 10, 0);
        rectBeside.right = rectBeside.left + m_top2.m_size.cx;
        DockBarOf(m_top1)->ScreenToClient(rectBeside);
        dock.DockControlBar(&m_top2, kDockBarTop, rectBeside);
        dock.DockControlBar(&m_left, kDockBarLeft);
        dock.DockControlBar(&m_right, kDockBarRight);
        dock.DockControlBar(&m_bottom, kDockBarBottom);
        dock.DockControlBar(&m_floater, kDockBarBottom);
        // Floated by command, so that it remembers the bottom row as its docked place.
        m_floater.FloatControlBar(CRect(CPoint(420, 330), m_floater.m_size), 0, TRUE);
        m_pFrame->RecalcLayout();
        input::PumpUntilIdle();
    }

    CQXVPDockBar* DockBarOf(const CQXVPBaseControlBar& bar) const { return bar.GetParentDockBar(); }

    CQXVPMiniFrameWnd* FloatingFrameOf(const CQXVPBaseControlBar& bar) const {
        return bar.GetParentMiniFrame();
    }

    // The view's rectangle and each dock bar's in the frame's client coordinates, and whether every
    // dock bar is as thick as its visible rows together.
    void ExpectLayoutConsistent() const {
        CQXVPDockManager& dock = m_pFrame->m_dockManager;
        CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
        m_pFrame->ScreenToClient(rectView);
        EXPECT_EQ(rectView, dock.GetClientAreaBounds());
        for (const DWORD align : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
            CQXVPDockBar* pDockBar = dock.FindDockBar(align, TRUE);
            ASSERT_NE(pDockBar, nullptr);
            int rows = 0;
            for (const CQXVPDockBarRow* pRow : pDockBar->GetDockBarRows()) {
                if (pRow->IsVisible())
                    rows += pRow->GetRowHeight();
            }
            const CRect rect = ScreenRectOf(*pDockBar);
            EXPECT_EQ((align & CBRS_ORIENT_HORZ) ? rect.Height() : rect.Width(), rows) << std::hex << align;
        }
    }

    CTestBar m_top1{RGB(30, 80, 160), CSize(200, 26)};
    CTestBar m_top2{RGB(20, 130, 90), CSize(180, 26)};
    CTestBar m_left{RGB(150, 60, 40), CSize(160, 26)};
    CTestBar m_right{RGB(110, 40, 140), CSize(140, 26)};
    CTestBar m_bottom{RGB(160, 120, 20), CSize(220, 26)};
    CTestBar m_floater{RGB(40, 120, 150), CSize(190, 60)};
};

TEST_F(DockingScenarioTest, TheFrameStartsWithBarsOnEverySideAndOneFloating) {
    EXPECT_EQ(DockBarOf(m_top1), DockBarOf(m_top2));
    EXPECT_EQ(ScreenRectOf(m_top1).top, ScreenRectOf(m_top2).top);
    EXPECT_LT(ScreenRectOf(m_top1).right, ScreenRectOf(m_top2).left + 1);
    EXPECT_EQ(DockBarOf(m_left)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(DockBarOf(m_right)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(DockBarOf(m_bottom)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    ASSERT_NE(FloatingFrameOf(m_floater), nullptr);
    EXPECT_TRUE(m_floater.IsFloating());
    ExpectLayoutConsistent();

    const CRect area(60, 40, 960, 720);
    EXPECT_TRUE(uitest::SavePicture("docking-frame.png", area));
    CRect rectFloating = ScreenRectOf(*FloatingFrameOf(m_floater));
    rectFloating.InflateRect(8, 8);
    EXPECT_TRUE(uitest::SavePicture("docking-floating.png", rectFloating));
}

TEST_F(DockingScenarioTest, EveryDockBarPaintsTheAreaItsBarsLeaveFree) {
    // Near the far end of each dock bar, where no bar lies: the left and right dock bars below their
    // bars, the top and bottom ones right of theirs. The floated bar left the bottom dock bar's
    // second row, and the left and right dock bars grew into that room.
    const COLORREF face = GlobalDataInstance().colorBarFace;
    auto expectFreeAreasPainted = [&](const char* when) {
        for (const DWORD align : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
            const CRect rect = ScreenRectOf(*m_pFrame->m_dockManager.FindDockBar(align, TRUE));
            for (const int inset : {3, 20}) {
                const CPoint free = (align & CBRS_ORIENT_HORZ)
                                        ? CPoint(rect.right - inset, rect.CenterPoint().y)
                                        : CPoint(rect.CenterPoint().x, rect.bottom - inset);
                EXPECT_EQ(ScreenPixel(free), face) << when << ", dock bar " << std::hex << align << std::dec
                                                   << " at " << free.x << "," << free.y;
            }
        }
    };
    expectFreeAreasPainted("at the start");

    // A bar dragged along its row leaves room behind it, and a hidden one leaves all of its place.
    const CRect rectLeft = ScreenRectOf(m_left);
    const CPoint grip = GripperOf(m_left);
    DragBy(grip, grip + CPoint(0, 150));
    ASSERT_EQ(DockBarOf(m_left)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(ScreenPixel(CPoint(rectLeft.CenterPoint().x, rectLeft.top + 10)), face)
        << "the place the bar left";
    const CRect rectFormat = ScreenRectOf(m_top2);
    m_top2.ShowControlBar(FALSE, FALSE, FALSE);
    input::PumpUntilIdle();
    ASSERT_FALSE(m_top2.IsWindowVisible());
    EXPECT_EQ(ScreenPixel(rectFormat.CenterPoint()), face) << "the place of the hidden bar";
}

TEST_F(DockingScenarioTest, ABarDockedElsewhereByTheProgramLeavesItsOldPlacePainted) {
    // The second top bar sent to the bottom by a call, as a program restoring its layout does: the
    // top row keeps the first bar and shows the dock bar where the second one was.
    const COLORREF face = GlobalDataInstance().colorBarFace;
    const CRect rectFormat = ScreenRectOf(m_top2);
    CQXVPDockBar* pTop = DockBarOf(m_top2);
    m_pFrame->m_dockManager.DockControlBar(&m_top2, kDockBarBottom);
    input::PumpUntilIdle();
    ASSERT_NE(DockBarOf(m_top2), pTop);
    ASSERT_EQ(DockBarOf(m_top1), pTop);
    ASSERT_TRUE(ScreenRectOf(*pTop).PtInRect(rectFormat.CenterPoint())) << "the top row stays";
    for (const CPoint probe : {rectFormat.CenterPoint(), CPoint(rectFormat.left + 3, rectFormat.top + 3),
                               CPoint(rectFormat.right - 3, rectFormat.bottom - 3)})
        EXPECT_EQ(ScreenPixel(probe), face) << "at " << probe.x << "," << probe.y;
    EXPECT_NE(ScreenPixel(ScreenRectOf(m_top2).CenterPoint()), face) << "the bar shows at its new place";
    ExpectLayoutConsistent();
}

TEST_F(DockingScenarioTest, ABarDraggedAlongItsRowPushesItsNeighbour) {
    const CRect rectTop2 = ScreenRectOf(m_top2);
    const CPoint grip = GripperOf(m_top1);
    DragBy(grip, grip + CPoint(120, 0));
    const CRect rectTop1 = ScreenRectOf(m_top1);
    const CRect rectPushed = ScreenRectOf(m_top2);
    EXPECT_EQ(DockBarOf(m_top1), DockBarOf(m_top2));
    EXPECT_EQ(rectPushed.top, rectTop2.top) << "the neighbour stays in its row";
    EXPECT_GT(rectPushed.left, rectTop2.left) << "the neighbour was pushed along";
    EXPECT_LE(rectTop1.right, rectPushed.left) << "the bars do not overlap";
    EXPECT_EQ(GetCapture(), nullptr);
    ExpectLayoutConsistent();
}

TEST_F(DockingScenarioTest, ABarDraggedDownGoesToTheNextRow) {
    const int nRowsBefore = static_cast<int>(DockBarOf(m_top1)->GetDockBarRows().size());
    const CPoint grip = GripperOf(m_top1);
    DragBy(grip, grip + CPoint(0, ScreenRectOf(m_top1).Height() + 6));
    ASSERT_EQ(DockBarOf(m_top1), DockBarOf(m_top2));
    EXPECT_GT(ScreenRectOf(m_top1).top, ScreenRectOf(m_top2).top);
    EXPECT_EQ(static_cast<int>(DockBarOf(m_top1)->GetDockBarRows().size()), nRowsBefore + 1);
    ExpectLayoutConsistent();
}

TEST_F(DockingScenarioTest, ABarDraggedOffTheFrameFloats) {
    const CPoint grip = GripperOf(m_left);
    DragBy(grip, CPoint(1100, 820), 10);
    CQXVPMiniFrameWnd* pFrame = FloatingFrameOf(m_left);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(m_left.IsFloating());
    EXPECT_EQ(DockBarOf(m_left), nullptr);
    EXPECT_TRUE(ScreenRectOf(*pFrame).PtInRect(CPoint(1100, 820)));
    EXPECT_EQ(GetCapture(), nullptr);
    ExpectLayoutConsistent();
}

TEST_F(DockingScenarioTest, AFloatingFrameDraggedOntoAFrameEdgeDocksAfterARest) {
    CQXVPMiniFrameWnd* pFrame = FloatingFrameOf(m_floater);
    ASSERT_NE(pFrame, nullptr);
    const HWND hMini = pFrame->GetSafeHwnd();
    const CPoint from = CaptionOf(*pFrame);
    // Onto the right dock bar, and the mouse rests there.
    const CRect rectRight = ScreenRectOf(*DockBarOf(m_right));
    const CPoint onto(rectRight.CenterPoint().x, rectRight.bottom - 40);
    Press(from);
    for (int i = 1; i <= 8; ++i)
        MoveTo(from + CPoint((onto.x - from.x) * i / 8, (onto.y - from.y) * i / 8));
    EXPECT_EQ(FloatingFrameOf(m_floater), pFrame) << "nothing docks before the rest";
    Clock::Advance(CQXVPDockManager::s_dockBarDelay + 20);
    input::PumpUntilIdle();
    Release();
    ASSERT_NE(DockBarOf(m_floater), nullptr);
    EXPECT_EQ(DockBarOf(m_floater)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_FALSE(::IsWindow(hMini)) << "the emptied floating frame goes away";
    EXPECT_EQ(GetCapture(), nullptr);
    ExpectLayoutConsistent();
}

TEST_F(DockingScenarioTest, DoubleClicksSendTheBarBackAndForth) {
    CQXVPMiniFrameWnd* pFrame = FloatingFrameOf(m_floater);
    ASSERT_NE(pFrame, nullptr);
    const CRect rectFloating = ScreenRectOf(*pFrame);
    input::DoubleClick(CaptionOf(*pFrame));
    input::PumpUntilIdle();
    ASSERT_NE(DockBarOf(m_floater), nullptr) << "back at its recent docked place";
    EXPECT_EQ(DockBarOf(m_floater), DockBarOf(m_bottom));
    ExpectLayoutConsistent();

    Clock::Advance(1000);
    input::DoubleClick(GripperOf(m_floater));
    input::PumpUntilIdle();
    pFrame = FloatingFrameOf(m_floater);
    ASSERT_NE(pFrame, nullptr) << "floating again";
    EXPECT_EQ(ScreenRectOf(*pFrame), rectFloating) << "at its recent floating place";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DockingScenarioTest, TheOutlineIsDrawnOnTheDesktopWhileDraggingAndErasedAfter) {
    CQXVPDockManager::s_dockMode = 2;
    CQXVPMiniFrameWnd* pFrame = FloatingFrameOf(m_floater);
    ASSERT_NE(pFrame, nullptr);
    const CRect rectFrame = ScreenRectOf(*pFrame);
    const auto before = platform::display::Screenshot();
    const CPoint from = CaptionOf(*pFrame);
    const CPoint offset(-150, 60);
    Press(from);
    MoveTo(from + CPoint(-30, 10));
    MoveTo(from + offset);
    // The outline follows the cursor in the frame's size, while the frame itself stays.
    const CRect rectOutline = rectFrame + offset;
    EXPECT_EQ(ScreenRectOf(*pFrame), rectFrame);
    // The outline's top edge where it lies over the frame window, not over the floating frame.
    const CRect leftOfFrame(rectOutline.left, rectOutline.top, rectFrame.left, rectOutline.top + 4);
    EXPECT_GT(ChangedPixels(*before, leftOfFrame), leftOfFrame.Width());
    const CRect area(60, 40, 960, 720);
    EXPECT_TRUE(uitest::SavePicture("docking-outline.png", area));

    Release();
    // Released away from any dock place, the frame goes where the outline was.
    EXPECT_EQ(ScreenRectOf(*pFrame), rectOutline);
    EXPECT_EQ(GetCapture(), nullptr);
    // Back at its old place, the frame leaves the screen as it was: nothing of the outline stays.
    pFrame->SetWindowPos(nullptr, rectFrame.left, rectFrame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    input::PumpUntilIdle();
    EXPECT_EQ(ChangedPixels(*before, leftOfFrame), 0);
}

TEST_F(DockingScenarioTest, ReleasedWhereTheOutlineShowsADockPlaceTheBarDocksThere) {
    CQXVPDockManager::s_dockMode = 2;
    CQXVPMiniFrameWnd* pFrame = FloatingFrameOf(m_floater);
    ASSERT_NE(pFrame, nullptr);
    const HWND hMini = pFrame->GetSafeHwnd();
    const CPoint from = CaptionOf(*pFrame);
    // Over the empty end of the top row, within the band along the top edge.
    const CRect rectTop = ScreenRectOf(*DockBarOf(m_top1));
    const CPoint onto(rectTop.right - 60, rectTop.bottom - 5);
    Press(from);
    for (int i = 1; i <= 6; ++i)
        MoveTo(from + CPoint((onto.x - from.x) * i / 6, (onto.y - from.y) * i / 6));
    Release();
    ASSERT_NE(DockBarOf(m_floater), nullptr);
    EXPECT_EQ(DockBarOf(m_floater), DockBarOf(m_top1));
    EXPECT_FALSE(::IsWindow(hMini));
    EXPECT_EQ(GetCapture(), nullptr);
    ExpectLayoutConsistent();
}

TEST_F(DockingScenarioTest, EscapeAndCancelEndADragWithTheBarInItsPlace) {
    for (const bool bEscape : {true, false}) {
        // Long enough apart that the second press is no double click.
        Clock::Advance(1000);
        const CRect rectBefore = ScreenRectOf(m_top1);
        const CPoint grip = GripperOf(m_top1);
        Press(grip);
        MoveTo(grip + CPoint(40, 0));
        ASSERT_NE(GetCapture(), nullptr);
        if (bEscape)
            input::TypeKey(VK_ESCAPE);
        else
            ::SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0);
        input::PumpUntilIdle();
        EXPECT_EQ(GetCapture(), nullptr) << (bEscape ? "Escape" : "cancel");
        MoveTo(grip + CPoint(90, 0));
        Release();
        EXPECT_EQ(ScreenRectOf(m_top1), rectBefore) << (bEscape ? "Escape" : "cancel");
    }

    // Escape while the floating frame is moved in the outline mode leaves it where it was.
    Clock::Advance(1000);
    CQXVPDockManager::s_dockMode = 2;
    CQXVPMiniFrameWnd* pFrame = FloatingFrameOf(m_floater);
    ASSERT_NE(pFrame, nullptr);
    const CRect rectFrame = ScreenRectOf(*pFrame);
    const auto before = platform::display::Screenshot();
    const CPoint from = CaptionOf(*pFrame);
    Press(from);
    MoveTo(from + CPoint(-120, 40));
    input::TypeKey(VK_ESCAPE);
    input::PumpUntilIdle();
    Release();
    EXPECT_EQ(ScreenRectOf(*pFrame), rectFrame);
    EXPECT_EQ(GetCapture(), nullptr);
    const CRect around = rectFrame + CPoint(-120, 40);
    EXPECT_EQ(ChangedPixels(*before, around), 0) << "the outline was erased";
}

TEST_F(DockingScenarioTest, ResizingTheFrameRelaysTheDockBarsAndTheView) {
    for (const CSize size : {CSize(1000, 760), CSize(520, 400), CSize(800, 600)}) {
        m_pFrame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        input::PumpUntilIdle();
        ExpectLayoutConsistent();
        CRect rectClient;
        m_pFrame->GetClientRect(rectClient);
        CRect rectBottom = ScreenRectOf(*DockBarOf(m_bottom));
        m_pFrame->ScreenToClient(rectBottom);
        EXPECT_EQ(rectBottom.bottom, rectClient.bottom) << size.cx;
        EXPECT_EQ(rectBottom.Width(), rectClient.Width()) << size.cx;
    }
}

TEST_F(DockingScenarioTest, AFloatingFrameClosesWhenItsLastBarLeaves) {
    CQXVPMiniFrameWnd* pFrame = FloatingFrameOf(m_floater);
    ASSERT_NE(pFrame, nullptr);
    const HWND hMini = pFrame->GetSafeHwnd();
    m_pFrame->m_dockManager.DockControlBar(&m_floater, kDockBarTop);
    input::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(hMini));
    EXPECT_EQ(DockBarOf(m_floater), DockBarOf(m_top1));
}

// The frame once on an X server of the test's own: a bar dragged off it with the mouse floats there
// too. The picture is for looking.
TEST(DockingScenarioX11Test, ABarDraggedOffTheFrameFloatsOnAnXServer) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the docking frame is not shown on X11";
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    ASSERT_EQ(x->Failure(), "");
    Clock::SetManual(7'000'000);
    const int nSavedMode = CQXVPDockManager::s_dockMode;
    CQXVPDockManager::s_dockMode = 1;
    CTestDockFrame* pFrame = CTestDockFrame::Make(CRect(40, 40, 640, 440), CBRS_ALIGN_ANY);
    ASSERT_NE(pFrame, nullptr);
    CTestBar top(RGB(30, 80, 160), CSize(200, 26));
    CTestBar left(RGB(150, 60, 40), CSize(160, 26));
    CTestBar floating(RGB(40, 120, 150), CSize(190, 60));
    ASSERT_TRUE(top.CreateIn(pFrame, 311, L"Standard"));
    ASSERT_TRUE(left.CreateIn(pFrame, 312, L"Tools", CBRS_ALIGN_LEFT));
    ASSERT_TRUE(floating.CreateIn(pFrame, 313, L"Find"));
    pFrame->m_dockManager.DockControlBar(&top, kDockBarTop);
    pFrame->m_dockManager.DockControlBar(&left, kDockBarLeft);
    pFrame->m_dockManager.DockControlBar(&floating, kDockBarTop);
    floating.FloatControlBar(CRect(CPoint(380, 250), floating.m_size), 0, TRUE);
    pFrame->RecalcLayout();

    const auto waitForColor = [&](CPoint probe, COLORREF wanted) {
        return displaytest::WaitForScreenPixel(x->Probe(), probe, wanted);
    };
    EXPECT_EQ(waitForColor(ScreenRectOf(top).CenterPoint() + CPoint(0, 8), top.m_color), top.m_color)
        << "the docked bar reached the server";

    DragBy(GripperOf(left), CPoint(560, 480), 10);
    CQXVPMiniFrameWnd* pMiniFrame = left.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr) << "the dragged bar floats";
    EXPECT_EQ(waitForColor(ScreenRectOf(left).CenterPoint() + CPoint(0, 8), left.m_color), left.m_color)
        << "its floating frame reached the server";
    const RECT area{20, 20, 780, 560};
    EXPECT_TRUE(uitest::SavePicture(x->Probe(), "docking-frame-x11.png", area));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
    CQXVPDockManager::s_dockMode = nSavedMode;
    Clock::SetAutomatic();
}

} // namespace
