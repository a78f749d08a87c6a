#pragma once
// The date arithmetic of the calendar bar as plain functions of dates: where the month's grid of
// 42 cells starts, the week number of a row, the months the navigation buttons and keys go to.
// Weekdays count Sunday as 1 and Saturday as 7; every date keeps its time of day.

#include "platform/base/OleDateTime.h"

// Today at midnight, as the program's clock tells it.
COleDateTime QXVCalendarToday();

// The number of days in the month (1 to 12) of the year, by the Gregorian rules.
int QXVDaysInMonth(int nYear, int nMonth);

// The date in the grid's first cell: the 1st of the date's month moved back to the first day of
// the week (nFirstDayOfWeek, 1 = Sunday).
COleDateTime QXVCalendarFirstCell(const COleDateTime& date, int nFirstDayOfWeek);

// The week of the year the date lies in, week 1 being the week that holds 1 January.
int QXVCalendarWeekNumber(const COleDateTime& date, int nFirstDayOfWeek);

// Day 1 of the month nMonths away (negative: back), the year carried over.
COleDateTime QXVCalendarMonthStart(const COleDateTime& date, int nMonths);

// The month nMonths away with the date's day, cut to that month's length (31 March one month back
// is 28 or 29 February).
COleDateTime QXVCalendarSameDay(const COleDateTime& date, int nMonths);

// Page Up and Page Down: back by the length of the previous month, or on by the length of the
// date's own month, so a date moves by whole month lengths (31 January on lands in March when
// February is shorter).
COleDateTime QXVCalendarPageBack(const COleDateTime& date);
COleDateTime QXVCalendarPageOn(const COleDateTime& date);
