#pragma once
// Waiting for kernel objects. Every waitable state (an event set, a thread ended) changes under
// one process-wide wait lock and wakes every waiter, which then re-checks what it waits for.
// Signals are rare in this program, so one lock and one condition serve all; that also makes
// wait-all atomic for free: a waiter sees and takes all of its objects under the same lock.
// A waiter that finds nothing watches for a change for a few tens of microseconds before it
// sleeps, so quick exchanges between two threads (a cross-thread send) do not pay for sleeping.
//
// Other layers add things a thread can wait for (a window's message queue) through Waitable
// and NotifyWaiters, or through the wake-up test of WaitForWaitables, without touching this.

#include "platform/base/WinTypes.h"

#include <functional>
#include <mutex>
#include <span>

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Timeouts run on real time, not on the program's clock, so that a test that stops the clock
// cannot hang a wait.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);

namespace platform::kernel {

// Something a thread can wait for. Both calls run with the wait lock held.
class Waitable {
public:
    virtual ~Waitable() = default;
    virtual bool IsSignalled() const = 0;
    // The waiter takes the signal: an auto-reset event resets here, a thread's end stays.
    virtual void Acquire() {}
};

// Holds the wait lock; all changes to waitable state happen under it.
std::unique_lock<std::mutex> LockWaitState();

// Changes waitable state under the wait lock and wakes every waiter to re-check.
void ChangeWaitState(const std::function<void()>& change);
// For state kept elsewhere (behind another lock) that a wake-up test reads: call after the
// change is visible, with the wait lock not held.
void NotifyWaiters();

// Waits for any (or all) of the objects, or for wakeUp to return true, or for the timeout.
// wakeUp runs under the wait lock. Returns WAIT_OBJECT_0 + index of the object taken (the
// lowest signalled one for wait-any, 0 for wait-all), WAIT_OBJECT_0 + objects.size() when
// wakeUp fired, or WAIT_TIMEOUT.
DWORD WaitForWaitables(std::span<Waitable* const> objects, bool waitAll, DWORD milliseconds,
                       const std::function<bool()>& wakeUp = {});

} // namespace platform::kernel
