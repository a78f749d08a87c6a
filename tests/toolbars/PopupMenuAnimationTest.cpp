// The popup's opening animation as the user sees it, on the test clock: each kind grows or fades in
// step by step and ends with the items shown; a popup flipped left or up grows from the edge next to
// where it was asked to open; remote desktops and palette displays switch it off; the context-menu
// manager's loop gives the program its idle time only once the menu stands still. And the logo strip
// the frame paints along a side of every popup.

#include "platform/afx/WinApp.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Thread.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/PopupMenuTestFrame.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using popuptest::CPopupTestFrame;
namespace input = platform::user::input;
using platform::kernel::Clock;

HMENU SixItems() {
    HMENU hMenu = ::CreatePopupMenu();
    const wchar_t* names[] = {L"&New", L"&Open...", L"&Save", L"Save &As...", L"&Print...", L"E&xit"};
    for (UINT i = 0; i < 6; ++i)
        ::AppendMenuW(hMenu, MF_STRING, 101 + i, names[i]);
    return hMenu;
}

// Runs the test clock one animation step of 30 ms, handling what it brings.
void OneStep() {
    for (int i = 0; i < 30; ++i) {
        Clock::Advance(1);
        input::PumpUntilIdle();
    }
}

// Steps until the popup's animation has finished; the number of steps taken, or -1 when it has not
// finished after 100 steps.
int StepsToFinish(CQXVPPopupMenu* pPopup) {
    for (int n = 1; n <= 100; ++n) {
        OneStep();
        if (pPopup->IsAnimationFinished())
            return n;
    }
    return -1;
}

class PopupMenuAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetManual(5000);
        dockingtest::MoveTo(CPoint(5, 5));
        CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager));
        m_pFrame = CPopupTestFrame::Make(CRect(100, 100, 700, 500));
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        input::PumpUntilIdle();
    }
    void TearDown() override {
        if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu())
            pPopup->SendMessage(WM_CLOSE);
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        input::PumpUntilIdle();
        CQXVPPopupMenu::s_nAnimationType = popupmenu::kAnimationNone;
        QXVGlobalData& data = GlobalDataInstance();
        data.isRemoteSession = m_bSavedRemote;
        data.bitsPerPixel = m_nSavedBits;
        Clock::SetAutomatic();
    }

    CQXVPPopupMenu* Open(CPoint point) {
        auto* pPopup = new CQXVPPopupMenu;
        if (!pPopup->Create(m_pFrame, point.x, point.y, SixItems(), FALSE, TRUE))
            return nullptr;
        input::PumpUntilIdle();
        return pPopup;
    }

    static CRect WindowRectOf(CWnd* pWnd) {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect;
    }

    CPopupTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    const BOOL m_bSavedRemote = GlobalDataInstance().isRemoteSession;
    const int m_nSavedBits = GlobalDataInstance().bitsPerPixel;
};

TEST_F(PopupMenuAnimationTest, EachKindShowsTheMenuStepByStepAndEndsWithTheItemsShown) {
    const struct {
        const char* name;
        int type;
    } kinds[] = {{"unfold", popupmenu::kAnimationUnfold},
                 {"slide", popupmenu::kAnimationSlide},
                 {"fade", popupmenu::kAnimationFade}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CQXVPPopupMenu::s_nAnimationType = kind.type;
        const int nShadow = VisualManagerInstance()->menuShadowDepth;
        // The frame's face beneath the popup.
        const COLORREF clrBefore = RGB(255, 255, 255);
        CQXVPPopupMenu* pPopup = Open(CPoint(200, 120));
        ASSERT_NE(pPopup, nullptr);
        const HWND hPopup = pPopup->GetSafeHwnd();
        const CRect rectPopup = WindowRectOf(pPopup);
        // A point on the last item, where no first frame reaches but the fade's.
        const CPoint ptLast(rectPopup.left + 30, rectPopup.bottom - nShadow - 8);
        EXPECT_FALSE(pPopup->IsAnimationFinished());
        EXPECT_FALSE(pPopup->GetMenuBar()->IsWindowVisible());

        OneStep();
        const COLORREF clrFirst = dockingtest::ScreenPixel(ptLast);
        const int nSteps = StepsToFinish(pPopup);
        EXPECT_GT(nSteps, 0);
        EXPECT_TRUE(pPopup->IsAnimationFinished());
        EXPECT_TRUE(pPopup->GetMenuBar()->IsWindowVisible());
        const COLORREF clrFinished = dockingtest::ScreenPixel(ptLast);
        EXPECT_NE(clrFinished, clrBefore);
        if (kind.type == popupmenu::kAnimationFade) {
            // 10 percent of the menu over the frame's white face.
            EXPECT_NE(clrFirst, clrBefore);
            EXPECT_NE(clrFirst, clrFinished);
            EXPECT_GT(GetRValue(clrFirst), GetRValue(clrFinished));
        } else {
            EXPECT_EQ(clrFirst, clrBefore);
        }
        // The finished menu stays as the items' bar paints it.
        OneStep();
        EXPECT_EQ(dockingtest::ScreenPixel(ptLast), clrFinished);
        pPopup->SendMessage(WM_CLOSE);
        input::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(hPopup));
    }
}

TEST_F(PopupMenuAnimationTest, AFlippedPopupUnfoldsFromTheEdgeNextToWhereItWasAsked) {
    CQXVPPopupMenu::s_nAnimationType = popupmenu::kAnimationUnfold;
    const int nShadow = VisualManagerInstance()->menuShadowDepth;
    const struct {
        const char* name;
        CPoint at;
        BOOL fromRight;
        BOOL fromBottom;
    } cases[] = {{"where asked", CPoint(200, 120), FALSE, FALSE},
                 {"past the right edge", CPoint(1270, 120), TRUE, FALSE},
                 {"past the bottom", CPoint(200, 1010), FALSE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQXVPPopupMenu* pPopup = Open(c.at);
        ASSERT_NE(pPopup, nullptr);
        const CRect rect = WindowRectOf(pPopup);
        const CRect rectMenu(rect.left, rect.top, rect.right - nShadow, rect.bottom - nShadow);
        // The corners of the menu, 4 pixels in; each tells whether the first frame covers it.
        const CPoint corners[] = {
            CPoint(rectMenu.left + 4, rectMenu.top + 4), CPoint(rectMenu.right - 4, rectMenu.top + 4),
            CPoint(rectMenu.left + 4, rectMenu.bottom - 4), CPoint(rectMenu.right - 4, rectMenu.bottom - 4)};
        std::vector<COLORREF> before;
        // What the popup's window shows in the first frame against what it will show finished.
        OneStep();
        for (const CPoint& pt : corners)
            before.push_back(dockingtest::ScreenPixel(pt));
        ASSERT_GT(StepsToFinish(pPopup), 0);
        for (int i = 0; i < 4; ++i) {
            const BOOL bRight = (i % 2) == 1;
            const BOOL bBottom = i >= 2;
            const BOOL bCovered = bRight == c.fromRight && bBottom == c.fromBottom;
            EXPECT_EQ(before[i] == dockingtest::ScreenPixel(corners[i]), bCovered) << "corner " << i;
        }
        pPopup->SendMessage(WM_CLOSE);
        input::PumpUntilIdle();
    }
}

TEST_F(PopupMenuAnimationTest, RemoteDesktopsAndPaletteDisplaysSwitchTheAnimationOff) {
    const struct {
        const char* name;
        BOOL remote;
        int bits;
        int type;
        int typeAfter;
    } cases[] = {
        {"unfold over a remote desktop", TRUE, 32, popupmenu::kAnimationUnfold, popupmenu::kAnimationNone},
        {"fade over a remote desktop", TRUE, 32, popupmenu::kAnimationFade, popupmenu::kAnimationNone},
        {"fade at 8 bits", FALSE, 8, popupmenu::kAnimationFade, popupmenu::kAnimationNone},
        {"slide at 8 bits", FALSE, 8, popupmenu::kAnimationSlide, popupmenu::kAnimationSlide},
        {"fade at 16 bits", FALSE, 16, popupmenu::kAnimationFade, popupmenu::kAnimationFade}};
    QXVGlobalData& data = GlobalDataInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.isRemoteSession = c.remote;
        data.bitsPerPixel = c.bits;
        CQXVPPopupMenu::s_nAnimationType = c.type;
        CQXVPPopupMenu* pPopup = Open(CPoint(200, 120));
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(CQXVPPopupMenu::s_nAnimationType, c.typeAfter);
        EXPECT_EQ(pPopup->IsAnimationFinished(), c.typeAfter == popupmenu::kAnimationNone);
        // Whatever it shows first, the menu ends painted the same way.
        EXPECT_GE(StepsToFinish(pPopup), c.typeAfter == popupmenu::kAnimationNone ? 1 : 2);
        EXPECT_TRUE(pPopup->GetMenuBar()->IsWindowVisible());
        pPopup->SendMessage(WM_CLOSE);
        input::PumpUntilIdle();
        // Switched off for the rest of the run: the next popup does not bring it back.
        data.isRemoteSession = FALSE;
        data.bitsPerPixel = 32;
        EXPECT_EQ(CQXVPPopupMenu::s_nAnimationType, c.typeAfter);
    }
}

// The program behind a modal context menu: each idle call notes whether the menu still moved, and
// clicks the menu's first item once its items show. A menu still open after 50 idle calls is closed,
// so a fault ends the test instead of holding it. It counts the nudges a helper thread posts to it.
constexpr UINT kNudge = WM_APP + 1;

class CIdleNotingApp : public CWinApp {
public:
    CIdleNotingApp() : CWinApp(L"PopupMenuAnimationTest") {}
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->hwnd == nullptr && pMsg->message == kNudge) {
            ++m_nNudges;
            return TRUE;
        }
        return CWinApp::PreTranslateMessage(pMsg);
    }
    BOOL OnIdle(LONG) override {
        CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
        if (pPopup == nullptr)
            return FALSE;
        m_finished.push_back(pPopup->IsAnimationFinished());
        CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
        if (m_finished.size() > 50) {
            pPopup->PostMessage(WM_CLOSE);
        } else if (!m_bClicked && pBar->IsWindowVisible()) {
            m_bClicked = TRUE;
            CRect rect = pBar->GetButton(0)->Rect();
            pBar->ClientToScreen(rect);
            input::MoveMouse(rect.CenterPoint() + CPoint(1, 0));
            input::MoveMouse(rect.CenterPoint());
            input::PressButton();
            input::ReleaseButton();
        }
        return FALSE;
    }
    std::vector<BOOL> m_finished;
    BOOL m_bClicked = FALSE;
    std::atomic<int> m_nNudges{0};
};

TEST_F(PopupMenuAnimationTest, TheContextMenuLoopGivesIdleTimeOnlyOnceTheMenuStandsStill) {
    CIdleNotingApp app;
    app.m_pMainWnd = m_pFrame;
    CQXVPContextMenuManager manager;
    CQXVPPopupMenu::s_nAnimationType = popupmenu::kAnimationSlide;
    // The helper wakes the menu's loop with a message, waits until the loop has taken it (after
    // which the loop runs out of messages: the moment it may give idle time), and only then moves the
    // clock on by 10 ms. It stops once the loop has answered, and after 1000 rounds in any case.
    std::atomic<bool> bDone{false};
    const DWORD dwUiThread = ::GetCurrentThreadId();
    std::thread ticker([&] {
        for (int i = 0; i < 1000 && !bDone.load(); ++i) {
            const int nTaken = app.m_nNudges.load();
            ::PostThreadMessageW(dwUiThread, kNudge, 0, 0);
            while (app.m_nNudges.load() == nTaken && !bDone.load())
                std::this_thread::yield();
            Clock::Advance(10);
        }
    });
    HMENU hMenu = SixItems();
    const UINT uiChosen = manager.TrackPopupMenu(hMenu, 250, 150, m_pFrame);
    bDone = true;
    ticker.join();
    ::DestroyMenu(hMenu);
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(uiChosen, 101u);
    ASSERT_FALSE(app.m_finished.empty());
    for (BOOL bFinished : app.m_finished)
        EXPECT_TRUE(bFinished);
}

TEST_F(PopupMenuAnimationTest, TheFrameLogoFillsAStripAlongTheSideItAsks) {
    const int nShadow = VisualManagerInstance()->menuShadowDepth;
    CQXVPPopupMenu* pPlain = Open(CPoint(200, 120));
    ASSERT_NE(pPlain, nullptr);
    const CSize sizePlain = WindowRectOf(pPlain).Size();
    const CSize sizeItems = WindowRectOf(pPlain->GetMenuBar()).Size();
    pPlain->SendMessage(WM_CLOSE);
    input::PumpUntilIdle();

    const struct {
        const char* name;
        int side;
        CSize grows;
    } sides[] = {{"left", popupmenu::kLogoLeft, CSize(24, 0)},
                 {"right", popupmenu::kLogoRight, CSize(24, 0)},
                 {"top", popupmenu::kLogoTop, CSize(0, 24)},
                 {"bottom", popupmenu::kLogoBottom, CSize(0, 24)}};
    m_pFrame->m_nLogoWidth = 24;
    for (const auto& s : sides) {
        SCOPED_TRACE(s.name);
        m_pFrame->m_nLogoSide = s.side;
        CQXVPPopupMenu* pPopup = Open(CPoint(200, 120));
        ASSERT_NE(pPopup, nullptr);
        const CRect rect = WindowRectOf(pPopup);
        EXPECT_EQ(rect.Size(), sizePlain + s.grows);
        // The middle of the strip, 2 pixels inside the border.
        const CRect rectMenu(rect.left + 2, rect.top + 2, rect.right - nShadow - 2,
                             rect.bottom - nShadow - 2);
        CPoint ptLogo = rectMenu.CenterPoint();
        switch (s.side) {
        case popupmenu::kLogoLeft:
            ptLogo.x = rectMenu.left + 12;
            break;
        case popupmenu::kLogoRight:
            ptLogo.x = rectMenu.right - 12;
            break;
        case popupmenu::kLogoTop:
            ptLogo.y = rectMenu.top + 12;
            break;
        default:
            ptLogo.y = rectMenu.bottom - 12;
            break;
        }
        EXPECT_EQ(dockingtest::ScreenPixel(ptLogo), m_pFrame->m_clrLogo);
        EXPECT_EQ(pPopup->HitTest(ptLogo), CQXVPPopupMenu::kHitLogo);
        // The items keep clear of it.
        const CRect rectBar = WindowRectOf(pPopup->GetMenuBar());
        EXPECT_FALSE(rectBar.PtInRect(ptLogo));
        EXPECT_EQ(rectBar.Size(), sizeItems);
        EXPECT_EQ(pPopup->HitTest(rectBar.CenterPoint()), CQXVPPopupMenu::kHitItems);
        pPopup->SendMessage(WM_CLOSE);
        input::PumpUntilIdle();
    }
}

} // namespace
