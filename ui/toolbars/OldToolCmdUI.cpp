/*
 * Translates what a command's update handler answers into the state of one toolbar button. The
 * style setters read the current style, replace only their own bits and write it back, so enabling
 * and checking do not disturb each other.
 */
#include "ui/toolbars/OldToolCmdUI.h"

#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

COldToolCmdUI::COldToolCmdUI(CQXVPToolBar* pToolBar) {
    m_pOther = pToolBar;
}

CQXVPToolBar* COldToolCmdUI::ToolBar() const {
    return static_cast<CQXVPToolBar*>(m_pOther);
}

void COldToolCmdUI::Enable(BOOL bOn) {
    m_bEnableChanged = TRUE;
    const int iIndex = static_cast<int>(m_nIndex);
    UINT nStyle = ToolBar()->GetButtonStyle(iIndex) & ~TBBS_DISABLED;
    if (!bOn)
        nStyle |= TBBS_DISABLED;
    ToolBar()->SetButtonStyle(iIndex, nStyle);
}

void COldToolCmdUI::SetCheck(int nCheck) {
    if (nCheck > 2)
        nCheck = 1;
    const int iIndex = static_cast<int>(m_nIndex);
    // Both check bits are cleared first, so they exclude each other: 3 becomes 1 and sets only
    // TBBS_CHECKED, 2 sets only TBBS_INDETERMINATE, and 0 leaves both clear.
    UINT nStyle = ToolBar()->GetButtonStyle(iIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        nStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nStyle |= TBBS_INDETERMINATE;
    ToolBar()->SetButtonStyle(iIndex, nStyle | TBBS_CHECKBOX);
}

void COldToolCmdUI::SetRadio(BOOL bOn) {
    SetCheck(bOn ? 1 : 0);
    if (CQXVPToolbarButton* pButton = ToolBar()->GetButton(static_cast<int>(m_nIndex)))
        pButton->SetRadio();
}

void COldToolCmdUI::SetText(LPCTSTR lpszText) {
    CQXVPToolbarButton* pButton = ToolBar()->GetButton(static_cast<int>(m_nIndex));
    if (pButton == nullptr || lpszText == nullptr)
        return;
    CString strText(lpszText);
    const int iTab = strText.Find(L'\t');
    if (iTab >= 0)
        strText = strText.Left(iTab);
    // Compared after the cut at the tab, so "Open\tCtrl+O" matches a button already showing "Open"
    // and costs no new layout.
    if (strText == pButton->m_strText)
        return;
    pButton->m_strText = strText;
    ToolBar()->RecalcLayout();
}
