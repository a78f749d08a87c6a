// Metrics, colours, parameters and monitors of the virtual screen.

#include "platform/gdi/Gdi.h"
#include "platform/kernel/LastError.h"
#include "platform/user/Screen.h"
#include "tests/user/Recorder.h"
#include "tests/user/RectPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::user::ConfigureScreen;
using platform::user::MonitorConfig;
using platform::user::ScreenConfig;
using usertest::Entry;
using usertest::Recorder;

// Puts the default screen back whatever the test did to it.
struct ScreenGuard {
    // As a destructor this also runs when a failed ASSERT leaves the test early, so the next test
    // does not inherit the changed screen.
    ~ScreenGuard() { ConfigureScreen({}); }
};

TEST(SystemMetricsTest, ClassicValuesAtTheDefaultScreen) {
    // Some values depend on others: a maximized window is the screen plus a frame of 4 on both
    // sides, 1280 + 8 = 1288 and 1024 + 8 = 1032, and with one monitor the virtual screen equals
    // the primary one.
    const struct {
        int index;
        int value;
    } cases[] = {
        {SM_CXSCREEN, 1280},
        {SM_CYSCREEN, 1024},
        {SM_CXBORDER, 1},
        {SM_CYBORDER, 1},
        {SM_CXEDGE, 2},
        {SM_CYEDGE, 2},
        {SM_CXFRAME, 4},
        {SM_CXSIZEFRAME, 4},
        {SM_CXDLGFRAME, 3},
        {SM_CXFIXEDFRAME, 3},
        {SM_CYCAPTION, 19},
        {SM_CYSMCAPTION, 16},
        {SM_CXSIZE, 18},
        {SM_CYSIZE, 18},
        {SM_CXSMSIZE, 12},
        {SM_CXVSCROLL, 16},
        {SM_CYHSCROLL, 16},
        {SM_CXHSCROLL, 16},
        {SM_CYVSCROLL, 16},
        {SM_CXICON, 32},
        {SM_CYICON, 32},
        {SM_CXSMICON, 16},
        {SM_CYSMICON, 16},
        {SM_CYMENU, 19},
        {SM_CXMENUCHECK, 13},
        {SM_CXDRAG, 4},
        {SM_CYDRAG, 4},
        {SM_CXDOUBLECLK, 4},
        {SM_CXCURSOR, 32},
        {SM_CXMIN, 112},
        {SM_CXMINTRACK, 112},
        {SM_CXMAXIMIZED, 1288},
        {SM_CYMAXIMIZED, 1032},
        {SM_CMONITORS, 1},
        {SM_CXVIRTUALSCREEN, 1280},
        {SM_CYVIRTUALSCREEN, 1024},
        {SM_SWAPBUTTON, 0},
        {SM_MOUSEWHEELPRESENT, 1},
        {SM_REMOTESESSION, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "index " << c.index;
    }
}

// Caption and menu heights are reported one pixel larger than the stored metrics, the scroll bar
// width unchanged. The test reads the metrics, checks these relations, then changes one metric to
// see that GetSystemMetrics follows.
TEST(SystemMetricsTest, NonClientSizesFollowTheNonClientMetrics) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), metrics.iCaptionHeight + 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMCAPTION), metrics.iSmCaptionHeight + 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), metrics.iMenuHeight + 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), metrics.iScrollWidth);
    // A negative lfHeight gives the character height without internal leading, here 11 pixels.
    EXPECT_EQ(metrics.lfCaptionFont.lfHeight, -11);
    EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
    for (const LOGFONTW* font : {&metrics.lfMenuFont, &metrics.lfStatusFont, &metrics.lfMessageFont}) {
        EXPECT_EQ(font->lfHeight, -11);
        EXPECT_EQ(std::wstring(font->lfFaceName), L"Tahoma");
    }

    // Works on a copy, so that the untouched metrics can be put back below. The setting is shared
    // with the other tests, and the final 19 shows that it is restored.
    NONCLIENTMETRICSW bigger = metrics;
    bigger.iCaptionHeight = 24;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof bigger, &bigger, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 25);
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);

    NONCLIENTMETRICSW tooSmall{};
    tooSmall.cbSize = 8;
    // Clears the last error first, so that the code checked below must have been set by the
    // failing call, whose structure size of 8 is not accepted.
    SetLastError(0);
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 8, &tooSmall, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(SystemColorsTest, BrushesMatchTheTableAndCannotBeDeleted) {
    // Walks the colour indexes from COLOR_SCROLLBAR to COLOR_MENUBAR and compares the colour
    // stored in each brush with the table entry. A null brush ends the test, as there would be
    // nothing to read.
    for (int index = COLOR_SCROLLBAR; index <= COLOR_MENUBAR; ++index) {
        const HBRUSH brush = GetSysColorBrush(index);
        ASSERT_NE(brush, nullptr) << index;
        LOGBRUSH lb{};
        ASSERT_EQ(GetObjectW(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbColor, GetSysColor(index)) << index;
    }
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // System brushes are shared, so deleting one must leave it usable: the handle still has to
    // name a brush afterwards.
    DeleteObject(face);
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(SystemColorsTest, SetSysColorsReachesBrushesDrawingAndWindows) {
    Recorder recorder({WM_SYSCOLORCHANGE});
    HWND top = recorder.Create(WS_OVERLAPPED);
    // Kept to restore the table at the end, since the colours are shared with the other tests.
    const COLORREF old = GetSysColor(COLOR_BTNFACE);
    const INT index = COLOR_BTNFACE;
    const COLORREF pink = RGB(250, 10, 200);
    ASSERT_TRUE(SetSysColors(1, &index, &pink));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pink);
    // Fetches the brush again after the change: what it holds must be the new colour, not the one
    // it had before.
    LOGBRUSH lb{};
    GetObjectW(GetSysColorBrush(COLOR_BTNFACE), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, pink);

    // The raster's helpers read the same table: a class-style (COLOR_xxx + 1) brush fills with it.
    HDC dc = CreateCompatibleDC(nullptr);
    // At 32 bits per pixel the colour is stored exactly, so GetPixel can be compared without
    // rounding.
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, 4, 4};
    // The one added to the index keeps COLOR_SCROLLBAR, which is 0, apart from a null brush.
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(GetPixel(dc, 1, 1), pink);
    // The bitmap has to leave the device context before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);

    // No messages are pumped in this test, so the window must have been told during SetSysColors
    // itself, and exactly once.
    EXPECT_EQ(recorder.Take(), (std::vector<Entry>{{top, WM_SYSCOLORCHANGE}}));
    ASSERT_TRUE(SetSysColors(1, &index, &old));
}

TEST(SystemParametersTest, SettingsTheProgramReads) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, (RECT{0, 0, 1280, 1024}));
    // Starts as FALSE, so the TRUE expected next can only come from the call. That TRUE in turn
    // shows that the flat menu query really writes FALSE.
    BOOL on = FALSE;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &on, 0));
    EXPECT_TRUE(on);
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETFLATMENU, 0, &on, 0));
    EXPECT_FALSE(on);
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &on, 0));
    EXPECT_FALSE(on);
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &on, 0));
    UINT delay = 0;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETMENUSHOWDELAY, 0, &delay, 0));
    EXPECT_EQ(delay, 400u);
    // The flag is set beforehand, so finding it clear proves that the call has overwritten the
    // structure.
    HIGHCONTRASTW contrast{sizeof contrast, HCF_HIGHCONTRASTON, nullptr};
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, 0, &contrast, 0));
    EXPECT_EQ(contrast.dwFlags & HCF_HIGHCONTRASTON, 0u);
    SetLastError(0);
    // An unknown action must fail with a parameter error, and so must a known one fail when it has
    // no place to write its result.
    EXPECT_FALSE(SystemParametersInfoW(0xBEEF, 0, &on, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST(SystemParametersTest, ANewWorkAreaIsAnnouncedOnlyWhenAsked) {
    // Declared before the recorder and therefore destroyed after it, so the screen is reset once
    // the recorder has gone.
    ScreenGuard guard;
    Recorder recorder({WM_SETTINGCHANGE});
    const HWND top = recorder.Create(WS_OVERLAPPED);
    RECT smaller{0, 0, 1280, 900};
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &smaller, 0));
    MSG msg;
    // Empties the queue before looking at the recorder, so that an announcement that was posted
    // instead of sent would be noticed too.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    EXPECT_TRUE(recorder.Take().empty());
    smaller.bottom = 800;
    // The same call with SPIF_SENDCHANGE must bring exactly one WM_SETTINGCHANGE, and the last
    // rectangle set is the one read back.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &smaller, SPIF_SENDCHANGE));
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(recorder.Take(), (std::vector<Entry>{{top, WM_SETTINGCHANGE}}));
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work, smaller);
}

TEST(MonitorTest, TwoMonitorsWithATaskbar) {
    ScreenGuard guard;
    // The first monitor gives up its lowest 28 rows, 768 - 740. The second has an empty work area,
    // which stands for the whole monitor, as rcWork shows below.
    ConfigureScreen(ScreenConfig{
        {MonitorConfig{{0, 0, 1024, 768}, {0, 0, 1024, 740}}, MonitorConfig{{1024, 0, 2048, 768}, {}}}});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2048);
    // The full-screen client height is the work area less one caption: 740 - 19 = 721.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 740 - 19);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work, (RECT{0, 0, 1024, 740}));

    const HMONITOR primary = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
    const HMONITOR second = MonitorFromPoint(POINT{1500, 10}, MONITOR_DEFAULTTONULL);
    ASSERT_NE(primary, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(primary, second);
    // The point at x = 5000 is on neither monitor, so the flag alone decides: null, the nearest
    // one, which is the right one, or the primary.
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONEAREST), second);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTOPRIMARY), primary);
    // The larger overlap wins: 124 columns lie on the first monitor, 900..1024, and 276 on the
    // second, 1024..1300.
    const RECT mostlyRight{900, 0, 1300, 100};
    EXPECT_EQ(MonitorFromRect(&mostlyRight, MONITOR_DEFAULTTONULL), second);

    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(second, &info));
    EXPECT_EQ(info.rcMonitor, (RECT{1024, 0, 2048, 768}));
    EXPECT_EQ(info.rcWork, info.rcMonitor);
    EXPECT_EQ(info.dwFlags, 0u);
    ASSERT_TRUE(GetMonitorInfoW(primary, &info));
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);

    Recorder recorder({});
    HWND window = recorder.Create(WS_OVERLAPPED);
    // Spans x = 1200..1500, wholly on the second monitor.
    SetWindowPos(window, nullptr, 1200, 100, 300, 200, SWP_NOZORDER);
    EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), second);

    // Back to a single monitor: the handle taken before the change must now be refused, not lead
    // to old data.
    ConfigureScreen({});
    EXPECT_FALSE(GetMonitorInfoW(second, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MONITOR_HANDLE));
}

} // namespace
