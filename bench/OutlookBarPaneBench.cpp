// One scroll step of an outlook bar pane of 30 large buttons, down and back up in turn: the offset
// moved, the buttons and scroll buttons laid out again and the pane painted. The goal is 1 ms a
// step; the program prints its time against it.

#include "bench/RatioReporter.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/FrameWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/User.h"
#include "ui/customize/Install.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/OutlookBarPane.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kButtons = 30;

void BM_OutlookPaneScrollStep(benchmark::State& state) {
    platform::kernel::Clock::SetManual(1000);
    GlobalDataInstance();
    CClientDC dcScreen(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, 32, 32);
    CQXVPOutlookBarPane::AddSharedImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    auto* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 450, 650));
    CQXVPOutlookBarPane pane;
    pane.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 700, 0);
    pane.MoveWindow(CRect(0, 0, 180, 500));
    for (int b = 0; b < kButtons; ++b)
        pane.AddButtonImage(0, (L"Item " + std::to_wstring(b + 1)).c_str(), 33000 + static_cast<UINT>(b));
    platform::user::input::PumpUntilIdle();
    bool bDown = true;
    for (auto _ : state) {
        if (bDown)
            pane.ScrollDown();
        else
            pane.ScrollUp();
        bDown = !bDown;
    }
    pane.DestroyWindow();
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
BENCHMARK(BM_OutlookPaneScrollStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a scroll step", 1000.0);
}
