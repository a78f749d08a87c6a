// The draw manager's effects over a 1920x1080 32-bit surface, each set against memset of the
// same bytes measured in the same run.

#include "ui/foundation/DrawManager.h"

#include "bench/RatioReporter.h"
#include "platform/gdi/Gdi.h"
#include "ui/customize/Install.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Times full-screen fills, highlights, graying and a shadow drawn through CQXVPDrawManager, then
// prints each as a multiple of a memset's time. An effect builds its own Surface and manager
// before the loop, so only the drawing call is timed. main looks the times up in the RatioReporter
// by benchmark name, so the registered functions and the strings in main must agree.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

// A memory DC on a 32-bit DIB section, painted with a pattern so that no effect meets one colour.
class Surface {
public:
    Surface() {
        BITMAPINFO info{};
        // The negative height makes the rows run top-down, so bits points at the top left pixel.
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc.Attach(CreateCompatibleDC(nullptr));
        old = SelectObject(dc, bitmap);
        auto* pixels = static_cast<std::uint32_t*>(bits);
        // The multiplier throws neighbouring pixels far apart in colour and the mask clears the
        // top byte: pixel 0 is 0, pixel 1 is 0x9E3779B1 cut to 0x3779B1.
        for (std::size_t i = 0; i < kBytes / 4; ++i)
            pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    }
    // The old bitmap goes back first because GDI does not delete a bitmap still selected into a
    // DC. Detach empties the CDC, so its own destructor does not delete the DC a second time.
    ~Surface() {
        SelectObject(dc, old);
        DeleteDC(dc.Detach());
        DeleteObject(bitmap);
    }
    HBITMAP bitmap;
    void* bits = nullptr;
    CDC dc;
    HGDIOBJ old;
};

const CRect kWhole(0, 0, kWidth, kHeight);

void Memset(benchmark::State& state) {
    // The vector zeroes its bytes here, so the memory is already touched when timing starts.
    std::vector<std::uint8_t> buffer(kBytes);
    for (auto _ : state) {
        std::memset(buffer.data(), 0x5A, kBytes);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

void FillGradientHorizontal(benchmark::State& state) {
    Surface s;
    // Declared after s and so destroyed before it, while the DC it was given still exists.
    CQXVPDrawManager dm(s.dc);
    for (auto _ : state)
        dm.FillGradient(kWhole, RGB(10, 36, 106), RGB(166, 202, 240), TRUE);
}

void FillGradientVertical(benchmark::State& state) {
    Surface s;
    CQXVPDrawManager dm(s.dc);
    for (auto _ : state)
        dm.FillGradient(kWhole, RGB(10, 36, 106), RGB(166, 202, 240), FALSE);
}

void FillGradientSlanted(benchmark::State& state) {
    Surface s;
    CQXVPDrawManager dm(s.dc);
    for (auto _ : state)
        dm.FillGradient4(kWhole, RGB(10, 36, 106), RGB(166, 202, 240), 45);
}

void HighlightTowardHighlight(benchmark::State& state) {
    Surface s;
    CQXVPDrawManager dm(s.dc);
    // Nothing repaints the surface between iterations, so a pass after the first works on what the
    // one before left.
    for (auto _ : state)
        dm.HighlightRect(kWhole);
}

void HighlightLightenSkipping(benchmark::State& state) {
    Surface s;
    CQXVPDrawManager dm(s.dc);
    for (auto _ : state)
        dm.HighlightRect(kWhole, 130, RGB(212, 208, 200));
}

void GrayRectWhole(benchmark::State& state) {
    Surface s;
    CQXVPDrawManager dm(s.dc);
    for (auto _ : state)
        dm.GrayRect(kWhole, -1, RGB(212, 208, 200));
}

void DrawShadowWhole(benchmark::State& state) {
    Surface s;
    CQXVPDrawManager dm(s.dc);
    // The rectangle ends at 1914x1074, leaving 6 pixels at the right and bottom for a shadow of
    // depth 6.
    for (auto _ : state)
        dm.DrawShadow(CRect(0, 0, kWidth - 6, kHeight - 6), 6, 100, 75);
}

} // namespace

BENCHMARK(Memset)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillGradientHorizontal)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillGradientVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillGradientSlanted)->Unit(benchmark::kMicrosecond);
BENCHMARK(HighlightTowardHighlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(HighlightLightenSkipping)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrayRectWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawShadowWhole)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QXVInstallFramework();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    std::printf("\nRatios against memset of the same %dx%d 32-bit bytes:\n", kWidth, kHeight);
    for (const char* name :
         {"FillGradientHorizontal", "FillGradientVertical", "FillGradientSlanted", "HighlightTowardHighlight",
          "HighlightLightenSkipping", "GrayRectWhole", "DrawShadowWhole"}) {
        if (!t.count(name) || !t.count("Memset"))
            continue;
        const bench::Figure r = t.at(name) / t.at("Memset");
        // The median alone decides the mark: best 3.8 with median 4.2 prints OVER GOAL. The exit
        // code stays 0 either way.
        std::printf("%-26s best %5.2fx, median %5.2fx Memset (goal <= 4.0x)%s\n", name, r.best, r.median,
                    r.median <= 4.0 ? "" : "  OVER GOAL");
    }
    benchmark::Shutdown();
    return 0;
}
