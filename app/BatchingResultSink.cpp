#include "app/BatchingResultSink.h"

#include "platform/kernel/Clock.h"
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

CBatchingResultSink::CBatchingResultSink(CResultSink& target, std::size_t batchRows, UINT delayMs)
    : m_target(target), m_batchRows(std::max<std::size_t>(batchRows, 1)), m_delayMs(delayMs),
      m_threadId(GetCurrentThreadId()) {
    RegisterWindowClass(&CBatchingResultSink::WindowProc);
    m_hwnd = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CBatchingResultSink::~CBatchingResultSink() {
    Flush();
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
}

void CBatchingResultSink::AddItem(const CFoundItem& item) {
    // Copied before the lock, which every engine thread waits for; it only moves in under it.
    TakeItem(CFoundItem(item));
}

void CBatchingResultSink::TakeItem(CFoundItem&& row) {
    const bool ownThread = GetCurrentThreadId() == m_threadId;
    bool post = false;
    bool arm = false;
    bool full = false;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_queue.rows.PushBack(std::move(row));
        full = m_queue.rows.Size() >= m_batchRows;
        // A status with this many rows after it stands for a long stretch of the list's work: a
        // newer one is wanted for the rows that follow.
        const std::size_t status = m_newest[static_cast<std::size_t>(Kind::kStatus)];
        if (status != kNone && m_queue.rows.Size() - m_queue.calls[status].rowsBefore == kRowsBetweenShown)
            m_statusWaiting.store(false, std::memory_order_relaxed);
        if (full && !m_flushPosted && !ownThread) {
            m_flushPosted = true;
            post = true;
        } else if (!full && !m_timerWanted) {
            m_timerWanted = true;
            arm = true;
        }
    }
    Wake(ownThread, full, post, arm);
}

void CBatchingResultSink::ClearResults() {
    QueueCall(Kind::kClear, {}, 0, true);
}

void CBatchingResultSink::ShowListing(std::span<const CFoundItem> rows) {
    Flush();
    m_target.ShowListing(rows);
}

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
        SupersedeOlder(kind);
        if (kind == Kind::kStatus)
            m_statusWaiting.store(true, std::memory_order_relaxed);
        m_queue.calls.push_back(Call{kind, text, value, m_queue.rows.Size()});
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

void CBatchingResultSink::SupersedeOlder(Kind kind) {
    if (kind != Kind::kStatus && kind != Kind::kCount && kind != Kind::kPercent)
        return;
    const auto index = static_cast<std::size_t>(kind);
    std::size_t& newest = m_newest[index];
    if (newest != kNone) {
        Call& older = m_queue.calls[newest];
        if (older.rowsBefore - m_shownAt[index] < kRowsBetweenShown)
            older.superseded = true;
        else
            m_shownAt[index] = older.rowsBefore;
    }
    newest = m_queue.calls.size();
}

void CBatchingResultSink::Flush() {
    DeliverWaiting(false);
}

void CBatchingResultSink::DeliverWaiting(bool oneTurn) {
    // A target that handles messages while it takes a call may come back here; the delivery
    // already running goes on with what was queued meanwhile, which keeps the order.
    if (m_delivering)
        return;
    m_delivering = true;
    const DWORD turnStart = GetTickCount();
    // Set as the turn begins, it is due as the turn ends: what the turn leaves goes on after the
    // input and paint that came meanwhile, and no sooner.
    SetTimer(m_hwnd, kTimerId, kTurnMs, nullptr);
    bool more = true;
    while (DeliverBatch(oneTurn, turnStart)) {
        m_batch.rows.Clear();
        m_batch.calls.clear();
        m_rowsDelivered = 0;
        m_callsDelivered = 0;
        // The queue takes over the storage of the batch delivered last, so the engine's threads
        // seldom grow it while they hold the lock, which every one of them waits for.
        const std::lock_guard<std::mutex> hold(m_lock);
        m_batch.rows.Swap(m_queue.rows);
        m_batch.calls.swap(m_queue.calls);
        std::fill(std::begin(m_newest), std::end(m_newest), kNone);
        std::fill(std::begin(m_shownAt), std::end(m_shownAt), 0);
        m_statusWaiting.store(false, std::memory_order_relaxed);
        more = !m_batch.rows.Empty() || !m_batch.calls.empty();
        // While there is more, the turns' timer brings what comes meanwhile: a flush posted
        // would come before the input that waits, and a timer armed anew later than the turn.
        m_flushPosted = more;
        m_timerWanted = more;
        if (!more)
            break;
    }
    if (!more)
        KillTimer(m_hwnd, kTimerId);
    m_delivering = false;
}

bool CBatchingResultSink::DeliverBatch(bool oneTurn, DWORD turnStart) {
    for (;;) {
        const bool callNext = m_callsDelivered < m_batch.calls.size();
        const std::size_t runEnd =
            callNext ? m_batch.calls[m_callsDelivered].rowsBefore : m_batch.rows.Size();
        if (m_rowsDelivered < runEnd) {
            if (oneTurn && GetTickCount() - turnStart >= kTurnMs)
                return false;
            const std::span<CFoundItem> run =
                m_batch.rows.Run(m_rowsDelivered, std::min(kRowsAtATime, runEnd - m_rowsDelivered));
            m_target.AddItems(run);
            m_rowsDelivered += run.size();
        } else if (callNext) {
            Deliver(m_batch.calls[m_callsDelivered++]);
        } else {
            return true;
        }
    }
}

bool CBatchingResultSink::BatchLeft() const {
    return m_rowsDelivered < m_batch.rows.Size() || m_callsDelivered < m_batch.calls.size();
}

void CBatchingResultSink::DropWaitingRows() {
    m_batch.rows.Truncate(m_rowsDelivered);
    for (std::size_t call = m_callsDelivered; call < m_batch.calls.size(); ++call)
        m_batch.calls[call].rowsBefore = std::min(m_batch.calls[call].rowsBefore, m_rowsDelivered);
    CRowChunks dropped;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        dropped.Swap(m_queue.rows);
        for (Call& call : m_queue.calls)
            call.rowsBefore = 0;
        std::fill(std::begin(m_shownAt), std::end(m_shownAt), 0);
    }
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

void CBatchingResultSink::ArmTimer() {
    // The next turn's timer is already set, and sooner.
    if (BatchLeft())
        return;
    bool waiting = false;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        waiting = !m_queue.rows.Empty() || !m_queue.calls.empty();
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
    case WM_TIMER:
        self->DeliverWaiting(true);
        return 0;
    case kArmMessage:
        self->ArmTimer();
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
