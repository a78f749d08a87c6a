// Finding and unique results over a result list of 200,000 found files, one name in ten found
// again in another folder with the same size. Goals: a find that matches nowhere under 100 ms (the
// list's search from the top, which every find in the list runs); Select and Uniq by name and size,
// the sort by name included, under 0.5 s each.

#include "app/MyQXVPListCtrl.h"
#include "app/UniqDlg.h"
#include "bench/ResultWindow.h"
#include "platform/afx/AfxWin.h"
#include "platform/kernel/FileAttributes.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 200'000;
constexpr int kRepeatEvery = 10;

std::vector<CFoundItem> MakeItems() {
    std::vector<CFoundItem> items;
    items.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        // Row i repeats the name and size of row i - 1 when i is a multiple of kRepeatEvery.
        const int nFile = i % kRepeatEvery == 0 && i > 0 ? i - 1 : i;
        WIN32_FIND_DATAW data{};
        data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
        data.nFileSizeLow = static_cast<DWORD>(nFile * 37 % 9'000'000);
        const std::wstring name =
            L"track " + std::to_wstring(static_cast<long long>(nFile) * 7919 % kRows) + L".mp3";
        std::wcsncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
        items.emplace_back(data,
                           CString((L"/home/user/music/album " + std::to_wstring(i % 500) + L"/").c_str()));
    }
    return items;
}

void FindNoMatch(benchmark::State& state) {
    ResultWindow window;
    window.Fill(MakeItems());
    LVFINDINFO info{};
    info.flags = LVFI_STRING | LVFI_PARTIAL;
    info.psz = L"no such name";
    for (auto _ : state)
        benchmark::DoNotOptimize(window.List().FindItem(&info, -1));
}
BENCHMARK(FindNoMatch)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

// Each run starts from the list as the search left it: unsorted, every row in place.
void Unique(benchmark::State& state, BOOL (*action)(CMyQXVPListCtrl&, BOOL, BOOL)) {
    const std::vector<CFoundItem> items = MakeItems();
    ResultWindow window;
    for (auto _ : state) {
        state.PauseTiming();
        window.Fill(items);
        state.ResumeTiming();
        action(window.List(), TRUE, TRUE);
    }
    state.counters["rows_left"] = window.List().GetItemCount();
    state.counters["rows_selected"] = window.List().GetSelectedCount();
}
BENCHMARK_CAPTURE(Unique, Select, &CUniqDlg::SelectDuplicates)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3);
BENCHMARK_CAPTURE(Unique, Uniq, &CUniqDlg::RemoveDuplicates)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
