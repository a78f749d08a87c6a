// A docked-style toolbar of 30 buttons (images of the program's strip, separators between groups)
// laid out again and painted: wrapping, measuring and placing every button, then the off-screen
// paint of the whole bar. The goal is 1 ms per re-layout and paint; the program prints its time
// against it.

#include "bench/RatioReporter.h"
#include "platform/afx/FrameWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/PaintApi.h"
#include "platform/user/User.h"
#include "tests/toolbars/ToolbarTestIds.h"
#include "ui/customize/Install.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kButtons = 30;

void BM_ToolBarLayoutAndPaint(benchmark::State& state) {
    platform::kernel::Clock::SetManual(1000);
    GlobalDataInstance();
    CQXVPToolBar::GetImages()->Load(IDB_TEST_TOOLBAR);
    auto* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 1050, 250));
    CQXVPToolBar toolBar;
    toolBar.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC);
    for (int i = 0; i < kButtons; ++i) {
        if (i % 6 == 5) {
            toolBar.InsertSeparator();
            continue;
        }
        toolBar.InsertButton(
            std::make_unique<CQXVPToolbarButton>(ID_TEST_NEW + static_cast<UINT>(i % 12), i % 12));
    }
    toolBar.RecalcLayout();
    platform::user::input::PumpUntilIdle();
    for (auto _ : state) {
        toolBar.RecalcLayout();
        ::RedrawWindow(toolBar.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    toolBar.DestroyWindow();
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
BENCHMARK(BM_ToolBarLayoutAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a re-layout and paint", 1000.0);
}
