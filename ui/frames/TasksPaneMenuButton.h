#pragma once
// CTasksPaneMenuButton: the button of a tasks pane's navigation toolbar that shows the current
// page's name and drops the menu of all pages, right-aligned under it.

#include "ui/toolbars/ToolbarMenuButton.h"

class CQXVPTasksPane;

class CTasksPaneMenuButton : public CQXVPToolbarMenuButton {
    DECLARE_SERIAL(CTasksPaneMenuButton)
public:
    CTasksPaneMenuButton() = default;
    explicit CTasksPaneMenuButton(HMENU hMenu);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    HMENU CreateMenu() const override;

    CQXVPTasksPane* m_pParentTaskPane = nullptr;

protected:
    CQXVPPopupMenu* CreatePopupMenu() override;
};
