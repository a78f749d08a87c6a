// The context-menu manager as the program uses it: named menus shown over a frame and worked with
// the mouse and the keys through the input queue, a modal tracking that answers the chosen command,
// and the user's layout of each menu kept in the registry.

#include "ui/toolbars/ContextMenuManager.h"

#include "platform/afx/WinApp.h"
#include "platform/base/StringList.h"
#include "platform/kernel/Clock.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/ContextMenuTestIds.h"
#include "tests/toolbars/PopupMenuTestFrame.h"
#include "tests/toolbars/RegistryScope.h"
#include "tests/toolbars/ScriptedApp.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "tests/toolbars/ToolbarTestIds.h"
#include "ui/foundation/Registry.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using platform::user::input::PumpUntilIdle;

namespace {

using toolbarstest::ClickSteps;
using toolbarstest::CScriptedApp;

using popuptest::CPopupTestFrame;
namespace input = platform::user::input;

constexpr wchar_t kContextMenuProfile[] = L"Software\\Orvane\\ContextMenuTest\\";

// The middle of a popup's item on the screen.
CPoint ItemCenter(CQXVPPopupMenu* pPopup, int iItem) {
    CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rect = pBar->GetButton(iItem)->Rect();
    pBar->ClientToScreen(rect);
    return rect.CenterPoint();
}

// A click as the hand does it, queued only: the pointer comes to the point, presses and lets go.
void QueueClick(CPoint point) {
    input::MoveMouse(point + CPoint(1, 0));
    input::MoveMouse(point);
    input::PressButton();
    input::ReleaseButton();
}

class ContextMenuManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(5000);
        input::MoveMouse(CPoint(5, 5));
        PumpUntilIdle();
        m_pFrame = CPopupTestFrame::Make(CRect(100, 100, 700, 500));
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_app.m_pMainWnd = m_pFrame;
        m_pManager = std::make_unique<CQXVPContextMenuManager>();
        ASSERT_EQ(g_pContextMenuManager, m_pManager.get());
        ASSERT_TRUE(m_pManager->AddMenu(L"PopUp Menu", IDR_TEST_CONTEXT));
        ASSERT_TRUE(m_pManager->AddMenu(L"Tree Menu", IDR_TEST_CONTEXT_TREE));
        PumpUntilIdle();
    }

    void TearDown() override {
        if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu())
            pPopup->SendMessage(WM_CLOSE);
        PumpUntilIdle();
        m_pManager->ResetState();
        m_pManager.reset();
        EXPECT_EQ(g_pContextMenuManager, nullptr);
        m_app.m_pMainWnd = nullptr;
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        PumpUntilIdle();
        ::DestroyMenu(m_hOwnMenu);
        platform::kernel::Clock::SetAutomatic();
    }

    // The first popup of a registered menu, shown at the point; the popup, or null.
    CQXVPPopupMenu* Show(CPoint point) {
        if (!m_pManager->ShowPopupMenu(IDR_TEST_CONTEXT, point.x, point.y, m_pFrame))
            return nullptr;
        PumpUntilIdle();
        return CQXVPPopupMenu::GetActiveMenu();
    }

    // The commands the popup of the registered menu shows now.
    std::vector<UINT> ShownCommands() {
        CQXVPPopupMenu* pPopup = Show(CPoint(300, 200));
        std::vector<UINT> commands;
        if (pPopup == nullptr)
            return commands;
        for (int i = 0; i < pPopup->GetMenuItemCount(); ++i)
            commands.push_back(pPopup->GetMenuBar()->GetItemID(i));
        pPopup->SendMessage(WM_CLOSE);
        PumpUntilIdle();
        return commands;
    }

    // A menu of the caller's own, for tracking.
    HMENU SubMenu() const { return ::GetSubMenu(m_hOwnMenu, 0); }

    toolbarstest::RegistryScope m_registry;
    CScriptedApp m_app;
    CPopupTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    std::unique_ptr<CQXVPContextMenuManager> m_pManager;
    HMENU m_hOwnMenu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_TEST_CONTEXT));
};

const std::vector<UINT> kBuiltIn = {ID_TEST_CUT, ID_TEST_COPY, ID_TEST_PASTE,
                                    0,           ID_TEST_FIND, static_cast<UINT>(-1)};

TEST_F(ContextMenuManagerTest, NamedMenusAreShownAtAPointAndTheirCommandsReachTheOwner) {
    // Registering again, or a menu that does not exist, is refused; the names are the two given.
    EXPECT_FALSE(m_pManager->AddMenu(L"Again", IDR_TEST_CONTEXT));
    EXPECT_FALSE(m_pManager->AddMenu(L"Missing", 3299));
    ASSERT_TRUE(m_pManager->AddMenu(L"Flat", IDR_TEST_NO_SUBMENU));
    CStringList names;
    m_pManager->GetMenuNames(names);
    std::set<CString> nameSet;
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        nameSet.insert(names.GetNext(pos));
    EXPECT_EQ((std::set<CString>{L"PopUp Menu", L"Tree Menu", L"Flat"}), nameSet);
    EXPECT_FALSE(m_pManager->ShowPopupMenu(3299, 300, 200, m_pFrame)) << "not registered";
    EXPECT_FALSE(m_pManager->ShowPopupMenu(IDR_TEST_NO_SUBMENU, 300, 200, m_pFrame)) << "no popup in it";

    // At (-1, -1) the menu opens 5 pixels inside the owner's client area.
    ASSERT_TRUE(m_pManager->ShowPopupMenu(IDR_TEST_CONTEXT, -1, -1, m_pFrame));
    PumpUntilIdle();
    CQXVPPopupMenu* pFirst = CQXVPPopupMenu::GetActiveMenu();
    ASSERT_NE(pFirst, nullptr);
    CPoint ptClient(0, 0);
    m_pFrame->ClientToScreen(&ptClient);
    CRect rectPopup;
    pFirst->GetWindowRect(rectPopup);
    EXPECT_EQ(ptClient + CPoint(5, 5), rectPopup.TopLeft());
    EXPECT_EQ(kBuiltIn.size(), static_cast<size_t>(pFirst->GetMenuItemCount()));

    // A second menu replaces the first; a click on its item sends the command to the frame once.
    const HWND hFirst = pFirst->GetSafeHwnd();
    CQXVPPopupMenu* pSecond = Show(CPoint(300, 200));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FALSE(::IsWindow(hFirst));
    QueueClick(ItemCenter(pSecond, 1));
    PumpUntilIdle();
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_COPY));
    EXPECT_EQ(nullptr, CQXVPPopupMenu::GetActiveMenu());
    // The registered menu is still there for the next time.
    EXPECT_EQ(kBuiltIn, ShownCommands());
}

TEST_F(ContextMenuManagerTest, ATrackedMenuAnswersTheChosenCommand) {
    struct Case {
        const char* what;
        std::deque<std::function<void()>> steps;
        UINT expected;
    };
    const Case cases[] = {
        {"a click on Copy", ClickSteps([] { return ItemCenter(CQXVPPopupMenu::GetActiveMenu(), 1); }),
         ID_TEST_COPY},
        {"the mnemonic of Paste", {[] { input::TypeKey('P'); }}, ID_TEST_PASTE},
        {"Escape", {[] { input::TypeKey(VK_ESCAPE); }}, 0},
    };
    HMENU hMenu = SubMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_app.m_steps = c.steps;
        EXPECT_EQ(c.expected, m_pManager->TrackPopupMenu(hMenu, 300, 200, m_pFrame));
        EXPECT_FALSE(m_app.m_bUnanswered);
        EXPECT_EQ(nullptr, CQXVPPopupMenu::GetActiveMenu());
        PumpUntilIdle();
        EXPECT_EQ(0, m_pFrame->CommandCount(c.expected)) << "answered, not sent";
    }
    EXPECT_TRUE(::IsMenu(hMenu)) << "the caller's menu is left alone";
}

TEST_F(ContextMenuManagerTest, AQuitDuringATrackedMenuEndsItAndStillQuits) {
    m_app.m_steps = {[] { ::PostQuitMessage(7); }};
    EXPECT_EQ(0u, m_pManager->TrackPopupMenu(SubMenu(), 300, 200, m_pFrame));
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
    // The menu the quit left open goes with the program's windows; here, by hand.
    ASSERT_NE(nullptr, CQXVPPopupMenu::GetActiveMenu());
    CQXVPPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
    PumpUntilIdle();

    // Without a main window there is nothing to track.
    m_app.m_pMainWnd = nullptr;
    EXPECT_EQ(0u, m_pManager->TrackPopupMenu(SubMenu(), 300, 200, m_pFrame));
    EXPECT_EQ(nullptr, CQXVPPopupMenu::GetActiveMenu());
}

// The user's layout of the menu as a customized menu leaves it in the saved-menu store: Cut gone.
void KeepLayoutWithoutCut(HMENU hSubMenu, CWnd* pParent) {
    CQXVPPopupMenuBar bar;
    ASSERT_TRUE(bar.Create(pParent, WS_CHILD | CBRS_ALIGN_TOP, 59392));
    ASSERT_TRUE(bar.ImportFromMenu(hSubMenu));
    ASSERT_TRUE(bar.RemoveButton(0));
    ASSERT_TRUE(MenuHashInstance().SaveMenuBar(hSubMenu, &bar));
    bar.DestroyWindow();
}

TEST_F(ContextMenuManagerTest, TheSavedLayoutRoundTripsAndADamagedOneLeavesTheBuiltInMenu) {
    std::vector<UINT> changed(kBuiltIn.begin() + 1, kBuiltIn.end());
    CQXVPPopupMenu* pPopup = Show(CPoint(300, 200));
    ASSERT_NE(pPopup, nullptr);
    const HMENU hSubMenu = pPopup->GetHMenu();
    pPopup->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    KeepLayoutWithoutCut(hSubMenu, m_pFrame);
    EXPECT_EQ(changed, ShownCommands());

    ASSERT_TRUE(m_pManager->SaveState(kContextMenuProfile));
    CQXVPRegistry reg;
    CString strSection;
    strSection.Format(L"%sQXVToolBar-0%x", kContextMenuProfile, IDR_TEST_CONTEXT);
    EXPECT_TRUE(reg.Open(strSection)) << "the menu's layout lies in the toolbar section of its id";

    // Reset: the resource's layout; loaded again: the user's.
    ASSERT_TRUE(m_pManager->ResetState());
    EXPECT_EQ(kBuiltIn, ShownCommands());
    ASSERT_TRUE(m_pManager->LoadState(kContextMenuProfile));
    EXPECT_EQ(changed, ShownCommands());

    // A damaged or short stored layout leaves the built-in menu.
    for (const std::vector<BYTE>& damaged : {std::vector<BYTE>(40, 0xFF), std::vector<BYTE>{0x08, 0x00}}) {
        ASSERT_TRUE(m_pManager->ResetState());
        CQXVPRegistry writer;
        ASSERT_TRUE(writer.CreateKey(strSection));
        std::vector<BYTE> bytes = damaged;
        ASSERT_TRUE(writer.Write(L"Buttons", bytes.data(), static_cast<UINT>(bytes.size())));
        m_pManager->LoadState(kContextMenuProfile);
        EXPECT_EQ(kBuiltIn, ShownCommands());
    }
}

// The bars' own menu, shown through the manager: a right click on a toolbar offers Floating, Docking,
// Auto Hide and Hide, and the chosen one is done.
class ControlBarMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(5000);
        m_pFrame = toolbartest::CToolbarTestFrame::Make(CRect(100, 80, 900, 600));
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_app.m_pMainWnd = m_pFrame;
        PumpUntilIdle();
    }

    void TearDown() override {
        m_app.m_pMainWnd = nullptr;
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }

    // A right click on the bar's first button; the user's steps answer the menu it opens.
    void RightClick(const CQXVPToolBar& bar) {
        const CPoint point = toolbartest::ButtonCentre(bar, 0);
        input::MoveMouse(point);
        input::PressButton(platform::display::MouseButton::Right);
        input::ReleaseButton(platform::display::MouseButton::Right);
        PumpUntilIdle();
    }

    // The steps that note the open menu's items and their states, then click the item.
    std::deque<std::function<void()>> ChooseItem(int iItem) {
        std::deque<std::function<void()>> steps = {[this] {
            CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
            m_items.clear();
            for (int i = 0; pPopup != nullptr && i < pPopup->GetMenuItemCount(); ++i)
                m_items.push_back({pPopup->GetMenuBar()->GetItemID(i), pPopup->GetMenuBar()->GetButtonText(i),
                                   pPopup->GetMenuBar()->GetButtonStyle(i)});
        }};
        for (auto& step : ClickSteps([iItem] { return ItemCenter(CQXVPPopupMenu::GetActiveMenu(), iItem); }))
            steps.push_back(std::move(step));
        return steps;
    }

    struct Item {
        UINT nID;
        CString strText;
        UINT nStyle;
    };

    CScriptedApp m_app;
    toolbartest::CToolbarTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    std::vector<Item> m_items;
};

TEST_F(ControlBarMenuTest, ARightClickOnABarOffersItsMenuThroughTheManager) {
    CQXVPToolBar& format = m_pFrame->m_wndFormat;
    // Without a manager, no menu.
    m_app.m_steps = ChooseItem(0);
    RightClick(format);
    EXPECT_TRUE(m_items.empty());
    EXPECT_FALSE(format.IsFloating());

    CQXVPContextMenuManager manager;
    m_app.m_steps = ChooseItem(0);
    RightClick(format);
    ASSERT_EQ(4u, m_items.size());
    const std::vector<std::pair<UINT, CString>> expected = {{static_cast<UINT>(-102), L"&Floating"},
                                                            {static_cast<UINT>(-103), L"&Docking"},
                                                            {static_cast<UINT>(-104), L"&Auto Hide"},
                                                            {static_cast<UINT>(-105), L"&Hide"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, m_items[i].nID);
        EXPECT_EQ(expected[i].second, m_items[i].strText);
    }
    EXPECT_NE(0u, m_items[1].nStyle & TBBS_CHECKED) << "docked";
    EXPECT_NE(0u, m_items[2].nStyle & TBBS_DISABLED) << "a toolbar does not auto-hide";
    EXPECT_FALSE(m_app.m_bUnanswered);
    ASSERT_TRUE(format.IsFloating()) << "Floating chosen";

    // Floating, the same menu docks it back where it was.
    m_app.m_steps = ChooseItem(1);
    RightClick(format);
    ASSERT_EQ(4u, m_items.size());
    EXPECT_NE(0u, m_items[0].nStyle & TBBS_CHECKED) << "floating";
    EXPECT_FALSE(format.IsFloating());
    EXPECT_EQ(format.GetParentDockBar(), m_pFrame->m_wndStandard.GetParentDockBar());

    // Hide.
    m_app.m_steps = ChooseItem(3);
    RightClick(format);
    EXPECT_FALSE(format.IsWindowVisible());
}

} // namespace
