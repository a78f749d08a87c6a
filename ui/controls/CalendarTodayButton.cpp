/*
 * Sets up a calendar button that shows an image with its text switched off, and keeps the date it
 * is given without making a label from it.
 */
#include "ui/controls/CalendarTodayButton.h"

#include "ui/foundation/SerialSchemas.h"

IMPLEMENT_SERIAL(CCalendarTodayButton, CQXVPCalendarButton, QXVSerialSchemaOf("CCalendarTodayButton"))

namespace {
constexpr int kTodayImage = 4;
} // namespace

CCalendarTodayButton::CCalendarTodayButton() {
    m_iImage = kTodayImage;
    m_bImage = TRUE;
    m_bText = FALSE;
    m_strTextCustom = L"Today";
}

void CCalendarTodayButton::SetDate(const COleDateTime& date) {
    m_Calendar = date;
}
