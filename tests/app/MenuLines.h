#pragma once
// The main window's menus as a user works them: Alt and a letter open a menu of the menu bar, the
// mouse moves onto a line and clicks it. Each gesture is followed by the caller's pump, which lets
// the program take the input the way its loop does (a modal loop a command opens runs inside it).

#include "platform/user/InputDriver.h"
#include "platform/user/WinUser.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <functional>

namespace apptest {

// The menu of the letter, opened with Alt; the menu shown, or null.
inline CQXVPPopupMenu* OpenMenuWithKeys(BYTE letter, const std::function<void()>& pump) {
    namespace input = platform::user::input;
    input::PressKey(VK_MENU);
    pump();
    input::TypeKey(letter);
    pump();
    input::ReleaseKey(VK_MENU);
    pump();
    return CQXVPPopupMenu::GetActiveMenu();
}

// The line of the command in the open menu, or null.
inline CQXVPToolbarButton* MenuLineOf(CQXVPPopupMenu& menu, UINT nID) {
    CQXVPPopupMenuBar* pLines = menu.GetMenuBar();
    for (int i = 0; i < pLines->GetCount(); ++i) {
        if (pLines->GetButton(i)->m_nID == nID)
            return pLines->GetButton(i);
    }
    return nullptr;
}

// Clicks the command's line in the menu open now; whether the line was there.
inline bool ClickMenuLine(UINT nID, const std::function<void()>& pump) {
    namespace input = platform::user::input;
    CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
    const CQXVPToolbarButton* pLine = pMenu != nullptr ? MenuLineOf(*pMenu, nID) : nullptr;
    if (pLine == nullptr)
        return false;
    CRect rect = pLine->Rect();
    pMenu->GetMenuBar()->ClientToScreen(rect);
    // The pointer arrives from beside the line, so the line sees it come and lights up.
    input::MoveMouse(rect.CenterPoint() + CPoint(1, 0));
    pump();
    input::MoveMouse(rect.CenterPoint());
    pump();
    input::PressButton();
    pump();
    input::ReleaseButton();
    pump();
    return true;
}

} // namespace apptest
