// The framework's list beside the bare platform list view it stands on, at the result list's full
// size: a million rows of six texts put in through messages, what a row costs in heap, its texts
// included, and one screen of them painted (the framework's list asks its owner for each cell's
// colours and font while painting). Goals, the bare list view's own: inserting under 1.5 s, for the
// framework's list as for the bare one; a screen under 5 ms.

#include "bench/ResultListRows.h"
#include "platform/afx/AfxWin.h"
#include "ui/controls/ListCtrl.h"
#include "ui/customize/Install.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace resultrows;

// A top-level framework window holding one report list, either the framework's or the bare
// platform list view, the same size and columns either way.
class ListWindow {
public:
    explicit ListWindow(bool framework) {
        m_parent.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700,
                          nullptr, nullptr);
        const CRect rect(0, 0, 1000, 700);
        if (framework) {
            m_framework = std::make_unique<CQXVPListCtrl>();
            m_framework->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, rect, &m_parent, 1);
            m_framework->EnableMarkSortedColumn(TRUE, FALSE);
            m_list = m_framework->GetSafeHwnd();
        } else {
            InitCommonControls();
            m_list =
                CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 1000, 700,
                                m_parent.GetSafeHwnd(), reinterpret_cast<HMENU>(1), nullptr, nullptr);
        }
        AddColumns(m_list);
    }
    ~ListWindow() { m_parent.DestroyWindow(); }

    void Fill() { resultrows::Fill(m_list); }

    HWND List() const { return m_list; }

private:
    CWnd m_parent;
    std::unique_ptr<CQXVPListCtrl> m_framework;
    HWND m_list = nullptr;
};

void InsertMillionRows(benchmark::State& state, bool framework) {
    RowTexts();
    const size_t before = HeapInUse();
    ListWindow window(framework);
    for (auto _ : state)
        window.Fill();
    const double perRow = BytesPerRow(before);
    state.counters["heap_bytes_per_row"] = perRow;
    std::printf("%-40s %10.1f B\n",
                framework ? "framework list: heap a row, texts included"
                          : "bare list view: heap a row, texts included",
                perRow);
}
// Best of three: the machine that runs this is often busy with other work.
BENCHMARK_CAPTURE(InsertMillionRows, bare, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(InsertMillionRows, framework, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void PaintOneScreenOfAMillion(benchmark::State& state, bool framework) {
    ListWindow window(framework);
    window.Fill();
    SendMessageW(window.List(), LVM_ENSUREVISIBLE, kRows / 2, FALSE);
    for (auto _ : state) {
        InvalidateRect(window.List(), nullptr, TRUE);
        UpdateWindow(window.List());
    }
}
BENCHMARK_CAPTURE(PaintOneScreenOfAMillion, bare, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintOneScreenOfAMillion, framework, true)->Unit(benchmark::kMillisecond);

// Keeps the fastest repetition of each benchmark.
class BestTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double ms = run.GetAdjustedRealTime();
            auto [it, added] = best.emplace(run.benchmark_name(), ms);
            if (!added && ms < it->second)
                it->second = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> best;
};

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    benchmark::Initialize(&argc, argv);
    // The heap grows to a million rows once before anything is timed, so that whichever list is
    // filled first does not pay for it alone.
    ListWindow(false).Fill();
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Times in milliseconds, the unit every benchmark here reports in.
    const auto timeOf = [&](const std::string& prefix) {
        for (const auto& [name, ms] : reporter.best)
            if (name.rfind(prefix, 0) == 0)
                return ms;
        return 0.0;
    };
    const auto print = [&](const char* what, const std::string& name, double goalMs) {
        const double bare = timeOf(name + "/bare");
        const double framework = timeOf(name + "/framework");
        if (bare <= 0 || framework <= 0)
            return;
        std::printf("%-28s bare %9.2f ms, framework %9.2f ms, x%.2f (goal < %.0f ms)%s\n", what, bare,
                    framework, framework / bare, goalMs, framework < goalMs ? "" : "  OVER GOAL");
    };
    print("a million rows inserted", "InsertMillionRows", 1500);
    print("one screen painted", "PaintOneScreenOfAMillion", 5);
    benchmark::Shutdown();
    return 0;
}
