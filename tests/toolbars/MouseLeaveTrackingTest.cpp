// Mouse-leave tracking as a hot-tracking window meets it: the mouse moves through the input queue
// and the 100 ms poll runs on the test clock.

#include "ui/toolbars/MouseLeaveTracking.h"
#include "platform/kernel/Clock.h"
#include "platform/user/User.h"
#include "tests/support/ui/MouseGestures.h"

#include <gtest/gtest.h>

#include <map>

using dockingtest::MoveTo;
using dockingtest::RunClock;
using platform::user::input::PumpUntilIdle;

namespace {

// Counts WM_MOUSELEAVE by window, at file scope because the window procedure is a free function; a
// window that heard none reads as 0.
std::map<HWND, int> g_leaves;

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSELEAVE)
        ++g_leaves[hwnd];
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A framed window at (100, 100), a child in its client area and, beside the child, another
// top-level window lying over part of the client area.
class MouseLeaveTrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock stands still from here, so a poll tick comes only when a test runs the clock
        // on.
        platform::kernel::Clock::SetManual(1000);
        WNDCLASSW wc{};
        wc.lpfnWndProc = CountingProc;
        wc.lpszClassName = L"LeaveCounting";
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(0, L"LeaveCounting", L"tracked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                 300, 200, nullptr, nullptr, nullptr, nullptr);
        m_hChild = CreateWindowExW(0, L"LeaveCounting", L"child", WS_CHILD | WS_VISIBLE, 10, 10, 40, 30,
                                   m_hWnd, nullptr, nullptr, nullptr);
        // The client origin in screen coordinates, which leaves out the frame and caption; a point
        // with a negative y from here is in the caption.
        POINT ptClient{0, 0};
        ClientToScreen(m_hWnd, &ptClient);
        m_ptClient = ptClient;
        // Covers client x 200 to 259 and y 100 to 139, so the test point (220, 110) falls on it
        // and not on the tracked window.
        m_hOver =
            CreateWindowExW(WS_EX_TOPMOST, L"LeaveCounting", L"over", WS_POPUP | WS_VISIBLE, ptClient.x + 200,
                            ptClient.y + 100, 60, 40, nullptr, nullptr, nullptr, nullptr);
        PumpUntilIdle();
        // Drops whatever the windows heard while they were being created.
        g_leaves.clear();
    }
    void TearDown() override {
        // A popup without an owner, so it needs its own call; the child goes with its parent.
        DestroyWindow(m_hOver);
        DestroyWindow(m_hWnd);
        PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }

    POINT InClient(int x, int y) const { return {m_ptClient.x + x, m_ptClient.y + y}; }

    // The size is a parameter so that a test can pass one that is refused.
    TRACKMOUSEEVENT Record(DWORD cbSize) const { return {cbSize, TME_LEAVE, m_hWnd, HOVER_DEFAULT}; }

    HWND m_hWnd = nullptr;
    HWND m_hChild = nullptr;
    HWND m_hOver = nullptr;
    POINT m_ptClient{};
};

TEST_F(MouseLeaveTrackingTest, TheWindowHearsTheLeaveOnceWithinAPollOfTheCursorLeaving) {
    const struct {
        const char* where;
        POINT point;
        int leaves;
    } cases[] = {
        {"its own client area", InClient(120, 60), 0},
        {"a child of its own", InClient(20, 20), 1},
        {"another window over it", InClient(220, 110), 1},
        {"its caption", {m_ptClient.x + 120, m_ptClient.y - 5}, 1},
        {"nothing of it", {20, 20}, 1},
    };
    for (const auto& c : cases) {
        // Each case starts over the bare client area, clear of both the child and the popup.
        MoveTo(InClient(150, 80));
        g_leaves.clear();
        TRACKMOUSEEVENT record = Record(16);
        // Success is the TME_LEAVE value itself, not TRUE.
        ASSERT_EQ(TrackMouseLeave(&record), static_cast<BOOL>(TME_LEAVE)) << c.where;
        MoveTo(c.point);
        RunClock(100);
        EXPECT_EQ(g_leaves[m_hWnd], c.leaves) << c.where;
        // The poll ends with the leave: no second one follows.
        RunClock(300);
        EXPECT_EQ(g_leaves[m_hWnd], c.leaves) << c.where;
        // Where no leave came, the poll is still running; its timer, whose id is TME_LEAVE, must
        // not reach into the next case.
        KillTimer(m_hWnd, TME_LEAVE);
    }
}

TEST_F(MouseLeaveTrackingTest, ABadRecordStartsNoPoll) {
    MoveTo(InClient(150, 80));
    TRACKMOUSEEVENT records[] = {
        Record(12),
        {16, TME_HOVER, m_hWnd, HOVER_DEFAULT},
        {16, TME_LEAVE, reinterpret_cast<HWND>(0x7fff1234), HOVER_DEFAULT},
    };
    for (TRACKMOUSEEVENT& record : records)
        EXPECT_FALSE(TrackMouseLeave(&record));
    // Outside the window, where a poll started by mistake would report a leave within the three
    // periods run next.
    MoveTo({20, 20});
    RunClock(300);
    EXPECT_EQ(g_leaves[m_hWnd], 0);
}

} // namespace
