// Pictures of the date-time picker for a person to judge, in each look (base, XP, 2003): a picker
// with every part, its day part being typed at; one with the date only, as the search options
// show them; one unchecked and one disabled, build/uicontrols-datetime-<look>.png; and the
// calendar dropped from a picker, the pointer on a day, build/uicontrols-calendar-<look>.png. Both
// once on an Xvfb of the test's own too: build/uicontrols-datetime-x11.png and
// build/uicontrols-calendar-x11.png.

#include "platform/display/HeadlessDisplay.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/uicontrols/DateTimeTestSupport.h"
#include "ui/controls/CalendarBar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarPopup.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <array>
#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using uicontrolstest::ClientOnScreen;
using uicontrolstest::When;
namespace input = platform::user::input;

// Drops the picker's calendar with the mouse and rests the pointer on the 20th; the popup.
CCalendarPopup* DropCalendar(CQXVPDateTimeCtrl& picker) {
    // The calendar opens on the picker's date, so fixing 14 March 2025 decides which month the
    // buttons searched below show and which day is found selected.
    picker.SetDate(When(2025, 3, 14, 9, 5).m_dt);
    input::PumpUntilIdle();
    CRect drop = picker.GetDropButtonRect();
    picker.ClientToScreen(drop);
    // A second on the test clock keeps this press apart from any earlier click, so the two cannot
    // pass for a double click.
    platform::kernel::Clock::Advance(1000);
    dockingtest::Press(drop.CenterPoint());
    dockingtest::Release();
    CCalendarPopup* pPopup = picker.GetCalendarPopup();
    // No popup means the press opened nothing; both callers assert on the null before they use the
    // result.
    if (pPopup == nullptr)
        return nullptr;
    CQXVPCalendarBar& bar = pPopup->GetCalendarBar();
    for (int i = 0; i < CQXVPCalendarBar::kDays; ++i) {
        const CQXVPCalendarButton* pDay = bar.GetDayButton(i);
        // The buttons can also hold days of the months before and after, so the number alone does
        // not settle it: the 20 must belong to the month shown.
        if (pDay->IsInCurrentMonth() && pDay->GetDate().GetDay() == 20) {
            CPoint point = pDay->Rect().CenterPoint();
            bar.ClientToScreen(&point);
            // The pointer only moves and nothing is pressed, so no day is chosen and the popup is
            // still open when it is returned.
            dockingtest::MoveTo(point);
        }
    }
    return pPopup;
}

// The picker and the popup under it.
CRect PickerAndPopup(CQXVPDateTimeCtrl& picker, CCalendarPopup& popup) {
    // Both rectangles are in screen coordinates, which is what the picture is cut from. Their
    // union is the smallest area holding both, and 8 more pixels on each side keep the borders and
    // what surrounds them in view.
    CRect rectPicker;
    CRect rectPopup;
    picker.GetWindowRect(rectPicker);
    popup.GetWindowRect(rectPopup);
    CRect area;
    area.UnionRect(rectPicker, rectPopup);
    area.InflateRect(8, 8);
    return area;
}

// Each test of this fixture runs once for every look. The parent window and the main picker come
// from DateTimeTest; this class adds the look and the naming of the pictures.
class DateTimeGalleryTest : public uicontrolstest::DateTimeTest,
                            public ::testing::WithParamInterface<DockingLook> {
protected:
    void SetUp() override {
        // The base goes first because it makes m_parent, whose handle UseLook takes.
        DateTimeTest::SetUp();
        dockingtest::UseLook(GetParam(), m_parent.GetSafeHwnd());
    }

    // Pumps until idle first, so that paints still pending are in the picture. The look's name is
    // part of the file name, otherwise each look would overwrite the picture of the one before.
    void Save(const std::string& scene, CRect area) {
        input::PumpUntilIdle();
        const std::string name = "uicontrols-" + scene + "-" + GetParam().name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
    }
};

TEST_P(DateTimeGalleryTest, PickersInTheirStates) {
    const DWORD kDateAndTime = CQXVPDateTimeCtrl::DTM_DATE | CQXVPDateTimeCtrl::DTM_TIME;
    std::array<CQXVPDateTimeCtrl, 3> others;
    // The mask says which state bits change and flags gives their new values. The first row names
    // date, time, spin and check box but sets only the date, so the other three go off; the second
    // clears the check mark; the third turns the 24-hour clock on.
    const struct {
        DWORD flags;
        DWORD mask;
    } states[] = {
        {CQXVPDateTimeCtrl::DTM_DATE,
         kDateAndTime | CQXVPDateTimeCtrl::DTM_SPIN | CQXVPDateTimeCtrl::DTM_CHECKBOX},
        {0, CQXVPDateTimeCtrl::DTM_CHECKED},
        {CQXVPDateTimeCtrl::DTM_TIME24H, CQXVPDateTimeCtrl::DTM_TIME24H},
    };
    for (size_t i = 0; i < others.size(); ++i) {
        ASSERT_TRUE(others[i].Create(L"", WS_CHILD | WS_VISIBLE,
                                     CRect(20, 60 + 40 * static_cast<int>(i), 200, 84), &m_parent,
                                     kPickerId + 1 + static_cast<UINT>(i)));
        // The three show 9, 10 and 11 March 2025 at 14:35, so the rows can be told apart in the
        // picture.
        others[i].SetDate(When(2025, 3, 9 + static_cast<int>(i), 14, 35).m_dt);
        others[i].SetState(states[i].flags, states[i].mask);
    }
    others[2].EnableWindow(FALSE);

    m_picker.SetDate(When(2025, 3, 14, 9, 5).m_dt);
    // The click makes the day part current, so the digit goes there: 14 becomes 2 at once, while
    // the year, month and time stay as set.
    ClickPart(QXVPartDay);
    Type(L"2");
    EXPECT_EQ(Shown(), "2025-03-02 09:05:00");
    EXPECT_FALSE(others[1].IsChecked());

    const COLORREF highlight = GlobalDataInstance().colorHighlight;
    CRect day = m_picker.GetPartRect(PartOf(QXVPartDay));
    m_picker.ClientToScreen(day);
    // The digits are drawn over the highlight, so only more than a third of the part must have
    // exactly that colour: a part of 18 by 15 pixels would need over 90 of its 270.
    EXPECT_GT(uicontrolstest::CountScreenPixels(day, highlight), day.Width() * day.Height() / 3)
        << "the day being typed is highlighted";
    CRect area = ClientOnScreen(m_parent);
    area.right = area.left + 300;
    area.bottom = area.top + 190;
    Save("datetime", area);
}

TEST_P(DateTimeGalleryTest, TheCalendarDroppedFromAPicker) {
    CCalendarPopup* pPopup = DropCalendar(m_picker);
    ASSERT_NE(pPopup, nullptr);
    CQXVPCalendarBar& bar = pPopup->GetCalendarBar();
    EXPECT_EQ(bar.GetSelectedDays(), (std::vector<int>{14})) << "the picker's day selected";
    EXPECT_TRUE(m_picker.IsDropButtonPressed());
    Save("calendar", PickerAndPopup(m_picker, *pPopup));
    // Escape closes the calendar, so pPopup and bar must not be used after this line; the picker
    // itself is asked whether it still has a popup.
    Key(VK_ESCAPE);
    EXPECT_EQ(m_picker.GetCalendarPopup(), nullptr);
}

// The tests take the look's name as their suffix instead of a running number. The test library
// needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Looks, DateTimeGalleryTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<DockingLook>& info) {
                             return std::string(info.param.name);
                         });

// A picker and its calendar once on an X server of the test's own, made with the mouse there.
TEST(DateTimeGalleryX11Test, APickerAndItsCalendarOnAnXServer) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the picker is not shown on X11";
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    ASSERT_EQ(x->Failure(), "");
    // The clock stands still except where the test advances it, as DropCalendar does. The block
    // below ends the window and the picker before the clock runs by itself again and before the
    // display made above goes.
    platform::kernel::Clock::SetManual(30'000'000);
    {
        uicontrolstest::CCommandRecorder window;
        ASSERT_TRUE(window.Make(CRect(40, 40, 360, 320)));
        CQXVPDateTimeCtrl picker;
        ASSERT_TRUE(picker.Create(L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 260, 44), &window, 820));
        input::PumpUntilIdle();
        CCalendarPopup* pPopup = DropCalendar(picker);
        ASSERT_NE(pPopup, nullptr);

        const COLORREF white = GlobalDataInstance().colorWindow;
        CRect rectPicker;
        picker.GetWindowRect(rectPicker);
        // Drawing reaches the server with a delay, so the test waits for a pixel just inside the
        // picker's top edge to take the window colour before it saves anything.
        EXPECT_EQ(displaytest::WaitForScreenPixel(x->Probe(), rectPicker.TopLeft() + CPoint(20, 1), white),
                  white)
            << "the picker reached the server";
        CRect area = PickerAndPopup(picker, *pPopup);
        EXPECT_TRUE(uitest::SavePicture(x->Probe(), "uicontrols-calendar-x11.png", area));
        input::TypeKey(VK_ESCAPE);
        platform::afx::ScriptedUser().WaitForIdle();
        EXPECT_EQ(picker.GetCalendarPopup(), nullptr);
        CRect areaPicker = ClientOnScreen(window);
        // The picker ends 44 pixels below the client area's top, so a height of 70 shows it whole
        // with a margin beneath.
        areaPicker.bottom = areaPicker.top + 70;
        input::PumpUntilIdle();
        EXPECT_TRUE(uitest::SavePicture(x->Probe(), "uicontrols-datetime-x11.png", areaPicker));
        window.DestroyWindow();
        input::PumpUntilIdle();
    }
    platform::kernel::Clock::SetAutomatic();
}

} // namespace
