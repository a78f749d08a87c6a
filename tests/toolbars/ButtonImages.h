#pragma once
// An image strip for button tests: 16 x 15 images, each a solid square of its own colour inside a
// one-pixel frame of the transparent colour, and the canvas the buttons are drawn on.

#include "tests/gdi/Canvas.h"
#include "ui/foundation/ToolBarImages.h"

#include <array>

namespace toolbarstest {

inline constexpr COLORREF kTransparent = RGB(255, 0, 255);
inline constexpr std::array<COLORREF, 4> kImageColors = {RGB(200, 30, 30), RGB(30, 150, 30), RGB(30, 60, 200),
                                                         RGB(230, 140, 20)};
inline const CSize kImageSize(16, 15);

inline std::uint32_t Dib(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Fills the strip; the images' squares cover (1, 1) to (14, 13) of each image.
inline void LoadButtonImages(CQXVPToolBarImages& images) {
    const int width = kImageSize.cx * static_cast<int>(kImageColors.size());
    BITMAPINFO info{};
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -kImageSize.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    auto* bits = static_cast<std::uint32_t*>(memory);
    for (int y = 0; y < kImageSize.cy; ++y) {
        for (int x = 0; x < width; ++x) {
            const int inImage = x % kImageSize.cx;
            const bool square =
                inImage >= 1 && inImage < kImageSize.cx - 1 && y >= 1 && y < kImageSize.cy - 1;
            bits[y * width + x] =
                Dib(square ? kImageColors[static_cast<size_t>(x / kImageSize.cx)] : kTransparent);
        }
    }
    images.SetImageSize(kImageSize);
    images.SetTransparentColor(kTransparent);
    images.AddImage(strip);
    DeleteObject(strip);
}

} // namespace toolbarstest
