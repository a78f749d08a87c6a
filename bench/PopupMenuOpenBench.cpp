// A popup menu of 30 items opened over a frame and painted once: the import of its menu, the layout
// of its items, its placement and its first paint, shadow included, then its closing. The goal is
// 2 ms per opening; the program prints its time against it.

#include "bench/RatioReporter.h"
#include "platform/afx/FrameWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "ui/customize/Install.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/PopupMenu.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kItems = 30;

HMENU ThirtyItems() {
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < kItems; ++i) {
        if (i % 8 == 7) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring text = L"&Command " + std::to_wstring(i) + L"\tCtrl+" + std::to_wstring(i % 10);
        ::AppendMenuW(hMenu, MF_STRING | (i % 5 == 4 ? MF_CHECKED : 0u), 1000 + static_cast<UINT>(i),
                      text.c_str());
    }
    return hMenu;
}

void BM_PopupMenuOpen(benchmark::State& state) {
    platform::kernel::Clock::SetManual(1000);
    GlobalDataInstance();
    auto* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 650, 650));
    platform::user::input::PumpUntilIdle();
    for (auto _ : state) {
        auto* pPopup = new CQXVPPopupMenu;
        pPopup->Create(pFrame, 200, 100, ThirtyItems(), FALSE, TRUE);
        pPopup->UpdateWindow();
        pPopup->GetMenuBar()->UpdateWindow();
        state.PauseTiming();
        pPopup->DestroyWindow();
        platform::user::input::PumpUntilIdle();
        state.ResumeTiming();
    }
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
BENCHMARK(BM_PopupMenuOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "an opening", 2000.0);
}
