/*
 * Checks where windows go and which state they report when they are shown, minimised, maximised or
 * restored, by ShowWindow, by creation style or through WINDOWPLACEMENT. The fixture sets up one
 * 1280 by 1024 monitor, and the recorder creates windows at (10, 20), 300 wide and 200 high. The
 * tests change a window's state and read the result back with GetWindowRect, IsIconic, IsZoomed or
 * GetWindowPlacement. Most expected rectangles follow from that starting place, the 40-pixel bar
 * and the system metrics, so a change to one of these shifts the numbers.
 */
#include "tests/user/Recorder.h"
#include "tests/user/RectPrinter.h"

#include "platform/kernel/LastError.h"
#include "platform/user/Screen.h"

#include <gtest/gtest.h>

using usertest::Recorder;

namespace {

// A work area that leaves a 40-pixel bar at the top of the screen, so that workspace and screen
// coordinates differ.
class PlacementTest : public ::testing::Test {
protected:
    // The first rectangle is the whole monitor and the second its work area, so a workspace y is
    // the screen y less 40 while x is the same in both.
    void SetUp() override {
        platform::user::ConfigureScreen({{{RECT{0, 0, 1280, 1024}, RECT{0, 40, 1280, 1024}}}});
    }
    // The screen setup lives outside the fixture, so it is replaced here. Windows a test leaves
    // behind are destroyed later, by the recorder's destructor.
    void TearDown() override { platform::user::ConfigureScreen({}); }

    // Gives screen coordinates, which lie 40 lower than the workspace coordinates in a
    // WINDOWPLACEMENT.
    static CRect WindowRect(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return CRect(r);
    }

    // The sizes WM_SIZE reported, with their kinds.
    std::vector<std::pair<WPARAM, CSize>> sizes;
    // Declared after sizes so that it is destroyed first: destroying leftover windows can still
    // call a handler that writes to sizes. It watches no messages, since these tests look at
    // windows and handler results and not at recorded entries.
    Recorder recorder{{}};
};

} // namespace

// Runs each command on a fresh hidden window while another window is active, so one case's state
// cannot leak into the next.
TEST_F(PlacementTest, EveryShowCommandSetsVisibilityStateAndActivation) {
    const struct {
        int command;
        bool visible, iconic, zoomed, activated;
    } cases[] = {
        {SW_HIDE, false, false, false, false},          {SW_SHOWNORMAL, true, false, false, true},
        {SW_SHOWMINIMIZED, true, true, false, true},    {SW_SHOWMAXIMIZED, true, false, true, true},
        {SW_SHOWNOACTIVATE, true, false, false, false}, {SW_SHOW, true, false, false, true},
        {SW_MINIMIZE, true, true, false, false},        {SW_SHOWMINNOACTIVE, true, true, false, false},
        {SW_SHOWNA, true, false, false, false},         {SW_RESTORE, true, false, false, true},
        {SW_SHOWDEFAULT, true, false, false, true},     {SW_FORCEMINIMIZE, true, true, false, false},
    };
    const HWND other = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    for (const auto& c : cases) {
        const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW);
        // Activation is judged against this window: a command that does not activate must leave it
        // active.
        SetActiveWindow(other);
        // ShowWindow returns the earlier visibility, which is FALSE because the window was created
        // without WS_VISIBLE.
        EXPECT_FALSE(ShowWindow(window, c.command));
        EXPECT_EQ(IsWindowVisible(window) != FALSE, c.visible) << "command " << c.command;
        EXPECT_EQ(IsIconic(window) != FALSE, c.iconic) << "command " << c.command;
        EXPECT_EQ(IsZoomed(window) != FALSE, c.zoomed) << "command " << c.command;
        EXPECT_EQ(GetActiveWindow() == window, c.activated) << "command " << c.command;
        DestroyWindow(window);
    }
    // This window is visible, so a valid command would return TRUE; FALSE here means that 99 was
    // refused.
    EXPECT_FALSE(ShowWindow(other, 99));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(PlacementTest, MaximisedFillsTheWorkAreaAndRestoringComesBack) {
    recorder.On(WM_SIZE, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
        sizes.emplace_back(w, CSize(LOWORD(l), HIWORD(l)));
        return DefWindowProcW(h, m, w, l);
    });
    const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const CRect normal = WindowRect(window);
    // Drops the sizes reported during creation, so that the count below covers the maximising
    // alone.
    sizes.clear();

    ShowWindow(window, SW_MAXIMIZE);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(WindowRect(window), CRect(-frame, 40 - frame, 1280 + frame, 1024 + frame))
        << "the work area, with the sizing frame outside it";
    RECT client{};
    GetClientRect(window, &client);
    // Maximising must report its size exactly once, and with the client size, not the larger
    // window size.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], std::pair(SIZE_MAXIMIZED, CSize(client.right, client.bottom)));

    // Minimised from there, SW_RESTORE maximises again; SW_SHOWNORMAL brings the normal place.
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
    EXPECT_EQ(sizes.back().first, SIZE_MINIMIZED);
    // Checks a bound and not an exact place, as it matters only that the window is far off the
    // screen.
    EXPECT_LT(WindowRect(window).left, -10000) << "off the screen";
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(window));
    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(WindowRect(window), normal);
    EXPECT_EQ(sizes.back().first, SIZE_RESTORED);

    // The window may amend where maximising takes it.
    recorder.On(WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l) {
        // The structure is changed in place through lParam. This handler does not call
        // DefWindowProcW, so these values stand as written.
        auto* info = reinterpret_cast<MINMAXINFO*>(l);
        info->ptMaxPosition = POINT{100, 10};
        info->ptMaxSize = POINT{500, 400};
        return 0;
    });
    ShowWindow(window, SW_SHOWMAXIMIZED);
    // The position counts from the work area's corner: y is 10 + 40 = 50, and the size of 500 by
    // 400 then gives the right edge 600 and the bottom 450.
    EXPECT_EQ(WindowRect(window), CRect(100, 50, 600, 450));
}

TEST_F(PlacementTest, ChildWindowsMaximiseInTheirParentAndMinimiseToItsFoot) {
    // A plain popup has no border or caption, so its client area on the screen is its window
    // rectangle, (10, 20) to (310, 220).
    const HWND parent = recorder.Create(WS_POPUP | WS_VISIBLE);
    const HWND child = recorder.Create(WS_CHILD | WS_VISIBLE | WS_THICKFRAME, parent, 1);
    ShowWindow(child, SW_MAXIMIZE);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    RECT r{};
    GetWindowRect(child, &r);
    EXPECT_EQ(CRect(r), CRect(10 - frame, 20 - frame, 310 + frame, 220 + frame));
    EXPECT_EQ(GetActiveWindow() == child, false) << "a child is never the active window";
    ShowWindow(child, SW_MINIMIZE);
    GetWindowRect(child, &r);
    // The minimised child stands in the parent's bottom left corner, its bottom at 220 and its top
    // one minimised height above that.
    EXPECT_EQ(CRect(r),
              CRect(10, 220 - GetSystemMetrics(SM_CYMINIMIZED), 10 + GetSystemMetrics(SM_CXMINIMIZED), 220));
}

TEST_F(PlacementTest, PlacementIsInWorkspaceCoordinatesAndSurvivesTheStates) {
    const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    WINDOWPLACEMENT wp{};
    EXPECT_FALSE(GetWindowPlacement(window, &wp)) << "the length must be set";
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(window, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(CRect(wp.rcNormalPosition), CRect(10, -20, 310, 180)) << "the screen's (10, 20) less the bar";

    // Sets a new normal place and maximises in one call; the place must be kept although the
    // window does not stand there yet.
    wp.rcNormalPosition = RECT{100, 100, 500, 400};
    wp.showCmd = SW_SHOWMAXIMIZED;
    ASSERT_TRUE(SetWindowPlacement(window, &wp));
    EXPECT_TRUE(IsZoomed(window));
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(GetWindowPlacement(window, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // The flag records that the window was maximised before it was minimised, so that restoring
    // maximises it again.
    EXPECT_EQ(wp.flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(CRect(wp.rcNormalPosition), CRect(100, 100, 500, 400));

    // The flags read back above are still in wp, yet SW_SHOWNORMAL must bring the normal place and
    // not the maximised one.
    wp.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(SetWindowPlacement(window, &wp));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(WindowRect(window), CRect(100, 140, 500, 440));

    wp.length = 0;
    EXPECT_FALSE(SetWindowPlacement(window, &wp));
    EXPECT_FALSE(GetWindowPlacement(reinterpret_cast<HWND>(0x4444), &wp));
}

// A stored place from a screen that is no longer there must not put the window out of reach.
TEST_F(PlacementTest, ANormalPlaceOnNoMonitorMovesOntoTheNearestWorkArea) {
    // The second case is (2000, 140) to (2400, 440) on the screen; keeping its width of 400, it
    // moves left until its right edge is 1280, so left becomes 880. The last is 1400 by 1200, more
    // than the work area's 1280 by 984, so it is cut to fit.
    const struct {
        RECT stored;    // workspace coordinates, as stored
        CRect onScreen; // where the window then stands
    } cases[] = {
        {RECT{1200, 900, 1500, 1100}, CRect(1200, 940, 1500, 1140)}, // partly on the screen: kept
        {RECT{2000, 100, 2400, 400}, CRect(880, 140, 1280, 440)},    // right of it: at its right edge
        {RECT{-900, -700, -500, -300}, CRect(0, 40, 400, 440)},      // above and left: at the corner
        {RECT{100, 2000, 1500, 3200}, CRect(0, 40, 1280, 1024)},     // below and too big: the work area
    };
    const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    for (const auto& c : cases) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        wp.showCmd = SW_SHOWNORMAL;
        wp.rcNormalPosition = c.stored;
        ASSERT_TRUE(SetWindowPlacement(window, &wp));
        EXPECT_EQ(WindowRect(window), c.onScreen) << CRect(c.stored).left << "," << CRect(c.stored).top;
    }
}

TEST_F(PlacementTest, CreationStylesMinimiseAndMaximise) {
    const HWND maximized = recorder.Create(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(maximized));
    EXPECT_FALSE(IsWindowVisible(maximized));
    // The window stands at its maximised place from creation on, even while hidden.
    EXPECT_EQ(WindowRect(maximized).top, 40 - GetSystemMetrics(SM_CYFRAME));
    ShowWindow(maximized, SW_RESTORE);
    EXPECT_EQ(WindowRect(maximized), CRect(10, 20, 310, 220)) << "the place it was created at";

    const HWND minimized = recorder.Create(WS_OVERLAPPEDWINDOW | WS_MINIMIZE | WS_VISIBLE);
    EXPECT_TRUE(IsIconic(minimized));
    EXPECT_TRUE(IsWindowVisible(minimized));
}
