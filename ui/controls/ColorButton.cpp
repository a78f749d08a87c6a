/*
 * Paints one item of the colour bar and keeps its link to the bar that holds it. OnChangeParentWnd
 * sets m_pParentBar, through which OnDraw and PaintedColor reach the bar's palette. OnDraw works
 * from interior to border to content: the automatic square comes first and hands on a narrowed
 * rectangle, in which DrawLabel then writes. The style and the device context settings changed for
 * painting are put back before each method returns.
 */
#include "ui/controls/ColorButton.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/user/SystemApi.h"
#include "ui/controls/ColorBar.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"

IMPLEMENT_SERIAL(CColorButton, CQXVPToolbarButton, QXVSerialSchemaOf("CColorButton"))

namespace {

// Twice the window border: the room between a cell's face and its colour.
CSize DoubleBorder() {
    return CSize(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
}

} // namespace

CColorButton::CColorButton() {
    m_bLocked = TRUE;
    m_bImage = FALSE;
}

CColorButton::CColorButton(COLORREF color, LPCTSTR lpszLabel) : m_Color(color) {
    m_bLocked = TRUE;
    m_bImage = FALSE;
    m_strText = lpszLabel != nullptr ? lpszLabel : L"";
    m_bText = !m_strText.IsEmpty();
}

void CColorButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    // Null when the parent is not a colour bar, which the painting code tests for.
    m_pParentBar = DYNAMIC_DOWNCAST(CQXVPColorBar, pWndParent);
}

COLORREF CColorButton::PaintedColor(COLORREF color) const {
    if (m_pParentBar == nullptr || m_pParentBar->GetPalette() == nullptr)
        return color;
    // PALETTERGB makes GDI take the nearest entry of the selected palette, so OnDraw has to select
    // that palette first.
    return PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color));
}

void CColorButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL bHorz, BOOL bCustomizeMode,
                          BOOL bHighlight, BOOL, BOOL) {
    CPalette* pOldPalette = nullptr;
    if (CPalette* pPalette = m_pParentBar != nullptr ? m_pParentBar->GetPalette() : nullptr) {
        pOldPalette = pDC->SelectPalette(pPalette, FALSE);
        pDC->RealizePalette();
    }
    // A marked item borrows the checked bit for this painting only, and before FillInterior so
    // that the fill sees it too. Without the restore at the end it would stay checked after its
    // mark is gone.
    const UINT nStyleOld = m_nStyle;
    if (m_bHighlight)
        m_nStyle |= TBBS_CHECKED;
    FillInterior(pDC, rect, bHighlight);

    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    if (!bDisabled && !m_bIsLabel && !bCustomizeMode) {
        CQXVPVisualManager* pLook = VisualManagerInstance();
        CRect rectBorder = rect;
        // Pressed or checked wins over the pointer's highlight.
        if ((m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0)
            pLook->OnDrawButtonBorder(pDC, this, rectBorder, CQXVPVisualManager::ButtonsIsPressed);
        else if (bHighlight)
            pLook->OnDrawButtonBorder(pDC, this, rectBorder, CQXVPVisualManager::ButtonsIsHighlighted);
    }

    CRect rectInner = rect;
    const CSize sizeBorder = DoubleBorder();
    rectInner.DeflateRect(sizeBorder.cx, sizeBorder.cy);
    // Must come before the label, because it moves rectInner.left past the square. A colour of -1
    // means there is none to show.
    if (m_bIsAutomatic && m_Color != static_cast<COLORREF>(-1))
        DrawAutomaticSquare(pDC, rectInner);
    // A disabled cell without a label keeps its plain interior and shows no colour.
    if (HasLabel())
        DrawLabel(pDC, rectInner, bHorz);
    else if (!bDisabled && m_Color != static_cast<COLORREF>(-1))
        pDC->FillSolidRect(rectInner, PaintedColor(m_Color));

    m_nStyle = nStyleOld;
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}

void CColorButton::DrawAutomaticSquare(CDC* pDC, CRect& rectInner) const {
    const CSize sizeBorder = DoubleBorder();
    CRect rectSquare = rectInner;
    // With one pixel borders, an inner rectangle 18 high gives a square of 18 - 2 * 3 = 12 that
    // starts 3 in; the text room then starts at 3 + 12 + 2 = 17.
    rectSquare.DeflateRect(1 + sizeBorder.cx, 1 + sizeBorder.cy);
    rectSquare.right = rectSquare.left + rectSquare.Height();
    const QXVGlobalData& data = GlobalDataInstance();
    if ((m_nStyle & TBBS_DISABLED) == 0) {
        pDC->FillSolidRect(rectSquare, PaintedColor(m_Color));
        CPen pen(PS_SOLID, 1, data.colorBtnShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // The null brush keeps Rectangle from painting over the colour just filled.
        CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
        pDC->Rectangle(rectSquare);
        pDC->SelectObject(pOldBrush);
        // The pen must leave the device context before its destructor deletes it.
        pDC->SelectObject(pOldPen);
    } else {
        // Etched: the frame in highlight and shadow, then again one pixel on with the colours swapped.
        CRect rectEtched = rectSquare;
        pDC->Draw3dRect(rectEtched, data.colorBtnHighlight, data.colorBtnShadow);
        rectEtched.OffsetRect(1, 1);
        pDC->Draw3dRect(rectEtched, data.colorBtnShadow, data.colorBtnHighlight);
    }
    rectInner.left = rectSquare.right + sizeBorder.cx;
}

void CColorButton::DrawLabel(CDC* pDC, const CRect& rectText, BOOL bHorz) const {
    QXVGlobalData& data = GlobalDataInstance();
    const BOOL bGrey = (m_nStyle & TBBS_DISABLED) != 0 && !m_bIsLabel;
    // A horizontal bar keeps the font already selected; pOldFont is null then, and nothing is put
    // back.
    CFont* pOldFont = bHorz ? nullptr : pDC->SelectObject(&data.fontRegular);
    const COLORREF oldColor = pDC->SetTextColor(bGrey ? data.colorGrayText : data.colorBtnText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rect = rectText;
    pDC->DrawText(m_strText, rect,
                  (m_bIsLabel ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}
