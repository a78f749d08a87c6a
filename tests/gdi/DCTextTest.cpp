// CDC's text calls: fonts selected through the wrappers, text drawn and measured, and the text
// state.

#include "platform/gdi/DC.h"
#include "tests/gdi/Canvas.h"
#include "tests/support/Colours.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using gditest::Canvas;
using gditest::Px;

namespace {

// Gives each test a white 120 x 40 canvas, a CDC attached to it and an Arial font that the test
// selects itself. CreatePointFont counts in tenths of a point, so 120 is 12 points.
class DCTextTest : public ::testing::Test {
protected:
    DCTextTest() : canvas(120, 40, Px(kWhite)) {
        dc.Attach(canvas.dc);
        font.CreatePointFont(120, L"Arial");
    }
    // Lets go of the DC, which the canvas deletes.
    ~DCTextTest() override { dc.Detach(); }

    // The smallest box round the pixels of `colour`; empty when there are none.
    CRect Ink(COLORREF colour) {
        // Starts inside out, so that the first match sets all four edges: a pixel at (10, 5) gives
        // (10, 5, 11, 6). Without a match the box stays inverted, counts as empty and is answered
        // as a zero rectangle.
        CRect box(canvas.width, canvas.height, 0, 0);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (canvas.At(x, y) == Px(colour))
                    box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                                std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1));
        return box.IsRectEmpty() ? CRect() : box;
    }

    Canvas canvas;
    CDC dc;
    CFont font;
};

TEST_F(DCTextTest, FontsAreSelectedThroughTheWrappersAndAnswerThePreviousOne) {
    CFont* original = dc.GetCurrentFont();
    ASSERT_NE(original, nullptr);
    CFont* previous = dc.SelectObject(&font);
    // Compares handles, because the font belongs to the DC and the wrappers around it may be
    // different objects.
    EXPECT_EQ(previous->m_hObject, original->m_hObject);
    EXPECT_EQ(dc.GetCurrentFont(), &font) << "the owner, not a temporary, when it has one";
    TEXTMETRICW tm{};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    // The height of an extent is that of the font, whichever letters are measured.
    EXPECT_EQ(tm.tmHeight, dc.GetTextExtent(CString(L"Mg")).cy);
    EXPECT_EQ(dc.SelectObject(previous), &font);

    // Filled with ones so that the zero read back proves the call wrote to it.
    FONTSIGNATURE signature{{1, 1, 1, 1}, {1, 1}};
    EXPECT_EQ(GetTextCharsetInfo(dc, &signature, 0), ANSI_CHARSET);
    EXPECT_EQ(signature.fsCsb[0], 0u);
    EXPECT_EQ(GetTextCharsetInfo(nullptr, nullptr, 0), DEFAULT_CHARSET);

    ASSERT_NE(dc.SelectStockObject(DEFAULT_GUI_FONT), nullptr);
    EXPECT_EQ(dc.GetCurrentFont()->m_hObject, GetStockObject(DEFAULT_GUI_FONT));
}

TEST_F(DCTextTest, TextIsDrawnInTheTextColourAndMeasuredAsDrawn) {
    dc.SelectObject(&font);
    EXPECT_EQ(dc.SetTextColor(kRed), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetTextColor(), kRed);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    const CString text(L"Hill");
    ASSERT_TRUE(dc.TextOut(10, 5, text));
    const CSize extent = dc.GetTextExtent(text);
    EXPECT_EQ(extent, dc.GetOutputTextExtent(text, text.GetLength()));
    const CRect ink = Ink(kRed);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, 10);
    // The ink may overhang the measured width by one pixel on the right.
    EXPECT_LE(ink.right, 10 + extent.cx + 1);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + extent.cy);

    // The widths of the characters add up to the extent of the word.
    int widths[4] = {};
    // H to K is a range of four characters, which is just what the array holds.
    ASSERT_TRUE(dc.GetCharWidth(L'H', L'K', widths));
    int sum = 0;
    for (wchar_t c : {L'H', L'i', L'l', L'l'}) {
        int w = 0;
        dc.GetCharWidth(c, c, &w);
        sum += w;
    }
    // Holds only while text is measured without kerning between the letters.
    EXPECT_EQ(sum, extent.cx);
}

TEST_F(DCTextTest, AlignmentAndOpaqueBackgroundFollowTheState) {
    dc.SelectObject(&font);
    dc.SetTextColor(kRed);
    dc.SetBkColor(kBlue);
    EXPECT_EQ(dc.GetBkColor(), kBlue);
    EXPECT_EQ(dc.SetTextAlign(TA_RIGHT | TA_BOTTOM), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.GetTextAlign(), TA_RIGHT | TA_BOTTOM);
    const CString text(L"ab");
    const CSize extent = dc.GetTextExtent(text);
    // Right and bottom alignment make (100, 30) the bottom right corner of the text cell, so the
    // cell reaches left and up from it by the extent.
    ASSERT_TRUE(dc.ExtTextOut(100, 30, 0, nullptr, text, nullptr));
    // Opaque: the whole text cell is the background colour or ink, ending at the reference point.
    EXPECT_EQ(Ink(kBlue), CRect(100 - extent.cx, 30 - extent.cy, 100, 30));

    // ETO_CLIPPED keeps the text inside the rectangle.
    canvas.Fill(Px(kWhite));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkMode(TRANSPARENT);
    // Only columns 10 to 13 are open. The text starts at x 5, left of them, and three wide letters
    // run past them on the right, so both edges are put to the test.
    const CRect clip(10, 0, 14, 40);
    ASSERT_TRUE(dc.ExtTextOut(5, 5, ETO_CLIPPED, clip, CString(L"WWW"), nullptr));
    const CRect ink = Ink(kRed);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 14);
}

TEST_F(DCTextTest, DrawTextTakesStringsAndRectanglesOfTheFramework) {
    dc.SelectObject(&font);
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    CRect measured(0, 0, 0, 0);
    const CString text(L"Right");
    // DT_CALCRECT sizes the rectangle to the text; the height it answers is used below as the
    // expected result of the real drawing.
    const int height = dc.DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(measured.Size(), dc.GetTextExtent(text));
    EXPECT_EQ(height, measured.Height());
    EXPECT_EQ(Ink(kRed), CRect()) << "measuring draws nothing";

    CRect box(0, 0, 120, 40);
    // The cast picks the overload for a plain string, where -1 means that it ends at its null.
    EXPECT_EQ(dc.DrawText(static_cast<LPCWSTR>(text), -1, box, DT_RIGHT | DT_SINGLELINE), height);
    const CRect ink = Ink(kRed);
    // Right-aligned text may begin no further left than its measured width from the edge at 120.
    EXPECT_GE(ink.left, 120 - measured.Width());
    EXPECT_LE(ink.right, 120);
}

} // namespace
