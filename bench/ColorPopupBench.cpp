// The colour popup of 40 colours, with its automatic and other buttons, opened over a frame and
// painted once: the cells made, laid out and placed, the popup placed, then its first paint, shadow
// included; closing is not timed. The goal is 2 ms per opening; the program prints its time against
// it.

#include "bench/RatioReporter.h"
#include "platform/afx/FrameWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/User.h"
#include "ui/controls/ColorPopup.h"
#include "ui/customize/Install.h"
#include "ui/foundation/GlobalData.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColors = 40;

std::vector<COLORREF> FortyColors() {
    std::vector<COLORREF> colors;
    for (int i = 0; i < kColors; ++i)
        colors.push_back(RGB(i * 6, 255 - i * 6, (i * 37) % 256));
    return colors;
}

void BM_ColorPopupOpen(benchmark::State& state) {
    platform::kernel::Clock::SetManual(1000);
    GlobalDataInstance();
    auto* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 650, 650));
    platform::user::input::PumpUntilIdle();
    const std::vector<COLORREF> colors = FortyColors();
    for (auto _ : state) {
        auto* pPopup = new CColorPopup(colors, colors[12], L"Automatic", L"More Colors...", nullptr, {}, -1,
                                       -1, -1, RGB(0, 0, 0), 1000);
        pPopup->Create(pFrame, 200, 100, nullptr, FALSE, TRUE);
        pPopup->UpdateWindow();
        pPopup->GetMenuBar()->UpdateWindow();
        state.PauseTiming();
        if (pPopup->GetColorBar().GetColorCells().size() != static_cast<size_t>(kColors))
            state.SkipWithError("the popup did not make its 40 cells");
        pPopup->DestroyWindow();
        platform::user::input::PumpUntilIdle();
        state.ResumeTiming();
    }
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
BENCHMARK(BM_ColorPopupOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "an opening", 2000.0);
}
