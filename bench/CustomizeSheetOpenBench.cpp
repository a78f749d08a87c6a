// The customization sheet opened over a frame whose menus hold 200 commands: the catalogue collected
// from the menus, the pages made, the sheet's window with its first page (the categories and the
// commands drawn as their buttons) laid out and painted, and the frame's toolbars put in customize
// mode. Closing it is not timed. The goal is 100 ms an opening; the program prints its time against
// it.

#include "bench/RatioReporter.h"
#include "platform/afx/FrameWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/User.h"
#include "ui/customize/Install.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/foundation/GlobalData.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kMenus = 10;
constexpr int kCommandsPerMenu = 20;
constexpr UINT kFirstCommand = 40000;

// Ten menus of twenty commands each, every command with a name of its own and some a shortcut.
HMENU MakeMenu() {
    HMENU hMenu = ::CreateMenu();
    for (int m = 0; m < kMenus; ++m) {
        HMENU hPopup = ::CreatePopupMenu();
        for (int c = 0; c < kCommandsPerMenu; ++c) {
            std::wstring text = L"&Command " + std::to_wstring(m) + L"." + std::to_wstring(c);
            if (c % 4 == 0)
                text += L"\tCtrl+" + std::to_wstring(c);
            ::AppendMenuW(hPopup, MF_STRING, kFirstCommand + static_cast<UINT>(m * kCommandsPerMenu + c),
                          text.c_str());
        }
        const std::wstring title = L"Menu &" + std::to_wstring(m);
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), title.c_str());
    }
    return hMenu;
}

void BM_CustomizeSheetOpen(benchmark::State& state) {
    platform::kernel::Clock::SetManual(1000);
    GlobalDataInstance();
    auto* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 850, 650));
    pFrame->m_hMenuDefault = MakeMenu();
    platform::user::input::PumpUntilIdle();
    for (auto _ : state) {
        auto* pSheet = new CQXVPToolbarCustomize(pFrame, TRUE, 0);
        if (!pSheet->Create()) {
            delete pSheet;
            state.SkipWithError("the sheet's window could not be made");
            break;
        }
        ::RedrawWindow(pSheet->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        state.PauseTiming();
        // The sheet deletes itself as its window goes.
        pSheet->DestroyWindow();
        platform::user::input::PumpUntilIdle();
        state.ResumeTiming();
    }
    ::DestroyMenu(pFrame->m_hMenuDefault);
    pFrame->m_hMenuDefault = nullptr;
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
BENCHMARK(BM_CustomizeSheetOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "an opening", 100.0 * 1000.0);
}
