// Pictures of the date-time picker for a person to judge, in each look (base, XP, 2003): a picker
// with every part, its day part being typed at; one with the date only, as the search options
// show them; one unchecked and one disabled, build/uicontrols-datetime-<look>.png.

#include "platform/display/HeadlessDisplay.h"
#include "tests/docking/DockingLooks.h"
#include "tests/uicontrols/DateTimeTestSupport.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using uicontrolstest::ClientOnScreen;
using uicontrolstest::When;
namespace input = platform::user::input;

class DateTimeGalleryTest : public uicontrolstest::DateTimeTest,
                            public ::testing::WithParamInterface<DockingLook> {
protected:
    void SetUp() override {
        DateTimeTest::SetUp();
        dockingtest::UseLook(GetParam(), m_parent.GetSafeHwnd());
    }

    void Save(const std::string& scene, CRect area) {
        input::PumpUntilIdle();
        const std::string name = "uicontrols-" + scene + "-" + GetParam().name + ".png";
        std::string error;
        EXPECT_TRUE(platform::display::SaveScreenPng((BuildDir() / name).string(), &error, &area)) << error;
    }
};

TEST_P(DateTimeGalleryTest, PickersInTheirStates) {
    const DWORD kDateAndTime = CQXVPDateTimeCtrl::DTM_DATE | CQXVPDateTimeCtrl::DTM_TIME;
    std::array<CQXVPDateTimeCtrl, 3> others;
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
        others[i].SetDate(When(2025, 3, 9 + static_cast<int>(i), 14, 35).m_dt);
        others[i].SetState(states[i].flags, states[i].mask);
    }
    others[2].EnableWindow(FALSE);

    m_picker.SetDate(When(2025, 3, 14, 9, 5).m_dt);
    ClickPart(QXVPartDay);
    Type(L"2");
    EXPECT_EQ(Shown(), "2025-03-02 09:05:00");
    EXPECT_FALSE(others[1].IsChecked());

    const COLORREF highlight = GlobalDataInstance().colorHighlight;
    CRect day = m_picker.GetPartRect(PartOf(QXVPartDay));
    m_picker.ClientToScreen(day);
    EXPECT_GT(uicontrolstest::CountScreenPixels(day, highlight), day.Width() * day.Height() / 3)
        << "the day being typed is highlighted";
    CRect area = ClientOnScreen(m_parent);
    area.right = area.left + 300;
    area.bottom = area.top + 190;
    Save("datetime", area);
}

INSTANTIATE_TEST_SUITE_P(Looks, DateTimeGalleryTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<DockingLook>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
