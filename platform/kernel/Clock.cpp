#include "platform/kernel/Clock.h"

#include "platform/base/WallClock.h"

#include <atomic>
#include <ctime>
#include <map>
#include <mutex>

namespace platform::kernel {
namespace {

struct ManualTime {
    std::atomic<bool> manual{false};
    // In counter ticks, so that manual time serves both the millisecond and the counter view.
    std::atomic<LONGLONG> counter{0};
    // Held while listeners run, so that Unsubscribe can wait for a running listener; recursive
    // so that a listener may (un)subscribe.
    std::recursive_mutex listenersMutex;
    std::map<Clock::SubscriptionId, Clock::Listener> listeners;
    Clock::SubscriptionId nextId = 1;
};

// Never destroyed: detached threads may still read the clock while the process exits.
ManualTime& ClockState() {
    static auto* state = new ManualTime;
    return *state;
}

constexpr LONGLONG kTicksPerMs = Clock::kCounterFrequency / 1000;
static_assert(Clock::kCounterFrequency == 10'000'000,
              "manual time moves the wall clock by its own 100 ns ticks");

LONGLONG MonotonicCounter() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<LONGLONG>(ts.tv_sec) * Clock::kCounterFrequency +
           ts.tv_nsec / (1'000'000'000 / Clock::kCounterFrequency);
}

} // namespace

LONGLONG Clock::NowCounter() {
    ManualTime& state = ClockState();
    return state.manual.load(std::memory_order_acquire) ? state.counter.load(std::memory_order_acquire)
                                                        : MonotonicCounter();
}

ULONGLONG Clock::NowMs() {
    return static_cast<ULONGLONG>(NowCounter() / kTicksPerMs);
}

void Clock::SetManual(ULONGLONG startMs) {
    ManualTime& state = ClockState();
    state.counter.store(static_cast<LONGLONG>(startMs) * kTicksPerMs, std::memory_order_release);
    WallClock::Hold();
    state.manual.store(true, std::memory_order_release);
}

void Clock::Advance(ULONGLONG ms) {
    ManualTime& state = ClockState();
    if (!state.manual.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard lock(state.listenersMutex);
    const LONGLONG ticks = static_cast<LONGLONG>(ms) * kTicksPerMs;
    const LONGLONG now = state.counter.fetch_add(ticks, std::memory_order_acq_rel) + ticks;
    // Before the listeners run: a timer that fires now reads the time of day it fires at.
    WallClock::Advance(ticks);
    const auto nowMs = static_cast<ULONGLONG>(now / kTicksPerMs);
    // A listener may unsubscribe itself or others, so walk by key rather than by iterator.
    for (SubscriptionId next = 0;;) {
        auto it = state.listeners.lower_bound(next);
        if (it == state.listeners.end()) {
            break;
        }
        next = it->first + 1;
        const Listener listener = it->second;
        listener(nowMs);
    }
}

void Clock::SetAutomatic() {
    ClockState().manual.store(false, std::memory_order_release);
    WallClock::Release();
}

bool Clock::IsManual() {
    return ClockState().manual.load(std::memory_order_acquire);
}

Clock::SubscriptionId Clock::Subscribe(Listener listener) {
    ManualTime& state = ClockState();
    std::lock_guard lock(state.listenersMutex);
    const SubscriptionId id = state.nextId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void Clock::Unsubscribe(SubscriptionId id) {
    ManualTime& state = ClockState();
    std::lock_guard lock(state.listenersMutex);
    state.listeners.erase(id);
}

} // namespace platform::kernel

using platform::kernel::Clock;

DWORD GetTickCount() {
    return static_cast<DWORD>(Clock::NowMs());
}

ULONGLONG GetTickCount64() {
    return Clock::NowMs();
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
    lpPerformanceCount->QuadPart = Clock::NowCounter();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
    lpFrequency->QuadPart = Clock::kCounterFrequency;
    return TRUE;
}
