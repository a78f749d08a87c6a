// How long one step of a tasks-pane group's collapse animation takes: the animation timer's tick
// through the message queue, the pane laid out again with the group one step shorter (or taller),
// the hosted controls moved, and everything below the group's caption painted through the pane's
// off-screen buffer. The "Size" group of the tasks-pane test frame (a check box and an edit)
// collapses and expands in turn by clicks on its caption, one tick an iteration. Goal: under 2 ms a
// step, so that the animation, a tick every 30 ms, stays smooth.

#include "RatioReporter.h"

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/TasksPaneTestFrame.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/customize/Install.h"
#include "ui/frames/TasksGroup.h"

#include <benchmark/benchmark.h>

namespace {

using framestest::CTasksPaneTestFrame;
namespace input = platform::user::input;
using platform::kernel::Clock;

// A click on the group's caption, the hand resting long enough that it is no double click.
void ClickCaption(CQXVPTasksPane& pane, const CQXVPTasksGroup& group) {
    Clock::Advance(::GetDoubleClickTime() + 1);
    input::PumpUntilIdle();
    const CPoint pt = framestest::ToScreen(pane, group.m_rect.CenterPoint());
    dockingtest::Press(pt);
    dockingtest::Release();
}

void CollapseStep(benchmark::State& state) {
    Clock::SetManual(21'000'000);
    CTasksPaneTestFrame* pFrame = CTasksPaneTestFrame::Make(CSize(800, 600));
    if (pFrame == nullptr) {
        state.SkipWithError("the frame was not made");
        return;
    }
    CQXVPTasksPane& pane = pFrame->m_wndTasks;
    const CQXVPTasksGroup& group = *pane.GetGroup(framestest::kGroupControls);
    input::PumpUntilIdle();
    int nAnimations = 0;
    ClickCaption(pane, group);
    if (pane.GetAnimatedGroup() == nullptr) {
        state.SkipWithError("the click started no animation");
        pFrame->DestroyWindow();
        return;
    }
    for (auto _ : state) {
        Clock::Advance(CQXVPTasksPane::kAnimationDelay);
        input::PumpUntilIdle();
        if (pane.GetAnimatedGroup() != nullptr)
            continue;
        // The animation ended: the next click turns the group the other way.
        state.PauseTiming();
        ++nAnimations;
        ClickCaption(pane, group);
        state.ResumeTiming();
    }
    // A few steps an animation show that every iteration painted a step.
    state.counters["steps_an_animation"] =
        nAnimations > 0 ? static_cast<double>(state.iterations()) / nAnimations : 0;
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
    Clock::SetAutomatic();
}
BENCHMARK(CollapseStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "an animation step", 2000);
}
