// The calendar's month and weekday names come from a locale object of its own: the process's
// locale is the same before and after they are built.

#include "ui/controls/CalendarNames.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(CalendarNamesTest, NamesComeWithoutSwitchingTheProcessLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const CString& january = CQXVPCalendarNames::MonthName(1);
    const CString& december = CQXVPCalendarNames::MonthName(12);
    const CString& sunday = CQXVPCalendarNames::WeekdayName(1);
    const CString& saturday = CQXVPCalendarNames::WeekdayName(7);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    for (const CString* name : {&january, &december, &sunday, &saturday})
        EXPECT_FALSE(name->IsEmpty());
    EXPECT_NE(january, december);
    EXPECT_NE(sunday, saturday);
    EXPECT_EQ(&CQXVPCalendarNames::MonthName(1), &january) << "built once and kept";
}

} // namespace
