// The result list at full size: a million rows of six texts put in through messages, sorted by a
// text column, what a row costs beyond its texts, and one screen of them painted.
// Goals: inserting under 1.5 s, sorting under 1 s, under 400 bytes a row beyond its texts,
// a screen painted under 5 ms.

#include "bench/ResultListRows.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>

namespace {

using namespace resultrows;

class Bench {
public:
    Bench() {
        InitCommonControls();
        m_list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | WS_VISIBLE | LVS_REPORT, 0, 0, 1000, 700,
                                 nullptr, nullptr, nullptr, nullptr);
        AddColumns(m_list);
    }
    ~Bench() { DestroyWindow(m_list); }

    void Fill() { resultrows::Fill(m_list); }

    HWND List() const { return m_list; }

private:
    HWND m_list;
};

void Report(const char* what, double value, const char* unit, double goal) {
    std::printf("%-40s %10.1f %s (goal < %.0f %s)\n", what, value, unit, goal, unit);
}

void InsertMillionRows(benchmark::State& state) {
    RowTexts();
    const size_t before = HeapInUse();
    Bench bench;
    for (auto _ : state) {
        bench.Fill();
    }
    const double perRow = static_cast<double>(HeapInUse() - before - RowTexts().bytes) / kRows;
    state.counters["bytes_per_row_beyond_texts"] = perRow;
    Report("bytes a row beyond its texts", perRow, "B", 400);
}
BENCHMARK(InsertMillionRows)->Unit(benchmark::kMillisecond)->Iterations(1);

int CompareNames(LPARAM a, LPARAM b, LPARAM) {
    const Texts& texts = RowTexts();
    return std::wcscmp(texts.cells[static_cast<size_t>(a) * kColumns].c_str(),
                       texts.cells[static_cast<size_t>(b) * kColumns].c_str());
}

void SortMillionRowsByName(benchmark::State& state) {
    Bench bench;
    bench.Fill();
    for (auto _ : state) {
        SendMessageW(bench.List(), LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareNames));
    }
}
BENCHMARK(SortMillionRowsByName)->Unit(benchmark::kMillisecond)->Iterations(1);

void PaintOneScreenOfAMillion(benchmark::State& state) {
    Bench bench;
    bench.Fill();
    SendMessageW(bench.List(), LVM_ENSUREVISIBLE, kRows / 2, FALSE);
    for (auto _ : state) {
        InvalidateRect(bench.List(), nullptr, TRUE);
        UpdateWindow(bench.List());
    }
}
BENCHMARK(PaintOneScreenOfAMillion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
