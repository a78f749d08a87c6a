// The calendar bar's own drawing after the background (the title row with the year, and the week
// column) and the tooltips of its title row.

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "ui/controls/CalendarBar.h"
#include "ui/controls/CalendarMonthButton.h"
#include "ui/controls/CalendarNavigateButton.h"
#include "ui/controls/CalendarTodayButton.h"

#include "ui/foundation/VisualManager.h"
#include <cwchar>

// Fills the caption first, because the look's answer is the text colour for both the year drawn
// here and the month button, which keeps it in m_clrText for its own OnDraw.
void CQXVPCalendarBar::OnAfterBackground(CDC* pDC) {
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectWork = rectClient;
    rectWork.DeflateRect(m_nHorzMargin, m_nVertMargin);
    CRect rectTitle = rectWork;
    rectTitle.bottom = rectTitle.top + m_nTitleHeight;
    m_clrCaptionText = VisualManagerInstance()->OnFillCalendarBarCaption(pDC, rectTitle);
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (auto* pMonth = DYNAMIC_DOWNCAST(CCalendarMonthButton, pButton))
            pMonth->m_clrText = m_clrCaptionText;
    }

    CString strYear;
    strYear.Format(L"%d", m_Calendar.GetYear());
    // The year has no button: it is drawn right-aligned in the room AdjustLocations keeps free
    // beside the month name.
    CRect rectYear = rectTitle;
    rectYear.DeflateRect(m_nHorzMargin, 0);
    CFont* pOldFont = pDC->SelectObject(GetBarFont());
    const COLORREF oldColor = pDC->SetTextColor(m_clrCaptionText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strYear, rectYear, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
    pDC->SelectObject(pOldFont);

    if ((m_nStyleFlags & CBR_WEEKNUMBER) != 0) {
        // The same left edge as AdjustLocations gives the week number buttons, so the filled
        // column lines up with them.
        const int nLeft = rectClient.left + m_nHorzOffset + m_nHorzMargin / 2;
        CRect rectColumn(nLeft, rectTitle.bottom, nLeft + m_sizeBox.cx, rectClient.bottom);
        VisualManagerInstance()->OnFillCalendarBarWeekColumn(pDC, rectColumn, m_clrWeekText,
                                                             m_clrWeekTextDisabled);
    }
}

// Answers -1 wherever no tooltip is due: tooltips off, no button under the point, or no text for
// that button.
INT_PTR CQXVPCalendarBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    if (!GetShowTooltips())
        return -1;
    const int iHit = const_cast<CQXVPCalendarBar*>(this)->HitTest(point);
    const CQXVPToolbarButton* pButton = GetButton(iHit);
    if (pButton == nullptr)
        return -1;
    // Only the title row explains itself; a disabled button there says nothing.
    const BOOL bDisabled = (pButton->m_nStyle & TBBS_DISABLED) != 0;
    // The month title is not tested for bDisabled, because its constructor disables it and the
    // test would silence it. Navigation buttons also need m_bTooltips.
    CString strTip;
    if (pButton->IsKindOf(RUNTIME_CLASS(CCalendarMonthButton)))
        strTip = L"Change month";
    else if (pButton->IsKindOf(RUNTIME_CLASS(CCalendarTodayButton)) && !bDisabled)
        strTip = pButton->m_strTextCustom;
    else if (pButton->IsKindOf(RUNTIME_CLASS(CCalendarNavigateButton)) && !bDisabled && m_bTooltips)
        strTip = pButton->m_strTextCustom;
    if (strTip.IsEmpty())
        return -1;
    // Shifted by one so that the first button, index 0, reports 1.
    const INT_PTR nHit = iHit + 1;
    if (pTI == nullptr)
        return nHit;
    // strTip ends with this call, so pTI gets a heap copy, which whoever receives it must free.
    pTI->lpszText = ::wcsdup(strTip);
    pTI->rect = pButton->Rect();
    pTI->uId = static_cast<UINT_PTR>(nHit);
    pTI->hwnd = m_hWnd;
    return nHit;
}
