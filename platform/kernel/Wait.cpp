#include "platform/kernel/Wait.h"

#include "platform/kernel/Handles.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace platform::kernel {
namespace {

struct WaitState {
    std::mutex mutex;
    std::condition_variable changed;
    // Counts changes, bumped under the mutex, so a waiter can watch for one without holding it.
    std::atomic<std::uint64_t> generation{0};
};

// Never destroyed: detached threads signal their end while the process may be exiting.
WaitState& State() {
    static auto* state = new WaitState;
    return *state;
}

// How long a waiter watches for a change before it sleeps. A cross-thread send is answered in
// a few microseconds; putting both threads to sleep and waking them costs several times that.
constexpr auto kSpin = std::chrono::microseconds(50);

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// With the lock held on entry and on return: true when the state changed within the spin time,
// which never runs past the deadline.
bool SpinForChange(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline) {
    const std::uint64_t seen = State().generation.load(std::memory_order_relaxed);
    const auto until = std::min(std::chrono::steady_clock::now() + kSpin, deadline);
    lock.unlock();
    bool changed = false;
    for (unsigned i = 0; !changed; ++i) {
        CpuRelax();
        changed = State().generation.load(std::memory_order_acquire) != seen;
        if (i % 64 == 63 && std::chrono::steady_clock::now() >= until) {
            break;
        }
    }
    lock.lock();
    return changed || State().generation.load(std::memory_order_relaxed) != seen;
}

// Under the wait lock: takes what the waiter waits for, if it is there.
std::optional<DWORD> TryTake(std::span<Waitable* const> objects, bool waitAll,
                             const std::function<bool()>& wakeUp) {
    if (waitAll) {
        if (!objects.empty() &&
            std::all_of(objects.begin(), objects.end(), [](Waitable* w) { return w->IsSignalled(); })) {
            for (Waitable* w : objects) {
                w->Acquire();
            }
            return WAIT_OBJECT_0;
        }
    } else {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->IsSignalled()) {
                objects[i]->Acquire();
                return WAIT_OBJECT_0 + static_cast<DWORD>(i);
            }
        }
    }
    if (wakeUp && wakeUp()) {
        return WAIT_OBJECT_0 + static_cast<DWORD>(objects.size());
    }
    return std::nullopt;
}

} // namespace

std::unique_lock<std::mutex> LockWaitState() {
    return std::unique_lock(State().mutex);
}

void ChangeWaitState(const std::function<void()>& change) {
    {
        auto lock = LockWaitState();
        change();
        State().generation.fetch_add(1, std::memory_order_release);
    }
    State().changed.notify_all();
}

void NotifyWaiters() {
    // Taking the lock orders this call after any waiter's last check, so none misses it.
    {
        auto lock = LockWaitState();
        State().generation.fetch_add(1, std::memory_order_release);
    }
    State().changed.notify_all();
}

DWORD WaitForWaitables(std::span<Waitable* const> objects, bool waitAll, DWORD milliseconds,
                       const std::function<bool()>& wakeUp) {
    const auto deadline = milliseconds == INFINITE
                              ? std::chrono::steady_clock::time_point::max()
                              : std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    auto lock = LockWaitState();
    bool spun = false;
    for (;;) {
        if (const auto taken = TryTake(objects, waitAll, wakeUp)) {
            return *taken;
        }
        // Only the first miss spins: a waiter woken by a change that was not its own goes to
        // sleep again at once.
        if (!spun && milliseconds != 0) {
            spun = true;
            if (SpinForChange(lock, deadline)) {
                continue;
            }
        }
        if (milliseconds == INFINITE) {
            State().changed.wait(lock);
        } else if (State().changed.wait_until(lock, deadline) == std::cv_status::timeout) {
            return TryTake(objects, waitAll, wakeUp).value_or(WAIT_TIMEOUT);
        }
    }
}

} // namespace platform::kernel

namespace {

using platform::kernel::HandleTable;
using platform::kernel::KernelObject;
using platform::kernel::Waitable;

DWORD FailWait(DWORD error) {
    SetLastError(error);
    return WAIT_FAILED;
}

} // namespace

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || lpHandles == nullptr) {
        return FailWait(ERROR_INVALID_PARAMETER);
    }
    // The handles keep their objects alive through the wait even if another thread closes them.
    std::vector<std::shared_ptr<KernelObject>> owners;
    std::vector<Waitable*> waitables;
    owners.reserve(nCount);
    waitables.reserve(nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        auto object = HandleTable::Lookup(lpHandles[i]);
        auto* waitable = dynamic_cast<Waitable*>(object.get());
        if (waitable == nullptr) {
            return FailWait(ERROR_INVALID_HANDLE);
        }
        if (bWaitAll && std::find(waitables.begin(), waitables.end(), waitable) != waitables.end()) {
            // Taking one auto-reset object twice in one atomic step cannot be done.
            return FailWait(ERROR_INVALID_PARAMETER);
        }
        owners.push_back(std::move(object));
        waitables.push_back(waitable);
    }
    return platform::kernel::WaitForWaitables(waitables, bWaitAll != FALSE, dwMilliseconds);
}
