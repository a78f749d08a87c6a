// The screen a window server reports through the display's sink: the window system takes it, tells
// the top-level windows what changed, and maximised windows follow the work area.

#include "platform/user/DisplayInput.h"
#include "platform/user/Screen.h"
#include "tests/user/Recorder.h"
#include "tests/user/RectPrinter.h"

#include <gtest/gtest.h>

namespace {

using usertest::Entry;
using usertest::Recorder;

class ScreenReportTest : public ::testing::Test {
protected:
    // The screen is shared by the whole process, so the default configuration is put back for the
    // tests that follow.
    void TearDown() override { platform::user::ConfigureScreen({}); }

    // Hands a layout to the sink as a window server would, then empties the message queue, so that
    // what the change posted has been delivered before the caller checks anything.
    static void Report(std::vector<RECT> monitors, RECT work) {
        platform::user::DisplayInputSink().ScreenChanged(
            platform::display::ScreenLayout{std::move(monitors), work});
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    static RECT WindowRect(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }

    // Records only these two messages; the sizing and painting messages that come with them would
    // clutter the comparisons.
    Recorder recorder{{WM_DISPLAYCHANGE, WM_SETTINGCHANGE}};
};

TEST_F(ScreenReportTest, ASmallerScreenIsTakenAnnouncedAndFilledByMaximisedWindows) {
    const HWND maximized = recorder.Create(WS_OVERLAPPEDWINDOW);
    const HWND normal = recorder.Create(WS_OVERLAPPEDWINDOW);
    ShowWindow(maximized, SW_SHOWMAXIMIZED);
    ShowWindow(normal, SW_SHOWNORMAL);
    const RECT normalPlace = WindowRect(normal);
    // Drops whatever creating and showing the windows recorded, so the next Take holds only the
    // report's messages.
    recorder.Take();

    Report({RECT{0, 0, 1366, 768}}, RECT{0, 0, 1366, 738});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work, (RECT{0, 0, 1366, 738}));
    // From the top down: the normal window was shown last.
    EXPECT_EQ(recorder.Take(), (std::vector<Entry>{{normal, WM_DISPLAYCHANGE},
                                                   {maximized, WM_DISPLAYCHANGE},
                                                   {normal, WM_SETTINGCHANGE},
                                                   {maximized, WM_SETTINGCHANGE}}));
    // The frame of a maximised window lies outside the work area, so each edge is pushed out by
    // its width.
    const int frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(WindowRect(maximized), (RECT{-frame, -frame, 1366 + frame, 738 + frame}));
    EXPECT_TRUE(IsZoomed(maximized));
    EXPECT_EQ(WindowRect(normal), normalPlace) << "a normal window keeps its place";

    // A panel moving to the left edge changes only the work area; the same screen again is no news.
    Report({RECT{0, 0, 1366, 768}}, RECT{40, 0, 1366, 768});
    EXPECT_EQ(recorder.Take(),
              (std::vector<Entry>{{normal, WM_SETTINGCHANGE}, {maximized, WM_SETTINGCHANGE}}));
    // The left edge follows the panel to 40, and the bottom returns to the full 768.
    EXPECT_EQ(WindowRect(maximized), (RECT{40 - frame, -frame, 1366 + frame, 768 + frame}));
    Report({RECT{0, 0, 1366, 768}}, RECT{40, 0, 1366, 768});
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(ScreenReportTest, TwoOutputsAreTwoMonitorsThePrimaryFirst) {
    // The first monitor in the list is the primary one, even though the other one holds the
    // origin. Its width is 3200 - 1920 = 1280.
    Report({RECT{1920, 0, 3200, 1024}, RECT{0, 0, 1920, 1080}}, RECT{0, 0, 3200, 1050});
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // DEFAULTTONULL makes a point outside all monitors fail the assertion instead of falling back
    // to the nearest one.
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.rcMonitor, (RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(info.rcWork, (RECT{0, 0, 1920, 1050})) << "the desktop's work area on this monitor";
    EXPECT_EQ(info.dwFlags, 0u);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{2000, 10}, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
    // The one work area is cut to each monitor: its bottom of 1050 is below this monitor's 1024,
    // so the whole monitor remains.
    EXPECT_EQ(info.rcWork, (RECT{1920, 0, 3200, 1024}));
}

} // namespace
