/*
 * Extends the toolbar button's facts with the calendar kind, own text colour and month membership.
 */
#include "ui/controls/CalendarButton.h"

QXVButtonFacts CQXVPCalendarButton::GetButtonFacts() const {
    QXVButtonFacts facts = CQXVPToolbarButton::GetButtonFacts();
    facts.kind = QXVButtonFacts::Kind::Calendar;
    facts.ownTextColor = GetOwnTextColor();
    facts.inCurrentMonth = IsInCurrentMonth();
    return facts;
}
