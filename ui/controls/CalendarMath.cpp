// The calendar bar's date arithmetic.

#include "ui/controls/CalendarMath.h"

#include <algorithm>

namespace {

COleDateTime MonthStart(int nYear, int nMonth, const COleDateTime& timeOf) {
    return COleDateTime(nYear, nMonth, 1, timeOf.GetHour(), timeOf.GetMinute(), timeOf.GetSecond());
}

// The year and month nMonths away from the date's.
void ShiftMonth(const COleDateTime& date, int nMonths, int& nYear, int& nMonth) {
    // Months are counted from year 0, so the year carries by itself: January 2024 less 1 is 2024 *
    // 12 + 0 - 1 = 24287, which gives year 2023 and month 24287 % 12 + 1 = 12.
    const int nIndex = date.GetYear() * 12 + (date.GetMonth() - 1) + nMonths;
    nYear = nIndex / 12;
    nMonth = nIndex % 12 + 1;
}

} // namespace

COleDateTime QXVCalendarToday() {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

int QXVDaysInMonth(int nYear, int nMonth) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    // The month indexes the table, so callers must pass 1 to 12, as ShiftMonth yields.
    return nMonth == 2 && leap ? 29 : kDays[nMonth - 1];
}

COleDateTime QXVCalendarFirstCell(const COleDateTime& date, int nFirstDayOfWeek) {
    const COleDateTime first = date - COleDateTimeSpan(date.GetDay() - 1, 0, 0, 0);
    // Adding 7 keeps the remainder from going negative. For May 2024 with Sunday first, the 1st is
    // a Wednesday (4), so (4 - 1 + 7) % 7 = 3 and the grid starts on 28 April.
    const int nBack = (first.GetDayOfWeek() - nFirstDayOfWeek + 7) % 7;
    return first - COleDateTimeSpan(nBack, 0, 0, 0);
}

int QXVCalendarWeekNumber(const COleDateTime& date, int nFirstDayOfWeek) {
    const COleDateTime january1(date.GetYear(), 1, 1, 0, 0, 0);
    // Here a is the column of 1 January counted from 1, and b the date's column counted from 0.
    // With Sunday first, 7 January 2024 has a = 2 and b = 0, so (7 + 2 - 0 - 1) / 7 + 1 = 2.
    const int a = (january1.GetDayOfWeek() - nFirstDayOfWeek + 7) % 7 + 1;
    const int b = (date.GetDayOfWeek() - nFirstDayOfWeek + 7) % 7;
    return (date.GetDayOfYear() + a - b - 1) / 7 + 1;
}

COleDateTime QXVCalendarMonthStart(const COleDateTime& date, int nMonths) {
    int nYear = 0;
    int nMonth = 0;
    ShiftMonth(date, nMonths, nYear, nMonth);
    return MonthStart(nYear, nMonth, date);
}

COleDateTime QXVCalendarSameDay(const COleDateTime& date, int nMonths) {
    int nYear = 0;
    int nMonth = 0;
    ShiftMonth(date, nMonths, nYear, nMonth);
    // Cut before the date is built, since 31 February is no date.
    const int nDay = std::min(date.GetDay(), QXVDaysInMonth(nYear, nMonth));
    return COleDateTime(nYear, nMonth, nDay, date.GetHour(), date.GetMinute(), date.GetSecond());
}

COleDateTime QXVCalendarPageBack(const COleDateTime& date) {
    // Goes through day 1, which exists in each month. From 31 March 2024 the previous month has 29
    // days, so the result is 2 March.
    const COleDateTime previous = QXVCalendarMonthStart(date, -1);
    return date - COleDateTimeSpan(QXVDaysInMonth(previous.GetYear(), previous.GetMonth()), 0, 0, 0);
}

COleDateTime QXVCalendarPageOn(const COleDateTime& date) {
    return date + COleDateTimeSpan(QXVDaysInMonth(date.GetYear(), date.GetMonth()), 0, 0, 0);
}
