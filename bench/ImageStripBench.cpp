// An image strip of 100 images of 16x15 loaded from its 24-bit bitmap and mapped to the system
// colours, set against its goal of 2 ms.

#include "ui/foundation/ToolBarImages.h"

#include "bench/RatioReporter.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "ui/customize/Install.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Times loading a 1600x15 strip into a CQXVPToolBarImages and prints the result as a multiple of 2
// ms. StripFile writes the bitmap on its first call, which LoadAndRecolour makes before its loop,
// and later calls return the same path. main installs the framework before the run and removes the
// file after it.
constexpr int kImages = 100;

// A strip in the four legacy colours and a few others, written once for the whole run.
std::string StripFile() {
    static const std::string path = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("orvane-strip-bench-" + std::to_string(::getpid()) + ".bmp");
        BITMAPINFO info{};
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 16 * kImages, -15, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const std::uint32_t palette[] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x3A6EA5, 0xF0C050};
        auto* pixels = static_cast<std::uint32_t*>(bits);
        // As 7 % 6 is 1, the index moves one colour per pixel and skips one more every 13 pixels:
        // pixel 12 takes entry 0, pixel 13 entry 2.
        for (int i = 0; i < 16 * kImages * 15; ++i)
            pixels[i] = palette[(i * 7 + i / 13) % 6];
        platform::gdi::SaveBmp(bitmap, file.string(), 24);
        DeleteObject(bitmap);
        return file.string();
    }();
    return path;
}

void LoadAndRecolour(benchmark::State& state) {
    const CString path(StripFile().c_str());
    CQXVPToolBarImages images;
    for (auto _ : state) {
        // The same object is loaded again on each pass, so a load that added to the old images
        // would count 200 and fail here.
        if (!images.LoadStr(path) || images.GetCount() != kImages)
            state.SkipWithError("the strip did not load");
    }
}

} // namespace

BENCHMARK(LoadAndRecolour)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QXVInstallFramework();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    if (t.count("LoadAndRecolour")) {
        // The divisor is 2 ms in microseconds, the unit the benchmark is registered with: 1500
        // gives 0.75x.
        const bench::Figure ratio = t.at("LoadAndRecolour") / 2000.0;
        std::printf("\nLoadAndRecolour of %d images: best %.2fx, median %.2fx the 2 ms goal%s\n", kImages,
                    ratio.best, ratio.median, ratio.median <= 1.0 ? "" : "  OVER GOAL");
    }
    // If a filter left the benchmark out, this is the first call, and it writes the file before it
    // is removed.
    std::filesystem::remove(StripFile());
    benchmark::Shutdown();
    return 0;
}
