/*
 * Draws with a 2003 look into an off-screen canvas and reads the pixels back, or inspects the
 * calls recorded by a fake theme. Depth and theme are set before a look is built, because the look
 * takes them up at construction; later changes need a refresh or another look. The background
 * kBack marks pixels that drawing has left alone, so the canvas is refilled where old paint could
 * hide a mistake. Outlines and flat fills are compared exactly, while gradient ends are mostly
 * compared within a small tolerance.
 */
#include "ui/foundation/VisualManager2003.h"

#include "tests/uifoundation/FakeThemeLibrary.h"
#include "tests/uifoundation/LookPixels.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

#include <functional>

using looktest::LookCanvas;
using looktest::PartColor;
using looktest::PinnedColors;
using looktest::ScopedFakeTheme;

namespace {

// The fixture holds no look, since the tests need looks built under different depths and themes.
// Members are constructed in this order, so the colours are pinned before the canvas is made.
class VisualManager2003DrawTest : public ::testing::Test {
protected:
    PinnedColors colors;
    LookCanvas canvas{60, 40, kBack};
};

TEST_F(VisualManager2003DrawTest, ComboBoxesTakeTheBarGradientWithRichColourAndTheXPFacesWithout) {
    for (int bits : {32, 8}) {
        SCOPED_TRACE(bits);
        // Must come before the look is built, which then picks either the rich or the flat way of
        // drawing.
        colors.SetBitsPerPixel(bits);
        CQXVPVisualManager2003 look;
        const QXVGlobalData& data = GlobalDataInstance();
        const CRect button(40, 0, 54, 40);

        canvas.Fill(kBack);
        look.OnDrawComboDropButton(&canvas.dc, button, FALSE, FALSE, FALSE, nullptr);
        // The samples lie just inside the one-pixel frame. The button covers rows 0 to 39, so row
        // 38 is the lowest row of the fill and row 1 the highest.
        if (bits == 32) {
            EXPECT_TRUE(canvas.Framed(button, data.colorWindow));
            EXPECT_TRUE(canvas.CountNear(CRect(45, 38, 46, 39), look.colorBarFirst, 3) == 1)
                << "the gradient starts at the bottom";
            EXPECT_TRUE(canvas.CountNear(CRect(45, 1, 46, 2), look.colorBarSecond, 3) == 1);
        } else {
            EXPECT_TRUE(canvas.Framed(button, data.colorControlWindow));
            EXPECT_EQ(canvas.At(45, 38), data.colorBarFace);
        }

        struct Case {
            BOOL disabled, dropped, highlighted;
            bool framed;
            COLORREF frame;
        };
        // A plain combo box gets no frame at either depth, and a highlighted one gets it at both.
        // The disabled one is framed with rich colour only, hence the test of bits in the table.
        const Case cases[] = {
            {FALSE, FALSE, FALSE, false, 0},
            {FALSE, FALSE, TRUE, true, look.colorHighlightBorder},
            {TRUE, FALSE, FALSE, bits == 32, data.colorBtnShadow},
        };
        for (const Case& c : cases) {
            canvas.Fill(kBack);
            look.OnDrawComboBorder(&canvas.dc, CRect(0, 0, 60, 40), c.disabled, c.dropped, c.highlighted,
                                   nullptr);
            // The border sits one pixel inside the rectangle passed: 0, 0, 60, 40 gives a frame at
            // 1, 1, 59, 39, and the outermost pixel keeps the background.
            EXPECT_EQ(canvas.Framed(CRect(1, 1, 59, 39), c.frame), c.framed) << c.disabled << c.highlighted;
            EXPECT_EQ(canvas.At(0, 0), kBack);
        }
    }
}

TEST_F(VisualManager2003DrawTest, CaptionsRunFromTheirFirstColourAtTheBottom) {
    CQXVPVisualManager2003 look;
    struct Case {
        BOOL active;
        COLORREF bottom;
    };
    // An active caption starts from the hot colour and an inactive one from the bar colour; the
    // text colour returned is the same for both.
    for (const Case& c : {Case{TRUE, look.colorHighlightSecond}, Case{FALSE, look.colorBarFirst}}) {
        canvas.Fill(kBack);
        EXPECT_EQ(look.OnFillBarCaption(&canvas.dc, nullptr, c.active, CRect(0, 0, 60, 20), CRect()),
                  GlobalDataInstance().colorBarText);
        // Row 19 is the last row of a caption 20 high, and all its 60 pixels must be near the
        // first colour.
        EXPECT_EQ(canvas.CountNear(CRect(0, 19, 60, 20), c.bottom, 3), 60) << c.active;
    }
}

TEST_F(VisualManager2003DrawTest, GripperDotsFillTheStripEveryFourPixels) {
    CQXVPVisualManager2003 look;
    look.OnDrawBarGripper(&canvas.dc, CRect(0, 0, 10, 40), TRUE, nullptr);
    // 40 pixels hold (40 - 4) / 4 = 9 dots, the first (40 - 36) / 2 = 2 pixels down, in the last
    // four columns.
    EXPECT_TRUE(canvas.All(CRect(0, 0, 6, 40), kBack));
    // Each dot is a 2 x 2 square with a light pixel diagonally below it. The last dot starts at 2
    // + 4 * 8 = 34, well inside the strip.
    for (int i = 0; i < 9; i++) {
        const int y = 2 + 4 * i;
        EXPECT_TRUE(canvas.All(CRect(6, y, 8, y + 2), look.colorGripperDots)) << i;
        EXPECT_EQ(canvas.At(8, y + 2), GlobalDataInstance().colorBtnHighlight) << i;
    }
    // Counting over the whole canvas shows that there are no further dots elsewhere, and that the
    // light pixels do not eat into the dots: 9 dots of 4 pixels make 36.
    EXPECT_EQ(canvas.Count(CRect(0, 0, 60, 40), look.colorGripperDots), 9 * 4);

    canvas.Fill(kBack);
    // With a height of 7 the count is (7 - 4) / 4 = 0 in whole numbers, so nothing may be drawn.
    look.OnDrawBarGripper(&canvas.dc, CRect(0, 0, 10, 7), TRUE, nullptr);
    EXPECT_TRUE(canvas.All(CRect(0, 0, 60, 40), kBack)) << "no room for one dot";
}

TEST_F(VisualManager2003DrawTest, TheCustomizeButtonFaceIsOutlinedAndFilledInItsStateColours) {
    CQXVPVisualManager2003 look;
    struct Case {
        int state;
        COLORREF A, B;
    };
    // A is the colour of the outline and B the one the fill starts from. The plain and the hot
    // state take them from different members and in the opposite order, second before first and
    // first before second.
    for (const Case& c : {Case{0, look.colorButtonFaceSecond, look.colorButtonFaceFirst},
                          Case{2, look.colorHighlightFirst, look.colorHighlightSecond}}) {
        canvas.Fill(kBack);
        look.OnDrawGradientButtonFace(&canvas.dc, CRect(10, 0, 24, 40), TRUE, c.state, FALSE, FALSE);
        // The outline's corner is softened with a scaled A, not with a blend of the background, so
        // its value does not depend on what was there before.
        const COLORREF E = CQXVPDrawManager::ScaleColor(c.A, 90);
        EXPECT_EQ(canvas.At(11, 0), c.A) << "the top line";
        EXPECT_EQ(canvas.At(10, 0), E) << "its softened end";
        EXPECT_EQ(canvas.At(15, 39), c.B) << "the bottom line";
        EXPECT_EQ(canvas.At(22, 39), c.A) << "its end pixel";
        EXPECT_EQ(canvas.CountNear(CRect(15, 37, 16, 38), c.B, 3), 1) << "the fill runs from B at the bottom";
    }
}

TEST_F(VisualManager2003DrawTest, OnlyTheThemedLookPaintsHighlightsAsGradients) {
    const CRect rect(0, 0, 60, 40);
    {
        // Built and dropped before the theme arrives, to serve as the look on the system palette.
        CQXVPVisualManager2003 look;
        look.OnFillHighlightedArea(&canvas.dc, rect, &look.brushHighlightFace, nullptr);
        EXPECT_TRUE(canvas.All(rect, look.colorHighlightFace)) << "the system palette fills plainly";
    }
    ScopedFakeTheme fake;
    looktest::AddLunaColors(*fake);
    CQXVPVisualManager2003 look;
    ASSERT_TRUE(look.isThemedLook);
    look.OnFillHighlightedArea(&canvas.dc, rect, &look.brushHighlightFace, nullptr);
    EXPECT_EQ(canvas.CountNear(CRect(0, 39, 60, 40), look.colorHighlightSecond, 3), 60);
    EXPECT_EQ(canvas.CountNear(CRect(0, 0, 60, 1), look.colorHighlightFirst, 3), 60);
    // The brush passed in picks the gradient: the pressed brush must give the pressed colours over
    // the same area. The canvas is not refilled, as the bottom row now has to change from one
    // gradient's end to the other's.
    look.OnFillHighlightedArea(&canvas.dc, rect, &look.brushPressedFace, nullptr);
    EXPECT_EQ(canvas.CountNear(CRect(0, 39, 60, 40), look.colorHighlightDnSecond, 3), 60);
}

TEST_F(VisualManager2003DrawTest, ThemedPartsDrawThroughTheThemeAndFallBackWithoutIt) {
    struct Case {
        const char* name;
        // Wrapping each call in a function lets one loop check methods with different parameters
        // in the same way.
        std::function<void(CQXVPVisualManager2003&, CDC*)> draw;
        const wchar_t* themeClass;
        int part, state;
    };
    const Case cases[] = {
        {"size box",
         [](auto& look, CDC* pDC) { look.OnDrawStatusBarSizeBox(pDC, nullptr, CRect(0, 0, 12, 12)); },
         L"SCROLLBAR", SBP_SIZEBOX, 1},
        {"pressed header",
         [](auto& look, CDC* pDC) {
             CRect rect(0, 0, 30, 12);
             // Both flags are set here and still the pressed state is expected, so pressed wins
             // over hot. The next case sets the last flag alone and gets the hot state.
             look.OnDrawHeaderCtrlBorder(nullptr, pDC, rect, TRUE, TRUE);
         },
         L"HEADER", HP_HEADERITEM, HIS_PRESSED},
        {"hot header",
         [](auto& look, CDC* pDC) {
             CRect rect(0, 0, 30, 12);
             look.OnDrawHeaderCtrlBorder(nullptr, pDC, rect, FALSE, TRUE);
         },
         L"HEADER", HP_HEADERITEM, HIS_HOT},
        {"open box", [](auto& look, CDC* pDC) { look.OnDrawExpandingBox(pDC, CRect(0, 0, 9, 9), TRUE, 0); },
         L"TREEVIEW", TVP_GLYPH, GLPS_OPENED},
        {"progress",
         [](auto& look, CDC* pDC) {
             look.OnDrawStatusBarProgress(pDC, nullptr, CRect(0, 0, 50, 12), 0, 0, 0, 0, 0, FALSE);
         },
         L"PROGRESS", PP_BAR, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake for each case starts with an empty record of draws and with the styles on.
        ScopedFakeTheme fake;
        {
            CQXVPVisualManager2003 look;
            c.draw(look, &canvas.dc);
            // A fatal check, because the lines below read the first entry. It also requires that
            // one call makes exactly one themed draw.
            ASSERT_EQ(fake->draws.size(), 1u);
            EXPECT_EQ(fake->draws[0].themeClass, c.themeClass);
            EXPECT_EQ(fake->draws[0].part, c.part);
            EXPECT_EQ(fake->draws[0].state, c.state);
        }
        // The themed look has left its block by now. The record is cleared and another look is
        // built, so any entry found afterwards comes from drawing without the styles.
        fake->stylesOn = false;
        fake->draws.clear();
        CQXVPVisualManager2003 look;
        c.draw(look, &canvas.dc);
        EXPECT_TRUE(fake->draws.empty()) << "without the theme the look draws on its own";
    }
}

TEST_F(VisualManager2003DrawTest, TasksPaneAreasAndTheirOutline) {
    CQXVPVisualManager2003 look;
    look.OnFillTasksPaneBackground(&canvas.dc, CRect(0, 0, 60, 40));
    EXPECT_EQ(canvas.CountNear(CRect(0, 39, 60, 40), look.colorTasksPaneFirst, 3), 60);

    canvas.Fill(kBack);
    look.OnDrawTasksGroupAreaBorder(&canvas.dc, CRect(5, 5, 50, 30));
    EXPECT_TRUE(canvas.Framed(CRect(5, 5, 50, 30), look.colorTasksBorder));
    EXPECT_EQ(canvas.At(20, 20), kBack) << "an outline only";

    colors.SetBitsPerPixel(8);
    // The look was built with rich colour, so it needs this refresh to move to the drawing used at
    // 8 bits.
    look.OnUpdateSystemColors();
    canvas.Fill(kBack);
    look.OnFillTasksGroupInterior(&canvas.dc, CRect(0, 10, 60, 40));
    // The interior starts at row 10, so the line is that single row, and the sample at (30, 30)
    // shows that nothing is filled below it.
    EXPECT_TRUE(canvas.All(CRect(0, 10, 60, 11), GlobalDataInstance().colorBarShadow))
        << "the XP look's line along the top";
    EXPECT_EQ(canvas.At(30, 30), kBack);
}

} // namespace
