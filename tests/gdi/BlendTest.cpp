/*
 * Checks blending on canvases of a few pixels, so that each expected value can be worked out by
 * hand. A source and a destination are filled, one blend call runs between their DCs, and the
 * destination's raw 32-bit pixels are compared, alpha byte included. Refused requests are checked
 * by their return value alone.
 */
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using gditest::Canvas;
using gditest::Px;

namespace {

// Each argument must lie in 0 to 255: nothing is masked, so a larger value would spill into the
// next channel.
std::uint32_t Bgra(int b, int g, int r, int a) {
    return static_cast<std::uint32_t>(b | (g << 8) | (r << 16) | (a << 24));
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

TEST(GdiBlend, PremultipliedSourceOverDestination) {
    struct Case {
        std::uint32_t src, dst;
        BYTE constant;
        std::uint32_t expected;
    };
    const std::uint32_t dst = Bgra(200, 100, 50, 255);
    // The half-covered case works out to 64 + 100, 50, 128 + 25 and 128 + 127, that is Bgra(164,
    // 50, 153, 255).
    const Case cases[] = {
        // Opaque source replaces, transparent source keeps.
        {Bgra(10, 20, 30, 255), dst, 255, Bgra(10, 20, 30, 255)},
        {Bgra(0, 0, 0, 0), dst, 255, dst},
        // Half-covered premultiplied pixel: s + d * (255 - a) / 255.
        {Bgra(64, 0, 128, 128), dst, 255,
         Bgra(64 + Round(200 * 127 / 255.0), Round(100 * 127 / 255.0), 128 + Round(50 * 127 / 255.0),
              128 + Round(255 * 127 / 255.0))},
        // The constant alpha scales the source first.
        {Bgra(255, 255, 255, 255), Bgra(0, 0, 0, 0), 128, Bgra(128, 128, 128, 128)},
    };
    for (const Case& c : cases) {
        Canvas s(1, 1, c.src), d(1, 1, c.dst);
        ASSERT_TRUE(AlphaBlend(d.dc, 0, 0, 1, 1, s.dc, 0, 0, 1, 1,
                               BLENDFUNCTION{AC_SRC_OVER, 0, c.constant, AC_SRC_ALPHA}));
        EXPECT_EQ(d.At(0, 0), c.expected) << std::hex << c.src;
    }
}

TEST(GdiBlend, ConstantAlphaWithoutPerPixelAlphaMixesAllBytes) {
    Canvas s(1, 1, Bgra(255, 0, 100, 0)), d(1, 1, Bgra(0, 255, 100, 255));
    ASSERT_TRUE(AlphaBlend(d.dc, 0, 0, 1, 1, s.dc, 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 51, 0}));
    // The weight is 51 / 255 = 0.2, so blue is 255 * 0.2 = 51 and green 255 * 0.8 = 204. Alpha is
    // mixed like a colour: 0 * 0.2 + 255 * 0.8 = 204.
    EXPECT_EQ(d.At(0, 0), Bgra(51, 204, 100, 204));
}

TEST(GdiBlend, AlphaBlendStretchesAndRejectsBadRequests) {
    Canvas s(1, 1, Bgra(1, 2, 3, 255)), d(4, 4);
    const BLENDFUNCTION over{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(d.dc, 1, 1, 2, 2, s.dc, 0, 0, 1, 1, over));
    EXPECT_EQ(d.CountInside(1, 1, 3, 3, Bgra(1, 2, 3, 255)), 4);
    // The 2 by 2 target covers 4 of the 16 pixels; the other 12 must keep their fill.
    EXPECT_EQ(d.CountOutside(1, 1, 3, 3, 0), 12);
    EXPECT_FALSE(AlphaBlend(d.dc, 0, 0, 2, 2, s.dc, 0, 0, 2, 2, over))
        << "source rectangle outside the source";
    EXPECT_FALSE(AlphaBlend(d.dc, 0, 0, -2, 2, s.dc, 0, 0, 1, 1, over));
    EXPECT_FALSE(AlphaBlend(d.dc, 0, 0, 2, 2, s.dc, 0, 0, 1, 1, BLENDFUNCTION{1, 0, 255, 0}));
}

TEST(GdiBlend, TransparentBltSkipsTheKeyColourAndStretches) {
    Canvas s(2, 1), d(4, 1, 0x00ABCDEF);
    const COLORREF key = RGB(255, 0, 255);
    s.At(0, 0) = Px(key) | 0xFF000000; // the key matches on colour alone
    s.At(1, 0) = Px(RGB(1, 2, 3));
    // Two columns stretch to four, so each source pixel covers two destination columns, and the
    // key must leave its pair untouched.
    ASSERT_TRUE(TransparentBlt(d.dc, 0, 0, 4, 1, s.dc, 0, 0, 2, 1, key));
    EXPECT_EQ(d.At(0, 0), 0x00ABCDEFu);
    EXPECT_EQ(d.At(1, 0), 0x00ABCDEFu);
    EXPECT_EQ(d.At(2, 0), Px(RGB(1, 2, 3)));
    EXPECT_EQ(d.At(3, 0), Px(RGB(1, 2, 3)));
}
