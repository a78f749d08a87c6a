// The date-time picker's arithmetic where its edges lie: the two-digit year window and the years
// a step cannot reach.

#include "ui/controls/DateTimeMath.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeMathTest, TwoDigitsMakeAYearWithinTheWindow) {
    const struct {
        // The window is the last year of a span of a hundred: 2090 covers 1991 to 2090, so 91
        // becomes 1991 and 90 becomes 2090. With 2029, 29 is the last year and 30 falls back to
        // 1930.
        int digits;
        int window;
        int year;
    } cases[] = {{91, 2090, 1991}, {90, 2090, 2090}, {0, 2090, 2000}, {5, 2090, 2005},
                 {99, 2090, 1999}, {29, 2029, 2029}, {30, 2029, 1930}};
    for (const auto& c : cases)
        EXPECT_EQ(QXVTwoDigitYear(c.digits, c.window), c.year) << c.digits << " within " << c.window;
}

TEST(DateTimeMathTest, AYearStepBeyondTheCalendarIsNotAValidDate) {
    EXPECT_NE(QXVStepDateTimePart(COleDateTime(9999, 3, 1, 0, 0, 0), QXVPartYear, 1).GetStatus(),
              COleDateTime::valid);
    EXPECT_NE(QXVStepDateTimePart(COleDateTime(100, 3, 1, 0, 0, 0), QXVPartYear, -1).GetStatus(),
              COleDateTime::valid);
    COleDateTime result(2000, 1, 1, 0, 0, 0);
    // The year 99 lies below 100, the first a COleDateTime holds. The same object is source and
    // target here, so a refusal must come before anything is written.
    EXPECT_FALSE(QXVTypeDateTimePart(result, QXVPartYear, 99, TRUE, result));
    EXPECT_EQ(result.GetYear(), 2000) << "a refused number leaves the result alone";
}

} // namespace
