#pragma once
// CCalendarWeekButton: the abbreviated name of one weekday over its column of days; on a
// stand-alone bar that allows it, a click selects every day of that weekday.

#include "ui/controls/CalendarButton.h"

class CCalendarWeekButton : public CQXVPCalendarButton {
    DECLARE_SERIAL(CCalendarWeekButton)
public:
    CCalendarWeekButton() = default;

    void SetDate(const COleDateTime& date) override;
    BOOL IsInCurrentMonth() const override { return TRUE; }

protected:
    BOOL IsTodayCell() const override { return FALSE; }
};
