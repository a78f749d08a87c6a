// The program's menus worked with the mouse as a user works them: a submenu opened from the menu
// bar's Edit menu or from the result list's own menu, then a click somewhere else in the window,
// which closes the whole chain of menus and leaves the program running. Once on an X server of the
// test's own: a dialog opened from the File menu and closed leaves the menu bar as it was before,
// the keyboard back where it was (build/app-menu-after-dialog-x11.png).

#include "tests/program/ProgramFixture.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"

#include "ui/toolbars/ToolbarMenuButton.h"

namespace programtest {
namespace {

// The line of the open menu whose text, without its mnemonic, is the label; null when none is.
CQXVPToolbarButton* MenuLineLabelled(const wchar_t* label) {
    CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
    if (pMenu == nullptr)
        return nullptr;
    CQXVPPopupMenuBar* pLines = pMenu->GetMenuBar();
    for (int i = 0; i < pLines->GetCount(); ++i)
        if (CQXVPToolbarButton::TextWithoutMnemonics(pLines->GetButton(i)->m_strText) == label)
            return pLines->GetButton(i);
    return nullptr;
}

class ProgramMenuTest : public ProgramTest {
protected:
    // The user clicks the line of the open menu that opens a submenu; whether the submenu opened.
    bool OpenSubmenu(const wchar_t* label) {
        CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
        CQXVPToolbarButton* pLine = MenuLineLabelled(label);
        if (pLine == nullptr)
            return false;
        CRect rect = pLine->Rect();
        pMenu->GetMenuBar()->ClientToScreen(rect);
        input::MoveMouse(rect.CenterPoint() + CPoint(1, 0));
        m_user.WaitForIdle();
        input::MoveMouse(rect.CenterPoint());
        m_user.WaitForIdle();
        input::Click(rect.CenterPoint());
        m_user.WaitForIdle();
        // The submenu opens at once on the click, or after the pointer has rested on its line.
        Wait(::GetDoubleClickTime() + 1);
        const auto* pMenuLine = dynamic_cast<CQXVPToolbarMenuButton*>(pLine);
        return pMenuLine != nullptr && pMenuLine->GetPopupMenu() != nullptr &&
               CQXVPPopupMenu::GetActiveMenu() == pMenuLine->GetPopupMenu();
    }
    // The pointer rests on the line above the labelled one in the submenu's parent menu.
    void PointAtLineAbove(const wchar_t* label) {
        CQXVPPopupMenu* pSub = CQXVPPopupMenu::GetActiveMenu();
        CQXVPPopupMenu* pParent = pSub != nullptr ? pSub->GetParentPopupMenu() : nullptr;
        ASSERT_NE(pParent, nullptr) << "no parent menu";
        CQXVPPopupMenuBar* pLines = pParent->GetMenuBar();
        for (int i = 1; i < pLines->GetCount(); ++i)
            if (CQXVPToolbarButton::TextWithoutMnemonics(pLines->GetButton(i)->m_strText) == label) {
                int above = i - 1;
                while (above > 0 && (pLines->GetButton(above)->m_nStyle & TBBS_SEPARATOR) != 0)
                    --above;
                CRect rect = pLines->GetButton(above)->Rect();
                pLines->ClientToScreen(rect);
                input::MoveMouse(rect.CenterPoint());
                m_user.WaitForIdle();
                return;
            }
        ADD_FAILURE() << "no line " << Narrow(label);
    }
    // The user moves the pointer from where it is to the middle of the window's screen rectangle,
    // passing over what lies between as a hand does, and clicks there at once, before the open
    // submenu's delay to close runs out.
    void ClickIn(HWND hWnd) {
        CRect rect;
        ::GetWindowRect(hWnd, rect);
        POINT from{};
        ::GetCursorPos(&from);
        const CPoint to = rect.CenterPoint();
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i) {
            input::MoveMouse(
                POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
            m_user.WaitForIdle();
        }
        input::Click(to);
        m_user.WaitForIdle();
    }
    // Every popup menu is gone and the main window still answers.
    void ExpectMenusClosed() {
        EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr) << "a menu is still open";
        EXPECT_TRUE(WindowsOf<CQXVPPopupMenu>(Frame()).empty()) << "a menu window is left";
        EXPECT_TRUE(::IsWindow(Frame().m_hWnd));
        EXPECT_NE(Frame().SendMessage(WM_GETDLGCODE), -1);
    }
};

TEST_F(ProgramMenuTest, AClickOutsideAnOpenSubmenuClosesTheMenus) {
    const HWND hList = List().m_hWnd;
    const HWND hMask = Frame().FindComboButton(ID_FILE_MASK)->GetEditCtrl()->m_hWnd;
    // How the chain is opened (the Edit menu, or the list's own menu), and where the click lands.
    const struct {
        const char* name;
        bool fromContextMenu;
        HWND target;
    } cases[] = {
        {"Edit menu, click in the list", false, hList},
        {"list's menu, click in the mask box", true, hMask},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromContextMenu) {
            CRect list;
            List().GetWindowRect(list);
            Wait(::GetDoubleClickTime() + 1);
            input::Click(list.CenterPoint(), platform::display::MouseButton::Right);
            m_user.WaitForIdle();
        } else {
            ASSERT_NE(apptest::OpenMenuWithKeys('E', [this] { m_user.WaitForIdle(); }), nullptr);
        }
        ASSERT_NE(CQXVPPopupMenu::GetActiveMenu(), nullptr) << "the menu did not open";
        ASSERT_TRUE(OpenSubmenu(L"Arrange Icons")) << "the submenu did not open";
        // On the way out the pointer crosses the line above, so the open submenu waits to close.
        PointAtLineAbove(L"Arrange Icons");
        ClickIn(c.target);
        ExpectMenusClosed();
    }
}

class ProgramMenuX11Test : public ProgramX11Test {
protected:
    // The screen's pixels over the rectangle, row by row, once the program has drawn what waits.
    std::vector<COLORREF> PixelsOf(const CRect& rect) {
        m_user.WaitForIdle();
        displaytest::Sync(m_x->Probe());
        return displaytest::ScreenPixels(m_x->Probe(), rect);
    }
};

TEST_F(ProgramMenuX11Test, ADialogOpenedFromTheFileMenuLeavesTheMenuBarAsItWasWhenItCloses) {
    CQXVPToolBar* pMenuBar = Bar(L"Menu Bar");
    ASSERT_NE(pMenuBar, nullptr);
    CQXVPToolbarButton* pFile = pMenuBar->GetButton(0);
    ASSERT_EQ(CQXVPToolbarButton::TextWithoutMnemonics(pFile->m_strText), L"File");
    CRect title;
    pMenuBar->GetItemRect(0, title);
    pMenuBar->ClientToScreen(title);
    CRect bar;
    pMenuBar->GetWindowRect(bar);
    const HWND hMask = Frame().FindComboButton(ID_FILE_MASK)->GetEditCtrl()->m_hWnd;

    // Where the keyboard was (the mask box, which a toolbar holds, or the list), and how the user
    // opens the menu.
    const struct {
        const char* name;
        HWND focus;
        bool withMouse;
    } cases[] = {
        {"from the mask box, File clicked", hMask, true},
        {"from the mask box, Alt+F", hMask, false},
        {"from the list, File clicked", List().m_hWnd, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_user.Click(c.focus));
        m_user.WaitForIdle();
        ASSERT_EQ(::GetFocus(), c.focus);
        // The pointer rests away from the menu bar, as it does once the dialog's button is clicked.
        Wait(::GetDoubleClickTime() + 1);
        const std::vector<COLORREF> before = PixelsOf(bar);

        m_user.Answer(IDCANCEL);
        if (c.withMouse) {
            input::Click(title.CenterPoint());
            m_user.WaitForIdle();
            ASSERT_TRUE(apptest::ClickMenuLine(ID_OPEN_RESULTS, [this] { m_user.WaitForIdle(); }));
        } else {
            ASSERT_TRUE(ChooseMenuLine('F', ID_OPEN_RESULTS));
        }
        EXPECT_EQ(m_user.PendingSteps(), 0u) << "Open Results did not open";

        EXPECT_EQ(pMenuBar->GetHighlightedButton(), -1) << "a title of the menu bar is still lit";
        EXPECT_EQ(pFile->m_nStyle & TBBS_PRESSED, 0u);
        EXPECT_EQ(::GetFocus(), c.focus) << "the keyboard is not back where it was";
        EXPECT_TRUE(PixelsOf(bar) == before) << "the menu bar is not drawn as it was before";
    }
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "app-menu-after-dialog-x11.png", bar));
}

} // namespace
} // namespace programtest
