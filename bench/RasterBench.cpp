// Raster speed on a 1920x1080 32-bit surface, each drawing call set against memset or memcpy of
// the same bytes measured in the same run.

#include "platform/gdi/Gdi.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Times fills, copies, blends and gradients over a full-screen surface and prints four of them as
// multiples of a plain memory operation on the same number of bytes. Each benchmark sets up its
// buffers or surfaces before its timed loop, so the loop holds little but the call being measured.
// The reporter gathers the times by benchmark name, and once the runs are over main looks the
// names up there and divides each drawing time by its baseline.
constexpr int kWidth = 1920, kHeight = 1080;
// The cast comes first so that the whole product is formed in size_t: 1920 * 1080 * 4 = 8,294,400.
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

class Surface {
public:
    Surface() {
        BITMAPINFO info{};
        // The negative height stores the rows from the top down. At 32 bits a pixel the rows need
        // no padding, so bits points to exactly kBytes bytes.
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        // Writing every byte now brings the pages into memory before any timed loop touches them.
        std::memset(bits, 0x40, kBytes);
    }
    ~Surface() {
        // A bitmap must not be deleted while a DC still has it selected, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HBITMAP bitmap;
    void* bits = nullptr;
    HDC dc;
    HGDIOBJ old;
};

void Memset(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(kBytes);
    for (auto _ : state) {
        std::memset(buffer.data(), 0x5A, kBytes);
        // These two calls keep the compiler from dropping a memset whose result nothing reads.
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

void Memcpy(benchmark::State& state) {
    std::vector<std::uint8_t> from(kBytes, 1), to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void FillRectSolid(benchmark::State& state) {
    Surface s;
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state)
        FillRect(s.dc, &all, brush);
    DeleteObject(brush);
}

void BitBltSrcCopy(benchmark::State& state) {
    Surface from, to;
    for (auto _ : state)
        BitBlt(to.dc, 0, 0, kWidth, kHeight, from.dc, 0, 0, SRCCOPY);
}

void PatBltPatInvert(benchmark::State& state) {
    Surface s;
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // PATINVERT XORs the selected brush with the surface, so each pixel is read as well as
    // written.
    HGDIOBJ old = SelectObject(s.dc, brush);
    for (auto _ : state)
        PatBlt(s.dc, 0, 0, kWidth, kHeight, PATINVERT);
    SelectObject(s.dc, old);
    DeleteObject(brush);
}

void AlphaBlendPerPixel(benchmark::State& state) {
    Surface from, to;
    auto* px = static_cast<std::uint32_t*>(from.bits);
    // All four bytes are equal, so no colour exceeds its alpha, as the premultiplied source of
    // AC_SRC_ALPHA requires. Pixel 128 is 0x80808080, and pixel 256 starts again at 0.
    for (std::size_t i = 0; i < kBytes / 4; ++i)
        px[i] = static_cast<std::uint32_t>((i & 0xFF) * 0x01010101u);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state)
        AlphaBlend(to.dc, 0, 0, kWidth, kHeight, from.dc, 0, 0, kWidth, kHeight, blend);
}

// Two triangles over the whole surface, each pixel a blend of its corners' colours.
void GradientFillTriangles(benchmark::State& state) {
    Surface s;
    // Channels are 16 bits wide with the 8-bit value in the high byte, so 0xFF00 is full strength.
    // The triangles share the diagonal from corner 0 to corner 2.
    TRIVERTEX corners[4] = {{0, 0, 0xFF00, 0, 0, 0},
                            {kWidth, 0, 0, 0xFF00, 0, 0},
                            {kWidth, kHeight, 0, 0, 0xFF00, 0},
                            {0, kHeight, 0xFF00, 0xFF00, 0xFF00, 0}};
    GRADIENT_TRIANGLE halves[2] = {{0, 1, 2}, {0, 2, 3}};
    for (auto _ : state)
        GradientFill(s.dc, corners, 4, halves, 2, GRADIENT_FILL_TRIANGLE);
}

} // namespace

BENCHMARK(Memset)->Unit(benchmark::kMicrosecond);
BENCHMARK(Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillRectSolid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BitBltSrcCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(PatBltPatInvert)->Unit(benchmark::kMicrosecond);
BENCHMARK(AlphaBlendPerPixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(GradientFillTriangles)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    auto ratio = [&](const char* name, const char* base, double goal) {
        // A command-line filter can leave either benchmark out; its line is then skipped, where
        // at() would throw.
        if (!t.count(name) || !t.count(base))
            return;
        // Medians of 1400 and 1000 microseconds give 1.40x, which meets a goal of 1.5.
        const bench::Figure r = t.at(name) / t.at(base);
        std::printf("%-20s best %5.2fx, median %5.2fx %s (goal <= %.1fx)%s\n", name, r.best, r.median, base,
                    goal, r.median <= goal ? "" : "  OVER GOAL");
    };
    std::printf("\nRatios on a %dx%d 32-bit surface:\n", kWidth, kHeight);
    ratio("FillRectSolid", "Memset", 1.5);
    ratio("BitBltSrcCopy", "Memcpy", 1.5);
    ratio("PatBltPatInvert", "Memset", 4.0);
    ratio("AlphaBlendPerPixel", "Memset", 4.0);
    benchmark::Shutdown();
    return 0;
}
