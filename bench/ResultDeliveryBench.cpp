// Rows handed from 8 engine threads to the user-interface thread: through the batching sink, and
// one sent message per row as the baseline. Each run delivers every row and waits until the
// user-interface thread has taken the last one. Goal: delivery is never what a search waits for.

#include "RatioReporter.h"

#include "app/BatchingResultSink.h"
#include "platform/kernel/Thread.h"
#include "platform/user/User.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Compares two ways of handing result rows from several threads to one user-interface thread. For
// each iteration, Deliver starts a thread that builds the sink under test and pumps messages, lets
// the engine threads push their rows into that sink, and then sends the end of the search through
// it. The counting target at the far end fulfils a promise when that end arrives, which stops the
// wait, and its row count is then checked. Finally main turns both times into rows a second.
constexpr int kThreads = 8;
constexpr int kRowsPerThread = 25'000;
constexpr UINT kRowMessage = WM_USER;
constexpr UINT kEndMessage = WM_USER + 1;

// What the result list would be: counts the rows and says when the search state ends.
class CountingSink : public CResultSink {
public:
    void AddItem(const CFoundItem&) override { ++rows; }
    void ClearResults() override {}
    void SetStatusText(const CString&) override {}
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    // A promise can be set only once, and a second FALSE would throw, so each iteration needs a
    // fresh CountingSink.
    void SetSearchState(BOOL searching) override {
        if (!searching)
            ended.set_value();
    }
    void ExportResults() override {}

    long long rows = 0;
    std::promise<void> ended;
};

// The baseline: every call is one message sent to a window of the user-interface thread.
class SendingSink : public CResultSink {
public:
    explicit SendingSink(HWND hwnd) : m_hwnd(hwnd) {}
    void AddItem(const CFoundItem& item) override {
        // SendMessageW returns only after the window procedure has handled the message, so the
        // pointer to the caller's item stays valid for as long as the receiver uses it.
        SendMessageW(m_hwnd, kRowMessage, 0, reinterpret_cast<LPARAM>(&item));
    }
    void ClearResults() override {}
    void SetStatusText(const CString&) override {}
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL searching) override { SendMessageW(m_hwnd, kEndMessage, searching, 0); }
    void ExportResults() override {}

private:
    HWND m_hwnd;
};

LRESULT SendingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer is still null for the messages that arrive while the window is being created.
    // Those go to DefWindowProcW, and only the two private messages use the target.
    auto* target = reinterpret_cast<CResultSink*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == kRowMessage)
        target->AddItem(*reinterpret_cast<const CFoundItem*>(lParam));
    else if (message == kEndMessage)
        target->SetSearchState(static_cast<BOOL>(wParam));
    else
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return 0;
}

// A user-interface thread that makes the sink under test on itself and pumps until told to quit.
class UiThread {
public:
    using MakeSink = std::function<std::unique_ptr<CResultSink>(CResultSink& target)>;
    // Waits until the new thread has stored its id and its sink, so Sink() and the destructor can
    // use them as soon as the object exists. The wait also covers the captures by reference: make
    // and ready last only as long as this constructor, and the thread needs neither once it is
    // pumping.
    UiThread(CResultSink& target, MakeSink make) {
        std::promise<void> ready;
        m_thread = std::thread([&] {
            m_id = GetCurrentThreadId();
            // The sink is made and destroyed on the pumping thread, so a window made for it
            // belongs to the thread that handles its messages.
            std::unique_ptr<CResultSink> sink = make(target);
            m_sink = sink.get();
            ready.set_value();
            MSG msg;
            // GetMessageW returns 0 for WM_QUIT and -1 on an error, and both end the loop.
            while (GetMessageW(&msg, nullptr, 0, 0) > 0)
                DispatchMessageW(&msg);
        });
        ready.get_future().wait();
    }
    ~UiThread() {
        // WM_QUIT ends the pump, and the join then waits until the sink is destroyed.
        PostThreadMessageW(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }
    CResultSink& Sink() const { return *m_sink; }

private:
    std::thread m_thread;
    DWORD m_id = 0;
    CResultSink* m_sink = nullptr;
};

void Deliver(benchmark::State& state, const UiThread::MakeSink& make) {
    for (auto _ : state) {
        CountingSink target;
        std::future<void> ended = target.ended.get_future();
        // Declared after target, so it is destroyed first: the thread has been joined and its sink
        // is gone before the target they refer to goes.
        const UiThread ui(target, make);
        std::vector<std::thread> engine;
        for (int t = 0; t < kThreads; ++t)
            engine.emplace_back([&ui, t] {
                const CFoundItem row = CFoundItem::NameOnly(
                    CString(L"/srv/music/folder") + CString(std::to_wstring(t).c_str()) + L"/track.mp3");
                for (int i = 0; i < kRowsPerThread; ++i)
                    ui.Sink().AddItem(row);
            });
        // All engine threads are joined before the end is sent, so no row can be added after it.
        for (std::thread& thread : engine)
            thread.join();
        ui.Sink().SetSearchState(FALSE);
        ended.wait();
        // 8 threads of 25,000 rows must give exactly 200,000. The count is read after the wait on
        // the promise, which orders it behind the rows counted before the end arrived.
        if (target.rows != static_cast<long long>(kThreads) * kRowsPerThread)
            state.SkipWithError("rows were lost");
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kRowsPerThread);
}

void Batched(benchmark::State& state) {
    Deliver(state, [](CResultSink& target) { return std::make_unique<CBatchingResultSink>(target); });
}
// Real time is needed because the work is done on other threads, whose processor time the
// benchmark's own thread does not show.
BENCHMARK(Batched)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void MessagePerRow(benchmark::State& state) {
    Deliver(state, [](CResultSink& target) -> std::unique_ptr<CResultSink> {
        // The static registers the window class once for the process, though this function runs
        // again for every iteration; a second registration of the same name would fail.
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &SendingProc;
            wc.lpszClassName = L"ResultDeliveryBenchWindow";
            return RegisterClassW(&wc);
        }();
        // The window lives as long as the thread; the benchmark makes a few.
        HWND hwnd = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&target));
        return std::make_unique<SendingSink>(hwnd);
    });
}
BENCHMARK(MessagePerRow)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys contain the suffixes that Iterations and UseRealTime add to the names, so a change
    // to either registration must be repeated here. A missing name yields a Figure of zeros, which
    // the test below catches.
    const bench::Figure batched = reporter.times["Batched/iterations:5/real_time"];
    const bench::Figure perRow = reporter.times["MessagePerRow/iterations:2/real_time"];
    const double rows = static_cast<double>(kThreads) * kRowsPerThread;
    // Times are in milliseconds, hence the factor of 1000: 200,000 rows in 50 ms are 4,000,000 a
    // second.
    if (batched.best > 0 && perRow.best > 0)
        std::printf(
            "\nrows a second from %d threads, median (best): batched %.0f (%.0f), one message per row %.0f "
            "(%.0f), %.1fx (%.1fx)\n",
            kThreads, rows / batched.median * 1000.0, rows / batched.best * 1000.0,
            rows / perRow.median * 1000.0, rows / perRow.best * 1000.0, perRow.median / batched.median,
            perRow.best / batched.best);
    benchmark::Shutdown();
    return 0;
}
