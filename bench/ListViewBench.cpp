// The result list at full size: a million rows of six texts put in through messages, sorted by a
// text column, what a row costs beyond its texts, and one screen of them painted.
// Goals: inserting under 1.5 s, sorting under 1 s, under 400 bytes a row beyond its texts,
// a screen painted under 5 ms.

#include "platform/controls/CommCtrl.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kColumns = 6;

struct Texts {
    std::vector<std::wstring> cells; // row-major, kColumns a row
    size_t bytes = 0;                // what the control must keep of them, terminators included
};

// Texts shaped like found files: a name, a folder, a size and three dates.
const Texts& RowTexts() {
    static const Texts texts = [] {
        Texts t;
        t.cells.reserve(static_cast<size_t>(kRows) * kColumns);
        for (int i = 0; i < kRows; ++i) {
            const long long scrambled = static_cast<long long>(i) * 7919 % kRows;
            t.cells.push_back(L"file" + std::to_wstring(scrambled) + L".txt");
            t.cells.push_back(L"/home/user/music/album " + std::to_wstring(i % 500) + L"/");
            t.cells.push_back(std::to_wstring(i % 9000) + L" KB");
            t.cells.push_back(L"Mar, 04, 2025");
            t.cells.push_back(L"Apr, 11, 2025");
            t.cells.push_back(L"May, 23, 2025");
        }
        for (const std::wstring& cell : t.cells) {
            t.bytes += (cell.size() + 1) * sizeof(wchar_t);
        }
        return t;
    }();
    return texts;
}

class Bench {
public:
    Bench() {
        InitCommonControls();
        m_list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | WS_VISIBLE | LVS_REPORT, 0, 0, 1000, 700,
                                 nullptr, nullptr, nullptr, nullptr);
        const wchar_t* headings[kColumns] = {L"Name", L"Path", L"Size", L"Created", L"Modified", L"Accessed"};
        for (int c = 0; c < kColumns; ++c) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<LPWSTR>(headings[c]);
            column.cx = 150;
            SendMessageW(m_list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
        }
    }
    ~Bench() { DestroyWindow(m_list); }

    void Fill() {
        const Texts& texts = RowTexts();
        for (int i = 0; i < kRows; ++i) {
            const std::wstring* row = &texts.cells[static_cast<size_t>(i) * kColumns];
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i;
            item.pszText = const_cast<LPWSTR>(row[0].c_str());
            item.lParam = i;
            const auto at = SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int c = 1; c < kColumns; ++c) {
                LVITEMW sub{};
                sub.iSubItem = c;
                sub.pszText = const_cast<LPWSTR>(row[c].c_str());
                SendMessageW(m_list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at),
                             reinterpret_cast<LPARAM>(&sub));
            }
        }
    }

    HWND List() const { return m_list; }

private:
    HWND m_list;
};

void Report(const char* what, double value, const char* unit, double goal) {
    std::printf("%-40s %10.1f %s (goal < %.0f %s)\n", what, value, unit, goal, unit);
}

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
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
