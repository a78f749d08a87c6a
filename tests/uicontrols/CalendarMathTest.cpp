// The calendar's date arithmetic: where a month's grid starts, week numbers, and the months the
// navigation buttons and Page keys reach, as tables of dates.

#include "ui/controls/CalendarMath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The same numbering as COleDateTime::GetDayOfWeek, which counts from 1 for Sunday, so it serves
// both as the week's first day and as the expected weekday.
constexpr int kSunday = 1;

COleDateTime Date(int y, int m, int d, int h = 0, int min = 0) {
    return COleDateTime(y, m, d, h, min, 0);
}

// Dates are compared as text, which avoids comparing floating-point day counts and makes a failure
// readable. Seconds are left out, as every date here has none.
std::string Text(const COleDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(),
                  t.GetHour(), t.GetMinute());
    return text;
}

struct DateCase {
    const char* what;
    // A plain function pointer, so a row can name a calendar function directly or use a lambda
    // without captures to fix the number of months.
    COleDateTime (*step)(const COleDateTime&);
    COleDateTime from;
    COleDateTime expected;
};

TEST(CalendarMathTest, TheGridStartsOnTheSundayOnOrBeforeTheFirst) {
    EXPECT_EQ(Text(QXVCalendarFirstCell(Date(2025, 6, 18), kSunday)), Text(Date(2025, 6, 1)))
        << "1 June 2025 is a Sunday: the first cell";
    EXPECT_EQ(Text(QXVCalendarFirstCell(Date(2025, 3, 9), kSunday)), Text(Date(2025, 2, 23)))
        << "1 March 2025 is a Saturday: the seventh cell";
    EXPECT_EQ(Text(QXVCalendarFirstCell(Date(2025, 3, 9, 14, 30), kSunday)), Text(Date(2025, 2, 23, 14, 30)))
        << "the cells keep the time of day";
    // These three years include a leap year, and their 36 months start on varied weekdays.
    for (int year : {2024, 2025, 2026}) {
        for (int month = 1; month <= 12; ++month) {
            const COleDateTime first = QXVCalendarFirstCell(Date(year, month, 10), kSunday);
            // 41 days after the first cell is the 42nd. The longest case is a month of 31 days
            // starting on a Saturday, with 6 cells before it: it ends in cell 37, so six rows are
            // enough.
            const COleDateTime lastCell = first + COleDateTimeSpan(41, 0, 0, 0);
            const COleDateTime lastDay = Date(year, month, QXVDaysInMonth(year, month));
            EXPECT_EQ(first.GetDayOfWeek(), kSunday) << year << "-" << month;
            EXPECT_GE(lastCell.m_dt, lastDay.m_dt) << year << "-" << month << ": 42 cells cover the month";
        }
    }
}

TEST(CalendarMathTest, WeekOneHoldsTheFirstOfJanuary) {
    struct Case {
        COleDateTime date;
        int week;
    };
    // The week number is the row in a grid that starts with the week of 1 January. In 2025 three
    // days precede that Wednesday, so 31 December, 364 days later, is at position 367, which is
    // row 52 counted from 0, or week 53.
    const Case cases[] = {
        {Date(2025, 1, 1), 1},    // a Wednesday
        {Date(2025, 1, 4), 1},    // the Saturday of that week
        {Date(2025, 1, 5), 2},    // the next Sunday starts week 2
        {Date(2025, 12, 31), 53}, // a Wednesday in the 53rd row
        {Date(2023, 1, 1), 1},    // a Sunday starts week 1 itself
        {Date(2023, 1, 8), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QXVCalendarWeekNumber(c.date, kSunday), c.week) << Text(c.date);
}

TEST(CalendarMathTest, NavigationAndPageKeysMoveByMonths) {
    // Three ways of moving are told apart. Same-day moves cut the day down to the target month's
    // last one, month starts drop to day 1, and Page Down adds the current month's length, so it
    // can skip a short month: 31 January 2024 plus 31 days is 2 March.
    const DateCase cases[] = {
        {"Prev. month from 31 March: 28 February",
         [](const COleDateTime& d) { return QXVCalendarSameDay(d, -1); }, Date(2025, 3, 31),
         Date(2025, 2, 28)},
        {"Prev. month from 31 March in a leap year: 29 February",
         [](const COleDateTime& d) { return QXVCalendarSameDay(d, -1); }, Date(2024, 3, 31),
         Date(2024, 2, 29)},
        {"Prev. month from January: December of the year before",
         [](const COleDateTime& d) { return QXVCalendarSameDay(d, -1); }, Date(2025, 1, 15),
         Date(2024, 12, 15)},
        {"Next year from 29 February: 28 February",
         [](const COleDateTime& d) { return QXVCalendarSameDay(d, 12); }, Date(2024, 2, 29),
         Date(2025, 2, 28)},
        {"the next month's button after December",
         [](const COleDateTime& d) { return QXVCalendarMonthStart(d, 1); }, Date(2024, 12, 20),
         Date(2025, 1, 1)},
        {"the previous year's button", [](const COleDateTime& d) { return QXVCalendarMonthStart(d, -12); },
         Date(2025, 1, 20), Date(2024, 1, 1)},
        {"Page Up in January shows December", QXVCalendarPageBack, Date(2025, 1, 15), Date(2024, 12, 15)},
        {"Page Down on 31 January lands in March", QXVCalendarPageOn, Date(2025, 1, 31), Date(2025, 3, 3)},
        {"Page Down on 31 January of a leap year", QXVCalendarPageOn, Date(2024, 1, 31), Date(2024, 3, 2)},
        {"Page Down keeps the time of day", QXVCalendarPageOn, Date(2025, 1, 31, 14, 30),
         Date(2025, 3, 3, 14, 30)},
    };
    // Each row's description is printed on failure, so the failing rule can be found without
    // counting rows.
    for (const DateCase& c : cases)
        EXPECT_EQ(Text(c.step(c.from)), Text(c.expected)) << c.what;
}

TEST(CalendarMathTest, MonthLengths) {
    EXPECT_EQ(QXVDaysInMonth(2024, 2), 29);
    EXPECT_EQ(QXVDaysInMonth(2025, 2), 28);
    // Century years are leap years only when divisible by 400, which 1900 is not and 2000 is.
    EXPECT_EQ(QXVDaysInMonth(1900, 2), 28);
    EXPECT_EQ(QXVDaysInMonth(2000, 2), 29);
    EXPECT_EQ(QXVDaysInMonth(2025, 4), 30);
    EXPECT_EQ(QXVDaysInMonth(2025, 12), 31);
}

} // namespace
