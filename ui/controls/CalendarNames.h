#pragma once
// CQXVPCalendarNames: the month names, full and abbreviated, and the abbreviated weekday names the
// calendar and the date-time picker show, in the user's language. They come from a locale object
// of the calendar's own, made from the user's locale settings (LC_ALL, LC_TIME, LANG), so the
// process's locale is never switched: worker threads formatting dates meanwhile keep theirs.
// Where the user's locale is not installed the names are the C locale's English ones. Built once,
// on first use, and kept for the process.
//
// Any thread; the names never change once built.

#include "platform/base/String.h"

class CQXVPCalendarNames {
public:
    // nMonth 1 (January) to 12: the full name.
    static const CString& MonthName(int nMonth);
    // nMonth 1 (January) to 12: the abbreviated name.
    static const CString& MonthAbbreviation(int nMonth);
    // nWeekday 1 (Sunday) to 7 (Saturday): the abbreviated name.
    static const CString& WeekdayName(int nWeekday);

private:
    CQXVPCalendarNames();
    static const CQXVPCalendarNames& Instance();

    CString m_months[12];
    CString m_monthAbbreviations[12];
    CString m_weekdays[7];
};
