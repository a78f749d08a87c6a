/*
 * Checks how bitmaps store and report their pixels, mostly by writing through one route and
 * reading back through another, such as a drawing call against the raw bits or a canvas against
 * GetDIBits. Each test makes its own device contexts and bitmaps. The screen depth is the one
 * setting changed outside them, so it is put back before its test ends.
 */
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

using gditest::Canvas;
using gditest::Px;

TEST(GdiBitmap, DibRowsFollowTheSignOfTheHeight) {
    for (const bool bottomUp : {false, true}) {
        Canvas c(2, 3, 0, bottomUp);
        ASSERT_EQ(SetPixel(c.dc, 1, 0, RGB(9, 8, 7)), RGB(9, 8, 7));
        // With two pixels a row, x = 1 on the top row is element 1 when stored top-down and
        // element 2 * 2 + 1 = 5 when stored bottom-up.
        const int storedRow = bottomUp ? 2 : 0;
        EXPECT_EQ(c.bits[storedRow * 2 + 1], Px(RGB(9, 8, 7))) << "bottomUp=" << bottomUp;
        EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(9, 8, 7));

        BITMAP bm{};
        ASSERT_EQ(GetObject(c.bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmWidth, 2);
        EXPECT_EQ(bm.bmHeight, 3);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        EXPECT_EQ(bm.bmBits, c.bits);
    }
}

TEST(GdiBitmap, GetDIBitsPresentsRowsInTheRequestedOrder) {
    Canvas c(2, 3);
    for (int y = 0; y < 3; ++y)
        c.At(0, y) = static_cast<std::uint32_t>(0x10 + y);
    BITMAPINFO info{};
    // Without a pixel buffer the call only fills in the header; the image size is 2 * 3 pixels of
    // 4 bytes, 24.
    ASSERT_NE(GetDIBits(c.dc, c.bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 2);
    EXPECT_EQ(info.bmiHeader.biHeight, 3);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 24u);

    std::vector<std::uint32_t> out(6);
    info.bmiHeader.biHeight = 3; // bottom-up: scan line 0 is the bottom row
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 0, 3, out.data(), &info, DIB_RGB_COLORS), 3);
    EXPECT_EQ(out[0], 0x12u);
    EXPECT_EQ(out[4], 0x10u);
    info.bmiHeader.biHeight = -3;
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 1, 5, out.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out[0], 0x11u);
    EXPECT_EQ(out[2], 0x12u);
}

TEST(GdiBitmap, MonochromeBitsUseThePaddedPackedLayout) {
    // 17 pixels wide: GetBitmapBits pads rows to 16 bits (4 bytes), GetDIBits to 32 bits.
    std::vector<BYTE> rows = {0x80, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00};
    HBITMAP mono = CreateBitmap(17, 2, 1, 1, rows.data());
    ASSERT_NE(mono, nullptr);
    std::vector<BYTE> back(8, 0xEE);
    ASSERT_EQ(GetBitmapBits(mono, static_cast<LONG>(back.size()), back.data()), 8);
    EXPECT_EQ(back, rows);

    HDC dc = CreateCompatibleDC(nullptr);
    // BITMAPINFO has room for one palette entry; a 1-bit image needs two.
    std::vector<BYTE> infoBytes(sizeof(BITMAPINFO) + sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 17, -2, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> dib(8, 0xEE);
    ASSERT_EQ(GetDIBits(dc, mono, 0, 2, dib.data(), info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(dib, (std::vector<BYTE>{0x80, 0x01, 0x80, 0x00, 0, 0, 0, 0}));
    EXPECT_EQ(info->bmiColors[1].rgbRed, 255);

    HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 16, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 17, 0), CLR_INVALID);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(mono);
}

TEST(GdiBitmap, CompatibleBitmapsFollowTheBitmapInTheDc) {
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP fromFresh = CreateCompatibleBitmap(fresh, 4, 4);
    HBITMAP fromScreen = CreateCompatibleBitmap(nullptr, 4, 4);
    BITMAP bm{};
    GetObject(fromFresh, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "a fresh memory DC holds a monochrome bitmap";
    // Four 1-bit pixels fit in one byte, and rows are padded to 16 bits.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    GetObject(fromScreen, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, nullptr);
    DeleteObject(fromFresh);
    DeleteObject(fromScreen);

    EXPECT_EQ(GetDeviceCaps(fresh, BITSPIXEL), 32);
    platform::gdi::SetScreenBitsPerPixel(8);
    EXPECT_EQ(GetDeviceCaps(fresh, BITSPIXEL), 8);
    // The depth is not tied to this DC, so later tests would see 8 bits if it stayed.
    platform::gdi::SetScreenBitsPerPixel(32);
    EXPECT_EQ(GetDeviceCaps(fresh, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(fresh, PLANES), 1);
    DeleteDC(fresh);
}
