/*
 * Exercises events, thread handles, waits, critical sections and interlocked operations, mostly
 * with real threads. A typical test registers its handles with Handles, starts threads on one of
 * the small thread functions, signals an event and waits on the thread handles before it reads the
 * final results. Waits with a zero timeout serve as polls. On an auto-reset event a successful
 * poll also consumes the signal, so the order of such checks matters.
 */
#include "platform/kernel/CriticalSection.h"
#include "platform/kernel/Event.h"
#include "platform/kernel/Handles.h"
#include "platform/kernel/Interlocked.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Closes every handle a test made, so a failing assertion leaks nothing into the next test.
class Handles {
public:
    // Closing a thread's handle neither ends nor joins the thread; a test that needs it finished
    // has to wait for it.
    ~Handles() {
        for (HANDLE h : m_handles) {
            CloseHandle(h);
        }
    }
    // The expectation is not fatal, so a null handle is still stored and handed back. Closing it
    // later just returns FALSE, which the destructor ignores.
    HANDLE Keep(HANDLE h) {
        EXPECT_NE(h, nullptr);
        m_handles.push_back(h);
        return h;
    }

private:
    std::vector<HANDLE> m_handles;
};

// Shared by all waiters of one test. woken points at a counter on the test's stack, so the threads
// must be done with it before the test returns.
struct WaiterArgs {
    HANDLE event;
    std::atomic<int>* woken;
};

// Counts only after a successful wait, so woken is the number of threads the event let through.
// Exit code 1 marks a failed wait.
DWORD WaitThenCount(LPVOID p) {
    auto* args = static_cast<WaiterArgs*>(p);
    if (WaitForSingleObject(args->event, INFINITE) != WAIT_OBJECT_0) {
        return 1;
    }
    args->woken->fetch_add(1);
    return 0;
}

// Hands the parameter back as the exit code, which keeps its low 32 bits: a pointer made from 42
// ends the thread with 42.
DWORD ReturnParameter(LPVOID p) {
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(p));
}

// 7 can be told apart from the 1 of a failed wait and from STILL_ACTIVE, so the exit code proves
// that the wait succeeded.
DWORD WaitForEventThenReturn7(LPVOID p) {
    return WaitForSingleObject(static_cast<HANDLE>(p), INFINITE) == 0 ? 7 : 1;
}

} // namespace

TEST(EventTest, AutoResetWakesExactlyOneOfTwoWaiters) {
    Handles h;
    HANDLE event = h.Keep(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    std::atomic<int> woken{0};
    WaiterArgs args{event, &woken};
    HANDLE threads[2] = {h.Keep(CreateThread(nullptr, 0, WaitThenCount, &args, 0, nullptr)),
                         h.Keep(CreateThread(nullptr, 0, WaitThenCount, &args, 0, nullptr))};

    // It does not matter whether the threads are waiting yet: the event stays set until one wait
    // takes the signal.
    ASSERT_TRUE(SetEvent(event));
    // Wait-any returns the index of the thread that ended, 0 or 1, so 1 - first is the other one.
    const DWORD first = WaitForMultipleObjects(2, threads, FALSE, INFINITE);
    ASSERT_LT(first, WAIT_OBJECT_0 + 2);
    // The signal was consumed by the first waiter: the other stays blocked.
    EXPECT_EQ(WaitForSingleObject(threads[1 - first], 50), WAIT_TIMEOUT);
    EXPECT_EQ(woken.load(), 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);

    // The second signal releases the thread still blocked. The one that has ended stays signalled,
    // so wait-all can cover both.
    ASSERT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(woken.load(), 2);
}

TEST(EventTest, ManualResetWakesAllAndStaysSet) {
    Handles h;
    HANDLE event = h.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> woken{0};
    WaiterArgs args{event, &woken};
    std::vector<HANDLE> threads;
    for (int i = 0; i < 4; ++i) {
        threads.push_back(h.Keep(CreateThread(nullptr, 0, WaitThenCount, &args, 0, nullptr)));
    }
    // Threads that reach their wait only after this call still get through, because a manual-reset
    // event stays set.
    ASSERT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForMultipleObjects(4, threads.data(), TRUE, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(woken.load(), 4);
    // This poll leaves the event set, so only the ResetEvent below explains the timeout that
    // follows.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(EventTest, WaitAnyGivesTheLowestSignalledIndex) {
    Handles h;
    HANDLE events[3] = {h.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
                        h.Keep(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
                        h.Keep(CreateEventW(nullptr, TRUE, TRUE, nullptr))};
    // Event 0 is unset while 1 and 2 are set, so the answer is index 1. Asking again gives the
    // same, since manual-reset events are not consumed.
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
}

TEST(EventTest, WaitAllTakesAllOrNone) {
    Handles h;
    HANDLE autoSet = h.Keep(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    HANDLE autoUnset = h.Keep(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    HANDLE both[2] = {autoSet, autoUnset};

    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 20), WAIT_TIMEOUT);
    // The set event was not consumed by the failed wait-all.
    EXPECT_EQ(WaitForSingleObject(autoSet, 0), WAIT_OBJECT_0);

    // The poll above took the signal of autoSet, so both events have to be set again.
    SetEvent(autoSet);
    SetEvent(autoUnset);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    // Both were consumed together.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
}

TEST(EventTest, WaitAllIsAtomicAgainstACompetingWaitAny) {
    // One thread repeatedly takes both auto-reset events with wait-all while another grabs
    // either one; every round's pair of signals goes to exactly one side, never half of it.
    Handles h;
    HANDLE pair[2] = {h.Keep(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
                      h.Keep(CreateEventW(nullptr, FALSE, FALSE, nullptr))};
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        SetEvent(pair[0]);
        SetEvent(pair[1]);
        // Counts signals, not successes: wait-all takes 2 or nothing, wait-any takes 1 or nothing.
        std::atomic<int> takenByAll{0};
        std::thread all(
            [&] { takenByAll = WaitForMultipleObjects(2, pair, TRUE, 0) == WAIT_OBJECT_0 ? 2 : 0; });
        const int takenByAny = WaitForMultipleObjects(2, pair, FALSE, 0) != WAIT_TIMEOUT ? 1 : 0;
        // The join has to come before the count of what is left, or the other thread could still
        // take signals while they are counted.
        all.join();
        // These polls also drain the events, so the next round starts with both unset.
        const int left =
            (WaitForSingleObject(pair[0], 0) == WAIT_OBJECT_0) + (WaitForSingleObject(pair[1], 0) == 0);
        // If wait-all wins, the sum is 2 + 0 + 0; if wait-any gets in first, it is 0 + 1 + 1. A
        // wait-all that took just one signal and then gave up would leave the sum short.
        ASSERT_EQ(takenByAll + takenByAny + left, 2) << "round " << round;
        ASSERT_FALSE(takenByAll == 2 && takenByAny == 1);
    }
}

TEST(EventTest, NamesAreSharedWithinTheProcess) {
    Handles h;
    HANDLE first = h.Keep(CreateEventW(nullptr, TRUE, FALSE, L"orvane-test-stop"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    // The name exists already, so the request for an auto-reset event is ignored and a second
    // handle to the first object comes back. The last error is the only sign of that.
    HANDLE second = h.Keep(CreateEventW(nullptr, FALSE, FALSE, L"orvane-test-stop"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_NE(first, second);
    HANDLE opened = h.Keep(OpenEventW(EVENT_ALL_ACCESS, FALSE, L"orvane-test-stop"));

    // Setting the event through one handle shows on the other two. If it were auto-reset, the
    // first poll would consume the signal and the second would time out.
    SetEvent(second);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_OBJECT_0); // manual-reset, as created first

    EXPECT_EQ(OpenEventW(EVENT_ALL_ACCESS, FALSE, L"orvane-test-missing"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(EventTest, ANameDiesWithItsLastHandle) {
    // Kept out of Handles because the test closes it itself; this is the only handle, so the name
    // goes with it.
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, L"orvane-test-short-lived");
    ASSERT_TRUE(CloseHandle(event));
    EXPECT_EQ(OpenEventW(EVENT_ALL_ACCESS, FALSE, L"orvane-test-short-lived"), nullptr);
}

TEST(HandleTest, ClosedAndBogusHandlesFailCleanly) {
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    // A handle already closed, null, the invalid marker and a number that was not handed out. No
    // new handle is made after the close above, as it might be given the closed one's value.
    const HANDLE bogus[] = {event, nullptr, INVALID_HANDLE_VALUE,
                            reinterpret_cast<HANDLE>(UINT_PTR{0xDEADBEEF})};
    for (HANDLE h : bogus) {
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(SetEvent(h));
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        DWORD code = 0;
        EXPECT_FALSE(GetExitCodeThread(h, &code));
        // Failure is -1 because 0 is a valid answer, the suspend count of a thread that was not
        // suspended.
        EXPECT_EQ(ResumeThread(h), static_cast<DWORD>(-1));
    }
}

TEST(HandleTest, ObjectsOfTheWrongKindAreRefused) {
    Handles h;
    HANDLE thread = h.Keep(CreateThread(nullptr, 0, ReturnParameter, nullptr, 0, nullptr));
    SetLastError(0);
    EXPECT_FALSE(SetEvent(thread));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    // The refused SetEvent must not have disturbed the thread, which still runs to its end.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
}

TEST(WaitTest, BadArgumentsFail) {
    Handles h;
    HANDLE event = h.Keep(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    HANDLE twice[2] = {event, event};
    // The same handle twice is refused for wait-all but accepted for wait-any, as the next wait
    // shows.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    // Repeated handles are allowed for wait-any, so only the count, one above the limit, can make
    // this wait fail.
    std::vector<HANDLE> tooMany(MAXIMUM_WAIT_OBJECTS + 1, event);
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, tooMany.data(), FALSE, 0), WAIT_FAILED);
}

TEST(WaitTest, WakeUpTestEndsAWaitWhenNotified) {
    // The hook a message queue uses: state kept elsewhere, a test under the wait lock, and a
    // notification after the change.
    Handles h;
    // Never set, so only the wake-up test can end the endless wait below.
    HANDLE event = h.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    auto object = platform::kernel::HandleTable::LookupAs<platform::kernel::Waitable>(event);
    ASSERT_TRUE(object);
    std::atomic<bool> messageArrived{false};
    // The flag must change before the notification. The other way round, the waiter could test the
    // old value, go back to sleep and miss the change.
    std::thread poster([&] {
        messageArrived = true;
        platform::kernel::NotifyWaiters();
    });
    platform::kernel::Waitable* objects[] = {object.get()};
    // With one object, index 0 would mean the event; the wake-up test is reported as the index
    // just past the objects, here 1.
    EXPECT_EQ(
        platform::kernel::WaitForWaitables(objects, false, INFINITE, [&] { return messageArrived.load(); }),
        WAIT_OBJECT_0 + 1);
    poster.join();
    EXPECT_EQ(platform::kernel::WaitForWaitables(objects, false, 0, [] { return false; }), WAIT_TIMEOUT);
}

TEST(ThreadTest, HandleSignalsAtExitWithTheExitCode) {
    Handles h;
    DWORD id = 0;
    HANDLE thread =
        h.Keep(CreateThread(nullptr, 0, ReturnParameter, reinterpret_cast<LPVOID>(UINT_PTR{42}), 0, &id));
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetThreadId(thread), id);
    // The exit code is final only once the handle is signalled; before that it reads STILL_ACTIVE.
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    // An ended thread stays signalled.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
}

TEST(ThreadTest, StillActiveWhileRunningAndSuspendedUntilResumed) {
    Handles h;
    HANDLE go = h.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE thread = h.Keep(CreateThread(nullptr, 0, WaitForEventThenReturn7, go, CREATE_SUSPENDED, nullptr));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // Set before the resume, so that suspension alone can be holding the thread back.
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(thread, 30), WAIT_TIMEOUT); // suspended: it has not run
    // ResumeThread returns the suspend count from before the call: 1 here, and 0 at the end of the
    // test when nothing is suspended.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(ResumeThread(thread), 0u);
}

TEST(ThreadTest, ClosingTheHandleOfARunningThreadIsFine) {
    Handles h;
    HANDLE go = h.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> woken{0};
    WaiterArgs args{go, &woken};
    HANDLE thread = CreateThread(nullptr, 0, WaitThenCount, &args, 0, nullptr);
    ASSERT_TRUE(CloseHandle(thread));
    SetEvent(go);
    // The handle is gone, so the counter is the only way to see the thread finish its work. The
    // loop also keeps args and woken alive until the thread has used them.
    while (woken.load() == 0) {
        Sleep(1);
    }
}

namespace {

// counter is a plain long guarded by section, while atomicCounter is changed without the lock, so
// each mechanism is tested by its own number.
struct Contention {
    CRITICAL_SECTION section;
    long counter = 0;
    volatile LONG atomicCounter = 0;
};

// Each entry needs its own leave: after the first one the section is still held, and only the
// second lets another thread in.
DWORD IncrementManyTimes(LPVOID p) {
    auto* c = static_cast<Contention*>(p);
    for (int i = 0; i < 10'000; ++i) {
        EnterCriticalSection(&c->section);
        EnterCriticalSection(&c->section); // recursive
        ++c->counter;
        LeaveCriticalSection(&c->section);
        LeaveCriticalSection(&c->section);
        InterlockedIncrement(&c->atomicCounter);
    }
    return 0;
}

} // namespace

TEST(CriticalSectionTest, CounterIsExactUnderContention) {
    Handles h;
    Contention c;
    InitializeCriticalSection(&c.section);
    std::vector<HANDLE> threads;
    for (int i = 0; i < 8; ++i) {
        threads.push_back(h.Keep(CreateThread(nullptr, 0, IncrementManyTimes, &c, 0, nullptr)));
    }
    // All threads must have ended before the plain counter is read and the section deleted. Eight
    // threads with 10,000 rounds each make 80,000.
    ASSERT_EQ(WaitForMultipleObjects(8, threads.data(), TRUE, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(c.counter, 80'000);
    EXPECT_EQ(c.atomicCounter, 80'000);
    DeleteCriticalSection(&c.section);
}

TEST(CriticalSectionTest, TryEnterFailsWhileAnotherThreadOwnsIt) {
    CRITICAL_SECTION section;
    ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&section, 4000));
    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section)); // the owner may enter again
    LeaveCriticalSection(&section);
    // Starts as TRUE, so the expectation below passes only if the other thread really was refused.
    BOOL otherGotIt = TRUE;
    // The attempt needs a thread of its own, since the owner would simply enter again. The join
    // makes the result ready to read.
    std::thread([&] { otherGotIt = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(otherGotIt);
    LeaveCriticalSection(&section);
    // Now the section is free. The thread that entered must also be the one that leaves.
    std::thread([&] {
        otherGotIt = TryEnterCriticalSection(&section);
        LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(otherGotIt);
    DeleteCriticalSection(&section);
}

TEST(InterlockedTest, ReturnValuesFollowTheConvention) {
    // Increment and decrement return the new value, the exchanges the old one. The value runs 5,
    // 6, 5, 9, 12, stays 12 when the comparand 1 does not match, and becomes 100 when 12 does.
    volatile LONG value = 5;
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 100, 1), 12); // no match: unchanged
    EXPECT_EQ(value, 12);
    EXPECT_EQ(InterlockedCompareExchange(&value, 100, 12), 12);
    EXPECT_EQ(value, 100);
    // Lies beyond 32 bits, so an operation on the low half alone would give a wrong result.
    volatile LONGLONG big = 0x1'0000'0000LL;
    EXPECT_EQ(InterlockedIncrement64(&big), 0x1'0000'0001LL);
    EXPECT_EQ(InterlockedCompareExchange64(&big, 1, 0x1'0000'0001LL), 0x1'0000'0001LL);
    EXPECT_EQ(big, 1);
}
