// CQXVPDateTimeCtrl: drawing the row of parts, the check box and the drop-down button.

#include "platform/afx/AfxWin.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "ui/controls/DateTimeCtrl.h"
#include "ui/controls/DateTimeMath.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/MemDC.h"

namespace {

// Draws the picker in one owner-draw pass: the background, then the parts of the row from left to
// right with the separator text between neighbours, and the drop-down button last. The layout is
// taken as given: m_arPartsOrder and m_arPartRects are parallel arrays indexed by position in the
// row, and m_iPartNum is such a position, not a part number. The redraw helpers just invalidate
// and force a paint; DrawItem does the drawing.
BOOL IsDatePart(int nPart) {
    return nPart >= QXVPartDay && nPart <= QXVPartYear;
}

BOOL IsTimePart(int nPart) {
    return nPart == QXVPartHour || nPart == QXVPartMinute;
}

} // namespace

// iPart is a position in the row. One outside 0 ... m_iPartsNumber - 1, such as -1, redraws the
// whole text area.
void CQXVPDateTimeCtrl::RedrawPart(int iPart) {
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect = iPart >= 0 && iPart < m_iPartsNumber ? m_arPartRects[iPart] : m_rectText;
    Redraw(&rect);
}

void CQXVPDateTimeCtrl::Redraw(const CRect* pRect) {
    // RDW_UPDATENOW paints before the call returns, so the state to be shown must be set
    // beforehand. A null pRect stands for the whole client area.
    if (GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, pRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CQXVPDateTimeCtrl::OnEraseBkgnd(CDC*) {
    // DrawItem fills the whole item rectangle itself; erasing here as well would only add flicker.
    return TRUE;
}

void CQXVPDateTimeCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CQXVPMemDC memDC(*CDC::FromHandle(lpDIS->hDC), this);
    CDC* pDC = &memDC.GetDC();
    const QXVGlobalData& data = GlobalDataInstance();
    const CRect rectClient = lpDIS->rcItem;
    const BOOL bEnabled = IsWindowEnabled();

    COLORREF colorBackground = m_colorBackground;
    if (colorBackground == static_cast<COLORREF>(-1))
        colorBackground = bEnabled ? data.colorWindow : data.colorBtnFace;
    pDC->FillSolidRect(&rectClient, colorBackground);

    CFont* pOldFont = pDC->SelectObject(GetFont());
    pDC->SetBkMode(TRANSPARENT);
    COLORREF colorText = m_colorText != static_cast<COLORREF>(-1) ? m_colorText : data.colorWindowText;
    // Grey wins over a colour set by the program, also in an enabled control that is unchecked.
    if (!bEnabled || !m_bChecked)
        colorText = data.colorGrayText;

    for (int i = 0; i < m_iPartsNumber; ++i) {
        const int nPart = m_arPartsOrder[i];
        CRect rectPart = m_arPartRects[i];
        if (nPart == QXVPartCheckBox) {
            VisualManagerInstance()->OnDrawCheckBox(pDC, m_rectCheck, m_bHasFocus && i == m_iPartNum,
                                                    m_bChecked, bEnabled);
            continue;
        }
        COLORREF colorPart = colorText;
        // Unchecked, no text part is highlighted; focus on the check box is passed to the visual
        // manager above.
        if (m_bHasFocus && i == m_iPartNum && m_bChecked) {
            pDC->FillSolidRect(&rectPart, data.colorHighlight);
            colorPart = data.colorHighlightText;
        }
        pDC->SetTextColor(colorPart);
        pDC->DrawText(FormatPart(nPart), rectPart, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

        if (i + 1 >= m_iPartsNumber)
            continue;
        const int nNext = m_arPartsOrder[i + 1];
        CString strGap;
        if (IsDatePart(nPart) && IsDatePart(nNext))
            strGap = m_strDateSeparator;
        else if (IsTimePart(nPart) && IsTimePart(nNext))
            strGap = m_strTimeSeparator;
        // The gap runs from this part's right edge to the next one's left. Between unlike
        // neighbours, such as year and hour, strGap stays empty and nothing is drawn.
        CRect rectGap(rectPart.right, rectPart.top, m_arPartRects[i + 1].left, rectPart.bottom);
        pDC->SetTextColor(colorText);
        pDC->DrawText(strGap, rectGap, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    pDC->SelectObject(pOldFont);

    if (!m_rectDropButton.IsRectEmpty())
        VisualManagerInstance()->OnDrawDateTimeDropButton(pDC, m_rectDropButton, !bEnabled || !m_bChecked,
                                                          m_bDropButtonIsPressed, FALSE);
}
