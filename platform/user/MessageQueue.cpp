/*
 * Holds what waits for one thread: messages sent by other threads, posted messages, input, a quit
 * flag, a paint flag and timers. Other threads add to it under the process-wide wait lock, through
 * ChangeWaitState, and the owner takes from it by handling sent messages first and then retrieving
 * one message at a time. The lock is released before a window procedure or the mouse cooking runs,
 * as these can come back into the queue. The waits share one loop, which sleeps on the queue's
 * state together with kernel objects. When the thread ends, the queue fails the senders still
 * waiting in it and refuses whatever comes later.
 */
#include "platform/user/MessageQueue.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Hook.h"
#include "platform/user/MouseInput.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace platform::user {
namespace {

using kernel::Clock;
using kernel::LockWaitState;

// Guarded by the wait lock. Never destroyed: threads end while the process exits.
std::unordered_map<DWORD, std::weak_ptr<MessageQueue>>& Registry() {
    // Weak entries, so that the registry does not keep the queue of an ended thread alive.
    static auto* registry = new std::unordered_map<DWORD, std::weak_ptr<MessageQueue>>;
    return *registry;
}

// Ends the queue with its thread; thread_local destruction is the one hook every thread runs.
struct QueueHolder {
    std::shared_ptr<MessageQueue> queue;
    ~QueueHolder() {
        if (queue) {
            // Others may still hold the queue through a shared pointer after the thread is gone,
            // so it is shut down explicitly instead of by its destructor.
            queue->Shutdown();
        }
    }
};
thread_local QueueHolder t_holder;

// A thread waiting for a timer on the manual clock wakes when a test moves the clock.
void ListenToClock() {
    static std::once_flag once;
    std::call_once(once, [] { Clock::Subscribe([](ULONGLONG) { kernel::NotifyWaiters(); }); });
}

// Measures real time, not the program's clock: the timeout of a wait runs on even while the manual
// clock stands still.
DWORD ElapsedSince(std::chrono::steady_clock::time_point start) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

bool MessageFilter::Matches(HWND target, UINT message) const {
    const HWND threadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
    // With the thread-only filter, a message for a window is rejected. Otherwise a null filter
    // takes everything, and a window filter takes that exact window, not its children.
    if (hwnd == threadOnly ? target != nullptr : hwnd != nullptr && hwnd != target) {
        return false;
    }
    // The quit message passes any range, so that no filtered loop can swallow it.
    return (first == 0 && last == 0) || message == WM_QUIT || (message >= first && message <= last);
}

MessageQueue::MessageQueue(DWORD threadId) : m_threadId(threadId) {
    ListenToClock();
}

MessageQueue& MessageQueue::Current() {
    return *CurrentShared();
}

std::shared_ptr<MessageQueue> MessageQueue::CurrentShared() {
    // The first use on a thread creates the queue. It is registered for ForThread under the wait
    // lock, and t_holder keeps it until the thread ends, so the reference from Current is good for
    // the thread's lifetime.
    if (!t_holder.queue) {
        auto queue = std::make_shared<MessageQueue>(GetCurrentThreadId());
        kernel::ChangeWaitState([&] { Registry()[queue->m_threadId] = queue; });
        t_holder.queue = std::move(queue);
    }
    return t_holder.queue;
}

std::shared_ptr<MessageQueue> MessageQueue::ForThread(DWORD threadId) {
    auto lock = LockWaitState();
    const auto it = Registry().find(threadId);
    // The lock call gives null if the queue has already been released, so callers treat an ended
    // thread like an unknown one.
    return it == Registry().end() ? nullptr : it->second.lock();
}

bool MessageQueue::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Append(m_posted, MSG{hwnd, message, wParam, lParam, GetTickCount(), CursorPosition()});
}

bool MessageQueue::PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return AppendInput(Input{MSG{hwnd, message, wParam, lParam, GetTickCount(), CursorPosition()}, false});
}

bool MessageQueue::PostRawMouse(const MSG& raw) {
    // Marked raw, so the message is only cooked when the owning thread retrieves it; PostInput
    // adds messages that are already in their final form.
    return AppendInput(Input{raw, true});
}

bool MessageQueue::AppendInput(const Input& input) {
    bool posted = false;
    kernel::ChangeWaitState([&] {
        if (!m_alive) {
            return;
        }
        // A raw move replaces a raw move directly before it, so a slow thread sees the latest
        // position instead of a backlog. Anything in between stops this: move, move, button, move
        // is kept as move, button, move, so the button stays at its place in the order.
        const bool coalesce = input.raw && input.msg.message == WM_MOUSEMOVE && !m_input.empty() &&
                              m_input.back().raw && m_input.back().msg.message == WM_MOUSEMOVE;
        if (coalesce) {
            m_input.back() = input;
        } else {
            m_input.push_back(input);
        }
        // Counted for a merged move too, so that a thread waiting for new input wakes for it.
        ++m_arrivals;
        posted = true;
    });
    return posted;
}

bool MessageQueue::Append(std::deque<MSG>& queue, const MSG& msg) {
    bool posted = false;
    kernel::ChangeWaitState([&] {
        if (m_alive) {
            queue.push_back(msg);
            ++m_arrivals;
            posted = true;
        }
    });
    return posted;
}

bool MessageQueue::Deliver(const std::shared_ptr<SentMessage>& message, const std::atomic<bool>& windowGone) {
    bool queued = false;
    kernel::ChangeWaitState([&] {
        // Shutdown clears m_alive and fails the waiting messages under the same lock. A message is
        // therefore either refused here or queued in time to be failed there, and its sender is
        // not left waiting.
        if (m_alive && !windowGone) {
            m_sent.push_back(message);
            queued = true;
        }
    });
    return queued;
}

void MessageQueue::FailSentTo(HWND hwnd) {
    kernel::ChangeWaitState([&] {
        // Reaches only messages not yet started. One that is being handled has already left m_sent
        // and is answered by HandleSentMessages.
        std::erase_if(m_sent, [&](const std::shared_ptr<SentMessage>& m) {
            if (m->hwnd != hwnd) {
                return false;
            }
            m->replied = true;
            m->error = ERROR_INVALID_WINDOW_HANDLE;
            return true;
        });
    });
}

void MessageQueue::Withdraw(const std::shared_ptr<SentMessage>& message) {
    // Does nothing when the owner has already taken the message.
    kernel::ChangeWaitState([&] { std::erase(m_sent, message); });
}

void MessageQueue::Finish(SentMessage& message, LRESULT result, DWORD error) {
    kernel::ChangeWaitState([&] {
        // The first answer wins. If a handler calls ReplyMessage(5) and then returns 7, the sender
        // gets 5.
        if (!message.replied) {
            message.replied = true;
            message.result = result;
            message.error = error;
        }
    });
}

bool MessageQueue::Reply(LRESULT result) {
    // Read without the lock, since m_currentSent is changed only by the owning thread as it
    // handles messages.
    if (!m_currentSent || !m_currentSent->awaitsReply) {
        return false;
    }
    Finish(*m_currentSent, result, ERROR_SUCCESS);
    return true;
}

bool MessageQueue::HandleSentMessages() {
    bool handled = false;
    for (;;) {
        std::shared_ptr<SentMessage> message;
        {
            // The lock covers only the removal. The procedure below runs without it and may send,
            // retrieve or enter this function again, and a nested call simply takes the next
            // messages in line.
            auto lock = LockWaitState();
            if (m_sent.empty()) {
                return handled;
            }
            message = std::move(m_sent.front());
            m_sent.pop_front();
        }
        handled = true;
        WNDPROC proc = nullptr;
        const auto window = WindowManager::Instance().FindWithProc(message->hwnd, proc);
        // The window may have been destroyed since the message was queued, so it is looked up
        // afresh. The sender then gets an error instead of an answer.
        if (!window || window->threadId != m_threadId) {
            Finish(*message, 0, ERROR_INVALID_WINDOW_HANDLE);
            continue;
        }
        // The sender waits for an answer even if the procedure throws.
        struct Answer {
            MessageQueue& queue;
            std::shared_ptr<SentMessage> previous;
            // Runs on every way out of the round. After a normal return the message already has
            // its answer and this Finish changes nothing; after an exception it releases the
            // sender with an error. Restoring previous matters for nesting: if B is handled inside
            // the handler of A, A is the current message again once B is done.
            ~Answer() {
                queue.Finish(*queue.m_currentSent, 0, ERROR_INVALID_FUNCTION);
                queue.m_currentSent = std::move(previous);
            }
        } answer{*this, std::exchange(m_currentSent, message)};
        CallWndProcHooks(message->hwnd, message->message, message->wParam, message->lParam);
        const LRESULT result =
            proc != nullptr ? proc(message->hwnd, message->message, message->wParam, message->lParam) : 0;
        Finish(*message, result, ERROR_SUCCESS);
    }
}

// Picks the matching timer that has been due longest; on a tie the one earlier in the list. The
// caller must hold the wait lock, and the pointer is good only until m_timers changes.
MessageQueue::Timer* MessageQueue::DueTimer(const MessageFilter& filter, ULONGLONG now) {
    Timer* due = nullptr;
    for (Timer& t : m_timers) {
        if (t.due <= now && filter.Matches(t.hwnd, WM_TIMER) && (due == nullptr || t.due < due->due)) {
            due = &t;
        }
    }
    return due;
}

void MessageQueue::NoteRetrieved(const MSG& msg) {
    m_lastMessageTime = msg.time;
    m_lastMessagePos = msg.pt;
}

// Looks in a fixed order: posted messages, input, quit, paint, timers. Each source is reached only
// when those before it have nothing for the filter, so a steady flow of posted messages holds back
// painting and timers.
bool MessageQueue::Retrieve(MSG& msg, const MessageFilter& filter, bool remove) {
    {
        auto lock = LockWaitState();
        // Noted before the search. Whatever arrives during it, even while TakeInput has released
        // the lock, leaves m_arrivals different, so the next wait returns at once instead of
        // sleeping past it.
        m_seenArrivals = m_arrivals;
        if (TakeFirst(m_posted, msg, filter, remove) || TakeInput(lock, msg, filter, remove)) {
            NoteRetrieved(msg);
            return true;
        }
        // The filter is not consulted, so a quit also reaches a loop that asks for one window or
        // one range. A peek leaves the flag set.
        if (m_quit) {
            msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m_quitCode), 0, GetTickCount(), CursorPosition()};
            m_quit = !remove;
            NoteRetrieved(msg);
            return true;
        }
    }
    // WM_PAINT stays until the window is validated, so removing it takes nothing away.
    if (RetrievePaint(msg, filter)) {
        NoteRetrieved(msg);
        return true;
    }
    // Taken again only here, because RetrievePaint locks for itself and the mutex can't be locked
    // twice by one thread.
    auto lock = LockWaitState();
    const ULONGLONG now = Clock::NowMs();
    Timer* due = DueTimer(filter, now);
    if (due == nullptr) {
        return false;
    }
    // Generated only when asked for, so each timer has at most one WM_TIMER waiting.
    msg =
        MSG{due->hwnd,       WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(now),
            CursorPosition()};
    // Counted from now, not from the old due time, so missed periods are not made up. A 100 ms
    // timer due at 1000 but retrieved at 1350 gives one message and is next due at 1450. A peek
    // leaves it due.
    if (remove) {
        due->due = now + due->elapse;
    }
    NoteRetrieved(msg);
    return true;
}

// Walks the input in order and cooks each raw entry it meets, whatever the filter. A cooked
// message that does not match, or is only peeked at, stays in the queue in its final form and is
// not cooked again.
bool MessageQueue::TakeInput(std::unique_lock<std::mutex>& lock, MSG& msg, const MessageFilter& filter,
                             bool remove) {
    std::size_t i = 0;
    while (i < m_input.size()) {
        if (m_input[i].raw) {
            const MSG raw = m_input[i].msg;
            // Removed before the lock is released, so that a retrieval made from inside the
            // cooking can't find the same entry and cook it twice.
            m_input.erase(m_input.begin() + static_cast<std::ptrdiff_t>(i));
            lock.unlock();
            const auto cooked = CookMouseInput(raw);
            lock.lock();
            if (cooked) {
                // A handler asked while cooking may have taken input ahead of this one.
                i = std::min(i, m_input.size());
                m_input.insert(m_input.begin() + static_cast<std::ptrdiff_t>(i), Input{*cooked, false});
            }
            // The index stays put: the slot now holds the cooked message, or the entry that
            // followed if cooking gave nothing.
            continue;
        }
        const MSG& candidate = m_input[i].msg;
        if (filter.Matches(candidate.hwnd, candidate.message)) {
            msg = candidate;
            if (remove) {
                m_input.erase(m_input.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        ++i;
    }
    return false;
}

bool MessageQueue::TakeFirst(std::deque<MSG>& queue, MSG& msg, const MessageFilter& filter, bool remove) {
    // Messages passed over keep their place, so a later call with a wider filter still gets them
    // in order.
    const auto found = std::find_if(queue.begin(), queue.end(),
                                    [&](const MSG& m) { return filter.Matches(m.hwnd, m.message); });
    if (found == queue.end()) {
        return false;
    }
    msg = *found;
    if (remove) {
        queue.erase(found);
    }
    return true;
}

bool MessageQueue::RetrievePaint(MSG& msg, const MessageFilter& filter) {
    ULONGLONG notes = 0;
    {
        auto lock = LockWaitState();
        if (!m_paintPending) {
            return false;
        }
        // Remembered so that a paint request made during the unlocked search below is not lost. If
        // the count goes from 4 to 5 meanwhile, the flag stays set although the search found
        // nothing.
        notes = m_paintNotes;
    }
    bool anyLeft = false;
    const HWND hwnd = FindWindowToPaint(m_threadId, filter, anyLeft);
    // Depends on anyLeft, not on hwnd: a window that needs painting but fails the filter must keep
    // the flag set for a later, wider call.
    if (!anyLeft) {
        kernel::ChangeWaitState([&] {
            if (m_paintNotes == notes) {
                m_paintPending = false;
            }
        });
    }
    if (hwnd == nullptr) {
        return false;
    }
    msg = MSG{hwnd, WM_PAINT, 0, 0, GetTickCount(), {0, 0}};
    return true;
}

void MessageQueue::NotePaint() {
    kernel::ChangeWaitState([&] {
        m_paintPending = true;
        ++m_paintNotes;
        ++m_arrivals;
    });
}

void MessageQueue::PostQuit(int exitCode) {
    kernel::ChangeWaitState([&] {
        // A flag and not a queue entry, so quitting twice gives one WM_QUIT, with the later code.
        m_quit = true;
        m_quitCode = exitCode;
        ++m_arrivals;
    });
}

// Reports what is in the queue without removing anything. The caller must hold the wait lock.
UINT MessageQueue::Status() {
    UINT bits = 0;
    if (!m_sent.empty()) {
        bits |= QS_SENDMESSAGE;
    }
    if (!m_posted.empty() || m_quit) {
        bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    }
    for (const Input& input : m_input) {
        const UINT message = input.msg.message;
        const bool mouse = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
                           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
        // Input that is not a mouse message counts as a key. Raw mouse entries count by their raw
        // message, before cooking has decided what becomes of them.
        bits |= !mouse                                                 ? QS_KEY
                : message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE ? QS_MOUSEMOVE
                                                                       : QS_MOUSEBUTTON;
    }
    if (m_paintPending) {
        bits |= QS_PAINT;
    }
    if (DueTimer(MessageFilter{}, Clock::NowMs()) != nullptr) {
        bits |= QS_TIMER;
    }
    return bits;
}

DWORD MessageQueue::UntilNextTimer() const {
    // On the manual clock no real time brings a timer nearer. The wait is woken by the clock's
    // listener instead.
    if (m_timers.empty() || Clock::IsManual()) {
        return INFINITE;
    }
    const auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                       [](const Timer& a, const Timer& b) { return a.due < b.due; });
    const ULONGLONG now = Clock::NowMs();
    // Kept one below INFINITE, so that a very distant timer can't turn into an endless wait. A
    // timer due at 1500 gives 300 when it is 1200 now.
    return next->due <= now ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(next->due - now, INFINITE - 1));
}

// Sleeps until an object is signalled, ready holds or the time is up. It returns the object's
// result, the number of objects for ready or a handled sent message, or WAIT_TIMEOUT. The sleep
// can end earlier for work inside the queue, and each round then starts again with the time that
// is left.
DWORD MessageQueue::Wait(std::span<kernel::Waitable* const> objects, bool waitAll, DWORD milliseconds,
                         const std::function<bool()>& ready, WaitPlan plan) {
    const auto start = std::chrono::steady_clock::now();
    const auto readyIndex = static_cast<DWORD>(objects.size());
    for (;;) {
        // Done at the top of each round with no lock held, as it runs window procedures. Their run
        // time counts against the caller's timeout.
        if (plan.handleSent && HandleSentMessages() && plan.returnOnSent) {
            return readyIndex;
        }
        DWORD timeout = milliseconds;
        if (milliseconds != INFINITE) {
            const DWORD elapsed = ElapsedSince(start);
            // With 500 ms asked for and 200 gone, the next sleep is at most 300. When a handler
            // took longer than the whole time, it is 0 and the conditions are checked once more.
            timeout = elapsed >= milliseconds ? 0 : milliseconds - elapsed;
        }
        ULONGLONG timerGeneration = 0;
        if (plan.timersMatter) {
            auto lock = LockWaitState();
            // Read under the same lock as the next due time. A timer set or killed afterwards
            // changes the generation, which wakes the sleep so that the timeout is worked out
            // anew.
            timerGeneration = m_timerGeneration;
            timeout = std::min(timeout, UntilNextTimer());
        }
        bool isReady = false;
        const DWORD result = kernel::WaitForWaitables(objects, waitAll, timeout, [&] {
            // Kept apart because the sleep also ends for a sent message or a changed timer, with
            // the same result. Only isReady tells the caller's own condition from those, which
            // just lead to another round.
            isReady = ready();
            return isReady || (plan.handleSent && !m_sent.empty()) ||
                   (plan.timersMatter && m_timerGeneration != timerGeneration);
        });
        if (result < readyIndex || (result == readyIndex && isReady)) {
            return result;
        }
        // A sleep cut short for the next timer times out too. That is the caller's timeout only
        // when its own time has run out; otherwise the loop goes on and ready sees the due timer.
        if (result == WAIT_TIMEOUT && milliseconds != INFINITE && ElapsedSince(start) >= milliseconds) {
            return WAIT_TIMEOUT;
        }
    }
}

bool MessageQueue::AwaitReply(const SentMessage& message, DWORD milliseconds, bool blockIncoming) {
    // Without objects the index for ready is 0, so anything other than WAIT_TIMEOUT means that the
    // answer is there.
    return Wait(
               {}, false, milliseconds, [&] { return message.replied; },
               WaitPlan{.handleSent = !blockIncoming}) != WAIT_TIMEOUT;
}

void MessageQueue::WaitForNewInput() {
    // Compares with the count at the last retrieval, so a message that an earlier peek left behind
    // does not end the wait.
    Wait(
        {}, false, INFINITE,
        [&] { return m_arrivals != m_seenArrivals || DueTimer(MessageFilter{}, Clock::NowMs()) != nullptr; },
        WaitPlan{.returnOnSent = true, .timersMatter = true});
}

void MessageQueue::Get(MSG& msg, const MessageFilter& filter) {
    for (;;) {
        HandleSentMessages();
        if (Retrieve(msg, filter, true)) {
            return;
        }
        // An arrival that the filter rejects wakes this once. The Retrieve that follows notes it
        // as seen, so the loop sleeps again instead of spinning.
        Wait(
            {}, false, INFINITE,
            [&] { return m_arrivals != m_seenArrivals || DueTimer(filter, Clock::NowMs()) != nullptr; },
            WaitPlan{.timersMatter = true});
    }
}

DWORD MessageQueue::WaitForObjectsOrInput(std::span<kernel::Waitable* const> objects, bool waitAll,
                                          DWORD milliseconds, UINT wakeMask) {
    // Sent messages are handled, not reported: the plan ends the wait after them when asked to.
    return Wait(
        objects, waitAll, milliseconds, [&] { return (Status() & wakeMask & ~QS_SENDMESSAGE) != 0; },
        WaitPlan{.returnOnSent = (wakeMask & QS_SENDMESSAGE) != 0,
                 .timersMatter = (wakeMask & QS_TIMER) != 0});
}

UINT_PTR MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    // An elapse of 0 becomes USER_TIMER_MINIMUM, so a timer can't be due again the moment it is
    // retrieved.
    elapse = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    UINT_PTR result = 0;
    kernel::ChangeWaitState([&] {
        // Captures id by reference, so the loop below tests each newly assigned id with the same
        // function.
        const auto same = [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; };
        auto it = std::find_if(m_timers.begin(), m_timers.end(), same);
        if (it == m_timers.end()) {
            if (hwnd == nullptr) {
                // A thread timer gets an id of its own unless it replaces one.
                do {
                    id = m_nextThreadTimerId++;
                } while (std::any_of(m_timers.begin(), m_timers.end(), same));
            }
            // The due time of 0 is only a filler. New and replaced timers both get theirs below,
            // so setting an existing timer again restarts its period.
            it = m_timers.insert(m_timers.end(), Timer{hwnd, id, elapse, proc, 0});
        }
        it->elapse = elapse;
        it->proc = proc;
        it->due = Clock::NowMs() + elapse;
        ++m_timerGeneration;
        // Since 0 means failure to the caller, a window timer with id 0 is reported as 1. It is
        // still stored under 0, and that is the id its WM_TIMER carries and KillTimer looks for.
        result = hwnd == nullptr || id != 0 ? id : 1;
    });
    return result;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id) {
    bool killed = false;
    kernel::ChangeWaitState([&] {
        killed = std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) != 0;
        // Raised even when nothing matched, which costs a waiting thread no more than one extra
        // round.
        ++m_timerGeneration;
    });
    return killed;
}

void MessageQueue::KillWindowTimers(HWND hwnd) {
    kernel::ChangeWaitState([&] {
        std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
        ++m_timerGeneration;
    });
}

bool MessageQueue::IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
    auto lock = LockWaitState();
    // The procedure must match as well: after SetTimer has replaced it, a message made for the old
    // one no longer passes.
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.proc == proc; });
}

void MessageQueue::Shutdown() {
    kernel::ChangeWaitState([&] {
        // Cleared in the same locked step that fails the waiting senders, so no message can slip
        // in between. Senders wake with an error and do not wait for a thread that has ended.
        m_alive = false;
        for (const auto& message : m_sent) {
            message->replied = true;
            message->error = ERROR_INVALID_WINDOW_HANDLE;
        }
        m_sent.clear();
        m_posted.clear();
        m_input.clear();
        m_timers.clear();
        Registry().erase(m_threadId);
    });
    // Runs after the lock is released and the queue is dead, so a message posted to this thread
    // during the removal is refused.
    WindowManager::Instance().RemoveThreadWindows(m_threadId);
}

} // namespace platform::user
