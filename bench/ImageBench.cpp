// Image speed: a list view repaint draws one small image-list entry per row, and toolbars load
// their strips from bitmap files. Each is set against the plain blit or copy of the same pixels.

#include "platform/gdi/BmpCodec.h"
#include "platform/gdi/ImageListApi.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Compares drawing a 16x16 image-list entry with a BitBlt of that size, and decoding a 1024x768
// bitmap file with a memcpy of as many 32-bit pixels. A Target, a DIB section selected into its
// own DC, serves as blit source, as destination and as the strip that fills the image list. Setup
// stays outside the timing loops, and main pairs each benchmark with its baseline by registered
// name.
class Target {
public:
    Target(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        std::memset(bits, 0x40, static_cast<std::size_t>(width) * height * 4);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Target() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
};

// A list of 16 x 16 images: a masked one (0) and one with alpha (1).
class List {
public:
    List() : strip(32, 16) {
        BITMAP bm{};
        // GetObject gives the address of the DIB section's pixels, which Target does not keep.
        GetObject(strip.bitmap, sizeof bm, &bm);
        auto* pixels = static_cast<std::uint32_t*>(bm.bmBits);
        // i % 32 is the column. Left of column 16, every third pixel gets 0x404040, the colour
        // masked out below; as 32 % 3 is 2, these start at column 0 in row 0 but column 1 in row
        // 1. The right half gets 0x80 in its alpha byte.
        for (int i = 0; i < 32 * 16; ++i)
            pixels[i] = (i % 32 < 16) ? ((i % 3) ? 0x0080C0u : 0x404040u) : 0x80406080u;
        list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
        // The 32-pixel strip is cut at the list's width of 16, which gives the two entries.
        ImageList_AddMasked(list, strip.bitmap, RGB(0x40, 0x40, 0x40));
    }
    ~List() { ImageList_Destroy(list); }
    Target strip;
    HIMAGELIST list;
};

void BitBlt16(benchmark::State& state) {
    Target from(16, 16), to(256, 256);
    // Same size and position as the image-list draws, so all three cover the same 256 pixels.
    for (auto _ : state)
        BitBlt(to.dc, 8, 8, 16, 16, from.dc, 0, 0, SRCCOPY);
}

void ImageListTransparent(benchmark::State& state) {
    List images;
    Target to(256, 256);
    for (auto _ : state)
        ImageList_Draw(images.list, 0, to.dc, 8, 8, ILD_TRANSPARENT);
}

void ImageListSelected(benchmark::State& state) {
    List images;
    Target to(256, 256);
    for (auto _ : state)
        ImageList_Draw(images.list, 0, to.dc, 8, 8, ILD_SELECTED);
}

void Memcpy1024x768(benchmark::State& state) {
    std::vector<BYTE> from(1024 * 768 * 4, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void DecodeBmp1024x768(benchmark::State& state) {
    auto surface = platform::gdi::Surface::Create(1024, 768, platform::gdi::PixelFormat::Bgra32);
    // Encoded once, so the loop times decoding alone. At 24 bits the file holds 2,359,296 bytes of
    // pixels, while the memcpy baseline moves 3,145,728.
    const std::vector<BYTE> file = platform::gdi::EncodeBmpFile(*surface, 24);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::gdi::DecodeBmpFile(file));
}

} // namespace

BENCHMARK(BitBlt16)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImageListTransparent)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImageListSelected)->Unit(benchmark::kMicrosecond);
BENCHMARK(Memcpy1024x768)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeBmp1024x768)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    auto ratio = [&](const char* name, const char* base) {
        // A --benchmark_filter can leave out the benchmark or its baseline, and then there is no
        // ratio to print.
        if (t.count(name) && t.count(base)) {
            const bench::Figure r = t.at(name) / t.at(base);
            std::printf("%-22s best %6.2fx, median %6.2fx %s\n", name, r.best, r.median, base);
        }
    };
    std::printf("\nRatios:\n");
    ratio("ImageListTransparent", "BitBlt16");
    ratio("ImageListSelected", "BitBlt16");
    ratio("DecodeBmp1024x768", "Memcpy1024x768");
    benchmark::Shutdown();
    return 0;
}
