#pragma once
// Small pictures for the image-strip tests: strips built pixel by pixel, canvases to draw on, and
// the system colours changed for one test.

#include "platform/gdi/Gdi.h"
#include "platform/user/SystemApi.h"
#include "tests/gdi/Canvas.h"
#include "ui/foundation/GlobalData.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace stripfixtures {

inline std::uint32_t Dib(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

inline COLORREF ColorOf(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// A new 32-bit DIB section whose pixel (x, y) is paint(x, y), alpha included (0xAARRGGBB).
inline HBITMAP MakeBitmap(int width, int height, const std::function<std::uint32_t(int, int)>& paint) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    auto* bits = static_cast<std::uint32_t*>(memory);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * width + x] = paint(x, y);
    return bitmap;
}

// The colour of pixel (x, y) of a bitmap.
inline COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF color = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return color;
}

// A CDC on a canvas.
struct CanvasDC {
    CanvasDC(int width, int height, COLORREF fill) : canvas(width, height, Dib(fill)) {
        dc.Attach(canvas.dc);
    }
    ~CanvasDC() { dc.Detach(); }
    COLORREF At(int x, int y) { return ColorOf(canvas.At(x, y)); }
    gditest::Canvas canvas;
    CDC dc;
};

// Changes system colours for one test and puts them back, telling the global data both times.
class ScopedSysColors {
public:
    ScopedSysColors(std::vector<INT> indexes, std::vector<COLORREF> colors) : m_indexes(std::move(indexes)) {
        for (INT index : m_indexes)
            m_previous.push_back(GetSysColor(index));
        Set(colors);
    }
    ~ScopedSysColors() { Set(m_previous); }

private:
    void Set(const std::vector<COLORREF>& colors) {
        SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), colors.data());
        GlobalDataInstance().UpdateSysColors();
    }
    std::vector<INT> m_indexes;
    std::vector<COLORREF> m_previous;
};

// The screen's depth for one test.
struct ScopedScreenDepth {
    explicit ScopedScreenDepth(int bits) {
        platform::gdi::SetScreenBitsPerPixel(bits);
        GlobalDataInstance().UpdateSysColors();
    }
    ~ScopedScreenDepth() {
        platform::gdi::SetScreenBitsPerPixel(32);
        GlobalDataInstance().UpdateSysColors();
    }
};

} // namespace stripfixtures
