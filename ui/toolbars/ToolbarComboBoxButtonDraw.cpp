// How the combo-box button paints its flat combo: frame, face, drop-down button and text.

#include "platform/gdi/DC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

// The toolbar draws the plain image or text button through the base in a vertical bar, and also
// while there is no combo window, because the dropped state below is read from that window.
void CQXVPToolbarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons) {
    if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr || !bHorz) {
        CQXVPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    QXVGlobalData& data = GlobalDataInstance();
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const BOOL bDisabled = IsDisabled();
    COLORREF clrText = bDisabled ? data.colorGrayText : data.colorBtnText;
    // The text colour is settled before m_bIsHotEdit joins bHighlight, so a hot edit lights the
    // border and the drop-down button but leaves the text in its normal colour.
    if (!bDisabled && bHighlight)
        clrText = CQXVPToolBar::GetHotTextColor();
    bHighlight = bHighlight || m_bIsHotEdit;
    const BOOL bDropped = m_pWndCombo->GetDroppedState();

    pLook->OnDrawComboBorder(pDC, m_rectCombo, bDisabled, bDropped, bHighlight, this);
    CRect rectFace = m_rectCombo;
    // The face starts 2 pixels inside the border on every side: a combo of 150 by 22 gets a face
    // of 146 by 18.
    rectFace.DeflateRect(2, 2);
    if (bDisabled) {
        pDC->FillRect(&rectFace, &data.brushBtnFace);
        pDC->Draw3dRect(&rectFace, data.colorBtnHighlight, data.colorBtnHighlight);
    } else {
        pDC->FillSolidRect(&rectFace, data.colorWindow);
    }
    pLook->OnDrawComboDropButton(pDC, m_rectButton, bDisabled, bDropped, bHighlight, this);

    // An edit window paints its own text, so the text is drawn here just for a combo without one,
    // and it ends where the drop-down button begins.
    if (m_pWndEdit == nullptr && !m_strEdit.IsEmpty()) {
        CRect rectText = rectFace;
        rectText.right = m_rectButton.left;
        const int iBkModeOld = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrTextOld = pDC->SetTextColor(clrText);
        pDC->DrawText(m_strEdit, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SetTextColor(clrTextOld);
        pDC->SetBkMode(iBkModeOld);
    }
    // The label takes what is left of the button's rectangle under the combo.
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText = rect;
        rectText.top = m_rectCombo.bottom;
        const int iBkModeOld = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrTextOld = pDC->SetTextColor(clrText);
        pDC->DrawText(m_strText, rectText, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(clrTextOld);
        pDC->SetBkMode(iBkModeOld);
    }
}
