// How long one mouse move takes while a floating pane is dragged over the smart-docking markers:
// the message through the input queue, the marker hit tests, the central group following the view
// and the place highlight shown or hidden. The cursor goes round between the view (central group),
// the left side marker (lit, the place highlight at the left edge), the group's top arm and a spot
// near the top edge where nothing is lit. Goal: under 1 ms a move, so that a drag follows a 1000 Hz
// mouse.

#include "MouseDragRound.h"
#include "RatioReporter.h"

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "ui/customize/Install.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SmartDockingMath.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using dockingtest::CTestDockFrame;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;

struct SmartScene {
    SmartScene() {
        platform::kernel::Clock::SetManual(9'000'000);
        CQXVPDockManager::SetDockMode(0x80);
        pFrame = CTestDockFrame::Make(CRect(0, 0, 1280, 1024), CBRS_ALIGN_ANY);
        pane.CreateWithSize(L"Output", pFrame, CSize(240, 160), TRUE, 401,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI);
        pane.EnableDocking(CBRS_ALIGN_ANY);
        pane.FloatControlBar(CRect(CPoint(520, 420), CSize(240, 160)), 0, TRUE);
        input::PumpUntilIdle();
    }
    ~SmartScene() {
        pFrame->DestroyWindow();
        input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }

    std::array<CPoint, 4> Round() const {
        CRect rectClient;
        pFrame->GetClientRect(rectClient);
        pFrame->ClientToScreen(rectClient);
        const CRect rectView = ScreenRectOf(pFrame->m_wndView);
        const CPoint ptLeft = docking::SideMarkerPos(0, rectClient, CSize(30, 43)) + CPoint(15, 21);
        const CPoint ptTopArm = docking::CentredPos(rectView, CSize(93, 93)) + CPoint(46, 12);
        return {rectView.CenterPoint() + CPoint(150, 100), ptLeft, ptTopArm,
                CPoint(rectClient.CenterPoint().x + 200, rectClient.top + 8)};
    }

    CTestDockFrame* pFrame = nullptr;
    CQXVPDockingControlBar pane;
};

void MoveOverMarkers(benchmark::State& state) {
    SmartScene scene;
    CQXVPMiniFrameWnd* pMiniFrame = scene.pane.GetParentMiniFrame();
    if (pMiniFrame == nullptr) {
        state.SkipWithError("the pane did not float");
        return;
    }
    // A pixel of jitter; Escape at the end, so that nothing docks.
    bench::DragRound(state, dockingtest::CaptionOf(*pMiniFrame), scene.Round(), 3, true);
}
BENCHMARK(MoveOverMarkers)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a mouse move", 1000);
}
