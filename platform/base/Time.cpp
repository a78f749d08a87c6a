/*
 * Implements a point in time held as Unix seconds, with conversions to and from calendar fields
 * and formatted text. Calendar input is taken as local time: the FILETIME constructor passes
 * through SYSTEMTIME to the field constructor, which validates and throws on bad input. The
 * reading side goes through GetLocalTm or GetGmtTm and reports failure by null, false, -1 or an
 * empty string instead. Both Format families end in platform::FormatTm.
 */
#include "platform/base/Time.h"

#include "platform/base/Exception.h"
#include "platform/base/FileTime.h"

#include <chrono>
#include <cwchar>
#include <vector>

namespace {

bool IsValidLocalDate(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // The ranges are checked before the casts to unsigned below, so a negative month or day never
    // reaches them.
    if (year < 1900 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() refuses days their month does not have, such as 30 February. A leap second of 60
    // is refused as well.
    return date.ok() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// The member pointer selects local or GMT formatting, and its type picks the LPCWSTR overload. An
// id without a string gives empty text.
CString FormatWithLoadedString(UINT nFormatID, const CTime& time, CString (CTime::*format)(LPCWSTR) const) {
    CString pattern;
    return pattern.LoadString(nFormatID) ? (time.*format)(pattern.GetString()) : CString();
}

SYSTEMTIME LocalSystemTimeOf(const FILETIME& ft) {
    FILETIME local{};
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st))
        AfxThrowInvalidArgException();
    return st;
}

} // namespace

namespace platform {

CString FormatTm(LPCWSTR pszFormat, const std::tm& time) {
    if (pszFormat == nullptr || *pszFormat == L'\0')
        return CString();
    // wcsftime answers 0 both for a result that does not fit and for an empty one, so the buffer
    // grows to a bound that no sensible format reaches and then gives up. The first buffer is on
    // the stack: lists format dates by the ten thousand, and a zeroed heap buffer for each cost
    // more than the formatting.
    constexpr size_t kLimit = 64 * 1024;
    wchar_t first[256];
    std::vector<wchar_t> larger;
    // Sizes double from 256 to 65536, nine tries at most; a format whose result is empty runs
    // through them all.
    for (size_t size = std::size(first); size <= kLimit; size *= 2) {
        if (size > std::size(first))
            larger.resize(size);
        wchar_t* buffer = size > std::size(first) ? larger.data() : first;
        const size_t written = std::wcsftime(buffer, size, pszFormat, &time);
        // The count leaves out the terminator, so it is exactly the string's length.
        if (written > 0)
            return CString(buffer, static_cast<int>(written));
    }
    return CString();
}

} // namespace platform

CTime CTime::GetCurrentTime() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    std::int64_t seconds = 0;
    long nanoseconds = 0;
    platform::UnixFromFileTime(now, seconds, nanoseconds);
    // The fraction of a second is dropped.
    return CTime(seconds);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    if (!IsValidLocalDate(nYear, nMonth, nDay, nHour, nMin, nSec))
        AfxThrowInvalidArgException();
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMin;
    local.tm_sec = nSec;
    // Follows the C convention for tm_isdst: negative leaves the choice to the conversion,
    // positive means daylight time, zero standard time.
    local.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    if (!platform::UnixFromLocalTm(local, m_time))
        AfxThrowInvalidArgException();
}

// The milliseconds of st are ignored, as the time is held in whole seconds.
CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

CTime::CTime(const FILETIME& ft, int nDST) : CTime(LocalSystemTimeOf(ft), nDST) {}

// Fills the caller's structure and returns that same pointer, or nullptr when ptm is null or the
// time cannot be converted.
std::tm* CTime::GetLocalTm(std::tm* ptm) const {
    if (ptm == nullptr || !platform::LocalTmFromUnix(m_time, *ptm))
        return nullptr;
    return ptm;
}

std::tm* CTime::GetGmtTm(std::tm* ptm) const {
    const std::time_t t = static_cast<std::time_t>(m_time);
    if (ptm == nullptr || gmtime_r(&t, ptm) == nullptr)
        return nullptr;
    return ptm;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    std::tm local{};
    // SYSTEMTIME covers the years 1601 to 30827; outside them st is left untouched.
    if (GetLocalTm(&local) == nullptr || local.tm_year < 1601 - 1900 || local.tm_year > 30827 - 1900)
        return false;
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wHour = static_cast<WORD>(local.tm_hour);
    st.wMinute = static_cast<WORD>(local.tm_min);
    st.wSecond = static_cast<WORD>(local.tm_sec);
    st.wMilliseconds = 0;
    return true;
}

// Reads one local calendar field through a member pointer and adds its offset: tm_mon with bias 1
// turns March, stored as 2, into 3. A failed conversion gives -1.
int CTime::Local(int std::tm::*field, int bias) const {
    std::tm local{};
    return GetLocalTm(&local) != nullptr ? local.*field + bias : -1;
}

CString CTime::Format(LPCWSTR pszFormat) const {
    std::tm local{};
    return GetLocalTm(&local) != nullptr ? platform::FormatTm(pszFormat, local) : CString();
}

// Like Format but with the fields in UTC; a time that cannot be converted gives an empty string.
CString CTime::FormatGmt(LPCWSTR pszFormat) const {
    std::tm utc{};
    return GetGmtTm(&utc) != nullptr ? platform::FormatTm(pszFormat, utc) : CString();
}

CString CTime::Format(UINT nFormatID) const {
    return FormatWithLoadedString(nFormatID, *this, &CTime::Format);
}

CString CTime::FormatGmt(UINT nFormatID) const {
    return FormatWithLoadedString(nFormatID, *this, &CTime::FormatGmt);
}
