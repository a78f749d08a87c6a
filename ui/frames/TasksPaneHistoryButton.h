#pragma once
// CTasksPaneHistoryButton: Back or Forward on a tasks pane's navigation toolbar when the pane
// offers history lists: a click goes one page, the drop-down lists the pages that way, nearest
// first, and choosing the n-th goes n + 1 pages.

#include "platform/base/StringList.h"
#include "ui/toolbars/ToolbarMenuButton.h"

class CQXVPTasksPane;

class CTasksPaneHistoryButton : public CQXVPToolbarMenuButton {
    DECLARE_SERIAL(CTasksPaneHistoryButton)
public:
    CTasksPaneHistoryButton();
    CTasksPaneHistoryButton(UINT uiID, int iImage, LPCTSTR lpszText);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    // Rebuilds the drop-down list from the pane's history.
    void UpdateMenu();

    CStringList m_lstPages;
    CQXVPTasksPane* m_pParentTaskPane = nullptr;
};
