#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

using gditest::Canvas;
using gditest::Px;

namespace {

// With P = 11110000, S = 11001100 and D = 10101010 in every bit column, bit k of any ternary
// operation's result is its truth table's bit k: the result byte is the ROP index itself.
constexpr BYTE kP = 0xF0, kS = 0xCC, kD = 0xAA;

BYTE Truth(BYTE index, BYTE p, BYTE s, BYTE d) {
    BYTE r = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const int m = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        r |= static_cast<BYTE>(((index >> m) & 1) << bit);
    }
    return r;
}

} // namespace

TEST(GdiRop, EveryTernaryOperationFollowsItsTruthTableOnEveryByte) {
    // Three pixels wide: 12 bytes per row run through both the wide and the byte-wise paths.
    Canvas src(3, 2, 0xCCCCCCCC);
    Canvas dst(3, 2);
    HBRUSH brush = CreateSolidBrush(RGB(kP, kP, kP));
    HGDIOBJ old = SelectObject(dst.dc, brush);
    for (int index = 0; index < 256; ++index) {
        dst.Fill(0xAAAAAAAA);
        const DWORD rop = static_cast<DWORD>(index) << 16;
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 3, 2, src.dc, 0, 0, rop));
        // Brushes carry a zero alpha byte, so the alpha byte sees P = 0.
        const std::uint32_t expected = 0x010101u * static_cast<BYTE>(index) |
                                       static_cast<std::uint32_t>(Truth(static_cast<BYTE>(index), 0, kS, kD))
                                           << 24;
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ(dst.bits[i], expected) << "rop index 0x" << std::hex << index << " pixel " << i;
    }
    SelectObject(dst.dc, old);
    DeleteObject(brush);
}

TEST(GdiRop, PatBltRefusesSourceOperationsAndCopiesAlphaOnlyWithSrcCopy) {
    Canvas dst(2, 1, 0x11223344);
    EXPECT_FALSE(PatBlt(dst.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_TRUE(PatBlt(dst.dc, 0, 0, 2, 1, DSTINVERT));
    EXPECT_EQ(dst.At(0, 0), ~0x11223344u);
    Canvas src(2, 1, 0x80FF0000);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(1, 0), 0x80FF0000u);
}

TEST(GdiRop, ColourSourceIntoMonochromeUsesTheSourceBackgroundColour) {
    Canvas src(4, 1);
    const COLORREF key = RGB(10, 200, 30);
    src.At(0, 0) = Px(key);
    src.At(1, 0) = Px(RGB(255, 255, 255));
    src.At(2, 0) = Px(key) | 0xFF000000; // alpha plays no part
    src.At(3, 0) = Px(RGB(0, 0, 0));
    SetBkColor(src.dc, key);

    HBITMAP mono = CreateBitmap(4, 1, 1, 1, nullptr);
    HDC monoDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    ASSERT_TRUE(BitBlt(monoDc, 0, 0, 4, 1, src.dc, 0, 0, SRCCOPY));
    BYTE packed[2] = {};
    ASSERT_EQ(GetBitmapBits(mono, sizeof packed, packed), 2);
    EXPECT_EQ(packed[0] & 0xF0, 0xA0) << "only pixels 0 and 2 match the background";
    SelectObject(monoDc, old);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(GdiRop, MonochromeSourceTakesTheDestinationTextAndBackgroundColours) {
    const BYTE rows[2] = {0xA0, 0}; // pixels 0 and 2 set, rows padded to 16 bits
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, rows);
    HDC monoDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    Canvas dst(4, 1);
    SetTextColor(dst.dc, RGB(255, 0, 0));
    SetBkColor(dst.dc, RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, monoDc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), Px(RGB(0, 0, 255)));
    EXPECT_EQ(dst.At(1, 0), Px(RGB(255, 0, 0)));
    EXPECT_EQ(dst.At(2, 0), Px(RGB(0, 0, 255)));
    SelectObject(monoDc, old);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(GdiRop, MaskOperationsPickPatternOrDestinationByTheMonoMask) {
    // Pixels 0 and 1 of the mask are 1 (white), 2 and 3 are 0 (black).
    const BYTE rows[2] = {0xC0, 0};
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, rows);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    Canvas dst(4, 1);
    SetTextColor(dst.dc, RGB(0, 0, 0));
    SetBkColor(dst.dc, RGB(255, 255, 255));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ oldBrush = SelectObject(dst.dc, brush);
    const std::uint32_t d = 0x44556677;

    dst.Fill(d);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, maskDc, 0, 0, 0x00E20746)); // S ? P : D
    EXPECT_EQ(dst.At(0, 0), Px(RGB(1, 2, 3)) | (d & 0xFF000000));
    EXPECT_EQ(dst.At(3, 0), d);

    dst.Fill(d);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, maskDc, 0, 0, 0x00B8074A)); // S ? D : P
    // The mask's colours, like every COLORREF, carry a zero alpha byte: there the same
    // operation sees S = 0 and takes the brush's zero alpha.
    EXPECT_EQ(dst.At(0, 0), d & 0x00FFFFFF);
    EXPECT_EQ(dst.At(3, 0), Px(RGB(1, 2, 3)));

    SelectObject(dst.dc, oldBrush);
    DeleteObject(brush);
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    DeleteObject(mask);
}

TEST(GdiRop, BlitWithinOneSurfaceHandlesOverlapInBothDirections) {
    Canvas c(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            c.At(x, y) = static_cast<std::uint32_t>(y * 6 + x);
    ASSERT_TRUE(BitBlt(c.dc, 1, 1, 5, 5, c.dc, 0, 0, SRCCOPY));
    for (int y = 1; y < 6; ++y)
        for (int x = 1; x < 6; ++x)
            ASSERT_EQ(c.At(x, y), static_cast<std::uint32_t>((y - 1) * 6 + x - 1)) << x << "," << y;
    ASSERT_TRUE(BitBlt(c.dc, 0, 0, 5, 5, c.dc, 1, 1, SRCCOPY));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(c.At(x, y), static_cast<std::uint32_t>(y * 6 + x)) << x << "," << y;
}

TEST(GdiRop, StretchBltScalesByNearestPixelAndMirrorsOnNegativeExtents) {
    Canvas src(2, 1);
    src.At(0, 0) = 1;
    src.At(1, 0) = 2;
    Canvas dst(4, 2);
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ((std::vector<std::uint32_t>(dst.bits, dst.bits + 8)),
              (std::vector<std::uint32_t>{1, 1, 2, 2, 1, 1, 2, 2}));
    dst.Fill(0);
    ASSERT_TRUE(StretchBlt(dst.dc, 3, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ((std::vector<std::uint32_t>(dst.bits, dst.bits + 4)), (std::vector<std::uint32_t>{2, 2, 1, 1}));
}
