#include "engine/BatchingResultSink.h"

#include "platform/kernel/Thread.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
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
    Queue(item, false);
}

void CBatchingResultSink::ClearResults() {
    Queue(Call{Kind::kClear, {}, 0}, true);
}

void CBatchingResultSink::SetStatusText(const CString& text) {
    Queue(Call{Kind::kStatus, text, 0}, false);
}

void CBatchingResultSink::SetItemCountText(const CString& text) {
    Queue(Call{Kind::kCount, text, 0}, false);
}

void CBatchingResultSink::SetPercent(int percent) {
    Queue(Call{Kind::kPercent, {}, percent}, false);
}

void CBatchingResultSink::SetSearchState(BOOL searching) {
    Queue(Call{Kind::kState, {}, searching}, true);
}

void CBatchingResultSink::ExportResults() {
    Queue(Call{Kind::kExport, {}, 0}, true);
}

void CBatchingResultSink::Queue(Entry entry, bool urgent) {
    const bool ownThread = GetCurrentThreadId() == m_threadId;
    const bool isRow = std::holds_alternative<CFoundItem>(entry);
    bool post = false;
    bool arm = false;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (isRow)
            ++m_rows;
        else
            SupersedeOlder(std::get<Call>(entry).kind);
        if (!isRow && std::get<Call>(entry).kind == Kind::kStatus)
            m_statusWaiting.store(true, std::memory_order_relaxed);
        m_queue.push_back(std::move(entry));
        // On the owning thread every call but a row is delivered before the caller goes on.
        urgent = urgent || m_rows >= m_batchRows || (ownThread && !isRow);
        if (urgent && !m_flushPosted && !ownThread) {
            m_flushPosted = true;
            post = true;
        } else if (!urgent && !m_timerWanted) {
            m_timerWanted = true;
            arm = true;
        }
    }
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
    std::size_t& newest = m_newest[static_cast<std::size_t>(kind) - static_cast<std::size_t>(Kind::kStatus)];
    if (newest != kNone)
        std::get<Call>(m_queue[newest]).superseded = true;
    newest = m_queue.size();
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
        std::vector<Entry>& batch = m_batch;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            batch.swap(m_queue);
            m_rows = 0;
            std::fill(std::begin(m_newest), std::end(m_newest), kNone);
            m_statusWaiting.store(false, std::memory_order_relaxed);
            m_flushPosted = false;
            m_timerWanted = false;
        }
        if (batch.empty())
            break;
        for (const Entry& entry : batch)
            Deliver(entry);
        batch.clear();
    }
    m_delivering = false;
}

void CBatchingResultSink::Deliver(const Entry& entry) {
    if (const CFoundItem* item = std::get_if<CFoundItem>(&entry)) {
        m_target.AddItem(*item);
        return;
    }
    const Call& call = std::get<Call>(entry);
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
    bool waiting = false;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        waiting = !m_queue.empty();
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
        self->Flush();
        return 0;
    case kArmMessage:
        self->ArmTimer();
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
