/*
 * Turns a step number into a button with an image, a tooltip and a distance in months.
 */
#include "ui/controls/CalendarNavigateButton.h"

#include "ui/foundation/SerialSchemas.h"

IMPLEMENT_SERIAL(CCalendarNavigateButton, CQXVPCalendarButton, QXVSerialSchemaOf("CCalendarNavigateButton"))

namespace {
// Indexed by m_nStep, as are the tooltips; the image uses the same number, so all three share one
// order and steps run from 0 to 3.
constexpr int kMonths[] = {-12, -1, 1, 12};
constexpr const wchar_t* kTooltips[] = {L"Prev. year", L"Prev. month", L"Next month", L"Next year"};
} // namespace

CCalendarNavigateButton::CCalendarNavigateButton(int nStep) : m_nStep(nStep) {
    m_iImage = nStep;
    m_bImage = TRUE;
    m_bText = FALSE;
    m_strTextCustom = kTooltips[nStep];
}

int CCalendarNavigateButton::GetMonths() const {
    return kMonths[m_nStep];
}

// Leaves m_strText alone, unlike the base, since the button shows an image.
void CCalendarNavigateButton::SetDate(const COleDateTime& date) {
    m_Calendar = date;
}
