// A full-screen frame with 200 child windows repaints after a resize: the window system's own work
// (invalidation, visible regions, WM_PAINT generation, BeginPaint's DCs) with trivial drawing in
// the children. Goal: under 10 ms a repaint.

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <benchmark/benchmark.h>


namespace {

int g_paints = 0;

LRESULT PaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++g_paints;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        SetPixel(ps.hdc, 1, 1, RGB(0, 0, 0));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

ATOM RegisterOnce() {
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &PaintProc;
        wc.lpszClassName = L"PaintBenchWindow";
        return RegisterClassW(&wc);
    }();
    return atom;
}

void ResizeRepaint(benchmark::State& state) {
    const DWORD childStyle = WS_CHILD | WS_VISIBLE | (state.range(0) != 0 ? WS_CLIPSIBLINGS : 0);
    HWND frame = CreateWindowExW(0, MAKEINTATOM(RegisterOnce()), L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 0, 0, 1280, 1024, nullptr, nullptr, nullptr, nullptr);
    // 20 x 10 children, each overlapping its neighbours by a few pixels.
    for (int i = 0; i < 200; ++i) {
        CreateWindowExW(0, MAKEINTATOM(RegisterOnce()), L"", childStyle, (i % 20) * 62, (i / 20) * 96, 66,
                        100, frame, nullptr, nullptr, nullptr);
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    bool small = true;
    g_paints = 0;
    for (auto _ : state) {
        SetWindowPos(frame, nullptr, 0, 0, small ? 1200 : 1280, small ? 1000 : 1024,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        small = !small;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    state.counters["paints"] = benchmark::Counter(g_paints, benchmark::Counter::kAvgIterations);
    DestroyWindow(frame);
}
BENCHMARK(ResizeRepaint)->ArgName("clipSiblings")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
