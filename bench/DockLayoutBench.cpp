// How long the docking layout of a frame takes after the frame is resized: a 1280 x 1024 frame
// with 20 bars docked in 4 rows (two rows at the top, one at the bottom, one at the left), resized
// in turn to 1024 x 768 and back, so that every row is squeezed and then given its room again.
// FrameResizeLayout times the layout that follows the resize through the real frame, dock manager,
// dock bars, rows and bar windows; FrameResizeWithWindow adds the frame window's own resize, whose
// message starts the layout; FrameResizeArithmetic runs only the layout arithmetic, with a pane
// besides, to show what the windows cost. Goal: under 0.5 ms a layout.

#include "RatioReporter.h"

#include "tests/docking/DockSiteFixture.h"
#include "ui/customize/Install.h"
#include "ui/docking/DockLayoutMath.h"
#include "ui/docking/DockRowMath.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace docking;

constexpr int kRowThickness = 26;
constexpr int kBarsPerRow = 5;

struct DockRow {
    std::vector<RowBarSpan> bars;
};

struct DockSide {
    DWORD align;
    std::vector<DockRow> rows;
    CRect rect;
};

std::vector<DockSide> MakeSides() {
    auto row = [] {
        DockRow r;
        for (int i = 0; i < kBarsPerRow; ++i)
            r.bars.push_back({i * 230, 220, i * 230, 220, 40, true});
        return r;
    };
    return {{CBRS_ALIGN_TOP, {row(), row()}, {}},
            {CBRS_ALIGN_BOTTOM, {row()}, {}},
            {CBRS_ALIGN_LEFT, {row()}, {}},
            {CBRS_ALIGN_RIGHT, {}, {}}};
}

// One layout of the frame at its new client size: the edges first, then every row of a dock bar
// whose length changed fits its bars to the new length.
void LayOut(std::vector<DockSide>& sides, const CRect& client) {
    std::vector<DockedEdgeBar> edges;
    for (const DockSide& side : sides) {
        std::vector<DockRowExtent> rows(side.rows.size(), DockRowExtent{kRowThickness, true});
        int thickness = CalcDockBarThickness(rows);
        edges.push_back({side.align, CSize(thickness, thickness), false, true});
    }
    edges.push_back({CBRS_ALIGN_LEFT, CSize(200, 0), true, false});
    DockedEdgeLayout layout = LayoutDockedEdges(client, edges);
    for (std::size_t s = 0; s < sides.size(); ++s) {
        DockSide& side = sides[s];
        std::vector<RowResize> resizes = CalcRowResizes(side.rect, layout.bars[s], side.align);
        side.rect = layout.bars[s];
        for (const RowResize& resize : resizes)
            for (DockRow& row : side.rows)
                RepositionBars(resize, row.bars);
    }
}

void FrameResizeArithmetic(benchmark::State& state) {
    std::vector<DockSide> sides = MakeSides();
    LayOut(sides, CRect(0, 0, 1280, 1024));
    LayOut(sides, CRect(0, 0, 1024, 768));
    const RowBarSpan& last = sides[0].rows[0].bars.back();
    if (last.End() > 1024 || last.length == last.rememberedLength) {
        state.SkipWithError("the narrower frame did not squeeze the top row");
        return;
    }
    LayOut(sides, CRect(0, 0, 1280, 1024));
    bool small = true;
    for (auto _ : state) {
        LayOut(sides, small ? CRect(0, 0, 1024, 768) : CRect(0, 0, 1280, 1024));
        small = !small;
        benchmark::DoNotOptimize(sides.data());
    }
}
BENCHMARK(FrameResizeArithmetic)->Unit(benchmark::kMicrosecond);

// Runs a frame of 20 docked bars resized in turn; withWindowResize also times the frame window's own
// resize (the window system makes its surface anew), else only the docking layout that follows it.
void ResizeDockedFrame(benchmark::State& state, bool withWindowResize) {
    auto* pFrame = docktest::MakeFrame(1280, 1024);
    if (pFrame == nullptr) {
        state.SkipWithError("the frame could not be made");
        return;
    }
    struct RowPlace {
        DWORD side;
        int top; // of the row, in the dock bar's client area
    };
    const RowPlace rows[] = {
        {CBRS_ALIGN_TOP, 0}, {CBRS_ALIGN_TOP, kRowThickness}, {CBRS_ALIGN_BOTTOM, 0}, {CBRS_ALIGN_LEFT, 0}};
    std::vector<std::unique_ptr<docktest::SizedBar>> bars;
    UINT nID = 100;
    for (const RowPlace& row : rows) {
        CQXVPDockBar* pDockBar = pFrame->m_dockManager.FindDockBar(row.side, TRUE);
        const bool horizontal = IsHorizontalAlign(row.side);
        const int length = horizontal ? 220 : 150;
        for (int i = 0; i < kBarsPerRow; ++i) {
            bars.push_back(std::make_unique<docktest::SizedBar>(length, kRowThickness, 40));
            docktest::SizedBar& bar = *bars.back();
            bar.CreateIn(pFrame, nID++, L"bar");
            const int along = i * (length + 10);
            const CRect rect = horizontal ? CRect(along, row.top, along + length, row.top + kRowThickness)
                                          : CRect(row.top, along, row.top + kRowThickness, along + length);
            docktest::DockInto(pDockBar, bar, 4, &rect);
        }
    }
    docktest::ResizeClient(*pFrame, 1024, 768);
    const CRect last = docktest::RectInFrame(*bars[kBarsPerRow - 1], *pFrame);
    if (last.right > 1024 || last.Width() == 220) {
        state.SkipWithError("the narrower frame did not squeeze the top row");
    }
    bool small = false;
    for (auto _ : state) {
        if (withWindowResize) {
            docktest::ResizeClient(*pFrame, small ? 1024 : 1280, small ? 768 : 1024);
        } else {
            state.PauseTiming();
            pFrame->m_dockManager.EnableLayout(FALSE);
            docktest::ResizeClient(*pFrame, small ? 1024 : 1280, small ? 768 : 1024);
            pFrame->m_dockManager.EnableLayout(TRUE);
            state.ResumeTiming();
            pFrame->AdjustDockingLayout();
        }
        small = !small;
    }
    pFrame->DestroyWindow();
}

void FrameResizeLayout(benchmark::State& state) {
    ResizeDockedFrame(state, false);
}
BENCHMARK(FrameResizeLayout)->Unit(benchmark::kMicrosecond);

void FrameResizeWithWindow(benchmark::State& state) {
    ResizeDockedFrame(state, true);
}
BENCHMARK(FrameResizeWithWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    return bench::RunAgainstGoal(argc, argv, "a layout", 500);
}
