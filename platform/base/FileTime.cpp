/*
 * Reads the clock and converts between FILETIME, Unix time, SYSTEMTIME and local time. The
 * conversions meet in a signed 64-bit tick count, which is why a FILETIME with its top bit set is
 * turned away first. UTC dates are worked out with std::chrono, local ones by the C library's zone
 * rules after a look at TZ. The BOOL functions write their result only once every check has
 * passed, so a failed call leaves the output as it was.
 */
#include "platform/base/FileTime.h"

#include "platform/base/WallClock.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * kSecondsPerDay;
// Exactly 134,774 days of 86,400 seconds, so the division into days below leaves no remainder.
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
constexpr std::int64_t kDaysFrom1601To1970 = kSecondsFrom1601To1970 / kSecondsPerDay;
constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();

FILETIME FileTimeOf(std::int64_t ticks) {
    return platform::FileTimeFromTicks(static_cast<std::uint64_t>(ticks));
}

// The ticks of a valid FILETIME; false when the top bit is set.
bool ValidTicks(const FILETIME* ft, std::int64_t& ticks) {
    if (ft == nullptr || platform::FileTimeTicks(*ft) > static_cast<std::uint64_t>(kMaxTicks))
        return false;
    ticks = static_cast<std::int64_t>(platform::FileTimeTicks(*ft));
    return true;
}

// A zone offset west of UTC can push a time just after the start of 1601 below zero; cast to
// unsigned, it would become a huge time.
bool FileTimeFromTicksChecked(std::int64_t ticks, LPFILETIME out) {
    if (ticks < 0)
        return false;
    *out = FileTimeOf(ticks);
    return true;
}

// Makes the C library read the zone again in case TZ has changed since it last did. With TZ set,
// tzset() costs little when the name is unchanged; with TZ unset it examines the zone file on every
// call, microseconds for each file time shown, so then it only runs when TZ was set at the last look.
void FollowTimeZoneChanges() {
    // Starting as true makes the first call read the zone even when TZ is unset.
    static std::atomic<bool> zoneWasSet{true};
    const bool zoneIsSet = std::getenv("TZ") != nullptr;
    // The exchange yields the previous state, so removing TZ still causes one more read. With TZ
    // set, then unset for two calls, tzset() runs, runs and is skipped.
    if (zoneWasSet.exchange(zoneIsSet) || zoneIsSet)
        tzset();
}

} // namespace

namespace platform {

std::uint64_t FileTimeTicks(const FILETIME& fileTime) {
    // Widened before the shift, since a 32-bit value cannot be shifted by 32.
    return (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

FILETIME FileTimeFromTicks(std::uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

FILETIME FileTimeFromUnix(std::int64_t seconds, long nanoseconds) {
    // Far outside the range already: settled before the nanoseconds are carried, which could overflow.
    constexpr std::int64_t kFar = kMaxTicks / kTicksPerSecond;
    if (seconds < -kFar || seconds > kFar)
        return FileTimeOf(seconds < 0 ? 0 : kMaxTicks);
    seconds += nanoseconds / 1'000'000'000;
    nanoseconds %= 1'000'000'000;
    // The remainder takes the sign of its operand, so a negative one borrows a second: 5 s and -1
    // ns become 4 s and 999,999,999 ns.
    if (nanoseconds < 0) {
        --seconds;
        nanoseconds += 1'000'000'000;
    }
    if (seconds < -kSecondsFrom1601To1970)
        return FileTimeOf(0);
    if (seconds > kMaxTicks / kTicksPerSecond - kSecondsFrom1601To1970)
        return FileTimeOf(kMaxTicks);
    const std::int64_t whole = (seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
    const std::int64_t fraction = nanoseconds / 100;
    // After the last whole second only 4,775,807 ticks are left, so a larger fraction would
    // overflow. Subtracting in the test avoids that sum.
    return FileTimeOf(whole > kMaxTicks - fraction ? kMaxTicks : whole + fraction);
}

bool UnixFromFileTime(const FILETIME& fileTime, std::int64_t& seconds, long& nanoseconds) {
    std::int64_t ticks = 0;
    if (!ValidTicks(&fileTime, ticks))
        return false;
    // Ticks count from 1601 and are not negative here, so the fraction stays positive before 1970
    // too: one tick before 1970 gives -1 s and 999,999,900 ns.
    seconds = ticks / kTicksPerSecond - kSecondsFrom1601To1970;
    nanoseconds = static_cast<long>(ticks % kTicksPerSecond) * 100;
    return true;
}

bool LocalTmFromUnix(std::int64_t seconds, std::tm& local) {
    // localtime_r reads TZ only once per process unless told to look again.
    FollowTimeZoneChanges();
    const std::time_t t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, &local) != nullptr;
}

// Taken by value because mktime rewrites the components as it normalises them.
bool UnixFromLocalTm(std::tm local, std::int64_t& seconds) {
    FollowTimeZoneChanges();
    // mktime's -1 is also a valid time (one second before 1970); an untouched weekday tells them apart.
    local.tm_wday = -1;
    const std::time_t t = mktime(&local);
    if (t == static_cast<std::time_t>(-1) && local.tm_wday == -1)
        return false;
    seconds = t;
    return true;
}

} // namespace platform

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
    if (lpSystemTimeAsFileTime == nullptr)
        return;
    *lpSystemTimeAsFileTime =
        platform::FileTimeFromTicks(static_cast<std::uint64_t>(platform::WallClock::NowTicks()));
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    FileTimeToSystemTime(&now, lpSystemTime);
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
    FILETIME now{};
    FILETIME local{};
    GetSystemTimeAsFileTime(&now);
    // When the local time cannot be formed, the caller's structure is left unwritten.
    if (FileTimeToLocalFileTime(&now, &local))
        FileTimeToSystemTime(&local, lpSystemTime);
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
    std::int64_t ticks = 0;
    if (lpSystemTime == nullptr || !ValidTicks(lpFileTime, ticks))
        return FALSE;
    using namespace std::chrono;
    // Tick 0 is day -134,774 counted from 1970, which is Monday 1 January 1601.
    const sys_days day{days{ticks / kTicksPerDay - kDaysFrom1601To1970}};
    const year_month_day date{day};
    const std::int64_t inDay = ticks % kTicksPerDay;
    lpSystemTime->wYear = static_cast<WORD>(static_cast<int>(date.year()));
    lpSystemTime->wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
    lpSystemTime->wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
    // c_encoding counts from Sunday as 0, so that Monday gives 1.
    lpSystemTime->wDayOfWeek = static_cast<WORD>(weekday{day}.c_encoding());
    lpSystemTime->wHour = static_cast<WORD>(inDay / (kTicksPerSecond * 3600));
    // At 13:45:30 the day is 825 whole minutes old, and 825 % 60 leaves 45.
    lpSystemTime->wMinute = static_cast<WORD>(inDay / (kTicksPerSecond * 60) % 60);
    lpSystemTime->wSecond = static_cast<WORD>(inDay / kTicksPerSecond % 60);
    lpSystemTime->wMilliseconds = static_cast<WORD>(inDay / kTicksPerMillisecond % 1000);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
    if (lpSystemTime == nullptr || lpFileTime == nullptr)
        return FALSE;
    const SYSTEMTIME& st = *lpSystemTime;
    using namespace std::chrono;
    const year_month_day date{year{st.wYear}, month{st.wMonth}, day{st.wDay}};
    // The date type can hold 30 February, so ok() must pass before the conversion to days. 30827
    // is the last year that fits whole into the signed tick range, which keeps the sum below from
    // overflowing.
    if (st.wYear < 1601 || st.wYear > 30827 || !date.ok() || st.wHour > 23 || st.wMinute > 59 ||
        st.wSecond > 59 || st.wMilliseconds > 999)
        return FALSE;
    const std::int64_t dayNumber = sys_days{date}.time_since_epoch().count() + kDaysFrom1601To1970;
    const std::int64_t seconds = st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
    *lpFileTime = FileTimeOf(dayNumber * kTicksPerDay + seconds * kTicksPerSecond +
                             st.wMilliseconds * kTicksPerMillisecond);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
    std::int64_t ticks = 0;
    std::tm local{};
    if (lpLocalFileTime == nullptr || !ValidTicks(lpFileTime, ticks) ||
        !platform::LocalTmFromUnix(ticks / kTicksPerSecond - kSecondsFrom1601To1970, local))
        return FALSE;
    // tm_gmtoff is the offset in seconds east of UTC at that very instant, daylight saving
    // included; one hour is 36,000,000,000 ticks.
    const std::int64_t offset = static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    // Tested before the addition, as signed overflow is undefined. A sum below zero is caught in
    // the next call.
    if (offset > 0 && ticks > kMaxTicks - offset)
        return FALSE;
    return FileTimeFromTicksChecked(ticks + offset, lpLocalFileTime);
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
    std::int64_t ticks = 0;
    if (lpFileTime == nullptr || !ValidTicks(lpLocalFileTime, ticks))
        return FALSE;
    // The local clock reading, spelled out as components, is what the zone's rules turn back into UTC.
    const std::time_t localAsUtc = static_cast<std::time_t>(ticks / kTicksPerSecond - kSecondsFrom1601To1970);
    std::tm components{};
    std::int64_t utcSeconds = 0;
    // gmtime_r applies no zone, so the fields repeat the local clock reading unchanged.
    if (gmtime_r(&localAsUtc, &components) == nullptr)
        return FALSE;
    // gmtime_r sets this to 0, which would declare standard time and shift summer readings.
    components.tm_isdst = -1;
    if (!platform::UnixFromLocalTm(components, utcSeconds))
        return FALSE;
    const std::int64_t utcWhole = utcSeconds + kSecondsFrom1601To1970;
    // Stopping one second short of the limit leaves room for any fraction added below.
    if (utcWhole < 0 || utcWhole > kMaxTicks / kTicksPerSecond - 1)
        return FALSE;
    // The zone rules saw whole seconds only, so the part below a second is put back here.
    return FileTimeFromTicksChecked(utcWhole * kTicksPerSecond + ticks % kTicksPerSecond, lpFileTime);
}

// Both pointers must be non-null. The comparison is unsigned, so a value with its top bit set
// ranks after every valid time.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
    const std::uint64_t a = platform::FileTimeTicks(*lpFileTime1);
    const std::uint64_t b = platform::FileTimeTicks(*lpFileTime2);
    return a < b ? -1 : (a > b ? 1 : 0);
}
