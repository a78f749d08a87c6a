#pragma once
// A result sink that carries the engine's calls, from whichever thread makes them, to the
// user-interface thread and hands them on to the sink it wraps there, rows in batches.
//
// Every call joins one queue in the order it came, so rows keep their order among themselves and
// against ClearResults, the texts and the search state. Rows wait until a batch is full or a
// short time on the program's clock has passed; ClearResults, SetSearchState and ExportResults are
// delivered at once with everything before them. A text or percentage that a newer one replaces
// before delivery is dropped, since nobody could have seen it. A call made on the user-interface
// thread itself delivers what waits before it returns (all but rows, which still wait for their
// batch).
//
// The sink owns a hidden window on the thread that makes it; that thread must handle its
// messages. It must be destroyed on that thread, after the engine has stopped calling it.

#include "engine/ResultSink.h"
#include "platform/user/WinUser.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <variant>
#include <vector>

class CBatchingResultSink : public CResultSink {
public:
    static constexpr std::size_t kDefaultBatchRows = 512;
    static constexpr UINT kDefaultDelayMs = 20;

    explicit CBatchingResultSink(CResultSink& target, std::size_t batchRows = kDefaultBatchRows,
                                 UINT delayMs = kDefaultDelayMs);
    ~CBatchingResultSink() override;
    CBatchingResultSink(const CBatchingResultSink&) = delete;
    CBatchingResultSink& operator=(const CBatchingResultSink&) = delete;

    void AddItem(const CFoundItem& item) override;
    void ClearResults() override;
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
        bool superseded = false; // a newer call of its kind came before delivery
    };
    // Status, count and percent: the kinds whose newest call replaces the older ones queued.
    static constexpr std::size_t kReplaceable = 3;
    using Entry = std::variant<CFoundItem, Call>;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Queue(Entry entry, bool urgent);
    // Under m_lock, before a call of the kind joins the queue.
    void SupersedeOlder(Kind kind);
    void Deliver(const Entry& entry);
    void ArmTimer();

    CResultSink& m_target;
    const std::size_t m_batchRows;
    const UINT m_delayMs;
    DWORD m_threadId = 0;
    HWND m_hwnd = nullptr;
    bool m_delivering = false;  // on the owning thread only
    std::vector<Entry> m_batch; // the batch being delivered, on the owning thread only

    std::mutex m_lock; // guards everything below
    std::vector<Entry> m_queue;
    std::size_t m_rows = 0;
    // Where the newest queued status, count and percent calls are, if any.
    std::size_t m_newest[kReplaceable] = {kNone, kNone, kNone};
    bool m_flushPosted = false;
    bool m_timerWanted = false;               // a timer is set or asked for
    std::atomic<bool> m_statusWaiting{false}; // written under m_lock
};
