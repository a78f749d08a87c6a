// The result list at full size: a million rows of six texts put in as the result list puts them
// (a batch of rows a message) and through the single-row messages (a row, then each of its
// texts), sorted by the name column as the result list sorts (each row's key made once, the
// names' ranks, then the rows ordered by their keys) and through a comparison of two rows at a
// time, what a row costs in heap and resident memory, its texts included, and one screen of them
// painted. Goals: inserting in batches under 1 s, the sort by keys under 0.5 s, a screen painted
// under 5 ms and in no more than 1.5 times what a screen of a list of one screen of rows takes; each
// met by the median of the repetitions, printed beside the best. A row's cost is given whole: the
// list keeps its texts in fewer bytes than wide characters, so a cost beyond them as such means
// nothing. The single-row messages and the comparison sort have no goal
// of their own; they are there to show what the batches and the keys save. The times are wall
// times; the processor time of the list's thread is printed beside them, since on a shared
// machine the wall time waits for other programs too.

#include "app/SortRanks.h"
#include "bench/RatioReporter.h"
#include "bench/ResultListRows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <time.h>
#include <unistd.h>
#include <vector>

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

    HWND List() const { return m_list; }

private:
    HWND m_list;
};

void Report(const char* what, const bench::Figure& value, const char* unit, double goal) {
    std::printf("%-40s best %8.1f %s, median %8.1f %s (goal < %.0f %s)%s\n", what, value.best, unit,
                value.median, unit, goal, unit, value.median < goal ? "" : "  OVER GOAL");
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The processor time of each repetition of the one-iteration benchmarks, by what they do.
std::map<std::string, std::vector<double>>& CpuMs() {
    static std::map<std::string, std::vector<double>> times;
    return times;
}

// The memory the process holds resident, which counts what the list maps of its own beside what it
// takes from the heap.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    double total = 0;
    double resident = 0;
    statm >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void InsertMillionRows(benchmark::State& state, bool batches) {
    RowTexts();
    const size_t before = HeapInUse();
    const double residentBefore = ResidentBytes();
    Bench bench;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuMs();
        if (batches)
            FillInBatches(bench.List());
        else
            Fill(bench.List());
        CpuMs()[batches ? "insert in batches" : "insert single rows"].push_back(ThreadCpuMs() - cpuStart);
    }
    state.counters["heap_bytes_per_row"] = BytesPerRow(before);
    state.counters["resident_bytes_per_row"] = (ResidentBytes() - residentBefore) / kRows;
}
BENCHMARK_CAPTURE(InsertMillionRows, batches, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(InsertMillionRows, single_rows, false)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rank of each row's name as a key, indexed by its item data (the row's number), made as the
// result list makes it.
platform::controls::LargeVector<ULONGLONG> NameKeys() {
    const Texts& texts = RowTexts();
    return sortranks::Rank(kRows,
                           [&](std::size_t i) { return std::wstring_view(texts.cells[i * kColumns]); });
}

// The time is both steps'; the counters tell the ranks of the names from the list's sort by them.
void SortMillionRowsByNameKeys(benchmark::State& state) {
    Bench bench;
    FillInBatches(bench.List());
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        const double cpuStart = ThreadCpuMs();
        const auto start = Clock::now();
        const platform::controls::LargeVector<ULONGLONG> keys = NameKeys();
        const auto ranked = Clock::now();
        SendMessageW(bench.List(), LVM_SORTITEMSBYKEY, keys.size(), reinterpret_cast<LPARAM>(keys.data()));
        state.counters["ranks_ms"] = ms(ranked - start);
        state.counters["list_sort_ms"] = ms(Clock::now() - ranked);
        CpuMs()["sort by keys"].push_back(ThreadCpuMs() - cpuStart);
    }
}
BENCHMARK(SortMillionRowsByNameKeys)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int CompareNames(LPARAM a, LPARAM b, LPARAM) {
    const Texts& texts = RowTexts();
    return std::wcscmp(texts.cells[static_cast<size_t>(a) * kColumns].c_str(),
                       texts.cells[static_cast<size_t>(b) * kColumns].c_str());
}

void SortMillionRowsByNameComparing(benchmark::State& state) {
    Bench bench;
    FillInBatches(bench.List());
    for (auto _ : state) {
        SendMessageW(bench.List(), LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareNames));
    }
}
BENCHMARK(SortMillionRowsByNameComparing)->Unit(benchmark::kMillisecond)->Iterations(1);

// A screen of rows painted from the middle of a list of a million, and from a list of no more rows
// than the screen shows: the same rows' texts, so that only the list's size differs.
void PaintOneScreen(benchmark::State& state, bool million) {
    Bench bench;
    if (million) {
        FillInBatches(bench.List());
        SendMessageW(bench.List(), LVM_ENSUREVISIBLE, kRows / 2, FALSE);
    } else {
        const int perPage = static_cast<int>(SendMessageW(bench.List(), LVM_GETCOUNTPERPAGE, 0, 0));
        for (int i = 0; i <= perPage; ++i) {
            const std::wstring* row = &RowTexts().cells[static_cast<size_t>(kRows / 2 + i) * kColumns];
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<LPWSTR>(row[0].c_str());
            SendMessageW(bench.List(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int c = 1; c < kColumns; ++c) {
                item.iSubItem = c;
                item.pszText = const_cast<LPWSTR>(row[c].c_str());
                SendMessageW(bench.List(), LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            }
        }
    }
    for (auto _ : state) {
        InvalidateRect(bench.List(), nullptr, TRUE);
        UpdateWindow(bench.List());
    }
}
BENCHMARK_CAPTURE(PaintOneScreen, of_a_million, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintOneScreen, of_a_screen, false)->Unit(benchmark::kMillisecond);

// Each figure against its goal, and what the batches and the keys save, from this one run.
void Summarise(const bench::RatioReporter& reporter) {
    const auto ms = [&](const char* name) {
        const auto found = reporter.times.find(name);
        return found != reporter.times.end() ? found->second : bench::Figure{};
    };
    const bench::Figure batches = ms("InsertMillionRows/batches/iterations:1/repeats:3");
    const bench::Figure single = ms("InsertMillionRows/single_rows/iterations:1");
    const bench::Figure keys = ms("SortMillionRowsByNameKeys/iterations:1/repeats:3");
    const bench::Figure comparing = ms("SortMillionRowsByNameComparing/iterations:1");
    const bench::Figure paintMillion = ms("PaintOneScreen/of_a_million");
    const bench::Figure paintScreen = ms("PaintOneScreen/of_a_screen");
    const auto cpu = [](const char* name) {
        const auto found = CpuMs().find(name);
        std::vector<double> samples = found != CpuMs().end() ? found->second : std::vector<double>{0.0};
        std::sort(samples.begin(), samples.end());
        return samples[samples.size() / 2];
    };
    std::printf("\n");
    Report("insert a million rows in batches", batches, "ms", 1000);
    std::printf("%-40s %8.1f ms\n", "  the list's thread's processor time, median", cpu("insert in batches"));
    Report("sort them by name, keys made once", keys, "ms", 500);
    std::printf("%-40s %8.1f ms\n", "  the list's thread's processor time, median", cpu("sort by keys"));
    Report("paint a screen of a million rows", paintMillion, "ms", 5);
    if (paintScreen.best > 0) {
        const bench::Figure ratio = paintMillion / paintScreen;
        std::printf("%-40s best %8.2fx, median %8.2fx (goal < 1.5x)%s\n",
                    "  against a list of one screen of rows", ratio.best, ratio.median,
                    ratio.median < 1.5 ? "" : "  OVER GOAL");
    }
    if (batches.best > 0 && keys.best > 0)
        std::printf(
            "single-row messages take %.1fx the batches, the comparison sort %.1fx the keys (medians)\n",
            single.median / batches.median, comparing.median / keys.median);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Summarise(reporter);
    benchmark::Shutdown();
    return 0;
}
