// The date-time picker's arithmetic.

#include "ui/controls/DateTimeMath.h"

#include "ui/controls/CalendarMath.h"

#include <algorithm>

namespace {

int Wrapped(int nValue, int nLow, int nHigh) {
    const int nCount = nHigh - nLow + 1;
    return ((nValue - nLow) % nCount + nCount) % nCount + nLow;
}

// The day cut to the length of the month; the last day of the old month when bKeepLast.
int DayIn(int nYear, int nMonth, int nDay, BOOL bKeepLast) {
    const int nDays = QXVDaysInMonth(nYear, nMonth);
    return bKeepLast ? nDays : std::min(nDay, nDays);
}

COleDateTime Make(int nYear, int nMonth, int nDay, int nHour, int nMinute) {
    COleDateTime result;
    result.SetDateTime(nYear, nMonth, nDay, nHour, nMinute, 0);
    return result;
}

} // namespace

COleDateTime QXVStepDateTimePart(const COleDateTime& value, int nPart, int nDelta) {
    int nYear = value.GetYear();
    int nMonth = value.GetMonth();
    int nDay = value.GetDay();
    int nHour = value.GetHour();
    int nMinute = value.GetMinute();
    switch (nPart) {
    case QXVPartDay:
        nDay = Wrapped(nDay + nDelta, 1, QXVDaysInMonth(nYear, nMonth));
        break;
    case QXVPartMonth: {
        const BOOL bLast = nDay == QXVDaysInMonth(nYear, nMonth);
        nMonth = Wrapped(nMonth + nDelta, 1, 12);
        nDay = DayIn(nYear, nMonth, nDay, bLast);
        break;
    }
    case QXVPartYear:
        nYear += nDelta;
        nDay = DayIn(nYear, nMonth, nDay, FALSE);
        break;
    case QXVPartHour:
        nHour = Wrapped(nHour + nDelta, 0, 23);
        break;
    case QXVPartMinute:
        nMinute = Wrapped(nMinute + nDelta, 0, 59);
        break;
    case QXVPartAmPm:
        nHour = (nHour + 12) % 24;
        break;
    default:
        break;
    }
    return Make(nYear, nMonth, nDay, nHour, nMinute);
}

COleDateTime QXVDateTimePartEdge(const COleDateTime& value, int nPart, BOOL bEnd) {
    const int nYear = value.GetYear();
    int nMonth = value.GetMonth();
    int nDay = value.GetDay();
    int nHour = value.GetHour();
    int nMinute = value.GetMinute();
    switch (nPart) {
    case QXVPartDay:
        nDay = bEnd ? QXVDaysInMonth(nYear, nMonth) : 1;
        break;
    case QXVPartMonth:
        nMonth = bEnd ? 12 : 1;
        nDay = DayIn(nYear, nMonth, nDay, FALSE);
        break;
    case QXVPartHour:
        nHour = bEnd ? 23 : 0;
        break;
    case QXVPartMinute:
        nMinute = bEnd ? 59 : 0;
        break;
    default:
        break;
    }
    return Make(nYear, nMonth, nDay, nHour, nMinute);
}

BOOL QXVTypeDateTimePart(const COleDateTime& value, int nPart, int nNumber, BOOL b24Hour,
                         COleDateTime& result) {
    int nYear = value.GetYear();
    int nMonth = value.GetMonth();
    int nDay = value.GetDay();
    int nHour = value.GetHour();
    int nMinute = value.GetMinute();
    switch (nPart) {
    case QXVPartDay:
        if (nNumber < 1 || nNumber > QXVDaysInMonth(nYear, nMonth))
            return FALSE;
        nDay = nNumber;
        break;
    case QXVPartMonth:
        if (nNumber < 1 || nNumber > 12)
            return FALSE;
        nMonth = nNumber;
        nDay = DayIn(nYear, nMonth, nDay, FALSE);
        break;
    case QXVPartYear:
        if (nNumber < 100 || nNumber > 9999)
            return FALSE;
        nYear = nNumber;
        nDay = DayIn(nYear, nMonth, nDay, FALSE);
        break;
    case QXVPartHour:
        if (b24Hour ? (nNumber < 0 || nNumber > 23) : (nNumber < 1 || nNumber > 12))
            return FALSE;
        nHour = b24Hour ? nNumber : nNumber % 12 + (nHour >= 12 ? 12 : 0);
        break;
    case QXVPartMinute:
        if (nNumber < 0 || nNumber > 59)
            return FALSE;
        nMinute = nNumber;
        break;
    default:
        return FALSE;
    }
    result = Make(nYear, nMonth, nDay, nHour, nMinute);
    return TRUE;
}

int QXVTwoDigitYear(int nDigits, int nWindowLastYear) {
    const int nFirst = nWindowLastYear - 99;
    return nFirst + Wrapped(nDigits - nFirst % 100, 0, 99);
}
