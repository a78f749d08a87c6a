#include "ui/frames/TasksPaneMenuButton.h"

#include "ui/frames/TasksPane.h"
#include "ui/toolbars/PopupMenu.h"

IMPLEMENT_SERIAL(CTasksPaneMenuButton, CQXVPToolbarMenuButton, 1)

CTasksPaneMenuButton::CTasksPaneMenuButton(HMENU hMenu)
    : CQXVPToolbarMenuButton(static_cast<UINT>(-1), hMenu, -1, nullptr, FALSE) {}

void CTasksPaneMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    m_pParentTaskPane = DYNAMIC_DOWNCAST(CQXVPTasksPane, pWndParent);
}

HMENU CTasksPaneMenuButton::CreateMenu() const {
    if (m_pParentTaskPane == nullptr)
        return nullptr;
    // The pages menu is rebuilt at every page change; the popup takes a copy of its own, since it
    // destroys the menu it was given.
    CMenu& menuPages = m_pParentTaskPane->GetPagesMenu();
    HMENU hMenu = ::CreatePopupMenu();
    const int nCount = menuPages.GetMenuItemCount();
    for (int i = 0; i < nCount; ++i) {
        CString strName;
        menuPages.GetMenuString(i, strName, MF_BYPOSITION);
        const UINT uiState = menuPages.GetMenuState(i, MF_BYPOSITION) & MF_CHECKED;
        ::AppendMenuW(hMenu, MF_STRING | uiState, menuPages.GetMenuItemID(i), strName);
    }
    return hMenu;
}

CQXVPPopupMenu* CTasksPaneMenuButton::CreatePopupMenu() {
    auto* pPopupMenu = new CQXVPPopupMenu;
    pPopupMenu->m_bRightAlign = TRUE;
    return pPopupMenu;
}
