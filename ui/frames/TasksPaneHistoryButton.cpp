/*
 * Fills the drop-down of a history button: when the button gets a parent window it looks up the
 * tasks pane there, and UpdateMenu later asks that pane for the pages on the side that the
 * button's command ID selects.
 */
#include "ui/frames/TasksPaneHistoryButton.h"

#include "platform/user/WinUser.h"
#include "ui/frames/TasksPane.h"

IMPLEMENT_SERIAL(CTasksPaneHistoryButton, CQXVPToolbarMenuButton, 1)

CTasksPaneHistoryButton::CTasksPaneHistoryButton() {
    m_bLocked = TRUE;
}

CTasksPaneHistoryButton::CTasksPaneHistoryButton(UINT uiID, int iImage, LPCTSTR lpszText)
    : CQXVPToolbarMenuButton(uiID, nullptr, iImage, lpszText) {
    m_bLocked = TRUE;
}

void CTasksPaneHistoryButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    // The downcast gives null for a parent of another class; UpdateMenu then leaves m_lstPages as
    // it was.
    m_pParentTaskPane = DYNAMIC_DOWNCAST(CQXVPTasksPane, pWndParent);
}

void CTasksPaneHistoryButton::UpdateMenu() {
    if (m_pParentTaskPane != nullptr) {
        m_lstPages.RemoveAll();
        if (m_nID == QXV_ID_TASKS_BACK)
            m_pParentTaskPane->GetPreviousPages(m_lstPages);
        else if (m_nID == QXV_ID_TASKS_FORWARD)
            m_pParentTaskPane->GetNextPages(m_lstPages);
    }
    HMENU hMenu = ::CreatePopupMenu();
    // The items share the button's own command ID, so the ID alone does not tell which page was
    // chosen.
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;)
        ::AppendMenuW(hMenu, MF_STRING, m_nID, m_lstPages.GetNext(pos));
    CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
}
