// A tab window with the open-files menu, as the user meets it: the strip shows the tabs that fit and
// its one button drops a menu of every tab through the program's context-menu manager; the tab
// chosen there becomes the active one at the front of the strip. Without a manager no menu opens.

#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/PopupMenuTestFrame.h"
#include "tests/toolbars/ScriptedApp.h"
#include "ui/docking/TabWnd.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using toolbarstest::ClickSteps;

// The tabs, in the order they were added; more than the strip holds.
const wchar_t* const kLabels[] = {L"readme.txt", L"Zeta.ovp",  L"alpha.m3u",   L"Notes & Plans",
                                  L"beta.xml",   L"Music.ovp", L"photos.html", L"Export.txt"};

class TabWndMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(5000);
        dockingtest::MoveTo(CPoint(5, 5));
        m_pFrame = popuptest::CPopupTestFrame::Make(CRect(100, 100, 600, 450));
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_app.m_pMainWnd = m_pFrame;
        m_pManager = std::make_unique<CQXVPContextMenuManager>();
        ASSERT_TRUE(m_tabs.Create(3, CRect(10, 10, 330, 210), m_pFrame, 101, 1, FALSE));
        for (const wchar_t* label : kLabels) {
            auto& page = m_pages.emplace_back(std::make_unique<CWnd>());
            ASSERT_TRUE(page->Create(nullptr, label, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs,
                                     static_cast<UINT>(200 + m_pages.size())));
            m_tabs.AddTab(page.get(), label, static_cast<UINT>(-1), FALSE);
        }
        m_tabs.SetActiveTab(0);
        m_tabs.EnableOpenFilesMenu(TRUE);
        platform::user::input::PumpUntilIdle();
    }

    void TearDown() override {
        if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu())
            pPopup->SendMessage(WM_CLOSE);
        m_pManager.reset();
        // The main window going would end the program's message loop.
        m_app.m_pMainWnd = nullptr;
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        platform::user::input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }

    CQXVTabButton& MenuButton() { return m_tabs.GetButton(CQXVPTabWnd::kScrollRight); }
    CRect ScreenRect(CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect;
    }
    // The label of the tab at the index on the strip now.
    std::string Label(int iTab) {
        CString strLabel;
        m_tabs.GetTabLabel(iTab, strLabel);
        return platform::text::WideToUtf8(strLabel.View());
    }
    BOOL Shown(int iTab) {
        CRect rect;
        return m_tabs.GetTabRect(iTab, rect) && !rect.IsRectEmpty();
    }
    void ClickMenuButton() {
        const CPoint point = ScreenRect(MenuButton()).CenterPoint();
        dockingtest::MoveTo(point);
        dockingtest::Press(point);
        dockingtest::Release();
    }

    toolbarstest::CScriptedApp m_app{L"TabWndMenuTest"};
    popuptest::CPopupTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    std::unique_ptr<CQXVPContextMenuManager> m_pManager;
    CQXVPTabWnd m_tabs;
    std::vector<std::unique_ptr<CWnd>> m_pages;
};

TEST_F(TabWndMenuTest, TheStripShowsTheTabsThatFitAndOneButtonForTheMenu) {
    EXPECT_TRUE(MenuButton().IsWindowVisible());
    EXPECT_TRUE(MenuButton().IsWindowEnabled());
    EXPECT_FALSE(m_tabs.GetButton(CQXVPTabWnd::kScrollLeft).IsWindowVisible());
    EXPECT_EQ(MenuButton().GetAutoRepeatDelay(), 0);
    CRect rectStrip;
    m_tabs.GetTabsRect(rectStrip);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(m_tabs.GetTabsNum() - 1));
    for (int i = 0; i < m_tabs.GetTabsNum(); ++i) {
        CRect rect;
        m_tabs.GetTabRect(i, rect);
        EXPECT_TRUE(rect.IsRectEmpty() || rect.right <= rectStrip.right) << Label(i);
    }
}

TEST_F(TabWndMenuTest, TheMenuListsEveryTabByLabelAndTheChosenOneComesToTheFront) {
    const CRect rectButton = ScreenRect(MenuButton());
    std::vector<std::string> lines;
    CRect rectMenu;
    // The user reads the menu, then clicks the line of a tab the strip does not show.
    m_app.m_steps = {[&] {
        CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
        ASSERT_NE(pPopup, nullptr);
        pPopup->GetWindowRect(rectMenu);
        for (int i = 0; i < pPopup->GetMenuItemCount(); ++i)
            lines.push_back(platform::text::WideToUtf8(pPopup->GetMenuItem(i)->m_strText.View()));
    }};
    for (auto& step : ClickSteps([] {
             CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
             CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
             // "photos.html" is the sixth line.
             CRect rect = pBar->GetButton(5)->Rect();
             pBar->ClientToScreen(rect);
             return rect.CenterPoint();
         }))
        m_app.m_steps.push_back(std::move(step));
    const int iPhotos = 6;
    ASSERT_FALSE(Shown(iPhotos)) << "a tab off the strip";
    ClickMenuButton();

    EXPECT_FALSE(m_app.m_bUnanswered);
    EXPECT_EQ(lines, (std::vector<std::string>{"alpha.m3u", "beta.xml", "Export.txt", "Music.ovp",
                                               "Notes && Plans", "photos.html", "readme.txt", "Zeta.ovp"}));
    EXPECT_EQ(rectMenu.TopLeft(), CPoint(rectButton.left, rectButton.bottom));
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    // The chosen tab is active and first on the strip.
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    EXPECT_EQ(Label(0), "photos.html");
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(m_tabs.GetActiveWnd(), m_pages[iPhotos].get());
}

TEST_F(TabWndMenuTest, WithoutAContextMenuManagerNoMenuOpens) {
    m_pManager.reset();
    ClickMenuButton();
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
}

} // namespace
