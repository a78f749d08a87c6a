/*
 * Turns sink calls made on different threads into calls on the target made by the thread that
 * built the sink. TakeItem and QueueCall push into m_queue under m_lock and decide there whether a
 * delivery must be asked for. Wake then flushes directly, sets the timer or posts a message,
 * depending on the calling thread. The messages and the timer reach WindowProc, which leads to
 * Flush. Flush swaps the queue out and replays it through the two Deliver overloads, with the lock
 * released while the target works.
 */
#include "engine/BatchingResultSink.h"

#include "platform/kernel/Thread.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

constexpr const wchar_t* kClassName = L"OrvaneResultBatches";
constexpr UINT kFlushMessage = WM_USER;
constexpr UINT kArmMessage = WM_USER + 1; // asks the owning thread to start the batch timer
constexpr UINT_PTR kTimerId = 1;

void RegisterWindowClass(WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass); // fails harmlessly when a sink made earlier registered it
}

} // namespace

// A batch size of 0 is raised to 1, which makes every row a full batch. The thread that runs this
// becomes the owning one, since the window's messages arrive there. Messages sent while the window
// is being created find no pointer in its user data, so WindowProc passes them to the default
// handler.
CBatchingResultSink::CBatchingResultSink(CResultSink& target, std::size_t batchRows, UINT delayMs)
    : m_target(target), m_batchRows(std::max<std::size_t>(batchRows, 1)), m_delayMs(delayMs),
      m_threadId(GetCurrentThreadId()) {
    RegisterWindowClass(&CBatchingResultSink::WindowProc);
    m_hwnd = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// What still waits is delivered here, so the target must outlive this sink. The pointer is cleared
// before the window goes, so the messages sent by its destruction no longer reach the object.
CBatchingResultSink::~CBatchingResultSink() {
    Flush();
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
}

void CBatchingResultSink::AddItem(const CFoundItem& item) {
    // Copied before the lock, which every engine thread waits for; it only moves in under it.
    TakeItem(CFoundItem(item));
}

// At most one flush message and one timer request are outstanding, however many rows come. With a
// batch of 3 and rows from an engine thread, the first row asks for the timer, the second for
// nothing, the third posts a flush, and a fourth that arrives before delivery finds m_flushPosted
// set and only queues.
void CBatchingResultSink::TakeItem(CFoundItem&& row) {
    const bool ownThread = GetCurrentThreadId() == m_threadId;
    bool post = false;
    bool arm = false;
    bool full = false;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_queue.rows.push_back(std::move(row));
        full = m_queue.rows.size() >= m_batchRows;
        if (full && !m_flushPosted && !ownThread) {
            m_flushPosted = true;
            post = true;
        } else if (!full && !m_timerWanted) {
            m_timerWanted = true;
            arm = true;
        }
    }
    // Outside the lock, because Wake may call Flush, which takes the same non-recursive mutex.
    Wake(ownThread, full, post, arm);
}

void CBatchingResultSink::ClearResults() {
    QueueCall(Kind::kClear, {}, 0, true);
}

void CBatchingResultSink::ShowListing(std::span<const CFoundItem> rows) {
    Flush();
    m_target.ShowListing(rows);
}

// The target's answer would miss rows still queued here, so they go to it first.
bool CBatchingResultSink::HoldsResults() {
    Flush();
    return m_target.HoldsResults();
}

void CBatchingResultSink::SetStatusText(const CString& text) {
    QueueCall(Kind::kStatus, text, 0, false);
}

void CBatchingResultSink::SetItemCountText(const CString& text) {
    QueueCall(Kind::kCount, text, 0, false);
}

void CBatchingResultSink::SetPercent(int percent) {
    QueueCall(Kind::kPercent, {}, percent, false);
}

void CBatchingResultSink::SetSearchState(BOOL searching) {
    QueueCall(Kind::kState, {}, searching, true);
}

void CBatchingResultSink::ExportResults() {
    QueueCall(Kind::kExport, {}, 0, true);
}

void CBatchingResultSink::QueueCall(Kind kind, const CString& text, int value, bool urgent) {
    const bool ownThread = GetCurrentThreadId() == m_threadId;
    // On the owning thread every call but a row is delivered before the caller goes on.
    urgent = urgent || ownThread;
    bool post = false;
    bool arm = false;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // Must come before the push: it notes the queue's present size as the index the new call
        // is about to take.
        SupersedeOlder(kind);
        if (kind == Kind::kStatus)
            m_statusWaiting.store(true, std::memory_order_relaxed);
        // The row count fixes the call's place: a text queued after 5 rows stores 5, and delivery
        // hands over those 5 before it.
        m_queue.calls.push_back(Call{kind, text, value, m_queue.rows.size()});
        if (urgent && !m_flushPosted && !ownThread) {
            m_flushPosted = true;
            post = true;
        } else if (!urgent && !m_timerWanted) {
            m_timerWanted = true;
            arm = true;
        }
    }
    Wake(ownThread, urgent, post, arm);
}

// A timer for a window can be set only by the thread that owns the window, so other threads post
// kArmMessage instead.
void CBatchingResultSink::Wake(bool ownThread, bool urgent, bool post, bool arm) {
    if (ownThread) {
        if (urgent)
            Flush();
        else if (arm)
            SetTimer(m_hwnd, kTimerId, m_delayMs, nullptr);
    } else if (post || arm) {
        PostMessageW(m_hwnd, post ? kFlushMessage : kArmMessage, 0, 0);
    }
}

// The index arithmetic needs kStatus, kCount and kPercent to stay the first three kinds, in step
// with kReplaceable. Older calls are marked and not erased, since erasing would shift the indices
// in m_newest. If a percentage sits at index 4 and another comes when 7 calls are queued, call 4
// is marked and 7 becomes the newest.
void CBatchingResultSink::SupersedeOlder(Kind kind) {
    if (kind != Kind::kStatus && kind != Kind::kCount && kind != Kind::kPercent)
        return;
    std::size_t& newest = m_newest[static_cast<std::size_t>(kind) - static_cast<std::size_t>(Kind::kStatus)];
    if (newest != kNone)
        m_queue.calls[newest].superseded = true;
    newest = m_queue.calls.size();
}

void CBatchingResultSink::Flush() {
    // A target that handles messages while it takes a call may come back here; the delivery
    // already running goes on with what was queued meanwhile, which keeps the order.
    if (m_delivering)
        return;
    m_delivering = true;
    KillTimer(m_hwnd, kTimerId);
    for (;;) {
        // The queue takes over the storage of the batch delivered last, so the engine's threads
        // seldom grow it while they hold the lock, which every one of them waits for.
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_batch.rows.swap(m_queue.rows);
            m_batch.calls.swap(m_queue.calls);
            // These indices point into the calls just swapped out. The flags below are reset under
            // the same lock as the swap, so whatever is queued next asks for its own delivery.
            std::fill(std::begin(m_newest), std::end(m_newest), kNone);
            m_statusWaiting.store(false, std::memory_order_relaxed);
            m_flushPosted = false;
            m_timerWanted = false;
        }
        // Looks again after each batch, since calls may have been queued while the target was
        // busy.
        if (m_batch.rows.empty() && m_batch.calls.empty())
            break;
        Deliver(m_batch);
        m_batch.rows.clear();
        m_batch.calls.clear();
    }
    m_delivering = false;
}

// With 10 rows and calls placed at 4, 4 and 7, the target gets rows 0 to 3, two calls, rows 4 to
// 6, the third call, then rows 7 to 9. A superseded call is skipped but still splits the rows at
// its place.
void CBatchingResultSink::Deliver(Queue& batch) {
    const std::span<CFoundItem> rows(batch.rows);
    std::size_t delivered = 0;
    for (const Call& call : batch.calls) {
        if (call.rowsBefore > delivered) {
            m_target.AddItems(rows.subspan(delivered, call.rowsBefore - delivered));
            delivered = call.rowsBefore;
        }
        Deliver(call);
    }
    if (rows.size() > delivered)
        m_target.AddItems(rows.subspan(delivered));
}

void CBatchingResultSink::Deliver(const Call& call) {
    if (call.superseded)
        return;
    switch (call.kind) {
    case Kind::kClear:
        m_target.ClearResults();
        break;
    case Kind::kStatus:
        m_target.SetStatusText(call.text);
        break;
    case Kind::kCount:
        m_target.SetItemCountText(call.text);
        break;
    case Kind::kPercent:
        m_target.SetPercent(call.value);
        break;
    case Kind::kState:
        m_target.SetSearchState(call.value);
        break;
    case Kind::kExport:
        m_target.ExportResults();
        break;
    }
}

// A flush may have emptied the queue before the arm message arrived; then no timer is needed, and
// the next call queued asks again.
void CBatchingResultSink::ArmTimer() {
    bool waiting = false;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        waiting = !m_queue.rows.empty() || !m_queue.calls.empty();
    }
    if (waiting)
        SetTimer(m_hwnd, kTimerId, m_delayMs, nullptr);
}

LRESULT CBatchingResultSink::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CBatchingResultSink*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case kFlushMessage:
    // The timer repeats until it is killed, which Flush does before it delivers.
    case WM_TIMER:
        self->Flush();
        return 0;
    case kArmMessage:
        self->ArmTimer();
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
