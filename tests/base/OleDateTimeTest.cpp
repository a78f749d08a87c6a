/*
 * Checks COleDateTime and COleDateTimeSpan, which hold time as a number of days, counted for a
 * date from 30 December 1899, with the time of day as the fraction. The hard part lies before day
 * zero, where the whole number is negative while the fraction still counts forwards, so encoding,
 * decoding, ordering and arithmetic are tried on both sides of it. A status of valid, invalid or
 * null travels with the value and decides what getters, comparisons, formatting and sums may
 * answer. Tests whose result depends on the local zone set it first through ScopedTimeZone.
 */
#include "platform/base/OleDateTime.h"
#include "platform/base/FileTime.h"
#include "tests/support/Printers.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The number underneath is still day zero, a usable date, so the refusals seen with this value
// come from the status alone.
COleDateTime InvalidDate() {
    COleDateTime t;
    t.SetStatus(COleDateTime::invalid);
    return t;
}

COleDateTime NullDate() {
    COleDateTime t;
    t.SetStatus(COleDateTime::null);
    return t;
}

} // namespace

TEST(OleDateTimeTest, DefaultsToDayZeroAndValid) {
    const COleDateTime t;
    EXPECT_EQ(t.m_dt, 0.0);
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.GetYear(), 1899);
    EXPECT_EQ(t.GetMonth(), 12);
    EXPECT_EQ(t.GetDay(), 30);
}

TEST(OleDateTimeTest, EncodesComponentsAsDays) {
    // Before day zero the time enlarges the number instead of being added to it: 29 December is
    // day -1 and 06:00 is 0.25, which gives -1.25 and not -0.75.
    const struct {
        int y, mo, d, h, mi, s;
        DATE expected;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},    {2024, 1, 5, 0, 0, 0, 45296.0},   {2024, 1, 5, 18, 0, 0, 45296.75},
        {1899, 12, 29, 6, 0, 0, -1.25},  {1899, 12, 28, 18, 0, 0, -2.75},  {1899, 12, 30, 12, 0, 0, 0.5},
        {100, 1, 1, 0, 0, 0, -657434.0}, {1800, 6, 15, 0, 0, 0, -36357.0},
    };
    for (const auto& c : cases) {
        const COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(t.m_dt, c.expected) << c.y << "-" << c.mo << "-" << c.d << " " << c.h;
    }
}

TEST(OleDateTimeTest, RoundTripsThroughSystemTime) {
    // The fields are year, month, day of week, day, hour, minute, second and millisecond. The day
    // of week comes before the day and starts at 0 for Sunday.
    const SYSTEMTIME cases[] = {
        {2024, 1, 5, 5, 23, 59, 59, 0},   {1899, 12, 5, 29, 23, 59, 59, 0}, {1899, 12, 5, 29, 0, 0, 1, 0},
        {1800, 6, 0, 15, 23, 59, 59, 0},  {100, 1, 5, 1, 0, 0, 0, 0},       {9999, 12, 5, 31, 23, 59, 59, 0},
        {1899, 12, 6, 30, 23, 59, 59, 0}, {2024, 2, 4, 29, 12, 0, 0, 0},
    };
    for (const SYSTEMTIME& st : cases) {
        SCOPED_TRACE(testing::Message() << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour
                                        << ":" << st.wMinute << ":" << st.wSecond);
        const COleDateTime t(st);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        SYSTEMTIME back{};
        ASSERT_TRUE(t.GetAsSystemTime(back));
        EXPECT_EQ(back.wYear, st.wYear);
        EXPECT_EQ(back.wMonth, st.wMonth);
        EXPECT_EQ(back.wDay, st.wDay);
        EXPECT_EQ(back.wDayOfWeek, st.wDayOfWeek);
        EXPECT_EQ(back.wHour, st.wHour);
        EXPECT_EQ(back.wMinute, st.wMinute);
        EXPECT_EQ(back.wSecond, st.wSecond);
        // GetDayOfWeek starts at 1 for Sunday, one more than SYSTEMTIME: Friday 5 January 2024 is
        // 6 here and 5 there.
        EXPECT_EQ(t.GetDayOfWeek(), st.wDayOfWeek + 1);
        // A value rebuilt from the raw number has to compare equal, even for the last second of a
        // day before day zero.
        EXPECT_EQ(COleDateTime(t.m_dt), t);
    }
}

TEST(OleDateTimeTest, DecodesRawValuesRoundingToTheSecond) {
    // The value is rounded to the nearest second before it is split, so a carry reaches the date:
    // 86399.4 seconds stay at 23:59:59, while 86399.6 become midnight of the next day. In the
    // fifth row the time belongs to 29 December, so the carry leads forwards to day zero, although
    // the number itself lies close to -2.
    const struct {
        DATE dt;
        int y, mo, d, h, mi, s;
    } cases[] = {
        {-1.25, 1899, 12, 29, 6, 0, 0},
        {-0.5, 1899, 12, 30, 12, 0, 0},
        {45296.0 + 86399.4 / 86400, 2024, 1, 5, 23, 59, 59},
        {45296.0 + 86399.6 / 86400, 2024, 1, 6, 0, 0, 0},
        {-1.0 - 86399.6 / 86400, 1899, 12, 30, 0, 0, 0},
        {2958465.0 + 86399.0 / 86400, 9999, 12, 31, 23, 59, 59},
    };
    for (const auto& c : cases) {
        const COleDateTime t(c.dt);
        SCOPED_TRACE(c.dt);
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
    }
}

TEST(OleDateTimeTest, RejectsComponentsAndValuesOutOfRange) {
    // Each row breaks a single component. Years run from 100 to 9999, and an hour of 24 or a
    // second of 60 is refused and not carried into the next unit.
    const struct {
        int y, mo, d, h, mi, s;
    } cases[] = {
        {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 13, 1, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0},  {2023, 2, 29, 0, 0, 0}, {2024, 6, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, -1, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
    };
    for (const auto& c : cases) {
        COleDateTime t;
        EXPECT_EQ(t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), 1) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    }
    COleDateTime t;
    EXPECT_EQ(t.SetDate(2023, 2, 29), 1);
    // A successful call clears the invalid status left by the failed one, so the object can be
    // used again.
    EXPECT_EQ(t.SetDate(2024, 2, 29), 0);
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.SetTime(24, 0, 0), 1);
    EXPECT_EQ(t.SetTime(23, 59, 59), 0);
    // SetTime replaces the date with day zero, so 29 February is gone and the day reads 30.
    EXPECT_EQ(t.GetDay(), 30);

    // The fraction counts forwards here too, so this is late on 1 January of year 100 and still in
    // range, although the number is smaller than -657434.
    EXPECT_EQ(COleDateTime(-657434.999).GetYear(), 100);
    // The upper limit applies after rounding. A moment 0.6 seconds before year 10000 rounds down
    // to 23:59:59 and is kept; one 0.4 seconds before it rounds up into that year and is refused
    // below.
    EXPECT_EQ(COleDateTime(2958466.0 - 0.6 / 86400).GetSecond(), 59);
    for (const DATE dt : {-657435.0, 2958466.0, 2958466.0 - 0.4 / 86400, 1e300, -1e300,
                          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(COleDateTime(dt).GetStatus(), COleDateTime::invalid) << dt;
}

TEST(OleDateTimeTest, AnswersNothingWhenNotValid) {
    // The list holds copies of both dates and lives until the loop ends, so the reference stays
    // valid in the body.
    for (const COleDateTime& t : {InvalidDate(), NullDate()}) {
        // Real components are not negative, so -1 cannot be mistaken for an answer.
        EXPECT_EQ(t.GetYear(), -1);
        EXPECT_EQ(t.GetMonth(), -1);
        EXPECT_EQ(t.GetDay(), -1);
        EXPECT_EQ(t.GetHour(), -1);
        EXPECT_EQ(t.GetMinute(), -1);
        EXPECT_EQ(t.GetSecond(), -1);
        EXPECT_EQ(t.GetDayOfWeek(), -1);
        EXPECT_EQ(t.GetDayOfYear(), -1);
        SYSTEMTIME st{};
        EXPECT_FALSE(t.GetAsSystemTime(st));
        EXPECT_EQ(t.Format(L"%Y"), L"");
        EXPECT_EQ(t.Format(), L"");
    }
}

TEST(OleDateTimeTest, OrdersByTheActualMoment) {
    // The raw numbers do not sort by time before day zero. On 29 December -1.0 is midnight and
    // -1.25 is 06:00, so the larger number is the earlier moment; likewise -1.99 is almost the end
    // of that day and comes after -1.01.
    const struct {
        DATE earlier, later;
    } cases[] = {
        {-1.0, -1.25},  {-2.5, -1.25},  {-1.75, 0.0},           {-0.0, 0.25},
        {-1.01, -1.99}, {-2.99, -1.01}, {-657434.0, 2958465.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.earlier << " before " << c.later);
        const COleDateTime a(c.earlier), b(c.later);
        EXPECT_TRUE(a < b);
        EXPECT_TRUE(a <= b);
        EXPECT_TRUE(b > a);
        EXPECT_TRUE(b >= a);
        EXPECT_FALSE(b < a);
        EXPECT_FALSE(a >= b);
        EXPECT_TRUE(a != b);
    }
    // Before day 1 a negative value and its positive twin name the same moment.
    EXPECT_EQ(COleDateTime(-0.5), COleDateTime(0.5));
    EXPECT_TRUE(COleDateTime(-0.5) <= COleDateTime(0.5));
}

TEST(OleDateTimeTest, ComparisonsWithAnUnknownTimeAreFalse) {
    const COleDateTime from(2024, 1, 1, 0, 0, 0), to(2024, 12, 31, 0, 0, 0);
    // The third value becomes invalid through the range check in the constructor, while the other
    // two have their status set by hand.
    for (const COleDateTime& unknown : {InvalidDate(), NullDate(), COleDateTime(1e300)}) {
        EXPECT_FALSE(unknown < to);
        EXPECT_FALSE(unknown > from);
        EXPECT_FALSE(unknown <= to);
        EXPECT_FALSE(unknown >= from);
        EXPECT_FALSE(from < unknown);
        EXPECT_FALSE(from <= unknown);
        EXPECT_FALSE(from > unknown);
        EXPECT_FALSE(from >= unknown);
        // With both halves false, an unknown time stays out of a range filter.
        EXPECT_FALSE(from <= unknown && unknown <= to);
        EXPECT_FALSE(unknown == from);
        EXPECT_TRUE(unknown != from);
        EXPECT_FALSE(unknown < unknown);
        // Unlike the orderings, equality can hold for an unknown time: it equals itself, though
        // invalid and null differ from each other.
        EXPECT_TRUE(unknown == unknown);
    }
    EXPECT_FALSE(InvalidDate() == NullDate());
}

TEST(OleDateTimeTest, CountsDaysOfWeekAndYear) {
    EXPECT_EQ(COleDateTime(2024, 1, 5, 0, 0, 0).GetDayOfWeek(), 6);
    EXPECT_EQ(COleDateTime(2024, 1, 7, 0, 0, 0).GetDayOfWeek(), 1);
    // The raw value is -1.25. Rounding it down would give day -2, a Thursday, so the weekday has
    // to come from the whole part, day -1, which is a Friday.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetDayOfWeek(), 6);
    EXPECT_EQ(COleDateTime(2024, 1, 5, 0, 0, 0).GetDayOfYear(), 5);
    EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
    EXPECT_EQ(COleDateTime(2023, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
    // 1899 was not a leap year, so 31 December is day 365 and 29 December is day 363.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetDayOfYear(), 363);
}

TEST(OleDateTimeTest, FormatsWithStrftimeConventions) {
    EXPECT_EQ(COleDateTime(2024, 1, 5, 13, 5, 9).Format(L"%b, %d, %Y"), L"Jan, 05, 2024");
    EXPECT_EQ(COleDateTime(2024, 1, 5, 13, 5, 9).Format(L"%A %H:%M:%S %j"), L"Friday 13:05:09 005");
    EXPECT_EQ(COleDateTime(-1.25).Format(L"%Y-%m-%d %H:%M %a"), L"1899-12-29 06:00 Fri");
    // The text is made from the rounded moment, so the day moves on to 06 together with the clock.
    EXPECT_EQ(COleDateTime(45296.0 + 86399.6 / 86400).Format(L"%d %H:%M:%S"), L"06 00:00:00");
    EXPECT_EQ(COleDateTime(2024, 1, 5, 0, 0, 0).Format(L""), L"");
}

TEST(OleDateTimeTest, FormatsTheDefaultText) {
    // The default text leaves out a midnight time, and leaves out the date on day zero. When both
    // apply the time is kept, which gives 12:00:00 AM. Month, day and hour have no leading zero;
    // minutes and seconds do.
    const struct {
        COleDateTime t;
        const wchar_t* expected;
    } cases[] = {
        {COleDateTime(2024, 1, 5, 0, 0, 0), L"1/5/2024"},
        {COleDateTime(2024, 1, 5, 13, 5, 9), L"1/5/2024 1:05:09 PM"},
        {COleDateTime(2024, 11, 25, 0, 0, 1), L"11/25/2024 12:00:01 AM"},
        {COleDateTime(2024, 11, 25, 12, 0, 0), L"11/25/2024 12:00:00 PM"},
        {COleDateTime(1899, 12, 29, 6, 0, 0), L"12/29/1899 6:00:00 AM"},
        {COleDateTime(), L"12:00:00 AM"},
        {COleDateTime(0.75), L"6:00:00 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.t.Format(), c.expected);
}

TEST(OleDateTimeTest, TakesUnixAndFileTimesAsLocalTime) {
    // One winter and one summer moment for each zone show that daylight saving is looked up for
    // the moment converted and not for today: 11:34 UTC in January is 12 in Berlin and 6 in New
    // York, while 12:00 UTC in July is 14 and 8.
    const struct {
        const char* zone;
        std::time_t unix;
        int hour;
    } cases[] = {
        {"Europe/Berlin", 1'704'454'496, 12}, // 2024-01-05 11:34:56 UTC
        {"Europe/Berlin", 1'721'044'800, 14}, // 2024-07-15 12:00:00 UTC
        {"America/New_York", 1'704'454'496, 6},
        {"America/New_York", 1'721'044'800, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.unix);
        // The zone has to be in place before the conversions below. The object needs a name,
        // because an unnamed temporary would be destroyed at the end of this line.
        const testsupport::ScopedTimeZone zone(c.zone);
        const COleDateTime fromUnix(c.unix);
        // The added fraction, just short of a second, must be dropped and not rounded, or this
        // time would be one second ahead of the Unix one.
        const COleDateTime fromFileTime(platform::FileTimeFromUnix(c.unix, 999'000'000));
        EXPECT_EQ(fromUnix.GetHour(), c.hour);
        EXPECT_EQ(fromFileTime, fromUnix);
    }
    const testsupport::ScopedTimeZone zone("UTC");
    EXPECT_EQ(COleDateTime(FILETIME{0, 0}).GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime(FILETIME{0, 0}).GetYear(), 1601);
    // Zero is the start of 1601 and in range. Here the top bit of the 64-bit count is set, and the
    // value is refused.
    EXPECT_EQ(COleDateTime(FILETIME{0, 0x80000000u}).GetStatus(), COleDateTime::invalid);
    // Five billion seconds do not fit in 32 bits, so a narrowing on the way would give a wrong
    // year.
    EXPECT_EQ(COleDateTime(static_cast<std::time_t>(5'000'000'000)).GetYear(), 2128);
}

TEST(OleDateTimeTest, AddsAndSubtractsSpansAcrossDayZero) {
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);
    // Plain addition would give -1.25 + 0.75 = -0.5, which reads as noon. The sum has to run on a
    // continuous scale, where 06:00 plus 18 hours is the midnight of day zero.
    EXPECT_EQ((morning + COleDateTimeSpan(0, 18, 0, 0)).m_dt, 0.0);
    // Six hours before day zero is 18:00 on 29 December, written as -1.75 and not as -0.25.
    EXPECT_EQ((COleDateTime() - COleDateTimeSpan(0, 6, 0, 0)).m_dt, -1.75);
    EXPECT_EQ(morning + COleDateTimeSpan(2, 0, 0, 0), COleDateTime(1899, 12, 31, 6, 0, 0));

    // The raw numbers differ by 1.5, -1.25 against -2.75, but 06:00 is 12 hours after 18:00 of the
    // day before.
    const COleDateTimeSpan gap = morning - COleDateTime(1899, 12, 28, 18, 0, 0);
    EXPECT_DOUBLE_EQ(gap.GetTotalDays(), 0.5);
    EXPECT_EQ(gap.GetHours(), 12);

    COleDateTime t(2024, 3, 1, 0, 0, 0);
    // 2024 is a leap year, so one day before 1 March is 29 February, and adding 23:59:59 stays on
    // that date.
    t -= COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(t, COleDateTime(2024, 2, 29, 0, 0, 0));
    t += COleDateTimeSpan(0, 23, 59, 59);
    EXPECT_EQ(t.Format(L"%Y-%m-%d %H:%M:%S"), L"2024-02-29 23:59:59");

    // A sum that leaves the supported range becomes invalid. An operand that is already invalid or
    // null passes its own status on, so null does not turn into invalid.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(),
              COleDateTime::invalid);
    EXPECT_EQ((InvalidDate() + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((NullDate() + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    EXPECT_EQ((COleDateTime() - InvalidDate()).GetStatus(), COleDateTimeSpan::invalid);
}

TEST(OleDateTimeTest, SplitsSpansIntoSignedComponents) {
    const COleDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    // 86400 + 7200 + 180 + 4 = 93784.
    EXPECT_DOUBLE_EQ(span.GetTotalSeconds(), 93784.0);
    const COleDateTimeSpan negative = -span;
    // The components take the sign of the span, so minus one day goes with minus two hours;
    // nothing is borrowed to keep the hours positive.
    EXPECT_EQ(negative.GetDays(), -1);
    EXPECT_EQ(negative.GetHours(), -2);
    EXPECT_EQ(negative.GetSeconds(), -4);
    EXPECT_EQ(span - span, COleDateTimeSpan(0.0));
}

TEST(OleDateTimeTest, ReadsTheLocalClock) {
    const testsupport::ScopedTimeZone zone("Europe/Berlin");
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime fromUnix(std::time(nullptr));
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    // The clock is read twice, so an exact match cannot be expected. Five seconds leave room for a
    // slow run, while a result left in UTC would be off by an hour or more in this zone.
    EXPECT_LT(std::fabs((fromUnix - now).GetTotalSeconds()), 5.0);
}
