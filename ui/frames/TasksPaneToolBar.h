#pragma once
// CTasksPaneToolBar: the small navigation toolbar at the top of a tasks pane (Back, Forward, Home,
// the pages menu button, Close). Its commands go to the pane, which is its owner; it is never
// offered for customizing. The menu button stretches across the rest of the bar, and the Close
// button is never shown.

#include "ui/toolbars/ToolBar.h"

class CTasksPaneHistoryButton;

class CTasksPaneToolBar : public CQXVPToolBar {
    DECLARE_SERIAL(CTasksPaneToolBar)
public:
    CTasksPaneToolBar() = default;

    void RecalcLayout() override;
    BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
    BOOL OnUserToolTip(CQXVPToolbarButton* pButton, CString& strTTText) const override;
    void AdjustLocations() override;
    // The pages menu button takes the page's name.
    void SetMenuButtonText(LPCTSTR lpszText);
    // The history buttons rebuild their lists after a page change.
    void UpdateHistoryButtons();

    CTasksPaneHistoryButton* m_pBtnBack = nullptr;
    CTasksPaneHistoryButton* m_pBtnForward = nullptr;

protected:
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
