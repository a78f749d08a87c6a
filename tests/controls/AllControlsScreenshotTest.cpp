// Pictures of a dialog that holds every control, for a person to judge: build/all-controls.png
// from the headless display, and build/all-controls-x11.png as an Xvfb server of the test's own
// shows it. Both check a few pixels that prove the controls were painted where they stand.

#include "tests/controls/AllControlsDialog.h"

#include "platform/display/Display.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <X11/Xlib.h>

namespace controlstest {
namespace {

// The dialog and its tooltip, which hangs below it, on a screen of that size.
RECT PictureArea(HWND dlg, int width, int height) {
    RECT area{};
    GetWindowRect(dlg, &area);
    area.bottom += 24;
    const RECT screen{0, 0, width, height};
    IntersectRect(&area, &area, &screen);
    return area;
}

// Where a control's client point lies on the screen.
POINT OnScreen(HWND dlg, int id, POINT client) {
    ClientToScreen(GetDlgItem(dlg, id), &client);
    return client;
}

TEST(AllControlsScreenshotTest, Headless) {
    HWND dlg = MakeAllControlsDialog(10, 30);
    ASSERT_NE(dlg, nullptr);
    platform::user::input::PumpUntilIdle();
    UpdateWindow(dlg);
    const POINT bar = OnScreen(dlg, kProgressId, {6, 6});
    EXPECT_EQ(platform::display::ScreenPixel(bar.x, bar.y), GetSysColor(COLOR_HIGHLIGHT))
        << "the progress shows";
    const RECT area = PictureArea(dlg, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(uitest::SavePicture("all-controls.png", area));
    DestroyWindow(dlg);
    platform::user::input::PumpUntilIdle();
}

class AllControlsX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed; the controls are not shown on X11";
        }
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
    }
    void TearDown() override {
        if (m_dlg != nullptr) {
            DestroyWindow(m_dlg);
            platform::user::input::PumpUntilIdle();
        }
        m_x.reset();
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    HWND m_dlg = nullptr;
};

TEST_F(AllControlsX11Test, TheServerShowsTheDialog) {
    m_dlg = MakeAllControlsDialog(10, 30);
    ASSERT_NE(m_dlg, nullptr);
    const POINT bar = OnScreen(m_dlg, kProgressId, {6, 6});
    const COLORREF wanted = GetSysColor(COLOR_HIGHLIGHT);
    // The server draws what it is sent in its own time; patience is bounded.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    COLORREF seen = CLR_INVALID;
    while (std::chrono::steady_clock::now() < deadline) {
        platform::user::input::PumpUntilIdle();
        XSync(m_x->Probe(), False);
        seen = displaytest::ScreenPixel(m_x->Probe(), bar);
        if (seen == wanted) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen, wanted) << "the progress bar reached the server";
    const ::Screen* screen = DefaultScreenOfDisplay(m_x->Probe());
    const RECT area = PictureArea(m_dlg, screen->width, screen->height);
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "all-controls-x11.png", area));
}

} // namespace
} // namespace controlstest
