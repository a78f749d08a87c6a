// How long one frame of an auto-hidden pane's slide takes: the slide timer's tick through the
// message queue, the pane and its slider moved one step, and everything the move uncovers painted
// (the pane with its tree, the slider, the view behind). The tree pane of the four-pane test frame
// is pinned to its strip and slides out and back in turn, one tick an iteration. Goal: under 2 ms a
// frame, so that the twelve frames of a slide stay smooth.

#include "RatioReporter.h"

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/docking/PaneTestFrame.h"
#include "ui/customize/Install.h"
#include "ui/docking/DockManager.h"

#include <benchmark/benchmark.h>

namespace {

using dockingtest::CPaneTestFrame;
namespace input = platform::user::input;
using platform::kernel::Clock;

void SlideFrame(benchmark::State& state) {
    Clock::SetManual(9'000'000);
    CPaneTestFrame* pFrame = CPaneTestFrame::Make(CSize(1000, 700));
    pFrame->m_dockManager.EnableAutoHideBars(CBRS_ALIGN_ANY);
    CQXVPDockingControlBar& pane = pFrame->m_paneTree;
    input::PumpUntilIdle();
    if (pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE) == nullptr) {
        state.SkipWithError("the pane did not go to its strip");
        pFrame->DestroyWindow();
        return;
    }
    input::PumpUntilIdle();
    BOOL bOut = TRUE;
    int nSlides = 0;
    pane.BeginSlide(bOut, TRUE);
    for (auto _ : state) {
        Clock::Advance(10);
        input::PumpUntilIdle();
        if (pane.IsSliding())
            continue;
        // The slide ended: the next one goes the other way.
        state.PauseTiming();
        bOut = !bOut;
        ++nSlides;
        pane.BeginSlide(bOut, TRUE);
        state.ResumeTiming();
    }
    // About a dozen frames a slide shows that every iteration moved the pane.
    state.counters["frames_a_slide"] = nSlides > 0 ? static_cast<double>(state.iterations()) / nSlides : 0;
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
    Clock::SetAutomatic();
}
BENCHMARK(SlideFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a frame of the slide", 2000);
}
