#pragma once
// COleDateTime: the OLE date, days since 1899-12-30 00:00 with the time of day as the fraction.
// Before that day the whole part counts back but the fraction still runs forward from midnight
// (-1.25 is 1899-12-29 06:00), so ordering and arithmetic work on the actual moment, never on the
// raw double. Years 100..9999; components are exact to the second.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <ctime>

// A length of time in days, the fraction being part of a day.
class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    // The components of the span rounded to whole seconds, each carrying the span's sign.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    bool operator==(const COleDateTimeSpan& other) const {
        return m_status == other.m_status && m_span == other.m_span;
    }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // The local time now.
    static COleDateTime GetCurrentTime();

    COleDateTime() = default;
    // Invalid when the value lies outside the years 100..9999.
    COleDateTime(DATE dtSrc);
    // Local components of a Unix time.
    COleDateTime(std::time_t timeSrc);
    // The milliseconds are dropped.
    COleDateTime(const SYSTEMTIME& systimeSrc);
    // A UTC time, shown as local time.
    COleDateTime(const FILETIME& filetimeSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // 0 on success; 1 and status invalid for a component out of range.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    // The time of day on 1899-12-30, the day whose value is 0.
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // -1 when not valid. GetDayOfWeek counts Sunday as 1, GetDayOfYear 1 January as 1.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;
    int GetDayOfYear() const;
    BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;

    // strftime conventions in the current C locale; empty when not valid.
    CString Format(LPCWSTR pszFormat) const;
    // "M/D/YYYY h:mm:ss AM", without the time at midnight and without the date on 1899-12-30;
    // empty when not valid.
    CString Format() const;

    // Equal in status and moment.
    bool operator==(const COleDateTime& other) const;
    // False whenever either side is not valid, so a range test rejects a time that is not known.
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const;
    bool operator>=(const COleDateTime& other) const { return other <= *this; }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const { return *this + -span; }
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};
