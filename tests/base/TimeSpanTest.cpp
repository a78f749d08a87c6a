/*
 * Checks a signed span of seconds: how it splits into components and totals, its arithmetic and
 * ordering, and its formatting. Several values lie beyond 32 bits, so a narrowing anywhere on the
 * way shows as a wrong number.
 */
#include "platform/base/TimeSpan.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(TimeSpanTest, SplitsIntoSignedComponentsAndTotals) {
    // Components and totals truncate towards zero and keep the sign of the whole: 93'784 = 86'400
    // + 7'200 + 180 + 4, so -93'784 gives -1, -2, -3, -4 and -26 total hours.
    const struct {
        CTimeSpan span;
        LONGLONG days;
        LONG hours, minutes, seconds;
        LONGLONG totalHours, totalMinutes;
    } cases[] = {
        {CTimeSpan(1, 2, 3, 4), 1, 2, 3, 4, 26, 1563},
        {CTimeSpan(-93'784), -1, -2, -3, -4, -26, -1563},
        {CTimeSpan(0, 0, 0, 59), 0, 0, 0, 59, 0, 0},
        {CTimeSpan(5'000'000'000), 57'870, 8, 53, 20, 1'388'888, 83'333'333},
        {CTimeSpan(100'000, 0, 0, 0), 100'000, 0, 0, 0, 2'400'000, 144'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span.GetTotalSeconds());
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.seconds);
        EXPECT_EQ(c.span.GetTotalHours(), c.totalHours);
        EXPECT_EQ(c.span.GetTotalMinutes(), c.totalMinutes);
    }
    // 100'000 * 86'400 does not fit in 32 bits, so the constructor has to multiply in 64.
    EXPECT_EQ(CTimeSpan(100'000, 0, 0, 0).GetTotalSeconds(), 8'640'000'000);
}

TEST(TimeSpanTest, AddsSubtractsAndCompares) {
    CTimeSpan span(0, 1, 0, 0);
    span += CTimeSpan(30);
    EXPECT_EQ(span.GetTotalSeconds(), 3630);
    span -= CTimeSpan(0, 2, 0, 0);
    EXPECT_EQ(span.GetTotalSeconds(), -3570);
    EXPECT_EQ((CTimeSpan(10) + CTimeSpan(5)).GetTotalSeconds(), 15);
    EXPECT_EQ((CTimeSpan(10) - CTimeSpan(15)).GetTotalSeconds(), -5);
    EXPECT_LT(CTimeSpan(-1), CTimeSpan(0));
    EXPECT_GT(CTimeSpan(5'000'000'000), CTimeSpan(4'999'999'999));
    EXPECT_EQ(CTimeSpan(1, 0, 0, 0), CTimeSpan(86'400));
    EXPECT_NE(CTimeSpan(1), CTimeSpan(2));
}

TEST(TimeSpanTest, FormatsItsComponents) {
    const CTimeSpan span(3, 4, 5, 6);
    EXPECT_EQ(span.Format(L"%D days, %H:%M:%S"), L"3 days, 04:05:06");
    EXPECT_EQ(span.Format(L"100%% after %Dd"), L"100% after 3d");
    // An unknown specifier and a lone percent sign at the end are copied as they stand.
    EXPECT_EQ(span.Format(L"%Q stays, so does a trailing %"), L"%Q stays, so does a trailing %");
    // %D is written without padding, the other three with two digits.
    EXPECT_EQ(CTimeSpan(5'000'000'000).Format(L"%D %H %M %S"), L"57870 08 53 20");
    EXPECT_EQ(span.Format(static_cast<LPCWSTR>(nullptr)), L"");
}
