// The application bar as a user meets it: dragged by its caption to an edge of the screen it docks
// there at its width and the work area leaves it room; dropped in the middle of the screen, or
// anywhere with Ctrl held, it floats. Docked with auto-hide, it slides away to a 2-pixel strip
// once the mouse has left it and back when the mouse touches the strip, on the test clock; a
// second bar that asks to hide at the same edge stays docked at its full size. Its state survives
// the registry, made to fit the screen. Pictures of it docked and floating in each look, and once
// on an X server.

#include "ui/frames/AppBarWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/Registry.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/frames/AppBarWndMath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::MoveAlong;
using dockingtest::MoveTo;
using dockingtest::Press;
using dockingtest::Release;
using dockingtest::RunClock;
namespace input = platform::user::input;
using platform::kernel::Clock;

// The trailing backslash matters: a bar's key name is appended straight to this text, as in the
// stored-sizes test, where it is followed by QXVPAppBar-3.
constexpr wchar_t kProfile[] = L"Software\\Orvane\\AppBarTest\\";
// The size the tests expect of the screen that ConfigureScreen({}) sets up. It is also the whole
// work area as long as no bar is docked.
const CRect kScreen(0, 0, 1280, 1024);

// Asks the system afresh on each call, so it shows the room docked bars hold at that moment. Take
// it again after a bar moves.
CRect WorkArea() {
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

CRect WindowRectOf(const CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(rect);
    return rect;
}

// A bar made the way its owner makes it, floating at first.
std::unique_ptr<CQXVPAppBarWnd> MakeBar() {
    // Returns null when the window cannot be created, so callers must check the result before
    // using the bar.
    auto pBar = std::make_unique<CQXVPAppBarWnd>();
    // A system colour can stand in for a class brush only as its index plus one, hence
    // COLOR_WINDOW + 1.
    const LPCTSTR lpszClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if (!pBar->CreateEx(WS_EX_TOOLWINDOW, lpszClass, L"Bar", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                        CRect(300, 300, 400, 400), nullptr, 0))
        return nullptr;
    // Floating replaces the rectangle given to CreateEx: a new bar ends up 200 by 240 in the
    // middle of the screen, not at (300, 300).
    pBar->Float();
    input::PumpUntilIdle();
    return pBar;
}

// The middle of the bar's caption on the screen.
CPoint CaptionPoint(CQXVPAppBarWnd& bar) {
    // The caption rectangle counts from the bar's own top left corner, so the window's position is
    // added to get a screen point.
    CRect rectCaption;
    bar.GetCaptionRect(rectCaption);
    const CRect rect = WindowRectOf(bar);
    return CPoint(rect.left + rectCaption.CenterPoint().x, rect.top + rectCaption.CenterPoint().y);
}

// The caption taken, carried to the point and let go.
void DragCaptionTo(CQXVPAppBarWnd& bar, CPoint ptTo) {
    // Without this step a second drag in the same test could press within the double-click time of
    // the first, and the press would count as a double click instead of the start of a drag.
    Clock::Advance(::GetDoubleClickTime() + 1);
    const CPoint ptFrom = CaptionPoint(bar);
    Press(ptFrom);
    MoveAlong(ptFrom, ptTo, 8);
    Release();
}

// Gives each test one floating bar on a default screen with a clock that moves only when told to.
// A test that needs a second bar puts it in m_pOther, and TearDown destroys both windows.
class AppBarWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetManual(21'000'000);
        platform::user::ConfigureScreen({});
        // Parks the mouse below the new bar, which spans y 392 to 632, and away from the screen's
        // edges, so that it touches nothing before a test moves it.
        MoveTo(CPoint(640, 900));
        m_pBar = MakeBar();
        ASSERT_NE(m_pBar, nullptr);
    }
    void TearDown() override {
        // Either pointer can be null, m_pOther in tests with one bar and m_pBar when SetUp failed.
        // The registry test has also destroyed the first window by itself, so the handle is
        // checked too.
        for (auto* pBar : {m_pBar.get(), m_pOther.get()})
            if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd()))
                pBar->DestroyWindow();
        input::PumpUntilIdle();
        platform::user::ConfigureScreen({});
        Clock::SetAutomatic();
    }

    CQXVPAppBarWnd& Bar() { return *m_pBar; }

    // Declared ahead of the bars, so it is destroyed after them.
    toolbarstest::RegistryScope m_registry;
    std::unique_ptr<CQXVPAppBarWnd> m_pBar;
    std::unique_ptr<CQXVPAppBarWnd> m_pOther;
};

TEST_F(AppBarWndTest, ABarThatNeverFloatedFloatsAtASensibleSizeInTheMiddleOfTheScreen) {
    EXPECT_EQ(Bar().GetSide(), CQXVPAppBarWnd::kFloating);
    EXPECT_TRUE(Bar().IsFloating());
    const CRect rect = WindowRectOf(Bar());
    // Centred on 1280 by 1024: 640 - 100 = 540 and 512 - 120 = 392 give the corner of a 200 by 240
    // window.
    EXPECT_EQ(rect, CRect(540, 392, 740, 632));
    EXPECT_EQ(WorkArea(), kScreen);
}

TEST_F(AppBarWndTest, ItsCaptionDraggedNearTheLeftEdgeDocksItThereAtItsWidthAndTheWorkAreaShrinks) {
    DragCaptionTo(Bar(), CPoint(5, 500));
    EXPECT_EQ(Bar().GetSide(), static_cast<int>(ABE_LEFT));
    EXPECT_FALSE(Bar().IsFloating());
    EXPECT_EQ(WindowRectOf(Bar()), CRect(0, 0, 80, 1024));
    EXPECT_EQ(WorkArea(), CRect(80, 0, 1280, 1024));
    EXPECT_EQ(::GetCapture(), nullptr) << "the drag let the mouse go";

    // Dragged along the top edge it docks there at its height instead.
    DragCaptionTo(Bar(), CPoint(640, 4));
    // Moving to another edge must also give back the first one: the work area below starts at x =
    // 0 again, not at 80.
    EXPECT_EQ(Bar().GetSide(), static_cast<int>(ABE_TOP));
    EXPECT_EQ(WindowRectOf(Bar()), CRect(0, 0, 1280, 60));
    EXPECT_EQ(WorkArea(), CRect(0, 60, 1280, 1024));
}

TEST_F(AppBarWndTest, ReleasedInTheMiddleOfTheScreenOrWithCtrlItFloats) {
    ASSERT_TRUE(Bar().SetSide(ABE_LEFT));
    // Shows that the bar really holds room first; otherwise the full work area after the drag
    // would prove nothing.
    ASSERT_EQ(WorkArea(), CRect(80, 0, 1280, 1024));
    DragCaptionTo(Bar(), CPoint(640, 500));
    EXPECT_EQ(Bar().GetSide(), CQXVPAppBarWnd::kFloating);
    EXPECT_TRUE(Bar().IsFloating());
    EXPECT_EQ(WorkArea(), kScreen) << "a floating bar keeps no room";
    const CRect rectFloat = WindowRectOf(Bar());
    EXPECT_EQ(rectFloat.Size(), CSize(200, 240));
    EXPECT_TRUE(rectFloat.PtInRect(CPoint(640, 500))) << "the caption stayed under the mouse";
    EXPECT_EQ(Bar().GetFloatRect(), rectFloat);

    // Ctrl stays down for the whole drag, the drop included. The target is the same point that
    // docks the bar in the test above, so only the key makes the difference.
    input::PressKey(VK_CONTROL);
    DragCaptionTo(Bar(), CPoint(5, 500));
    input::ReleaseKey(VK_CONTROL);
    input::PumpUntilIdle();
    EXPECT_EQ(Bar().GetSide(), CQXVPAppBarWnd::kFloating) << "Ctrl keeps it floating at the edge";
    EXPECT_EQ(WorkArea(), kScreen);
    EXPECT_TRUE(WindowRectOf(Bar()).PtInRect(CPoint(5, 500)));
}

TEST_F(AppBarWndTest, AutoHideLeavesATwoPixelStripAndSlidesBackWhenTheMouseComes) {
    ASSERT_TRUE(Bar().SetSide(ABE_LEFT));
    ASSERT_TRUE(Bar().SetAutoHide(TRUE));
    EXPECT_TRUE(Bar().IsAutoHideActive());
    EXPECT_EQ(WorkArea(), CRect(2, 0, 1280, 1024)) << "a hiding bar keeps only its strip";
    EXPECT_EQ(WindowRectOf(Bar()), CRect(0, 0, 80, 1024)) << "it shows until the mouse has been away";

    MoveTo(CPoint(640, 500));
    // The bar waits 500 ms after the mouse has left. At 499 it is still shown; 101 ms later the
    // wait is over and the slide is under way.
    RunClock(499);
    EXPECT_FALSE(Bar().IsHidden());
    RunClock(1 + 100);
    // The bar counts as hidden from the start of its slide, not from its end, which is why the
    // window is still partly on the screen below.
    EXPECT_TRUE(Bar().IsHidden());
    const CRect halfway = WindowRectOf(Bar());
    EXPECT_LT(halfway.left, 0);
    EXPECT_GT(halfway.right, 2) << "it slides, not jumps";
    RunClock(120);
    // The window keeps its width of 80 and is moved, not shrunk: 2 - 80 = -78 leaves columns 0 and
    // 1 in sight.
    EXPECT_EQ(WindowRectOf(Bar()), CRect(-78, 0, 2, 1024));

    // x = 0 lies on the strip. The state changes at once, while the window needs up to 220 ms more
    // to slide back.
    MoveTo(CPoint(0, 500));
    EXPECT_FALSE(Bar().IsHidden());
    RunClock(220);
    EXPECT_EQ(WindowRectOf(Bar()), CRect(0, 0, 80, 1024));

    MoveTo(CPoint(640, 500));
    RunClock(500 + 220);
    EXPECT_EQ(WindowRectOf(Bar()), CRect(-78, 0, 2, 1024)) << "it hides again once the mouse left";
}

TEST_F(AppBarWndTest, ASecondAutoHideBarAtOneEdgeIsRefusedAndStaysDockedAtItsFullSize) {
    m_pOther = MakeBar();
    ASSERT_NE(m_pOther, nullptr);
    ASSERT_TRUE(Bar().SetSide(ABE_LEFT));
    ASSERT_TRUE(m_pOther->SetSide(ABE_LEFT));
    EXPECT_EQ(WindowRectOf(*m_pOther), CRect(80, 0, 160, 1024)) << "the second stands beside the first";
    // The order counts: the first bar to ask gets the edge, and the other's request then returns
    // FALSE.
    ASSERT_TRUE(Bar().SetAutoHide(TRUE));
    EXPECT_FALSE(m_pOther->SetAutoHide(TRUE));
    EXPECT_FALSE(m_pOther->IsAutoHideActive());
    EXPECT_EQ(WindowRectOf(*m_pOther).Width(), 80);
    MoveTo(CPoint(640, 500));
    // Longer than the 500 ms wait and the 220 ms slide together, so a second bar that wrongly hid
    // would have gone by now.
    RunClock(800);
    EXPECT_TRUE(Bar().IsHidden());
    EXPECT_FALSE(m_pOther->IsHidden());
    EXPECT_EQ(WindowRectOf(*m_pOther).Width(), 80);
}

TEST_F(AppBarWndTest, TheDesktopPanelsStateDoesNotOverwriteTheBars) {
    ASSERT_TRUE(Bar().SetSide(ABE_TOP));
    const HWND hBar = Bar().GetSafeHwnd();
    // The shell says its state changed; its own panel stays always on top.
    ::PostMessageW(hBar, QXVM_APPBAR_CALLBACK, ABN_STATECHANGE, 0);
    input::PumpUntilIdle();
    EXPECT_FALSE(Bar().IsAlwaysOnTop());
    EXPECT_FALSE(Bar().IsAutoHide());
    // Looks at the window's real style as well, since the bar's own flag could be right while the
    // window was raised.
    EXPECT_EQ(::GetWindowLongW(hBar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(AppBarWndTest, AFloatingBarComesBackFromTheRegistryWhereItWas) {
    DragCaptionTo(Bar(), CPoint(300, 300));
    const CRect rectFloat = WindowRectOf(Bar());
    ASSERT_TRUE(Bar().SaveState(kProfile, 0));
    Bar().DestroyWindow();

    m_pOther = MakeBar();
    ASSERT_NE(m_pOther, nullptr);
    // Docked at the right first, so that loading has to undo a dock and give its room back, not
    // just leave a floating bar as it is.
    ASSERT_TRUE(m_pOther->SetSide(ABE_RIGHT));
    ASSERT_TRUE(m_pOther->LoadState(kProfile, 0));
    EXPECT_EQ(m_pOther->GetSide(), CQXVPAppBarWnd::kFloating);
    EXPECT_EQ(WindowRectOf(*m_pOther), rectFloat);
    EXPECT_EQ(WorkArea(), kScreen);
    EXPECT_FALSE(m_pOther->LoadState(kProfile, 1)) << "no state kept under that index";
}

TEST_F(AppBarWndTest, StoredSizesAndRectanglesAreMadeToFitTheScreen) {
    {
        // The block closes the key before LoadState reads it.
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        // The number at the end of the key is the index passed to LoadState below.
        ASSERT_TRUE(reg.CreateKey(CString(kProfile) + L"QXVPAppBar-3"));
        ASSERT_TRUE(reg.Write(L"Side", static_cast<DWORD>(ABE_LEFT)));
        // The number in the name is the side, ABE_LEFT being 0 and ABE_TOP 1. The width of 50000
        // comes back as 1280 / 2 = 640, and the height of 0 must come back as something positive.
        ASSERT_TRUE(reg.Write(L"DimsDock0", static_cast<DWORD>(50000)));
        ASSERT_TRUE(reg.Write(L"DimsDock1", static_cast<DWORD>(0)));
        ASSERT_TRUE(reg.Write(L"RectFloat", CRect(-9000, 5000, 30000, 70000)));
    }
    ASSERT_TRUE(Bar().LoadState(kProfile, 3));
    EXPECT_EQ(Bar().GetSide(), static_cast<int>(ABE_LEFT));
    EXPECT_EQ(WindowRectOf(Bar()), CRect(0, 0, 640, 1024)) << "at most half the screen";
    EXPECT_GT(Bar().GetDockedExtent(ABE_TOP), 0);
    EXPECT_TRUE(kScreen.PtInRect(Bar().GetFloatRect().TopLeft()));
    EXPECT_LE(Bar().GetFloatRect().Width(), kScreen.Width());
    EXPECT_LE(Bar().GetFloatRect().bottom, kScreen.bottom);
}

// In this table -2 means floating. At (10, 5) both edges are within the margin of 17 and the top
// wins, 5 against 10. With 0x36 the point (5, 500) may not go left, so the nearest edge left over
// is the top: 500 away, against 524 for the bottom and 1275 for the right. With 0x33 even the
// middle docks, again at the top.
TEST(AppBarWndMathTest, TheNearerEdgeWinsAndTheMiddleFloats) {
    const CRect work(0, 0, 1280, 1024);
    const CSize margin(17, 17);
    struct Case {
        CPoint pt;
        DWORD dwFlags;
        bool bCtrl;
        int nSide;
    } cases[] = {
        {{5, 500}, 0x37, false, ABE_LEFT}, {{1275, 500}, 0x37, false, ABE_RIGHT},
        {{640, 3}, 0x37, false, ABE_TOP},  {{640, 1020}, 0x37, false, ABE_BOTTOM},
        {{640, 500}, 0x37, false, -2},     {{5, 500}, 0x37, true, -2},
        {{5, 500}, 0x36, false, ABE_TOP},  {{640, 500}, 0x33, false, ABE_TOP},
        {{10, 5}, 0x37, false, ABE_TOP},   {{5, 500}, 0x30, false, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qxvappbar::DraggedSide(c.pt, work, work, margin, c.dwFlags, c.bCtrl), c.nSide)
            << c.pt.x << "," << c.pt.y << " flags " << c.dwFlags;
}

// Docked at the left, only the right border remains: x = 78 falls in the strip from 76 to 80 and
// sizes, while x = 1 is plain client area. Floating, all four borders count, and a border point
// within 9 pixels of a corner sizes both ways, as (1, 398) does in a window 400 high.
TEST(AppBarWndMathTest, ADockedBarSizesOnlyAtItsInnerEdge) {
    const CSize window(80, 400);
    const CSize corner(9, 9);
    const CRect caption(0, 0, 76, 18);
    struct Case {
        int nSide;
        CPoint pt;
        LRESULT nHit;
    } cases[] = {
        {ABE_LEFT, {78, 200}, HTRIGHT}, {ABE_LEFT, {1, 200}, HTCLIENT}, {ABE_LEFT, {30, 5}, HTCAPTION},
        {ABE_RIGHT, {1, 200}, HTLEFT},  {-2, {1, 200}, HTLEFT},         {-2, {1, 398}, HTBOTTOMLEFT},
        {-2, {78, 1}, HTTOPRIGHT},      {-2, {40, 200}, HTCLIENT},      {ABE_LEFT, {90, 5}, HTNOWHERE},
    };
    for (const Case& c : cases) {
        const CRect border = qxvappbar::BorderSize(c.nSide, CSize(4, 4));
        // Floating, the caption starts inside the 4-pixel border at the left and top, so it moves
        // to (4, 4) and keeps its height of 18.
        const CRect cap = c.nSide == -2 ? CRect(4, 4, 76, 22) : caption;
        EXPECT_EQ(qxvappbar::HitCode(c.pt, window, c.nSide, border, cap, corner), c.nHit)
            << "side " << c.nSide << " at " << c.pt.x << "," << c.pt.y;
    }
}

// The bar docked at the left edge and another floating, with the desktop behind them.
class AppBarWndPictureTest : public ::testing::TestWithParam<dockingtest::DockingLook> {
protected:
    void SetUp() override {
        Clock::SetManual(22'000'000);
        platform::user::ConfigureScreen({});
        // Set before the bars are made, so that they are created and painted in the look under
        // test.
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        MoveTo(CPoint(640, 900));
    }
    void TearDown() override {
        CQXVPVisualManager::SetDefaultManager(nullptr);
        input::PumpUntilIdle();
        Clock::SetAutomatic();
    }
};

TEST_P(AppBarWndPictureTest, DockedAndFloating) {
    auto pDocked = MakeBar();
    auto pFloating = MakeBar();
    ASSERT_TRUE(pDocked && pFloating);
    ASSERT_TRUE(pDocked->SetSide(ABE_LEFT));
    // The drop point is far from every edge, so the bar floats, and it lies inside the area the
    // picture takes.
    DragCaptionTo(*pFloating, CPoint(400, 200));
    input::PumpUntilIdle();
    const CRect area(0, 0, 640, 480);
    const std::string name = std::string("frames-appbar-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
    // These bars belong to the test, not the fixture, so they are destroyed here, before TearDown
    // takes the look away.
    pFloating->DestroyWindow();
    pDocked->DestroyWindow();
}

// Each case is named after its look, so the names must be unique and fit for a test name.
INSTANTIATE_TEST_SUITE_P(Looks, AppBarWndPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppBarWndX11Test, DockedAndFloatingOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the bar is not shown on X11";
    // Declared before the bars, so the session outlives them.
    dockingtest::X11LookSession x(23'000'000);
    ASSERT_EQ(x.Failure(), "");
    MoveTo(CPoint(640, 900));
    auto pDocked = MakeBar();
    auto pFloating = MakeBar();
    ASSERT_TRUE(pDocked && pFloating);
    ASSERT_TRUE(pDocked->SetSide(ABE_LEFT));
    DragCaptionTo(*pFloating, CPoint(400, 200));
    x.Settle();
    const COLORREF white = RGB(255, 255, 255);
    const CRect rectFloat = WindowRectOf(*pFloating);
    // Ten pixels in from the corner, so that the point lies on the bar and clear of its border.
    EXPECT_EQ(x.WaitForPixel(rectFloat.BottomRight() - CSize(10, 10), white), white)
        << "the bar reached the server";
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "frames-appbar-x11.png", CRect(0, 0, 640, 480)));
    pFloating->DestroyWindow();
    pDocked->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
