// How fast messages reach a window procedure: a send on the window's own thread is a direct call
// (goal: 10 million a second), a send from another thread is a round trip through the owner's
// queue (goal: median under 20 microseconds).

#include "platform/kernel/Event.h"
#include "platform/kernel/Handles.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Wait.h"
#include "platform/user/User.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        // The answer differs from what was sent, so a caller that feeds it back gets 1, 2, 3 and
        // so on, and no send can be dropped or folded into another.
        return static_cast<LRESULT>(wParam) + 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeWindow() {
    // The class is registered at the first call only: the benchmarks call this more than once and
    // from two threads, and a second registration of the same name would fail.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &CountingProc;
        wc.lpszClassName = L"MessageBenchWindow";
        return RegisterClassW(&wc);
    }();
    return CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
}

void SameThreadSend(benchmark::State& state) {
    HWND hwnd = MakeWindow();
    WPARAM n = 0;
    for (auto _ : state) {
        n = static_cast<WPARAM>(SendMessageW(hwnd, WM_USER, n, 0));
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations());
    DestroyWindow(hwnd);
}
BENCHMARK(SameThreadSend);

void CrossThreadSend(benchmark::State& state) {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND hwnd = nullptr;
    DWORD ownerId = 0;
    std::thread owner([&] {
        // A window's messages are handled on the thread that made it, so it has to be made here
        // for the sends to cross threads. Both variables are written before SetEvent and read only
        // after the wait.
        hwnd = MakeWindow();
        ownerId = GetCurrentThreadId();
        SetEvent(ready);
        MSG msg;
        // Messages sent from the other thread are handled inside GetMessageW; WM_QUIT makes it
        // return 0 and ends the loop.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageW(&msg);
        }
        // Only the thread that made a window can destroy it.
        DestroyWindow(hwnd);
    });
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);

    std::vector<double> microseconds;
    // Room for about a million samples is taken up front, so that no growth falls into the loop;
    // sends after that still run but leave no sample.
    microseconds.reserve(1 << 20);
    WPARAM n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        n = static_cast<WPARAM>(SendMessageW(hwnd, WM_USER, n, 0));
        const auto end = std::chrono::steady_clock::now();
        if (microseconds.size() < microseconds.capacity()) {
            microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        benchmark::DoNotOptimize(n);
    }
    PostThreadMessageW(ownerId, WM_QUIT, 0, 0);
    // The thread uses this function's locals by reference, so it must end before they go.
    owner.join();

    std::sort(microseconds.begin(), microseconds.end());
    // With 1000 sorted samples these are the ones at index 500 and 990.
    state.counters["median_us"] = microseconds.empty() ? 0.0 : microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds.empty() ? 0.0 : microseconds[microseconds.size() * 99 / 100];
    state.SetItemsProcessed(state.iterations());
}
// The sending thread sleeps while the owner answers, so its processor time would leave out much of
// the round trip.
BENCHMARK(CrossThreadSend)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
