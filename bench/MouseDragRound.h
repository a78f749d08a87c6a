#pragma once
// The drag the docking benchmarks time: the button pressed at a point, then one mouse move an
// iteration going round the given points, each move handled before the next, and the button
// released at the end. A few pixels of jitter keep every move a real one.

#include "platform/user/Capture.h"
#include "platform/user/InputDriver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace bench {

// The benchmark is skipped with an error when the press begins no drag (nothing took the capture).
// bCancel ends the drag with Escape before the release, so that nothing docks.
template <std::size_t N>
void DragRound(benchmark::State& state, CPoint from, const std::array<CPoint, N>& round, int nJitter,
               bool bCancel = false) {
    namespace input = platform::user::input;
    input::MoveMouse(from);
    input::PressButton();
    input::PumpUntilIdle();
    if (GetCapture() == nullptr) {
        state.SkipWithError("the press began no drag");
        input::ReleaseButton();
        input::PumpUntilIdle();
        return;
    }
    std::size_t step = 0;
    for (auto _ : state) {
        input::MoveMouse(round[step % N] + CPoint(static_cast<int>(step % nJitter), 0));
        input::PumpUntilIdle();
        ++step;
    }
    if (bCancel) {
        input::PressKey(VK_ESCAPE);
        input::ReleaseKey(VK_ESCAPE);
    }
    input::ReleaseButton();
    input::PumpUntilIdle();
}

} // namespace bench
