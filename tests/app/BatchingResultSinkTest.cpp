// Carrying the engine's calls to the user-interface thread in batches: nothing lost, nothing out
// of order against the other calls, rows held back only for a full batch or a short time on the
// program's clock and handed over a run at a time, an engine that never waits for the
// user-interface thread, and a user-interface thread that takes input between turns of delivery
// however many rows wait.
#include "app/BatchingResultSink.h"
#include "tests/engine/SearchFixture.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/Thread.h"
#include "platform/user/InputDriver.h"
#include "platform/user/User.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

using enginetest::EventSink;
using platform::kernel::Clock;

namespace {

constexpr UINT kRunOnUi = WM_APP;

// A row known by its path only, which the recorder writes as "item <path> (no details)".
CFoundItem Row(const std::wstring& path) {
    return CFoundItem::NameOnly(CString(path.c_str()));
}

std::wstring Delivered(const std::wstring& path) {
    return L"item " + path + L" (no details)";
}

// Notes the size of each batch of rows handed over, then records its rows one by one; each batch
// takes msPerBatch of the program's clock, as a list's work would.
class BatchRecordingSink : public EventSink {
public:
    void AddItems(std::span<CFoundItem> items) override {
        Clock::Advance(msPerBatch);
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_batches.push_back(items.size());
        }
        EventSink::AddItems(items);
    }
    std::vector<std::size_t> Batches() const {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_batches;
    }

    ULONGLONG msPerBatch = 0;

private:
    mutable std::mutex m_lock;
    std::vector<std::size_t> m_batches;
};

// The sink lives on a thread of its own that handles messages the way the user-interface
// thread does; the test's thread and its helpers play the engine.
class BatchingResultSinkTest : public testing::Test {
protected:
    void TearDown() override {
        StopUi();
        Clock::SetAutomatic();
    }

    void StartUi(std::size_t batchRows, UINT delayMs) {
        std::promise<DWORD> started;
        m_ui = std::thread([&, batchRows, delayMs] {
            std::optional<CBatchingResultSink> sink(std::in_place, target, batchRows, delayMs);
            batching = &*sink;
            started.set_value(GetCurrentThreadId());
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                if (msg.hwnd == nullptr && msg.message == kRunOnUi)
                    (*reinterpret_cast<std::function<void()>*>(msg.lParam))();
                else
                    DispatchMessageW(&msg);
            }
        });
        m_uiId = started.get_future().get();
    }
    void StopUi() {
        if (!m_ui.joinable())
            return;
        PostThreadMessageW(m_uiId, WM_QUIT, 0, 0);
        m_ui.join();
    }
    // Runs the function on the user-interface thread after every message posted before it.
    void RunOnUi(std::function<void()> function) {
        std::promise<void> done;
        std::function<void()> task = [&] {
            function();
            done.set_value();
        };
        PostThreadMessageW(m_uiId, kRunOnUi, 0, reinterpret_cast<LPARAM>(&task));
        ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
    // Keeps the user-interface thread busy (a long paint, a dialog's loop) while the engine's
    // thread queues what it will, then runs the function there before anything queued is handled.
    void QueueWhileBusy(
        const std::function<void()>& engine, const std::function<void()>& thenOnUi = [] {}) {
        std::promise<void> queued;
        std::thread thread([&] {
            engine();
            queued.set_value();
        });
        RunOnUi([&] {
            queued.get_future().wait();
            thenOnUi();
        });
        thread.join();
    }
    // The delivered events that are rows, clears or states, in order.
    std::vector<std::wstring> Ordered() const {
        std::vector<std::wstring> kept;
        for (const std::wstring& event : target.Events())
            if (!event.starts_with(L"status") && !event.starts_with(L"percent") &&
                !event.starts_with(L"count"))
                kept.push_back(event);
        return kept;
    }

    BatchRecordingSink target;
    CBatchingResultSink* batching = nullptr;

private:
    std::thread m_ui;
    DWORD m_uiId = 0;
};

TEST_F(BatchingResultSinkTest, RowsFromManyThreadsArriveWholeInOrderBeforeTheEnd) {
    constexpr int kThreads = 8;
    constexpr int kRows = 3000;
    StartUi(100, 5);
    // Half the threads hand their rows over to be taken, as the folder walk does, half to be copied.
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kRows; ++i) {
                CFoundItem row = Row(std::to_wstring(t) + L"/" + std::to_wstring(i));
                if (t % 2 == 0)
                    batching->AddItem(row);
                else
                    batching->TakeItem(std::move(row));
                if (i % 7 == 0)
                    batching->SetStatusText(CString((L"Search in " + std::to_wstring(t)).c_str()));
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    batching->SetSearchState(FALSE);
    batching->SetStatusText(L"Search completed");
    ASSERT_TRUE(target.WaitFor(L"status Search completed", std::chrono::seconds(20)));

    const std::vector<std::wstring> events = target.Events();
    std::vector<int> next(kThreads, 0);
    bool ended = false;
    for (const std::wstring& event : events) {
        if (event == L"state 0")
            ended = true;
        if (!event.starts_with(L"item "))
            continue;
        ASSERT_FALSE(ended) << "a row after the end: " << event;
        const std::size_t slash = event.find(L'/');
        const int thread = std::stoi(event.substr(5, slash - 5));
        EXPECT_EQ(std::stoi(event.substr(slash + 1)), next[thread]++) << "out of order: " << event;
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kRows));
    EXPECT_EQ(events.back(), L"status Search completed");
}

TEST_F(BatchingResultSinkTest, CallsKeepTheirPlaceAmongTheRowsWhateverTheBatch) {
    struct Case {
        std::size_t batchRows;
        UINT delayMs;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 1}, Case{1000, 1}, Case{1000, 200}}) {
        SCOPED_TRACE(c.batchRows);
        target.Clear();
        StartUi(c.batchRows, c.delayMs);
        std::thread engine([&] {
            for (int i = 0; i < 5; ++i)
                batching->AddItem(Row(L"old" + std::to_wstring(i)));
            batching->ClearResults();
            batching->SetStatusText(L"Search in a");
            batching->AddItem(Row(L"new0"));
            batching->SetStatusText(L"Search in b");
            batching->AddItem(Row(L"new1"));
            batching->ExportResults();
            batching->AddItem(Row(L"new2"));
            batching->SetSearchState(FALSE);
        });
        engine.join();
        ASSERT_TRUE(target.WaitFor(L"state 0"));
        EXPECT_EQ(Ordered(), (std::vector<std::wstring>{
                                 Delivered(L"old0"), Delivered(L"old1"), Delivered(L"old2"),
                                 Delivered(L"old3"), Delivered(L"old4"), L"clear", Delivered(L"new0"),
                                 Delivered(L"new1"), L"export", Delivered(L"new2"), L"state 0"}));
        // The first status may be replaced before anyone could see it, unless the clear's delivery
        // took it along; the last one always remains.
        const auto statuses = target.With(L"status ");
        EXPECT_TRUE(statuses == std::vector<std::wstring>{L"Search in b"} ||
                    statuses == (std::vector<std::wstring>{L"Search in a", L"Search in b"}));
        StopUi();
    }
}

TEST_F(BatchingResultSinkTest, AFullBatchGoesAtOnceAndTheRestWhenTheFirstOfItHasWaitedItsTime) {
    Clock::SetManual(1'000'000);
    StartUi(4, 50);
    std::thread([&] {
        for (const wchar_t* path : {L"a", L"b", L"c", L"d"})
            batching->AddItem(Row(path));
    }).join();
    RunOnUi([] {});
    EXPECT_EQ(target.Batches(), std::vector<std::size_t>{4}) << "a full batch does not wait for the clock";
    std::thread([&] {
        for (const wchar_t* path : {L"e", L"f", L"g"})
            batching->AddItem(Row(path));
    }).join();
    RunOnUi([] {}); // the timer is set by now
    Clock::Advance(49);
    RunOnUi([] {});
    EXPECT_EQ(target.Batches(), std::vector<std::size_t>{4});
    Clock::Advance(1);
    ASSERT_TRUE(target.WaitFor(Delivered(L"g"), std::chrono::seconds(10)));
    EXPECT_EQ(target.Batches(), (std::vector<std::size_t>{4, 3}));
}

TEST_F(BatchingResultSinkTest, RowsBetweenOtherCallsGoInOneBatchForEachRun) {
    StartUi(1000, 50);
    std::thread([&] {
        for (const wchar_t* path : {L"a", L"b", L"c"})
            batching->AddItem(Row(path));
        batching->SetStatusText(L"Search in x");
        for (const wchar_t* path : {L"d", L"e"})
            batching->AddItem(Row(path));
        batching->ClearResults();
    }).join();
    ASSERT_TRUE(target.WaitFor(L"clear", std::chrono::seconds(10)));
    EXPECT_EQ(target.Batches(), (std::vector<std::size_t>{3, 2}));
    EXPECT_EQ(target.Events(),
              (std::vector<std::wstring>{Delivered(L"a"), Delivered(L"b"), Delivered(L"c"),
                                         L"status Search in x", Delivered(L"d"), Delivered(L"e"), L"clear"}));
}

TEST_F(BatchingResultSinkTest, TheEngineNeverWaitsForABusyUserInterfaceThread) {
    constexpr int kRows = 50'000;
    StartUi(CBatchingResultSink::kDefaultBatchRows, CBatchingResultSink::kDefaultDelayMs);
    std::promise<void> engineDone;
    std::future<void> engineEnded = engineDone.get_future();
    std::thread engine([&] {
        for (int i = 0; i < kRows; ++i)
            batching->AddItem(Row(L"row" + std::to_wstring(i)));
        batching->SetSearchState(FALSE);
        engineDone.set_value();
    });
    // The user-interface thread is busy (a long paint, a dialog's loop) until the engine is done;
    // an engine that waited for it would never be.
    bool finishedWhileBusy = false;
    RunOnUi([&] {
        finishedWhileBusy = engineEnded.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    });
    engine.join();
    EXPECT_TRUE(finishedWhileBusy);
    ASSERT_TRUE(target.WaitFor(L"state 0", std::chrono::seconds(20)));
    EXPECT_EQ(target.With(L"item ").size(), static_cast<std::size_t>(kRows));
}

TEST_F(BatchingResultSinkTest, ACallOnTheOwnThreadDeliversWhatWaitsBeforeItReturns) {
    Clock::SetManual(1'000'000); // the batch timer never fires by itself here
    StartUi(100, 50);
    batching->AddItem(Row(L"a"));
    batching->SetPercent(40);
    std::vector<std::wstring> seen;
    RunOnUi([&] {
        batching->SetSearchState(FALSE);
        seen = target.Events();
    });
    EXPECT_EQ(seen, (std::vector<std::wstring>{Delivered(L"a"), L"percent 40", L"state 0"}));
}

// A window of the user-interface thread with the keyboard focus, which runs onKey for each key
// pressed in it. Made and destroyed on that thread.
class KeyWindow {
public:
    explicit KeyWindow(std::function<void()> onKey) : m_onKey(std::move(onKey)) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &KeyWindow::Procedure;
        windowClass.lpszClassName = L"BatchingTestKeys";
        RegisterClassW(&windowClass);
        m_hwnd = CreateWindowExW(0, L"BatchingTestKeys", L"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr,
                                 nullptr, nullptr, nullptr);
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetFocus(m_hwnd);
    }
    ~KeyWindow() { DestroyWindow(m_hwnd); }
    KeyWindow(const KeyWindow&) = delete;
    KeyWindow& operator=(const KeyWindow&) = delete;

private:
    static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<KeyWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self != nullptr && message == WM_KEYDOWN)
            self->m_onKey();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    std::function<void()> m_onKey;
    HWND m_hwnd = nullptr;
};

TEST_F(BatchingResultSinkTest, AKeyPressedWhileAFloodOfRowsWaitsIsHandledAfterOneTurnOfThem) {
    // Each run of rows takes the list a millisecond of the program's clock.
    constexpr std::size_t kTurnRows = CBatchingResultSink::kTurnMs * CBatchingResultSink::kRowsAtATime;
    constexpr std::size_t kRows = 8 * kTurnRows;
    Clock::SetManual(1'000'000);
    target.msPerBatch = 1;
    StartUi(CBatchingResultSink::kDefaultBatchRows, CBatchingResultSink::kDefaultDelayMs);
    std::optional<KeyWindow> keys;
    std::optional<std::size_t> rowsAtKey;
    RunOnUi([&] { keys.emplace([&] { rowsAtKey = target.With(L"item ").size(); }); });
    // The engine's rows ask for a flush before the key is pressed.
    QueueWhileBusy(
        [&] {
            for (std::size_t i = 0; i < kRows; ++i)
                batching->AddItem(Row(L"row" + std::to_wstring(i)));
        },
        [] { platform::user::input::PressKey(VK_SPACE); });
    ASSERT_TRUE(target.WaitFor(Delivered(L"row" + std::to_wstring(kRows - 1)), std::chrono::seconds(20)));
    RunOnUi([&] { keys.reset(); });

    ASSERT_TRUE(rowsAtKey.has_value()) << "the key never reached its window";
    EXPECT_GT(*rowsAtKey, 0U) << "the flush asked for before the key comes first";
    EXPECT_LE(*rowsAtKey, kTurnRows) << "the key waited for more than one turn of rows";
    const std::vector<std::wstring> rows = target.With(L"item ");
    ASSERT_EQ(rows.size(), kRows);
    for (std::size_t i = 0; i < kRows; ++i)
        ASSERT_EQ(rows[i], L"row" + std::to_wstring(i) + L" (no details)");
    for (const std::size_t batch : target.Batches())
        EXPECT_LE(batch, CBatchingResultSink::kRowsAtATime);
}

TEST_F(BatchingResultSinkTest, TheStatusAndProgressMoveWhileALongQueueOfRowsGoesIn) {
    constexpr int kRuns = 48;
    constexpr std::size_t kRunRows = 1000;
    StartUi(CBatchingResultSink::kDefaultBatchRows, CBatchingResultSink::kDefaultDelayMs);
    // The engine's pace: a folder of rows, its percentage, and a status when one is wanted.
    QueueWhileBusy([&] {
        for (int run = 1; run <= kRuns; ++run) {
            for (std::size_t i = 0; i < kRunRows; ++i)
                batching->AddItem(Row(std::to_wstring(run) + L"/" + std::to_wstring(i)));
            batching->SetPercent(run);
            if (batching->WantsStatusText())
                batching->SetStatusText(CString((L"Search in " + std::to_wstring(run)).c_str()));
        }
        batching->SetSearchState(FALSE);
    });
    ASSERT_TRUE(target.WaitFor(L"state 0", std::chrono::seconds(20)));

    // What stands between two percentages or two statuses shown, and after the last of them.
    for (const std::wstring kind : {L"percent ", L"status "}) {
        SCOPED_TRACE(kind);
        std::size_t rowsSince = 0;
        std::size_t mostRowsBetween = 0;
        std::vector<std::wstring> shown;
        for (const std::wstring& event : target.Events()) {
            if (event.starts_with(L"item ")) {
                ++rowsSince;
            } else if (event.starts_with(kind)) {
                mostRowsBetween = std::max(mostRowsBetween, rowsSince);
                rowsSince = 0;
                shown.push_back(event.substr(kind.size()));
            }
        }
        EXPECT_LE(mostRowsBetween, 2 * CBatchingResultSink::kRowsBetweenShown);
        EXPECT_LE(rowsSince, 2 * CBatchingResultSink::kRowsBetweenShown);
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(
            std::is_sorted(shown.begin(), shown.end(), [](const std::wstring& a, const std::wstring& b) {
                return std::stoi(a.substr(a.rfind(L' ') + 1)) < std::stoi(b.substr(b.rfind(L' ') + 1));
            }));
    }
    EXPECT_EQ(target.With(L"percent ").back(), std::to_wstring(kRuns));
    EXPECT_EQ(target.With(L"item ").size(), kRuns * kRunRows);
}

TEST_F(BatchingResultSinkTest, RowsDroppedAtAStopGoUnseenAndEverythingElseKeepsItsOrder) {
    Clock::SetManual(1'000'000);
    target.msPerBatch = 1;
    StartUi(CBatchingResultSink::kDefaultBatchRows, CBatchingResultSink::kDefaultDelayMs);
    constexpr std::size_t kRows = 64 * 1024;
    // The user stops the search after the first turn of the flood, before the next.
    std::size_t rowsAtStop = 0;
    std::function<void()> stop = [&] {
        rowsAtStop = target.With(L"item ").size();
        batching->DropWaitingRows();
        batching->SetSearchState(FALSE);
        batching->SetStatusText(L"Search completed");
    };
    QueueWhileBusy(
        [&] {
            for (std::size_t i = 0; i < kRows; ++i)
                batching->AddItem(Row(L"row" + std::to_wstring(i)));
            batching->SetStatusText(L"Search in the last folder");
        },
        [&] { PostThreadMessageW(GetCurrentThreadId(), kRunOnUi, 0, reinterpret_cast<LPARAM>(&stop)); });
    ASSERT_TRUE(target.WaitFor(L"status Search completed", std::chrono::seconds(20)));
    std::thread([&] { batching->AddItem(Row(L"next search")); }).join();
    RunOnUi([] {}); // its batch's timer is set by now
    Clock::Advance(CBatchingResultSink::kDefaultDelayMs);
    ASSERT_TRUE(target.WaitFor(Delivered(L"next search"), std::chrono::seconds(20)));

    EXPECT_GT(rowsAtStop, 0U);
    EXPECT_LT(rowsAtStop, kRows);
    std::vector<std::wstring> expected;
    for (std::size_t i = 0; i < rowsAtStop; ++i)
        expected.push_back(Delivered(L"row" + std::to_wstring(i)));
    expected.insert(expected.end(), {L"status Search in the last folder", L"state 0",
                                     L"status Search completed", Delivered(L"next search")});
    EXPECT_EQ(target.Events(), expected);
}

} // namespace
