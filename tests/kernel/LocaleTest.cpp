// The user's date and time conventions as the date-time picker reads them.

#include "platform/kernel/Locale.h"

#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>

namespace {

using platform::kernel::LocaleItemFromFormats;

// One row: two strftime-style formats, then the answers expected from them. The order is 0 for
// month first, 1 for day first and 2 for year first; clock24 is 1 for a 24-hour clock and 0 for
// one with AM and PM.
struct LocaleFormatCase {
    const wchar_t* dateFormat;
    const wchar_t* timeFormat;
    const wchar_t* order;
    const wchar_t* dateSeparator;
    const wchar_t* timeSeparator;
    const wchar_t* clock24;
};

TEST(LocaleTest, OrderSeparatorsAndClockComeFromTheFormats) {
    const LocaleFormatCase cases[] = {
        {L"%m/%d/%y", L"%H:%M:%S", L"0", L"/", L":", L"1"}, // the C locale
        {L"%m/%d/%Y", L"%r", L"0", L"/", L":", L"0"},       // a 12-hour clock spelled as %r
        {L"%d.%m.%Y", L"%T", L"1", L".", L":", L"1"},       // composite time conversion
        {L"%Y-%m-%d", L"%H.%M.%S", L"2", L"-", L".", L"1"},
        {L"%F", L"%I:%M:%S %p", L"2", L"-", L":", L"0"}, // composite date conversion
        {L"%D", L"%R", L"0", L"/", L":", L"1"},
        {L"%Od/%Om/%Ey", L"%k:%M", L"1", L"/", L":", L"1"}, // modifiers skipped
        {L"%Y", L"%H", L"0", L"/", L":", L"1"},             // no separator: the defaults
    };
    for (const LocaleFormatCase& c : cases) {
        // Captures the row by reference, so the queries below differ only in the item they ask
        // for.
        const auto item = [&](LCTYPE type) {
            return LocaleItemFromFormats(type, c.dateFormat, c.timeFormat, L"AM", L"PM");
        };
        // c refers into the array, so its address minus the array's start is the row number.
        SCOPED_TRACE(::testing::Message() << "date format of " << std::wstring(c.dateFormat).size()
                                          << " characters, " << (&c - cases) << " in the table");
        EXPECT_EQ(item(LOCALE_IDATE), c.order);
        EXPECT_EQ(item(LOCALE_SDATE), c.dateSeparator);
        EXPECT_EQ(item(LOCALE_STIME), c.timeSeparator);
        EXPECT_EQ(item(LOCALE_ITIME), c.clock24);
        EXPECT_EQ(item(LOCALE_S1159), L"AM");
        EXPECT_EQ(item(LOCALE_S2359), L"PM");
    }
}

TEST(LocaleTest, GetLocaleInfoAnswersWithTheLengthAndRefusesWhatItCannot) {
    const int needed = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE, nullptr, 0);
    ASSERT_EQ(needed, 2) << "one digit and the terminator";
    wchar_t order[2] = {};
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE, order, 2), 2);
    // The user's locale decides which digit comes, so any of the three is accepted; an empty
    // answer fails, as the terminator is not among them.
    EXPECT_NE(std::wstring(L"012").find(order[0]), std::wstring::npos);
    EXPECT_EQ(order[1], L'\0');

    // One element could hold the digit but not its terminator, so the call has to refuse.
    wchar_t small[1] = {};
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE, small, 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The buffer is large enough here, so the refusal concerns the item asked for and carries a
    // different error.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, order, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

} // namespace
