#pragma once
// A result sink that carries the engine's calls, from whichever thread makes them, to the
// user-interface thread and hands them on to the sink it wraps there, rows in batches.
//
// Every call keeps its place in the order the calls came, so rows keep their order among
// themselves and against ClearResults, the texts and the search state. Rows wait until the first
// of them has waited a short time on the program's clock, or until a batch is large; then every
// row that waits goes in one AddItems call for each run of rows between other calls.
// ClearResults, SetSearchState and ExportResults are delivered at once with everything before
// them. A text or percentage that a newer one replaces before delivery is dropped, since nobody
// could have seen it. A call made on the user-interface thread itself delivers what waits before
// it returns (all but rows, which still wait for their batch).
//
// The engine's threads never wait for the user-interface thread: a call only queues (under a
// lock held for the push) and at most posts a message; the user-interface thread takes the whole
// queue at once and delivers it with the lock released. The queue holds what the engine found
// and the list has not shown yet, so it is bounded by the results themselves; a batch of rows
// waits no longer than the delay while the user-interface thread handles its messages.
//
// The sink owns a hidden window on the thread that makes it; that thread must handle its
// messages. It must be destroyed on that thread, after the engine has stopped calling it.

#include "engine/ResultSink.h"
#include "platform/user/WinUser.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

class CBatchingResultSink : public CResultSink {
public:
    // Some 50 ms of a large search's rows; a list shows them in a few milliseconds.
    static constexpr std::size_t kDefaultBatchRows = 16 * 1024;
    // Often enough for the rows to seem to stream in, seldom enough that each batch is worth it.
    static constexpr UINT kDefaultDelayMs = 50;

    explicit CBatchingResultSink(CResultSink& target, std::size_t batchRows = kDefaultBatchRows,
                                 UINT delayMs = kDefaultDelayMs);
    ~CBatchingResultSink() override;
    CBatchingResultSink(const CBatchingResultSink&) = delete;
    CBatchingResultSink& operator=(const CBatchingResultSink&) = delete;

    void AddItem(const CFoundItem& item) override;
    void TakeItem(CFoundItem&& item) override;
    void ClearResults() override;
    // Both on the user-interface thread, after everything queued before them is handed on.
    void ShowListing(std::span<const CFoundItem> rows) override;
    bool HoldsResults() override;
    void SetStatusText(const CString& text) override;
    // Not while a status text waits for delivery: a newer one would only replace it.
    bool WantsStatusText() const override { return !m_statusWaiting.load(std::memory_order_relaxed); }
    void SetItemCountText(const CString& text) override;
    void SetPercent(int percent) override;
    void SetSearchState(BOOL searching) override;
    void ExportResults() override;

    // On the user-interface thread: hands on everything queued so far.
    void Flush();

private:
    enum class Kind { kStatus, kCount, kPercent, kClear, kState, kExport };
    struct Call {
        Kind kind;
        CString text;
        int value = 0;
        std::size_t rowsBefore = 0; // the queue's rows that came before it
        bool superseded = false;    // a newer call of its kind came before delivery
    };
    // The queue: rows, and the other calls each with its place among the rows.
    struct Queue {
        std::vector<CFoundItem> rows;
        std::vector<Call> calls;
    };
    // Status, count and percent: the kinds whose newest call replaces the older ones queued.
    static constexpr std::size_t kReplaceable = 3;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void QueueCall(Kind kind, const CString& text, int value, bool urgent);
    // Asks for the delivery the queue now needs; the flags come from under m_lock.
    void Wake(bool ownThread, bool urgent, bool post, bool arm);
    // Under m_lock, before a call of the kind joins the queue.
    void SupersedeOlder(Kind kind);
    void Deliver(Queue& batch);
    void Deliver(const Call& call);
    void ArmTimer();

    CResultSink& m_target;
    const std::size_t m_batchRows;
    const UINT m_delayMs;
    DWORD m_threadId = 0;
    HWND m_hwnd = nullptr;
    bool m_delivering = false; // on the owning thread only
    Queue m_batch;             // the batch being delivered, on the owning thread only

    std::mutex m_lock; // guards everything below
    Queue m_queue;
    // Where the newest queued status, count and percent calls are, if any.
    std::size_t m_newest[kReplaceable] = {kNone, kNone, kNone};
    bool m_flushPosted = false;
    bool m_timerWanted = false;               // a timer is set or asked for
    std::atomic<bool> m_statusWaiting{false}; // written under m_lock
};
