// What the tab control, progress bar, trackbar, up-down and tooltip paint, and a screenshot of
// them together in build/misc-controls.png.

#include "tests/controls/ScrollParent.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"

#include <filesystem>

namespace controlstest {
namespace {

using platform::display::ScreenPixel;
using platform::kernel::Clock;

// Puts one of each control in a known state, makes the tooltip appear, and compares single screen
// pixels with the expected system colours before saving a picture. The clock is switched to manual
// before the windows exist and back after they are gone, so the tip's delay passes when the test
// says so. Painting is forced after the last state change, because the pixels are read straight
// from the screen.
class MiscControlsPaintTest : public ScrollParentFixture {
protected:
    void SetUp() override {
        Clock::SetManual(1'000'000);
        ScrollParentFixture::SetUp();
    }
    void TearDown() override {
        ScrollParentFixture::TearDown();
        Clock::SetAutomatic();
    }
};

TEST_F(MiscControlsPaintTest, ControlsPaintTheirStateAndTheTipFloatsAbove) {
    HWND tab = Child(WC_TABCONTROLW, WS_CLIPCHILDREN, {0, 0, 400, 240});
    for (const wchar_t* text : {L"General", L"Search", L"Network"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(text);
        // The index lies past the end, so each tab is appended and the order of the list is kept.
        SendMessageW(tab, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    // Takes edges in the tab's client area and turns them into position and size: {20, 50, 220,
    // 68} becomes a control 200 wide and 18 high.
    auto child = [tab](LPCWSTR className, DWORD style, RECT r) {
        return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, tab, nullptr, nullptr, nullptr);
    };
    HWND blocks = child(PROGRESS_CLASSW, 0, {20, 50, 220, 68});
    HWND smooth = child(PROGRESS_CLASSW, PBS_SMOOTH, {20, 80, 220, 98});
    HWND vertical = child(PROGRESS_CLASSW, PBS_VERTICAL | PBS_SMOOTH, {240, 50, 258, 150});
    SendMessageW(blocks, PBM_SETPOS, 60, 0);
    SendMessageW(smooth, PBM_SETPOS, 30, 0);
    SendMessageW(smooth, PBM_SETBARCOLOR, 0, RGB(0, 160, 0));
    SendMessageW(vertical, PBM_SETPOS, 75, 0);
    HWND slider = child(TRACKBAR_CLASSW, TBS_AUTOTICKS, {20, 110, 220, 150});
    SendMessageW(slider, TBM_SETTICFREQ, 10, 0);
    SendMessageW(slider, TBM_SETPOS, TRUE, 40);
    child(TRACKBAR_CLASSW, TBS_VERT | TBS_BOTH, {280, 40, 330, 200});
    HWND spin = child(UPDOWN_CLASSW, 0, {20, 170, 36, 192});
    ASSERT_NE(spin, nullptr);

    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, m_parent,
                               nullptr, nullptr, nullptr);
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = slider;
    info.uId = 1;
    // In the slider's client coordinates and covering it whole, so the mouse position (60, 20)
    // relayed below falls inside the tool.
    info.rect = RECT{0, 0, 200, 40};
    info.lpszText = const_cast<LPWSTR>(L"How far to look: 40 of 100");
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    MSG move{slider, WM_MOUSEMOVE, 0, MAKELPARAM(60, 20), 0, {}};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    // Time stands still until this call. Pumping afterwards lets the tip act on the time that has
    // passed.
    Clock::Advance(500);
    platform::user::input::PumpUntilIdle();
    ASSERT_TRUE(IsWindowVisible(tip));
    UpdateWindow(m_parent);
    UpdateWindow(tip);

    // The bars fill from their start: inside the border, 60% of 198 pixels of blocks, 30% green.
    EXPECT_EQ(ScreenPixel(20 + 3, 50 + 9), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ScreenPixel(20 + 190, 50 + 9), GetSysColor(COLOR_BTNFACE));
    // 30% of 198 is about 59, so offset 50 is filled and offset 70 is not.
    EXPECT_EQ(ScreenPixel(20 + 50, 80 + 9), RGB(0, 160, 0));
    EXPECT_EQ(ScreenPixel(20 + 70, 80 + 9), GetSysColor(COLOR_BTNFACE));
    // The bar spans 50 to 150 and is 75% full, so the fill ends near 76: 145 lies in it, 55 above
    // it.
    EXPECT_EQ(ScreenPixel(249, 145), GetSysColor(COLOR_HIGHLIGHT)) << "vertical fills from the bottom";
    EXPECT_EQ(ScreenPixel(249, 55), GetSysColor(COLOR_BTNFACE));
    RECT tipRect{};
    GetWindowRect(tip, &tipRect);
    // Just inside the frame in the top right corner, away from the text; the corner pixel itself
    // belongs to the frame.
    EXPECT_EQ(ScreenPixel(tipRect.right - 2, tipRect.top + 1), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(ScreenPixel(tipRect.left, tipRect.top), GetSysColor(COLOR_WINDOWFRAME));

    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    ASSERT_TRUE(platform::display::SaveWindowPng(m_parent, (build / "misc-controls.png").string(), &error))
        << error;
    DestroyWindow(tip);
}

} // namespace
} // namespace controlstest
