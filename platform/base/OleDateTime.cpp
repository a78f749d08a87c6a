/*
 * Converts between the OLE date and calendar components, and does arithmetic and comparison on
 * dates and spans. SetDateTime encodes components into the double, and Decode turns it back for
 * the getters and the formatters. Because the double does not run evenly before day 0, sums,
 * differences and comparisons first pass through Linear, and a sum returns through FromLinear. A
 * status travels beside each value, and results combine the statuses of their operands.
 */
#include "platform/base/OleDateTime.h"

#include "platform/base/FileTime.h"
#include "platform/base/Time.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t kSecondsInADay = 86'400;
// 1899-12-30, day 0 of the OLE date, counted from 1970-01-01.
constexpr std::int64_t kOleEpochDay = -25'569;
// Values strictly between these are years 100..9999: the day before 0100-01-01 still counts its
// fraction forward into 0100-01-01, and the last half second of 9999 rounds into the year 10000.
constexpr double kBelowFirst = -657'435.0;
constexpr double kBeyondLast = 2'958'466.0 - 0.5 / 86'400;

bool InRange(DATE dt) {
    // NaN fails both comparisons, so it is out of range as well.
    return dt > kBelowFirst && dt < kBeyondLast;
}

struct Parts {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

// Splits a DATE into components, rounding to the nearest second; false outside years 100..9999.
bool Decode(DATE dt, Parts& parts) {
    // The range test comes first so that the integer cast below only sees day numbers it can hold.
    if (!InRange(dt))
        return false;
    const double whole = std::trunc(dt);
    auto dayNumber = static_cast<std::int64_t>(whole);
    // The fraction counts forward on either side of day 0, hence the absolute value: -1.25 gives
    // day -1 and 21600 seconds, which is 06:00 on 1899-12-29.
    std::int64_t seconds = std::llround(std::fabs(dt - whole) * kSecondsInADay);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes midnight of day
    // 2. Adding one is right for negative days too, as the day number itself follows the calendar.
    if (seconds == kSecondsInADay) {
        ++dayNumber;
        seconds = 0;
    }
    using namespace std::chrono;
    const sys_days day{days{dayNumber + kOleEpochDay}};
    const year_month_day date{day};
    const int year = static_cast<int>(date.year());
    // The carry above may have moved the date, so the year is checked on the rounded result.
    if (year < 100 || year > 9999)
        return false;
    parts.year = year;
    parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
    parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    // c_encoding counts Sunday as 0, while this field counts it as 1.
    parts.dayOfWeek = static_cast<int>(weekday{day}.c_encoding()) + 1;
    parts.dayOfYear = static_cast<int>((day - sys_days{date.year() / January / 1}).count()) + 1;
    return true;
}

// The moment a DATE stands for, on a scale where later is larger.
double Linear(DATE dt) {
    // Turns the backward-stored fraction around: -1.25 becomes -2 + 1.25 = -0.75, a quarter day
    // after -1. Values between -1 and 0 land on day 0, so -0.25 and 0.25 are the same moment.
    return dt >= 0 ? dt : 2 * std::trunc(dt) - dt;
}

DATE FromLinear(double moment) {
    if (moment >= 0)
        return moment;
    // Undoes Linear: -0.75 has floor -1 and fraction 0.25, which is stored as -1.25. Truncating
    // instead of flooring would pick the wrong day.
    const double day = std::floor(moment);
    const double fraction = moment - day;
    return fraction == 0 ? day : day - fraction;
}

bool IsValidDate(const COleDateTime& t) {
    // The value is tested along with the status because m_dt is public and can be set without
    // updating m_status.
    return t.GetStatus() == COleDateTime::valid && InRange(t.m_dt);
}

template <typename Status> Status Combined(Status a, Status b) {
    // Null with valid gives null, but an invalid operand makes the result invalid even beside a
    // null.
    if (a == Status::valid && b == Status::valid)
        return Status::valid;
    return (a == Status::null || b == Status::null) && a != Status::invalid && b != Status::invalid
               ? Status::null
               : Status::invalid;
}

// The two classes have separate enums, and Combined needs both arguments to be of one type.
COleDateTime::DateTimeStatus AsDateStatus(COleDateTimeSpan::DateTimeSpanStatus status) {
    return status == COleDateTimeSpan::valid
               ? COleDateTime::valid
               : (status == COleDateTimeSpan::null ? COleDateTime::null : COleDateTime::invalid);
}

// A span in whole seconds, keeping its sign; 0 for one too long to be a difference of two dates.
std::int64_t SpanSeconds(double span) {
    // The limit keeps llround and the later casts to LONG within range, and a NaN span also gives
    // 0. Division truncates toward zero, so -1.5 days is -129600 seconds, read as -1 day and -12
    // hours.
    return std::fabs(span) < 1e7 ? std::llround(span * kSecondsInADay) : 0;
}

COleDateTime FromLocalSystemTime(const SYSTEMTIME& st) {
    return COleDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// One component of a valid date, -1 otherwise.
int PartOf(const COleDateTime& t, int Parts::*field) {
    Parts parts{};
    // No real component is negative, so -1 cannot be mistaken for one.
    return t.GetStatus() == COleDateTime::valid && Decode(t.m_dt, parts) ? parts.*field : -1;
}

COleDateTime Invalid() {
    COleDateTime t;
    t.SetStatus(COleDateTime::invalid);
    return t;
}

} // namespace

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_span(lDays + ((nHours * 60.0 + nMins) * 60.0 + nSecs) / kSecondsInADay) {}

LONG COleDateTimeSpan::GetDays() const {
    return static_cast<LONG>(SpanSeconds(m_span) / kSecondsInADay);
}

LONG COleDateTimeSpan::GetHours() const {
    return static_cast<LONG>(SpanSeconds(m_span) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const {
    return static_cast<LONG>(SpanSeconds(m_span) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const {
    return static_cast<LONG>(SpanSeconds(m_span) % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const {
    COleDateTimeSpan sum(m_span + other.m_span);
    sum.m_status = Combined(m_status, other.m_status);
    return sum;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const {
    // Going through addition lets operator+ settle the status in one place.
    return *this + -other;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const {
    COleDateTimeSpan negated(-m_span);
    negated.m_status = m_status;
    return negated;
}

COleDateTime COleDateTime::GetCurrentTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return FromLocalSystemTime(now);
}

COleDateTime::COleDateTime(DATE dtSrc) : m_dt(dtSrc) {
    // An out-of-range value stays in m_dt; only the status tells that it is unusable.
    if (!IsValidDate(*this))
        m_status = invalid;
}

COleDateTime::COleDateTime(std::time_t timeSrc) {
    std::tm local{};
    if (!platform::LocalTmFromUnix(timeSrc, local))
        m_status = invalid;
    else
        SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) : COleDateTime(FromLocalSystemTime(systimeSrc)) {}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) {
    FILETIME local{};
    SYSTEMTIME st{};
    // The shift to local time comes before the split into components, so the date may differ from
    // the UTC one.
    if (FileTimeToLocalFileTime(&filetimeSrc, &local) && FileTimeToSystemTime(&local, &st))
        *this = FromLocalSystemTime(st);
    else
        m_status = invalid;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    using namespace std::chrono;
    const bool inRange = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
                         nDay <= 31 && nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 && nSec >= 0 &&
                         nSec <= 59;
    const year_month_day date{year{nYear}, month{static_cast<unsigned>(nMonth)},
                              day{static_cast<unsigned>(nDay)}};
    // The plain limits let 31 April through; date.ok() rejects it, knowing month lengths and leap
    // years.
    if (!inRange || !date.ok()) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    // Subtracting the negative epoch day moves the count to the OLE origin: 1970-01-01 is 0 +
    // 25569.
    const double dayNumber = static_cast<double>(sys_days{date}.time_since_epoch().count() - kOleEpochDay);
    const double fraction = ((nHour * 60.0 + nMin) * 60.0 + nSec) / kSecondsInADay;
    // Before day 0 the fraction is subtracted so that Decode finds it again: 06:00 on 1899-12-29
    // is -1 - 0.25 = -1.25.
    m_dt = dayNumber >= 0 ? dayNumber + fraction : dayNumber - fraction;
    m_status = valid;
    return 0;
}

int COleDateTime::GetYear() const {
    // Each getter decodes m_dt afresh, so a direct change to that field shows at once.
    return PartOf(*this, &Parts::year);
}

int COleDateTime::GetMonth() const {
    return PartOf(*this, &Parts::month);
}

int COleDateTime::GetDay() const {
    return PartOf(*this, &Parts::day);
}

int COleDateTime::GetHour() const {
    return PartOf(*this, &Parts::hour);
}

int COleDateTime::GetMinute() const {
    return PartOf(*this, &Parts::minute);
}

int COleDateTime::GetSecond() const {
    return PartOf(*this, &Parts::second);
}

int COleDateTime::GetDayOfWeek() const {
    return PartOf(*this, &Parts::dayOfWeek);
}

int COleDateTime::GetDayOfYear() const {
    return PartOf(*this, &Parts::dayOfYear);
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const {
    Parts parts{};
    // On failure sysTime is left untouched.
    if (m_status != valid || !Decode(m_dt, parts))
        return FALSE;
    sysTime.wYear = static_cast<WORD>(parts.year);
    sysTime.wMonth = static_cast<WORD>(parts.month);
    sysTime.wDayOfWeek = static_cast<WORD>(parts.dayOfWeek - 1);
    sysTime.wDay = static_cast<WORD>(parts.day);
    sysTime.wHour = static_cast<WORD>(parts.hour);
    sysTime.wMinute = static_cast<WORD>(parts.minute);
    sysTime.wSecond = static_cast<WORD>(parts.second);
    sysTime.wMilliseconds = 0;
    return TRUE;
}

CString COleDateTime::Format(LPCWSTR pszFormat) const {
    Parts parts{};
    if (m_status != valid || !Decode(m_dt, parts))
        return CString();
    std::tm time{};
    time.tm_year = parts.year - 1900;
    time.tm_mon = parts.month - 1;
    time.tm_mday = parts.day;
    time.tm_hour = parts.hour;
    time.tm_min = parts.minute;
    time.tm_sec = parts.second;
    time.tm_wday = parts.dayOfWeek - 1;
    time.tm_yday = parts.dayOfYear - 1;
    // The components carry no zone, so %Z and %z must not claim one.
    time.tm_isdst = -1;
    time.tm_zone = "";
    return platform::FormatTm(pszFormat, time);
}

CString COleDateTime::Format() const {
    Parts parts{};
    if (m_status != valid || !Decode(m_dt, parts))
        return CString();
    // Day zero is recognized after rounding. A value of 0.5 prints as 12:00:00 PM alone, 1.0 as
    // 12/31/1899 alone, and 2.75 as 1/1/1900 6:00:00 PM.
    const bool onDayZero = parts.year == 1899 && parts.month == 12 && parts.day == 30;
    const bool atMidnight = parts.hour == 0 && parts.minute == 0 && parts.second == 0;
    CString date;
    CString time;
    if (!onDayZero)
        date.Format(L"%d/%d/%d", parts.month, parts.day, parts.year);
    // On day zero the time is written even at midnight, so a valid value does not give an empty
    // string. Hours 0 and 12 both show as 12.
    if (onDayZero || !atMidnight)
        time.Format(L"%d:%02d:%02d %s", parts.hour % 12 == 0 ? 12 : parts.hour % 12, parts.minute,
                    parts.second, parts.hour < 12 ? L"AM" : L"PM");
    return date.IsEmpty() || time.IsEmpty() ? date + time : date + L" " + time;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
    // The moments are compared as exact doubles, so two dates that show the same second can still
    // differ. Two invalid dates with equal values are equal here, although operator<= is false for
    // them.
    return m_status == other.m_status && Linear(m_dt) == Linear(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const {
    return IsValidDate(*this) && IsValidDate(other) && Linear(m_dt) < Linear(other.m_dt);
}

bool COleDateTime::operator<=(const COleDateTime& other) const {
    return IsValidDate(*this) && IsValidDate(other) && Linear(m_dt) <= Linear(other.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    const DateTimeStatus status = Combined(m_status, AsDateStatus(span.m_status));
    if (status != valid) {
        COleDateTime result = Invalid();
        result.m_status = status;
        return result;
    }
    // Half a day after -1.25 is -0.75 + 0.5 = -0.25, stored as -1.75, or 18:00 on 1899-12-29.
    // Adding to the raw value would give -0.75, a day too late.
    const COleDateTime sum(FromLinear(Linear(m_dt) + span.m_span));
    // A sum outside the supported years comes back invalid with value 0, not with the value that
    // overran.
    return sum.m_status == valid ? sum : Invalid();
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    // From -1.25 to 0.25 is 0.25 + 0.75 = 1 day, where the raw values would give 1.5.
    COleDateTimeSpan difference(Linear(m_dt) - Linear(other.m_dt));
    if (m_status != valid || other.m_status != valid)
        difference.m_status =
            m_status == null && other.m_status == null ? COleDateTimeSpan::null : COleDateTimeSpan::invalid;
    return difference;
}
