// Text speed: a window full of list labels, the way the result list redraws, on a 1920x1080
// 32-bit surface. One iteration draws 10,000 short labels with DrawText: Latin names, and names
// in six scripts (Latin, Cyrillic, Greek, CJK from a fall-back face, Hebrew and Arabic shaped and
// reordered).

#include "platform/gdi/Text.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The label grid fills this surface exactly: 12 columns of 160 pixels make 1920, and 60 rows of 18
// make 1080.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kLabels = 10000;

// Owns a top-down 32-bit bitmap and the memory DC that draws into it. The constructor keeps the
// objects it displaces from the DC, because the destructor must put them back before it deletes
// anything.
class Screen {
public:
    Screen() {
        BITMAPINFO info{};
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Rows of 32-bit pixels need no padding, so width times height times 4 covers the whole
        // bitmap, and 0xFF in each byte makes it white.
        std::memset(bits, 0xFF, static_cast<std::size_t>(kWidth) * kHeight * 4);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
    }
    ~Screen() {
        // A bitmap still selected into a DC cannot be deleted, so both old objects go back first.
        // The font is a stock object and needs no deletion.
        SelectObject(dc, oldFont);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old, oldFont;
};

std::vector<std::wstring> Labels() {
    const wchar_t* words[] = {L"share", L"docs",  L"report.txt", L"\\\\server",
                              L"12 KB", L"music", L"photo.jpg"};
    std::vector<std::wstring> labels;
    for (int i = 0; i < 64; ++i)
        labels.push_back(std::wstring(words[i % 7]) + L" " + std::to_wstring(i * 37));
    return labels;
}

// The Latin number and extension after a Hebrew or Arabic word put two writing directions into one
// label, so reordering has work to do.
std::vector<std::wstring> ScriptLabels() {
    const wchar_t* words[] = {L"\u00dcn\u00efc\u00f8d\u00e9",    L"\u041c\u043e\u0441\u043a\u0432\u0430",
                              L"\u0391\u03b8\u03ae\u03bd\u03b1", L"\u6771\u4eac",
                              L"\u05e9\u05dc\u05d5\u05dd",       L"\u0645\u0631\u062d\u0628\u0627"};
    std::vector<std::wstring> labels;
    for (int i = 0; i < 64; ++i)
        labels.push_back(std::wstring(words[i % 6]) + L" " + std::to_wstring(i * 37) + L".mp3");
    return labels;
}

void DrawLabels(benchmark::State& state, const std::vector<std::wstring>& labels) {
    Screen screen;
    const UINT format = static_cast<UINT>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) {
            // The grid has 720 cells, so 10,000 labels go over it almost 14 times. Label 725 gets
            // column 5 and row 60 % 60 = 0, the cell label 5 was drawn in.
            const int column = i % 12, row = (i / 12) % 60;
            RECT rect{column * 160, row * 18, column * 160 + 150, row * 18 + 16};
            const std::wstring& label = labels[static_cast<std::size_t>(i) % labels.size()];
            DrawTextW(screen.dc, label.c_str(), static_cast<int>(label.size()), &rect, format);
        }
        // Makes the compiler treat the pixels as read, so the drawing counts as used work.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}

void DrawTextLabels(benchmark::State& state) {
    DrawLabels(state, Labels());
}
BENCHMARK(DrawTextLabels)
    ->Arg(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX)
    ->Arg(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS)
    ->Unit(benchmark::kMillisecond);

// Uses the same labels and cell origins as DrawLabels but passes no rectangle or format, so the
// difference in time shows what DrawText's layout adds.
void TextOutLabels(benchmark::State& state) {
    Screen screen;
    const std::vector<std::wstring> labels = Labels();
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) {
            const std::wstring& label = labels[static_cast<std::size_t>(i) % labels.size()];
            TextOutW(screen.dc, (i % 12) * 160, ((i / 12) % 60) * 18, label.c_str(),
                     static_cast<int>(label.size()));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(TextOutLabels)->Unit(benchmark::kMillisecond);

void DrawScriptLabels(benchmark::State& state) {
    DrawLabels(state, ScriptLabels());
}
BENCHMARK(DrawScriptLabels)
    ->Arg(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX)
    ->Arg(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%d labels a run, goal under 50 ms:\n", kLabels);
    // The median decides the mark and the best time is only shown. A run over the goal still exits
    // with 0.
    for (const auto& [name, milliseconds] : reporter.times)
        std::printf("%-24s best %6.1f ms, median %6.1f ms%s\n", name.c_str(), milliseconds.best,
                    milliseconds.median, milliseconds.median < 50 ? "" : "  OVER GOAL");
    benchmark::Shutdown();
    return 0;
}
