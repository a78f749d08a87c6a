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

std::vector<CFoundItem> MakeItems() {
    std::vector<CFoundItem> items;
    items.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        WIN32_FIND_DATAW data{};
        data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
        data.nFileSizeLow = static_cast<DWORD>(i * 37 % 9'000'000);
        const std::wstring name = L"track " + std::to_wstring(i * 7919 % kRows) + L".mp3";
        std::wcsncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
        items.emplace_back(data, CString((L"/home/user/music/album " + std::to_wstring(i % 50) + L"/").c_str()));
    }
    return items;
}

void PaintList(benchmark::State& state) {
    auto& display = dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
    display.SetScale(platform::gdi::DeviceScale::FromQuarters(static_cast<int>(state.range(0))));
    {
        ResultWindow window;
        window.Fill(MakeItems());
        HWND list = window.List().GetSafeHwnd();
        for (auto _ : state)
            RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    display.SetScale({});
}
BENCHMARK(PaintList)->ArgName("quarters")->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
