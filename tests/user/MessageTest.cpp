/*
 * Checks how messages pass between threads and through a thread's own queue: sends that wait for
 * an answer, posts, filters, the quit message and waits on handles and messages together. A
 * Recorder supplies the windows and their handlers, and a UiThread gives a second thread with a
 * window of its own. Since both threads run freely, the tests fix the order with events or by
 * waiting until a send is queued, not by sleeping. Waits have the limit kPatience in most places,
 * so a lost answer ends in a failed check instead of a hang. A synchronous WM_NULL serves as a
 * barrier: once it returns, the sends made before it have been handled.
 */
#include "tests/user/UiThread.h"

#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

using usertest::kPatience;
using usertest::Recorder;
using usertest::UiThread;

namespace {

// An event that closes itself at the end of its scope and can be passed wherever a HANDLE is
// wanted. It starts unset and is manual-reset: once set it stays so until ResetEvent, so a waiter
// that comes late still gets through.
class EventHandle {
public:
    EventHandle() : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~EventHandle() { CloseHandle(m_handle); }
    operator HANDLE() const { return m_handle; }

private:
    HANDLE m_handle;
};

} // namespace

TEST(CrossThreadSendTest, TwoThreadsSendingToEachOtherAtOnceBothGetAnswers) {
    Recorder recorder({});
    HWND mine = recorder.Create();
    recorder.On(WM_USER, [&](HWND h, UINT, WPARAM w, LPARAM) -> LRESULT {
        EXPECT_TRUE(InSendMessage());
        // The answer names the window and the argument: the main window adds 1000 and the worker's
        // adds 2000. The worker sending 2 gets 1002, and the main thread sending 1 gets 2001.
        return (h == mine ? 1000 : 2000) + static_cast<LRESULT>(w);
    });
    EventHandle workerDone;
    // Written by the worker and read here. The event is set after the store, so the value is there
    // once the wait below succeeds.
    std::atomic<LRESULT> workerGot{0};
    UiThread worker(recorder, [&] {
        // Sends only once the main thread is blocked in its own send to this thread.
        ASSERT_TRUE(usertest::WaitUntilSentMessageQueued());
        workerGot = SendMessageW(mine, WM_USER, 2, 0);
        SetEvent(workerDone);
        usertest::PumpUntilQuit();
    });
    EXPECT_EQ(SendMessageW(worker.Window(), WM_USER, 1, 0), 2001);
    // Either send may finish first; the main thread answers the worker's while it waits here.
    HANDLE done[] = {workerDone};
    // The wake mask is 0, so no kind of message ends this wait, only the event. Sends from the
    // worker are still answered while it lasts.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, done, FALSE, kPatience, 0), WAIT_OBJECT_0);
    EXPECT_EQ(workerGot.load(), 1002);
}

TEST(CrossThreadSendTest, NestedSendsGoBackAndForth) {
    Recorder recorder({});
    HWND mine = recorder.Create();
    // Filled in after the worker has made its window. The handler refers to the variable itself
    // and runs only once the first send starts, so it sees the finished value.
    HWND theirs = nullptr;
    // Each handler asks the other side for one less, down to zero.
    recorder.On(WM_USER, [&](HWND h, UINT m, WPARAM depth, LPARAM) -> LRESULT {
        if (depth == 0) {
            return 0;
        }
        // Depth 5 goes to the worker, 4 comes back here, and so on down to 0, with both threads
        // inside unfinished sends. Each level adds 1 on the way out, so the first send returns 5.
        // It works only if a thread that waits for an answer still handles sends to its own
        // windows.
        return 1 + SendMessageW(h == mine ? theirs : mine, m, depth - 1, 0);
    });
    UiThread worker(recorder);
    theirs = worker.Window();
    EXPECT_EQ(SendMessageW(theirs, WM_USER, 5, 0), 5);
    EXPECT_FALSE(InSendMessage());
}

TEST(CrossThreadSendTest, SendFailsWhenTheOwnerThreadEndsOrDestroysTheWindow) {
    Recorder recorder({});
    struct Case {
        const char* name;
        std::function<void()> body; // what the window's thread does once it made the window
        bool waitForSend;           // whether the send is already waiting when the body acts
    };
    const std::vector<Case> cases{
        {"thread ended before the send", [] {}, false},
        {"thread ends while the send waits", [] { usertest::WaitUntilSentMessageQueued(); }, true},
        {"window destroyed while the send waits",
         [&] {
             usertest::WaitUntilSentMessageQueued();
             // The body isn't given its window's handle, so it looks for it among the thread's
             // windows and stops at the first. The callback can't capture anything, so the result
             // goes back through the LPARAM.
             HWND h = nullptr;
             EnumThreadWindows(
                 GetCurrentThreadId(),
                 [](HWND w, LPARAM p) {
                     *reinterpret_cast<HWND*>(p) = w;
                     return FALSE;
                 },
                 reinterpret_cast<LPARAM>(&h));
             DestroyWindow(h);
             // Stays alive, not pumping, until the sender has given up.
             MSG msg;
             while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
             }
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiThread worker(recorder, c.body);
        HWND target = worker.Window();
        if (!c.waitForSend) {
            // For the first case the thread must be gone before the send. The other cases keep it
            // running, because their body waits for that send.
            worker.Stop();
        }
        // The failed send returns 0, which could also be a handler's answer. The last error tells
        // the two apart, so it is cleared first.
        SetLastError(0);
        EXPECT_EQ(SendMessageW(target, WM_USER, 0, 0), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        // Runs a second time for the first case, so Stop has to accept a worker that has already
        // ended.
        worker.Stop();
        EXPECT_FALSE(IsWindow(target));
        EXPECT_FALSE(PostMessageW(target, WM_USER, 0, 0));
    }
}

TEST(CrossThreadSendTest, TimeoutReplyAndNotify) {
    Recorder recorder({WM_USER + 1});
    EventHandle release;
    EventHandle replied;
    recorder.On(WM_USER, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        // The sender gets 9 at once and the 1 returned at the end is dropped. Had the reply not
        // freed the sender, it couldn't set the event and the wait below would run out.
        EXPECT_TRUE(ReplyMessage(9));
        EXPECT_EQ(InSendMessageEx(nullptr), ISMEX_SEND | ISMEX_REPLIED);
        // The sender goes on only because of the early reply; it tells us so.
        EXPECT_EQ(WaitForSingleObject(replied, kPatience), WAIT_OBJECT_0);
        return 1;
    });
    recorder.On(WM_USER + 2, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        // Holds the worker until the test lets it go, so that the send with a limit of 20 ms is
        // sure to time out.
        EXPECT_EQ(WaitForSingleObject(release, kPatience), WAIT_OBJECT_0);
        return 2;
    });
    UiThread worker(recorder);

    EXPECT_EQ(SendMessageW(worker.Window(), WM_USER, 0, 0), 9);
    SetEvent(replied);

    // 77 is a marker: a send that timed out must leave the caller's result alone.
    DWORD_PTR result = 77;
    SetLastError(0);
    EXPECT_EQ(SendMessageTimeoutW(worker.Window(), WM_USER + 2, 0, 0, SMTO_NORMAL, 20, &result), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_EQ(result, 77u);
    // Set only after the timeout has been checked; the worker can't handle anything further until
    // then.
    SetEvent(release);

    EXPECT_TRUE(SendNotifyMessageW(worker.Window(), WM_USER + 1, 0, 0));
    // SendNotifyMessageW doesn't wait for the other thread, so this later send makes sure the
    // notification has been handled before the records are counted.
    EXPECT_NE(SendMessageTimeoutW(worker.Window(), WM_NULL, 0, 0, SMTO_BLOCK, kPatience, &result), 0);
    EXPECT_EQ(recorder.Take().size(), 1u) << "the notification arrived before the later send";
}

TEST(CrossThreadSendTest, ACopyDataRecordCrossesAsACopyAndIsNeverPosted) {
    Recorder recorder({});
    EventHandle release;
    std::mutex mutex;
    std::vector<std::string> seen; // "data word:bytes" for each record the window got
    // hold and received are shared between the two threads and are touched only with the mutex
    // held.
    bool hold = false;
    const void* received = nullptr;
    recorder.On(WM_COPYDATA, [&](HWND, UINT, WPARAM, LPARAM lParam) -> LRESULT {
        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        bool wait = false;
        {
            std::lock_guard lock(mutex);
            received = record->lpData;
            // Copied out so that the mutex is free again while the handler waits for the event.
            wait = hold;
        }
        if (wait) {
            EXPECT_EQ(WaitForSingleObject(release, kPatience), WAIT_OBJECT_0);
        }
        // The bytes are read after the wait, when the sender has already changed its own memory.
        // The length comes from cbData, since the data has no terminating null.
        const auto* bytes = static_cast<const char*>(record->lpData);
        std::lock_guard lock(mutex);
        seen.push_back(std::to_string(record->dwData) + ":" + std::string(bytes, record->cbData));
        return TRUE;
    });
    UiThread worker(recorder);

    char text[] = {'a', 'b', 'c'};
    COPYDATASTRUCT record{7, sizeof(text), text};
    EXPECT_EQ(SendMessageW(worker.Window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), TRUE);
    {
        std::lock_guard lock(mutex);
        // The address is enough to tell: a copy made for the window can't lie where the sender's
        // array is.
        EXPECT_NE(received, text) << "the window read the sender's own memory";
    }

    // A sender that stops waiting may reuse its memory at once; the window still reads what was sent.
    {
        std::lock_guard lock(mutex);
        hold = true;
    }
    record.dwData = 8;
    DWORD_PTR result = 0;
    // The handler is held back, so this send gives up after 20 ms while the window still has the
    // record in use.
    EXPECT_EQ(SendMessageTimeoutW(worker.Window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record),
                                  SMTO_NORMAL, 20, &result),
              0);
    // The sender's text now reads "xbc" and its length is 0, yet the window has to record "8:abc".
    text[0] = 'x';
    record.cbData = 0;
    SetEvent(release);
    EXPECT_NE(SendMessageTimeoutW(worker.Window(), WM_NULL, 0, 0, SMTO_BLOCK, kPatience, &result), 0);

    // Handed over without waiting, the record would be read after the sender moved on.
    struct Case {
        const char* name;
        std::function<BOOL()> handOver;
    };
    // The three ways below return before the window has read the record, so each one is refused
    // with an error of its own.
    const LPARAM lParam = reinterpret_cast<LPARAM>(&record);
    const std::vector<Case> refused{
        {"posted to the window", [&] { return PostMessageW(worker.Window(), WM_COPYDATA, 0, lParam); }},
        {"posted to the thread", [&] { return PostThreadMessageW(worker.Id(), WM_COPYDATA, 0, lParam); }},
        {"sent without waiting", [&] { return SendNotifyMessageW(worker.Window(), WM_COPYDATA, 0, lParam); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_FALSE(c.handOver());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
    }
    // A record that had slipped through as a notification would be handled before this send
    // returns and would show up in the list.
    EXPECT_NE(SendMessageTimeoutW(worker.Window(), WM_NULL, 0, 0, SMTO_BLOCK, kPatience, &result), 0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<std::string>{"7:abc", "8:abc"}));
}

TEST(MessageLoopTest, QuitComesAfterPostedMessagesAndEndsANestedLoop) {
    Recorder recorder({});
    HWND h = recorder.Create();
    std::vector<UINT> nested;
    // The handler runs a loop of its own inside the outer loop's dispatch, so the three messages
    // posted after WM_USER are taken here.
    recorder.On(WM_USER, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            nested.push_back(msg.message);
            DispatchMessageW(&msg);
        }
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, 3u);
        // A nested loop hands the quit on to the loop outside it.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return 0;
    });
    recorder.On(WM_USER + 1, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        // Asked for while two posted messages still wait. The quit is given out once the queue
        // holds no posted message, so both are delivered first.
        PostQuitMessage(3);
        return 0;
    });
    PostMessageW(h, WM_USER, 0, 0);
    PostMessageW(h, WM_USER + 1, 0, 0);
    PostMessageW(h, WM_USER + 2, 0, 0);
    PostMessageW(h, WM_USER + 3, 0, 0);

    MSG msg;
    std::vector<UINT> outer;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        outer.push_back(msg.message);
        DispatchMessageW(&msg);
    }
    // GetMessageW returns 0 for the quit and -1 for an error; both end the loop, so the value is
    // checked.
    EXPECT_EQ(got, FALSE);
    EXPECT_EQ(outer, (std::vector<UINT>{WM_USER}));
    EXPECT_EQ(nested, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "the quit is taken once";
}

TEST(MessageLoopTest, PeekFiltersOnWindowAndRange) {
    Recorder recorder({});
    HWND a = recorder.Create();
    HWND b = recorder.Create();
    // -1 as the window asks for messages that were posted to the thread without a window.
    const HWND threadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
    // The wParam values 1 to 4 tell the messages apart in the table below.
    PostMessageW(a, WM_USER, 1, 0);
    PostMessageW(b, WM_USER + 1, 2, 0);
    PostMessageW(nullptr, WM_APP, 3, 0);
    PostMessageW(a, WM_APP + 1, 4, 0);

    struct Case {
        const char* name;
        HWND hwnd;
        UINT first;
        UINT last;
        UINT remove;
        WPARAM expected; // 0: nothing passes
    };
    // The cases share one queue, so their order matters. Window b's message is looked at and then
    // removed, which leaves 1, 3 and 4. The thread filter takes 3 and the range takes 4. The two
    // empty results follow, and the last case finds 1, which the earlier filters had to leave
    // alone.
    const std::vector<Case> cases{
        {"window b only", b, 0, 0, PM_NOREMOVE, 2},
        {"left in place", b, 0, 0, PM_REMOVE, 2},
        {"thread messages only", threadOnly, 0, 0, PM_REMOVE, 3},
        {"range from WM_APP", nullptr, WM_APP, 0xFFFF, PM_REMOVE, 4},
        {"range with nothing left", nullptr, WM_APP, 0xFFFF, PM_REMOVE, 0},
        {"window b again", b, 0, 0, PM_REMOVE, 0},
        {"anything", nullptr, 0, 0, PM_REMOVE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MSG msg{};
        EXPECT_EQ(PeekMessageW(&msg, c.hwnd, c.first, c.last, c.remove), c.expected != 0);
        if (c.expected != 0) {
            EXPECT_EQ(msg.wParam, c.expected);
        }
    }
    PostQuitMessage(0);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE)) << "quit passes any range";
    EXPECT_EQ(msg.message, WM_QUIT);
    // A handle that is no window gives -1, not 0, which is why the loops here test for > 0.
    EXPECT_EQ(GetMessageW(&msg, reinterpret_cast<HWND>(0x4), 0, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST(MessageLoopTest, SentMessagesAreHandledBeforePostedOnes) {
    Recorder recorder({WM_USER, WM_USER + 1});
    // The worker doesn't look at its queue until the send has arrived. The earlier post is
    // therefore still waiting, and the order recorded is the queue's choice.
    UiThread worker(recorder, [] {
        usertest::WaitUntilSentMessageQueued();
        usertest::PumpUntilQuit();
    });
    HWND h = worker.Window();
    PostMessageW(h, WM_USER, 0, 0);
    SendMessageW(h, WM_USER + 1, 0, 0);
    // Stopped before the records are taken, so that the posted message has been handled as well.
    worker.Stop();
    EXPECT_EQ(recorder.Take(), (std::vector<usertest::Entry>{{h, WM_USER + 1}, {h, WM_USER}}));
}

TEST(MessageLoopTest, PostThreadMessageNeedsAQueue) {
    // The id belongs to no thread, so there is no queue to post to.
    EXPECT_FALSE(PostThreadMessageW(0x7FFFFFF0, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
    MSG msg;
    // Looking at the queue makes it, as a thread does before it tells others its id.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER, 5, 0));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    // A message posted to a thread has no window, so DispatchMessageW would find no handler for
    // it; the loop itself has to look at it.
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, 5u);
}

TEST(RegisterWindowMessageTest, SameNameInAnyCaseGivesTheSameId) {
    // Registered ids lie between 0xC000 and 0xFFFF, above the ranges for WM_USER and WM_APP, so
    // they can't clash with a window's own messages.
    const UINT a = RegisterWindowMessageW(L"Orvane.SearchDone");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageW(L"ORVANE.searchdone"), a);
    const UINT b = RegisterWindowMessageW(L"Orvane.Other");
    EXPECT_NE(b, a);
    EXPECT_GE(b, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
}

TEST(MsgWaitTest, WakesOnAnEventOnAPostedMessageAndHandlesSendsMeanwhile) {
    Recorder recorder({WM_USER});
    HWND mine = recorder.Create();
    EventHandle event;
    // One handle is announced but no array is given, so the call fails. With no handles and no
    // time to wait it merely looks at the queue and reports a timeout.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);

    HANDLE handles[] = {event};
    {
        std::thread setter([&] { SetEvent(event); });
        EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, kPatience, QS_ALLINPUT), WAIT_OBJECT_0);
        setter.join();
        // The event stays set until it is reset here; otherwise the waits below would return at
        // once because of it.
        ResetEvent(event);
    }
    {
        // The send is handled during the wait but ends it only when the mask asks for sends; the
        // post that follows ends it.
        std::thread other([&] {
            SendMessageW(mine, WM_USER, 0, 0);
            PostMessageW(mine, WM_USER + 1, 0, 0);
        });
        // A result of WAIT_OBJECT_0 plus the number of handles, here 1, means that a message ended
        // the wait and not a handle.
        EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, kPatience, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
        other.join();
        EXPECT_EQ(recorder.Take().size(), 1u);
        MSG msg;
        // Takes the posted message out, so the next block starts with an empty queue.
        ASSERT_TRUE(PeekMessageW(&msg, mine, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_USER + 1);
    }
    {
        std::thread other([&] { SendMessageW(mine, WM_USER, 0, 0); });
        EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, FALSE, kPatience, QS_SENDMESSAGE), WAIT_OBJECT_0 + 1);
        // The sender ends only when its send has been answered, and this thread isn't pumping
        // here, so the answer must have been given during the wait.
        other.join();
        EXPECT_EQ(recorder.Take().size(), 1u);
    }
}
