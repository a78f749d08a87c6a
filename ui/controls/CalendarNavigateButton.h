#pragma once
// CCalendarNavigateButton: one of the title row's four buttons that show the previous or next year
// or month; it carries day 1 of the month it goes to.

#include "ui/controls/CalendarButton.h"

class CCalendarNavigateButton : public CQXVPCalendarButton {
    DECLARE_SERIAL(CCalendarNavigateButton)
public:
    // The four buttons, in the order of their images.
    enum Step { PrevYear = 0, PrevMonth = 1, NextMonth = 2, NextYear = 3 };

    explicit CCalendarNavigateButton(int nStep = PrevYear);

    void SetDate(const COleDateTime& date) override;
    BOOL IsInCurrentMonth() const override { return TRUE; }
    // How many months the button moves: -12, -1, 1 or 12.
    int GetMonths() const;

    int m_nStep = PrevYear;

protected:
    BOOL IsTodayCell() const override { return FALSE; }
};
