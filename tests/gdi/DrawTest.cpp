/*
 * Draws with GDI calls on small in-memory canvases and compares the pixels that come out with
 * expected shapes, colours or counts. Each test makes a Canvas, draws through its device context
 * `dc` and reads the result back from the same object; Picture turns the surface into rows of text
 * so a shape can be compared as a whole. State set on the device context, such as pen, brush,
 * raster mode or origins, carries over from one call to the next, so the order of statements
 * matters within a test. Pens and brushes a test creates are selected out before they are deleted.
 */
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using gditest::Canvas;
using gditest::kBlackPx;
using gditest::kWhitePx;
using gditest::Px;

namespace {

// Rows as strings, '#' where the pixel equals `ink`.
std::vector<std::string> Picture(Canvas& c, std::uint32_t ink) {
    std::vector<std::string> rows;
    for (int y = 0; y < c.height; ++y) {
        std::string row;
        for (int x = 0; x < c.width; ++x)
            row += c.At(x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(GdiDraw, LineToLeavesOutItsEndPoint) {
    Canvas c(6, 4, kWhitePx);
    MoveToEx(c.dc, 0, 0, nullptr);
    // Paints columns 0 to 4. The second line runs leftwards from 5 to 1, so there it is column 1
    // that stays white: the end is left out, not the right side.
    ASSERT_TRUE(LineTo(c.dc, 5, 0));
    MoveToEx(c.dc, 5, 3, nullptr);
    ASSERT_TRUE(LineTo(c.dc, 1, 3));
    EXPECT_EQ(Picture(c, kBlackPx), (std::vector<std::string>{"#####.", "......", "......", "..####"}));
    // The current position still moves to the end point, although that pixel was not painted.
    POINT pos{};
    GetCurrentPositionEx(c.dc, &pos);
    EXPECT_EQ(pos.x, 1);
    EXPECT_EQ(pos.y, 3);
}

TEST(GdiDraw, PolylineLeavesOutOnlyItsLastPointAndInvertRectFlipsEveryByte) {
    Canvas c(6, 4, kWhitePx);
    const POINT corner[] = {{0, 0}, {4, 0}, {4, 3}};
    // The corner (4, 0) ends the first segment but starts the second, so it is painted; only (4,
    // 3) is missing, which leaves row 3 empty.
    ASSERT_TRUE(Polyline(c.dc, corner, 3));
    EXPECT_EQ(Picture(c, kBlackPx), (std::vector<std::string>{"#####.", "....#.", "....#.", "......"}));
    // A single point makes no segment, and the call reports failure.
    EXPECT_FALSE(Polyline(c.dc, corner, 1));

    // Inverting is bitwise over whole pixels: the alpha byte flips along with the colour.
    const RECT square{0, 0, 2, 2};
    // Covers columns and rows 0 and 1. Black 0x00000000 at (0, 0) becomes 0xFFFFFFFF, and white
    // 0x00FFFFFF at (1, 1) becomes 0xFF000000.
    ASSERT_TRUE(InvertRect(c.dc, &square));
    EXPECT_EQ(c.At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c.At(1, 1), 0xFF000000u);
    EXPECT_EQ(c.At(2, 0), kBlackPx);
    EXPECT_EQ(c.At(2, 1), kWhitePx);
}

TEST(GdiDraw, RectangleAndEllipseCoverLeftTopButNotRightBottom) {
    Canvas c(7, 6, kBlackPx);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HGDIOBJ oldBrush = SelectObject(c.dc, red);
    HGDIOBJ oldPen = SelectObject(c.dc, green);
    // Spans columns 1 to 4 and rows 1 to 3. The pen takes the outer ring, which leaves the brush
    // columns 2 and 3 of row 2: the two red pixels counted below.
    ASSERT_TRUE(Rectangle(c.dc, 1, 1, 5, 4));
    EXPECT_EQ(Picture(c, Px(RGB(0, 255, 0))),
              (std::vector<std::string>{".......", ".####..", ".#..#..", ".####..", ".......", "......."}));
    EXPECT_EQ(c.CountInside(2, 2, 4, 3, Px(RGB(255, 0, 0))), 2);

    c.Fill(kBlackPx);
    // Without an outline the fill covers columns 1 to 3 and rows 1 to 2, so 3 * 2 = 6 pixels are
    // red.
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    ASSERT_TRUE(Rectangle(c.dc, 1, 1, 5, 4));
    EXPECT_EQ(c.CountInside(1, 1, 4, 3, Px(RGB(255, 0, 0))), 6)
        << "a null pen makes the figure a pixel smaller";
    EXPECT_EQ(c.CountOutside(1, 1, 4, 3, kBlackPx), 7 * 6 - 6);

    c.Fill(kBlackPx);
    SelectObject(c.dc, green);
    ASSERT_TRUE(Ellipse(c.dc, 0, 0, 7, 6));
    // Pen and brush both differ from black, so '#' marks a pixel the ellipse left alone.
    const auto picture = Picture(c, kBlackPx);
    EXPECT_EQ(picture[0][0], '#') << "corners stay outside";
    for (int y = 0; y < 6; ++y)
        EXPECT_NE(picture[static_cast<std::size_t>(y)], "#######") << "row " << y << " is touched";
    EXPECT_EQ(c.At(0, 3), Px(RGB(0, 255, 0))) << "the left edge is inside";
    EXPECT_EQ(c.At(3, 0), Px(RGB(0, 255, 0))) << "the top edge is inside";
    EXPECT_EQ(c.At(3, 3), Px(RGB(255, 0, 0))) << "the middle is filled";

    // GDI does not delete a pen or brush while it is selected, so the old ones go back first.
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    DeleteObject(red);
    DeleteObject(green);
}

TEST(GdiDraw, XorPenTwiceRestoresAndDotsAlternate) {
    Canvas c(12, 3, 0x00123456);
    SetROP2(c.dc, R2_XORPEN);
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(c.dc, white);
    MoveToEx(c.dc, 0, 1, nullptr);
    LineTo(c.dc, 12, 1);
    // 0x00123456 ^ 0x00FFFFFF = 0x00EDCBA9; the top byte stays 0. Drawing the same line again
    // cancels this, so all 12 * 3 pixels match the start.
    EXPECT_EQ(c.At(4, 1), 0x00EDCBA9u);
    MoveToEx(c.dc, 0, 1, nullptr);
    LineTo(c.dc, 12, 1);
    EXPECT_EQ(c.CountInside(0, 0, 12, 3, 0x00123456), 36);

    // The black dots need copy mode: XOR with black would leave every pixel as it was.
    SetROP2(c.dc, R2_COPYPEN);
    HPEN dots = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(c.dc, dots);
    // In transparent mode the gaps keep the canvas colour. The dots run three on, three off from
    // the start of the line.
    SetBkMode(c.dc, TRANSPARENT);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 12, 0);
    EXPECT_EQ(Picture(c, kBlackPx)[0], "###...###...");
    // In opaque mode the gaps take the background colour, so looking for white gives the inverse
    // of the row above.
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(255, 255, 255));
    MoveToEx(c.dc, 0, 2, nullptr);
    LineTo(c.dc, 12, 2);
    EXPECT_EQ(Picture(c, kWhitePx)[2], "...###...###");
    SelectObject(c.dc, old);
    DeleteObject(white);
    DeleteObject(dots);
}

TEST(GdiDraw, OriginsTranslateAndSaveDcRestoresThem) {
    Canvas c(8, 8, kBlackPx);
    const int saved = SaveDC(c.dc);
    // A device coordinate is logical - window origin + viewport origin. The offset below adds to
    // the viewport origin, making it (2, 3), so (10, 10) lands on (2, 3) and (12, 11) on (4, 4):
    // two pixels.
    SetWindowOrgEx(c.dc, 10, 10, nullptr);
    SetViewportOrgEx(c.dc, 2, 0, nullptr);
    OffsetViewportOrgEx(c.dc, 0, 3, nullptr);
    const RECT r{10, 10, 12, 11};
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(c.CountInside(2, 3, 4, 4, kWhitePx), 2);
    EXPECT_EQ(c.CountOutside(2, 3, 4, 4, kBlackPx), 62);
    // Restoring also discards the saved level, so the same number cannot be restored twice.
    ASSERT_TRUE(RestoreDC(c.dc, saved));
    POINT org{};
    GetViewportOrgEx(c.dc, &org);
    EXPECT_EQ(org.x, 0);
    EXPECT_FALSE(RestoreDC(c.dc, saved)) << "the level is gone";
}

TEST(GdiDraw, HugeAndNegativeCoordinatesNeverWriteOutsideTheSurface) {
    Canvas c(16, 16, kBlackPx);
    HPEN wide = CreatePen(PS_SOLID, 5, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(c.dc, wide);
    HGDIOBJ oldBrush = SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    // The width INT_MAX - INT_MIN does not fit in an int, so the fill has to be cut to the surface
    // without overflowing on the way.
    const RECT everything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    FillRect(c.dc, &everything, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(c.CountInside(0, 0, 16, 16, Px(RGB(128, 128, 128))), 256);
    Rectangle(c.dc, -2000000000, -5, 2000000000, 2000000000);
    Ellipse(c.dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    MoveToEx(c.dc, INT_MIN, INT_MIN, nullptr);
    LineTo(c.dc, INT_MAX, INT_MAX);
    const POINT star[] = {{-1000000, 8}, {1000000, -999999}, {8, 1000000}};
    Polygon(c.dc, star, 3);
    // Negative extents run back from the start point: INT_MAX + INT_MIN is -1, and INT_MIN itself
    // has no positive counterpart in an int.
    PatBlt(c.dc, INT_MAX, INT_MAX, INT_MIN, INT_MIN, PATINVERT);
    // Source and destination are the same surface in these copies, so they overlap as well as
    // reach outside it.
    StretchBlt(c.dc, -100000, -100000, 300000, 300000, c.dc, 0, 0, 16, 16, SRCCOPY);
    StretchBlt(c.dc, 0, 0, 16, 16, c.dc, -5, -5, 1 << 30, 1 << 30, SRCCOPY);
    BitBlt(c.dc, 8, 8, INT_MAX, INT_MAX, c.dc, -8, -8, SRCCOPY);
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    DeleteObject(wide);
    // The canvas's neighbours in memory are guarded by the address sanitizer; here it is enough
    // that everything above returned.
    SUCCEED();
}

TEST(GdiDraw, FocusRectInvertsEveryOtherPixelAndUndoesItself) {
    Canvas c(6, 5, kBlackPx);
    const RECT r{0, 0, 6, 5};
    // On the one-pixel border, the pixels with x + y even are inverted: (0, 0) and (5, 1), but not
    // (5, 0).
    ASSERT_TRUE(DrawFocusRect(c.dc, &r));
    EXPECT_EQ(Picture(c, kWhitePx),
              (std::vector<std::string>{"#.#.#.", ".....#", "#.....", ".....#", "#.#.#."}));
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(c.CountInside(0, 0, 6, 5, kBlackPx), 30);
}

TEST(GdiDraw, DrawEdgePaintsLightAboveAndDarkBelow) {
    Canvas c(6, 6);
    RECT r{0, 0, 6, 6};
    // BF_ADJUST shrinks r to what the two-pixel edge leaves, from 2 to 4 each way, and BF_MIDDLE
    // fills that part with the face colour.
    ASSERT_TRUE(DrawEdge(c.dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST));
    EXPECT_EQ(c.At(0, 0), Px(RGB(128, 128, 128))); // outer shadow
    EXPECT_EQ(c.At(5, 5), Px(RGB(255, 255, 255))); // outer highlight
    EXPECT_EQ(c.At(1, 1), Px(RGB(64, 64, 64)));    // inner dark shadow
    EXPECT_EQ(c.At(4, 4), Px(RGB(212, 208, 200))); // inner light
    EXPECT_EQ(c.At(2, 2), Px(RGB(212, 208, 200))); // face
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.bottom, 4);

    const RECT all{0, 0, 6, 6};
    // A system colour index plus one may stand in for a brush handle; the one keeps index 0 apart
    // from a null handle.
    EXPECT_TRUE(
        FillRect(c.dc, &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1))));
    EXPECT_EQ(c.At(3, 3), Px(RGB(255, 255, 255)));
}
