/*
 * Labels a calendar button with the weekday name of its date; two dates a week apart give the same
 * label.
 */
#include "ui/controls/CalendarWeekButton.h"

#include "ui/controls/CalendarNames.h"
#include "ui/foundation/SerialSchemas.h"

IMPLEMENT_SERIAL(CCalendarWeekButton, CQXVPCalendarButton, QXVSerialSchemaOf("CCalendarWeekButton"))

void CCalendarWeekButton::SetDate(const COleDateTime& date) {
    m_Calendar = date;
    m_strText = CQXVPCalendarNames::WeekdayName(date.GetDayOfWeek());
}
