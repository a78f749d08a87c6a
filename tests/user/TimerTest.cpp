/*
 * Steps a manual clock to exact due times and checks which WM_TIMER messages the thread's queue
 * then gives out. Setup fixes the clock and empties the queue, so that each test starts without
 * leftovers, and teardown lets the clock run by itself again. Timer procedures are plain functions
 * without state of their own, so the calls are collected in a global list that the test using it
 * clears first.
 */
#include "tests/user/Recorder.h"

#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::kernel::Clock;
using usertest::Recorder;

namespace {

// Every test runs on the manual clock and moves it by hand.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetManual(1'000'000);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    void TearDown() override { Clock::SetAutomatic(); }

    // The timer messages waiting now, taken one by one.
    static std::vector<WPARAM> TakeTimers(HWND hwnd = nullptr) {
        std::vector<WPARAM> ids;
        MSG msg;
        // The message filter leaves other messages in the queue, and the limit of 10 ends the loop
        // should a timer stay due without the clock moving.
        while (ids.size() < 10 && PeekMessageW(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            ids.push_back(msg.wParam);
        }
        return ids;
    }

    Recorder m_recorder{{}};
};

std::vector<UINT_PTR> g_procCalls;

void RecordTimerProc(HWND, UINT message, UINT_PTR id, DWORD) {
    EXPECT_EQ(message, WM_TIMER);
    g_procCalls.push_back(id);
}

} // namespace

TEST_F(TimerTest, FiresWhenDueOnceHoweverLateAndThenAgain) {
    HWND h = m_recorder.Create();
    EXPECT_EQ(SetTimer(h, 7, 100, nullptr), 7u);
    Clock::Advance(99);
    EXPECT_TRUE(TakeTimers().empty());
    Clock::Advance(1);
    EXPECT_EQ(TakeTimers(), std::vector<WPARAM>{7});
    // Ten periods pass unread, yet one message waits. The next comes 100 later, so the missed
    // periods are not made up.
    Clock::Advance(1000);
    EXPECT_EQ(TakeTimers(), std::vector<WPARAM>{7}) << "never more than one waiting";
    Clock::Advance(100);
    EXPECT_EQ(TakeTimers(), std::vector<WPARAM>{7});
    EXPECT_TRUE(KillTimer(h, 7));
    EXPECT_FALSE(KillTimer(h, 7));
    Clock::Advance(1000);
    EXPECT_TRUE(TakeTimers().empty());
}

TEST_F(TimerTest, SameIdReplacesAndTimersOfADestroyedWindowDie) {
    HWND a = m_recorder.Create();
    HWND b = m_recorder.Create();
    SetTimer(a, 1, 100, nullptr);
    // Replaces the first timer: at 100 window a stays silent and at 500 it fires once. The timer
    // of window b has the same id but is separate.
    SetTimer(a, 1, 500, nullptr);
    SetTimer(b, 1, 100, nullptr);
    Clock::Advance(100);
    EXPECT_TRUE(TakeTimers(a).empty());
    EXPECT_EQ(TakeTimers(b), std::vector<WPARAM>{1});
    DestroyWindow(b);
    Clock::Advance(400);
    EXPECT_EQ(TakeTimers(), std::vector<WPARAM>{1});
    EXPECT_FALSE(KillTimer(b, 1));
}

TEST_F(TimerTest, ThreadTimerCallsItsProcedureThroughDispatch) {
    g_procCalls.clear();
    // Without a window the id passed in is not used as given; the one returned names the timer
    // from then on.
    const UINT_PTR id = SetTimer(nullptr, 0, 50, &RecordTimerProc);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(SetTimer(nullptr, id, 80, &RecordTimerProc), id)
        << "naming an existing thread timer replaces it";
    Clock::Advance(80);
    MSG msg;
    ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.hwnd, nullptr);
    // The message has no window, so dispatching it must call the timer procedure directly.
    DispatchMessageW(&msg);
    EXPECT_EQ(g_procCalls, std::vector<UINT_PTR>{id});
    EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(TimerTest, PostedMessagesGoFirst) {
    HWND h = m_recorder.Create();
    SetTimer(h, 1, 10, nullptr);
    Clock::Advance(10);
    // Posted after the timer is already due, yet it has to be taken first.
    PostMessageW(h, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
}

TEST_F(TimerTest, BlockedGetMessageWakesWhenTheClockPassesATimer) {
    HWND h = m_recorder.Create();
    SetTimer(h, 3, 250, nullptr);
    // Works in either order: the clock may pass 250 before GetMessageW starts to wait or while it
    // is blocked.
    std::thread mover([] { Clock::Advance(250); });
    MSG msg;
    ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    mover.join();
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 3u);
}
