/*
 * Checks what GDI brushes leave on a Canvas by reading and counting its pixels: hatches,
 * monochrome patterns and brushes made from a LOGBRUSH. The drawing tests paint the whole canvas
 * with one brush, so exact counts are known in advance. Brushes are freed by hand, and one that
 * was selected into the DC is selected out first.
 */
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

using gditest::Canvas;
using gditest::kBluePx;
using gditest::kRedPx;
using gditest::Px;

namespace {

const std::uint32_t kGrey = Px(RGB(50, 50, 50));

} // namespace

TEST(GdiBrush, HatchPaintsBackgroundOnlyInOpaqueMode) {
    Canvas c(8, 8, kGrey);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
    SetBkColor(c.dc, RGB(0, 0, 255));
    const RECT all{0, 0, 8, 8};
    FillRect(c.dc, &all, hatch);
    // The cross takes 8 + 8 - 1 = 15 pixels, since its row and column share one; the gaps are the
    // other 64 - 15 = 49.
    EXPECT_EQ(c.Count(kRedPx, [](int, int) { return true; }), 15) << "one row and one column of the 8x8 cell";
    EXPECT_EQ(c.Count(kBluePx, [](int, int) { return true; }), 49);

    c.Fill(kGrey);
    SetBkMode(c.dc, TRANSPARENT);
    FillRect(c.dc, &all, hatch);
    EXPECT_EQ(c.Count(kRedPx, [](int, int) { return true; }), 15);
    EXPECT_EQ(c.Count(kGrey, [](int, int) { return true; }), 49);
    DeleteObject(hatch);
    // Hatch styles run from 0 to 5 (HS_DIAGCROSS), so 6 is the first one refused.
    EXPECT_EQ(CreateHatchBrush(6, 0), nullptr);
}

TEST(GdiBrush, PatternsAreAlignedToTheBrushOriginInDeviceSpace) {
    // A 2x2 monochrome pattern with one white pixel at (0, 0): mono patterns take the DC's
    // background colour for 1 and its text colour for 0.
    const BYTE rows[4] = {0x80, 0, 0x00, 0};
    // CreateBitmap wants each row padded to 16 bits, hence two bytes for two pixels.
    HBITMAP bits = CreateBitmap(2, 2, 1, 1, rows);
    HBRUSH pattern = CreatePatternBrush(bits);
    DeleteObject(bits); // the brush keeps its own copy
    Canvas c(4, 4);
    SetTextColor(c.dc, RGB(255, 0, 0));
    SetBkColor(c.dc, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(c.dc, pattern);

    struct Case {
        int orgX, orgY, viewX;
        int blueX, blueY; // the first blue pixel
    };
    for (const Case& k :
         {Case{0, 0, 0, 0, 0}, Case{1, 0, 0, 1, 0}, Case{1, 1, 0, 1, 1}, Case{0, 0, 1, 0, 0}}) {
        c.Fill(0);
        SetBrushOrgEx(c.dc, k.orgX, k.orgY, nullptr);
        SetViewportOrgEx(c.dc, k.viewX, 0, nullptr);
        // Starting at -viewX brings the fill back to device x 0 (-1 + 1), so the last case differs
        // from the first only in its viewport, and the blue pixel must not move.
        PatBlt(c.dc, -k.viewX, 0, 4, 4, PATCOPY);
        EXPECT_EQ(c.At(k.blueX, k.blueY), kBluePx) << k.orgX << "," << k.orgY << " view " << k.viewX;
        EXPECT_EQ(c.At(k.blueX + 1, k.blueY), kRedPx);
        EXPECT_EQ(c.At(k.blueX + 2, k.blueY + 2), kBluePx);
        EXPECT_EQ(c.Count(kBluePx, [](int, int) { return true; }), 4);
    }
    SelectObject(c.dc, old);
    DeleteObject(pattern);
}

TEST(GdiBrush, IndirectBrushesMatchTheDirectOnes) {
    LOGBRUSH solid{BS_SOLID, RGB(1, 2, 3), 0};
    HBRUSH a = CreateBrushIndirect(&solid);
    LOGBRUSH back{};
    GetObject(a, sizeof back, &back);
    EXPECT_EQ(back.lbColor, RGB(1, 2, 3));
    LOGBRUSH hollow{BS_NULL, 0, 0};
    // BS_NULL answers the shared stock brush, so there is nothing to delete for it.
    EXPECT_EQ(CreateBrushIndirect(&hollow), GetStockObject(NULL_BRUSH));
    LOGBRUSH hatch{BS_HATCHED, RGB(9, 9, 9), HS_DIAGCROSS};
    HBRUSH h = CreateBrushIndirect(&hatch);
    GetObject(h, sizeof back, &back);
    EXPECT_EQ(back.lbStyle, BS_HATCHED);
    EXPECT_EQ(back.lbHatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));
    DeleteObject(a);
    DeleteObject(h);
}
