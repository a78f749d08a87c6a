// The toolbar test frame in each look, for looking: the Standard and Search toolbars along the top
// with one button hot, one checked and one disabled; the Format toolbar floating, and then docked
// at the left in a column while the Standard toolbar floats narrow, its buttons wrapped into rows.
// Saved as build/toolbars-frame-<look>.png and build/toolbars-frame-wrapped-<look>.png;
// build/toolbars-frame-x11.png shows the first scene once on an Xvfb of the test's own.

#include "platform/afx/AfxMsg.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using dockingtest::MoveTo;
using dockingtest::X11LookSession;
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

// The frame with a margin around it, as the screen shows it now.
void SaveFrame(const CToolbarTestFrame& frame, const std::string& name) {
    input::PumpUntilIdle();
    CRect area = ScreenRectOf(frame);
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

class ToolBarPictureTest
    : public dockingtest::FrameTest<CToolbarTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    ToolBarPictureTest() : FrameTest(9'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        // The bars themselves follow the mouse.
        CQXVPDockManager::s_dockMode = 1;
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

    SaveFrame(*m_pFrame, std::string("toolbars-frame-") + GetParam().name + ".png");
}

TEST_P(ToolBarPictureTest, AToolbarWrappedInRowsAndOneInAColumn) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    // The Format toolbar taken by its gripper to the frame's left side, where it rests until it docks.
    const CRect rectFormat = ScreenRectOf(m_pFrame->m_wndFormat);
    const CPoint ptGrip(rectFormat.left + 3, rectFormat.CenterPoint().y);
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    dockingtest::Press(ptGrip);
    dockingtest::MoveAlong(ptGrip, CPoint(rectView.left - 3, rectView.CenterPoint().y), 12);
    platform::kernel::Clock::Advance(CQXVPDockManager::s_dockBarDelay + 20);
    input::PumpUntilIdle();
    dockingtest::Release();
    standard.FloatControlBar(CRect(300, 220, 400, 260));
    CQXVPMiniFrameWnd* pMiniFrame = standard.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    // Made narrow by its right edge, with the window system's own sizing loop.
    const CRect rectFrame = ScreenRectOf(*pMiniFrame);
    const CPoint ptEdge(rectFrame.right - 1, rectFrame.bottom - 6);
    MoveTo(ptEdge);
    input::Drag(ptEdge, CPoint(ptEdge.x - rectFrame.Width() * 2 / 3, ptEdge.y), 6);
    input::PumpUntilIdle();
    SetScene(*m_pFrame);
    EXPECT_FALSE(m_pFrame->m_wndFormat.IsHorizontal());
    CRect rectFirst, rectLast;
    standard.GetItemRect(0, rectFirst);
    standard.GetItemRect(standard.GetCount() - 1, rectLast);
    EXPECT_GT(rectLast.top, rectFirst.top) << "wrapped";
    SaveFrame(*m_pFrame, std::string("toolbars-frame-wrapped-") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Looks, ToolBarPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame once on an X server of the test's own, in the 2003 look the program uses.
TEST(ToolBarPictureX11Test, TheFrameOnAnXServer) {
    if (!X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the toolbars are not shown on X11";
    X11LookSession x(15'000'000);
    ASSERT_EQ(x.Failure(), "");
    CToolbarTestFrame* pFrame = CToolbarTestFrame::Make(CRect(100, 80, 700, 400));
    ASSERT_NE(pFrame, nullptr);
    SetScene(*pFrame);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(x.WaitForPixel(ScreenRectOf(pFrame->m_wndView).CenterPoint(), white), white)
        << "the frame reached the server";
    CRect area = ScreenRectOf(*pFrame);
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "toolbars-frame-x11.png", area));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
