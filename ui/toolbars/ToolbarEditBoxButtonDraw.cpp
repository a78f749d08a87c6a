// How the edit-box button paints: the frame round its edit, the text under it, and its row in a
// customization list.

#include "platform/gdi/DC.h"
#include "platform/user/PaintApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarEditBoxButton.h"

#include <algorithm>

// Splits on HasVisibleEdit: without a visible edit the base class paints an ordinary button, and
// with one only the edit's border and perhaps the text are painted here. The text needs the
// text-below flag, a horizontal bar and a non-empty string.
void CQXVPToolbarEditBoxButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons) {
    if (!HasVisibleEdit()) {
        CQXVPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    const BOOL bDisabled = IsDisabled();
    VisualManagerInstance()->OnDrawEditBorder(pDC, GetEditBorder(), bDisabled, TRUE, this);
    if (!m_bTextBelow || !bHorz || m_strText.IsEmpty())
        return;
    QXVGlobalData& data = GlobalDataInstance();
    COLORREF clrText = bDisabled ? data.colorGrayText : data.colorBtnText;
    // A disabled button keeps the gray text even under the mouse, so the hot colour is taken for
    // enabled buttons only.
    if (!bDisabled && bHighlight)
        clrText = CQXVPToolBar::GetHotTextColor();
    CRect rectText = rect;
    // The text starts where the edit's border ends and may wrap within the rest of the button's
    // height.
    rectText.top = GetEditBorder().bottom;
    const int iBkModeOld = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrTextOld = pDC->SetTextColor(clrText);
    pDC->DrawText(m_strText, rectText, DT_CENTER | DT_WORDBREAK);
    pDC->SetTextColor(clrTextOld);
    pDC->SetBkMode(iBkModeOld);
}

// With text below, the area is as wide as the measured text and centred on the button, with the
// odd pixel on the right: for a centre of 50 and a text width of 31 it runs from 35 to 66.
const CRect CQXVPToolbarEditBoxButton::GetInvalidateRect() const {
    if (!m_bTextBelow || !m_bHorz || m_strText.IsEmpty())
        return m_rect;
    const int iCentre = m_rect.CenterPoint().x;
    return CRect(iCentre - m_sizeText.cx / 2, m_rect.top, iCentre + (m_sizeText.cx + 1) / 2, m_rect.bottom);
}

// The base paints the row and tells how much width it used. In a row 200 wide with 120 used, the
// frame gets the last 80 pixels, less 3 on either side. The whole row width is returned, because
// the sunken edit reaches to the row's right end.
int CQXVPToolbarEditBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    const int iRowWidth = CQXVPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    // A sunken edit in the room the row's text leaves.
    CRect rectEdit = rect;
    rectEdit.left = rect.right - std::max(8, rect.Width() - iRowWidth);
    rectEdit.DeflateRect(3, 2);
    pDC->DrawEdge(rectEdit, EDGE_SUNKEN, BF_RECT);
    rectEdit.DeflateRect(2, 2);
    pDC->FillSolidRect(rectEdit, GlobalDataInstance().colorWindow);
    return rect.Width();
}
