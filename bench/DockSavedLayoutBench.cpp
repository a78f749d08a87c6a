// How long loading a saved docking layout takes: a 1280 x 1024 frame with 30 panes in 6 groups
// (a split group of five at each edge, and two groups of five tabs, at the left and at the right)
// saves its arrangement to a registry of the benchmark's own; then SavedLayoutRead times reading the
// stored bytes into records, SavedLayoutLoadState adds the registry and every pane's own sections and
// the checks, and SavedLayoutLoadAndApply adds putting every pane back in place, which is what a user
// waits for when the program starts. Goal: under 10 ms a load.

#include "RatioReporter.h"
#include "TemporaryStore.h"

#include "platform/registry/Registry.h"
#include "tests/docking/DockSiteFixture.h"
#include "ui/customize/Install.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/SavedLayoutStream.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace docking::layout;

constexpr int kPanesPerGroup = 5;
constexpr wchar_t kProfile[] = L"Bench";

// The frame with its 30 panes, saved once.
class SavedFrame {
public:
    SavedFrame() {
        m_pFrame = docktest::MakeFrame(1280, 1024);
        if (m_pFrame == nullptr)
            return;
        UINT nID = 500;
        const DWORD edges[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
        for (DWORD edge : edges) {
            CQXVPDockingControlBar* pFirst = MakePane(nID++);
            pFirst->DockToFrameWindow(edge);
            const DWORD along = (edge & CBRS_ORIENT_HORZ) != 0 ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_BOTTOM;
            for (int i = 1; i < kPanesPerGroup; ++i)
                MakePane(nID++)->DockNextToBar(pFirst, along);
        }
        for (DWORD edge : {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
            CQXVPDockingControlBar* pHost = MakePane(nID++);
            pHost->DockToFrameWindow(edge);
            for (int i = 1; i < kPanesPerGroup; ++i)
                MakePane(nID++)->AttachToTabWnd(pHost, QXVP_DM_UNKNOWN, FALSE);
        }
        m_pFrame->RecalcLayout();
        m_bSaved = m_pFrame->m_dockManager.SaveState(kProfile, 0);
        m_bytes.clear();
        StoreLayout(m_pFrame->m_dockManager.CaptureLayout(), m_bytes);
    }
    ~SavedFrame() {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    SavedFrame(const SavedFrame&) = delete;
    SavedFrame& operator=(const SavedFrame&) = delete;

    // Empty when the frame could not be made and saved as asked.
    const char* Problem() const {
        if (m_pFrame == nullptr)
            return "the frame could not be made";
        if (!m_bSaved || m_bytes.empty())
            return "the layout could not be saved";
        if (m_panes.size() != 6 * kPanesPerGroup)
            return "not every pane was made";
        return nullptr;
    }
    CQXVPDockManager& Manager() { return m_pFrame->m_dockManager; }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    CQXVPDockingControlBar* MakePane(UINT nID) {
        auto pPane = std::make_unique<CQXVPDockingControlBar>();
        if (!pPane->CreateWithSize(L"pane", m_pFrame, CSize(160, 120), TRUE, nID,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return nullptr;
        pPane->EnableDocking(CBRS_ALIGN_ANY);
        m_panes.push_back(std::move(pPane));
        return m_panes.back().get();
    }

    bench::TemporaryStore m_store;
    dockingtest::CTestDockFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CQXVPDockingControlBar>> m_panes;
    std::vector<BYTE> m_bytes;
    BOOL m_bSaved = FALSE;
};

void SavedLayoutRead(benchmark::State& state) {
    SavedFrame frame;
    if (const char* problem = frame.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    for (auto _ : state) {
        SavedLayout layout;
        if (!LoadLayout(frame.Bytes(), layout)) {
            state.SkipWithError("the saved bytes did not read");
            return;
        }
        benchmark::DoNotOptimize(layout.docked.data());
    }
}
BENCHMARK(SavedLayoutRead)->Unit(benchmark::kMicrosecond);

void SavedLayoutLoadState(benchmark::State& state) {
    SavedFrame frame;
    if (const char* problem = frame.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    for (auto _ : state) {
        if (!frame.Manager().LoadState(kProfile, 0)) {
            state.SkipWithError("the saved layout was refused");
            return;
        }
    }
}
BENCHMARK(SavedLayoutLoadState)->Unit(benchmark::kMicrosecond);

void SavedLayoutLoadAndApply(benchmark::State& state) {
    SavedFrame frame;
    if (const char* problem = frame.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    for (auto _ : state) {
        if (!frame.Manager().LoadState(kProfile, 0)) {
            state.SkipWithError("the saved layout was refused");
            return;
        }
        frame.Manager().ApplyLoadedLayout();
    }
}
BENCHMARK(SavedLayoutLoadAndApply)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a load", 10000);
}
