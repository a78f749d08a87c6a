/*
 * Asks the visual manager to paint a tool's background and frame, and falls back to the
 * CQXVPButton drawing when it answers FALSE.
 */
#include "ui/controls/ToolBoxButton.h"

#include "ui/foundation/VisualManager.h"

IMPLEMENT_DYNCREATE(CQXVPToolBoxButton, CQXVPButton)

CQXVPToolBoxButton::CQXVPToolBoxButton() {
    m_nFlatStyle = BUTTONSTYLE_FLAT;
    m_bDrawFocus = FALSE;
    m_bDontUseVisualManagerLook = TRUE;
}

BOOL CQXVPToolBoxButton::Create(const CString& strText, CWnd* pPage, UINT nID) {
    // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, leaves the check state to the page. The rectangle is
    // empty because the page places the button in RepositionButtons.
    return CQXVPButton::Create(strText, WS_CHILD | WS_VISIBLE | BS_CHECKBOX | BS_PUSHLIKE | BS_LEFT, CRect(),
                               pPage, nID);
}

void CQXVPToolBoxButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
    if (!VisualManagerInstance()->OnFillToolBoxButton(pDC, rectClient, this, 0))
        CQXVPButton::OnFillBackground(pDC, rectClient);
}

void CQXVPToolBoxButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    if (!VisualManagerInstance()->OnDrawToolBoxFrame(pDC, rectClient))
        CQXVPButton::OnDrawBorder(pDC, rectClient, uiState);
}
