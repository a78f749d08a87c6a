// The menu bar test frame in each look, for looking: the menu bar above the toolbars, its View menu
// dropped by Alt+V with a checked and a disabled line, the frame's keys beside the commands and the
// Toolbars submenu open beside it, the shadows falling on the view. Saved as
// build/toolbars-menubar-<look>.png; build/toolbars-menubar-x11.png shows the scene once on an Xvfb
// of the test's own.

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/MenuBarTestFrame.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using dockingtest::X11LookSession;
using toolbartest::CMenuBarTestFrame;
using toolbartest::ScreenRectOf;
namespace input = platform::user::input;

// Opens the View menu and its Toolbars submenu with the keys; the submenu's owner line.
CQXVPToolbarMenuButton* SetScene(CMenuBarTestFrame& frame) {
    frame.m_setChecked = {ID_TEST_BOLD};
    frame.m_setDisabled = {ID_TEST_ITALIC};
    const HWND hFrame = frame.GetSafeHwnd();
    input::PressKey(VK_MENU);
    toolbartest::Pump(hFrame);
    input::TypeKey('V');
    toolbartest::Pump(hFrame);
    input::ReleaseKey(VK_MENU);
    toolbartest::Pump(hFrame);
    input::TypeKey('T');
    toolbartest::Pump(hFrame);
    auto* pView =
        DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, frame.m_wndMenuBar.GetButton(toolbartest::kViewMenu));
    if (pView == nullptr || pView->GetPopupMenu() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pView->GetPopupMenu()->GetMenuBar()->GetButton(4));
}

// The frame with a margin around it.
CRect PictureArea(const CMenuBarTestFrame& frame) {
    CRect area = ScreenRectOf(frame);
    area.InflateRect(20, 20);
    return area;
}

class MenuBarPictureTest
    : public dockingtest::FrameTest<CMenuBarTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    MenuBarPictureTest() : FrameTest(9'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        dockingtest::MoveTo(CPoint(5, 5));
        Adopt(CMenuBarTestFrame::Make(CRect(100, 80, 700, 440)));
        ASSERT_NE(m_pFrame, nullptr);
        ::SetFocus(m_hFrame);
        toolbartest::Pump(m_hFrame);
    }

    void TearDown() override {
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_P(MenuBarPictureTest, TheViewMenuWithItsSubmenuOpen) {
    CQXVPToolbarMenuButton* pToolbars = SetScene(*m_pFrame);
    ASSERT_NE(pToolbars, nullptr);
    CQXVPPopupMenu* pSubMenu = pToolbars->GetPopupMenu();
    ASSERT_NE(pSubMenu, nullptr);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), pSubMenu);
    input::PumpUntilIdle();
    const std::string name = std::string("toolbars-menubar-") + GetParam().name + ".png";
    const CRect area = PictureArea(*m_pFrame);
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, MenuBarPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene once on an X server of the test's own, in the 2003 look the program uses.
TEST(MenuBarPictureX11Test, TheViewMenuOnAnXServer) {
    if (!X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the menu bar is not shown on X11";
    X11LookSession x(15'000'000);
    ASSERT_EQ(x.Failure(), "");
    CMenuBarTestFrame* pFrame = CMenuBarTestFrame::Make(CRect(100, 80, 700, 440));
    ASSERT_NE(pFrame, nullptr);
    ::SetFocus(pFrame->GetSafeHwnd());
    toolbartest::Pump(pFrame->GetSafeHwnd());
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(x.WaitForPixel(ScreenRectOf(pFrame->m_wndView).BottomRight() - CSize(20, 20), white), white)
        << "the frame reached the server";
    EXPECT_NE(SetScene(*pFrame), nullptr);
    input::PumpUntilIdle();
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "toolbars-menubar-x11.png", PictureArea(*pFrame)));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
