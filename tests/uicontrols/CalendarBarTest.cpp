// The calendar bar as a user meets it: a stand-alone bar made as a control, its navigation
// buttons and days clicked, days selected with Ctrl and Shift, keys pressed, a navigation button
// held down on the test clock; and the popup a date-time picker drops, closing with the chosen date.

#include "ui/controls/CalendarBar.h"
#include "platform/afx/AfxMsg.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "tests/toolbars/ShownTip.h"
#include "tests/uicontrols/DateTimeTestSupport.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarMath.h"
#include "ui/controls/CalendarNames.h"
#include "ui/controls/CalendarNavigateButton.h"
#include "ui/controls/CalendarPopup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using uicontrolstest::DateText;
using uicontrolstest::When;
namespace input = platform::user::input;

// Button rectangles are in the bar's client coordinates, while the mouse helpers want screen
// points. It takes the base button type, so day, week number, weekday and title buttons all go
// through it.
CPoint CenterOnScreen(const CQXVPCalendarBar& bar, const CQXVPToolbarButton* pButton) {
    CPoint point = pButton->Rect().CenterPoint();
    bar.ClientToScreen(&point);
    return point;
}

// A window that keeps the selection-change messages its calendar sends.
class CSelectionRecorder : public uicontrolstest::CCommandRecorder {
public:
    // Counts up from the window's creation, so tests compare it with a value taken beforehand.
    int changes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Registering the same text again returns the same message number, so this matches the
        // number the calendar sends with, without the two sharing a constant.
        if (message == ::RegisterWindowMessageW(L"QXVM_CALENDAR_ON_SELCHANGED"))
            ++changes;
        return CCommandRecorder::WindowProc(message, wParam, lParam);
    }
};

class CalendarBarTest : public uicontrolstest::ControlsTest {
protected:
    // The fixed date makes every expected list below predictable. March 2025 has 31 days and
    // starts on a Saturday, so it takes 6 leading cells plus 31, or 37 cells, and needs six rows.
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(m_window.Make(CRect(620, 80, 900, 340)));
        ASSERT_TRUE(m_bar.CreateControl(&m_window, CRect(10, 10, 250, 230), 900, TRUE));
        m_bar.SetDate(When(2025, 3, 12));
        input::PumpUntilIdle();
    }
    // The window and its bar go before the base fixture cleans up after itself.
    void TearDown() override {
        m_window.DestroyWindow();
        ControlsTest::TearDown();
    }
    // The cell of the day of the month shown.
    const CQXVPCalendarButton* Day(int nDay) const {
        // The 42 cells also show days of the months before and after, so a day number can occur
        // twice: 23 stands for both 23 February and 23 March here. Only the cell of the shown
        // month counts.
        for (int i = 0; i < CQXVPCalendarBar::kDays; ++i) {
            const CQXVPCalendarButton* pDay = m_bar.GetDayButton(i);
            if (pDay->IsInCurrentMonth() && pDay->GetDate().GetDay() == nDay)
                return pDay;
        }
        return nullptr;
    }
    // The day must exist in the month shown, because Day returns null for one that does not and
    // the result is used unchecked.
    void ClickDay(int nDay) { ClickAt(CenterOnScreen(m_bar, Day(nDay))); }
    // The modifier's press is processed before the click and its release after it, so the bar sees
    // the key as held for exactly this one click. A release left out would turn later plain clicks
    // into modified ones.
    void ClickWith(BYTE modifier, int nDay) {
        input::PressKey(modifier);
        input::PumpUntilIdle();
        ClickDay(nDay);
        input::ReleaseKey(modifier);
        input::PumpUntilIdle();
    }
    void Key(BYTE vk) {
        input::TypeKey(vk);
        m_user.WaitForIdle();
    }

    // The bar is declared after the window it sits in, so its object is destroyed first.
    CSelectionRecorder m_window;
    CQXVPCalendarBar m_bar;
    platform::afx::ScriptedUser m_user;
};

TEST_F(CalendarBarTest, TheGridStartsOnSundayAndCoversTheMonth) {
    // Six cells on from Sunday 23 February is Saturday 1 March, which is why index 6 is checked
    // for day 1 below.
    EXPECT_EQ(DateText(m_bar.GetDayButton(0)->GetDate().m_dt), "2025-02-23 00:00:00")
        << "1 March 2025 is a Saturday: the seventh cell";
    EXPECT_EQ(m_bar.GetDayButton(6)->GetDate().GetDay(), 1);
    EXPECT_FALSE(m_bar.GetDayButton(0)->IsInCurrentMonth());
    // Weekday names are numbered from 1 for Sunday, while the buttons count from 0.
    EXPECT_EQ(m_bar.GetWeekdayButton(0)->m_strText, CQXVPCalendarNames::WeekdayName(1));
    const CRect first = m_bar.GetDayButton(0)->Rect();
    // Seven cells make a row, so index 7 has to sit straight below index 0, with no gap between
    // the rows.
    const CRect eighth = m_bar.GetDayButton(7)->Rect();
    EXPECT_EQ(eighth.left, first.left);
    EXPECT_EQ(eighth.top, first.bottom) << "the second week under the first";
    EXPECT_LT(m_bar.GetWeekdayButton(0)->Rect().bottom, first.top) << "the weekday names above the days";
}

TEST_F(CalendarBarTest, NavigationButtonsShowOtherMonths) {
    // Each step starts from the month the one before it left, so the order matters: March 2025
    // goes to April 2025, April 2026, March 2026 and back to March 2025.
    const struct {
        int step;
        const char* shown;
    } steps[] = {{CCalendarNavigateButton::NextMonth, "2025-04-01"},
                 {CCalendarNavigateButton::NextYear, "2026-04-01"},
                 {CCalendarNavigateButton::PrevMonth, "2026-03-01"},
                 {CCalendarNavigateButton::PrevYear, "2025-03-01"}};
    for (const auto& s : steps) {
        ClickAt(CenterOnScreen(m_bar, m_bar.GetTitleButton(s.step)));
        EXPECT_EQ(DateText(m_bar.GetDate().m_dt).substr(0, 10), s.shown) << "a stand-alone bar takes day 1";
    }
}

TEST_F(CalendarBarTest, ClicksSelectDaysCtrlTogglesAndShiftExtends) {
    // Setting the date in SetUp may already have been counted, so only the difference from here on
    // is checked.
    const int before = m_window.changes;
    ClickDay(10);
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{10}));
    EXPECT_EQ(m_bar.GetDate().GetDay(), 10) << "one selected day becomes the date";
    EXPECT_TRUE((Day(10)->m_nStyle & TBBS_CHECKED) != 0) << "drawn checked";
    // Ctrl on an unselected day adds it and keeps the 10th. The same click on the 10th, which is
    // selected by then, takes it out again.
    ClickWith(VK_CONTROL, 14);
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{10, 14}));
    ClickWith(VK_CONTROL, 10);
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{14}));
    ClickWith(VK_SHIFT, 11);
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{11, 12, 13, 14}))
        << "before the first selected day: up to the largest";
    // A day after the first selected one extends from that first day: 11 stays the start and the
    // range now runs to 16. The five clicks so far make the five expected changes.
    ClickWith(VK_SHIFT, 16);
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(m_window.changes, before + 5) << "the owner hears of every change";

    // The first argument holds the new values and the second says which flags to touch, so 0 with
    // this mask switches multiple selection off and leaves the other flags alone.
    m_bar.SetState(0, CQXVPCalendarBar::CBR_MULTISELECTION);
    EXPECT_TRUE(m_bar.GetSelectedDays().empty()) << "single selection clears the days";
    ClickDay(3);
    // The 5th replaces the 3rd. If Ctrl still toggled, both days would be in the list.
    ClickWith(VK_CONTROL, 5);
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{5})) << "Ctrl has no effect with single selection";
}

TEST_F(CalendarBarTest, WeekdayNamesAndWeekNumbersSelectTheirDays) {
    // Both flags are named as value and as mask, so both are switched on. The pump then lets the
    // bar lay itself out with the week number column before its buttons are clicked.
    m_bar.SetState(CQXVPCalendarBar::CBR_WEEKNUMBER | CQXVPCalendarBar::CBR_WEEKDAYSEL,
                   CQXVPCalendarBar::CBR_WEEKNUMBER | CQXVPCalendarBar::CBR_WEEKDAYSEL);
    input::PumpUntilIdle();
    // Button 0 is Sunday, so button 1 is Monday.
    ClickAt(CenterOnScreen(m_bar, m_bar.GetWeekdayButton(1)));
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{3, 10, 17, 24, 31})) << "every Monday of March 2025";
    // Row 1 runs from Sunday 2 to Saturday 8 March. Week 1 began on Sunday 29 December 2024, and 2
    // March is 63 days, or nine weeks, later, which makes this week 10.
    ASSERT_NE(m_bar.GetWeekNumButton(1), nullptr);
    EXPECT_EQ(m_bar.GetWeekNumButton(1)->m_strText, L"10");
    ClickAt(CenterOnScreen(m_bar, m_bar.GetWeekNumButton(1)));
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8})) << "the second row";
}

TEST_F(CalendarBarTest, KeysMoveTheSelectionAndPageThroughMonths) {
    // Starting from the last day makes a single step to the right leave the month, so the bar has
    // to change the month it shows along with the selection.
    ClickDay(31);
    Key(VK_RIGHT);
    EXPECT_EQ(DateText(m_bar.GetSelectedDate().m_dt), "2025-04-01 00:00:00");
    EXPECT_EQ(m_bar.GetDate().GetMonth(), 4) << "April is shown";
    // Up moves by one row, which is seven days: 1 April back to 25 March, in the month before.
    Key(VK_UP);
    EXPECT_EQ(DateText(m_bar.GetSelectedDate().m_dt), "2025-03-25 00:00:00");
    // January's 31 days are added as they are: 28 of them reach 28 February and the other 3 reach
    // 3 March, skipping February altogether.
    m_bar.SetDate(When(2025, 1, 31));
    Key(VK_NEXT);
    EXPECT_EQ(DateText(m_bar.GetDate().m_dt), "2025-03-03 00:00:00") << "whole month lengths: into March";
    // 15 January less 31 days is 15 December, so the page also has to cross into the year before.
    m_bar.SetDate(When(2025, 1, 15));
    Key(VK_PRIOR);
    EXPECT_EQ(DateText(m_bar.GetDate().m_dt), "2024-12-15 00:00:00");
    Key(VK_HOME);
    const COleDateTime today = COleDateTime::GetCurrentTime();
    EXPECT_EQ(m_bar.GetDate().GetMonth(), today.GetMonth()) << "Home shows today's month";
    EXPECT_EQ(m_bar.GetSelectedDays(), (std::vector<int>{today.GetDay()})) << "and selects today";
}

TEST_F(CalendarBarTest, ASelectedDayTheNextMonthLacksLeavesAValidDate) {
    // A selection of the 31st cannot carry over to a month of 30 days. Taking it over unchecked
    // would build 31 April, which is not a valid date.
    ClickDay(31);
    ClickAt(CenterOnScreen(m_bar, m_bar.GetTitleButton(CCalendarNavigateButton::NextMonth)));
    EXPECT_EQ(m_bar.GetDate().GetStatus(), COleDateTime::valid);
    EXPECT_EQ(DateText(m_bar.GetDate().m_dt), "2025-04-01 00:00:00");
    EXPECT_TRUE(m_bar.GetSelectedDays().empty()) << "April has no 31st to keep selected";
}

// A window whose update handler for the calendar's command answers as told.
class CCommandOwner : public uicontrolstest::CCommandRecorder {
public:
    // Read each time the command's state is asked for, so a test changes it and then has to
    // trigger an update before the bar notices.
    BOOL enable = TRUE;

protected:
    void OnUpdateCalendar(CCmdUI* pCmdUI) { pCmdUI->Enable(enable); }
    DECLARE_MESSAGE_MAP()
};

// 900 must equal the command id the bar is created with, or the handler is never asked.
BEGIN_MESSAGE_MAP(CCommandOwner, uicontrolstest::CCommandRecorder)
ON_UPDATE_COMMAND_UI(900, &CCommandOwner::OnUpdateCalendar)
END_MESSAGE_MAP()

TEST_F(CalendarBarTest, ADayClickSendsTheCommandAndTheDaysFollowItsState) {
    // This test needs its own owner, since the fixture's window has no update handler for the
    // command.
    CCommandOwner owner;
    ASSERT_TRUE(owner.Make(CRect(620, 360, 900, 620)));
    CQXVPCalendarBar bar;
    ASSERT_TRUE(bar.CreateControl(&owner, CRect(10, 10, 250, 230), 900));
    bar.SetDate(When(2025, 3, 12));
    input::PumpUntilIdle();
    // Cell 20 is 15 March and cell 21 is 16 March. Both are in the shown month, so clicking them
    // does not page to another one.
    const CQXVPCalendarButton* pDay = bar.GetDayButton(20);
    ClickAt(CenterOnScreen(bar, pDay));
    EXPECT_EQ(owner.commands, (std::vector<uicontrolstest::Command>{{900, 0}}));
    EXPECT_EQ(DateText(bar.GetDate().m_dt), DateText(pDay->GetDate().m_dt));

    // The flag alone changes nothing: the message sent next is what idle processing would send,
    // and it makes the bar ask the owner at once, with no need to wait for an idle moment.
    owner.enable = FALSE;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(bar.IsCommandEnabled());
    EXPECT_NE(bar.GetDayButton(20)->m_nStyle & TBBS_DISABLED, 0u) << "the days follow the command";
    ClickAt(CenterOnScreen(bar, bar.GetDayButton(21)));
    EXPECT_EQ(owner.commands.size(), 1u) << "a disabled day sends nothing";
    // Enabling goes the same way as disabling, and the days have to lose their disabled style
    // again, not just gain it.
    owner.enable = TRUE;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.GetDayButton(20)->m_nStyle & TBBS_DISABLED, 0u);
    owner.DestroyWindow();
    input::PumpUntilIdle();
}

TEST_F(CalendarBarTest, AStoredBarComesBackStandAloneWithItsCommand) {
    CMemFile file;
    {
        // The archive gets a block of its own because it buffers what is written: leaving the
        // block flushes everything into the file before it is read back.
        CArchive ar(&file, CArchive::store);
        m_bar.Serialize(ar);
    }
    // Storing leaves the position at the end of the file, where there would be nothing to load.
    file.SeekToBegin();
    // The new bar differs from the stored one in date, command and mode, and its control gets id
    // 901. Finding 900 and stand-alone mode afterwards thus proves that they came from the
    // archive.
    CQXVPCalendarBar loaded(When(2020, 1, 1), static_cast<UINT>(-1), nullptr);
    ASSERT_FALSE(loaded.IsStandAlone());
    ASSERT_TRUE(loaded.CreateControl(&m_window, CRect(10, 10, 250, 230), 901));
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_TRUE(loaded.IsStandAlone());
    EXPECT_EQ(loaded.GetCommandID(), 900u);
    // Index 41 is the last of the 42 day cells, so its presence shows that the grid was filled to
    // the end.
    ASSERT_NE(loaded.GetDayButton(41), nullptr) << "the buttons made anew";
    EXPECT_EQ(loaded.GetCount(), m_bar.GetCount());
    loaded.DestroyWindow();
}

TEST_F(CalendarBarTest, HoldingANavigationButtonSpeedsUp) {
    // The button stays down until the release after the loop, so every later month change comes
    // from the repeat timer on the test clock.
    dockingtest::Press(CenterOnScreen(m_bar, m_bar.GetTitleButton(CCalendarNavigateButton::NextMonth)));
    std::vector<int> months;
    // Read after the press, so that a change made by the press itself is not taken for a repeat.
    int last = m_bar.GetDate().GetMonth();
    std::vector<int> gaps;
    int sinceLast = 0;
    // The clock advances in steps of 10 ms, so a gap is measured to that precision. Comparing
    // month numbers is enough, because neighbouring months always differ, December and January
    // included.
    for (int ms = 0; ms < 4000; ms += 10) {
        dockingtest::RunClock(10);
        sinceLast += 10;
        if (m_bar.GetDate().GetMonth() != last) {
            gaps.push_back(sinceLast);
            sinceLast = 0;
            last = m_bar.GetDate().GetMonth();
        }
    }
    dockingtest::Release();
    // Ends the test before gaps[0], gaps[1] and gaps.back() are read from a list that might be too
    // short.
    ASSERT_GE(gaps.size(), 10u);
    EXPECT_EQ(gaps[0], 500) << "the first step after 500 ms";
    EXPECT_EQ(gaps[1], 450);
    EXPECT_EQ(gaps.back(), 100) << "down to every 100 ms";
}

// ---- The popup of a date-time picker ----

class CalendarPopupTest : public uicontrolstest::DateTimeTest {
protected:
    void SetUp() override {
        DateTimeTest::SetUp();
        // The 31st tests what happens in shorter months, and 14:30 shows whether the time of day
        // survives a choice in the calendar.
        m_picker.SetDate(When(2025, 3, 31, 14, 30).m_dt);
        input::PumpUntilIdle();
    }
    // Clicks the middle of the drop button and returns the popup, or null if the click left none
    // open.
    CCalendarPopup* Drop() {
        CRect drop = m_picker.GetDropButtonRect();
        m_picker.ClientToScreen(drop);
        ClickAt(drop.CenterPoint());
        return m_picker.GetCalendarPopup();
    }
};

TEST_F(CalendarPopupTest, TheCalendarDropsUnderThePickerAndAChosenDayKeepsTheTime) {
    CCalendarPopup* pPopup = Drop();
    ASSERT_NE(pPopup, nullptr);
    CRect rectPopup;
    CRect rectPicker;
    pPopup->GetWindowRect(rectPopup);
    m_picker.GetWindowRect(rectPicker);
    EXPECT_EQ(rectPopup.top, rectPicker.bottom);
    EXPECT_EQ(rectPopup.left, rectPicker.left);
    EXPECT_TRUE(m_picker.IsDropButtonPressed());
    CQXVPCalendarBar& bar = pPopup->GetCalendarBar();
    EXPECT_EQ(bar.GetSelectedDays(), (std::vector<int>{31}));

    // Unlike the stand-alone bar, which takes day 1, the bar in the popup keeps the day as far as
    // the month allows, and the time with it.
    ClickAt(CenterOnScreen(bar, bar.GetTitleButton(CCalendarNavigateButton::PrevMonth)));
    EXPECT_EQ(DateText(bar.GetDate().m_dt), "2025-02-28 14:30:00") << "31 March back a month: 28 February";
    // February 2025 starts on a Saturday, so its grid starts on 26 January and cell 14 is 9
    // February. The day is copied out now because the click closes the popup the button belongs
    // to.
    const CQXVPCalendarButton* pDay = bar.GetDayButton(14);
    const int nDay = pDay->GetDate().GetDay();
    // Taken after the popup was opened and paged, so only the choice itself could raise the count.
    const size_t changes = Changes();
    ClickAt(CenterOnScreen(bar, pDay));
    EXPECT_EQ(m_picker.GetCalendarPopup(), nullptr) << "the popup closed";
    EXPECT_EQ(Shown(), DateText(When(2025, 2, nDay, 14, 30).m_dt)) << "the day with the time kept";
    EXPECT_EQ(Changes(), changes) << "no change notification for the calendar's choice";
    EXPECT_FALSE(m_picker.IsDropButtonPressed());
    EXPECT_EQ(::GetFocus(), m_picker.GetSafeHwnd()) << "the picker takes the focus back";
}

TEST_F(CalendarPopupTest, KeysChooseOrLeaveTheValueAlone) {
    ASSERT_NE(Drop(), nullptr);
    // Afterwards the picker must be able to drop a new popup, which the second half of this test
    // relies on.
    Key(VK_ESCAPE);
    EXPECT_EQ(m_picker.GetCalendarPopup(), nullptr);
    EXPECT_EQ(Shown(), "2025-03-31 14:30:00") << "Escape leaves the value";
    EXPECT_FALSE(m_picker.IsDropButtonPressed());

    ASSERT_NE(Drop(), nullptr);
    // 31 March plus March's 31 days is 1 May, and one day to the left is 30 April. The picker
    // takes the date only with Enter.
    Key(VK_NEXT);
    Key(VK_LEFT);
    Key(VK_RETURN);
    EXPECT_EQ(m_picker.GetCalendarPopup(), nullptr);
    EXPECT_EQ(Shown(), "2025-04-30 14:30:00") << "Page Down on 31 March, one day back, Enter";
}

TEST_F(CalendarPopupTest, AClickOutsideClosesItAndTheButtonTogglesIt) {
    ASSERT_NE(Drop(), nullptr);
    // Through the program's own loop, which hands the calendar the clicks it holds the mouse for.
    platform::kernel::Clock::Advance(1000);
    // The point is 10 pixels in from the corner of the parent's client area, so the click lands in
    // the program's own window but away from the calendar.
    input::Click(uicontrolstest::ClientOnScreen(m_parent).BottomRight() - CSize(10, 10));
    m_user.WaitForIdle();
    EXPECT_EQ(m_picker.GetCalendarPopup(), nullptr);
    EXPECT_EQ(Shown(), "2025-03-31 14:30:00");
    // A date of zero switches the picker to unchecked, so the same click on the drop button now
    // has to leave no popup.
    m_picker.SetDate(0.0);
    EXPECT_EQ(Drop(), nullptr) << "an unchecked picker drops nothing";
}

TEST_F(CalendarPopupTest, TheTitleButtonsExplainThemselvesAfterTheTooltipDelay) {
    CCalendarPopup* pPopup = Drop();
    ASSERT_NE(pPopup, nullptr);
    CQXVPCalendarBar& bar = pPopup->GetCalendarBar();
    // Through the program's own loop, which hands the tooltip the pointer's moves.
    const auto hover = [&](const CQXVPToolbarButton* pButton) {
        // The move has to be processed before the clock runs, because the tooltip's delay counts
        // from the moment the pointer arrives. The 600 ms are meant to outlast that delay.
        input::MoveMouse(CenterOnScreen(bar, pButton));
        m_user.WaitForIdle();
        dockingtest::RunClock(600);
        return toolbarstest::ShownTip();
    };
    EXPECT_EQ(hover(bar.GetTitleButton(CCalendarNavigateButton::NextYear)), L"Next year");
    // The index -1 stands for the Today button, which sits among the navigation steps but moves by
    // none.
    EXPECT_EQ(hover(bar.GetTitleButton(-1)), L"Today");
    // Coming straight from Today, this also shows that the earlier tip does not stay up.
    EXPECT_EQ(hover(bar.GetDayButton(20)), L"") << "days have no tooltip";
}

} // namespace
