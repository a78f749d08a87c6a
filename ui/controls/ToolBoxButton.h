#pragma once
// CQXVPToolBoxButton: one tool of a toolbox page, a push button that stays down while it is the
// page's selected tool (BM_SETCHECK; a click alone does not check it, the page does). The look fills
// and frames it when it has a toolbox style of its own, else it draws as a flat framework button.

#include "ui/controls/Button.h"

class CQXVPToolBoxButton : public CQXVPButton {
    DECLARE_DYNCREATE(CQXVPToolBoxButton)
public:
    CQXVPToolBoxButton();

    // A visible child of the page, with the text at its left.
    using CQXVPButton::Create;
    BOOL Create(const CString& strText, CWnd* pPage, UINT nID);

    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
};
