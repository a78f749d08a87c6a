// Carrying the engine's calls to the user-interface thread in batches: nothing lost, nothing out
// of order against the other calls, rows held back only for a full batch or a short time on the
// program's clock and handed over a run at a time, and an engine that never waits for the
// user-interface thread.
#include "engine/BatchingResultSink.h"
#include "tests/engine/SearchFixture.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/Thread.h"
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

// Notes the size of each batch of rows handed over, then records its rows one by one.
class BatchRecordingSink : public EventSink {
public:
    void AddItems(std::span<CFoundItem> items) override {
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

} // namespace
