#pragma once
// The program's one monotonic clock. Every delay, timeout display and timer reads it, so tests
// can stop it and move it by hand; whoever schedules on it (timers) subscribes to hear when
// manual time moves. While it runs by hand, the date and time of day (platform::WallClock) stand
// and move with it, so a time set on the calendar comes when the clock is advanced to it.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>

DWORD GetTickCount(); // wraps after 49.7 days, as callers comparing differences expect
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

namespace platform::kernel {

class Clock {
public:
    using SubscriptionId = std::uint64_t;
    // Receives the new time in milliseconds after each Advance.
    using Listener = std::function<void(ULONGLONG nowMs)>;

    // Milliseconds since an arbitrary start (the machine's boot while automatic).
    static ULONGLONG NowMs();
    // Counter ticks per second of QueryPerformanceCounter.
    static constexpr LONGLONG kCounterFrequency = 10'000'000;
    static LONGLONG NowCounter();

    // Freezes the clock at startMs, and the wall clock at the present time of day; both then move
    // only through Advance.
    static void SetManual(ULONGLONG startMs);
    // Moves manual time and the wall clock forward, then tells the listeners; ignored while
    // automatic.
    static void Advance(ULONGLONG ms);
    // The clock and the wall clock follow the system's again.
    static void SetAutomatic();
    static bool IsManual();

    // Listeners run on the thread that calls Advance, one Advance at a time. They may subscribe
    // and unsubscribe; once Unsubscribe returns, that listener is not running and never runs
    // again.
    static SubscriptionId Subscribe(Listener listener);
    static void Unsubscribe(SubscriptionId id);
};

} // namespace platform::kernel
