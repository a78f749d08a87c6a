#pragma once
// CTimeSpan: a signed length of time in whole seconds.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <compare>

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(LONGLONG seconds) : m_timeSpan(seconds) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(((static_cast<LONGLONG>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

    // The components: GetDays() days, GetHours() hours and so on add up to the whole span, each
    // carrying the span's sign.
    LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    LONGLONG GetTimeSpan() const { return m_timeSpan; }

    CTimeSpan operator+(CTimeSpan other) const { return m_timeSpan + other.m_timeSpan; }
    CTimeSpan operator-(CTimeSpan other) const { return m_timeSpan - other.m_timeSpan; }
    CTimeSpan& operator+=(CTimeSpan other) {
        m_timeSpan += other.m_timeSpan;
        return *this;
    }
    CTimeSpan& operator-=(CTimeSpan other) {
        m_timeSpan -= other.m_timeSpan;
        return *this;
    }
    friend bool operator==(CTimeSpan, CTimeSpan) = default;
    friend auto operator<=>(CTimeSpan, CTimeSpan) = default;

    // %D days, %H hours, %M minutes, %S seconds (the last three as two digits), %% a percent sign;
    // anything else is copied as it stands.
    CString Format(LPCWSTR pszFormat) const;
    // The same with a format loaded from a string resource; empty when there is none.
    CString Format(UINT nFormatID) const;

private:
    LONGLONG m_timeSpan = 0;
};
