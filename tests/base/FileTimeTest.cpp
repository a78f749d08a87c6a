/*
 * Checks the conversions between FILETIME ticks, Unix times, SYSTEMTIME fields and local time,
 * along with comparison and the clock. A FILETIME counts steps of 100 nanoseconds from the start
 * of 1601 in two 32-bit halves. The tests join and split those halves with their own helpers, so
 * that the platform's versions are checked against something independent. Local time depends on
 * the process's time zone, so the tests that convert to it hold a ScopedTimeZone while they do.
 */
#include "platform/base/FileTime.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ctime>

namespace {

// The cast to DWORD keeps the lower 32 bits, and the shift brings down the upper ones.
FILETIME Ft(std::uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
std::uint64_t Ticks(const FILETIME& ft) {
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// The third field, the day of the week, is left 0 even where that is wrong. SystemTimeToFileTime
// works from the date and ignores it.
SYSTEMTIME St(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return SYSTEMTIME{static_cast<WORD>(y), static_cast<WORD>(mo), 0,
                      static_cast<WORD>(d), static_cast<WORD>(h),  static_cast<WORD>(mi),
                      static_cast<WORD>(s), static_cast<WORD>(ms)};
}

// The 11,644,473,600 seconds from 1601 to 1970, at 10,000,000 ticks a second.
constexpr std::uint64_t kUnixEpochTicks = 116'444'736'000'000'000;
// The first tick count that the conversions refuse, so kTopBit - 1 is the largest valid time.
constexpr std::uint64_t kTopBit = 1ull << 63;

// Leaves out the day of the week, which the callers check themselves where it matters.
void ExpectSystemTime(const SYSTEMTIME& st, int y, int mo, int d, int h, int mi, int s, int ms) {
    EXPECT_EQ(st.wYear, y);
    EXPECT_EQ(st.wMonth, mo);
    EXPECT_EQ(st.wDay, d);
    EXPECT_EQ(st.wHour, h);
    EXPECT_EQ(st.wMinute, mi);
    EXPECT_EQ(st.wSecond, s);
    EXPECT_EQ(st.wMilliseconds, ms);
}

} // namespace

TEST(FileTimeTest, ConvertsUnixTimesBothWays) {
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(0, 0)), kUnixEpochTicks);
    // One second is 10,000,000 ticks and 500 nanoseconds are 5 more. The next two cases give
    // nanoseconds outside 0 to 999,999,999, which carry into the seconds: 10 s less 100 ns is
    // 99,999,999 ticks, and -1 s plus 2 s is one second after the epoch.
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(1, 500)), kUnixEpochTicks + 10'000'005);
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(10, -100)), kUnixEpochTicks + 99'999'999);
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(-1, 2'000'000'000)), kUnixEpochTicks + 10'000'000);
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(5'000'000'000, 0)), kUnixEpochTicks + 50'000'000'000'000'000);

    std::int64_t seconds = 0;
    long nanoseconds = 0;
    // One tick before the epoch is -1 second plus 999,999,900 nanoseconds. Seconds round down, so
    // that the nanoseconds are not negative.
    ASSERT_TRUE(platform::UnixFromFileTime(Ft(kUnixEpochTicks - 1), seconds, nanoseconds));
    EXPECT_EQ(seconds, -1);
    EXPECT_EQ(nanoseconds, 999'999'900);
    ASSERT_TRUE(platform::UnixFromFileTime(platform::FileTimeFromUnix(5'000'000'000, 123'456'700), seconds,
                                           nanoseconds));
    EXPECT_EQ(seconds, 5'000'000'000);
    EXPECT_EQ(nanoseconds, 123'456'700);
    EXPECT_FALSE(platform::UnixFromFileTime(Ft(kTopBit), seconds, nanoseconds));
}

// The halves must not swap or lose the top bit on the way, which would move a time by centuries.
TEST(FileTimeTest, JoinsAndSplitsTicks) {
    // 0xFFFFFFFF and 0x100000000 lie on either side of the border between the halves, and the last
    // two values have the top bit set.
    for (const std::uint64_t ticks : {std::uint64_t{0}, kUnixEpochTicks, std::uint64_t{0xFFFFFFFF},
                                      std::uint64_t{0x100000000}, kTopBit | 5, ~std::uint64_t{0}}) {
        const FILETIME ft = platform::FileTimeFromTicks(ticks);
        EXPECT_EQ(ft.dwLowDateTime, static_cast<DWORD>(ticks));
        EXPECT_EQ(ft.dwHighDateTime, static_cast<DWORD>(ticks >> 32));
        EXPECT_EQ(platform::FileTimeTicks(ft), ticks);
    }
}

TEST(FileTimeTest, ClampsUnixTimesOutsideTheFileTimeRange) {
    // 20,000,000,000 seconds before 1970 lies before 1601, so the result stops at 0.
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(-20'000'000'000, 0)), 0u);
    // Multiplying such a count of seconds into ticks would overflow 64 bits, so the range has to
    // be checked before the arithmetic.
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(INT64_MAX, 999'999'999)), kTopBit - 1);
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(INT64_MAX, LONG_MAX)), kTopBit - 1);
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(INT64_MIN, LONG_MIN)), 0u);
    // Here the seconds alone still fit: the range ends 0.4775807 s into this last second. Only the
    // added nanoseconds go past it, so a check of the seconds by themselves would miss the case.
    EXPECT_EQ(Ticks(platform::FileTimeFromUnix(922'337'203'685 - 11'644'473'600, 999'999'999)), kTopBit - 1);
}

TEST(FileTimeTest, SplitsFileTimesIntoSystemTimes) {
    SYSTEMTIME st{};
    const FILETIME zero = Ft(0);
    ASSERT_TRUE(FileTimeToSystemTime(&zero, &st));
    ExpectSystemTime(st, 1601, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(st.wDayOfWeek, 1); // a Monday

    const FILETIME friday = Ft(133'489'316'967'890'000);
    ASSERT_TRUE(FileTimeToSystemTime(&friday, &st));
    ExpectSystemTime(st, 2024, 1, 5, 12, 34, 56, 789);
    EXPECT_EQ(st.wDayOfWeek, 5);

    // The last valid time ends in .4775807 seconds, and the part below a millisecond is cut off,
    // not rounded up to 478.
    const FILETIME last = Ft(kTopBit - 1);
    ASSERT_TRUE(FileTimeToSystemTime(&last, &st));
    ExpectSystemTime(st, 30828, 9, 14, 2, 48, 5, 477);

    const SYSTEMTIME untouched = St(2000, 1, 1);
    // Filled with a known date first, so that a refused conversion that still wrote to its target
    // would show.
    st = untouched;
    const FILETIME topBit = Ft(kTopBit);
    EXPECT_FALSE(FileTimeToSystemTime(&topBit, &st));
    EXPECT_EQ(st.wYear, untouched.wYear);
    EXPECT_FALSE(FileTimeToSystemTime(nullptr, &st));
}

TEST(FileTimeTest, BuildsFileTimesFromValidSystemTimesOnly) {
    FILETIME ft{};
    const SYSTEMTIME friday = St(2024, 1, 5, 12, 34, 56, 789);
    ASSERT_TRUE(SystemTimeToFileTime(&friday, &ft));
    EXPECT_EQ(Ticks(ft), 133'489'316'967'890'000u);
    const SYSTEMTIME first = St(1601, 1, 1);
    ASSERT_TRUE(SystemTimeToFileTime(&first, &ft));
    EXPECT_EQ(Ticks(ft), 0u);
    const SYSTEMTIME leapDay = St(2024, 2, 29, 23, 59, 59, 999);
    EXPECT_TRUE(SystemTimeToFileTime(&leapDay, &ft));
    // Year 30827 is the last one accepted in this direction, although the ticks themselves reach
    // into September 30828, as the test above shows.
    const SYSTEMTIME lastDay = St(30827, 12, 31, 23, 59, 59, 999);
    EXPECT_TRUE(SystemTimeToFileTime(&lastDay, &ft));

    // Each entry breaks one rule. 2023 is no leap year, and 1900 is none either, as a century not
    // divisible by 400. The years 1600 and 30828 lie just outside the accepted range.
    const SYSTEMTIME invalid[] = {
        St(2024, 2, 31),
        St(2023, 2, 29),
        St(1900, 2, 29),
        St(1600, 12, 31),
        St(30828, 1, 1),
        St(2024, 0, 1),
        St(2024, 13, 1),
        St(2024, 4, 31),
        St(2024, 1, 0),
        St(2024, 1, 1, 24),
        St(2024, 1, 1, 0, 60),
        St(2024, 1, 1, 0, 0, 60),
        St(2024, 1, 1, 0, 0, 0, 1000),
    };
    for (const SYSTEMTIME& st : invalid) {
        // Set anew for each case, so that a write by any refused call is noticed.
        ft = Ft(42);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        EXPECT_EQ(Ticks(ft), 42u);
    }
}

TEST(FileTimeTest, ComparesAsUnsignedSixtyFourBitCounts) {
    // In the last two cases the low halves alone would give the opposite answer: 0xFFFFFFFF is
    // above 0, yet 0xFFFFFFFF ticks are fewer than 0x100000000. The high half has to decide first.
    const struct {
        std::uint64_t a, b;
        LONG expected;
    } cases[] = {
        {0, 0, 0},
        {1, 0, 1},
        {0, 1, -1},
        {0xFFFFFFFFull, 0x100000000ull, -1},
        {0x200000000ull, 0x1FFFFFFFFull, 1},
    };
    for (const auto& c : cases) {
        const FILETIME a = Ft(c.a), b = Ft(c.b);
        EXPECT_EQ(CompareFileTime(&a, &b), c.expected) << c.a << " vs " << c.b;
    }
}

// Local conversions under several zones, each checked in winter and summer, and one date whose
// summer-time rules differ from today's.
TEST(FileTimeTest, ConvertsToAndFromLocalTimeWithTheRulesOfTheDate) {
    // Berlin changes at 01:00 UTC on 31 March 2024, so one second takes the local time from
    // 01:59:59 to 03:00:00. New York on 20 March is four hours behind UTC in 2024 but five in
    // 2006, when summer time began only in April. The CET entry spells its rules out in the zone
    // string instead of naming a zone.
    const struct {
        const char* zone;
        SYSTEMTIME utc;
        SYSTEMTIME local;
    } cases[] = {
        {"Europe/Berlin", St(2024, 1, 15, 12, 0, 0, 250), St(2024, 1, 15, 13, 0, 0, 250)},
        {"Europe/Berlin", St(2024, 7, 15, 12, 0, 0, 250), St(2024, 7, 15, 14, 0, 0, 250)},
        {"Europe/Berlin", St(2024, 3, 31, 0, 59, 59), St(2024, 3, 31, 1, 59, 59)},
        {"Europe/Berlin", St(2024, 3, 31, 1, 0, 0), St(2024, 3, 31, 3, 0, 0)},
        {"America/New_York", St(2024, 1, 15, 12, 0, 0), St(2024, 1, 15, 7, 0, 0)},
        {"America/New_York", St(2024, 7, 15, 12, 0, 0), St(2024, 7, 15, 8, 0, 0)},
        {"America/New_York", St(2024, 3, 20, 12, 0, 0), St(2024, 3, 20, 8, 0, 0)},
        {"America/New_York", St(2006, 3, 20, 12, 0, 0), St(2006, 3, 20, 7, 0, 0)},
        {"America/New_York", St(2024, 1, 1, 2, 0, 0), St(2023, 12, 31, 21, 0, 0)},
        {"CET-1CEST,M3.5.0,M10.5.0/3", St(2024, 7, 15, 12, 0, 0), St(2024, 7, 15, 14, 0, 0)},
        {"UTC", St(2024, 7, 15, 12, 0, 0), St(2024, 7, 15, 12, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.utc.wYear << "-" << c.utc.wMonth << "-"
                                        << c.utc.wDay << " " << c.utc.wHour << ":" << c.utc.wMinute);
        // Has to be in place before the conversions and ends with each round, so that no zone
        // reaches the next case.
        const testsupport::ScopedTimeZone zone(c.zone);
        FILETIME utc{}, expectedLocal{}, local{}, back{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &utc));
        ASSERT_TRUE(SystemTimeToFileTime(&c.local, &expectedLocal));
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        EXPECT_EQ(Ticks(local), Ticks(expectedLocal));
        // The way back has one answer for each case, since none of the local times falls into the
        // hour that is repeated in autumn.
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(Ticks(back), Ticks(utc));
    }
}

TEST(FileTimeTest, FollowsTheSystemZoneAgainOnceTzIsRemoved) {
    // 15 July 2024, 12:00 UTC, when Berlin is on summer time and two hours ahead.
    const FILETIME summer = platform::FileTimeFromUnix(1'721'044'800, 0);
    FILETIME before{}, after{}, inBerlin{};
    {
        const testsupport::ScopedTimeZone unset(nullptr);
        ASSERT_TRUE(FileTimeToLocalFileTime(&summer, &before));
    }
    {
        const testsupport::ScopedTimeZone berlin("Europe/Berlin");
        ASSERT_TRUE(FileTimeToLocalFileTime(&summer, &inBerlin));
        EXPECT_EQ(Ticks(inBerlin) - Ticks(summer), 2 * 3600 * 10'000'000ull);
    }
    // The machine's own zone is not known here, so the result can only be compared with the one
    // taken before Berlin was set. A zone remembered from the block above would show as a
    // difference.
    const testsupport::ScopedTimeZone unset(nullptr);
    ASSERT_TRUE(FileTimeToLocalFileTime(&summer, &after));
    EXPECT_EQ(Ticks(after), Ticks(before));
}

TEST(FileTimeTest, RefusesLocalConversionsThatLeaveTheRange) {
    // New York lies behind UTC, so the local time for tick 0 would fall before 1601, which a
    // FILETIME cannot hold.
    const testsupport::ScopedTimeZone zone("America/New_York");
    FILETIME out = Ft(42);
    const FILETIME zero = Ft(0);
    EXPECT_FALSE(FileTimeToLocalFileTime(&zero, &out));
    const FILETIME topBit = Ft(kTopBit);
    EXPECT_FALSE(FileTimeToLocalFileTime(&topBit, &out));
    EXPECT_FALSE(LocalFileTimeToFileTime(&topBit, &out));
    EXPECT_EQ(Ticks(out), 42u);
}

TEST(FileTimeTest, ReadsTheClock) {
    const testsupport::ScopedTimeZone zone("Europe/Berlin");
    // Whole seconds are taken on both sides of the reading, which must then lie between them.
    const std::int64_t before = std::time(nullptr);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::int64_t after = std::time(nullptr);
    std::int64_t seconds = 0;
    long nanoseconds = 0;
    ASSERT_TRUE(platform::UnixFromFileTime(now, seconds, nanoseconds));
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);

    SYSTEMTIME utc{}, local{};
    // The two clocks are read one after the other, so they are compared with some tolerance and
    // not for equality.
    GetSystemTime(&utc);
    GetLocalTime(&local);
    FILETIME utcTicks{}, localTicks{}, localFromUtc{};
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &utcTicks));
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTicks));
    ASSERT_TRUE(FileTimeToLocalFileTime(&utcTicks, &localFromUtc));
    // The unsigned difference wraps if the local reading is the smaller one, and the cast turns it
    // back into a small negative number.
    const auto drift = static_cast<std::int64_t>(Ticks(localTicks) - Ticks(localFromUtc));
    EXPECT_LT(drift < 0 ? -drift : drift, 50'000'000); // five seconds, for a slow machine
}
