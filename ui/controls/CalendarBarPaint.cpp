// The calendar bar's own drawing after the background: the title row with the year, and the week
// column.

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "ui/controls/CalendarBar.h"
#include "ui/controls/CalendarMonthButton.h"
#include "ui/foundation/VisualManager.h"

void CQXVPCalendarBar::OnAfterBackground(CDC* pDC) {
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectWork = rectClient;
    rectWork.DeflateRect(m_nHorzMargin, m_nVertMargin);
    CRect rectTitle = rectWork;
    rectTitle.bottom = rectTitle.top + m_nTitleHeight;
    m_clrCaptionText = VisualManagerInstance()->OnFillCalendarBarCaption(pDC, rectTitle);
    for (CQXVPToolbarButton* pButton : m_Buttons) {
        if (auto* pMonth = DYNAMIC_DOWNCAST(CCalendarMonthButton, pButton))
            pMonth->m_clrText = m_clrCaptionText;
    }

    CString strYear;
    strYear.Format(L"%d", m_Calendar.GetYear());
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
        const int nLeft = rectClient.left + m_nHorzOffset + m_nHorzMargin / 2;
        CRect rectColumn(nLeft, rectTitle.bottom, nLeft + m_sizeBox.cx, rectClient.bottom);
        VisualManagerInstance()->OnFillCalendarBarWeekColumn(pDC, rectColumn, m_clrWeekText,
                                                             m_clrWeekTextDisabled);
    }
}
