/*
 * Dates and draws one calendar cell. SetDate keeps the date and its text, and OnDraw later shows
 * that text, or an image, with the border and colours of the look. The parent bar, picked up in
 * OnChangeParentWnd, supplies the month against which IsInCurrentMonth compares.
 */
#include "ui/controls/CalendarButton.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "ui/controls/CalendarBar.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"

IMPLEMENT_SERIAL(CQXVPCalendarButton, CQXVPToolbarButton, QXVSerialSchemaOf("CQXVPCalendarButton"))

CQXVPCalendarButton::CQXVPCalendarButton() {
    m_bText = TRUE;
    m_bImage = FALSE;
    m_iImage = -1;
    m_bLocked = TRUE;
}

void CQXVPCalendarButton::SetDate(const COleDateTime& date) {
    m_Calendar = date;
    m_strText.Format(L"%d", date.GetDay());
}

BOOL CQXVPCalendarButton::IsInCurrentMonth() const {
    // Without a calendar bar there is no shown month to compare with, so the date counts as inside
    // it.
    if (m_pParentBar == nullptr)
        return TRUE;
    const COleDateTime& shown = m_pParentBar->GetDate();
    return m_Calendar.GetMonth() == shown.GetMonth() && m_Calendar.GetYear() == shown.GetYear();
}

// Compares day, month and year one by one, because the cell's date may carry a time of day.
BOOL CQXVPCalendarButton::IsTodayCell() const {
    const COleDateTime today = COleDateTime::GetCurrentTime();
    return m_Calendar.GetDay() == today.GetDay() && m_Calendar.GetMonth() == today.GetMonth() &&
           m_Calendar.GetYear() == today.GetYear();
}

void CQXVPCalendarButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    // Null when the new parent is not a calendar bar; IsInCurrentMonth checks for that.
    m_pParentBar = DYNAMIC_DOWNCAST(CQXVPCalendarBar, pWndParent);
}

void CQXVPCalendarButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL, BOOL,
                                 BOOL bHighlight, BOOL, BOOL) {
    FillInterior(pDC, rect, bHighlight);
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const BOOL bPushed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    // Pushed wins over highlighted when both hold.
    const auto state = bPushed      ? CQXVPVisualManager::ButtonsIsPressed
                       : bHighlight ? CQXVPVisualManager::ButtonsIsHighlighted
                                    : CQXVPVisualManager::ButtonsIsRegular;
    // A disabled button gets no border, though its state still goes into the choice of text
    // colour.
    if ((bPushed || bHighlight) && (m_nStyle & TBBS_DISABLED) == 0) {
        CRect rectBorder = rect;
        pLook->OnDrawButtonBorder(pDC, this, rectBorder, state);
    }
    // The constructor's -1 sends a cell to the text branch; navigation buttons set an index from 0
    // up.
    if (m_iImage >= 0 && pImages != nullptr) {
        const CSize sizeImage = pImages->GetImageSize();
        const int x = rect.left + (rect.Width() - sizeImage.cx) / 2;
        const int y = rect.top + (rect.Height() - sizeImage.cy) / 2;
        pImages->DrawImage(pDC, x, y, m_iImage, FALSE, (m_nStyle & TBBS_DISABLED) != 0);
    } else {
        const COLORREF oldColor = pDC->SetTextColor(pLook->GetToolbarButtonTextColor(this, state));
        CRect rectText = rect;
        pDC->DrawText(m_strText, rectText,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        pDC->SetTextColor(oldColor);
    }
    // Comes last so that the frame lies over the interior and the border.
    if (IsTodayCell()) {
        CBrush brush(GlobalDataInstance().colorHotText);
        pDC->FrameRect(&rect, &brush);
    }
}
