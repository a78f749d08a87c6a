// The result list at the size a large search gives: 200,000 found files added through AddItems in
// batches as the batching sink hands them over, sorted by name both ways, what a row costs in heap,
// its texts included, and the list saved as "Save Results" saves it, in each of its forms. Goals: a
// sort by name under 0.5 s; saving as XML under 1 s.

#include "app/MyQXVPListCtrl.h"
#include "app/OutFile.h"
#include "bench/ResultListRows.h"
#include "bench/ResultWindow.h"
#include "bench/TemporaryStore.h"
#include "platform/afx/AfxWin.h"
#include "platform/kernel/FileAttributes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 200'000;

void SortByName(benchmark::State& state) {
    const std::vector<CFoundItem> items = bench::FoundMusicFiles(kRows);
    ResultWindow window;
    window.Fill(items);
    bool ascending = true;
    for (auto _ : state) {
        window.List().Sort(CMyQXVPListCtrl::kName, ascending);
        ascending = !ascending;
    }
}
BENCHMARK(SortByName)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3);

void AddRows(benchmark::State& state) {
    const std::vector<CFoundItem> items = bench::FoundMusicFiles(kRows);
    for (auto _ : state) {
        const size_t before = resultrows::HeapInUse();
        ResultWindow window;
        window.Fill(items);
        state.PauseTiming();
        const double whole =
            (static_cast<double>(resultrows::HeapInUse()) - static_cast<double>(before)) / kRows;
        state.counters["bytes_per_row"] = whole;
        std::printf("result list: %.1f bytes of heap a row, texts included\n", whole);
        state.ResumeTiming();
    }
}
BENCHMARK(AddRows)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

// Each run writes the whole file anew, in a folder of the benchmark's own, over the last run's.
void SaveResults(benchmark::State& state, const wchar_t* extension) {
    const bench::TemporaryStore store;
    const std::filesystem::path path = store.Folder() / (std::wstring(L"results.") + extension);
    ResultWindow window;
    window.Fill(bench::FoundMusicFiles(kRows));
    for (auto _ : state) {
        if (!COutFile::Export(window.List(), CString(path.wstring().c_str())))
            state.SkipWithError("the results could not be saved");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK_CAPTURE(SaveResults, xml, L"xml")->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK_CAPTURE(SaveResults, txt, L"txt")->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK_CAPTURE(SaveResults, html, L"html")->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK_CAPTURE(SaveResults, m3u, L"m3u")->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
