#include "platform/gdi/Gdi.h"
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

using gditest::Canvas;
using gditest::kWhitePx;
using gditest::Px;

namespace {

TEST(GradientFill, RectanglesRunFromOneEndColourToTheOther) {
    for (const ULONG mode : {GRADIENT_FILL_RECT_H, GRADIENT_FILL_RECT_V}) {
        SCOPED_TRACE(mode);
        Canvas canvas(14, 14, kWhitePx);
        TRIVERTEX v[2] = {{2, 2, 0xFF00, 0x8000, 0x0000, 0}, {12, 12, 0x0000, 0x0000, 0xFF00, 0}};
        GRADIENT_RECT r{0, 1};
        ASSERT_TRUE(GradientFill(canvas.dc, v, 2, &r, 1, mode));
        const bool h = mode == GRADIENT_FILL_RECT_H;
        auto at = [&](int step) -> std::uint32_t& {
            return h ? canvas.At(2 + step, 7) : canvas.At(7, 2 + step);
        };
        EXPECT_EQ(at(0), Px(RGB(255, 128, 0)));
        EXPECT_EQ(at(9), Px(RGB(0, 0, 255)));
        const std::uint32_t middle = at(5);
        EXPECT_GT((middle >> 16) & 0xFF, 0u);
        EXPECT_LT((middle >> 16) & 0xFF, 255u);
        // Every row (or column) across the gradient is the same, and nothing outside changes.
        EXPECT_EQ(h ? canvas.At(6, 2) : canvas.At(2, 6), h ? canvas.At(6, 11) : canvas.At(11, 6));
        EXPECT_EQ(canvas.CountOutside(2, 2, 12, 12, kWhitePx), 14 * 14 - 100);
    }
    // Mirrored, the first colour stands at the logical left edge, on the device's right.
    Canvas mirrored(14, 1, kWhitePx);
    SetLayout(mirrored.dc, LAYOUT_RTL);
    TRIVERTEX ends[2] = {{2, 0, 0xFF00, 0, 0, 0}, {12, 1, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT span{0, 1};
    ASSERT_TRUE(GradientFill(mirrored.dc, ends, 2, &span, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(mirrored.At(11, 0), Px(RGB(255, 0, 0)));
    EXPECT_EQ(mirrored.At(2, 0), Px(RGB(0, 0, 255)));
    EXPECT_EQ(mirrored.CountOutside(2, 0, 12, 1, kWhitePx), 4);
    // A rectangle far wider than the surface is shaded where the surface shows it, at once.
    Canvas wide(16, 2, kWhitePx);
    TRIVERTEX far[2] = {{-2000000000, 0, 0, 0, 0, 0}, {2000000000, 2, 0xFF00, 0xFF00, 0xFF00, 0}};
    ASSERT_TRUE(GradientFill(wide.dc, far, 2, &span, 1, GRADIENT_FILL_RECT_H));
    EXPECT_NEAR(static_cast<int>(wide.At(8, 1) & 0xFF), 127, 1);

    Canvas canvas(4, 4);
    TRIVERTEX v[2] = {};
    GRADIENT_RECT bad{0, 2};
    EXPECT_FALSE(GradientFill(canvas.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
    GRADIENT_TRIANGLE t{0, 1, 2};
    EXPECT_FALSE(GradientFill(canvas.dc, v, 2, &t, 1, GRADIENT_FILL_TRIANGLE));
}

TEST(GradientFill, TrianglesBlendTheirCornersAcrossTheirArea) {
    Canvas canvas(40, 40, kWhitePx);
    // The corners sit on pixel centres' corners, so the pixels next to them take nearly their colour.
    TRIVERTEX v[3] = {{0, 0, 0xFF00, 0, 0, 0}, {30, 0, 0, 0xFF00, 0, 0}, {0, 30, 0, 0, 0xFF00, 0}};
    GRADIENT_TRIANGLE t{0, 1, 2};
    ASSERT_TRUE(GradientFill(canvas.dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
    auto channels = [&](int x, int y) {
        const std::uint32_t p = canvas.At(x, y);
        return std::array<int, 3>{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                  static_cast<int>(p & 0xFF)};
    };
    EXPECT_GT(channels(0, 0)[0], 240);
    EXPECT_GT(channels(28, 0)[1], 230);
    EXPECT_GT(channels(0, 28)[2], 230);
    // The centroid is an even mix, and red fades along the top edge.
    for (int c : channels(10, 10))
        EXPECT_NEAR(c, 85, 10);
    EXPECT_GT(channels(5, 0)[0], channels(20, 0)[0]);
    // Nothing beyond the hypotenuse, and the triangle covers about half of its square.
    EXPECT_EQ(canvas.At(20, 20), kWhitePx);
    EXPECT_EQ(canvas.CountOutside(0, 0, 30, 30, kWhitePx), 40 * 40 - 900);
    EXPECT_NEAR(900 - canvas.CountInside(0, 0, 30, 30, kWhitePx), 450, 30);

    // A clip region cuts the triangle like any other drawing; a flat one paints nothing.
    canvas.Fill(kWhitePx);
    IntersectClipRect(canvas.dc, 0, 0, 5, 40);
    ASSERT_TRUE(GradientFill(canvas.dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_EQ(canvas.CountOutside(0, 0, 5, 40, kWhitePx), 40 * 40 - 5 * 40);
    SelectClipRgn(canvas.dc, nullptr);
    canvas.Fill(kWhitePx);
    TRIVERTEX line[3] = {{0, 0, 0, 0, 0, 0}, {10, 10, 0, 0, 0, 0}, {20, 20, 0, 0, 0, 0}};
    ASSERT_TRUE(GradientFill(canvas.dc, line, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_EQ(canvas.Count(kWhitePx, [](int, int) { return true; }), 40 * 40);
}

class Flood : public ::testing::Test {
protected:
    // A black frame from (2, 2) to (8, 8) on white, and a grey spot inside it.
    Flood() : canvas(12, 12, kWhitePx) {
        for (int i = 2; i <= 8; ++i)
            canvas.At(i, 2) = canvas.At(i, 8) = canvas.At(2, i) = canvas.At(8, i) = Px(0);
        canvas.At(5, 5) = Px(RGB(128, 128, 128));
        brush = CreateSolidBrush(RGB(0, 0, 255));
        old = SelectObject(canvas.dc, brush);
    }
    ~Flood() override {
        SelectObject(canvas.dc, old);
        DeleteObject(brush);
    }
    Canvas canvas;
    HBRUSH brush;
    HGDIOBJ old;
};

TEST_F(Flood, BorderFillStopsAtTheBorderColour) {
    ASSERT_TRUE(ExtFloodFill(canvas.dc, 4, 4, RGB(0, 0, 0), FLOODFILLBORDER));
    EXPECT_EQ(canvas.CountInside(3, 3, 8, 8, Px(RGB(0, 0, 255))), 25); // the grey spot too
    EXPECT_EQ(canvas.At(1, 1), kWhitePx);
    EXPECT_EQ(canvas.At(2, 2), Px(0));
    EXPECT_FALSE(ExtFloodFill(canvas.dc, 2, 5, RGB(0, 0, 0), FLOODFILLBORDER));
}

TEST_F(Flood, SurfaceFillCoversTheConnectedColour) {
    ASSERT_TRUE(ExtFloodFill(canvas.dc, 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(canvas.Count(Px(RGB(0, 0, 255)), [](int, int) { return true; }), 144 - 49);
    EXPECT_EQ(canvas.At(4, 4), kWhitePx); // inside the frame, not connected
    EXPECT_FALSE(ExtFloodFill(canvas.dc, 5, 5, RGB(255, 255, 255), FLOODFILLSURFACE));
    // Clipping bounds the fill as it bounds any drawing.
    IntersectClipRect(canvas.dc, 3, 3, 6, 8);
    ASSERT_TRUE(ExtFloodFill(canvas.dc, 4, 4, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(canvas.CountInside(3, 3, 8, 8, Px(RGB(0, 0, 255))), 14);
}

TEST(MaskBlt, TheMaskChoosesBetweenTheTwoOperations) {
    Canvas source(4, 1, Px(RGB(200, 0, 0)));
    Canvas target(4, 1, Px(RGB(0, 90, 0)));
    const BYTE maskBits[] = {0xA0, 0}; // columns 0 and 2
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, maskBits);
    constexpr DWORD kKeepDestination = 0x00AA0029;
    ASSERT_TRUE(
        MaskBlt(target.dc, 0, 0, 4, 1, source.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, kKeepDestination)));
    EXPECT_EQ(target.At(0, 0), Px(RGB(200, 0, 0)));
    EXPECT_EQ(target.At(1, 0), Px(RGB(0, 90, 0)));
    EXPECT_EQ(target.At(2, 0), Px(RGB(200, 0, 0)));
    EXPECT_EQ(target.At(3, 0), Px(RGB(0, 90, 0)));
    // The background operation where the mask is 0; a colour mask is refused.
    target.Fill(Px(RGB(0, 90, 0)));
    ASSERT_TRUE(
        MaskBlt(target.dc, 0, 0, 4, 1, source.dc, 0, 0, mask, 0, 0, MAKEROP4(kKeepDestination, BLACKNESS)));
    EXPECT_EQ(target.At(1, 0), Px(0));
    EXPECT_EQ(target.At(2, 0), Px(RGB(0, 90, 0)));
    EXPECT_FALSE(MaskBlt(target.dc, 0, 0, 4, 1, source.dc, 0, 0, source.bitmap, 0, 0, SRCCOPY));
    // Where the rectangle reaches beyond the mask, the background operation applies; an
    // enormous rectangle costs no more than its mask.
    target.Fill(Px(RGB(0, 90, 0)));
    ASSERT_TRUE(MaskBlt(target.dc, 0, 0, INT_MAX, INT_MAX, source.dc, 0, 0, mask, -1, 0,
                        MAKEROP4(SRCCOPY, kKeepDestination)));
    EXPECT_EQ(target.At(0, 0), Px(RGB(0, 90, 0)));
    EXPECT_EQ(target.At(1, 0), Px(RGB(200, 0, 0)));
    EXPECT_EQ(target.At(2, 0), Px(RGB(0, 90, 0)));
    EXPECT_EQ(target.At(3, 0), Px(RGB(200, 0, 0)));
    DeleteObject(mask);
}

TEST(GetDIBits, TwentyFourBitRowsArePaddedBgr) {
    Canvas canvas(3, 2, Px(RGB(1, 2, 3)));
    canvas.At(2, 0) = Px(RGB(10, 20, 30));
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> bits(2 * 12, 0xEE);
    ASSERT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(bits[6], 30);
    EXPECT_EQ(bits[7], 20);
    EXPECT_EQ(bits[8], 10);
    EXPECT_EQ(bits[9], 0); // padding
    EXPECT_EQ(bits[12], 3);
}

// Indexed formats take the nearest colour of their standard table, which they write after the
// header; 16 bits keep five bits a channel.
TEST(GetDIBits, IndexedAndSixteenBitFormatsMapToTheirColours) {
    Canvas canvas(5, 1);
    const COLORREF colours[5] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(190, 190, 190), RGB(0, 0, 250),
                                 RGB(255, 255, 255)};
    for (int x = 0; x < 5; ++x)
        canvas.At(x, 0) = Px(colours[x]);
    struct Case {
        WORD bits;
        std::vector<BYTE> expected; // the row's bytes before padding
        int tableSize;
    };
    const Case cases[] = {
        {1, {0x28}, 2},                 // 0 0 1 0 1 by brightness
        {4, {0x09, 0x7C, 0xF0}, 16},    // black, red, silver, blue, white of the VGA colours
        {8, {0, 190, 7, 15, 225}, 256}, // the first of equals: black, the cube, silver
        {16, {0, 0, 0, 0x7C, 0xF7, 0x5E, 0x1F, 0, 0xFF, 0x7F}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        std::vector<BYTE> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
        info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 5, 1, 1, c.bits, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<BYTE> bits(16, 0xEE);
        ASSERT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 1, bits.data(), info, DIB_RGB_COLORS), 1);
        EXPECT_EQ(std::vector<BYTE>(bits.begin(), bits.begin() + static_cast<long>(c.expected.size())),
                  c.expected);
        const std::size_t stride = (5 * c.bits + 31) / 32 * 4;
        EXPECT_EQ(info->bmiHeader.biSizeImage, stride);
        EXPECT_EQ(bits[stride], 0xEE) << "nothing written past the row";
        const RGBQUAD* table = info->bmiColors;
        if (c.tableSize > 0) {
            const RGBQUAD last = table[c.tableSize - 1];
            EXPECT_EQ(RGB(last.rgbRed, last.rgbGreen, last.rgbBlue), RGB(255, 255, 255));
            EXPECT_EQ(RGB(table[0].rgbRed, table[0].rgbGreen, table[0].rgbBlue), RGB(0, 0, 0));
        }
    }
}

TEST(GetDIBits, ChecksTheScanLinesAndArguments) {
    Canvas canvas(4, 3);
    // The caller gives room for the colour table after the header.
    std::vector<BYTE> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFO& info = *reinterpret_cast<BITMAPINFO*>(storage.data());
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 3, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> bits(12);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 3, 1, bits.data(), &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 2, 5, bits.data(), &info, DIB_RGB_COLORS), 1);
    info.bmiHeader.biBitCount = 7;
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 3, bits.data(), &info, DIB_RGB_COLORS), 0);
    info.bmiHeader.biBitCount = 4;
    info.bmiHeader.biSize = 12;
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 3, bits.data(), &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 3, bits.data(), nullptr, DIB_RGB_COLORS), 0);
    // Without bits only the header is filled in: the size of the image in the asked depth.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 0, 0, 0, 4, BI_RGB, 0, 0, 0, 0, 0};
    EXPECT_NE(GetDIBits(canvas.dc, canvas.bitmap, 0, 3, nullptr, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 4);
    EXPECT_EQ(info.bmiHeader.biHeight, 3);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 12u);
}

} // namespace
