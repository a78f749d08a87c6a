/*
 * Draws the month's name over the caption in the colour OnAfterBackground leaves in m_clrText, or
 * in the bar text colour while that is still -1. The constructor sets it up with text, no image,
 * and disabled.
 */
#include "ui/controls/CalendarMonthButton.h"

#include "platform/gdi/DC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"

IMPLEMENT_SERIAL(CCalendarMonthButton, CQXVPToolbarButton, QXVSerialSchemaOf("CCalendarMonthButton"))

CCalendarMonthButton::CCalendarMonthButton() {
    m_bText = TRUE;
    m_bImage = FALSE;
    m_bLocked = TRUE;
    // Disabled from the start, yet OnToolHitTest still gives it a tooltip.
    m_nStyle |= TBBS_DISABLED;
}

void CCalendarMonthButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL, BOOL, BOOL, BOOL,
                                  BOOL) {
    // The title lies on the caption the bar filled: only its text is drawn.
    const COLORREF color =
        m_clrText != static_cast<COLORREF>(-1) ? m_clrText : GlobalDataInstance().colorBarText;
    const COLORREF oldColor = pDC->SetTextColor(color);
    CRect rectText = rect;
    pDC->DrawText(m_strText, rectText,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(oldColor);
}
