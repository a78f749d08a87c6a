// Docking's menus through the service the program installs, with no toolbars linked in: a right click
// on a docked bar shows the bar's own menu through the service and does what the user chose; while
// the service has a menu open docking shows none of its own, and a press on a floating frame closes
// the open menu. Also the frame of a bar that floats as a toolbar: sized by its edges alone, with a
// border the bar draws.

#include "tests/docking/ControlBarFixture.h"

#include "platform/user/MenuApi.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/MenuService.h"
#include "ui/docking/MiniFrameWnd.h"

#include <vector>

using dockingtest::ControlBarTest;
using dockingtest::TestBar;
namespace input = platform::user::input;

namespace {

// A service that notes what docking asks of it and answers the command the test chose.
class FakeMenuService : public CQXVPMenuService {
public:
    struct Line {
        UINT nID;
        CString strText;
        UINT nState;
    };

    BOOL IsMenuOpen() const override { return m_bMenuOpen; }
    void CloseOpenMenu() override {
        ++m_nCloses;
        m_bMenuOpen = FALSE;
    }
    void UpdateMenuShadows() override {}
    BOOL CanTrackMenu() const override { return TRUE; }
    UINT TrackMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL) override {
        ++m_nTracked;
        m_point = CPoint(x, y);
        m_pOwner = pWndOwner;
        m_lines.clear();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            wchar_t text[64] = {};
            ::GetMenuStringW(hMenu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            m_lines.push_back({::GetMenuItemID(hMenu, i), text,
                               ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION)});
        }
        return m_uiAnswer;
    }

    BOOL m_bMenuOpen = FALSE;
    UINT m_uiAnswer = 0;
    int m_nTracked = 0;
    int m_nCloses = 0;
    CPoint m_point;
    CWnd* m_pOwner = nullptr;
    std::vector<Line> m_lines;
};

// A bar whose floating frame is a toolbar's: it paints the frame's border in its own colour.
class ToolLikeBar : public TestBar {
public:
    BOOL FloatsAsToolBar() const override { return TRUE; }
    void OnDrawFloatingBorder(CDC* pDC, CRect rectBorder, CRect) override {
        pDC->FillSolidRect(rectBorder, kBorderColor);
    }
    static constexpr COLORREF kBorderColor = RGB(200, 40, 160);
};

class MenuServiceTest : public ControlBarTest {
protected:
    void SetUp() override {
        ControlBarTest::SetUp();
        m_pServiceBefore = &CQXVPMenuService::Get();
        CQXVPMenuService::Install(&m_service);
        ASSERT_NO_FATAL_FAILURE(CreateDockingBar(m_bar, 201));
        ASSERT_NO_FATAL_FAILURE(DockAtTop(m_bar));
    }
    void TearDown() override {
        ControlBarTest::TearDown();
        CQXVPMenuService::Install(m_pServiceBefore);
    }

    void RightClick(CPoint point) {
        Pause();
        input::MoveMouse(point);
        input::PressButton(platform::display::MouseButton::Right);
        input::ReleaseButton(platform::display::MouseButton::Right);
        input::PumpUntilIdle();
    }

    FakeMenuService m_service;
    CQXVPMenuService* m_pServiceBefore = nullptr;
    TestBar m_bar;
};

TEST_F(MenuServiceTest, ARightClickOnADockedBarShowsItsOwnMenuThroughTheService) {
    const CPoint point = CenterOf(m_bar);
    RightClick(point);
    ASSERT_EQ(m_service.m_nTracked, 1);
    EXPECT_EQ(m_service.m_point, point);
    EXPECT_EQ(m_service.m_pOwner, &m_bar);
    const FakeMenuService::Line expected[] = {
        {QXVP_ID_FLOATING, L"&Floating", MF_STRING},
        {QXVP_ID_DOCKING, L"&Docking", MF_CHECKED},
        {QXVP_ID_AUTOHIDE, L"&Auto Hide", MF_GRAYED},
        {QXVP_ID_HIDE, L"&Hide", MF_STRING},
    };
    ASSERT_EQ(m_service.m_lines.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(m_service.m_lines[i].nID, expected[i].nID) << i;
        EXPECT_EQ(m_service.m_lines[i].strText, expected[i].strText) << i;
        EXPECT_EQ(m_service.m_lines[i].nState & (MF_CHECKED | MF_GRAYED), expected[i].nState) << i;
    }
    // Dismissed, the menu leaves the bar as it was.
    EXPECT_TRUE(m_bar.IsDocked());
    EXPECT_TRUE(m_bar.IsWindowVisible());
}

TEST_F(MenuServiceTest, TheCommandChosenInTheBarsMenuIsDone) {
    struct Case {
        UINT uiChosen;
        BOOL bFloating;
        BOOL bVisible;
    };
    const Case cases[] = {
        {0, FALSE, TRUE},
        {QXVP_ID_FLOATING, TRUE, TRUE},
        {QXVP_ID_DOCKING, FALSE, TRUE},
        {QXVP_ID_HIDE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        m_service.m_uiAnswer = c.uiChosen;
        const CPoint point = CenterOf(m_bar);
        RightClick(point);
        input::PumpUntilIdle();
        EXPECT_EQ(m_bar.IsFloating(), c.bFloating) << c.uiChosen;
        EXPECT_EQ(m_bar.IsWindowVisible(), c.bVisible) << c.uiChosen;
    }
}

TEST_F(MenuServiceTest, WhileAMenuIsOpenDockingShowsNoneAndAPressOnAFloatingFrameClosesIt) {
    m_service.m_bMenuOpen = TRUE;
    RightClick(CenterOf(m_bar));
    EXPECT_EQ(m_service.m_nTracked, 0);

    ASSERT_TRUE(m_bar.FloatControlBar(CRect(300, 300, 380, 324)));
    input::PumpUntilIdle();
    CQXVPMiniFrameWnd* pMiniFrame = m_bar.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    Pause();
    dockingtest::Press(dockingtest::CaptionOf(*pMiniFrame));
    dockingtest::Release();
    EXPECT_EQ(m_service.m_nCloses, 1);
    EXPECT_FALSE(m_service.IsMenuOpen());
}

TEST_F(MenuServiceTest, ABarFloatingAsAToolbarHasAFrameSizedByItsEdgesWhoseBorderItDraws) {
    ToolLikeBar toolBar;
    CreateBar(toolBar, CRect(0, 30, 80, 54), 202);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    struct Case {
        CQXVPControlBar* pBar;
        LRESULT nCornerHit;
        BOOL bBorderOfTheBar;
    };
    const Case cases[] = {{&toolBar, HTLEFT, TRUE}, {&m_bar, HTBOTTOMLEFT, FALSE}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.pBar->FloatControlBar(CRect(300, 300, 380, 324)));
        input::PumpUntilIdle();
        CQXVPMiniFrameWnd* pMiniFrame = c.pBar->GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, nullptr);
        const CRect rectWindow = dockingtest::ScreenRectOf(*pMiniFrame);
        const CPoint ptCorner(rectWindow.left, rectWindow.bottom - 1);
        EXPECT_EQ(pMiniFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)), c.nCornerHit);
        EXPECT_EQ(dockingtest::ScreenPixel(ptCorner) == ToolLikeBar::kBorderColor, c.bBorderOfTheBar);
        c.pBar->DestroyWindow();
        input::PumpUntilIdle();
    }
}

} // namespace
