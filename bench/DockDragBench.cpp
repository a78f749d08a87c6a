// How long one mouse move takes while a bar is dragged in the outline mode: the message through the
// input queue, the hit tests for where a drop would dock, and the outline erased and drawn again on
// the desktop overlay. A docked bar and a floating frame are each dragged over a 1280 x 1024 frame
// with bars on every side, the cursor going round between the view, the edges and the bars, so that
// the outline switches between the floating size and docked places. Goal: under 1 ms a move, so that
// a drag follows a 1000 Hz mouse.

#include "MouseDragRound.h"
#include "RatioReporter.h"

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "ui/customize/Install.h"
#include "ui/docking/MiniFrameWnd.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using dockingtest::CTestBar;
using dockingtest::CTestDockFrame;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;

constexpr UINT kDockBarIds[] = {0xE81B, 0xE81E, 0xE81C, 0xE81D}; // top, bottom, left, right

// A frame filling the screen with three bars on each side, and one bar floating.
struct DragScene {
    DragScene() {
        platform::kernel::Clock::SetManual(9'000'000);
        CQXVPDockManager::s_dockMode = 2;
        pFrame = CTestDockFrame::Make(CRect(0, 0, 1280, 1024), CBRS_ALIGN_ANY);
        UINT nID = 400;
        for (const UINT nDockBarID : kDockBarIds) {
            for (int i = 0; i < 3; ++i) {
                bars.push_back(std::make_unique<CTestBar>(RGB(40 * i, 90, 160), CSize(180, 26)));
                bars.back()->CreateIn(pFrame, ++nID, L"Bar");
                pFrame->m_dockManager.DockControlBar(bars.back().get(), nDockBarID);
            }
        }
        floating = std::make_unique<CTestBar>(RGB(40, 120, 150), CSize(190, 60));
        floating->CreateIn(pFrame, ++nID, L"Floating");
        pFrame->m_dockManager.DockControlBar(floating.get(), kDockBarIds[0]);
        floating->FloatControlBar(CRect(CPoint(500, 400), floating->m_size), 0, TRUE);
        pFrame->RecalcLayout();
        input::PumpUntilIdle();
    }
    ~DragScene() {
        pFrame->DestroyWindow();
        input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }

    // The cursor's round: over the view, by the top edge, over a docked bar, by the left edge.
    std::array<CPoint, 4> Round() const {
        const CRect rectFrame = ScreenRectOf(*pFrame);
        const CRect rectBar = ScreenRectOf(*bars.front());
        return {rectFrame.CenterPoint(), CPoint(rectFrame.CenterPoint().x, rectFrame.top + 40),
                rectBar.CenterPoint(), CPoint(rectFrame.left + 30, rectFrame.CenterPoint().y)};
    }

    CTestDockFrame* pFrame = nullptr;
    std::vector<std::unique_ptr<CTestBar>> bars;
    std::unique_ptr<CTestBar> floating;
};

void DragDockedBar(benchmark::State& state) {
    DragScene scene;
    const CRect rectBar = ScreenRectOf(*scene.bars.front());
    bench::DragRound(state, CPoint(rectBar.left + 5, rectBar.CenterPoint().y), scene.Round(), 7);
}
BENCHMARK(DragDockedBar)->Unit(benchmark::kMicrosecond);

void DragFloatingFrame(benchmark::State& state) {
    DragScene scene;
    CQXVPMiniFrameWnd* pMiniFrame = scene.floating->GetParentMiniFrame();
    if (pMiniFrame == nullptr) {
        state.SkipWithError("the bar did not float");
        return;
    }
    bench::DragRound(state, dockingtest::CaptionOf(*pMiniFrame), scene.Round(), 7);
}
BENCHMARK(DragFloatingFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a mouse move", 1000);
}
