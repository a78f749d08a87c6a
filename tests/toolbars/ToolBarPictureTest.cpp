// The toolbar test frame in each look, for looking: three toolbars along the top with one button
// hot, one checked and one disabled, and the Standard toolbar floating narrow, its buttons wrapped
// into rows. Saved as build/toolbars-frame-<look>.png; build/toolbars-frame-x11.png shows the frame
// once on an Xvfb of the test's own.

#include "platform/afx/AfxMsg.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/docking/DockingLooks.h"
#include "tests/docking/FrameTest.h"
#include "tests/docking/MouseGestures.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using dockingtest::MoveTo;
using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;
namespace input = platform::user::input;

// Sets the scene: a checked and a disabled button, the pointer resting on a third.
void SetScene(CToolbarTestFrame& frame) {
    frame.m_setChecked = {ID_TEST_BOLD};
    frame.m_setDisabled = {ID_TEST_PASTE};
    // The idle update, which the floating frames hear from their own frame.
    for (CQXVPToolBar* pToolBar : {&frame.m_wndStandard, &frame.m_wndFormat, &frame.m_wndSearch})
        pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    input::PumpUntilIdle();
    MoveTo(ButtonCentre(frame.m_wndStandard, 1));
}

class ToolBarPictureTest
    : public dockingtest::FrameTest<CToolbarTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    ToolBarPictureTest() : FrameTest(9'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 700, 400)));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    void TearDown() override {
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_P(ToolBarPictureTest, TheFrameWithItsToolbars) {
    CQXVPToolBar& format = m_pFrame->m_wndFormat;
    // The Format toolbar floats below the others, so the picture shows a floating toolbar too.
    format.FloatControlBar(CRect(400, 260, 500, 300));
    SetScene(*m_pFrame);
    EXPECT_EQ(1, m_pFrame->m_wndStandard.GetHighlightedButton());
    EXPECT_NE(0u, format.GetButtonStyle(0) & TBBS_CHECKED);

    input::PumpUntilIdle();
    CRect area = ScreenRectOf(*m_pFrame);
    area.InflateRect(20, 20);
    const std::string name = std::string("toolbars-frame-") + GetParam().name + ".png";
    std::string error;
    EXPECT_TRUE(platform::display::SaveScreenPng((BuildDir() / name).string(), &error, &area)) << error;
}

INSTANTIATE_TEST_SUITE_P(Looks, ToolBarPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
