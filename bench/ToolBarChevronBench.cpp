// The chevron's popup of a narrow toolbar that hides 20 of its buttons, opened over a frame and
// painted once: the items made from the hidden buttons, the toolbar options after them, the layout
// and placement of the popup and its first paint, then its closing. The goal is 2 ms per opening; the
// program prints its time against it.

#include "bench/RatioReporter.h"
#include "platform/afx/FrameWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/User.h"
#include "tests/toolbars/ToolbarTestIds.h"
#include "ui/customize/Install.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kShown = 4;
constexpr int kHidden = 20;

void BM_ChevronPopupOpen(benchmark::State& state) {
    platform::kernel::Clock::SetManual(1000);
    GlobalDataInstance();
    CQXVPToolBar::GetImages()->Load(IDB_TEST_TOOLBAR);
    auto* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 650, 650));
    CQXVPToolBar toolBar;
    toolBar.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE900);
    for (int i = 0; i < kShown + kHidden; ++i) {
        // The commands with a name of a word or two, as a toolbar's are.
        const UINT nID = ID_TEST_NEW + static_cast<UINT>(i % (ID_TEST_HELP - ID_TEST_NEW + 1));
        toolBar.InsertButton(std::make_unique<CQXVPToolbarButton>(nID, i % 12));
    }
    toolBar.EnableCustomizeButton(TRUE, 33100, L"Customize...");
    toolBar.RecalcLayout();
    // Room for a few buttons and the chevron: the rest go into the chevron.
    const int nWidth = kShown * toolBar.GetButtonSize().cx + toolBar.GetButtonSize().cx / 2;
    toolBar.SetWindowPos(nullptr, 0, 0, nWidth, toolBar.GetButtonSize().cy + 2,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    platform::user::input::PumpUntilIdle();
    CCustomizeButton* pChevron = toolBar.GetCustomizeButton();
    if (pChevron == nullptr || static_cast<int>(pChevron->GetInvisibleButtons().size()) < kHidden) {
        state.SkipWithError("the narrow bar does not hide 20 buttons");
        return;
    }
    for (auto _ : state) {
        pChevron->OpenPopupMenu();
        CQXVPPopupMenu* pPopup = pChevron->GetPopupMenu();
        pPopup->UpdateWindow();
        pPopup->GetMenuBar()->UpdateWindow();
        state.PauseTiming();
        pPopup->DestroyWindow();
        platform::user::input::PumpUntilIdle();
        state.ResumeTiming();
    }
    toolBar.DestroyWindow();
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
BENCHMARK(BM_ChevronPopupOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "an opening", 2000.0);
}
