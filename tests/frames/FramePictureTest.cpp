// The framework's main frame in each look, for looking: the menu bar in a row of its own, the three
// toolbars in the row below, the Folders pane at the left, the Results pane at the bottom and the
// view in what they leave, with the Edit menu dropped by Alt+E over the view. Saved as
// build/frames-frame-<look>.png; build/frames-frame-x11.png shows it once on an Xvfb of the test's
// own.

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/FrameTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/foundation/VisualManager2003.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using dockingtest::X11LookSession;
using framestest::CFrameTestFrame;
using framestest::Pump;
using framestest::ScreenRectOf;
namespace input = platform::user::input;

const CRect kFrameRect(100, 80, 740, 540);

// Drops the Edit menu with Alt+E; whether it opened.
bool SetScene(CFrameTestFrame& frame) {
    const HWND hFrame = frame.GetSafeHwnd();
    input::PressKey(VK_MENU);
    Pump(hFrame);
    input::TypeKey('E');
    Pump(hFrame);
    input::ReleaseKey(VK_MENU);
    Pump(hFrame);
    input::PumpUntilIdle();
    return CQXVPPopupMenu::GetActiveMenu() != nullptr;
}

CRect PictureArea(const CFrameTestFrame& frame) {
    CRect area = ScreenRectOf(frame);
    area.InflateRect(20, 20);
    return area;
}

class FramePictureTest
    : public dockingtest::FrameTest<CFrameTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    FramePictureTest() : FrameTest(11'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        dockingtest::MoveTo(CPoint(5, 5));
        Adopt(CFrameTestFrame::Make(kFrameRect));
        ASSERT_NE(m_pFrame, nullptr);
        ::SetFocus(m_hFrame);
        Pump(m_hFrame);
    }

    void TearDown() override {
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_P(FramePictureTest, TheFrameWithItsBarsAndTheEditMenuOpen) {
    ASSERT_TRUE(SetScene(*m_pFrame));
    const std::string name = std::string("frames-frame-") + GetParam().name + ".png";
    const CRect area = PictureArea(*m_pFrame);
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, FramePictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame once on an X server of the test's own, in the 2003 look the program uses.
TEST(FramePictureX11Test, TheFrameOnAnXServer) {
    if (!X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the frame is not shown on X11";
    X11LookSession x(15'000'000);
    ASSERT_EQ(x.Failure(), "");
    CFrameTestFrame* pFrame = CFrameTestFrame::Make(kFrameRect);
    ASSERT_NE(pFrame, nullptr);
    ::SetFocus(pFrame->GetSafeHwnd());
    Pump(pFrame->GetSafeHwnd());
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(x.WaitForPixel(ScreenRectOf(pFrame->m_wndView).BottomRight() - CSize(20, 20), white), white)
        << "the frame reached the server";
    EXPECT_TRUE(SetScene(*pFrame));
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "frames-frame-x11.png", PictureArea(*pFrame)));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
