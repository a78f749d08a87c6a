/*
 * Runs threads behind handles that can be waited on. CreateThread builds a ThreadObject, starts it
 * unless suspended and puts it in the handle table; ResumeThread starts a suspended one once its
 * count reaches 0. Run executes the routine and publishes the exit code and the end together under
 * the wait lock, which wakes the waiters. The start state has its own mutex, apart from that lock.
 */
#include "platform/kernel/Thread.h"

#include "platform/kernel/Handles.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Wait.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::kernel {
namespace {

// Ids run 4, 8, 12 and so on, which leaves 0 free to mean that a thread has none yet.
std::atomic<DWORD> g_nextThreadId{4};

DWORD NewThreadId() {
    return g_nextThreadId.fetch_add(4);
}

thread_local DWORD t_threadId = 0;

class ThreadObject : public KernelObject, public Waitable, public std::enable_shared_from_this<ThreadObject> {
public:
    ThreadObject(LPTHREAD_START_ROUTINE routine, LPVOID parameter, bool suspended)
        : m_routine(routine), m_parameter(parameter), m_id(NewThreadId()), m_suspendCount(suspended ? 1 : 0) {
    }

    DWORD Id() const { return m_id; }

    bool IsSignalled() const override { return m_finished; }

    // Starts the system thread unless suspended. False when the system refuses a new thread.
    bool StartIfRunnable() {
        {
            std::lock_guard lock(m_mutex);
            if (m_suspendCount != 0 || m_started) {
                return true;
            }
            // Claimed under the mutex before the thread is made, so that a second caller cannot
            // start it again.
            m_started = true;
        }
        try {
            // shared_from_this needs an owning shared_ptr, so the start cannot move into the
            // constructor. Nobody joins the detached thread; its end is seen through the wait
            // state.
            std::thread(&ThreadObject::Run, shared_from_this()).detach();
            return true;
        } catch (const std::system_error&) {
            std::lock_guard lock(m_mutex);
            m_started = false;
            return false;
        }
    }

    DWORD Resume() {
        DWORD previous;
        {
            std::lock_guard lock(m_mutex);
            previous = m_suspendCount;
            if (m_suspendCount != 0) {
                --m_suspendCount;
            }
        }
        // Only the call that takes the count from 1 to 0 starts the thread. It does so after the
        // block above has released m_mutex, which StartIfRunnable locks again; std::mutex is not
        // recursive.
        if (previous == 1 && !StartIfRunnable()) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return static_cast<DWORD>(-1);
        }
        return previous;
    }

    DWORD ExitCode() const {
        auto lock = LockWaitState();
        return m_finished ? m_exitCode : STILL_ACTIVE;
    }

private:
    // The system thread's owner reference keeps the object alive until the routine returns.
    static void Run(std::shared_ptr<ThreadObject> self) {
        // Set before the routine runs, so GetCurrentThreadId inside it returns the id that
        // CreateThread reports.
        t_threadId = self->m_id;
        const DWORD exitCode = self->m_routine(self->m_parameter);
        // Both fields change in one step, so a waiter that sees the end also finds the exit code.
        ChangeWaitState([&] {
            self->m_exitCode = exitCode;
            self->m_finished = true;
        });
    }

    const LPTHREAD_START_ROUTINE m_routine;
    const LPVOID m_parameter;
    const DWORD m_id;

    std::mutex m_mutex; // guards the two below
    DWORD m_suspendCount;
    bool m_started = false;

    // Guarded by the wait lock.
    bool m_finished = false;
    DWORD m_exitCode = STILL_ACTIVE;
};

} // namespace
} // namespace platform::kernel

using platform::kernel::HandleTable;
using platform::kernel::ThreadObject;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId) {
    if (lpStartAddress == nullptr || (dwCreationFlags & ~CREATE_SUSPENDED) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<ThreadObject>(lpStartAddress, lpParameter,
                                                 (dwCreationFlags & CREATE_SUSPENDED) != 0);
    if (!thread->StartIfRunnable()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (lpThreadId != nullptr) {
        *lpThreadId = thread->Id();
    }
    return HandleTable::Insert(std::move(thread));
}

DWORD ResumeThread(HANDLE hThread) {
    const auto thread = HandleTable::LookupAs<ThreadObject>(hThread);
    return thread ? thread->Resume() : static_cast<DWORD>(-1);
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
    const auto thread = HandleTable::LookupAs<ThreadObject>(hThread);
    if (!thread) {
        return FALSE;
    }
    *lpExitCode = thread->ExitCode();
    return TRUE;
}

DWORD GetThreadId(HANDLE hThread) {
    const auto thread = HandleTable::LookupAs<ThreadObject>(hThread);
    return thread ? thread->Id() : 0;
}

DWORD GetCurrentThreadId() {
    using namespace platform::kernel;
    // A thread that CreateThread did not start has no id yet; it draws one from the same counter
    // and keeps it for its lifetime.
    if (t_threadId == 0) {
        t_threadId = NewThreadId();
    }
    return t_threadId;
}

void Sleep(DWORD dwMilliseconds) {
    if (dwMilliseconds == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
    }
}

BOOL SwitchToThread() {
    std::this_thread::yield();
    return TRUE;
}
