/*
 * Draws the calculator's number line: the calculator paints the face, then the text goes over it.
 * The parent link set in OnChangeParentWnd must be there first, or nothing is drawn.
 */
#include "ui/controls/CalculatorDisplay.h"

#include "ui/controls/Calculator.h"
#include "ui/foundation/SerialSchemas.h"

IMPLEMENT_SERIAL(CCalculatorDisplay, CQXVPToolbarButton, QXVSerialSchemaOf("CCalculatorDisplay"))

CCalculatorDisplay::CCalculatorDisplay(LPCTSTR lpszText) {
    m_strText = lpszText != nullptr && *lpszText != 0 ? lpszText : L"0";
    m_bText = TRUE;
    m_bImage = FALSE;
}

void CCalculatorDisplay::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    m_pCalculator = DYNAMIC_DOWNCAST(CQXVPCalculator, pWndParent);
}

void CCalculatorDisplay::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL, BOOL, BOOL, BOOL,
                                BOOL) {
    if (m_pCalculator == nullptr || !m_pCalculator->OnDrawDisplay(pDC, rect, m_strText, m_bMem))
        return;
    CRect rectText = rect;
    // With the mark shown, the number's rectangle starts where the M ends, so a long right-aligned
    // number is cut off there instead of running through the mark.
    if (m_bMem)
        rectText.left += pDC->GetTextExtent(CString(L"M")).cx;
    rectText.DeflateRect(4, 2);
    pDC->DrawText(m_strText, rectText, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (m_bMem) {
        CRect rectMem = rect;
        rectMem.DeflateRect(4, 2);
        pDC->DrawText(CString(L"M"), rectMem, DT_SINGLELINE);
    }
}
