// The date-time picker's arithmetic.

#include "ui/controls/DateTimeMath.h"

#include "ui/controls/CalendarMath.h"

#include <algorithm>
#include <utility>

namespace {

// Changes one part of a date by taking the value apart, altering one field and building a new
// value from the fields. The stepping, edge and typing functions share DateTimeFields for this:
// Field picks the number, Range gives its limits, and FitDay must run before Make once the month
// has changed. Nothing is kept between calls. QXVTwoDigitYear works on plain integers and shares
// only the wrapping.
int Wrapped(int nValue, int nLow, int nHigh) {
    const int nCount = nHigh - nLow + 1;
    // The remainder of a negative number is negative in C++, hence the added nCount: minute 0
    // stepped by -1 gives -1 % 60 = -1, then 59.
    return ((nValue - nLow) % nCount + nCount) % nCount + nLow;
}

// A value taken apart, one field changed, and put together again with 0 seconds.
struct DateTimeFields {
    explicit DateTimeFields(const COleDateTime& value)
        : nYear(value.GetYear()), nMonth(value.GetMonth()), nDay(value.GetDay()), nHour(value.GetHour()),
          nMinute(value.GetMinute()) {}

    COleDateTime Make() const {
        COleDateTime result;
        result.SetDateTime(nYear, nMonth, nDay, nHour, nMinute, 0);
        return result;
    }

    // The field a numbered part shows; null for the parts that are no number.
    int* Field(int nPart) {
        switch (nPart) {
        case QXVPartDay:
            return &nDay;
        case QXVPartMonth:
            return &nMonth;
        case QXVPartYear:
            return &nYear;
        case QXVPartHour:
            return &nHour;
        case QXVPartMinute:
            return &nMinute;
        default:
            return nullptr;
        }
    }

    // The first and last number the part takes: the day within this month, the year within the
    // calendar.
    std::pair<int, int> Range(int nPart) const {
        switch (nPart) {
        case QXVPartDay:
            // The limit depends on the year and month held now, so it must be asked for before
            // either changes.
            return {1, QXVDaysInMonth(nYear, nMonth)};
        case QXVPartMonth:
            return {1, 12};
        case QXVPartYear:
            return {100, 9999};
        case QXVPartHour:
            return {0, 23};
        default:
            // Minutes end up here; callers have already turned away the parts for which Field is
            // null.
            return {0, 59};
        }
    }

    // After a new month or year: the day cut to the month's length, or its last day when bKeepLast.
    void FitDay(BOOL bKeepLast) {
        const int nDays = QXVDaysInMonth(nYear, nMonth);
        nDay = bKeepLast ? nDays : std::min(nDay, nDays);
    }

    int nYear;
    int nMonth;
    int nDay;
    int nHour;
    int nMinute;
};

} // namespace

COleDateTime QXVStepDateTimePart(const COleDateTime& value, int nPart, int nDelta) {
    DateTimeFields fields(value);
    if (nPart == QXVPartAmPm) {
        // nDelta is ignored, as both directions lead to the other half: 9 becomes 21, and 21
        // becomes 9.
        fields.nHour = (fields.nHour + 12) % 24;
    } else if (nPart == QXVPartYear) {
        fields.nYear += nDelta;
        // 29 February 2024 stepped to 2025 becomes the 28th. With FALSE, 28 February 2023 stays
        // the 28th in 2024.
        fields.FitDay(FALSE);
    } else if (int* pField = fields.Field(nPart)) {
        // Must be read before the month changes: 30 April is a last day and steps to 31 May, while
        // 30 May is not and steps to 30 June.
        const BOOL bLastDay = fields.nDay == QXVDaysInMonth(fields.nYear, fields.nMonth);
        const auto [nLow, nHigh] = fields.Range(nPart);
        *pField = Wrapped(*pField + nDelta, nLow, nHigh);
        if (nPart == QXVPartMonth)
            fields.FitDay(bLastDay);
    }
    return fields.Make();
}

COleDateTime QXVDateTimePartEdge(const COleDateTime& value, int nPart, BOOL bEnd) {
    DateTimeFields fields(value);
    // A null pointer leaves the fields alone, so for the year the value comes back with just its
    // seconds cleared.
    int* pField = nPart != QXVPartYear ? fields.Field(nPart) : nullptr;
    if (pField != nullptr) {
        const auto [nLow, nHigh] = fields.Range(nPart);
        *pField = bEnd ? nHigh : nLow;
        if (nPart == QXVPartMonth)
            fields.FitDay(FALSE);
    }
    return fields.Make();
}

BOOL QXVTypeDateTimePart(const COleDateTime& value, int nPart, int nNumber, BOOL b24Hour,
                         COleDateTime& result) {
    DateTimeFields fields(value);
    int* pField = fields.Field(nPart);
    if (pField == nullptr)
        return FALSE;
    // On the 12-hour clock the typed hour is taken modulo 12 and the half comes from the old hour:
    // 12 typed at 15:00 gives 0 + 12 = 12, at 9:00 it gives 0.
    const BOOL b12HourClock = nPart == QXVPartHour && !b24Hour;
    const auto [nLow, nHigh] = b12HourClock ? std::pair{1, 12} : fields.Range(nPart);
    if (nNumber < nLow || nNumber > nHigh)
        return FALSE;
    *pField = b12HourClock ? nNumber % 12 + (fields.nHour >= 12 ? 12 : 0) : nNumber;
    if (nPart == QXVPartMonth || nPart == QXVPartYear)
        fields.FitDay(FALSE);
    result = fields.Make();
    return TRUE;
}

int QXVTwoDigitYear(int nDigits, int nWindowLastYear) {
    const int nFirst = nWindowLastYear - 99;
    // For 2090 nFirst is 1991. Digits 91 give offset 0 and 1991; digits 90 give -1, wrapped to 99,
    // and so 2090; digits 5 give -86, wrapped to 14, and so 2005.
    return nFirst + Wrapped(nDigits - nFirst % 100, 0, 99);
}
