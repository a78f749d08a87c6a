#pragma once
// The system clock and the conversions between FILETIME (100 ns ticks since 1601-01-01 UTC),
// SYSTEMTIME and local time. Local time follows the TZ environment variable as it is at the moment
// of the call, with the zone's rules of the date converted, not of today.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <ctime>

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);

// FALSE for a FILETIME with its top bit set, which no valid time has.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
// FALSE for an impossible date or time of day, or a year outside 1601..30827; wDayOfWeek is ignored.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
// -1, 0 or 1 as the first time is earlier than, equal to or later than the second.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);

namespace platform {

// A FILETIME's two halves as one count of 100 ns ticks, and back, as wire and stored forms keep it.
std::uint64_t FileTimeTicks(const FILETIME& fileTime);
FILETIME FileTimeFromTicks(std::uint64_t ticks);

// A Unix time as FILETIME. Times before 1601 become 1601-01-01 and times beyond the last valid
// FILETIME become that one, since a file's time stamp is shown rather than rejected.
FILETIME FileTimeFromUnix(std::int64_t seconds, long nanoseconds);
// The Unix time of a FILETIME, nanoseconds in 0..999'999'999; false for an invalid FILETIME.
bool UnixFromFileTime(const FILETIME& fileTime, std::int64_t& seconds, long& nanoseconds);

// The local broken-down time of a Unix time under the current TZ; false when it has none.
bool LocalTmFromUnix(std::int64_t seconds, std::tm& local);
// The Unix time of local components (normalised as mktime does; tm_isdst < 0 lets the zone's
// rules decide); false when the components name no representable time.
bool UnixFromLocalTm(std::tm local, std::int64_t& seconds);

} // namespace platform
