// Docking while the toolbars are customized and while they are not, as the mouse meets it. A right
// click on a docked bar, on the empty part of a dock bar or on a floating frame's caption: while
// customizing, none asks the frame for the bars' menu and none opens a menu of its own; otherwise
// the frame is asked, or the bar shows its own menu where the program can show menus. A floating
// frame's caption dragged: while customizing only a toolbar's frame moves, and its caption buttons
// all show as in use.

#include "platform/user/InputDriver.h"
#include "tests/docking/ControlBarFixture.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/MenuService.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/ToolBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dockingtest::CTestDockFrame;
using dockingtest::TestBar;
namespace input = platform::user::input;

// Notes each window that asks it for the bars' context menu (the asking bar's window in wParam).
class CMenuAskedFrame : public CTestDockFrame {
public:
    static CMenuAskedFrame* Make(const RECT& rect) {
        return uitest::MakeFrame<CMenuAskedFrame>(rect, &CMenuAskedFrame::CreateDocking, CBRS_ALIGN_ANY);
    }

    std::vector<HWND> m_asked;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == QXVTOOLBAR_POPUPMENU)
            m_asked.push_back(reinterpret_cast<HWND>(wParam));
        return CTestDockFrame::WindowProc(message, wParam, lParam);
    }
};

// Shows menus or not, as the test says, and counts those it was asked to show; each is dismissed.
class CCountingMenuService : public CQXVPMenuService {
public:
    BOOL IsMenuOpen() const override { return FALSE; }
    void CloseOpenMenu() override {}
    void UpdateMenuShadows() override {}
    BOOL CanTrackMenu() const override { return m_bCanTrack; }
    UINT TrackMenu(HMENU, int, int, CWnd*, BOOL) override {
        ++m_nShown;
        return 0;
    }

    BOOL m_bCanTrack = FALSE;
    int m_nShown = 0;
};

// A bar whose floating frame is a toolbar's.
class CToolLikeBar : public TestBar {
public:
    BOOL FloatsAsToolBar() const override { return TRUE; }
};

class CustomizeModeQueryTest : public dockingtest::FrameTest<CMenuAskedFrame> {
protected:
    CustomizeModeQueryTest() : FrameTest(24'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CMenuAskedFrame::Make(CRect(100, 100, 700, 500)));
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->m_wndView.ShowWindow(SW_HIDE);
        m_pServiceBefore = CQXVPMenuService::Install(&m_service);
        for (TestBar* pBar : {&m_docked, &m_floating}) {
            ASSERT_TRUE(pBar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 80, 24),
                                     m_pFrame, pBar == &m_docked ? 201 : 202,
                                     QXVP_CBRS_FLOAT | QXVP_CBRS_CLOSE));
            pBar->EnableDocking(CBRS_ALIGN_ANY);
        }
        CQXVPDockBar* pTop = m_pFrame->m_dockManager.FindDockBar(CBRS_ALIGN_TOP, TRUE);
        ASSERT_NE(pTop, nullptr);
        m_pFrame->m_dockManager.DockControlBar(&m_docked, pTop->GetDockBarID());
        m_pFrame->m_dockManager.AdjustDockingLayout();
        ASSERT_TRUE(m_floating.FloatControlBar(CRect(300, 300, 380, 324)));
        input::PumpUntilIdle();
        ASSERT_NE(m_docked.GetParentDockBar(), nullptr);
        ASSERT_NE(m_floating.GetParentMiniFrame(), nullptr);
    }

    void TearDown() override {
        CQXVPToolBar::SetCustomizeMode(FALSE);
        CQXVPMenuService::Install(m_pServiceBefore);
        FrameTest::TearDown();
    }

    // A right click as the user gives it, a second after the last so that it is no double click.
    static void RightClick(CPoint point) {
        platform::kernel::Clock::Advance(1000);
        input::MoveMouse(point);
        input::PressButton(platform::display::MouseButton::Right);
        input::ReleaseButton(platform::display::MouseButton::Right);
        input::PumpUntilIdle();
    }

    // The empty part of the top dock bar, right of the docked bar.
    CPoint OnDockBar() const {
        CRect rect;
        m_docked.GetParentDockBar()->GetWindowRect(rect);
        return CPoint(rect.right - 20, rect.CenterPoint().y);
    }

    CCountingMenuService m_service;
    CQXVPMenuService* m_pServiceBefore = nullptr;
    TestBar m_docked;
    TestBar m_floating;
};

TEST_F(CustomizeModeQueryTest, ARightClickShowsOrAsksForNoMenuWhileTheToolbarsAreCustomized) {
    enum class Place { DockedBar, DockBar, FloatingCaption };
    struct Case {
        const char* what;
        Place place;
        BOOL bCanTrack;
        BOOL bCustomize;
        int nShown;  // menus the bar showed itself
        bool bAsked; // the frame was asked for the bars' menu
    };
    const Case cases[] = {
        {"a docked bar", Place::DockedBar, FALSE, FALSE, 0, true},
        {"a docked bar, menus shown", Place::DockedBar, TRUE, FALSE, 1, false},
        {"a docked bar, customizing", Place::DockedBar, FALSE, TRUE, 0, false},
        {"a docked bar, menus shown, customizing", Place::DockedBar, TRUE, TRUE, 0, false},
        {"a dock bar", Place::DockBar, FALSE, FALSE, 0, true},
        {"a dock bar, customizing", Place::DockBar, FALSE, TRUE, 0, false},
        {"a floating caption", Place::FloatingCaption, FALSE, FALSE, 0, true},
        {"a floating caption, menus shown", Place::FloatingCaption, TRUE, FALSE, 1, false},
        {"a floating caption, customizing", Place::FloatingCaption, FALSE, TRUE, 0, false},
        {"a floating caption, menus shown, customizing", Place::FloatingCaption, TRUE, TRUE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_service.m_bCanTrack = c.bCanTrack;
        m_service.m_nShown = 0;
        m_pFrame->m_asked.clear();
        CQXVPToolBar::SetCustomizeMode(c.bCustomize);
        CQXVPMiniFrameWnd* pMiniFrame = m_floating.GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, nullptr);
        const CPoint point = c.place == Place::DockedBar ? dockingtest::ScreenRectOf(m_docked).CenterPoint()
                             : c.place == Place::DockBar ? OnDockBar()
                                                         : dockingtest::CaptionOf(*pMiniFrame);
        const HWND hAsker = c.place == Place::DockedBar ? m_docked.GetSafeHwnd()
                            : c.place == Place::DockBar ? nullptr
                                                        : pMiniFrame->GetSafeHwnd();
        RightClick(point);
        EXPECT_EQ(m_service.m_nShown, c.nShown);
        EXPECT_EQ(m_pFrame->m_asked, c.bAsked ? std::vector<HWND>{hAsker} : std::vector<HWND>{});
        CQXVPToolBar::SetCustomizeMode(FALSE);
        EXPECT_NE(m_docked.GetParentDockBar(), nullptr) << "no menu moved a bar";
        EXPECT_NE(m_floating.GetParentMiniFrame(), nullptr);
    }
}

TEST_F(CustomizeModeQueryTest, WhileCustomizingOnlyAFloatingToolbarsFrameMovesByItsCaption) {
    CToolLikeBar toolLike;
    ASSERT_TRUE(toolLike.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 80, 24),
                                m_pFrame, 203, QXVP_CBRS_FLOAT));
    ASSERT_TRUE(toolLike.FloatControlBar(CRect(150, 380, 230, 404)));
    input::PumpUntilIdle();
    struct Case {
        const char* what;
        TestBar* pBar;
        BOOL bCustomize;
        bool bMoves;
    };
    const Case cases[] = {
        {"a pane's frame", &m_floating, FALSE, true},
        {"a pane's frame, customizing", &m_floating, TRUE, false},
        {"a toolbar's frame, customizing", &toolLike, TRUE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQXVPToolBar::SetCustomizeMode(c.bCustomize);
        CQXVPMiniFrameWnd* pMiniFrame = c.pBar->GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, nullptr);
        const CRect rectBefore = dockingtest::ScreenRectOf(*pMiniFrame);
        const CPoint from = dockingtest::CaptionOf(*pMiniFrame);
        platform::kernel::Clock::Advance(1000);
        dockingtest::DragBy(from, from + CPoint(40, -30));
        CQXVPToolBar::SetCustomizeMode(FALSE);
        ASSERT_EQ(c.pBar->GetParentMiniFrame(), pMiniFrame) << "the bar still floats in its frame";
        const CRect rectAfter = dockingtest::ScreenRectOf(*pMiniFrame);
        EXPECT_EQ(rectAfter.TopLeft() != rectBefore.TopLeft(), c.bMoves) << rectAfter;
        EXPECT_EQ(rectAfter.Size(), rectBefore.Size());
    }
}

TEST_F(CustomizeModeQueryTest, WhileCustomizingAFloatingFramesCaptionButtonsShowAsInUse) {
    CQXVPMiniFrameWnd* pMiniFrame = m_floating.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    CQXVPCaptionButton* pClose = pMiniFrame->FindButton(CQXVPMiniFrameWnd::kHitClose);
    ASSERT_NE(pClose, nullptr);
    // The close button's pixels on the screen, drawn anew.
    const auto closeButtonPixels = [&] {
        ::RedrawWindow(pMiniFrame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        input::PumpUntilIdle();
        CRect rect = pClose->GetRect();
        rect.OffsetRect(dockingtest::ScreenRectOf(*pMiniFrame).TopLeft());
        const auto screen = platform::display::Screenshot();
        std::vector<COLORREF> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(dockingtest::PixelOf(*screen, CPoint(x, y)));
        return pixels;
    };
    const std::vector<COLORREF> inUse = closeButtonPixels();
    pClose->m_bEnabled = FALSE;
    const std::vector<COLORREF> outOfUse = closeButtonPixels();
    ASSERT_NE(outOfUse, inUse) << "a button out of use looks it";
    CQXVPToolBar::SetCustomizeMode(TRUE);
    EXPECT_EQ(closeButtonPixels(), inUse);
    const CRect area = dockingtest::ScreenRectOf(*pMiniFrame);
    EXPECT_TRUE(uitest::SavePicture("docking-floating-customizing.png", area));
}

} // namespace
