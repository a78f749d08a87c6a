// Right-to-left DCs: x mirrors around the DC's width for figures, clipping, coordinates, blits
// and text, and bitmaps keep their orientation when the DC asks for it.

#include "platform/gdi/DC.h"
#include "tests/gdi/Canvas.h"
#include "tests/support/Colours.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using gditest::Canvas;
using gditest::Px;

namespace {

// The row as letters: the source's four colours A to D, '.' for white, '?' for anything else.
std::string Row(Canvas& canvas, int y) {
    const COLORREF letters[4] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0)};
    std::string row;
    for (int x = 0; x < canvas.width; ++x) {
        char c = canvas.At(x, y) == Px(kWhite) ? '.' : '?';
        for (int i = 0; i < 4; ++i)
            if (canvas.At(x, y) == Px(letters[i]))
                c = static_cast<char>('A' + i);
        row += c;
    }
    return row;
}

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() : canvas(12, 4, Px(kWhite)) {
        dc.Attach(canvas.dc);
        EXPECT_EQ(dc.SetLayout(LAYOUT_RTL), 0u);
    }
    ~LayoutTest() override { dc.Detach(); }

    Canvas canvas;
    CDC dc;
};

TEST_F(LayoutTest, FiguresAndCoordinatesMirrorAroundTheBitmapWidth) {
    EXPECT_EQ(dc.GetLayout(), LAYOUT_RTL);
    dc.FillSolidRect(CRect(0, 0, 3, 1), kRed);
    EXPECT_EQ(canvas.CountInside(9, 0, 12, 1, Px(kRed)), 3);
    EXPECT_EQ(canvas.CountOutside(9, 0, 12, 1, Px(kRed)), 0);
    EXPECT_EQ(dc.GetPixel(0, 0), kRed);
    dc.SetPixel(11, 3, kRed);
    EXPECT_EQ(canvas.At(0, 3), Px(kRed));

    // Figures and regions land where the rectangle does.
    canvas.Fill(Px(kWhite));
    CBrush red;
    red.CreateSolidBrush(kRed);
    CPen none;
    none.CreatePen(PS_NULL, 0, kRed);
    CPen* oldPen = dc.SelectObject(&none);
    CBrush* oldBrush = dc.SelectObject(&red);
    dc.Rectangle(0, 0, 4, 3); // without a pen the fill leaves the right and bottom pixel
    CRgn region;
    region.CreateRectRgn(0, 3, 3, 4);
    dc.FillRgn(&region, &red);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    EXPECT_EQ(canvas.CountInside(9, 0, 12, 4, Px(kRed)), 9);
    EXPECT_EQ(canvas.CountOutside(9, 0, 12, 4, Px(kRed)), 0);

    dc.SetViewportOrg(1, 0);
    POINT p{2, 1};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 12 - 1 - 3);
    dc.DPtoLP(&p);
    EXPECT_EQ(p.x, 2);
    CRect r(0, 0, 3, 2);
    dc.LPtoDP(r);
    EXPECT_EQ(r, CRect(8, 0, 11, 2));
    dc.DPtoLP(r);
    EXPECT_EQ(r, CRect(0, 0, 3, 2));
}

TEST_F(LayoutTest, ClippingAnswersInLogicalCoordinates) {
    dc.IntersectClipRect(0, 0, 4, 4);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 4, 4));
    EXPECT_TRUE(dc.PtVisible(3, 3));
    EXPECT_FALSE(dc.PtVisible(4, 0));
    EXPECT_TRUE(dc.RectVisible(CRect(3, 0, 8, 1)));
    EXPECT_FALSE(dc.RectVisible(CRect(4, 0, 8, 1)));
    dc.FillSolidRect(CRect(0, 0, 12, 4), kRed);
    EXPECT_EQ(canvas.CountInside(8, 0, 12, 4, Px(kRed)), 16);
    EXPECT_EQ(canvas.CountOutside(8, 0, 12, 4, Px(kRed)), 0);
}

TEST_F(LayoutTest, BlitsMirrorTheImageUnlessItsOrientationIsPreserved) {
    Canvas source(4, 1);
    for (int x = 0; x < 4; ++x)
        source.At(x, 0) = Px(RGB(10 * (x + 1), 0, 0));
    struct Case {
        DWORD layout;
        const char* row;
    };
    for (const Case& c : {Case{LAYOUT_RTL, "......DCBA.."},
                          Case{LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED, "......ABCD.."}}) {
        SCOPED_TRACE(c.layout);
        canvas.Fill(Px(kWhite));
        dc.SetLayout(c.layout);
        ASSERT_TRUE(BitBlt(dc, 2, 0, 4, 1, source.dc, 0, 0, SRCCOPY));
        EXPECT_EQ(Row(canvas, 0), c.row);
    }
    // A mirrored source mirrors back what it gives.
    canvas.Fill(Px(kWhite));
    dc.SetLayout(0);
    SetLayout(source.dc, LAYOUT_RTL);
    ASSERT_TRUE(BitBlt(dc, 0, 0, 4, 1, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(Row(canvas, 0), "DCBA........");
    // Turning round the most negative extent cannot overflow.
    EXPECT_TRUE(StretchBlt(dc, 0, 0, INT_MIN, INT_MIN, source.dc, 0, 0, INT_MIN, 1, SRCCOPY));
}

TEST_F(LayoutTest, TextReadsLeftToRightEndingAtTheMirroredPoint) {
    Canvas wide(80, 20, Px(kWhite));
    CDC text;
    text.Attach(wide.dc);
    text.SetLayout(LAYOUT_RTL);
    text.SetBkMode(TRANSPARENT);
    const CSize extent = text.GetTextExtent(CString(L"I."));
    ASSERT_TRUE(text.TextOut(0, 0, CString(L"I.")));
    // Glyph edges are smoothed, so ink is whatever is not white.
    int firstInk = 80, lastInk = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            if (wide.At(x, y) != Px(kWhite)) {
                firstInk = std::min(firstInk, x);
                lastInk = std::max(lastInk, x);
            }
    EXPECT_GE(firstInk, 80 - extent.cx);
    EXPECT_LT(lastInk, 80);
    // The I stands left of the dot, as it reads: the ink starts within the I's own width.
    int iWidth = 0;
    text.GetCharWidth(L'I', L'I', &iWidth);
    EXPECT_LT(firstInk, 80 - extent.cx + iWidth);
    EXPECT_GE(lastInk, 80 - extent.cx + iWidth) << "the dot follows on the right";
    text.Detach();
}

TEST(Layout, ABadDcAnswersAnError) {
    EXPECT_EQ(SetLayout(nullptr, LAYOUT_RTL), GDI_ERROR);
    EXPECT_EQ(GetLayout(nullptr), GDI_ERROR);
}

} // namespace
