// One move of the mouse while a button is dragged over a toolbar of 30 buttons in customize mode:
// the drop target reads the dragged button, the bar finds the place under the pointer, moves its
// drop marker and repaints it, and the drop source shows the cursor of the effect. Each move goes to
// another button, so the marker moves every time. The goal is 0.5 ms per move; the program prints
// its time against it.

#include "bench/RatioReporter.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/OleDropTarget.h"
#include "platform/kernel/Clock.h"
#include "platform/user/PaintApi.h"
#include "platform/user/User.h"
#include "tests/toolbars/ToolbarTestIds.h"
#include "ui/customize/Install.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarDropSource.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kButtons = 30;

void BM_ToolBarDragMove(benchmark::State& state) {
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
    CQXVPToolBar::SetCustomizeMode(TRUE);
    platform::user::input::PumpUntilIdle();

    COleDataSource data;
    CQXVPToolbarButton dragged(ID_TEST_PRINT, 7);
    dragged.PrepareDrag(data);
    COleDataObject dataObject;
    dataObject.Attach(&data);
    COleDropTarget* pTarget = COleDropTarget::FromWindow(toolBar.GetSafeHwnd());
    CQXVPToolbarDropSource& source = CQXVPToolbarDropSource::Instance();
    int iButton = 0;
    for (auto _ : state) {
        CRect rect;
        toolBar.GetItemRect(iButton, rect);
        iButton = (iButton + 7) % kButtons;
        const DROPEFFECT effect = pTarget->OnDragOver(&toolBar, &dataObject, 0, rect.CenterPoint());
        source.GiveFeedback(effect);
    }
    pTarget->OnDragLeave(&toolBar);
    dataObject.Release();
    CQXVPToolBar::SetCustomizeMode(FALSE);
    toolBar.DestroyWindow();
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
BENCHMARK(BM_ToolBarDragMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a move during a drag", 500.0);
}
