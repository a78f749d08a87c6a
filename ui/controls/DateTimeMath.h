#pragma once
// The date-time picker's arithmetic as plain functions of dates: stepping one part of a value by
// the arrow keys or the spin button, the ends Home and End go to, what a typed number makes of a
// part, and the year two typed digits stand for. Every result has 0 seconds; the picker applies
// its own limits afterwards.

#include "platform/base/OleDateTime.h"

// The parts of the picker's row, in the numbering its layout uses.
enum QXVDateTimePart {
    QXVPartCheckBox = 1,
    QXVPartDay = 2,
    QXVPartMonth = 3,
    QXVPartYear = 4,
    QXVPartHour = 5,
    QXVPartMinute = 6,
    QXVPartAmPm = 7
};

// The value with the part moved by nDelta: day, month, hour and minute wrap within their ranges,
// the year does not; a day that was the last of its month stays the last when the month changes,
// any other day is cut to the new month's length; AM/PM moves the hour by 12. The result is not
// valid when the year leaves 100 ... 9999.
COleDateTime QXVStepDateTimePart(const COleDateTime& value, int nPart, int nDelta);

// Home (bEnd FALSE) and End: day 1 or the month's last day, month 1 or 12, hour 0 or 23, minute
// 0 or 59; the year and AM/PM stay.
COleDateTime QXVDateTimePartEdge(const COleDateTime& value, int nPart, BOOL bEnd);

// The value with the part set to a typed number: FALSE, and result untouched, when the number is
// out of the part's range: a day beyond the month's length (leap years counted), a month outside
// 1 ... 12, an hour outside 0 ... 23 (1 ... 12 on the 12-hour clock, which keeps the AM/PM half),
// a minute outside 0 ... 59, a year outside 100 ... 9999. A new month cuts the day to its length.
BOOL QXVTypeDateTimePart(const COleDateTime& value, int nPart, int nNumber, BOOL b24Hour,
                         COleDateTime& result);

// The year that two typed digits stand for: the one ending in them within the hundred years
// that end with nWindowLastYear (1991 ... 2090 for 2090).
int QXVTwoDigitYear(int nDigits, int nWindowLastYear);
