// The result list with 1,000 rows painted whole, on a screen of the program's density and on one
// of twice it, where every surface has four times the pixels and text is rasterised at twice the
// size. Goal: a paint at scale 2 costs at most 4.5 times one at scale 1.

#include "app/MyQXVPListCtrl.h"
#include "bench/ResultWindow.h"
#include "platform/afx/AfxWin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/FileAttributes.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1'000;

void PaintList(benchmark::State& state) {
    auto& display = dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
    display.SetScale(platform::gdi::DeviceScale::FromQuarters(static_cast<int>(state.range(0))));
    {
        ResultWindow window;
        window.Fill(bench::FoundMusicFiles(kRows));
        HWND list = window.List().GetSafeHwnd();
        for (auto _ : state)
            RedrawWindow(list, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    display.SetScale({});
}
BENCHMARK(PaintList)->ArgName("quarters")->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
