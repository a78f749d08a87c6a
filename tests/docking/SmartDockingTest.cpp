// Smart docking: where the markers go (plain arithmetic of rectangles), the marker windows the
// manager makes from the framework's bitmaps, which marker lights up under the cursor, the place
// highlight, and a floating pane dragged over the markers with the mouse through the input queue.
// Pictures for looking (each in the base, xp and 2003 looks): build/docking-smart-left-marker-
// <look>.png, a pane dragged over the left side marker with the central group over the view, and
// build/docking-panes-smart-arm-<look>.png, the notes pane of the four-pane frame over the tree
// pane, the group's right arm lit.

#include "platform/afx/AfxWin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowApi.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/user/RectPrinter.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SDCentralGroup.h"
#include "ui/docking/Slider.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMarker.h"
#include "ui/docking/SmartDockingMath.h"
#include "ui/docking/SmartDockingParams.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/foundation/VisualManagerXP.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using dockingtest::BuildDir;
using dockingtest::CTestDockFrame;
using dockingtest::ScreenPixel;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

// The left and right markers are upright, the top and bottom ones lie flat. The window tests
// compare these sizes with the markers the manager makes, and LeftMarkerPoint and ArmPoint work
// out cursor points from them, so a bitmap of another size means changing these two lines and the
// expected numbers that rest on them.
const CSize kSideSize(30, 43);
const CSize kTopSize(43, 30);

// Across its edge a marker keeps a gap of 16: the right one stands at 800 - 16 - 30 = 754, the
// bottom one at 600 - 16 - 30 = 554. Along the edge the middle of the site and the marker's size
// are halved separately, 600 / 2 - 43 / 2 = 300 - 21 = 279. Halving the difference, (600 - 43) /
// 2, would give 278 and fail here.
TEST(SmartDockingMath, SideMarkersKeepSixteenPixelsFromTheirEdgeAndAreCentredAlongIt) {
    struct Case {
        int nCode;
        CRect rectSite;
        CPoint expected;
    };
    const Case cases[] = {
        {0, CRect(0, 0, 800, 600), CPoint(16, 279)},
        {1, CRect(0, 0, 800, 600), CPoint(754, 279)},
        {2, CRect(0, 0, 800, 600), CPoint(379, 16)},
        {3, CRect(0, 0, 800, 600), CPoint(379, 554)},
        // The same site moved on the screen moves every marker with it.
        {0, CRect(100, 80, 900, 680), CPoint(116, 359)},
        {3, CRect(100, 80, 900, 680), CPoint(479, 634)},
        // Left of and above the origin the halving still rounds toward minus infinity.
        {0, CRect(-801, -601, -1, -1), CPoint(-785, -322)},
        {2, CRect(-801, -601, -1, -1), CPoint(-422, -585)},
    };
    for (const Case& c : cases) {
        // Codes 0 and 1 are the left and right markers, 2 and 3 the top and bottom ones, so the
        // code alone picks the upright or the flat size.
        const CSize size = c.nCode <= 1 ? kSideSize : kTopSize;
        EXPECT_EQ(docking::SideMarkerPos(c.nCode, c.rectSite, size), c.expected) << c.nCode;
    }
}

// Each arm touches one edge of the 93 pixel box and is centred on the other axis: (93 - 43) / 2 =
// 25 along the edge, and 93 - 30 = 63 for the arm at the far side. The centre image, 33 square,
// lands at (93 - 33) / 2 = 30.
TEST(SmartDockingMath, ArmsSitAtTheEdgesOfTheGroupBoxAndTheCentreInTheMiddle) {
    const CSize box(93, 93);
    EXPECT_EQ(docking::CentralArmOffset(4, box, kSideSize), CPoint(0, 25));
    EXPECT_EQ(docking::CentralArmOffset(5, box, kSideSize), CPoint(63, 25));
    EXPECT_EQ(docking::CentralArmOffset(6, box, kTopSize), CPoint(25, 0));
    EXPECT_EQ(docking::CentralArmOffset(7, box, kTopSize), CPoint(25, 63));
    EXPECT_EQ(docking::CentralArmOffset(8, box, CSize(33, 33)), CPoint(30, 30));
    // Unlike the side markers, the group is centred by halving the whole difference: (800 - 93) /
    // 2 = 353, where 400 - 46 would give 354.
    EXPECT_EQ(docking::CentredPos(CRect(0, 0, 800, 600), box), CPoint(353, 253));
    // The odd remainder must go the same way left of the origin: (-100 + 0 - 93) / 2 is -96.5 and
    // has to become -97. Plain integer division of that sum would cut it to -96 and shift the
    // group by a pixel on a monitor with negative coordinates.
    EXPECT_EQ(docking::CentredPos(CRect(-100, -100, 0, 0), box), CPoint(-97, -97));
    // The points run left, top, right, bottom. With an inset of 5 the tips lie at 5 and at 93 - 5
    // = 88, and the middle is 93 / 2 = 46.
    const auto diamond = docking::DiamondPoints(CRect(0, 0, 93, 93), 5);
    EXPECT_EQ(diamond[0].x, 5);
    EXPECT_EQ(diamond[0].y, 46);
    EXPECT_EQ(diamond[1].x, 46);
    EXPECT_EQ(diamond[1].y, 5);
    EXPECT_EQ(diamond[2].x, 88);
    EXPECT_EQ(diamond[3].y, 88);
}

// Arms 4 to 7 share the images and the sides of markers 0 to 3, in the same order left, right,
// top, bottom. Code 8 is the exception to the rule of the remainder by four: 8 % 4 is 0, which
// would make the centre dock at the left, so its alignment has to be 0, meaning no side.
TEST(SmartDockingMath, MarkersNameTheirImageAndTheirSide) {
    const int images[] = {0, 1, 2, 3, 0, 1, 2, 3, 4};
    const DWORD sides[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
    for (int nCode = 0; nCode <= 8; ++nCode) {
        EXPECT_EQ(docking::MarkerImageIndex(nCode), images[nCode]) << nCode;
        EXPECT_EQ(docking::MarkerAlignment(nCode), nCode == 8 ? 0u : sides[nCode % 4]) << nCode;
    }
    // An unknown code gives alignment 0 just as the centre does, so only the image index, -1
    // against 4, tells the two apart.
    for (int nCode : {-1, 9, 100}) {
        EXPECT_EQ(docking::MarkerImageIndex(nCode), -1);
        EXPECT_EQ(docking::MarkerAlignment(nCode), 0u);
    }
}

// A docking pane that floats in the tests below.
using CTestPane = CQXVPDockingControlBar;

// Base of the tests that call the manager directly, without a drag: they hand it the site, start
// it, feed it cursor points and read back what it shows. The frame is made after the dock mode is
// set and may take panes at all four sides.
class SmartDockingTest : public dockingtest::FrameTest<CTestDockFrame> {
protected:
    SmartDockingTest() : FrameTest(7'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPDockManager::SetDockMode(0x80);
        Adopt(CTestDockFrame::Make(CRect(100, 80, 900, 680), CBRS_ALIGN_ANY));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    // Asking the dock manager also settles smartDockingStale: the call that finds the flag set
    // clears it. A test that sets the flag therefore has to do so before it calls this, and should
    // not keep a reference from before.
    CQXVPSmartDockingManager& Smart() { return *m_pFrame->m_dockManager.GetSmartDockingManager(); }

    // In the frame's own client coordinates, the form OnPosChange takes. The manager turns it into
    // screen coordinates itself, so passing ClientOnScreen there would shift the site twice.
    CRect Client() const {
        CRect rect;
        m_pFrame->GetClientRect(rect);
        return rect;
    }

    // In screen coordinates, the form in which the manager reports its site and in which marker
    // windows and cursor points are compared.
    CRect ClientOnScreen() const {
        CRect rect;
        m_pFrame->GetClientRect(rect);
        m_pFrame->ClientToScreen(rect);
        return rect;
    }

    // A floating pane at the rectangle (screen coordinates) that may dock at the sides given.
    CQXVPMiniFrameWnd* FloatPane(CTestPane& pane, const CRect& rect, DWORD dwAlign = CBRS_ALIGN_ANY) {
        // A failure here is noted but does not end the test, since the fatal ASSERT macros cannot
        // be used in a function that returns a value. Callers check the returned pointer instead.
        EXPECT_TRUE(pane.CreateWithSize(L"Output", m_pFrame, rect.Size(), TRUE, 401,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI));
        // The sides set here, not the alignment in the creation style above, decide which side
        // markers a drag of this pane offers.
        pane.EnableDocking(dwAlign);
        pane.FloatControlBar(rect, 0, TRUE);
        input::PumpUntilIdle();
        // The mini frame belongs to the framework and goes away once its pane has docked, so the
        // pointer is good only while the pane floats.
        return pane.GetParentMiniFrame();
    }

    static CPoint Centre(const CWnd& wnd) { return ScreenRectOf(wnd).CenterPoint(); }
};

// Follows the markers through one whole cycle: windows made but hidden, the site remembered, Start
// placing and showing them, Stop hiding them again. The windows exist before Start, so their sizes
// and styles can be checked without a drag.
TEST_F(SmartDockingTest, TheMarkersAreMadeFromTheFrameworkBitmapsAndWaitHiddenUntilADragStarts) {
    CQXVPSmartDockingManager& smart = Smart();
    const CSize sizes[] = {kSideSize, kSideSize, kTopSize, kTopSize};
    for (int nCode = 0; nCode < 4; ++nCode) {
        CQXVPSmartDockingMarker* pMarker = smart.GetSideMarker(nCode);
        ASSERT_NE(pMarker, nullptr);
        EXPECT_EQ(pMarker->GetCode(), nCode);
        EXPECT_EQ(pMarker->GetSize(), sizes[nCode]) << nCode;
        ASSERT_NE(pMarker->GetWindow().GetSafeHwnd(), nullptr);
        EXPECT_FALSE(pMarker->GetWindow().IsWindowVisible());
        EXPECT_NE(pMarker->GetWindow().GetExStyle() & WS_EX_TOPMOST, 0u);
    }
    CQXVPSDCentralGroup* pGroup = smart.GetCentralGroup();
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(ScreenRectOf(pGroup->GetWindow()).Size(), CSize(93, 93));
    for (int nCode = 4; nCode <= 8; ++nCode)
        EXPECT_EQ(pGroup->GetMarker(nCode)->GetCode(), nCode);
    // Codes 3 and 9 lie just outside the group's range of 4 to 8. Code 3 is a good marker code,
    // but it belongs to a side marker, so the group must answer null for it.
    EXPECT_EQ(pGroup->GetMarker(3), nullptr);
    EXPECT_EQ(pGroup->GetMarker(9), nullptr);

    // Placing before a drag only remembers the rectangle.
    smart.OnPosChange(Client());
    EXPECT_EQ(smart.GetDockSiteRect(), ClientOnScreen());
    EXPECT_FALSE(smart.GetSideMarker(0)->GetWindow().IsWindowVisible());

    // Without a mini frame there is no pane to narrow the choice, and all four side markers
    // appear.
    smart.Start(nullptr);
    EXPECT_TRUE(smart.IsStarted());
    // The expected places come from the same arithmetic that the tests above check with fixed
    // numbers, so this loop checks only that the manager applies it to the client area in screen
    // coordinates.
    const CRect rectSite = ClientOnScreen();
    for (int nCode = 0; nCode < 4; ++nCode) {
        const CQXVPMarkerBmpWnd& wnd = smart.GetSideMarker(nCode)->GetWindow();
        EXPECT_TRUE(wnd.IsWindowVisible()) << nCode;
        EXPECT_EQ(ScreenRectOf(wnd).TopLeft(), docking::SideMarkerPos(nCode, rectSite, sizes[nCode]))
            << nCode;
    }
    smart.Stop();
    EXPECT_FALSE(smart.IsStarted());
    for (int nCode = 0; nCode < 4; ++nCode)
        EXPECT_FALSE(smart.GetSideMarker(nCode)->GetWindow().IsWindowVisible()) << nCode;
}

// Two separate filters are checked. The side markers follow what the dragged pane may dock to,
// read from the mini frame given to Start; the arms of the group follow the mask passed with each
// call.
TEST_F(SmartDockingTest, APaneThatDocksOnlyLeftAndRightShowsOnlyThoseSideMarkers) {
    CTestPane pane;
    CQXVPMiniFrameWnd* pMiniFrame =
        FloatPane(pane, CRect(300, 300, 500, 420), CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    ASSERT_NE(pMiniFrame, nullptr);
    CQXVPSmartDockingManager& smart = Smart();
    smart.OnPosChange(Client());
    smart.Start(pMiniFrame);
    EXPECT_EQ(smart.GetAllowedSides(), static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
    const BOOL expected[] = {TRUE, TRUE, FALSE, FALSE};
    for (int nCode = 0; nCode < 4; ++nCode)
        EXPECT_EQ(smart.GetSideMarker(nCode)->GetWindow().IsWindowVisible(), expected[nCode]) << nCode;

    // The group's arms follow the sides its caller offers.
    smart.MoveCentralGroup(ClientOnScreen(), FALSE, CBRS_ALIGN_TOP);
    // The pane itself takes only left and right, yet the top arm shows: the mask of this call is
    // not cut down by GetAllowedSides. Arm 4 stays hidden although the pane could dock left. A
    // caller that wants both limits has to combine them first.
    smart.ShowCentralGroup(TRUE, CBRS_ALIGN_TOP);
    CQXVPSDCentralGroup* pGroup = smart.GetCentralGroup();
    EXPECT_TRUE(pGroup->GetWindow().IsWindowVisible());
    EXPECT_FALSE(pGroup->GetMarker(4)->IsVisible());
    EXPECT_TRUE(pGroup->GetMarker(6)->IsVisible());
    EXPECT_FALSE(pGroup->GetMarker(7)->IsVisible());
    smart.Stop();
}

// OnMouseMove takes screen coordinates and settles on at most one marker; moving off it puts the
// light out and the code back to -1. The arms are preferred to the side markers where both lie
// under the cursor.
TEST_F(SmartDockingTest, TheMarkerUnderTheCursorLightsUpAndAnArmWinsOverASideMarker) {
    CQXVPSmartDockingManager& smart = Smart();
    smart.OnPosChange(Client());
    smart.Start(nullptr);
    const CQXVPMarkerBmpWnd& left = smart.GetSideMarker(0)->GetWindow();
    const CPoint ptLeft = Centre(left);

    smart.OnMouseMove(ptLeft);
    EXPECT_EQ(smart.GetHighlightedCode(), 0);
    EXPECT_TRUE(smart.GetSideMarker(0)->IsHighlighted());
    smart.OnMouseMove(ptLeft + CPoint(200, 0));
    EXPECT_EQ(smart.GetHighlightedCode(), -1);
    EXPECT_FALSE(smart.GetSideMarker(0)->IsHighlighted());

    // The group over the left marker: the cursor on the left marker's middle lies on the group's
    // right arm, which wins.
    CQXVPSDCentralGroup* pGroup = smart.GetCentralGroup();
    // The right arm's middle is 63 + 15 = 78 from the box's left edge and the box's middle is at
    // 46, so a group centred 32 pixels left of the point has that arm under it. The rectangle
    // reaches 93 each way from that centre; the group then starts 79 pixels left of the point, and
    // the arm covers it from 16 pixels before to 14 after.
    const CRect rectOver(ptLeft.x - 32 - 93, ptLeft.y - 93, ptLeft.x - 32 + 93, ptLeft.y + 93);
    smart.MoveCentralGroup(rectOver, TRUE, CBRS_ALIGN_ANY);
    smart.ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
    // Checks the arithmetic above first: if the arm missed the point, the next check would say
    // nothing about which marker wins.
    ASSERT_TRUE(pGroup->GetMarker(5)->IsPtIn(ptLeft));
    smart.OnMouseMove(ptLeft);
    EXPECT_EQ(smart.GetHighlightedCode(), 5);
    EXPECT_FALSE(smart.GetSideMarker(0)->IsHighlighted());

    // With the centre off it is neither drawn nor hit: the cursor on it finds nothing.
    smart.MoveCentralGroup(ClientOnScreen(), FALSE, CBRS_ALIGN_ANY);
    const CPoint ptCentre = ClientOnScreen().CenterPoint();
    smart.OnMouseMove(ptCentre);
    EXPECT_EQ(smart.GetHighlightedCode(), -1);
    // The second argument switches the centre marker on. The group is already on show, so moving
    // it is enough for the change to take effect, and the next mouse move finds code 8 at the same
    // point.
    smart.MoveCentralGroup(ClientOnScreen(), TRUE, CBRS_ALIGN_ANY);
    smart.OnMouseMove(ptCentre);
    EXPECT_EQ(smart.GetHighlightedCode(), 8);
    smart.Stop();
}

TEST_F(SmartDockingTest, ALitMarkerIsDrawnInTheFullColourAndAnUnlitOnePaler) {
    CQXVPSmartDockingManager& smart = Smart();
    smart.OnPosChange(Client());
    smart.Start(nullptr);
    // The marker windows have to be painted before a pixel can be read from the screen, hence the
    // pump here and again after the highlight changes.
    input::PumpUntilIdle();
    const CRect rectLeft = ScreenRectOf(smart.GetSideMarker(0)->GetWindow());
    // A pixel of the window drawn in the marker's part that marks the docked side.
    const CPoint ptDocked = rectLeft.TopLeft() + CPoint(9, 14);
    const COLORREF pale = ScreenPixel(ptDocked);
    smart.OnMouseMove(rectLeft.CenterPoint());
    input::PumpUntilIdle();
    const COLORREF lit = ScreenPixel(ptDocked);
    EXPECT_NE(pale, lit);
    // The faded copy moves each channel toward white.
    EXPECT_GT(GetRValue(pale) + GetGValue(pale) + GetBValue(pale),
              GetRValue(lit) + GetGValue(lit) + GetBValue(lit));
    // The corners are the transparent colour: the frame shows through them.
    EXPECT_NE(ScreenPixel(rectLeft.TopLeft()), RGB(255, 0, 255));
    smart.Stop();
}

// ShowPlaceAtRect does nothing visible unless a marker is lit, so the order is part of the rule:
// first OnMouseMove onto a marker, then the place. The same call is made before and after lighting
// to show the difference.
TEST_F(SmartDockingTest, ThePlaceHighlightShowsOnlyWhileAMarkerIsLitAndTakesATabbedShape) {
    CQXVPSmartDockingManager& smart = Smart();
    smart.OnPosChange(Client());
    smart.Start(nullptr);
    const CRect rectPlace(120, 100, 320, 660);
    smart.ShowPlaceAtRect(rectPlace);
    EXPECT_FALSE(smart.GetPlaceMarker().IsShown()) << "no marker is lit";
    smart.OnMouseMove(Centre(smart.GetSideMarker(0)->GetWindow()));
    smart.ShowPlaceAtRect(rectPlace);
    ASSERT_TRUE(smart.GetPlaceMarker().IsShown());
    EXPECT_EQ(ScreenRectOf(smart.GetPlaceMarker()), rectPlace);
    EXPECT_NE(smart.GetPlaceMarker().GetExStyle() & WS_EX_LAYERED, 0u);

    // A tab below the body: the window takes the body and the tab, and is shaped to them.
    const CRect rectBody(400, 200, 600, 400);
    // The numbers after the body are the tab's offset from its left edge, its width and its
    // height. The tab covers x from 410 to 450 and y from 400 to 418, so the window's bounding
    // rectangle ends at 400 + 18 = 418.
    smart.ShowPlaceAt(rectBody, 10, 40, 18);
    EXPECT_TRUE(smart.GetPlaceMarker().IsTabbed());
    EXPECT_EQ(ScreenRectOf(smart.GetPlaceMarker()), CRect(400, 200, 600, 418));
    // Both points lie inside the bounding rectangle, 10 pixels below the body. Only x = 415 falls
    // on the tab; 580 is beyond its end at 450, where the window's shape is cut away and whatever
    // lies beneath is found.
    EXPECT_EQ(::WindowFromPoint(CPoint(415, 410)), smart.GetPlaceMarker().GetSafeHwnd());
    EXPECT_NE(::WindowFromPoint(CPoint(580, 410)), smart.GetPlaceMarker().GetSafeHwnd());
    // Hiding the markers keeps the tabbed shape; stopping hides it.
    smart.ShowMarkers(FALSE);
    EXPECT_TRUE(smart.GetPlaceMarker().IsShown());
    smart.Stop();
    EXPECT_FALSE(smart.GetPlaceMarker().IsShown());
    EXPECT_FALSE(smart.GetPlaceMarker().IsWindowVisible());
}

// Plays a system without layered windows by emptying the function pointer in the global data. The
// data is shared by the whole process, so the pointer is put back at the end.
TEST_F(SmartDockingTest, WithoutLayeredWindowsTheMarkersTakeWindowRegionsAndThePlaceIsInverted) {
    QXVGlobalData& data = GlobalDataInstance();
    const auto pfnSaved = data.pfnSetLayeredWindowAttributes;
    data.pfnSetLayeredWindowAttributes = nullptr;
    // Has to be set before Smart() is called: markers made earlier would still be layered, and the
    // rebuild is what makes them look at the pointer again.
    smartDockingStale = TRUE;
    CQXVPSmartDockingManager& smart = Smart();
    smart.OnPosChange(Client());
    smart.Start(nullptr);
    const CQXVPMarkerBmpWnd& left = smart.GetSideMarker(0)->GetWindow();
    EXPECT_EQ(left.GetExStyle() & WS_EX_LAYERED, 0u);
    CRgn rgn;
    // GetWindowRgn copies into a region that already exists, so an empty one is made first. It
    // returns ERROR for a window that has no region, which is what a marker left as a plain
    // rectangle would give.
    rgn.CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(left.GetSafeHwnd(), rgn), ERROR) << "the marker is shaped by its region";
    EXPECT_FALSE(rgn.PtInRegion(0, 0)) << "the cut corner is no part of it";
    // Hits go by the window's region: the cut corner misses, the middle hits.
    const CRect rectLeft = ScreenRectOf(left);
    smart.OnMouseMove(rectLeft.TopLeft());
    EXPECT_EQ(smart.GetHighlightedCode(), -1);
    smart.OnMouseMove(rectLeft.CenterPoint());
    EXPECT_EQ(smart.GetHighlightedCode(), 0);
    EXPECT_EQ(smart.GetCentralGroup()->GetWindow().GetExStyle() & WS_EX_LAYERED, 0u);
    // The place highlight inverts what it covers rather than blending over it.
    smart.ShowPlaceAtRect(CRect(120, 100, 320, 660));
    ASSERT_TRUE(smart.GetPlaceMarker().IsShown());
    EXPECT_EQ(smart.GetPlaceMarker().GetExStyle() & WS_EX_LAYERED, 0u);
    smart.Stop();
    data.pfnSetLayeredWindowAttributes = pfnSaved;
    // The markers made without layering must not outlive the test, so the flag is set again once
    // the pointer is back and the next request builds them anew.
    smartDockingStale = TRUE;
}

// While the flag is clear, repeated calls give the same manager. Setting it makes the next call
// rebuild the markers and clear the flag, after which pBefore is no longer used.
TEST_F(SmartDockingTest, ANewLookRebuildsTheMarkers) {
    CQXVPSmartDockingManager* pBefore = m_pFrame->m_dockManager.GetSmartDockingManager();
    EXPECT_EQ(m_pFrame->m_dockManager.GetSmartDockingManager(), pBefore);
    smartDockingStale = TRUE;
    CQXVPSmartDockingManager* pAfter = m_pFrame->m_dockManager.GetSmartDockingManager();
    EXPECT_FALSE(smartDockingStale);
    ASSERT_NE(pAfter, nullptr);
    EXPECT_NE(pAfter->GetSideMarker(0)->GetWindow().GetSafeHwnd(), nullptr);
}

// ---- A floating pane dragged by its caption over the markers ----

class SmartDockingDragTest : public SmartDockingTest {
protected:
    void SetUp() override {
        SmartDockingTest::SetUp();
        m_pMiniFrame = FloatPane(m_pane, CRect(420, 300, 620, 440));
        ASSERT_NE(m_pMiniFrame, nullptr);
        // The handle is kept apart from the pointer because docking destroys the mini frame:
        // IsWindow can still be asked about the old handle, while the object may be gone.
        m_hMiniFrame = m_pMiniFrame->GetSafeHwnd();
    }

    CPoint CaptionPoint() const { return dockingtest::CaptionOf(*m_pMiniFrame); }

    // Each move is handled completely before the next one, so a check after this call sees the
    // result of that very move.
    void MoveTo(CPoint point) {
        input::MoveMouse(point);
        input::PumpUntilIdle();
    }

    // Presses on the caption and moves in steps to the point, holding the button.
    void DragTo(CPoint to, int steps = 6) {
        // Taken once, before the press. The caption travels with the frame during the drag, so
        // asking again inside the loop would measure from a moving start. Multiplying before
        // dividing makes the last step land exactly on the target: a distance of 100 in 6 steps
        // gives 16, 33, 50, 66, 83, 100. The button stays down, and the caller has to release it.
        const CPoint from = CaptionPoint();
        MoveTo(from);
        input::PressButton();
        input::PumpUntilIdle();
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + CPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
    }

    // Worked out from the site rather than read from the marker window, so it can be used before
    // the drag that starts smart docking.
    CPoint LeftMarkerPoint() {
        return docking::SideMarkerPos(0, ClientOnScreen(), kSideSize) +
               CPoint(kSideSize.cx / 2, kSideSize.cy / 2);
    }

    CTestPane m_pane;
    CQXVPMiniFrameWnd* m_pMiniFrame = nullptr;
    HWND m_hMiniFrame = nullptr;
};

TEST_F(SmartDockingDragTest, ThePaneOverTheLeftMarkerLightsItStaysShowsTheLeftEdgeAndDocksThereOnRelease) {
    const CRect rectBefore = ScreenRectOf(*m_pMiniFrame);
    const CPoint ptPress = CaptionPoint();
    MoveTo(ptPress);
    input::PressButton();
    input::PumpUntilIdle();
    // The press alone is not relied on to start anything; this first small move is what the checks
    // below depend on.
    MoveTo(ptPress + CPoint(-30, 0));
    CQXVPSmartDockingManager* pSmart = m_pFrame->m_dockManager.FindSmartDockingManager();
    ASSERT_NE(pSmart, nullptr) << "the first move starts smart docking";
    EXPECT_TRUE(pSmart->IsStarted());
    EXPECT_TRUE(pSmart->GetSideMarker(0)->GetWindow().IsWindowVisible());
    EXPECT_EQ(ScreenRectOf(*m_pMiniFrame), rectBefore + CPoint(-30, 0))
        << "away from the markers the frame follows";
    // Over the view the central group stands in its middle, without the centre marker.
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    // A precondition of the group checks: the group stands on whatever the cursor is over, so the
    // cursor has to be on the view.
    ASSERT_TRUE(rectView.PtInRect(ptPress + CPoint(-30, 0)));
    EXPECT_TRUE(pSmart->GetCentralGroup()->GetWindow().IsWindowVisible());
    EXPECT_EQ(ScreenRectOf(pSmart->GetCentralGroup()->GetWindow()).TopLeft(),
              docking::CentredPos(rectView, CSize(93, 93)));
    // The view is no pane that could be tabbed with, so the centre is off here; over a docked pane
    // it is on, as the four-pane tests show.
    EXPECT_FALSE(pSmart->GetCentralGroup()->IsCentreEnabled());

    const CPoint ptMarker = LeftMarkerPoint();
    // Starts where the first move ended, 30 pixels left of the press. Adding 30 to the horizontal
    // distance makes up for that, so the fifth step lands on the marker's middle.
    for (int i = 1; i <= 5; ++i)
        MoveTo(ptPress + CPoint(-30, 0) +
               CPoint((ptMarker.x - ptPress.x + 30) * i / 5, (ptMarker.y - ptPress.y) * i / 5));
    EXPECT_EQ(pSmart->GetHighlightedCode(), 0);
    const CRect rectHeld = ScreenRectOf(*m_pMiniFrame);
    // Two pixels across and three down from the middle is still well inside a marker of 30 by 43,
    // so it stays lit and any movement of the frame would be an error.
    MoveTo(ptMarker + CPoint(2, 3));
    EXPECT_EQ(ScreenRectOf(*m_pMiniFrame), rectHeld) << "the frame stays while a marker is lit";
    ASSERT_TRUE(pSmart->GetPlaceMarker().IsShown());
    const CRect rectPlace = ScreenRectOf(pSmart->GetPlaceMarker());
    EXPECT_EQ(rectPlace.left, ClientOnScreen().left) << "the place lies along the frame's left edge";
    // The place takes its width from the floating frame and its height from the client area,
    // showing how the pane would lie along the whole edge.
    EXPECT_EQ(rectPlace.Width(), rectBefore.Width());
    EXPECT_EQ(rectPlace.Height(), ClientOnScreen().Height());

    input::ReleaseButton();
    input::PumpUntilIdle();
    EXPECT_FALSE(m_pane.IsFloating());
    EXPECT_FALSE(::IsWindow(m_hMiniFrame)) << "the emptied floating frame went away";
    EXPECT_EQ(m_pane.GetCurrentAlignment() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    const CRect rectDocked = ScreenRectOf(m_pane);
    EXPECT_EQ(rectDocked.left, ClientOnScreen().left) << "docked along the frame's left edge";
    EXPECT_EQ(rectDocked.top, ClientOnScreen().top);
    EXPECT_EQ(rectDocked.bottom, ClientOnScreen().bottom);
    // The allowance of 8 pixels leaves room for what stands between the pane and the view.
    EXPECT_LE(ScreenRectOf(m_pFrame->m_wndView).left, rectDocked.right + 8) << "the view gave the room";
    EXPECT_GT(ScreenRectOf(m_pFrame->m_wndView).left, rectDocked.left);
    // Stopping ends the drag but does not remove the manager: the object from
    // FindSmartDockingManager can still be asked, and its windows are merely hidden.
    EXPECT_FALSE(pSmart->IsStarted());
    EXPECT_FALSE(pSmart->GetSideMarker(0)->GetWindow().IsWindowVisible());
    EXPECT_FALSE(pSmart->GetPlaceMarker().IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Ctrl hides the markers only for as long as it is held, and the drag goes on; Escape ends smart
// docking. The Ctrl checks each follow a mouse move, while Escape needs only its messages handled.
TEST_F(SmartDockingDragTest, CtrlHidesTheMarkersAndEscapeTakesThemAway) {
    DragTo(ClientOnScreen().CenterPoint());
    CQXVPSmartDockingManager* pSmart = m_pFrame->m_dockManager.FindSmartDockingManager();
    ASSERT_NE(pSmart, nullptr);
    EXPECT_TRUE(pSmart->GetSideMarker(1)->GetWindow().IsWindowVisible());
    input::PressKey(VK_CONTROL);
    MoveTo(ClientOnScreen().CenterPoint() + CPoint(10, 10));
    EXPECT_FALSE(pSmart->AreMarkersShown());
    EXPECT_FALSE(pSmart->GetSideMarker(1)->GetWindow().IsWindowVisible());
    input::ReleaseKey(VK_CONTROL);
    MoveTo(ClientOnScreen().CenterPoint() + CPoint(20, 10));
    EXPECT_TRUE(pSmart->GetSideMarker(1)->GetWindow().IsWindowVisible());

    input::PressKey(VK_ESCAPE);
    input::ReleaseKey(VK_ESCAPE);
    input::PumpUntilIdle();
    EXPECT_FALSE(pSmart->IsStarted());
    EXPECT_FALSE(pSmart->GetSideMarker(1)->GetWindow().IsWindowVisible());
    EXPECT_FALSE(pSmart->GetCentralGroup()->GetWindow().IsWindowVisible());
    // The button is still down after Escape, so it is let go here to leave the input state as it
    // was before the drag.
    input::ReleaseButton();
    input::PumpUntilIdle();
}

TEST_F(SmartDockingDragTest, PicturesOfThePaneOverTheLeftMarkerInEachLook) {
    for (const dockingtest::DockingLook& look : dockingtest::DockingLooks()) {
        CQXVPDockManager::SetDockMode(0x80);
        dockingtest::UseLook(look, m_hFrame);
        // Stops 40 pixels below the marker's middle, past its lower half of 21, so the frame still
        // follows. The move onto the marker then lights it while the frame stays behind, which is
        // the position the picture takes.
        DragTo(LeftMarkerPoint() + CPoint(0, 40));
        MoveTo(LeftMarkerPoint());
        CQXVPSmartDockingManager* pSmart = m_pFrame->m_dockManager.FindSmartDockingManager();
        ASSERT_NE(pSmart, nullptr);
        EXPECT_EQ(pSmart->GetHighlightedCode(), 0) << look.name;
        CRect area = ScreenRectOf(*m_pFrame);
        area.InflateRect(20, 20);
        EXPECT_TRUE(
            uitest::SavePicture(std::string("docking-smart-left-marker-") + look.name + ".png", area));
        input::PressKey(VK_ESCAPE);
        input::ReleaseKey(VK_ESCAPE);
        input::ReleaseButton();
        input::PumpUntilIdle();
        // Escape sent the pane to its recent place; float it again for the next look.
        if (m_pane.GetParentMiniFrame() == nullptr)
            m_pane.FloatControlBar(CRect(420, 300, 620, 440), 0, TRUE);
        // Floating again may have made another mini frame, and CaptionPoint reads this member, so
        // the pointer is fetched anew before the next round.
        m_pMiniFrame = m_pane.GetParentMiniFrame();
        ASSERT_NE(m_pMiniFrame, nullptr);
        // The next press must not make a double click with this one.
        Clock::Advance(2000);
        input::PumpUntilIdle();
    }
    // The visual manager is global, so the last look would otherwise carry over into later tests.
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager));
}

} // namespace

// ---- Over the panes of the four-pane frame ----

class SmartDockingPaneTest : public dockingtest::FrameTest<dockingtest::CPaneTestFrame> {
protected:
    SmartDockingPaneTest() : FrameTest(13'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPDockManager::SetDockMode(0x80);
        Adopt(dockingtest::CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        // The notes pane floats in the middle of the frame.
        m_pFrame->m_paneEdit.FloatControlBar(CRect(420, 330, 620, 450), 0, TRUE);
        input::PumpUntilIdle();
        ASSERT_NE(m_pFrame->m_paneEdit.GetParentMiniFrame(), nullptr);
    }

    // Takes the floating notes pane by its caption and moves it, button held, to the point.
    void DragNotesTo(CPoint to) {
        // The start is read from the mini frame, so the notes must be floating. The button is left
        // down for the caller, who goes on to an arm and then releases.
        const CPoint from = dockingtest::CaptionOf(*m_pFrame->m_paneEdit.GetParentMiniFrame());
        dockingtest::Press(from);
        dockingtest::MoveAlong(from, to, 8);
    }

    // The centre of arm nCode of the central group as it stands now.
    CPoint ArmPoint(int nCode) {
        // Works only during a drag: the manager is used without a check, and the group's window
        // must already stand over the target pane. For arm 5 the point is (63 + 15, 25 + 21) =
        // (78, 46) in the box, for the centre (30 + 16, 30 + 16) = (46, 46).
        CQXVPSDCentralGroup* pGroup = m_pFrame->m_dockManager.FindSmartDockingManager()->GetCentralGroup();
        const CSize sizeImage = nCode == 8 ? CSize(33, 33) : (nCode <= 5 ? kSideSize : kTopSize);
        return ScreenRectOf(pGroup->GetWindow()).TopLeft() +
               docking::CentralArmOffset(nCode, CSize(93, 93), sizeImage) +
               CPoint(sizeImage.cx / 2, sizeImage.cy / 2);
    }
};

// Here the group is centred on the pane under the cursor instead of the view. The drag goes to the
// tree first, because ArmPoint can find the arm only once the group has moved there.
TEST_F(SmartDockingPaneTest, OverADockedPaneTheCentralGroupStandsOnItAndItsRightArmDocksBesideIt) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    const CRect rectTree = ScreenRectOf(tree);
    DragNotesTo(rectTree.CenterPoint() + CPoint(0, 40));
    CQXVPSmartDockingManager* pSmart = m_pFrame->m_dockManager.FindSmartDockingManager();
    ASSERT_NE(pSmart, nullptr);
    CQXVPSDCentralGroup* pGroup = pSmart->GetCentralGroup();
    ASSERT_TRUE(pGroup->GetWindow().IsWindowVisible());
    EXPECT_EQ(ScreenRectOf(pGroup->GetWindow()).TopLeft(), docking::CentredPos(rectTree, CSize(93, 93)));
    EXPECT_TRUE(pGroup->IsCentreEnabled()) << "the notes may become a tab of the tree";

    dockingtest::MoveTo(ArmPoint(5));
    EXPECT_EQ(pSmart->GetHighlightedCode(), 5);
    ASSERT_TRUE(pSmart->GetPlaceMarker().IsShown());
    // The dragged notes stay in sight over the highlighted place: where both lie, the notes' own
    // background shows untinted.
    CRect rectBoth;
    // IntersectRect gives FALSE when nothing is shared, so the pixel below is read only if the
    // notes and the highlighted place do overlap.
    ASSERT_TRUE(
        rectBoth.IntersectRect(ScreenRectOf(m_pFrame->m_paneEdit), ScreenRectOf(pSmart->GetPlaceMarker())));
    EXPECT_EQ(dockingtest::ScreenPixel(CPoint(rectBoth.CenterPoint().x, rectBoth.bottom - 3)),
              ::GetSysColor(COLOR_WINDOW));
    dockingtest::Release();
    CQXVPDockingControlBar& notes = m_pFrame->m_paneEdit;
    EXPECT_FALSE(notes.IsFloating());
    EXPECT_FALSE(pSmart->IsStarted());
    const CRect rectNotes = ScreenRectOf(notes);
    // Measured again after the drop, since docking beside the tree may change its size; rectTree
    // from before the drag would be out of date.
    const CRect rectTreeAfter = ScreenRectOf(tree);
    EXPECT_GE(rectNotes.left, rectTreeAfter.right) << "the notes stand right of the tree";
    // A gap of under 10 pixels allows for a divider but not for another pane between the two.
    EXPECT_LT(rectNotes.left, rectTreeAfter.right + 10);
    EXPECT_EQ(rectNotes.top, rectTreeAfter.top);
}

// Dropping on the centre docks at no side: the notes join the tree's place, and both panes report
// themselves as tabbed.
TEST_F(SmartDockingPaneTest, TheCentreOfTheGroupMakesTheDroppedPaneATabOfThePaneUnderIt) {
    CQXVPDockingControlBar& tree = m_pFrame->m_paneTree;
    DragNotesTo(ScreenRectOf(tree).CenterPoint() + CPoint(0, 40));
    dockingtest::MoveTo(ArmPoint(8));
    CQXVPSmartDockingManager* pSmart = m_pFrame->m_dockManager.FindSmartDockingManager();
    ASSERT_NE(pSmart, nullptr);
    EXPECT_EQ(pSmart->GetHighlightedCode(), 8);
    EXPECT_TRUE(pSmart->GetPlaceMarker().IsShown());
    dockingtest::Release();
    EXPECT_TRUE(m_pFrame->m_paneEdit.IsTabbed());
    EXPECT_TRUE(tree.IsTabbed());
}

TEST_F(SmartDockingPaneTest, PicturesOfTheNotesOverTheTreeInEachLook) {
    for (const dockingtest::DockingLook& look : dockingtest::DockingLooks()) {
        CQXVPDockManager::SetDockMode(0x80);
        dockingtest::UseLook(look, m_hFrame);
        DragNotesTo(ScreenRectOf(m_pFrame->m_paneTree).CenterPoint() + CPoint(0, 40));
        dockingtest::MoveTo(ArmPoint(5));
        CQXVPSmartDockingManager* pSmart = m_pFrame->m_dockManager.FindSmartDockingManager();
        ASSERT_NE(pSmart, nullptr);
        EXPECT_EQ(pSmart->GetHighlightedCode(), 5) << look.name;
        CRect area = ScreenRectOf(*m_pFrame);
        area.InflateRect(10, 10);
        EXPECT_TRUE(uitest::SavePicture(std::string("docking-panes-smart-arm-") + look.name + ".png", area));
        // Escape ends the drag; the notes float again where they were for the next look.
        input::PressKey(VK_ESCAPE);
        input::ReleaseKey(VK_ESCAPE);
        dockingtest::Release();
        if (m_pFrame->m_paneEdit.GetParentMiniFrame() == nullptr)
            m_pFrame->m_paneEdit.FloatControlBar(CRect(420, 330, 620, 450), 0, TRUE);
        // The clock moves on 2000 between rounds, so that the next press on the caption is not
        // taken with this one as a double click.
        Clock::Advance(2000);
        input::PumpUntilIdle();
        ASSERT_NE(m_pFrame->m_paneEdit.GetParentMiniFrame(), nullptr);
    }
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager));
}
