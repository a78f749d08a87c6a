#pragma once
// CCalendarTodayButton: the title row's button that goes to today.

#include "ui/controls/CalendarButton.h"

class CCalendarTodayButton : public CQXVPCalendarButton {
    DECLARE_SERIAL(CCalendarTodayButton)
public:
    CCalendarTodayButton();

    void SetDate(const COleDateTime& date) override;
    BOOL IsInCurrentMonth() const override { return TRUE; }

protected:
    BOOL IsTodayCell() const override { return FALSE; }
};
