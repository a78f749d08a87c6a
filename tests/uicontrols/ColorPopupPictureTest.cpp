// Pictures of the colour popup for a person to judge, in each look (base, XP, 2003): the frame's
// colour toolbar with the popup open under its first button, red marked in the grid after a click
// on the docked bar, the pointer resting on another cell, build/uicontrols-color-popup-<look>.png.
// The checks prove the scene is the one named.

#include "platform/afx/ScriptedUser.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/uicontrols/ColorTestFrame.h"
#include "ui/controls/ColorButton.h"
#include "ui/controls/ColorPopup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using colortest::CentreOnScreen;
using dockingtest::DockingLook;
namespace input = platform::user::input;

class ColorPopupPictureTest : public ::testing::TestWithParam<DockingLook> {
protected:
    void SetUp() override {
        platform::kernel::Clock::SetManual(20'000'000);
        colortest::ForgetCommandColors();
        m_pFrame = colortest::CColorTestFrame::Make(CRect(60, 40, 560, 400));
        ASSERT_NE(m_pFrame, nullptr);
        dockingtest::UseLook(GetParam(), m_pFrame->GetSafeHwnd());
        m_user.WaitForIdle();
    }
    void TearDown() override {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        input::PumpUntilIdle();
        CQXVPVisualManager::SetDefaultManager(nullptr);
        platform::kernel::Clock::SetAutomatic();
    }
    void ClickAt(CPoint point) {
        platform::kernel::Clock::Advance(1000);
        input::Click(point);
        m_user.WaitForIdle();
    }

    colortest::CColorTestFrame* m_pFrame = nullptr;
    platform::afx::ScriptedUser m_user;
};

TEST_P(ColorPopupPictureTest, ThePopupOpenUnderItsButton) {
    CQXVPColorBar& docked = *m_pFrame->m_pTextColorBar;
    const COLORREF red = RGB(255, 0, 0);
    for (CColorButton* pCell : docked.GetColorCells()) {
        if (pCell->m_Color == red)
            ClickAt(CentreOnScreen(docked, pCell));
    }
    CQXVPColorMenuButton* pButton = m_pFrame->ColorButton(0);
    ClickAt(colortest::ArrowOnScreen(m_pFrame->m_wndColors, pButton));
    auto* pPopup = DYNAMIC_DOWNCAST(CColorPopup, pButton->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CQXVPColorBar& bar = pPopup->GetColorBar();
    ASSERT_EQ(bar.GetMarkedButtons().size(), 1u);
    EXPECT_EQ(bar.GetMarkedButtons().front()->m_Color, red) << "the popup marks the command's colour";
    const CColorButton* pHot = bar.GetColorCells()[16];
    // A popup takes the pointer from its second move on.
    for (const CSize nudge : {CSize(1, 1), CSize(0, 0)}) {
        input::MoveMouse(CentreOnScreen(bar, pHot) + nudge);
        m_user.WaitForIdle();
    }
    EXPECT_EQ(bar.GetHighlightedButton(), bar.ButtonToIndex(pHot));

    CRect rectCell = bar.GetColorCells()[13]->Rect();
    bar.ClientToScreen(rectCell);
    EXPECT_EQ(dockingtest::ScreenPixel(rectCell.CenterPoint()), RGB(0, 0, 255))
        << "the cells show their colours";

    CRect area;
    m_pFrame->GetWindowRect(area);
    const std::string name = std::string("uicontrols-color-popup-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, ColorPopupPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<DockingLook>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
