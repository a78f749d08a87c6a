// The calendar menu button on two toolbars, worked by the mouse through the input queue on the
// test clock: a new button holds today as the program's clock tells it; a click drops the month
// calendar under it, and a day clicked there becomes the date of every button of the command, on
// the other toolbar too, and of a calendar of the command that stands open beside them.

#include "ui/controls/CalendarMenuButton.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "ui/controls/CalendarBar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarMath.h"
#include "ui/controls/CalendarPopup.h"
#include "ui/toolbars/ToolBar.h"

#include <memory>

namespace {

namespace input = platform::user::input;
using platform::kernel::Clock;

constexpr UINT kDateCommand = 33010;
constexpr UINT kFirstBarId = 33020;
constexpr ULONGLONG kDayMs = 24ULL * 60 * 60 * 1000;

bool SameDay(const COleDateTime& a, const COleDateTime& b) {
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

class CalendarMenuButtonTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            CQXVPToolBar& bar = m_bars[i];
            ASSERT_TRUE(bar.CreateEx(&m_parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                     CRect(1, 1, 1, 1), kFirstBarId + static_cast<UINT>(i)));
            auto pButton = std::make_unique<CQXVPCalendarMenuButton>(kDateCommand, i == 0 ? L"Date" : L"Due");
            pButton->m_bText = TRUE;
            m_buttons[i] = bar.InsertAndGetButton(std::move(pButton));
            ASSERT_NE(m_buttons[i], nullptr);
            const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
            // One bar above the other, as two rows of a frame's top.
            bar.SetWindowPos(nullptr, 10, 10 + 40 * i, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            bar.RecalcLayout();
        }
        input::PumpUntilIdle();
    }
    void TearDown() override {
        for (CQXVPToolBar& bar : m_bars)
            bar.DestroyWindow();
        ControlsTest::TearDown();
    }

    CPoint ButtonOnScreen(int iBar) const {
        CRect rect = m_buttons[iBar]->Rect();
        m_bars[iBar].ClientToScreen(rect);
        return rect.CenterPoint();
    }

    CQXVPToolBar m_bars[2];
    CQXVPCalendarMenuButton* m_buttons[2] = {};
};

TEST_F(CalendarMenuButtonTest, ANewButtonHoldsTodayAsTheProgramsClockTellsIt) {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_TRUE(SameDay(m_buttons[0]->GetDate(), now));
    EXPECT_EQ(m_buttons[0]->GetDate().GetHour(), 0);

    Clock::Advance(3 * kDayMs);
    const CQXVPCalendarMenuButton later;
    EXPECT_TRUE(SameDay(later.GetDate(), now + COleDateTimeSpan(3, 0, 0, 0)))
        << "three days on, by the test clock";
    EXPECT_TRUE(later.IsEmptyMenuAllowed());
}

TEST_F(CalendarMenuButtonTest, ADayClickedInOneToolbarsCalendarBecomesTheDateOfTheOtherToolbarsButton) {
    CQXVPCalendarBar openCalendar;
    ASSERT_TRUE(openCalendar.CreateControl(&m_parent, CRect(20, 100, 260, 280), kDateCommand));
    input::PumpUntilIdle();

    ClickAt(ButtonOnScreen(0));
    ASSERT_TRUE(m_buttons[0]->IsDroppedDown()) << "a click drops the calendar";
    auto* pPopup = dynamic_cast<CCalendarPopup*>(m_buttons[0]->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CQXVPCalendarBar& calendar = pPopup->GetCalendarBar();
    EXPECT_TRUE(SameDay(calendar.GetDate(), m_buttons[0]->GetDate())) << "it opens on the button's date";

    // A day of the third week, always of the month shown, and not today.
    int iCell = 17;
    if (SameDay(calendar.GetDayButton(iCell)->GetDate(), m_buttons[0]->GetDate()))
        ++iCell;
    const COleDateTime chosen = calendar.GetDayButton(iCell)->GetDate();
    CRect rectDay = calendar.GetDayButton(iCell)->Rect();
    calendar.ClientToScreen(rectDay);
    ClickAt(rectDay.CenterPoint());

    EXPECT_FALSE(m_buttons[0]->IsDroppedDown()) << "a chosen day ends the calendar";
    EXPECT_TRUE(SameDay(m_buttons[0]->GetDate(), chosen));
    EXPECT_TRUE(SameDay(m_buttons[1]->GetDate(), chosen)) << "the other toolbar's copy follows";
    EXPECT_TRUE(SameDay(CQXVPCalendarMenuButton::GetCalendarByCmdID(kDateCommand), chosen));
    EXPECT_TRUE(SameDay(openCalendar.GetDate(), chosen)) << "and the open calendar of the command";

    // The second toolbar's calendar opens on the date chosen in the first.
    ClickAt(ButtonOnScreen(1));
    ASSERT_TRUE(m_buttons[1]->IsDroppedDown());
    auto* pSecond = dynamic_cast<CCalendarPopup*>(m_buttons[1]->GetPopupMenu());
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(SameDay(pSecond->GetCalendarBar().GetDate(), chosen));
    ClickAt(ButtonOnScreen(1));
    EXPECT_FALSE(m_buttons[1]->IsDroppedDown()) << "a second click closes it";
    openCalendar.DestroyWindow();
}

TEST_F(CalendarMenuButtonTest, ALoadedButtonTakesTheDateOfTheButtonsOfItsCommand) {
    const COleDateTime date(2025, 6, 14, 0, 0, 0);
    m_buttons[1]->SetDate(date);
    EXPECT_TRUE(SameDay(m_buttons[0]->GetDate(), date)) << "told as it was set";

    const auto storedAndLoaded = [](CQXVPCalendarMenuButton& button) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            button.Serialize(ar);
        }
        file.SeekToBegin();
        auto pLoaded = std::make_unique<CQXVPCalendarMenuButton>();
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
        return pLoaded;
    };
    const auto pLoaded = storedAndLoaded(*m_buttons[0]);
    EXPECT_EQ(pLoaded->m_nID, kDateCommand);
    EXPECT_TRUE(SameDay(pLoaded->GetDate(), date));

    // A command no bar shows: the loaded button keeps today.
    CQXVPCalendarMenuButton lone(kDateCommand + 1, L"Start");
    lone.SetDate(date);
    const auto pLone = storedAndLoaded(lone);
    EXPECT_EQ(pLone->m_nID, kDateCommand + 1);
    EXPECT_TRUE(SameDay(pLone->GetDate(), QXVCalendarToday()));

    CQXVPCalendarMenuButton copy;
    copy.CopyFrom(*m_buttons[0]);
    EXPECT_TRUE(SameDay(copy.GetDate(), date));
}

} // namespace
