/*
 * Keeps a column of buttons in step with a sheet's pages, using the button index as the page
 * index. Clicks go to the sheet, and the highlight is stored here and reapplied whenever a
 * button's style is set.
 */
#include "ui/controls/PropSheetPane.h"

#include "platform/afx/BarStyles.h"
#include "ui/controls/PropertySheet.h"

IMPLEMENT_DYNCREATE(CQXVPPropSheetPane, CQXVPOutlookBarPane)

void CQXVPPropSheetPane::HighlightButton(int nButton) {
    if (nButton == m_nHighlighted)
        return;
    const int nOld = m_nHighlighted;
    m_nHighlighted = nButton;
    // m_nHighlighted is already the new index, so clearing the check on both buttons releases the
    // old one, while SetButtonStyle puts it back on the new one. The range check skips -1 and
    // indexes past the last button.
    for (int i : {nOld, nButton}) {
        if (i >= 0 && i < GetCount()) {
            SetButtonStyle(i, GetButtonStyle(i) & ~TBBS_CHECKED);
            InvalidateButton(i);
        }
    }
}

void CQXVPPropSheetPane::SetButtonStyle(int iIndex, UINT nStyle) {
    CQXVPOutlookBarPane::SetButtonStyle(iIndex, iIndex == m_nHighlighted ? nStyle | TBBS_CHECKED : nStyle);
}

void CQXVPPropSheetPane::EnsureButtonVisible(int nButton) {
    if (nButton < 0 || nButton >= GetCount() || GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Each step moves the column by one button; as many steps as there are buttons always suffice.
    for (int nStep = 0; nStep < GetCount(); ++nStep) {
        CRect rectButton;
        GetItemRect(nButton, rectButton);
        if (rectButton.top < rectClient.top && GetFirstVisibleButton() > 0)
            ScrollUp();
        else if (rectButton.bottom > rectClient.bottom && CanScrollDown())
            ScrollDown();
        else
            return;
    }
}

BOOL CQXVPPropSheetPane::OnSendCommand(const CQXVPToolbarButton* pButton) {
    if (m_pSheet == nullptr)
        return FALSE;
    // TRUE means the click was passed to the sheet, whatever SetActivePage answered; FALSE means
    // there is no sheet or the button is not in this pane.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetButton(i) == pButton) {
            m_pSheet->SetActivePage(i);
            return TRUE;
        }
    }
    return FALSE;
}
