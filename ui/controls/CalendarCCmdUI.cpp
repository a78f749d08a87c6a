/*
 * Records the owner's answer and marks it as given.
 */
#include "ui/controls/CalendarCCmdUI.h"

void CQXVPCalendarCCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}
