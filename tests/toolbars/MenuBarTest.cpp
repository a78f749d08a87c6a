// The menu bar as the user meets it in a frame: entered with Alt and F10, worked with the arrows,
// mnemonics, Enter and Escape and with the mouse through the input queue on the test clock; a chosen
// item reaches the frame once, a disabled one cannot be chosen; and the bar's own row, its menus kept
// across a change of the frame's menu, and what the looks read of it.

#include "ui/toolbars/MenuBar.h"
#include "platform/user/MenuApi.h"
#include "platform/user/SystemApi.h"
#include "platform/user/User.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/MenuBarTestFrame.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookSubjects.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarMenuButton.h"
#include "ui/toolbars/ToolbarSystemMenuButton.h"

#include <gtest/gtest.h>

namespace {

using namespace toolbartest;
namespace input = platform::user::input;

class MenuBarTest : public dockingtest::FrameTest<CMenuBarTestFrame> {
protected:
    MenuBarTest() : FrameTest(5000) {}

    void SetUp() override {
        FrameTest::SetUp();
        input::MoveMouse(CPoint(5, 5));
        Adopt(CMenuBarTestFrame::Make(CRect(40, 40, 640, 440)));
        ASSERT_NE(m_pFrame, nullptr);
        ::SetFocus(m_hFrame);
        Pump();
    }

    void Pump() { toolbartest::Pump(m_hFrame); }
    void Type(BYTE vk) {
        input::TypeKey(vk);
        Pump();
    }
    // Alt (or F10) pressed and released alone.
    void Tap(BYTE vk) {
        input::PressKey(vk);
        Pump();
        input::ReleaseKey(vk);
        Pump();
    }
    // Alt held while the letter is typed.
    void AltWith(BYTE vk) {
        input::PressKey(VK_MENU);
        Pump();
        Type(vk);
        input::ReleaseKey(VK_MENU);
        Pump();
    }
    void MoveTo(CPoint point) {
        input::MoveMouse(point);
        Pump();
    }
    void Click(CPoint point) {
        MoveTo(point + CPoint(1, 0));
        MoveTo(point);
        input::PressButton();
        Pump();
        input::ReleaseButton();
        Pump();
    }

    CQXVPMenuBar& Bar() { return m_pFrame->m_wndMenuBar; }
    BOOL BarHasFocus() { return ::GetFocus() == Bar().GetSafeHwnd(); }
    int Hot() { return Bar().GetHighlightedButton(); }
    // The item whose menu is open, -1 when none.
    int Dropped() {
        for (int i = 0; i < Bar().GetCount(); ++i) {
            if (Bar().GetButton(i)->IsDroppedDown())
                return i;
        }
        return -1;
    }
    CQXVPPopupMenu* Popup(int iItem) {
        auto* pButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, Bar().GetButton(iItem));
        return pButton != nullptr ? pButton->GetPopupMenu() : nullptr;
    }
    // The hot line of the active popup, -1 when none.
    int PopupHot() {
        CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
        return pPopup != nullptr ? pPopup->GetMenuBar()->GetHighlightedButton() : -1;
    }
    CPoint LineCentre(CQXVPPopupMenu* pPopup, int iLine) {
        CRect rect = pPopup->GetMenuBar()->GetButton(iLine)->Rect();
        pPopup->GetMenuBar()->ClientToScreen(rect);
        return rect.CenterPoint();
    }
};

TEST_F(MenuBarTest, AltAndF10EnterTheMenuBarAtItsFirstItemAndLeaveItAgain) {
    for (const BYTE vk : {BYTE{VK_MENU}, BYTE{VK_F10}}) {
        SCOPED_TRACE(vk);
        Tap(vk);
        EXPECT_TRUE(BarHasFocus());
        EXPECT_EQ(Hot(), kFileMenu);
        EXPECT_EQ(Dropped(), -1);
        Tap(vk);
        EXPECT_FALSE(BarHasFocus());
        EXPECT_EQ(Hot(), -1);
    }
}

TEST_F(MenuBarTest, ArrowsWrapAlongTheItemsAndEscapeLeaves) {
    Tap(VK_MENU);
    Type(VK_LEFT);
    EXPECT_EQ(Hot(), kRunCommand);
    Type(VK_RIGHT);
    EXPECT_EQ(Hot(), kFileMenu);
    Type(VK_RIGHT);
    Type(VK_RIGHT);
    EXPECT_EQ(Hot(), kViewMenu);
    EXPECT_EQ(Dropped(), -1);
    Type(VK_ESCAPE);
    EXPECT_EQ(Hot(), -1);
    EXPECT_FALSE(BarHasFocus());
}

TEST_F(MenuBarTest, ArrowsInAnOpenMenuMoveToTheNeighbouringMenus) {
    Tap(VK_MENU);
    Type(VK_DOWN);
    ASSERT_EQ(Dropped(), kFileMenu);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), Popup(kFileMenu));
    EXPECT_EQ(PopupHot(), 0);
    Type(VK_RIGHT);
    EXPECT_EQ(Dropped(), kEditMenu);
    EXPECT_EQ(PopupHot(), 0);
    Type(VK_LEFT);
    Type(VK_LEFT);
    // From the first menu Left wraps past the top-level command, which opens nothing.
    EXPECT_EQ(Hot(), kRunCommand);
    EXPECT_EQ(Dropped(), -1);
    // There the bar's own keys work again: Left moves on, Down drops.
    Type(VK_LEFT);
    EXPECT_EQ(Hot(), kHelpMenu);
    EXPECT_EQ(Dropped(), -1);
    Type(VK_DOWN);
    EXPECT_EQ(Dropped(), kHelpMenu);
    // Escape closes the menu and leaves its title hot; a second Escape leaves the bar.
    Type(VK_ESCAPE);
    EXPECT_EQ(Dropped(), -1);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(Hot(), kHelpMenu);
    EXPECT_TRUE(BarHasFocus());
    Type(VK_ESCAPE);
    EXPECT_EQ(Hot(), -1);
    EXPECT_FALSE(BarHasFocus());

    // Right at the end of a chain of submenus reaches the next title's menu.
    AltWith('V');
    Type('T');
    ASSERT_NE(CQXVPPopupMenu::GetActiveMenu(), Popup(kViewMenu));
    Type(VK_RIGHT);
    EXPECT_EQ(Dropped(), kHelpMenu);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), Popup(kHelpMenu));
    // Alt closes the open menu and leaves the bar.
    Tap(VK_MENU);
    EXPECT_EQ(Dropped(), -1);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(Hot(), -1);
    EXPECT_FALSE(BarHasFocus());
}

TEST_F(MenuBarTest, MnemonicsEnterAndTheMouseChooseAnItemOnce) {
    struct Case {
        const char* how;
        std::function<void()> choose;
        UINT nCommand;
    };
    const std::vector<Case> cases = {
        {"Alt+F, S", [&] { AltWith('F'), Type('S'); }, ID_TEST_SAVE},
        {"Alt, Right, Down, Down, Enter",
         [&] {
             Tap(VK_MENU);
             Type(VK_RIGHT);
             Type(VK_DOWN);
             Type(VK_DOWN);
             Type(VK_RETURN);
         },
         ID_TEST_COPY},
        {"Alt+R (a top-level command)", [&] { AltWith('R'); }, ID_TEST_FIND},
        {"Alt, Left, Enter", [&] { Tap(VK_MENU), Type(VK_LEFT), Type(VK_RETURN); }, ID_TEST_FIND},
        {"Alt+V, T, Down, Enter (a submenu)",
         [&] { AltWith('V'), Type('T'), Type(VK_DOWN), Type(VK_RETURN); }, ID_TEST_STOP},
        {"clicks on Help and its line",
         [&] {
             Click(ButtonCentre(Bar(), kHelpMenu));
             ASSERT_NE(Popup(kHelpMenu), nullptr);
             Click(LineCentre(Popup(kHelpMenu), 0));
         },
         ID_TEST_HELP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int nBefore = m_pFrame->CommandCount(c.nCommand);
        c.choose();
        EXPECT_EQ(m_pFrame->CommandCount(c.nCommand), nBefore + 1);
        EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_EQ(Dropped(), -1);
        EXPECT_FALSE(BarHasFocus());
    }
}

TEST_F(MenuBarTest, AnItemDisabledByItsUpdateHandlerCannotBeChosen) {
    m_pFrame->m_setDisabled = {ID_TEST_SAVE, ID_TEST_FIND};
    AltWith('F');
    ASSERT_NE(Popup(kFileMenu), nullptr);
    EXPECT_NE(Popup(kFileMenu)->GetMenuBar()->GetButton(2)->m_nStyle & TBBS_DISABLED, 0u);
    Type('S');
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_SAVE), 0);
    Click(ButtonCentre(Bar(), kFileMenu));
    ASSERT_NE(Popup(kFileMenu), nullptr);
    Click(LineCentre(Popup(kFileMenu), 2));
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_SAVE), 0);
    // The click on the disabled line leaves its menu open.
    EXPECT_EQ(Dropped(), kFileMenu);
    Type(VK_ESCAPE);
    Type(VK_ESCAPE);
    AltWith('R');
    Tap(VK_MENU);
    Type(VK_LEFT);
    Type(VK_RETURN);
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_FIND), 0);
}

TEST_F(MenuBarTest, ClickingATitleOpensItsMenuAndMovingToTheNextSwitchesMenus) {
    Click(ButtonCentre(Bar(), kFileMenu));
    ASSERT_EQ(Dropped(), kFileMenu);
    MoveTo(ButtonCentre(Bar(), kEditMenu));
    EXPECT_EQ(Dropped(), kEditMenu);
    EXPECT_EQ(Popup(kFileMenu), nullptr);
    MoveTo(ButtonCentre(Bar(), kViewMenu));
    EXPECT_EQ(Dropped(), kViewMenu);
    // The top-level command has no menu: the open one stays.
    MoveTo(ButtonCentre(Bar(), kRunCommand));
    EXPECT_EQ(Dropped(), kViewMenu);
    // A second click on the open title closes it.
    Click(ButtonCentre(Bar(), kViewMenu));
    EXPECT_EQ(Dropped(), -1);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(MenuBarTest, MenuLinesShowTheFramesKeys) {
    AltWith('F');
    ASSERT_NE(Popup(kFileMenu), nullptr);
    CQXVPPopupMenuBar* pLines = Popup(kFileMenu)->GetMenuBar();
    EXPECT_EQ(pLines->GetButton(2)->m_strText, CString(L"&Save\tCtrl+S"));
    EXPECT_EQ(pLines->GetButton(4)->m_strText, CString(L"&Print...\tCtrl+P"));
}

TEST_F(MenuBarTest, TheBarHasARowOfItsOwnAboveTheToolbars) {
    const CRect rectBar = ScreenRectOf(Bar());
    const CRect rectStandard = ScreenRectOf(m_pFrame->m_wndStandard);
    EXPECT_LE(rectBar.bottom, rectStandard.top);
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    EXPECT_GE(rectBar.Width(), rectClient.Width() - 4);
    EXPECT_FALSE(Bar().DoesAllowSiblingBars());
    // The row follows the frame's width, wider and narrower.
    for (const int nWidth : {800, 500}) {
        m_pFrame->SetWindowPos(nullptr, 0, 0, nWidth, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        m_pFrame->GetClientRect(rectClient);
        EXPECT_GE(ScreenRectOf(Bar()).Width(), rectClient.Width() - 4) << nWidth;
        EXPECT_LE(ScreenRectOf(Bar()).Width(), rectClient.Width()) << nWidth;
    }
    EXPECT_EQ(BarFactsOf(&Bar()).kind, QXVBarFacts::Kind::MenuBar);
    EXPECT_EQ(BarFactsOf(&m_pFrame->m_wndStandard).kind == QXVBarFacts::Kind::MenuBar, FALSE);
    EXPECT_EQ(&CQXVPMenuBar::GetMenuFont(TRUE), &GlobalDataInstance().fontRegular);
    EXPECT_EQ(&CQXVPMenuBar::GetMenuFont(FALSE), &GlobalDataInstance().fontVert);
}

TEST_F(MenuBarTest, EachMenuKeepsItsLayoutWhenTheFramesMenuChanges) {
    HMENU hDefault = Bar().GetMenu();
    // The user takes the Help title off the default menu.
    Bar().RemoveButton(kHelpMenu);
    HMENU hOther = ::CreateMenu();
    ::AppendMenuW(hOther, MF_STRING, ID_TEST_NEW, L"&New");
    Bar().CreateFromMenu(hOther);
    ASSERT_EQ(Bar().GetCount(), 1);
    EXPECT_EQ(Bar().GetButton(0)->m_strText, CString(L"&New"));
    // A handle that is not a menu leaves the bar as it was.
    Bar().CreateFromMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x7ff1)));
    EXPECT_EQ(Bar().GetMenu(), hOther);
    EXPECT_EQ(Bar().GetCount(), 1);
    Bar().CreateFromMenu(hDefault, TRUE);
    ASSERT_EQ(Bar().GetCount(), kMenuBarItems - 1);
    EXPECT_EQ(Bar().GetButton(kHelpMenu)->m_strText, CString(L"&Run"));
    // Forced, the menu is built afresh.
    Bar().CreateFromMenu(hDefault, TRUE, TRUE);
    EXPECT_EQ(Bar().GetCount(), kMenuBarItems);
    Tap(VK_MENU);
    AltWith('H');
    EXPECT_EQ(Dropped(), kHelpMenu);
}

TEST_F(MenuBarTest, TheSystemMenuIconShowsTheWindowsMenuAsItIsNowAndStandsApartFromItsPopup) {
    HMENU hSysMenu = ::CreatePopupMenu();
    ::AppendMenuW(hSysMenu, MF_STRING, SC_RESTORE, L"&Restore");
    ::AppendMenuW(hSysMenu, MF_STRING, SC_MINIMIZE, L"Mi&nimize");
    ::AppendMenuW(hSysMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hSysMenu, MF_STRING, SC_CLOSE, L"&Close");
    auto pNewSysButton = std::make_unique<CQXVPToolbarSystemMenuButton>(hSysMenu, nullptr);
    CQXVPToolbarSystemMenuButton* pSysButton = pNewSysButton.get();
    EXPECT_FALSE(pSysButton->CanBeStored());
    EXPECT_FALSE(pSysButton->IsEditable());
    // The window changes its menu after the button was made.
    ::EnableMenuItem(hSysMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    ::CheckMenuItem(hSysMenu, SC_RESTORE, MF_BYCOMMAND | MF_CHECKED);
    Bar().InsertButton(std::move(pNewSysButton), 0);
    Bar().RecalcLayout();
    Pump();
    EXPECT_EQ(pSysButton->Rect().Width(), ::GetSystemMetrics(SM_CXMENUSIZE));

    Click(ButtonCentre(Bar(), 0));
    CQXVPPopupMenu* pPopup = pSysButton->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    CQXVPPopupMenuBar* pLines = pPopup->GetMenuBar();
    ASSERT_EQ(pLines->GetCount(), 4);
    EXPECT_NE(pLines->GetButton(0)->m_nStyle & TBBS_CHECKED, 0u);
    EXPECT_NE(pLines->GetButton(3)->m_nStyle & TBBS_DISABLED, 0u);
    EXPECT_EQ(pLines->GetButton(1)->m_nStyle & (TBBS_CHECKED | TBBS_DISABLED), 0u);
    // The looks join a menu's frame to the title that dropped it, but not to the icon.
    EXPECT_FALSE(PopupMenuFactsOf(pPopup).buttonCanConnect);
    MoveTo(ButtonCentre(Bar(), kFileMenu + 1));
    ASSERT_NE(Popup(kFileMenu + 1), nullptr);
    EXPECT_TRUE(PopupMenuFactsOf(Popup(kFileMenu + 1)).buttonCanConnect);
    Type(VK_ESCAPE);
    Bar().RemoveButton(0);
    ::DestroyMenu(hSysMenu);
}

TEST_F(MenuBarTest, TheDefaultMenusLayoutComesBackFromTheRegistryAndAMissingOneRebuildsIt) {
    toolbarstest::RegistryScope registry;
    Bar().SetDefaultMenuResId(128);
    // Nothing stored yet: the menu as built, and the owner hears it.
    EXPECT_FALSE(Bar().LoadState(L"MenuBarTest"));
    EXPECT_EQ(Bar().GetCount(), kMenuBarItems);
    EXPECT_EQ(m_pFrame->m_resetMenus, std::vector<UINT>{128});

    Bar().RemoveButton(kHelpMenu);
    // Another menu shown while the state is saved stays shown.
    HMENU hDefault = Bar().GetMenu();
    HMENU hOther = ::CreateMenu();
    ::AppendMenuW(hOther, MF_STRING, ID_TEST_NEW, L"&New");
    Bar().CreateFromMenu(hOther);
    ASSERT_TRUE(Bar().SaveState(L"MenuBarTest"));
    EXPECT_EQ(Bar().GetMenu(), hOther);
    EXPECT_EQ(Bar().GetCount(), 1);

    Bar().CreateFromMenu(hDefault, TRUE, TRUE);
    ASSERT_EQ(Bar().GetCount(), kMenuBarItems);
    EXPECT_TRUE(Bar().LoadState(L"MenuBarTest"));
    ASSERT_EQ(Bar().GetCount(), kMenuBarItems - 1);
    EXPECT_EQ(Bar().GetButton(kHelpMenu)->m_strText, CString(L"&Run"));
    EXPECT_EQ(m_pFrame->m_resetMenus.size(), 1u);
    // The loaded menu works as built: its titles drop their menus.
    AltWith('V');
    EXPECT_EQ(Dropped(), kViewMenu);
}

} // namespace
