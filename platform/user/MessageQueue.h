#pragma once
// A thread's message queue: messages other threads sent and wait on, posted messages, the quit
// request and the timers. Its state is guarded by the kernel's wait lock, so a thread can wait
// for a kernel object and for its queue in one wait, and every change wakes the waiters through
// the kernel's one condition.
//
// A thread gets its queue on first use and keeps it until it ends; at its end every message still
// waiting for an answer fails, so no sender hangs on a thread that is gone.

#include "platform/base/WinError.h"
#include "platform/kernel/Wait.h"
#include "platform/user/WinUser.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform::user {

// A message sent from another thread. Guarded by the wait lock once queued.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool awaitsReply = true; // false for SendNotifyMessageW
    bool replied = false;
    DWORD error = ERROR_SUCCESS; // why it failed, when it did
    LRESULT result = 0;
    // What lParam points at when the message carries a copy of the sender's memory (WM_COPYDATA):
    // it lives as long as the message, so a sender that stops waiting frees nothing the receiver reads.
    std::shared_ptr<const void> carried = nullptr;
};

struct MessageFilter {
    HWND hwnd = nullptr; // null: any; (HWND)-1: thread messages only
    UINT first = 0;      // both zero: any message
    UINT last = 0;

    bool Matches(HWND target, UINT message) const;
};

class MessageQueue {
public:
    explicit MessageQueue(DWORD threadId);

    // The calling thread's queue, made on first use.
    static MessageQueue& Current();
    static std::shared_ptr<MessageQueue> CurrentShared();
    // Null when that thread has no queue (never made one, or ended).
    static std::shared_ptr<MessageQueue> ForThread(DWORD threadId);

    // From any thread. False when the owning thread has ended.
    bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Keyboard input: retrieved only when no posted message passes the filter, so that what
    // TranslateMessage posts for a key comes before the next key.
    bool PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Mouse input as it happened at the screen (MouseInput.h), in line with the keys. The window it
    // goes to is decided only when the thread reaches it, so that capture taken while handling
    // the input before it counts. A move right behind another move replaces it.
    bool PostRawMouse(const MSG& raw);
    // Queues a sent message; false (and nothing queued) when the thread has ended or the window
    // is gone.
    bool Deliver(const std::shared_ptr<SentMessage>& message, const std::atomic<bool>& windowGone);
    // From any thread: a window of this thread may need painting now.
    void NotePaint();
    // Answers every queued message for a destroyed window with failure.
    void FailSentTo(HWND hwnd);
    // Takes back a message whose sender stopped waiting; a message already being handled stays.
    void Withdraw(const std::shared_ptr<SentMessage>& message);

    // The rest runs on the owning thread only.

    // Handles the messages other threads sent, oldest first. True when there was one.
    bool HandleSentMessages();
    // The next posted message, the quit request, WM_PAINT for a window that needs it or a due
    // timer, in that order; no waiting.
    bool Retrieve(MSG& msg, const MessageFilter& filter, bool remove);
    void PostQuit(int exitCode);
    // Waits for the reply to a message this thread sent, handling messages sent to this thread
    // meanwhile unless blockIncoming. False on timeout.
    bool AwaitReply(const SentMessage& message, DWORD milliseconds, bool blockIncoming);
    // Waits until there is something Retrieve may find that was not there at its last call.
    void WaitForNewInput();
    // GetMessageW: handles sent messages and waits until a message passes the filter.
    void Get(MSG& msg, const MessageFilter& filter);
    // The common wait of MsgWaitForMultipleObjects: kernel objects or queue input of the kinds in
    // wakeMask. Messages sent to this thread are handled meanwhile.
    DWORD WaitForObjectsOrInput(std::span<kernel::Waitable* const> objects, bool waitAll, DWORD milliseconds,
                                UINT wakeMask);
    // The QS_ bits of what is in the queue now; the wait lock must be held.
    UINT Status();

    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    void KillWindowTimers(HWND hwnd);
    // Only a live timer's own procedure may be called through WM_TIMER's lParam.
    bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);

    DWORD LastMessageTime() const { return m_lastMessageTime; }
    POINT LastMessagePos() const { return m_lastMessagePos; }
    // The message this thread is handling for another thread, or null.
    SentMessage* CurrentSent() const { return m_currentSent.get(); }
    // Answers the message being handled now; later answers are ignored.
    bool Reply(LRESULT result);

    // Runs when the owning thread ends.
    void Shutdown();

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        UINT elapse;
        TIMERPROC proc;
        ULONGLONG due;
    };

    // The WM_PAINT to hand out, if any window needs one; runs without the wait lock, as the search
    // takes the window manager's.
    bool RetrievePaint(MSG& msg, const MessageFilter& filter);
    struct Input {
        MSG msg;
        bool raw; // mouse input not yet turned into a message for a window
    };

    bool Append(std::deque<MSG>& queue, const MSG& msg);
    bool AppendInput(const Input& input);
    // Wait lock held. The first message of the queue that passes the filter.
    static bool TakeFirst(std::deque<MSG>& queue, MSG& msg, const MessageFilter& filter, bool remove);
    // The first input that passes the filter; raw mouse input met on the way is turned into its
    // message, with the wait lock let go meanwhile, since that asks the windows.
    bool TakeInput(std::unique_lock<std::mutex>& lock, MSG& msg, const MessageFilter& filter, bool remove);
    void NoteRetrieved(const MSG& msg);

    // All of these run with the wait lock held.
    Timer* DueTimer(const MessageFilter& filter, ULONGLONG now);
    // Real milliseconds until the next timer is due, INFINITE when none or when the clock is
    // manual (its listener wakes the waiters then).
    DWORD UntilNextTimer() const;
    struct WaitPlan {
        bool handleSent = true;    // handle messages sent to this thread meanwhile
        bool returnOnSent = false; // and count having handled one as the end of the wait
        bool timersMatter = false; // ready() looks at timers, so wake when one falls due
    };
    // The wait under every other one: for a kernel object, ready() (run under the wait lock) or
    // the timeout. Returns the index of the object taken, objects.size() when ready, or
    // WAIT_TIMEOUT.
    DWORD Wait(std::span<kernel::Waitable* const> objects, bool waitAll, DWORD milliseconds,
               const std::function<bool()>& ready, WaitPlan plan);
    void Finish(SentMessage& message, LRESULT result, DWORD error);

    const DWORD m_threadId;

    // Guarded by the wait lock.
    bool m_alive = true;
    std::deque<std::shared_ptr<SentMessage>> m_sent;
    std::deque<MSG> m_posted;
    std::deque<Input> m_input;
    bool m_quit = false;
    int m_quitCode = 0;
    std::vector<Timer> m_timers;
    UINT_PTR m_nextThreadTimerId = 0x7FF0;
    // Counts arrivals; WaitMessage waits for it to move past what Retrieve last saw.
    ULONGLONG m_arrivals = 0;
    ULONGLONG m_seenArrivals = 0;
    // Moves whenever the timers change, so that a waiter recomputes when the next one is due.
    ULONGLONG m_timerGeneration = 0;
    // Set when some window of the thread may need painting, cleared by a search that finds none;
    // the count tells the search whether a window was invalidated while it looked.
    bool m_paintPending = false;
    ULONGLONG m_paintNotes = 0;

    // Owning thread only.
    DWORD m_lastMessageTime = 0;
    POINT m_lastMessagePos{};
    std::shared_ptr<SentMessage> m_currentSent;
};

} // namespace platform::user
