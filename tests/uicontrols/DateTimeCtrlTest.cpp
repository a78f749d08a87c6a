// The date-time picker as a user meets it: parts clicked, typed at and stepped through the input
// queue, the spin button clicked, the check box toggled; every change reported to the parent.

#include "platform/afx/ClientDC.h"
#include "platform/gdi/Font.h"
#include "platform/kernel/Locale.h"
#include "tests/uicontrols/DateTimeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using uicontrolstest::DateText;
using uicontrolstest::When;

// The picker, its parent and the helpers for clicking parts, typing and counting changes come from
// the shared fixture; the class only gives these tests their own suite name.
class DateTimeCtrlTest : public uicontrolstest::DateTimeTest {};

// One keystroke on one part: the date before, the part clicked, the key, and the date expected
// after it.
struct StepCase {
    const char* what;
    COleDateTime from;
    int part;
    BYTE key;
    COleDateTime expected;
};

TEST_F(DateTimeCtrlTest, KeysStepTheCurrentPartByTheCalendarsRules) {
    // A step changes one part and wraps inside that part's range without carrying: December goes
    // to January of the same year, 23:05 to 00:05 of the same day. The day is touched only when
    // the new month is too short, as when 31 January becomes 28 February.
    const StepCase cases[] = {
        {"31 January, month up: end of February", When(2025, 1, 31, 10, 15), QXVPartMonth, VK_UP,
         When(2025, 2, 28, 10, 15)},
        {"leap year", When(2024, 1, 31), QXVPartMonth, VK_UP, When(2024, 2, 29)},
        {"30 April is the last: 31 May", When(2025, 4, 30), QXVPartMonth, VK_UP, When(2025, 5, 31)},
        {"15 March, month down", When(2025, 3, 15), QXVPartMonth, VK_DOWN, When(2025, 2, 15)},
        {"December wraps to January, same year", When(2025, 12, 3), QXVPartMonth, VK_UP, When(2025, 1, 3)},
        {"29 February 2008, year up", When(2008, 2, 29), QXVPartYear, VK_UP, When(2009, 2, 28)},
        {"day wraps within the month", When(2025, 2, 28), QXVPartDay, VK_UP, When(2025, 2, 1)},
        {"day wraps down", When(2025, 4, 1), QXVPartDay, VK_DOWN, When(2025, 4, 30)},
        {"hour wraps", When(2025, 4, 1, 23, 5), QXVPartHour, VK_UP, When(2025, 4, 1, 0, 5)},
        {"minute wraps", When(2025, 4, 1, 7, 0), QXVPartMinute, VK_DOWN, When(2025, 4, 1, 7, 59)},
        {"Space on AM/PM moves 12 hours", When(2025, 4, 1, 7, 30), QXVPartAmPm, VK_SPACE,
         When(2025, 4, 1, 19, 30)},
        {"Home: day 1", When(2025, 4, 17), QXVPartDay, VK_HOME, When(2025, 4, 1)},
        {"End: the month's last day", When(2024, 2, 17), QXVPartDay, VK_END, When(2024, 2, 29)},
        {"End: December, day cut", When(2025, 11, 30), QXVPartMonth, VK_END, When(2025, 12, 30)},
        {"Home: hour 0", When(2025, 4, 17, 15, 45), QXVPartHour, VK_HOME, When(2025, 4, 17, 0, 45)},
        {"End: minute 59", When(2025, 4, 17, 15, 45), QXVPartMinute, VK_END, When(2025, 4, 17, 15, 59)},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_picker.SetDate(c.from.m_dt);
        // The click makes the part the current one, which is what the key then acts on.
        ClickPart(c.part);
        // Counted after the date is set and the part clicked, so that the comparison below covers
        // the key alone.
        const size_t before = Changes();
        Key(c.key);
        EXPECT_EQ(Shown(), DateText(c.expected.m_dt));
        EXPECT_EQ(Changes(), before + 1) << "each change is reported once";
    }
}

TEST_F(DateTimeCtrlTest, AStepThatChangesNothingIsNotReported) {
    m_picker.SetDate(When(2025, 4, 1).m_dt);
    ClickPart(QXVPartDay);
    Key(VK_HOME);
    // Home on day 1 leaves day 1. The zero also shows that neither setting the date by code nor
    // clicking a part counts as a change.
    EXPECT_EQ(Changes(), 0u);
}

TEST_F(DateTimeCtrlTest, StepsStopAtTheLimits) {
    m_picker.SetMaxDate(When(2025, 6, 30, 12, 0));
    m_picker.SetMinDate(When(2025, 6, 1));
    m_picker.SetDate(When(2025, 6, 20, 9, 0).m_dt);
    ClickPart(QXVPartMonth);
    // One month on from 20 June 09:00 is 20 July, past the maximum, so the value becomes 30 June
    // 12:00, the limit's own time included.
    Key(VK_UP);
    EXPECT_EQ(Shown(), "2025-06-30 12:00:00") << "past the maximum: the maximum";
    m_picker.SetDate(When(2025, 6, 20, 9, 0).m_dt);
    // No new click is needed: the month stays the current part when the date is set by code. 20
    // May lies before the minimum and becomes 1 June at midnight.
    Key(VK_DOWN);
    EXPECT_EQ(Shown(), "2025-06-01 00:00:00") << "below the minimum: the minimum";
    // Year 1 is raised to 100, the first year an OLE date can hold.
    m_picker.SetMinDate(When(1, 1, 1));
    EXPECT_EQ(DateText(m_picker.GetMinDate().m_dt), "0100-01-01 00:00:00") << "limits stay within the years";
}

TEST_F(DateTimeCtrlTest, DigitsTypeAPartAndMoveToTheNext) {
    // With the month shown as a number, digits can be typed into it; by name it is chosen by
    // letters, as a later test does.
    m_picker.SetMonthFormat(CQXVPDateTimeCtrl::MonthNumber);
    m_picker.SetDate(When(2025, 3, 14, 8, 20).m_dt);
    ClickPart(QXVPartMonth);
    Type(L"07");
    EXPECT_EQ(Shown(), "2025-07-14 08:20:00");
    // The month may be the last part in some orders, so the next index wraps round to the first.
    const int iNext = (PartOf(QXVPartMonth) + 1) % m_picker.GetPartCount();
    EXPECT_EQ(m_picker.GetCurrentPart(), m_picker.GetPartType(iNext)) << "two digits move on";

    ClickPart(QXVPartDay);
    // The 3 is taken as day 3 at once and the 1 then joins it to make 31, which July has.
    Type(L"3");
    EXPECT_EQ(Shown(), "2025-07-03 08:20:00") << "a single digit counts at once";
    Type(L"1");
    EXPECT_EQ(Shown(), "2025-07-31 08:20:00");

    ClickPart(QXVPartHour);
    Type(L"11");
    EXPECT_EQ(Shown(), "2025-07-31 11:20:00");
    ClickPart(QXVPartMinute);
    Type(L"45");
    EXPECT_EQ(Shown(), "2025-07-31 11:45:00");
    ClickPart(QXVPartYear);
    // Two digits are placed in a span of a hundred years: 91 gives 1991 and 90 gives 2090. The
    // year is clicked again before each entry because the second digit moves the selection on.
    Type(L"91");
    EXPECT_EQ(Shown(), "1991-07-31 11:45:00") << "two digits within 1991 ... 2090";
    ClickPart(QXVPartYear);
    Type(L"90");
    EXPECT_EQ(Shown(), "2090-07-31 11:45:00");
}

TEST_F(DateTimeCtrlTest, FourDigitYearsShiftInAndMoveOnAfterTheFourth) {
    m_picker.SetTwoDigitYearEntry(FALSE);
    m_picker.SetDate(When(2025, 6, 15).m_dt);
    ClickPart(QXVPartYear);
    // Each digit pushes the year to the left and drops its first digit: 2025 and 1 give 0251. The
    // following 9, 8 and 7 give 2519, 5198 and 1987.
    Type(L"1");
    EXPECT_EQ(Shown(), "0251-06-15 00:00:00") << "the digit enters at the right";
    Type(L"98");
    EXPECT_EQ(m_picker.GetCurrentPart(), QXVPartYear) << "three digits stay in the year";
    Type(L"7");
    EXPECT_EQ(Shown(), "1987-06-15 00:00:00");
    EXPECT_NE(m_picker.GetCurrentPart(), QXVPartYear) << "the fourth moves on";

    ClickPart(QXVPartYear);
    // Starting from 1987, each digit is judged as it arrives. The last 0 would turn 7005 into
    // 0050, below the lowest year of 100, so 7005 stays.
    Type(L"0050");
    EXPECT_EQ(Shown(), "7005-06-15 00:00:00")
        << "9870, 8700, 7005 were taken as they came; 0050 is no year the control takes";
}

TEST_F(DateTimeCtrlTest, TypedNumbersOutOfRangeAreRefusedKeepingTheLastValidValue) {
    m_picker.SetMonthFormat(CQXVPDateTimeCtrl::MonthNumber);
    struct RefusedCase {
        const char* what;
        COleDateTime from;
        int part;
        const wchar_t* typed;
        COleDateTime expected;
    };
    // Each digit is tried on its own, so a refused second digit leaves the first one standing: 75
    // minutes gives 7, because 7 was valid and 75 is not. When no digit makes a valid value, as
    // with day 00, the old value remains.
    const RefusedCase cases[] = {
        {"day 31 in April: the 3 stays", When(2025, 4, 10), QXVPartDay, L"31", When(2025, 4, 3)},
        {"day 29 in February 2023", When(2023, 2, 10), QXVPartDay, L"29", When(2023, 2, 2)},
        {"day 29 in February 2024 is taken", When(2024, 2, 10), QXVPartDay, L"29", When(2024, 2, 29)},
        {"day 00", When(2025, 5, 10), QXVPartDay, L"00", When(2025, 5, 10)},
        {"month 13", When(2025, 5, 10), QXVPartMonth, L"13", When(2025, 1, 10)},
        {"hour 13 on the 12-hour clock", When(2025, 5, 10, 9, 5), QXVPartHour, L"13",
         When(2025, 5, 10, 1, 5)},
        {"minute 60", When(2025, 5, 10, 9, 5), QXVPartMinute, L"60", When(2025, 5, 10, 9, 6)},
        {"minute 75", When(2025, 5, 10, 9, 5), QXVPartMinute, L"75", When(2025, 5, 10, 9, 7)},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_picker.SetDate(c.from.m_dt);
        ClickPart(c.part);
        Type(c.typed);
        EXPECT_EQ(Shown(), DateText(c.expected.m_dt));
    }
}

TEST_F(DateTimeCtrlTest, TheTwelveHourClockKeepsItsHalfAndLettersChooseAmPmAndMonths) {
    m_picker.SetDate(When(2025, 5, 10, 15, 5).m_dt);
    ClickPart(QXVPartHour);
    // 15:05 is in the afternoon half, so 09 is read as 9 PM, which is 21:05.
    Type(L"09");
    EXPECT_EQ(Shown(), "2025-05-10 21:05:00") << "a typed hour keeps PM";
    ClickPart(QXVPartAmPm);
    // The letter picks the half of the day and keeps the hour within it: 21:05 loses twelve hours.
    // Typed again it changes nothing, so it is a choice and not a toggle.
    Type(L"a");
    EXPECT_EQ(Shown(), "2025-05-10 09:05:00");
    Type(L"a");
    EXPECT_EQ(Shown(), "2025-05-10 09:05:00") << "already AM";

    ClickPart(QXVPartMonth);
    Type(L"j");
    EXPECT_EQ(m_picker.GetPartText(PartOf(QXVPartMonth)).Left(1), L"J");
    const int nFirst = COleDateTime(m_picker.GetDate()).GetMonth();
    // The second letter has to find another month, where a search starting at the current month
    // would stay put. In English, j begins January, June and July.
    Type(L"j");
    const int nSecond = COleDateTime(m_picker.GetDate()).GetMonth();
    EXPECT_NE(nFirst, nSecond) << "the same letter walks on to the next month it begins";
}

TEST_F(DateTimeCtrlTest, LeftRightAndTabMoveBetweenPartsWrappingAtTheEnds) {
    // The first argument holds the bits to set and the second the bits to touch, so this takes the
    // check box away and leaves the rest. Part 0 is then an ordinary part.
    m_picker.SetState(0, CQXVPDateTimeCtrl::DTM_CHECKBOX);
    ClickPart(m_picker.GetPartType(0));
    const int nCount = m_picker.GetPartCount();
    // With this many parts the first, second and last are all different, so a wrong move cannot
    // pass for a right one.
    ASSERT_GE(nCount, 4);
    Key(VK_LEFT);
    EXPECT_EQ(m_picker.GetCurrentPart(), m_picker.GetPartType(nCount - 1)) << "Left wraps to the end";
    Key(VK_RIGHT);
    EXPECT_EQ(m_picker.GetCurrentPart(), m_picker.GetPartType(0)) << "Right wraps to the start";
    Key(VK_TAB);
    EXPECT_EQ(m_picker.GetCurrentPart(), m_picker.GetPartType(1));
    // Shift is held while Tab goes down; the queue is then emptied so that the selection has moved
    // before it is read.
    m_user.PressKeys({VK_SHIFT}, VK_TAB);
    m_user.WaitForIdle();
    EXPECT_EQ(m_picker.GetCurrentPart(), m_picker.GetPartType(0)) << "Shift+Tab goes back";
}

TEST_F(DateTimeCtrlTest, TheSpinButtonStepsTheCurrentPart) {
    m_picker.SetDate(When(2025, 8, 20, 10, 30).m_dt);
    ClickPart(QXVPartDay);
    CRect spin;
    m_picker.GetSpin().GetWindowRect(spin);
    ASSERT_EQ(spin.right, uicontrolstest::ClientOnScreen(m_picker).right) << "at the right end";
    // Three pixels from the top hits the upper half, which steps up; three from the bottom hits
    // the lower half, which steps down. One up and two down take 20 August to the 19th.
    ClickAt(CPoint(spin.CenterPoint().x, spin.top + 3));
    EXPECT_EQ(Shown(), "2025-08-21 10:30:00");
    ClickAt(CPoint(spin.CenterPoint().x, spin.bottom - 3));
    ClickAt(CPoint(spin.CenterPoint().x, spin.bottom - 3));
    EXPECT_EQ(Shown(), "2025-08-19 10:30:00");
    // One report for each of the three clicks.
    EXPECT_EQ(Changes(), 3u);
}

TEST_F(DateTimeCtrlTest, TheCheckBoxTurnsTheValueOffAndOn) {
    m_picker.SetDate(0.0);
    EXPECT_FALSE(m_picker.IsChecked()) << "0.0 unchecks";
    EXPECT_EQ(m_picker.GetDate(), 0.0);
    EXPECT_FALSE(m_picker.GetSpin().IsWindowEnabled()) << "the spin follows";
    // While the control is unchecked, a click on the day only selects the check box and does not
    // toggle it.
    ClickPart(QXVPartDay);
    EXPECT_EQ(m_picker.GetCurrentPart(), QXVPartCheckBox) << "an unchecked control selects only its box";
    EXPECT_FALSE(m_picker.IsChecked());
    // A click on the box itself does toggle it.
    ClickPart(QXVPartCheckBox);
    EXPECT_TRUE(m_picker.IsChecked());
    EXPECT_NE(m_picker.GetDate(), 0.0) << "a value of 0.0 becomes the current moment";
    // Only the toggle was reported: neither setting 0.0 nor the click on the day counts.
    EXPECT_EQ(Changes(), 1u);
    EXPECT_TRUE(m_picker.GetSpin().IsWindowEnabled());
    // The box is still the current part after the click, so Space acts on it.
    Key(VK_SPACE);
    EXPECT_FALSE(m_picker.IsChecked()) << "Space toggles the current check box";
    m_picker.SetDate(When(2025, 1, 2).m_dt);
    EXPECT_TRUE(m_picker.IsChecked());
}

TEST_F(DateTimeCtrlTest, GetDateGivesWhatThePartsShow) {
    // An OLE date counts in days, so 30.0 / 86400 adds half a minute.
    m_picker.SetDate(When(2025, 9, 9, 17, 42).m_dt + 30.0 / 86400);
    EXPECT_EQ(Shown(), "2025-09-09 17:42:00") << "seconds are dropped";
    m_picker.SetState(CQXVPDateTimeCtrl::DTM_DATE, CQXVPDateTimeCtrl::DTM_DATE | CQXVPDateTimeCtrl::DTM_TIME);
    EXPECT_EQ(Shown(), "2025-09-09 00:00:00") << "a date-only control gives the day at midnight";
    EXPECT_EQ(PartOf(QXVPartHour), -1);
    // The hour is still 17 below although the date-only state gave midnight: hiding the time does
    // not erase it. The day, in contrast, is replaced by today's.
    m_picker.SetState(CQXVPDateTimeCtrl::DTM_TIME, CQXVPDateTimeCtrl::DTM_DATE | CQXVPDateTimeCtrl::DTM_TIME);
    const COleDateTime today = COleDateTime::GetCurrentTime();
    const COleDateTime shown(m_picker.GetDate());
    EXPECT_EQ(shown.GetDay(), today.GetDay()) << "a time-only control gives today";
    EXPECT_EQ(shown.GetHour(), 17);
    EXPECT_EQ(PartOf(QXVPartDay), -1);
    EXPECT_TRUE(m_picker.GetDropButtonRect().IsRectEmpty()) << "no calendar without the date";
    m_picker.SetState(0, CQXVPDateTimeCtrl::DTM_DATE | CQXVPDateTimeCtrl::DTM_TIME);
    EXPECT_GE(PartOf(QXVPartDay), 0) << "asking for neither shows both";
    EXPECT_GE(PartOf(QXVPartHour), 0);
}

TEST_F(DateTimeCtrlTest, TheClockSwitchesDecideTheAmPmPart) {
    EXPECT_GE(PartOf(QXVPartAmPm), 0) << "the 12-hour clock by default";
    m_picker.SetState(CQXVPDateTimeCtrl::DTM_TIME24H, CQXVPDateTimeCtrl::DTM_TIME24H);
    EXPECT_EQ(PartOf(QXVPartAmPm), -1);
    m_picker.SetDate(When(2025, 5, 10, 21, 5).m_dt);
    EXPECT_EQ(m_picker.GetPartText(PartOf(QXVPartHour)), L"21");
    // The mask names both switches but only the locale one is set, so the fixed 24-hour clock
    // chosen above is turned off in the same call.
    m_picker.SetState(CQXVPDateTimeCtrl::DTM_TIME24HBYLOCALE,
                      CQXVPDateTimeCtrl::DTM_TIME24H | CQXVPDateTimeCtrl::DTM_TIME24HBYLOCALE);
    wchar_t clock[4] = {};
    ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, clock, 4), 0);
    // LOCALE_ITIME is "1" for a 24-hour clock, and only then may the AM/PM part be absent.
    EXPECT_EQ(PartOf(QXVPartAmPm) == -1, std::wstring(clock) == L"1") << "the locale decides";
}

TEST_F(DateTimeCtrlTest, TheRowFollowsTheLocalesOrderAndTheControlSizesItself) {
    // LOCALE_IDATE is "0" for month, day, year, "1" for day, month, year and "2" for year, month,
    // day. The expected order is read from the locale so that the test holds under each of them.
    wchar_t order[4] = {};
    ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE, order, 4), 0);
    const int day = PartOf(QXVPartDay);
    const int month = PartOf(QXVPartMonth);
    const int year = PartOf(QXVPartYear);
    if (std::wstring(order) == L"1")
        EXPECT_TRUE(day < month && month < year);
    else if (std::wstring(order) == L"2")
        EXPECT_TRUE(year < month && month < day);
    else
        EXPECT_TRUE(month < day && day < year);
    EXPECT_EQ(PartOf(QXVPartCheckBox), 0) << "the check box first";

    CRect client;
    m_picker.GetClientRect(client);
    const CRect last = m_picker.GetPartRect(m_picker.GetPartCount() - 1);
    const CRect drop = m_picker.GetDropButtonRect();
    EXPECT_LE(last.right, drop.left) << "the parts end before the drop-down button";
    // The spin takes the last 14 pixels of the client area. Without it, further down, the
    // drop-down button moves into that space.
    EXPECT_EQ(drop.right, client.right - 14) << "left of the spin";
    EXPECT_NE(client.Width(), 240) << "sized to its content, not to the rectangle it was made with";
    m_picker.SetState(0, CQXVPDateTimeCtrl::DTM_SPIN);
    m_picker.GetClientRect(client);
    EXPECT_EQ(m_picker.GetDropButtonRect().right, client.right) << "without the spin, at the right end";
    EXPECT_FALSE(m_picker.GetSpin().IsWindowVisible());
}

TEST_F(DateTimeCtrlTest, ADisabledControlIgnoresKeysAndTheDialogCodeAsksForArrowsAndCharacters) {
    m_picker.SetDate(When(2025, 5, 10).m_dt);
    ClickPart(QXVPartDay);
    // Focus is given to the control after this, so the keys are aimed at it and have to be ignored
    // because it is disabled.
    m_picker.EnableWindow(FALSE);
    ::SetFocus(m_picker.GetSafeHwnd());
    Key(VK_UP);
    Type(L"2");
    EXPECT_EQ(Shown(), "2025-05-10 00:00:00");
    EXPECT_FALSE(m_picker.GetSpin().IsWindowEnabled());
    // An exact comparison: a further dialog code added to the answer fails here too.
    EXPECT_EQ(m_picker.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
}

TEST_F(DateTimeCtrlTest, ANewFontSizesTheControlToItsLineHeight) {
    CRect before;
    m_picker.GetClientRect(before);
    CFont font;
    // The size is in tenths of a point, so this is 16 points.
    ASSERT_TRUE(font.CreatePointFont(160, L"DejaVu Sans"));
    m_picker.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
    EXPECT_EQ(m_picker.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(static_cast<HFONT>(font)));
    TEXTMETRIC tm{};
    {
        CClientDC dc(&m_picker);
        // Text metrics describe the font selected into the DC, so the new one is selected first,
        // and the old one is put back before the DC goes.
        CFont* pOld = dc.SelectObject(&font);
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
    }
    CRect after;
    m_picker.GetClientRect(after);
    // The line height of the new font and six pixels more.
    EXPECT_EQ(after.Height(), tm.tmHeight + 6);
    EXPECT_GT(after.Width(), before.Width()) << "wider parts";
    // The control holds only the font's handle and does not own it, so it is made to let go before
    // the font is destroyed at the end of the test.
    m_picker.SendMessage(WM_SETFONT, 0, FALSE);
}

TEST_F(DateTimeCtrlTest, AControlTakenOverFromAWindowGetsABorderAndDrawsItself) {
    EXPECT_EQ(m_picker.GetStyle() & WS_BORDER, 0u) << "made by code: no border asked for, none added";
    // A plain push button made without the framework stands in for a control a dialog would have
    // created.
    const HWND hWnd =
        ::CreateWindowExW(0, L"Button", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 60, 200, 24,
                          m_parent.GetSafeHwnd(), reinterpret_cast<HMENU>(811), nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CQXVPDateTimeCtrl taken;
    ASSERT_TRUE(taken.SubclassWindow(hWnd));
    EXPECT_NE(taken.GetStyle() & WS_BORDER, 0u);
    // Taking the window over replaces its push button type with owner-draw, which lets the control
    // paint itself.
    EXPECT_EQ(taken.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_GT(taken.GetPartCount(), 3);
    EXPECT_NE(taken.GetSpin().GetSafeHwnd(), nullptr);
    // Destroyed while the object attached to it still exists, so the window does not outlive its
    // handler.
    taken.DestroyWindow();
}

} // namespace
