/*
 * Checks a time kept as whole seconds since 1970 against the local calendar: building it from
 * components, file times and system times, reading it back, adding spans and formatting. Results
 * that go through local time depend on the process's zone, so these tests first pin one with a
 * scoped guard. Expected values are fixed UTC seconds, which makes a wrong offset visible.
 */
#include "platform/base/Time.h"
#include "platform/base/Exception.h"
#include "platform/base/FileTime.h"
#include "tests/support/Printers.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The third field is the day of the week, which SystemTimeToFileTime ignores, so 0 will do.
// EXPECT_TRUE is used because an ASSERT cannot leave a function that returns a value.
FILETIME UtcFileTime(int y, int mo, int d, int h, int mi, int s) {
    const SYSTEMTIME st{
        static_cast<WORD>(y),  static_cast<WORD>(mo), 0, static_cast<WORD>(d), static_cast<WORD>(h),
        static_cast<WORD>(mi), static_cast<WORD>(s),  0};
    FILETIME ft{};
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
    return ft;
}

} // namespace

TEST(TimeTest, BuildsFromLocalComponentsUnderTheCurrentZone) {
    // Two instants seen from several zones: 1'704'452'400 is 11:00 UTC in January, which is 12:00
    // in Berlin and 6:00 in New York; 1'721'044'800 is 12:00 UTC in July, which is 14:00 and 8:00
    // there under summer time.
    const struct {
        const char* zone;
        int year, month, day, hour;
        std::int64_t expected;
    } cases[] = {
        {"Europe/Berlin", 2024, 1, 5, 12, 1'704'452'400},
        {"Europe/Berlin", 2024, 7, 15, 14, 1'721'044'800},
        {"America/New_York", 2024, 1, 5, 6, 1'704'452'400},
        {"America/New_York", 2024, 7, 15, 8, 1'721'044'800},
        {"UTC", 2024, 7, 15, 12, 1'721'044'800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.month);
        // The zone must be in force before the time is built and until its hour and day have been
        // read.
        const testsupport::ScopedTimeZone zone(c.zone);
        const CTime t(c.year, c.month, c.day, c.hour, 0, 0);
        EXPECT_EQ(t.GetTime(), c.expected);
        EXPECT_EQ(t.GetHour(), c.hour);
        EXPECT_EQ(CTime(c.expected).GetDay(), c.day);
    }
}

TEST(TimeTest, HonoursAnExplicitSummerTimeFlag) {
    const testsupport::ScopedTimeZone zone("Europe/Berlin");
    const CTime standard(2024, 1, 5, 12, 0, 0, 0);
    const CTime summer(2024, 1, 5, 12, 0, 0, 1);
    // Flag 0 reads noon as UTC+1, so 11:00 UTC; flag 1 reads it as UTC+2, so 10:00 UTC, an hour
    // earlier.
    EXPECT_EQ((standard - summer).GetTotalSeconds(), 3600);
}

TEST(TimeTest, ThrowsForComponentsOutOfRange) {
    const testsupport::ScopedTimeZone zone("UTC");
    // Each row breaks one limit: years outside 1900 to 3000, months 0 and 13, days the month
    // lacks, hours -1 and 24, minute 60 and second 60.
    const struct {
        int y, mo, d, h, mi, s;
    } cases[] = {
        {1899, 12, 31, 23, 59, 59}, {3001, 1, 1, 0, 0, 0},  {2024, 0, 1, 0, 0, 0},  {2024, 13, 1, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0},      {2023, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, -1, 0, 0},     {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
    };
    for (const auto& c : cases)
        EXPECT_THROW(CTime(c.y, c.mo, c.d, c.h, c.mi, c.s), CInvalidArgException)
            << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_NO_THROW(CTime(1900, 1, 1, 0, 0, 0));
    EXPECT_NO_THROW(CTime(3000, 12, 31, 23, 59, 59));
    EXPECT_NO_THROW(CTime(2024, 2, 29, 0, 0, 0));
}

TEST(TimeTest, BuildsFromFileTimesThroughLocalTime) {
    {
        const testsupport::ScopedTimeZone zone("Europe/Berlin");
        const CTime t(UtcFileTime(2024, 7, 15, 12, 0, 0));
        EXPECT_EQ(t.GetTime(), 1'721'044'800);
        EXPECT_EQ(t.GetHour(), 14);
        // Already 1900 in Berlin, still 1899 in UTC: the local year is what counts.
        EXPECT_EQ(CTime(UtcFileTime(1899, 12, 31, 23, 30, 0)).GetYear(), 1900);
        // 23:30 UTC is 00:30 on 1 January 3001 in Berlin, one year too late; under UTC the same
        // file time is accepted below.
        EXPECT_THROW(CTime(UtcFileTime(3000, 12, 31, 23, 30, 0)), CInvalidArgException);
    }
    const testsupport::ScopedTimeZone zone("UTC");
    EXPECT_THROW(CTime(UtcFileTime(1899, 12, 31, 23, 30, 0)), CInvalidArgException);
    // A zero file time means 1 January 1601, before the first accepted year.
    EXPECT_THROW(CTime(FILETIME{0, 0}), CInvalidArgException);
    EXPECT_THROW(CTime(FILETIME{0, 0x80000000u}), CInvalidArgException);
    EXPECT_EQ(CTime(UtcFileTime(3000, 12, 31, 23, 30, 0)).GetYear(), 3000);
}

TEST(TimeTest, BuildsFromSystemTimeAndGivesItBack) {
    const testsupport::ScopedTimeZone zone("America/New_York");
    // The day of the week is given as 0, a Sunday, though the date is a Monday: it reads back as
    // 1, so it is worked out from the date. The 999 milliseconds are dropped, as the time counts
    // whole seconds.
    const SYSTEMTIME st{2024, 7, 0, 15, 8, 9, 10, 999};
    const CTime t(st);
    SYSTEMTIME back{};
    ASSERT_TRUE(t.GetAsSystemTime(back));
    EXPECT_EQ(back.wYear, 2024);
    EXPECT_EQ(back.wMonth, 7);
    EXPECT_EQ(back.wDay, 15);
    EXPECT_EQ(back.wDayOfWeek, 1);
    EXPECT_EQ(back.wHour, 8);
    EXPECT_EQ(back.wMinute, 9);
    EXPECT_EQ(back.wSecond, 10);
    EXPECT_EQ(back.wMilliseconds, 0);
    EXPECT_EQ(t.GetDayOfWeek(), 2); // Monday, counting Sunday as 1
}

TEST(TimeTest, HandlesTimesBeyondThirtyTwoBits) {
    const testsupport::ScopedTimeZone zone("UTC");
    const CTime t(5'000'000'000);
    EXPECT_EQ(t.GetYear(), 2128);
    EXPECT_EQ(t.GetMonth(), 6);
    EXPECT_EQ(t.GetDay(), 11);
    EXPECT_EQ(t.Format(L"%H:%M:%S"), L"08:53:20");
    const CTime later = t + CTimeSpan(5'000'000'000);
    EXPECT_EQ(later.GetTime(), 10'000'000'000);
    EXPECT_EQ((later - t).GetTotalSeconds(), 5'000'000'000);
    EXPECT_LT(t, later);
    EXPECT_EQ(later - CTimeSpan(5'000'000'000), t);
    EXPECT_EQ(CTime(2128, 6, 11, 8, 53, 20), t);
}

TEST(TimeTest, FormatsLocalAndUniversalTime) {
    const testsupport::ScopedTimeZone zone("Europe/Berlin");
    const CTime t(1'704'454'496); // 2024-01-05 11:34:56 UTC
    EXPECT_EQ(t.Format(L"%b, %d, %Y"), L"Jan, 05, 2024");
    EXPECT_EQ(t.Format(L"%H:%M:%S %A"), L"12:34:56 Friday");
    EXPECT_EQ(t.FormatGmt(L"%H:%M:%S"), L"11:34:56");
    EXPECT_EQ(t.Format(L""), L"");

    CString longFormat, expected;
    // The result is 200 * 5 = 1'000 characters long, so a short fixed buffer could not hold it.
    for (int i = 0; i < 200; ++i) {
        longFormat += L"%Y-";
        expected += L"2024-";
    }
    EXPECT_EQ(t.Format(longFormat), expected);

    std::tm local{}, utc{};
    ASSERT_NE(t.GetLocalTm(&local), nullptr);
    ASSERT_NE(t.GetGmtTm(&utc), nullptr);
    EXPECT_EQ(local.tm_hour - utc.tm_hour, 1);
    EXPECT_EQ(t.GetLocalTm(nullptr), nullptr);
}

TEST(TimeTest, ReadsTheClock) {
    // The clock is read before and after, since it may tick between the calls and an exact
    // comparison would then fail.
    const std::int64_t before = std::time(nullptr);
    const CTime now = CTime::GetCurrentTime();
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), std::time(nullptr));
    EXPECT_EQ(CTime().GetTime(), 0);
}
