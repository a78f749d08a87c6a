#pragma once
// A memory DC drawing on a top-down 32-bit DIB section whose pixels the test reads directly.

#include "platform/gdi/Gdi.h"
#include "tests/support/Ink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gditest {

class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill = 0, bool bottomUp = false)
        : width(width), height(height) {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{
            sizeof(BITMAPINFOHEADER), width, bottomUp ? height : -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* memory = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        bits = static_cast<std::uint32_t*>(memory);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        Fill(fill);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fill(std::uint32_t value) {
        for (int i = 0; i < width * height; ++i)
            bits[i] = value;
    }
    std::uint32_t& At(int x, int y) { return bits[y * width + x]; }
    // The pixels equal to `value` inside [left, right) x [top, bottom) and, separately, outside.
    int CountInside(int left, int top, int right, int bottom, std::uint32_t value) const {
        return Count(value, [&](int x, int y) { return x >= left && x < right && y >= top && y < bottom; });
    }
    int CountOutside(int left, int top, int right, int bottom, std::uint32_t value) const {
        return Count(value,
                     [&](int x, int y) { return !(x >= left && x < right && y >= top && y < bottom); });
    }
    template <typename Pred> int Count(std::uint32_t value, Pred pred) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += pred(x, y) && bits[y * width + x] == value;
        return n;
    }

    // The pixels inside [left, right) x [top, bottom) that show ink of the colour on the paper,
    // whatever the face (testsupport::IsInk).
    int CountInkInside(int left, int top, int right, int bottom, std::uint32_t ink,
                       std::uint32_t paper) const {
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                n += testsupport::IsInk(bits[y * width + x], ink, paper);
        return n;
    }

    int width, height;
    HBITMAP bitmap;
    std::uint32_t* bits;
    HDC dc;
    HGDIOBJ old;
};

// The pixel value drawing writes for a colour: B,G,R bytes and a zero alpha byte.
constexpr std::uint32_t Px(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The pixel values of the pure colours the tests draw with.
inline constexpr std::uint32_t kRedPx = Px(RGB(255, 0, 0));
inline constexpr std::uint32_t kBluePx = Px(RGB(0, 0, 255));
inline constexpr std::uint32_t kWhitePx = Px(RGB(255, 255, 255));
inline constexpr std::uint32_t kBlackPx = Px(RGB(0, 0, 0));

} // namespace gditest
