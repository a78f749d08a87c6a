#pragma once
// A memory DC over a 32-bit bitmap for the look tests: drawn on, then read pixel by pixel.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/PaintApi.h"

#include <gtest/gtest.h>

namespace uifoundationtest {

// A colour no look draws, so untouched pixels are told apart from drawn ones.
constexpr COLORREF kUntouched = RGB(0x12, 0x34, 0x56);

class LookCanvas {
public:
    LookCanvas(int width, int height) {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        EXPECT_TRUE(m_bitmap.CreateCompatibleBitmap(&screen, width, height));
        ::ReleaseDC(nullptr, screen.Detach());
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, width, height, kUntouched);
        m_width = width;
        m_height = height;
    }
    ~LookCanvas() { dc.SelectObject(m_old); }
    LookCanvas(const LookCanvas&) = delete;
    LookCanvas& operator=(const LookCanvas&) = delete;

    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    // How many pixels of the rectangle have the colour.
    int Count(const CRect& rect, COLORREF color) const {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += At(x, y) == color ? 1 : 0;
        return count;
    }
    BOOL Untouched() const { return Count(CRect(0, 0, m_width, m_height), kUntouched) == m_width * m_height; }

    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace uifoundationtest
