#include "platform/base/WallClock.h"

#include "platform/base/FileTime.h"

#include <atomic>
#include <ctime>
#include <limits>

namespace platform {
namespace {

// The held time, or this value while the wall clock follows the system's. One atomic word, so a
// reader never sees a held flag without its time.
constexpr std::int64_t kNotHeld = std::numeric_limits<std::int64_t>::min();

std::atomic<std::int64_t>& HeldTicks() {
    static std::atomic<std::int64_t> held{kNotHeld};
    return held;
}

std::int64_t SystemTicks() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(FileTimeTicks(FileTimeFromUnix(now.tv_sec, now.tv_nsec)));
}

} // namespace

std::int64_t WallClock::NowTicks() {
    const std::int64_t held = HeldTicks().load(std::memory_order_acquire);
    return held != kNotHeld ? held : SystemTicks();
}

void WallClock::Hold() {
    HeldTicks().store(SystemTicks(), std::memory_order_release);
}

void WallClock::Advance(std::int64_t ticks) {
    std::int64_t held = HeldTicks().load(std::memory_order_acquire);
    while (held != kNotHeld &&
           !HeldTicks().compare_exchange_weak(held, held + ticks, std::memory_order_acq_rel)) {
    }
}

void WallClock::Release() {
    HeldTicks().store(kNotHeld, std::memory_order_release);
}

} // namespace platform
