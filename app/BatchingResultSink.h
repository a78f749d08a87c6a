#pragma once
// A result sink that carries the engine's calls, from whichever thread makes them, to the
// user-interface thread and hands them on to the sink it wraps there, rows in batches.
//
// Every call keeps its place in the order the calls came, so rows keep their order among
// themselves and against ClearResults, the texts and the search state. Rows wait until the first
// of them has waited a short time on the program's clock, or until a batch is large; then the
// rows that wait go in AddItems calls of up to kRowsAtATime for each run of rows between other
// calls. ClearResults, SetSearchState and ExportResults ask for delivery at once. A text or
// percentage that a newer one replaces before delivery is dropped, since nobody could have seen
// it, unless many rows lie between the two: then the older one is shown on the way, so that the
// status and progress move while a long queue of rows goes into the list.
//
// Delivery goes in turns of about kTurnMs on the program's clock: a turn hands on what waits
// until its time is up and leaves the rest for the next turn, which comes on the batch timer,
// after the input and paint that wait, so the user-interface thread never holds one message for
// long however fast the engine finds rows. A call made on the user-interface thread itself delivers
// what waits before it returns (all but rows, which still wait for their batch), in one go.
//
// The engine's threads never wait for the user-interface thread: a call only queues (under a
// lock held for the push) and at most posts a message; the user-interface thread takes the whole
// queue at once and delivers it with the lock released. The queue holds what the engine found
// and the list has not shown yet, so it is bounded by the results themselves.
//
// The sink owns a hidden window on the thread that makes it; that thread must handle its
// messages. It must be destroyed on that thread, after the engine has stopped calling it.

#include "engine/ResultSink.h"
#include "engine/RowChunks.h"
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
    // A turn of delivery: short against what a user notices, and as long as the shortest timer, so
    // that the next turn's timer, set as a turn begins, is due when it ends and no time is lost.
    static constexpr DWORD kTurnMs = USER_TIMER_MINIMUM;
    // Rows a list takes in well under a millisecond: the clock is read between such runs.
    static constexpr std::size_t kRowsAtATime = 1024;
    // A status, count or percentage this many rows after the last one of its kind to be shown is
    // shown on the way even when a newer one follows: some milliseconds of a list's work.
    static constexpr std::size_t kRowsBetweenShown = 4 * 1024;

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
    // Not while a status text waits for delivery with few rows after it: a newer one would only
    // replace it.
    bool WantsStatusText() const override { return !m_statusWaiting.load(std::memory_order_relaxed); }
    void SetItemCountText(const CString& text) override;
    void SetPercent(int percent) override;
    void SetSearchState(BOOL searching) override;
    void ExportResults() override;

    // On the user-interface thread: hands on everything queued so far, in one go.
    void Flush();
    // On the user-interface thread: the rows found but not handed on yet are dropped, the other
    // calls kept in their order; a search the user stopped ends at once with the rows shown.
    void DropWaitingRows() override;

private:
    // The replaceable kinds first: they index m_newest and m_shownAt.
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
        CRowChunks rows;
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
    // Hands on what waits: for one turn's time, or all of it.
    void DeliverWaiting(bool oneTurn);
    // Hands on the batch from where the last turn left it; false when the turn's time ran out first.
    bool DeliverBatch(bool oneTurn, DWORD turnStart);
    bool BatchLeft() const;
    void Deliver(const Call& call);
    void ArmTimer();

    CResultSink& m_target;
    const std::size_t m_batchRows;
    const UINT m_delayMs;
    DWORD m_threadId = 0;
    HWND m_hwnd = nullptr;
    // On the owning thread only: the batch being delivered and how far it has gone.
    bool m_delivering = false;
    Queue m_batch;
    std::size_t m_rowsDelivered = 0;
    std::size_t m_callsDelivered = 0;

    std::mutex m_lock; // guards everything below
    Queue m_queue;
    // Where the newest queued status, count and percent calls are, if any, and the rows before
    // the last of each kind that stays to be shown on the way.
    std::size_t m_newest[kReplaceable] = {kNone, kNone, kNone};
    std::size_t m_shownAt[kReplaceable] = {0, 0, 0};
    // A delivery is coming (a flush posted, or a turn's timer set): nobody need post another.
    bool m_flushPosted = false;
    bool m_timerWanted = false;               // a timer is set or asked for
    std::atomic<bool> m_statusWaiting{false}; // written under m_lock
};
