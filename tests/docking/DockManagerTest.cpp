// The dock manager of a frame: its bar list, hiding bars for print preview and full-screen
// modes, the frame's docking edges under a point and the global docking utilities.

#include "DockSiteFixture.h"
#include "tests/user/RectPrinter.h"

#include <gtest/gtest.h>

#include "platform/afx/Dialog.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MouseApi.h"
#include "platform/user/Screen.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"

#include <memory>

namespace {

using namespace docktest;

// Gives each test a fresh frame whose client area is 800 by 600 and whose dock manager is the one
// under test. The bars that NewBar makes belong to m_bars, so they outlive the frame window:
// TearDown destroys that window first, and the bar objects go afterwards with the fixture's
// members.
class DockManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFrame = MakeFrame(800, 600);
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override { m_pFrame->DestroyWindow(); }

    CQXVPDockManager& Manager() { return m_pFrame->m_dockManager; }

    // Makes a bar that is a child of the frame but not yet in the dock manager's list; a test
    // lists or docks it itself. The unique_ptr keeps the bar's address fixed while the vector
    // grows, so references from earlier calls stay valid.
    SizedBar& NewBar(DWORD dwControlBarStyle = QXVP_CBRS_FLOAT) {
        m_bars.push_back(std::make_unique<SizedBar>());
        SizedBar& bar = *m_bars.back();
        // The bar is in the vector already, so the ids run 201, 202 and so on.
        EXPECT_TRUE(bar.CreateIn(m_pFrame, 200 + static_cast<UINT>(m_bars.size()), L"bar", CBRS_ALIGN_TOP,
                                 dwControlBarStyle));
        return bar;
    }

    // Where the view is, which the frame moves to what the bars leave at every layout.
    CRect ViewRect() { return RectInFrame(m_pFrame->m_wndView, *m_pFrame); }

    // The bar list after the four dock bars.
    std::vector<CObject*> BarsAfterDockBars() {
        std::vector<CObject*> bars;
        for (POSITION pos = Manager().GetControlBars().GetHeadPosition(); pos != nullptr;) {
            CObject* pObject = Manager().GetControlBars().GetNext(pos);
            // The filter goes by class and not by position, so a bar added at the head of the
            // list, before the dock bars, is in the result too.
            if (!pObject->IsKindOf(RUNTIME_CLASS(CQXVPDockBar))) {
                bars.push_back(pObject);
            }
        }
        return bars;
    }

    CRect ClientOnScreen() {
        CRect rect;
        m_pFrame->GetClientRect(&rect);
        m_pFrame->ClientToScreen(&rect);
        return rect;
    }

    CTestDockFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<SizedBar>> m_bars;
};

TEST_F(DockManagerTest, TheDockModeStoresSmartDockingWithItsMark) {
    const int saved = CQXVPDockManager::s_dockMode;
    const std::pair<int, int> cases[] = {{0x80, 0x81}, {1, 1}, {2, 2}};
    for (auto [mode, stored] : cases) {
        CQXVPDockManager::SetDockMode(mode);
        EXPECT_EQ(CQXVPDockManager::s_dockMode, stored) << mode;
    }
    // The mode is static, so it outlives the test. It is put back by direct assignment because
    // SetDockMode may store something other than what it is given, as the first case shows.
    CQXVPDockManager::s_dockMode = saved;
}

TEST_F(DockManagerTest, TheBarListRefusesDoublesAndKeepsOuterBarsBeforeInnerOnes) {
    SizedBar& inner = NewBar();
    SizedBar& head = NewBar();
    SizedBar& outer = NewBar();
    SizedBar& unlisted = NewBar();
    EXPECT_TRUE(Manager().AddControlBar(&inner));
    EXPECT_FALSE(Manager().AddControlBar(&inner));
    EXPECT_EQ(inner.GetDockSiteFrameWnd(), m_pFrame);
    // Added for the outer edge, a bar goes after the dock bars and before the first bar that can float.
    EXPECT_TRUE(Manager().AddControlBar(&outer, FALSE, FALSE, TRUE));
    EXPECT_EQ(BarsAfterDockBars(), (std::vector<CObject*>{&outer, &inner}));
    EXPECT_TRUE(Manager().AddControlBar(&head, FALSE));
    EXPECT_EQ(Manager().GetControlBars().GetHead(), &head);

    // Without a bar to insert beside there is no place, and inner is already in the list, so both
    // are refused. In the call that works, FALSE puts unlisted before outer.
    EXPECT_FALSE(Manager().InsertControlBar(&unlisted, nullptr, TRUE));
    EXPECT_FALSE(Manager().InsertControlBar(&inner, &outer, TRUE));
    EXPECT_TRUE(Manager().InsertControlBar(&unlisted, &outer, FALSE));
    EXPECT_EQ(BarsAfterDockBars(), (std::vector<CObject*>{&head, &unlisted, &outer, &inner}));

    // The second argument asks for the bar's window to be destroyed, the third for a new layout.
    // This first call asks for neither, so the layout is run by hand below before the bounds are
    // read.
    Manager().RemoveControlBar(&unlisted, FALSE, FALSE);
    Manager().RemoveControlBar(&unlisted, TRUE, TRUE);
    EXPECT_TRUE(::IsWindow(unlisted.GetSafeHwnd())) << "an unlisted bar is left alone";
    // Every listed bar lies at the top: removing one gives the view its thickness.
    Manager().AdjustDockingLayout();
    const int innerTop = Manager().GetClientAreaBounds().top;
    Manager().RemoveControlBar(&head, FALSE, TRUE);
    EXPECT_EQ(Manager().GetClientAreaBounds().top, innerTop - 24);
    EXPECT_EQ(BarsAfterDockBars(), (std::vector<CObject*>{&outer, &inner}));
    EXPECT_TRUE(::IsWindow(head.GetSafeHwnd()));
    Manager().RemoveControlBar(&outer, TRUE, FALSE);
    EXPECT_FALSE(::IsWindow(outer.GetSafeHwnd()));
}

TEST_F(DockManagerTest, ABarThatNeitherFloatsNorResizesIsOnlyListed) {
    // A style of 0 leaves out QXVP_CBRS_FLOAT, which NewBar sets by default. DockControlBar then
    // adds the bar to the list but leaves it a child of the frame, in no dock bar.
    SizedBar& fixed = NewBar(0);
    Manager().DockControlBar(&fixed);
    EXPECT_EQ(BarsAfterDockBars(), (std::vector<CObject*>{&fixed}));
    EXPECT_EQ(fixed.GetParentDockBar(), nullptr);
    EXPECT_EQ(fixed.GetParent(), m_pFrame);
}

TEST_F(DockManagerTest, FindsBarsByIdInTheListAndInTheDockBars) {
    SizedBar& listed = NewBar();
    SizedBar& docked = NewBar();
    Manager().AddControlBar(&listed);
    DockInto(Manager().FindDockBar(CBRS_ALIGN_LEFT, TRUE), docked);

    EXPECT_EQ(Manager().FindBarByID(static_cast<UINT>(listed.GetDlgCtrlID())), &listed);
    EXPECT_EQ(Manager().FindBarByID(static_cast<UINT>(docked.GetDlgCtrlID())), &docked);
    EXPECT_EQ(Manager().FindDockBarOfBar(&docked), Manager().FindDockBar(CBRS_ALIGN_LEFT, TRUE));
    EXPECT_EQ(Manager().FindBarByID(AFX_IDW_DOCKBAR_RIGHT), Manager().FindDockBar(CBRS_ALIGN_RIGHT, TRUE));
    EXPECT_EQ(Manager().FindBarByID(999, TRUE), nullptr);
}

TEST_F(DockManagerTest, HidingBarsTwiceChangesNothingAndShowingBringsBackOnlyWhatWasHidden) {
    SizedBar& top = NewBar();
    SizedBar& left = NewBar();
    CQXVPDockBar* pTop = Manager().FindDockBar(CBRS_ALIGN_TOP, TRUE);
    CQXVPDockBar* pLeft = Manager().FindDockBar(CBRS_ALIGN_LEFT, TRUE);
    DockInto(pTop, top);
    DockInto(pLeft, left);
    ASSERT_EQ(Manager().GetClientAreaBounds(), CRect(24, 24, 800, 600));

    EXPECT_TRUE(Manager().ShowControlBars(FALSE));
    EXPECT_TRUE(Manager().AreBarsHidden());
    EXPECT_FALSE(pTop->IsWindowVisible());
    EXPECT_FALSE(pLeft->IsWindowVisible());
    EXPECT_EQ(Manager().GetClientAreaBounds(), CRect(0, 0, 800, 600));
    // The result tells whether anything changed, so hiding bars that are hidden already answers
    // FALSE, and so does showing them twice further down.
    EXPECT_FALSE(Manager().ShowControlBars(FALSE));

    EXPECT_TRUE(Manager().ShowControlBars(TRUE));
    EXPECT_TRUE(pTop->IsWindowVisible());
    EXPECT_TRUE(pLeft->IsWindowVisible());
    EXPECT_FALSE(Manager().FindDockBar(CBRS_ALIGN_RIGHT, TRUE)->IsWindowVisible()) << "it was never shown";
    EXPECT_EQ(Manager().GetClientAreaBounds(), CRect(24, 24, 800, 600));
    EXPECT_FALSE(Manager().ShowControlBars(TRUE));
}

TEST_F(DockManagerTest, PrintPreviewHidesTheBarsAndGivesThemBackUnlessBarsWereHiddenBefore) {
    SizedBar& top = NewBar();
    CQXVPDockBar* pTop = Manager().FindDockBar(CBRS_ALIGN_TOP, TRUE);
    DockInto(pTop, top);
    CPrintPreviewState state;

    Manager().SetPrintPreviewMode(TRUE, &state);
    EXPECT_TRUE(Manager().IsPrintPreview());
    EXPECT_FALSE(pTop->IsWindowVisible());
    Manager().SetPrintPreviewMode(FALSE, &state);
    EXPECT_FALSE(Manager().IsPrintPreview());
    EXPECT_TRUE(pTop->IsWindowVisible());

    // Bars hidden on their own stay hidden through a preview.
    Manager().ShowControlBars(FALSE);
    Manager().SetPrintPreviewMode(TRUE, &state);
    Manager().SetPrintPreviewMode(FALSE, &state);
    EXPECT_FALSE(pTop->IsWindowVisible());
    // The TRUE answer shows that the bars still counted as hidden after the preview.
    EXPECT_TRUE(Manager().ShowControlBars(TRUE));
    EXPECT_TRUE(pTop->IsWindowVisible());
}

TEST_F(DockManagerTest, AnOrdinaryResizeLaysOutTheDockingButNotTheBarsOwnLayouts) {
    // Counts the calls and does not pass them on to the base class, so the number is exactly how
    // often this bar was asked to lay itself out.
    class CountingBar : public SizedBar {
    public:
        void RecalcLayout() override { ++m_nRecalcs; }
        int m_nRecalcs = 0;
    };
    CountingBar bar;
    ASSERT_TRUE(bar.CreateIn(m_pFrame, 300, L"counting"));
    Manager().AddControlBar(&bar);

    // While the mark is set, RecalcAllLayouts leaves the bar's own RecalcLayout alone. The docking
    // layout still runs: after the resize the view fills 700 by 500 below the 24-thick bar.
    Manager().SetResizingMark(TRUE);
    Manager().RecalcAllLayouts();
    EXPECT_EQ(bar.m_nRecalcs, 0);
    ResizeClient(*m_pFrame, 700, 500);
    EXPECT_EQ(ViewRect(), CRect(0, 24, 700, 500));
    Manager().SetResizingMark(FALSE);

    Manager().RecalcAllLayouts();
    EXPECT_EQ(bar.m_nRecalcs, 1);
}

TEST_F(DockManagerTest, APointNearTheFrameEdgeIsTestedAgainstTheOuterThenTheInnerRectangle) {
    // Nothing is docked: both rectangles are the client area, at (100, 80) on the screen.
    const CRect client = ClientOnScreen();
    struct Case {
        const char* what;
        CPoint pt;
        BOOL hit;
        DWORD align;
        BOOL outer;
    };
    // The client area is (100, 80, 900, 680), so the points are at y 70, 90 and 100, at x 905 and
    // at the centre (500, 380). Both rectangles coincide, and still a point outside reports the
    // outer one and a point inside the inner one; 10 pixels in is a hit, 20 is a miss.
    const Case cases[] = {
        {"outside the top edge", CPoint(400, client.top - 10), TRUE, CBRS_ALIGN_TOP, TRUE},
        {"10 pixels inside the top edge", CPoint(400, client.top + 10), TRUE, CBRS_ALIGN_TOP, FALSE},
        {"20 pixels inside the top edge", CPoint(400, client.top + 20), FALSE, 0, FALSE},
        {"outside the right edge", CPoint(client.right + 5, 300), TRUE, CBRS_ALIGN_RIGHT, TRUE},
        {"in the middle", client.CenterPoint(), FALSE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither start value is expected by a case, so a miss has to write 0 and FALSE itself for
        // the checks to pass.
        DWORD align = 0xFFFF;
        BOOL outer = 2;
        EXPECT_EQ(Manager().HitTestDockEdge(c.pt, align, outer), c.hit);
        EXPECT_EQ(align, c.align);
        EXPECT_EQ(outer, c.outer);

        // The target starts as a real bar, so the null afterwards shows that the call cleared it,
        // on a hit as well as on a miss.
        CQXVPBaseControlBar* pTarget = &NewBar();
        const int answer = Manager().DockingBarFromPoint(c.pt, 15, CBRS_ALIGN_ANY, pTarget, nullptr, nullptr);
        EXPECT_EQ(answer, c.hit ? 2 : 0);
        EXPECT_EQ(pTarget, nullptr);
        // A side the dragged bar may not dock at is no answer.
        EXPECT_EQ(
            Manager().DockingBarFromPoint(c.pt, 15, CBRS_ALIGN_ANY & ~c.align, pTarget, nullptr, nullptr), 0);
    }
}

TEST_F(DockManagerTest, ThePreviewOfAWindowDroppedAtAnEdgeHasItsThicknessCappedAtHalfTheView) {
    SizedBar& top = NewBar();
    DockInto(Manager().FindDockBar(CBRS_ALIGN_TOP, TRUE), top);
    const CRect client = ClientOnScreen();
    CWnd moved;
    ASSERT_TRUE(
        moved.CreateEx(0, AfxRegisterWndClass(0), L"moved", WS_POPUP, 0, 0, 150, 40, nullptr, nullptr));

    CRect preview;
    BOOL bDrawTab = TRUE;
    CQXVPDockingControlBar* pTarget = nullptr;
    // Just outside the left edge of the area below the top dock bar.
    Manager().GetDockPreviewRect(&moved, CPoint(client.left - 5, client.top + 300), preview, bDrawTab,
                                 pTarget);
    // The preview starts below the 24-thick top dock bar and is as wide as the moved window: (100,
    // 104, 250, 680). Its 150 is below half of the view's width of 800, so the cap does not act.
    EXPECT_EQ(preview, CRect(client.left, client.top + 24, client.left + 150, client.bottom));
    EXPECT_FALSE(bDrawTab);

    moved.SetWindowPos(nullptr, 0, 0, 150, 500, SWP_NOMOVE | SWP_NOZORDER);
    Manager().GetDockPreviewRect(&moved, CPoint(400, client.bottom + 5), preview, bDrawTab, pTarget);
    // The view is 576 high below the top dock bar, so half is 288. The window's height of 500 is
    // cut to that, and the preview runs from y 392 to 680 across the whole client width.
    const int halfView = (600 - 24) / 2;
    EXPECT_EQ(preview, CRect(client.left, client.bottom - halfView, client.right, client.bottom));

    Manager().GetDockPreviewRect(&moved, client.CenterPoint(), preview, bDrawTab, pTarget);
    EXPECT_TRUE(preview.IsRectEmpty());
    // This popup has no owner, so destroying the frame in TearDown would not take it along.
    moved.DestroyWindow();
}

TEST_F(DockManagerTest, ABarDockedByTheManagerGoesToTheDockBarOfTheIdAsked) {
    SizedBar& bar = NewBar();
    Manager().DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    CQXVPDockBar* pLeft = Manager().FindDockBar(CBRS_ALIGN_LEFT, TRUE);
    EXPECT_EQ(bar.GetParentDockBar(), pLeft);
    EXPECT_EQ(bar.GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    EXPECT_EQ(RectInFrame(*pLeft, *m_pFrame), CRect(0, 0, 24, 600));
    EXPECT_EQ(Manager().GetClientAreaBounds(), CRect(24, 0, 800, 600));
}

TEST_F(DockManagerTest, AFloatingFrameHeldOverADockBarDocksAfterTheDelayUnlessCtrlIsHeld) {
    namespace input = platform::user::input;
    // With the clock set by hand, time moves on by Advance alone, so the two sides of the delay
    // can be tested one tick apart.
    platform::kernel::Clock::SetManual(1'000'000);
    SizedBar& docked = NewBar();
    Manager().DockControlBar(&docked, AFX_IDW_DOCKBAR_TOP);
    CQXVPDockBar* pTop = Manager().FindDockBar(CBRS_ALIGN_TOP, TRUE);
    ASSERT_EQ(docked.GetParentDockBar(), pTop);

    // The Ctrl round leaves its bar floating, so the second round finds the top dock bar still
    // holding docked alone.
    for (const BOOL bCtrl : {TRUE, FALSE}) {
        SCOPED_TRACE(bCtrl ? "Ctrl held" : "Ctrl free");
        SizedBar& floating = NewBar();
        Manager().DockControlBar(&floating, AFX_IDW_DOCKBAR_BOTTOM);
        ASSERT_TRUE(floating.FloatControlBar(CRect(300, 300, 400, 324), 0, TRUE));
        CQXVPMiniFrameWnd* pMiniFrame = floating.GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, nullptr);
        if (bCtrl) {
            input::PressKey(VK_CONTROL);
            input::PumpUntilIdle();
        }
        // The cursor rests on the top dock bar, beside the bar docked there.
        const CRect rectTop = WindowRectOf(*pTop);
        ::SetCursorPos(rectTop.right - 50, rectTop.CenterPoint().y);

        // The first call starts the wait. TRUE means the frame goes on floating; one tick short of
        // s_dockBarDelay that is still the answer. At the full delay the bar docks and the answer
        // is FALSE, unless Ctrl is held.
        EXPECT_TRUE(Manager().OnMoveMiniFrame(pMiniFrame));
        platform::kernel::Clock::Advance(CQXVPDockManager::s_dockBarDelay - 1);
        EXPECT_TRUE(Manager().OnMoveMiniFrame(pMiniFrame));
        platform::kernel::Clock::Advance(1);
        EXPECT_EQ(Manager().OnMoveMiniFrame(pMiniFrame), bCtrl);
        EXPECT_EQ(floating.GetParentDockBar(), bCtrl ? nullptr : pTop);
        if (bCtrl) {
            input::ReleaseKey(VK_CONTROL);
            input::PumpUntilIdle();
        }
    }
    // The manual clock is process-wide state; left on, it would stand still for later tests too.
    platform::kernel::Clock::SetAutomatic();
}

// ---- The global docking utilities ----

TEST_F(DockManagerTest, TheDockManagerOfAWindowIsItsFramesAndADialogHasNone) {
    CQXVPGlobalUtils& utils = GlobalUtilsInstance();
    EXPECT_EQ(utils.GetDockManager(m_pFrame), &Manager());
    EXPECT_EQ(utils.GetDockManager(&NewBar()), nullptr);
    EXPECT_EQ(utils.GetDockManager(nullptr), nullptr);

    // The flag stays set after a call, so it is cleared first to show that this call sets it. The
    // dialog has no window; its class is enough for it to be recognised.
    utils.m_bDialogMet = FALSE;
    CDialog dialog;
    EXPECT_EQ(utils.GetDockManager(&dialog), nullptr);
    EXPECT_TRUE(utils.m_bDialogMet);
    utils.m_bDialogMet = FALSE;
}

TEST_F(DockManagerTest, AnEdgeHitOfAWindowUsesItsWindowRectangle) {
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), L"edge", WS_POPUP, 100, 100, 200, 200, nullptr, nullptr));
    DWORD align = 0;
    // The window's rectangle is (100, 100, 300, 300). The point is 10 above its top, inside the
    // band of 15.
    EXPECT_TRUE(GlobalUtilsInstance().HitTestEdge(CPoint(150, 90), &wnd, 15, nullptr, TRUE, align,
                                                  CBRS_ALIGN_ANY, nullptr));
    EXPECT_EQ(align, CBRS_ALIGN_TOP);
    // A corner lies in the top and the left band: top is tested first.
    EXPECT_TRUE(GlobalUtilsInstance().HitTestEdge(CPoint(95, 95), &wnd, 15, nullptr, TRUE, align,
                                                  CBRS_ALIGN_ANY, nullptr));
    EXPECT_EQ(align, CBRS_ALIGN_TOP);
    EXPECT_FALSE(GlobalUtilsInstance().HitTestEdge(CPoint(150, 150), nullptr, 15, nullptr, TRUE, align,
                                                   CBRS_ALIGN_ANY, nullptr));
    wnd.DestroyWindow();
}

TEST_F(DockManagerTest, AFloatingRectangleStaysWithinReachOfTheShrunkenWorkArea) {
    const platform::user::ScreenConfig saved = platform::user::CurrentScreen();
    platform::user::ConfigureScreen({{{RECT{0, 0, 1280, 1024}, RECT{0, 0, 1000, 700}}}});
    struct Case {
        const char* what;
        CRect rect;
        CRect expected;
    };
    // The margin of 18 is what has to stay reachable inside the work area. Right of it, left
    // becomes 1000 - 18 = 982; below it, top becomes 700 - 18 = 682. The rectangle is moved and
    // not resized.
    const CRect margins(18, 18, 18, 18);
    const Case cases[] = {
        {"right of the work area", CRect(1100, 100, 1300, 200), CRect(982, 100, 1182, 200)},
        {"below the work area", CRect(100, 800, 300, 900), CRect(100, 682, 300, 782)},
        {"inside", CRect(100, 100, 300, 200), CRect(100, 100, 300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRect rect = c.rect;
        GlobalUtilsInstance().AdjustRectToWorkArea(rect, &margins);
        EXPECT_EQ(rect, c.expected);
    }
    platform::user::ConfigureScreen(saved);
}

TEST_F(DockManagerTest, RectanglesTurnForVerticalButtons) {
    // The sides trade places and are not put in order afterwards. At 90 the new left, top, right
    // and bottom are the old bottom, left, top and right, so left 40 is greater than right 20; at
    // 180 top and bottom swap. An angle of 45 leaves the rectangle as it is.
    const std::pair<int, CRect> cases[] = {{90, CRect(40, 10, 20, 30)},
                                           {-90, CRect(20, 30, 40, 10)},
                                           {180, CRect(10, 40, 30, 20)},
                                           {45, CRect(10, 20, 30, 40)}};
    for (const auto& [angle, expected] : cases) {
        CRect rect(10, 20, 30, 40);
        GlobalUtilsInstance().RotateRect(rect, angle);
        EXPECT_EQ(rect, expected) << angle;
    }
}

} // namespace
