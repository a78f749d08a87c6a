#pragma once
// CQXVPPropertyPage: a page of the framework's property sheet. It tells the sheet when it becomes
// the active page, so the sheet's tabs or tree follow, and lets a framework popup menu opened over
// it work as over a frame (CQXVPDlgImpl).
//
// User-interface thread only.

#include "platform/afx/PropertyPage.h"
#include "platform/controls/CommCtrl.h"
#include "ui/controls/DlgImpl.h"

class CQXVPPopupMenu;
class CQXVPPropSheetCategory;

class CQXVPPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CQXVPPropertyPage)
public:
    explicit CQXVPPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CQXVPPropertyPage() override;

    void SetActiveMenu(CQXVPPopupMenu* pMenu) { CQXVPDlgImpl::SetActiveMenu(pMenu); }

    BOOL OnSetActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnNcActivate(BOOL bActive);
    void OnDestroy();

    CQXVPDlgImpl m_Impl;

public:
    // Where the page lies in the sheet's tree look: its category (none at the root) and its item.
    CQXVPPropSheetCategory* m_pCategory = nullptr;
    HTREEITEM m_hTreeNode = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
};
