/*
 * Implements the message calls on top of two parts: WindowManager turns a window handle into its
 * window, procedure and owning thread, and MessageQueue holds what waits for a thread. A send runs
 * the procedure directly when the caller owns the window, and otherwise goes through the owner's
 * queue as a shared record that carries the answer back. Retrieval validates the filter, takes a
 * message from the calling thread's queue, lets the hooks see it and then updates the key state.
 * Dispatching finally calls the procedure on the owning thread. Most failures are reported through
 * the last error, because the return values leave little room for them.
 */
#include "platform/user/MessageApi.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/Handles.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Hook.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/WindowManager.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using platform::user::MessageFilter;
using platform::user::MessageQueue;
using platform::user::SentMessage;
using platform::user::WindowManager;

namespace {

// A WM_COPYDATA record and its bytes, copied for a window of another thread.
struct CopyDataCopy {
    // Points into bytes once the copy is made, so the two must stay together. The record is shared
    // by pointer, as a plain copy of the struct would still point into the first one's buffer.
    COPYDATASTRUCT record{};
    std::vector<BYTE> bytes;
};

// Messages whose lParam points at the sender's memory, which only a sender that waits keeps alive,
// are never posted and cross threads only as a copy: true, with the last error set, for such a
// message handed over without waiting.
bool RefusedUnlessWaitedFor(UINT message) {
    if (message != WM_COPYDATA) {
        return false;
    }
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return true;
}

// The copy of the sender's memory that a message for another thread carries; null when it carries
// none.
std::shared_ptr<const CopyDataCopy> CopyCarried(UINT message, LPARAM lParam) {
    // A null lParam has nothing to copy; the message then goes across with its lParam unchanged.
    if (message != WM_COPYDATA || lParam == 0) {
        return nullptr;
    }
    const auto& source = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    auto copy = std::make_shared<CopyDataCopy>();
    copy->record = source;
    if (source.lpData != nullptr) {
        const auto* first = static_cast<const BYTE*>(source.lpData);
        // Runs on the sender's thread before the message is queued, while the caller's buffer is
        // still valid. Even if the sender later gives up waiting, the receiver reads this copy.
        copy->bytes.assign(first, first + source.cbData);
        copy->record.lpData = copy->bytes.data();
    }
    return copy;
}

// Same thread: a direct, re-entrant call of the procedure. Another thread: queued for it, and
// the sender waits. Empty on failure, with the last error set.
std::optional<LRESULT> Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeout,
                            bool blockIncoming) {
    WNDPROC proc = nullptr;
    const auto window = WindowManager::Instance().FindWithProc(hwnd, proc);
    if (!window) {
        return std::nullopt;
    }
    // The timeout and blockIncoming have no effect on this path: the call returns when the
    // procedure does.
    if (window->threadId == GetCurrentThreadId()) {
        platform::user::CallWndProcHooks(hwnd, message, wParam, lParam);
        return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
    }
    if (!window->queue) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    // Shared between the sender and the receiving queue. A sender that times out returns while the
    // handler may still be running, so the record can't live on the sender's stack.
    auto sent = std::make_shared<SentMessage>(
        SentMessage{.hwnd = hwnd, .message = message, .wParam = wParam, .lParam = lParam});
    // The address is taken before the move, which empties carried. The message then owns the copy,
    // so its lParam stays valid for as long as the message exists.
    if (auto carried = CopyCarried(message, lParam)) {
        sent->lParam = reinterpret_cast<LPARAM>(&carried->record);
        sent->carried = std::move(carried);
    }
    // The lookup above held no lock on the queue, so the window or its thread may have ended
    // since. Deliver checks both again while it queues the message, and refuses it if so.
    if (!window->queue->Deliver(sent, window->gone)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return std::nullopt;
    }
    if (!MessageQueue::Current().AwaitReply(*sent, timeout, blockIncoming)) {
        // Takes the message back only if the owner has not started on it. A handler that is
        // already running goes on to its end, and its answer is left unread in the shared record.
        window->queue->Withdraw(sent);
        SetLastError(ERROR_TIMEOUT);
        return std::nullopt;
    }
    // A reply can also be a failure: the window or thread went away while the message waited, or
    // the procedure ended by an exception.
    if (sent->error != ERROR_SUCCESS) {
        SetLastError(sent->error);
        return std::nullopt;
    }
    return sent->result;
}

// Only the messages whose wParam is a virtual key, as the keyboard hook expects; WM_CHAR is left
// out.
bool IsKeyInput(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The thread's hooks see a message as it is retrieved: the keyboard hook may discard a key that
// is being removed (true), the message hook may change the message.
bool HooksDiscard(MSG& msg, bool remove) {
    using platform::user::CallHooks;
    // The test of remove comes last, so that the hook is also called for a peek, where its answer
    // is ignored and the key stays in the queue.
    if (IsKeyInput(msg.message) &&
        CallHooks(WH_KEYBOARD, remove ? HC_ACTION : HC_NOREMOVE, msg.wParam, msg.lParam) != 0 && remove) {
        return true;
    }
    // The hook gets the address of the caller's own MSG, so a change it makes is what the caller
    // sees and later dispatches.
    CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
    return false;
}

bool IsThreadFilter(HWND hwnd) {
    return hwnd == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
}

// A window filter must name a live window; null and (HWND)-1 are filters of their own.
bool IsValidFilter(HWND hwnd) {
    return hwnd == nullptr || IsThreadFilter(hwnd) || WindowManager::Instance().Find(hwnd) != nullptr;
}

} // namespace

// A failed send gives 0 as well, which only the last error tells apart from a procedure that
// answered 0.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return Send(hWnd, Msg, wParam, lParam, INFINITE, false).value_or(0);
}

LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            PDWORD_PTR lpdwResult) {
    // On failure *lpdwResult is left as it was, so the caller must check the return value before
    // reading it. A procedure that answers 0 still gives TRUE here, with 0 stored.
    const auto result = Send(hWnd, Msg, wParam, lParam, uTimeout, (fuFlags & SMTO_BLOCK) != 0);
    if (!result) {
        return 0;
    }
    if (lpdwResult != nullptr) {
        *lpdwResult = static_cast<DWORD_PTR>(*result);
    }
    return TRUE;
}

BOOL SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    const auto window = WindowManager::Instance().FindWithProc(hWnd, proc);
    if (!window) {
        return FALSE;
    }
    // On the window's own thread this is an ordinary direct call, finished before the function
    // returns. WM_COPYDATA is therefore accepted here, and the refusal comes only after this
    // branch.
    if (window->threadId == GetCurrentThreadId()) {
        platform::user::CallWndProcHooks(hWnd, Msg, wParam, lParam);
        if (proc != nullptr) {
            proc(hWnd, Msg, wParam, lParam);
        }
        return TRUE;
    }
    if (RefusedUnlessWaitedFor(Msg)) {
        return FALSE;
    }
    // With awaitsReply false, ReplyMessage returns FALSE in the handler and InSendMessageEx
    // reports ISMEX_NOTIFY.
    auto sent = std::make_shared<SentMessage>(
        SentMessage{.hwnd = hWnd, .message = Msg, .wParam = wParam, .lParam = lParam, .awaitsReply = false});
    if (!window->queue || !window->queue->Deliver(sent, window->gone)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Checked before the target is known, as a posted message is handled later even when the
    // caller posts to itself.
    if (RefusedUnlessWaitedFor(Msg)) {
        return FALSE;
    }
    if (hWnd == nullptr) {
        return MessageQueue::Current().Post(nullptr, Msg, wParam, lParam);
    }
    const auto window = WindowManager::Instance().Find(hWnd);
    if (!window) {
        return FALSE;
    }
    if (!window->queue || !window->queue->Post(hWnd, Msg, wParam, lParam)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (RefusedUnlessWaitedFor(Msg)) {
        return FALSE;
    }
    // A thread gets its queue on first use, so a new worker that has not yet touched its queue is
    // not found. It can make itself reachable by calling PeekMessageW once before others post to
    // it.
    const auto queue = MessageQueue::ForThread(idThread);
    if (!queue || !queue->Post(nullptr, Msg, wParam, lParam)) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

void PostQuitMessage(int nExitCode) {
    MessageQueue::Current().PostQuit(nExitCode);
}

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (lpMsg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        // As -1 is nonzero, a loop that tests only for nonzero takes a bad argument for a message.
        return -1;
    }
    if (!IsValidFilter(hWnd)) {
        return -1;
    }
    // Get has already removed the message, so a key the hook discards is gone and the next round
    // waits for another one.
    do {
        MessageQueue::Current().Get(*lpMsg, MessageFilter{hWnd, wMsgFilterMin, wMsgFilterMax});
    } while (HooksDiscard(*lpMsg, true));
    // Comes after the hooks, so that a discarded key leaves the key state alone and a changed one
    // counts as changed. The WM_QUIT test below likewise sees what the hooks left.
    platform::user::NoteRetrievedKey(*lpMsg);
    return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (lpMsg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!IsValidFilter(hWnd)) {
        return FALSE;
    }
    MessageQueue& queue = MessageQueue::Current();
    // Can run window procedures, and so arbitrary handlers, even when the peek then finds nothing.
    queue.HandleSentMessages();
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    // Repeats only while a key is removed and discarded. Without PM_REMOVE, HooksDiscard returns
    // false and the loop runs once.
    do {
        if (!queue.Retrieve(*lpMsg, MessageFilter{hWnd, wMsgFilterMin, wMsgFilterMax}, remove)) {
            return FALSE;
        }
    } while (HooksDiscard(*lpMsg, remove));
    // A key that was only peeked at stays in the queue and is noted when it is removed; noting it
    // here too would count it twice.
    if (remove) {
        platform::user::NoteRetrievedKey(*lpMsg);
    }
    return TRUE;
}

BOOL WaitMessage() {
    MessageQueue::Current().WaitForNewInput();
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The lParam of a WM_TIMER holds the timer's procedure. It is called only while a timer with
    // the same window, id and procedure exists, so one killed between retrieval and dispatch is
    // not called. Without a match, the message goes on to the window procedure like any other.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        const auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        if (MessageQueue::Current().IsTimerProc(lpMsg->hwnd, lpMsg->wParam, proc)) {
            proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, lpMsg->time);
            return 0;
        }
    }
    // A message posted to the thread has no procedure to go to; the message loop must act on it
    // before dispatching.
    if (lpMsg->hwnd == nullptr) {
        return 0;
    }
    WNDPROC proc = nullptr;
    const auto window = WindowManager::Instance().FindWithProc(lpMsg->hwnd, proc);
    if (!window) {
        return 0;
    }
    // A window procedure runs only on the thread that owns the window, so a message handed over
    // from elsewhere is turned down instead of called across threads.
    if (window->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    return proc != nullptr ? proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0;
}

LONG GetMessageTime() {
    return static_cast<LONG>(MessageQueue::Current().LastMessageTime());
}

BOOL InSendMessage() {
    // Set only while HandleSentMessages runs a procedure for another thread. A direct send within
    // one thread does not change it, so a procedure called that way from inside such a handler
    // still gets TRUE.
    return MessageQueue::Current().CurrentSent() != nullptr;
}

DWORD InSendMessageEx(LPVOID) {
    const SentMessage* sent = MessageQueue::Current().CurrentSent();
    if (sent == nullptr) {
        return ISMEX_NOSEND;
    }
    DWORD flags = sent->awaitsReply ? ISMEX_SEND : ISMEX_NOTIFY;
    // The replied flag is guarded by the wait lock. After ReplyMessage, a handler of a waiting
    // send sees ISMEX_SEND | ISMEX_REPLIED.
    auto lock = platform::kernel::LockWaitState();
    if (sent->replied) {
        flags |= ISMEX_REPLIED;
    }
    return flags;
}

BOOL ReplyMessage(LRESULT lResult) {
    return MessageQueue::Current().Reply(lResult);
}

DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask) {
    return MsgWaitForMultipleObjectsEx(nCount, pHandles, dwMilliseconds, dwWakeMask,
                                       fWaitAll ? MWMO_WAITALL : 0);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds,
                                  DWORD dwWakeMask, DWORD dwFlags) {
    using platform::kernel::HandleTable;
    using platform::kernel::KernelObject;
    using platform::kernel::Waitable;
    // The index nCount itself is the answer for input, so one place below MAXIMUM_WAIT_OBJECTS
    // stays free: with a limit of 64, at most 63 handles are accepted.
    if (nCount >= MAXIMUM_WAIT_OBJECTS || (nCount != 0 && pHandles == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // The handles keep their objects alive through the wait even if another thread closes them.
    std::vector<std::shared_ptr<KernelObject>> owners;
    std::vector<Waitable*> waitables;
    for (DWORD i = 0; i < nCount; ++i) {
        auto object = HandleTable::Lookup(pHandles[i]);
        // The cast of a null pointer gives null, so an unknown handle and an object that can't be
        // waited on fail in the same way.
        auto* waitable = dynamic_cast<Waitable*>(object.get());
        if (waitable == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Moving the shared pointer leaves the object where it is, so waitable stays valid. Both
        // lists keep the order of pHandles, which makes the returned index fit the caller's array.
        owners.push_back(std::move(object));
        waitables.push_back(waitable);
    }
    return MessageQueue::Current().WaitForObjectsOrInput(waitables, (dwFlags & MWMO_WAITALL) != 0,
                                                         dwMilliseconds, dwWakeMask);
}

DWORD GetQueueStatus(UINT flags) {
    // Fetched before the lock is taken, because the first call on a thread creates the queue and
    // registers it under that same lock. Status takes no lock itself and relies on the one held
    // here.
    MessageQueue& queue = MessageQueue::Current();
    auto lock = platform::kernel::LockWaitState();
    const UINT bits = queue.Status() & flags;
    return MAKELONG(static_cast<WORD>(bits), static_cast<WORD>(bits));
}

UINT RegisterWindowMessageW(LPCWSTR lpString) {
    if (lpString == nullptr || *lpString == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    struct Registered {
        std::mutex mutex;
        std::map<std::wstring, UINT> ids; // by lower-case name
        UINT next = 0xC000;
    };
    // Allocated once and kept until the process ends, so that code running during exit can still
    // register a name.
    static auto* registered = new Registered;
    std::wstring key = lpString;
    for (wchar_t& ch : key) {
        ch = platform::text::ToLower(ch);
    }
    std::lock_guard lock(registered->mutex);
    // Finds the name or adds it with the next free id in one step; the id counts as used only when
    // the counter is raised below.
    const auto [it, added] = registered->ids.try_emplace(key, registered->next);
    if (added) {
        // The ids run from 0xC000 to 0xFFFF, which is 16384 names. After the last one the counter
        // stands at 0x10000, and the entry just added is taken out again. Names registered earlier
        // still give their ids.
        if (registered->next > 0xFFFF) {
            registered->ids.erase(it);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        ++registered->next;
    }
    return it->second;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    if (hWnd == nullptr) {
        return MessageQueue::Current().SetTimer(nullptr, nIDEvent, uElapse, lpTimerFunc);
    }
    const auto window = WindowManager::Instance().Find(hWnd);
    if (!window) {
        return 0;
    }
    // Only the owning thread may set a window's timer. KillTimer makes no such check and works on
    // the window's queue from whichever thread calls it.
    if (window->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return window->queue->SetTimer(hWnd, nIDEvent, uElapse, lpTimerFunc);
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    if (hWnd == nullptr) {
        return MessageQueue::Current().KillTimer(nullptr, uIDEvent);
    }
    const auto window = WindowManager::Instance().Find(hWnd);
    return window && window->queue && window->queue->KillTimer(hWnd, uIDEvent);
}
