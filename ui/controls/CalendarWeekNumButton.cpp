/*
 * Labels a calendar button with the week number of its date and takes its text colour from the
 * parent bar.
 */
#include "ui/controls/CalendarWeekNumButton.h"

#include "ui/controls/CalendarBar.h"
#include "ui/controls/CalendarMath.h"
#include "ui/foundation/SerialSchemas.h"

IMPLEMENT_SERIAL(CCalendarWeekNumButton, CQXVPCalendarButton, QXVSerialSchemaOf("CCalendarWeekNumButton"))

void CCalendarWeekNumButton::SetDate(const COleDateTime& date) {
    m_Calendar = date;
    // At least two digits, so week 5 reads 05.
    m_strText.Format(L"%02d", QXVCalendarWeekNumber(date, CQXVPCalendarBar::kFirstDayOfWeek));
}

COLORREF CCalendarWeekNumButton::GetOwnTextColor() const {
    // Without a bar there are no week colours to read.
    if (m_pParentBar == nullptr)
        return static_cast<COLORREF>(-1);
    return (m_nStyle & TBBS_DISABLED) == 0 ? m_pParentBar->m_clrWeekText
                                           : m_pParentBar->m_clrWeekTextDisabled;
}
