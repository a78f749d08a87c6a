#pragma once
// CTime: a moment as whole seconds since 1970-01-01 UTC. Its components are those of local time;
// 0 is what callers take as "no time known".

#include "platform/base/String.h"
#include "platform/base/TimeSpan.h"
#include "platform/base/WinTypes.h"

#include <compare>
#include <cstdint>
#include <ctime>

class CTime {
public:
    static CTime GetCurrentTime();

    CTime() = default;
    CTime(std::int64_t time) : m_time(time) {}
    // Local components; nDST < 0 lets the zone's rules decide, 0 means standard time, > 0 summer
    // time. Throws CInvalidArgException for a year outside 1900..3000 or an impossible date or time.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    // Local components; the milliseconds are dropped. Throws as the component constructor does.
    CTime(const SYSTEMTIME& st, int nDST = -1);
    // A UTC time, taken to local components first, so it throws as the component constructor does.
    CTime(const FILETIME& ft, int nDST = -1);

    std::int64_t GetTime() const { return m_time; }
    // Local broken-down time into *ptm; nullptr when there is none.
    std::tm* GetLocalTm(std::tm* ptm) const;
    std::tm* GetGmtTm(std::tm* ptm) const;
    // Local components; false when the time has no SYSTEMTIME form.
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // Local components; -1 when the time has no local form. GetDayOfWeek counts Sunday as 1.
    int GetYear() const { return Local(&std::tm::tm_year, 1900); }
    int GetMonth() const { return Local(&std::tm::tm_mon, 1); }
    int GetDay() const { return Local(&std::tm::tm_mday, 0); }
    int GetHour() const { return Local(&std::tm::tm_hour, 0); }
    int GetMinute() const { return Local(&std::tm::tm_min, 0); }
    int GetSecond() const { return Local(&std::tm::tm_sec, 0); }
    int GetDayOfWeek() const { return Local(&std::tm::tm_wday, 1); }

    // strftime conventions in the process's current C locale; empty when the time has no local form.
    CString Format(LPCWSTR pszFormat) const;
    CString FormatGmt(LPCWSTR pszFormat) const;
    CString Format(UINT nFormatID) const;
    CString FormatGmt(UINT nFormatID) const;

    CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) {
        m_time += span.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan span) {
        m_time -= span.GetTimeSpan();
        return *this;
    }
    friend bool operator==(CTime, CTime) = default;
    friend auto operator<=>(CTime, CTime) = default;

private:
    int Local(int std::tm::*field, int bias) const;

    std::int64_t m_time = 0;
};

namespace platform {
// A broken-down time written with wcsftime in the current C locale.
CString FormatTm(LPCWSTR pszFormat, const std::tm& time);
} // namespace platform
