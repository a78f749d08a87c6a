// A 2003-look toolbar of 20 buttons with images painted whole, the way a toolbar paints itself on
// every WM_PAINT: its rounded face, gripper, each button's face and border and its image. The goal
// is 0.5 ms per paint; the program prints its time as a ratio of that.

#include "bench/RatioReporter.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "ui/customize/Install.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager2003.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kButtons = 20;
// A button cell holds a 16 x 15 picture drawn 3 pixels in from its left and top, which leaves 4
// pixels at the right (23 - 3 - 16) and 4 below (22 - 3 - 15).
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;

// Twenty 16 x 15 pictures, each a framed square of its own colour on the transparent magenta.
HBITMAP MakePictures() {
    const int w = 16 * kButtons, h = 15;
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down, so that bits[y * w + x] is the
    // pixel at x, y. At 32 bits a pixel the rows need no padding, and w alone is the step from row
    // to row.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    auto* bits = static_cast<std::uint32_t*>(memory);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const int i = x / 16, px = x % 16;
            const bool inside = px >= 2 && px < 14 && y >= 1 && y < 14;
            const bool edge = inside && (px == 2 || px == 13 || y == 1 || y == 13);
            // The values are 0xRRGGBB. The red part grows by 9 a picture and reaches 0x30 + 19 * 9
            // = 219 at the last, so it still fits its byte; more than 23 pictures would overflow
            // it.
            bits[y * w + x] = !inside ? 0xFF00FF : edge ? 0x202020 : (0x30 + i * 9) << 16 | 0x8040;
        }
    }
    return bitmap;
}

void BM_ToolBar2003Paint(benchmark::State& state) {
    GlobalDataInstance();
    CQXVPVisualManager2003 look;
    CQXVPToolBarImages images;
    images.SetImageSize(CSize(16, 15));
    images.SetTransparentColor(RGB(255, 0, 255));
    HBITMAP pictures = MakePictures();
    images.AddImage(pictures);
    // The bitmap from MakePictures belongs to the caller, so it is deleted here, before the timed
    // loop starts.
    DeleteObject(pictures);

    // 12 pixels at the left for the gripper, twenty cells of 23 and 4 at the right make 476; the
    // height is a cell with 2 pixels above and below, 26.
    const CRect bar(0, 0, 12 + kButtons * kButtonWidth + 4, kButtonHeight + 4);
    CDC dc;
    dc.Attach(CreateCompatibleDC(nullptr));
    CBitmap surface;
    // The depth is given outright because a bitmap made compatible with a fresh memory DC would be
    // monochrome.
    surface.Attach(CreateBitmap(bar.Width(), bar.Height(), 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&surface);

    for (auto _ : state) {
        look.PaintDockedToolBar(&dc, bar, TRUE);
        look.OnDrawBarGripper(&dc, CRect(2, 2, 10, bar.bottom - 2), TRUE, nullptr);
        CQXVPDrawState ds;
        // The image list is prepared once for all twenty buttons and ended after the last; ds
        // carries the state between the two calls, so each DrawImage has to stay between them.
        images.PrepareDrawImage(ds, CSize(0, 0), look.fadeInactiveImages);
        for (int i = 0; i < kButtons; i++) {
            // One button is highlighted and one pressed, so that a paint goes through more than
            // the regular look.
            const auto button = i == 3   ? CQXVPVisualManager::ButtonsIsHighlighted
                                : i == 7 ? CQXVPVisualManager::ButtonsIsPressed
                                         : CQXVPVisualManager::ButtonsIsRegular;
            // Button 3 spans x from 81 to 104, and the last one ends at 472, 4 short of the bar's
            // right edge.
            CRect rect(12 + i * kButtonWidth, 2, 12 + (i + 1) * kButtonWidth, 2 + kButtonHeight);
            look.OnFillButtonInterior(&dc, nullptr, rect, button);
            // The border gets a copy, so rect still places the image whatever the call does with
            // its argument.
            CRect frame = rect;
            look.OnDrawButtonBorder(&dc, nullptr, frame, button);
            images.DrawImage(&dc, rect.left + 3, rect.top + 3, i, FALSE, i == 15, FALSE, FALSE,
                             button != CQXVPVisualManager::ButtonsIsHighlighted);
        }
        images.EndDrawImage(ds);
        benchmark::ClobberMemory();
    }
    // The old bitmap goes back first, since GDI does not delete a bitmap that is selected into a
    // DC. Detach then leaves the handle to DeleteDC alone.
    dc.SelectObject(old);
    DeleteDC(dc.Detach());
}
BENCHMARK(BM_ToolBar2003Paint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QXVInstallFramework();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto paint = reporter.times.find("BM_ToolBar2003Paint");
    if (paint != reporter.times.end()) {
        // 500 is the goal of 0.5 ms in microseconds, the unit the benchmark is registered with: a
        // paint of 400 gives 0.80x.
        const bench::Figure ratio = paint->second / 500.0;
        std::printf(
            "2003-look toolbar of %d buttons with images, one whole paint / 0.5 ms: best %.2fx, median "
            "%.2fx (goal: below 1x)\n",
            kButtons, ratio.best, ratio.median);
    }
    benchmark::Shutdown();
}
