#pragma once
// CCalendarWeekNumButton: the week number of one row of days, carrying the row's last date; on a
// stand-alone bar that allows it, a click selects the days of that week.

#include "ui/controls/CalendarButton.h"

class CCalendarWeekNumButton : public CQXVPCalendarButton {
    DECLARE_SERIAL(CCalendarWeekNumButton)
public:
    CCalendarWeekNumButton() = default;

    void SetDate(const COleDateTime& date) override;
    BOOL IsInCurrentMonth() const override { return TRUE; }
    // The week column's colours, as the look gave them: enabled and disabled.
    COLORREF GetOwnTextColor() const override;

protected:
    BOOL IsTodayCell() const override { return FALSE; }
};
