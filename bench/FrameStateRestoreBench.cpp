// How long a frame takes to get its whole saved user-interface state back when it is made: the
// frame test frame (menu bar, three toolbars, two docking panes) saves its state through the
// workspace to a registry of the benchmark's own, with a toolbar short of a button, one floating
// and one hidden, a pane floating and the frame moved. A frame made while the workspace exists loads
// its state itself, as the program's does: FrameCreateAndRestore times that, which is what a user
// waits for when the program starts; FrameStateLoad times the workspace's load alone, run again
// into a frame already made. Goal: under 20 ms.

#include "RatioReporter.h"
#include "TemporaryStore.h"

#include "platform/afx/WinApp.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/FrameTestFrame.h"
#include "ui/customize/Install.h"
#include "ui/frames/Workspace.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using framestest::CFrameTestFrame;

const CRect kFrameRect(40, 40, 1000, 720);

// The application and its workspace, with a saved state to restore.
class SavedState {
public:
    SavedState() {
        m_app.SetRegistryKey(L"Orvane");
        m_workspace.SetRegistryBase(L"Settings");
        CFrameTestFrame* pFrame = CFrameTestFrame::Make(kFrameRect);
        if (pFrame == nullptr)
            return;
        pFrame->m_wndStandard.RemoveButton(0);
        pFrame->m_wndSearch.ShowControlBar(FALSE, FALSE, FALSE);
        pFrame->m_wndFormat.FloatControlBar(CRect(500, 400, 600, 440));
        pFrame->m_paneResults.FloatControlBar(CRect(300, 600, 620, 760));
        pFrame->SetWindowPos(nullptr, 60, 50, 980, 700, SWP_NOZORDER | SWP_NOACTIVATE);
        platform::user::input::PumpUntilIdle();
        m_bSaved = m_workspace.SaveStateDefault(&pFrame->GetFrameImpl());
        pFrame->DestroyWindow();
        platform::user::input::PumpUntilIdle();
    }

    const char* Problem() const { return m_bSaved ? nullptr : "the frame's state could not be saved"; }
    CQXVPWorkspace& Workspace() { return m_workspace; }

private:
    bench::TemporaryStore m_store;
    CWinApp m_app{L"Orvane"};
    CQXVPWorkspace m_workspace{TRUE};
    BOOL m_bSaved = FALSE;
};

// Whether the frame came back as it was saved (the Format toolbar floating, the Search toolbar
// hidden); the frame is gone afterwards.
bool RestoredThenDestroyed(CFrameTestFrame* pFrame) {
    const bool bRestored = pFrame->m_wndFormat.IsFloating() && !pFrame->m_wndSearch.IsVisible();
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
    return bRestored;
}

void FrameStateLoad(benchmark::State& state) {
    SavedState saved;
    if (const char* problem = saved.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        CFrameTestFrame* pFrame = CFrameTestFrame::Make(kFrameRect);
        state.ResumeTiming();
        saved.Workspace().LoadState(pFrame);
        platform::user::input::PumpUntilIdle();
        state.PauseTiming();
        if (!RestoredThenDestroyed(pFrame)) {
            state.SkipWithError("the saved state did not come back");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(FrameStateLoad)->Unit(benchmark::kMicrosecond);

void FrameCreateAndRestore(benchmark::State& state) {
    SavedState saved;
    if (const char* problem = saved.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    for (auto _ : state) {
        CFrameTestFrame* pFrame = CFrameTestFrame::Make(kFrameRect);
        platform::user::input::PumpUntilIdle();
        state.PauseTiming();
        if (!RestoredThenDestroyed(pFrame)) {
            state.SkipWithError("the saved state did not come back");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(FrameCreateAndRestore)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a restore", 20000);
}
