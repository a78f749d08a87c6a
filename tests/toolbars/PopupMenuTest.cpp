// Popup menus as the user meets them: opened over a frame, worked with the mouse and the keys
// through the input queue on the test clock, placed where they fit, scrolled when too long, and
// closed by the menu rules with nothing left pointing to them.

#include "ui/toolbars/PopupMenu.h"
#include "platform/kernel/Clock.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/PopupMenuTestFrame.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

using dockingtest::MoveTo;
using dockingtest::RunClock;
using platform::user::input::PumpUntilIdle;

namespace {

using popuptest::CPopupTestFrame;

constexpr UINT kOpen = 101;
constexpr UINT kSave = 102;
constexpr UINT kGrayed = 103;
constexpr UINT kChecked = 104;
constexpr UINT kExit = 105;

void Click(CPoint point) {
    MoveTo(point + CPoint(1, 0));
    MoveTo(point);
    platform::user::input::PressButton();
    PumpUntilIdle();
    platform::user::input::ReleaseButton();
    PumpUntilIdle();
}

void TypeKey(BYTE vk) {
    platform::user::input::TypeKey(vk);
    PumpUntilIdle();
}

HMENU FileMenu() {
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kOpen, L"&Open...\tCtrl+O");
    ::AppendMenuW(hMenu, MF_STRING, kSave, L"&Save\tCtrl+S");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING | MF_GRAYED, kGrayed, L"&Grayed");
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, kChecked, L"&Checked");
    ::AppendMenuW(hMenu, MF_STRING, kExit, L"E&xit");
    return hMenu;
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(5000);
        MoveTo(CPoint(5, 5));
        m_pFrame = CPopupTestFrame::Make(CRect(100, 100, 700, 500));
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        PumpUntilIdle();
    }
    void TearDown() override {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }

    // A context menu of the frame at the screen point; the frame gets its commands.
    CQXVPPopupMenu* Open(CPoint point, HMENU hMenu = FileMenu()) {
        auto* pPopup = new CQXVPPopupMenu;
        if (!pPopup->Create(m_pFrame, point.x, point.y, hMenu, FALSE, TRUE))
            return nullptr;
        m_hPopup = pPopup->GetSafeHwnd();
        PumpUntilIdle();
        return pPopup;
    }

    // The middle of an item on the screen.
    static CPoint ItemCenter(CQXVPPopupMenu* pPopup, int iItem) {
        CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
        CRect rect = pBar->GetButton(iItem)->Rect();
        pBar->ClientToScreen(rect);
        return rect.CenterPoint();
    }

    BOOL PopupGone() const { return !::IsWindow(m_hPopup); }

    CPopupTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hPopup = nullptr;
};

TEST_F(PopupMenuTest, AChosenItemSendsItsCommandOnceAndTheMenuLetsGoOfEveryPointer) {
    CQXVPPopupMenu* pPopup = Open(CPoint(300, 200));
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), pPopup);
    EXPECT_EQ(m_pFrame->m_pShownPopup, pPopup);
    ASSERT_EQ(pPopup->GetMenuItemCount(), 6);

    Click(ItemCenter(pPopup, 0));
    EXPECT_EQ(m_pFrame->CommandCount(kOpen), 1);
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(m_pFrame->m_pShownPopup, nullptr);
    RunClock(100);
    EXPECT_EQ(m_pFrame->CommandCount(kOpen), 1);
}

TEST_F(PopupMenuTest, ADisabledItemCannotBeChosen) {
    m_pFrame->m_setDisabled = {kSave};
    m_pFrame->m_setNoHandler = {kGrayed};
    CQXVPPopupMenu* pPopup = Open(CPoint(300, 200));
    ASSERT_NE(pPopup, nullptr);
    // Disabled by the frame's update handler, and by the frame having no handler for it.
    for (int iItem : {1, 3}) {
        EXPECT_NE(pPopup->GetMenuItem(iItem)->m_nStyle & TBBS_DISABLED, 0u) << iItem;
        Click(ItemCenter(pPopup, iItem));
        EXPECT_FALSE(PopupGone()) << iItem;
    }
    EXPECT_NE(pPopup->GetMenuItem(4)->m_nStyle & TBBS_CHECKED, 0u);
    // A disabled item's mnemonic closes the menu without a command.
    TypeKey('G');
    EXPECT_TRUE(PopupGone());
    for (UINT nID : {kSave, kGrayed})
        EXPECT_EQ(m_pFrame->CommandCount(nID), 0) << nID;
}

TEST_F(PopupMenuTest, KeysMoveThroughTheItemsAndChooseOne) {
    CQXVPPopupMenu* pPopup = Open(CPoint(300, 200));
    ASSERT_NE(pPopup, nullptr);
    CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
    const struct {
        BYTE key;
        int hot;
    } steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_DOWN, 3}, {VK_UP, 1},
                 {VK_UP, 0},   {VK_UP, 5},   {VK_HOME, 0}, {VK_END, 5}};
    for (const auto& step : steps) {
        TypeKey(step.key);
        EXPECT_EQ(pBar->GetHighlightedButton(), step.hot) << int(step.key);
    }
    TypeKey(VK_RETURN);
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(m_pFrame->CommandCount(kExit), 1);

    pPopup = Open(CPoint(300, 200));
    TypeKey('X');
    EXPECT_EQ(m_pFrame->CommandCount(kExit), 2);

    pPopup = Open(CPoint(300, 200));
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(PopupMenuTest, APopupNearTheScreensEdgesOpensWhereItFits) {
    const CRect screen(0, 0, 1280, 1024);
    const CPoint corners[] = {{1270, 300}, {300, 1015}, {1275, 1020}};
    for (CPoint corner : corners) {
        CQXVPPopupMenu* pPopup = Open(corner);
        ASSERT_NE(pPopup, nullptr);
        // The menu fits; only its shadow may fall past the edge.
        CRect rect;
        pPopup->GetMenuBar()->GetWindowRect(rect);
        CRect inside;
        inside.IntersectRect(rect, screen);
        EXPECT_TRUE(inside == rect) << corner.x << "," << corner.y;
        ::DestroyWindow(m_hPopup);
        PumpUntilIdle();
    }
}

TEST_F(PopupMenuTest, AMenuTallerThanTheScreenScrollsWhileTheMouseRestsOnItsStrip) {
    HMENU hMenu = ::CreatePopupMenu();
    for (UINT i = 0; i < 80; ++i)
        ::AppendMenuW(hMenu, MF_STRING, 200 + i, (L"Item " + std::to_wstring(i)).c_str());
    CQXVPPopupMenu* pPopup = Open(CPoint(300, 10), hMenu);
    ASSERT_NE(pPopup, nullptr);
    CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rect;
    pBar->GetWindowRect(rect);
    EXPECT_LE(rect.bottom, 1024);
    EXPECT_EQ(pBar->GetOffset(), 0);

    // The down strip lies under the bar: resting on it scrolls one item every 80 ms.
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    const CPoint ptDown(rectBar.CenterPoint().x, rectBar.bottom + 4);
    MoveTo(ptDown + CPoint(1, 0));
    MoveTo(ptDown);
    RunClock(240);
    EXPECT_EQ(pBar->GetOffset(), 3);
    // Away from the strip the scrolling stops.
    MoveTo(rectBar.CenterPoint());
    RunClock(240);
    EXPECT_EQ(pBar->GetOffset(), 3);

    // The keys bring the hot item into view: End shows the last item.
    TypeKey(VK_END);
    CRect rectLast = pBar->GetButton(79)->Rect();
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    EXPECT_LE(rectLast.bottom, rectClient.bottom);
    EXPECT_GT(pBar->GetOffset(), 3);
}

TEST_F(PopupMenuTest, AMenuWhoseOwnerGoesClearsEveryPointerToIt) {
    CQXVPPopupMenu* pPopup = Open(CPoint(300, 200));
    ASSERT_NE(pPopup, nullptr);
    ::DestroyWindow(m_hFrame);
    PumpUntilIdle();
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(PopupMenuTest, ASubmenuOpensAfterTheDelayAndClosesOnceTheMouseLeftItsItem) {
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenuW(hRecent, MF_STRING, 301, L"&1 one.ovp");
    ::AppendMenuW(hRecent, MF_STRING, 302, L"&2 two.ovp");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kOpen, L"&Open...");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hRecent), L"&Recent");
    ::AppendMenuW(hMenu, MF_STRING, kExit, L"E&xit");
    CQXVPPopupMenu* pPopup = Open(CPoint(300, 200), hMenu);
    ASSERT_NE(pPopup, nullptr);
    CQXVPToolbarMenuButton* pRecent = pPopup->GetMenuItem(1);
    ASSERT_NE(pRecent, nullptr);
    const int nDelay = CQXVPPopupMenuBar::GetMenuShowDelay();

    MoveTo(ItemCenter(pPopup, 1) + CPoint(1, 0));
    MoveTo(ItemCenter(pPopup, 1));
    RunClock(nDelay - 1);
    EXPECT_EQ(pRecent->GetPopupMenu(), nullptr);
    RunClock(1);
    CQXVPPopupMenu* pSubMenu = pRecent->GetPopupMenu();
    ASSERT_NE(pSubMenu, nullptr);
    EXPECT_EQ(pSubMenu->GetParentPopupMenu(), pPopup);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), pSubMenu);
    CRect rectParent, rectSub;
    pPopup->GetWindowRect(rectParent);
    pSubMenu->GetWindowRect(rectSub);
    EXPECT_GE(rectSub.left, rectParent.right - 10) << "beside its parent";

    // The mouse goes to another item: the submenu stays a little less than the delay, then closes.
    const HWND hSubMenu = pSubMenu->GetSafeHwnd();
    MoveTo(ItemCenter(pPopup, 0));
    RunClock(nDelay - 2);
    EXPECT_TRUE(::IsWindow(hSubMenu));
    RunClock(2);
    EXPECT_FALSE(::IsWindow(hSubMenu));
    EXPECT_EQ(pRecent->GetPopupMenu(), nullptr);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), pPopup);

    // Opened again, an item of the submenu chosen sends its command once and closes the chain.
    MoveTo(ItemCenter(pPopup, 1));
    RunClock(nDelay);
    pSubMenu = pRecent->GetPopupMenu();
    ASSERT_NE(pSubMenu, nullptr);
    Click(ItemCenter(pSubMenu, 1));
    RunClock(10);
    EXPECT_EQ(m_pFrame->CommandCount(302), 1);
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
}

} // namespace
