/*
 * Checks the drawing manager by running it on in-memory canvases and comparing pixels with values
 * worked out by hand. Static colour arithmetic comes first, then the highlight, grey, gradient,
 * shadow and ring drawings, which go through a CDC attached to a canvas. Expected colours are
 * COLORREFs while the canvas holds DIB words, so Dib and ColorAt convert between the two byte
 * orders. Some results depend on shared global data, namely the button highlight colour and the
 * screen depth, so a test that lowers the depth must refresh that data and put it back.
 */
#include "ui/foundation/DrawManager.h"

#include "platform/gdi/Gdi.h"
#include "tests/gdi/Canvas.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

using gditest::Canvas;

// DIB order of a COLORREF, as the canvas stores it.
std::uint32_t Dib(COLORREF c) {
    // A COLORREF keeps red in its low byte and a 32-bit DIB word keeps blue there, so red and blue
    // trade places: RGB(1, 2, 3) is 0x030201 and becomes 0x010203.
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The inverse of Dib. The masks drop the top byte of the word, so whatever a drawing leaves there
// cannot fail a colour comparison.
COLORREF ColorAt(Canvas& canvas, int x, int y) {
    const std::uint32_t p = canvas.At(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// A CDC drawing on a canvas.
struct DrawingCanvas {
    // The canvas is declared before the CDC, so it exists when its handle is attached here and
    // outlives the CDC at the end.
    DrawingCanvas(int width, int height, COLORREF fill) : canvas(width, height, Dib(fill)) {
        dc.Attach(canvas.dc);
    }
    // The handle came from the canvas, so it is detached before the CDC destructor runs, which
    // would delete a DC still attached.
    ~DrawingCanvas() { dc.Detach(); }
    Canvas canvas;
    CDC dc;
};

// The screen's depth, put back when a test lowers it.
struct ScreenDepth {
    explicit ScreenDepth(int bits) {
        // The order matters: UpdateSysColors copies the depth into the global data and builds the
        // light brush to suit it, so the new depth has to be set first.
        platform::gdi::SetScreenBitsPerPixel(bits);
        GlobalDataInstance().UpdateSysColors();
    }
    ~ScreenDepth() {
        // Goes back to a fixed 32 bits, not to the depth found at construction, and refreshes the
        // global data so that later tests do not see the lowered depth.
        platform::gdi::SetScreenBitsPerPixel(32);
        GlobalDataInstance().UpdateSysColors();
    }
};

TEST(DrawManagerColors, ScaleLightenAndMix) {
    EXPECT_EQ(CQXVPDrawManager::ScaleColor(RGB(100, 200, 10), 50), RGB(50, 100, 5));
    // Each channel is scaled by the percentage and capped: 200 x 200% would be 400 and stops at
    // 255.
    EXPECT_EQ(CQXVPDrawManager::ScaleColor(RGB(100, 200, 10), 200), RGB(200, 255, 20));
    EXPECT_EQ(CQXVPDrawManager::LightenChannel(100, 1.3), 130);
    EXPECT_EQ(CQXVPDrawManager::LightenChannel(250, 1.3), 255);
    // Scaling alone would leave 0 at 0. The expected values fit 255 x (factor - 1) for a zero
    // channel: 127.5 rounds to 128 here, and the factor 1.2 below gives 51. A factor under 1 keeps
    // it at 0.
    EXPECT_EQ(CQXVPDrawManager::LightenChannel(0, 1.5), 128); // black can be lightened
    EXPECT_EQ(CQXVPDrawManager::LightenChannel(0, 0.5), 0);
    EXPECT_EQ(CQXVPDrawManager::LightenColor(RGB(10, 0, 200), 2.0, 1.2, 0.5), RGB(20, 51, 100));
    // The percentage is the share of the first colour: 200 x 25% = 50 for red, 200 x 75% = 150 for
    // green, and 25 + 37.5 = 62.5 for blue, cut to 62.
    EXPECT_EQ(CQXVPDrawManager::MixColors(RGB(200, 0, 100), RGB(0, 200, 50), 25), RGB(50, 150, 62));
}

TEST(DrawManagerColors, HsvOfGreysAndBlack) {
    double h, s, v;
    CQXVPDrawManager::RGBtoHSV(RGB(128, 128, 128), &h, &s, &v);
    EXPECT_DOUBLE_EQ(h, 60.0);
    EXPECT_DOUBLE_EQ(s, 0.0);
    // With black the largest channel is 0, so a saturation measured against it has no meaning. The
    // test expects the hue marker -1 and leaves s unchecked.
    CQXVPDrawManager::RGBtoHSV(RGB(0, 0, 0), &h, &s, &v);
    EXPECT_DOUBLE_EQ(h, -1.0);
    EXPECT_DOUBLE_EQ(v, 0.0);
}

TEST(DrawManagerColors, ConversionsRoundTrip) {
    // The six pure hues sit on the borders between the hue sectors, where a wrong comparison would
    // pick the wrong branch. The rest add muted tones, white and a nearly black colour whose
    // channels differ by one.
    const COLORREF colors[] = {RGB(255, 0, 0),     RGB(0, 255, 0),   RGB(0, 0, 255),    RGB(255, 255, 0),
                               RGB(0, 255, 255),   RGB(255, 0, 255), RGB(10, 36, 106),  RGB(212, 208, 200),
                               RGB(255, 255, 255), RGB(1, 2, 3),     RGB(250, 128, 114)};
    for (COLORREF c : colors) {
        SCOPED_TRACE(::testing::Message() << std::hex << c);
        double h, s, l, v;
        CQXVPDrawManager::RGBtoHSV(c, &h, &s, &v);
        // HSV has to come back exactly, unlike the HLS conversions below.
        EXPECT_EQ(CQXVPDrawManager::HSVtoRGB(h, s, v), c);

        // Mind the argument order: this call fills hue, saturation, lightness, while the calls
        // back take hue, lightness, saturation.
        CQXVPDrawManager::RGBtoHLS(c, &h, &s, &l);
        // HLS rebuilds by truncation, so a channel may come back one lower.
        const COLORREF hls = CQXVPDrawManager::HLStoRGB(h, l, s);
        // HLStoRGB takes the hue as a fraction of a turn and this variant takes degrees, hence the
        // factor 360. Both have to rebuild the same colour.
        const COLORREF deg = CQXVPDrawManager::HLSDegToRGB(h * 360.0, l, s);
        for (COLORREF back : {hls, deg}) {
            EXPECT_NEAR(GetRValue(back), GetRValue(c), 1);
            EXPECT_NEAR(GetGValue(back), GetGValue(c), 1);
            EXPECT_NEAR(GetBValue(back), GetBValue(c), 1);
        }
    }
    // With no saturation the hue plays no part, and 0.5 x 255 = 127.5 is truncated to 127.
    EXPECT_EQ(CQXVPDrawManager::HLStoRGB(0.3, 0.5, 0.0), RGB(127, 127, 127));
}

TEST(DrawManagerColors, SmartMixKeepsSecondValue) {
    // The last two arguments are the weights of the two colours. When both are 0 there is nothing
    // to average, and the result is 0.
    EXPECT_EQ(CQXVPDrawManager::SmartMixColors(RGB(255, 0, 0), RGB(0, 0, 255), 1.0, 0, 0), 0u);
    // Equal colours mix to themselves; the value comes from the second colour.
    EXPECT_EQ(CQXVPDrawManager::SmartMixColors(RGB(40, 80, 160), RGB(40, 80, 160)), RGB(40, 80, 160));
    double h, s, v;
    // The value has to be that of the second colour, 128 / 255 or about 0.5, although the first
    // colour has value 1.0 and a weight of its own. The tolerance allows for rounding to whole
    // channels.
    CQXVPDrawManager::RGBtoHSV(CQXVPDrawManager::SmartMixColors(RGB(255, 0, 0), RGB(0, 0, 128), 1.0, 1, 3),
                               &h, &s, &v);
    EXPECT_NEAR(v, 128 / 255.0, 0.01);
    // The third argument scales the brightness. Blue is the largest channel and so carries the
    // value, which makes it the one to check.
    const COLORREF lighter = CQXVPDrawManager::SmartMixColors(RGB(40, 80, 160), RGB(40, 80, 160), 1.5);
    EXPECT_GT(GetBValue(lighter), 160);
}

TEST(DrawManagerColors, SetDIBPixelWritesBottomUpAndIgnoresOutside) {
    // A 3 x 2 bottom-up DIB between two guard pixels.
    std::uint32_t bits[8] = {};
    // The image starts one word in, leaving bits[0] and bits[7] as guards around its six pixels.
    LPBYTE dib = reinterpret_cast<LPBYTE>(bits + 1);
    CQXVPDrawManager::SetDIBPixel(dib, 3, 2, 1, 0, RGB(1, 2, 3));
    EXPECT_EQ(bits[1 + 3 + 1], 0x010203u); // row 0 is the last one in memory
    // Row 1 is the first in memory, so (2, 1) is image word 2, which is bits[3] after the guard.
    CQXVPDrawManager::SetDIBPixel(dib, 3, 2, 2, 1, RGB(4, 5, 6));
    EXPECT_EQ(bits[1 + 2], 0x040506u);
    // One step outside on each of the four sides. Without a bounds check (3, 0) and (0, -1) would
    // both map to image word 6, which is the guard bits[7].
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
        CQXVPDrawManager::SetDIBPixel(dib, 3, 2, x, y, RGB(9, 9, 9));
    EXPECT_EQ(bits[0], 0u);
    EXPECT_EQ(bits[7], 0u);
}

TEST(DrawManagerHighlight, PixelRules) {
    // Read at run time because percentage -1 mixes toward this colour, which follows the system
    // settings.
    const COLORREF highlight = GlobalDataInstance().colorBtnHighlight;
    struct Case {
        const char* name;
        int percentage;
        COLORREF transparent;
        int tolerance;
        COLORREF blend;
        COLORREF pixel;
        COLORREF expected;
    };
    // Marks "no colour" for both the transparent and the blend argument. Its top byte is set, so
    // it cannot equal any RGB() value.
    const COLORREF none = (COLORREF)-1;
    // Without a blend colour, -1 moves a pixel one third of the way to the highlight, and other
    // percentages scale it, rounding to nearest: 61 x 50% = 30.5 gives 31. With a blend colour the
    // pixel moves that percentage toward it: 55 + (255 - 55) x 25% = 105. Tolerance 0 keeps exact
    // matches only, while tolerance 3 keeps channel differences of 2 but not of 3.
    const Case cases[] = {
        {"toward highlight", -1, none, 0, none, RGB(30, 60, 90),
         RGB((60 + GetRValue(highlight)) / 3, (120 + GetGValue(highlight)) / 3,
             (180 + GetBValue(highlight)) / 3)},
        {"lightened", 150, none, 0, none, RGB(30, 60, 200), RGB(45, 90, 255)},
        {"black lightened", 150, none, 0, none, RGB(0, 0, 0), RGB(128, 128, 128)},
        {"darkened", 50, none, 0, none, RGB(30, 61, 200), RGB(15, 31, 100)},
        {"blended", 25, none, 0, RGB(255, 0, 100), RGB(55, 100, 100), RGB(105, 75, 100)},
        {"transparent kept", 150, RGB(30, 60, 90), 0, none, RGB(30, 60, 90), RGB(30, 60, 90)},
        {"near transparent lit", 150, RGB(30, 60, 90), 0, none, RGB(31, 60, 90), RGB(47, 90, 135)},
        {"within tolerance kept", 150, RGB(30, 60, 90), 3, none, RGB(32, 58, 90), RGB(32, 58, 90)},
        {"beyond tolerance lit", 150, RGB(30, 60, 90), 3, none, RGB(33, 60, 90), RGB(50, 90, 135)},
        {"percentage 100", 100, none, 0, none, RGB(30, 60, 90), RGB(30, 60, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingCanvas target(8, 6, RGB(7, 7, 7));
        // The whole canvas takes the case's pixel, so the surroundings would change too if the
        // drawing left its rectangle.
        target.canvas.Fill(Dib(c.pixel));
        target.canvas.At(0, 0) = 0x00ABCDEF; // outside the rectangle
        CQXVPDrawManager dm(target.dc);
        EXPECT_TRUE(dm.HighlightRect(CRect(1, 1, 7, 5), c.percentage, c.transparent, c.tolerance, c.blend));
        EXPECT_EQ(ColorAt(target.canvas, 3, 2), c.expected);
        EXPECT_EQ(target.canvas.At(0, 0), 0x00ABCDEFu);
        // (7, 5) is the first point past the right and bottom edges, which are exclusive, so it
        // must keep its colour.
        EXPECT_EQ(target.canvas.At(7, 5), Dib(c.pixel));
    }
}

TEST(DrawManagerHighlight, BlendAboveHundredRefusedAndEmptyAccepted) {
    DrawingCanvas target(4, 4, RGB(10, 20, 30));
    CQXVPDrawManager dm(target.dc);
    // A percentage above 100 lightens when there is no blend colour, but as a mixing share it is
    // out of range, so the call returns FALSE.
    EXPECT_FALSE(dm.HighlightRect(CRect(0, 0, 4, 4), 120, (COLORREF)-1, 0, RGB(255, 255, 255)));
    // A rectangle of zero width is no error: there is nothing to paint and the call succeeds.
    EXPECT_TRUE(dm.HighlightRect(CRect(2, 2, 2, 4)));
    EXPECT_TRUE(dm.GrayRect(CRect(2, 2, 2, 4)));
    // All 16 pixels still have the fill colour, so the refused call did not paint part of its
    // rectangle before giving up.
    EXPECT_EQ(target.canvas.CountInside(0, 0, 4, 4, Dib(RGB(10, 20, 30))), 16);
}

TEST(DrawManagerGray, GreyOfLightnessThenTowardHighlightOrLightened) {
    const COLORREF highlight = GlobalDataInstance().colorBtnHighlight;
    // Half the sum of the largest and smallest channel: 221 / 2 = 110 in whole numbers. The middle
    // channel, 100, does not count.
    const BYTE grey = (201 + 20) / 2; // lightness of (201, 20, 100)
    DrawingCanvas target(6, 6, RGB(201, 20, 100));
    // This pixel has the colour passed as transparent below, so it has to survive inside the grey
    // area.
    target.canvas.At(2, 2) = Dib(RGB(1, 2, 3));
    CQXVPDrawManager dm(target.dc);
    // With percentage -1 the grey goes half-way to the highlight: for a highlight channel of 255
    // that is 110 + 145 / 2 = 182.
    EXPECT_TRUE(dm.GrayRect(CRect(0, 0, 3, 6), -1, RGB(1, 2, 3)));
    EXPECT_EQ(ColorAt(target.canvas, 1, 1),
              RGB(grey + (GetRValue(highlight) - grey) / 2, grey + (GetGValue(highlight) - grey) / 2,
                  grey + (GetBValue(highlight) - grey) / 2));
    EXPECT_EQ(ColorAt(target.canvas, 2, 2), RGB(1, 2, 3));
    // Checked before the next call, which paints this column. It shows that the right edge at 3
    // was exclusive.
    EXPECT_EQ(ColorAt(target.canvas, 3, 1), RGB(201, 20, 100));
    EXPECT_TRUE(dm.GrayRect(CRect(3, 0, 6, 6), 50));
    EXPECT_EQ(ColorAt(target.canvas, 4, 1), RGB(55, 55, 55)); // 110 x 0.5 + 0.5, truncated
}

TEST(DrawManagerHighlight, PaletteScreenPaintsTheLightBrush) {
    // Declared first, so the depth is already low when the manager is made and is put back only
    // after the canvases and the manager are gone.
    ScreenDepth depth(8);
    DrawingCanvas target(8, 8, RGB(1, 2, 3));
    DrawingCanvas expected(8, 8, RGB(1, 2, 3));
    // The reference is one fill of the whole canvas, while the target is painted in two halves, so
    // the pattern also has to continue across the seam at row 4.
    expected.dc.FillRect(CRect(0, 0, 8, 8), &GlobalDataInstance().brushLight);
    CQXVPDrawManager dm(target.dc);
    // On a palette screen the percentage has no effect: this call and the grey one below both lay
    // down the same light brush.
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 8, 4), 150));
    EXPECT_TRUE(dm.GrayRect(CRect(0, 4, 8, 8)));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(target.canvas.At(x, y), expected.canvas.At(x, y)) << x << "," << y;
    EXPECT_NE(target.canvas.At(0, 0), target.canvas.At(1, 0)); // a checkerboard, not one tone
}

TEST(DrawManagerGradient, BandsFromFirstToNearlySecond) {
    struct Case {
        const char* name;
        BOOL horizontal;
        int flat1, flat2;
        // Probes: point and expected colour.
        std::vector<std::tuple<int, int, COLORREF>> probes;
    };
    // 64 x 64: one band per row or column; 9 marks what stays untouched.
    const COLORREF untouched = RGB(9, 9, 9);
    const Case cases[] = {
        {"horizontal",
         TRUE,
         0,
         0,
         {{5, 63, RGB(0, 0, 0)}, {5, 0, RGB(251, 251, 251)}, {5, 31, RGB(127, 127, 127)}}},
        {"vertical",
         FALSE,
         0,
         0,
         {{0, 5, RGB(0, 0, 0)}, {63, 5, RGB(251, 251, 251)}, {32, 5, RGB(127, 127, 127)}}},
        // 25% of 64 rows at the top in white, then 50% of the remaining 48 at the bottom in black;
        // the 24 rows between take bands 2 to 63.
        {"horizontal flat bands",
         TRUE,
         25,
         50,
         {{5, 15, RGB(255, 255, 255)},
          {5, 40, RGB(0, 0, 0)},
          {5, 39, RGB(7, 7, 7)},
          {5, 16, RGB(251, 251, 251)}}},
        {"flat bands only",
         TRUE,
         60,
         50,
         {{5, 37, RGB(255, 255, 255)}, {5, 38, untouched}, {5, 50, untouched}, {5, 51, RGB(0, 0, 0)}}},
        {"vertical flat bands only",
         FALSE,
         60,
         50,
         {{37, 5, RGB(0, 0, 0)},
          {38, 5, untouched},
          {51, 5, RGB(255, 255, 255)},
          {63, 5, RGB(255, 255, 255)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingCanvas target(64, 64, RGB(9, 9, 9));
        CQXVPDrawManager dm(target.dc);
        dm.FillGradient(CRect(0, 0, 64, 64), RGB(0, 0, 0), RGB(255, 255, 255), c.horizontal, c.flat1,
                        c.flat2);
        for (auto [x, y, color] : c.probes)
            EXPECT_EQ(ColorAt(target.canvas, x, y), color) << x << "," << y;
        // Up to a sum of 100 the flat parts and the bands between them cover the whole rectangle.
        // Beyond that no bands are drawn and a gap stays, which the probes check.
        if (c.flat1 + c.flat2 <= 100) {
            EXPECT_EQ(target.canvas.CountInside(0, 0, 64, 64, Dib(untouched)), 0);
        }
    }
}

TEST(DrawManagerGradient, NeverReachesPureSecondColour) {
    DrawingCanvas target(30, 500, RGB(9, 9, 9));
    CQXVPDrawManager dm(target.dc);
    dm.FillGradient(CRect(0, 0, 30, 500), RGB(0, 0, 0), RGB(255, 255, 255));
    // The last band lies a step short of the second colour, even over 500 rows.
    EXPECT_EQ(target.canvas.CountInside(0, 0, 30, 500, Dib(RGB(255, 255, 255))), 0);
    // No row may be skipped where two bands meet.
    EXPECT_EQ(target.canvas.CountInside(0, 0, 30, 500, Dib(RGB(9, 9, 9))), 0);
}

TEST(DrawManagerGradient, AnglesMatchBandedFillsAndSlantOtherwise) {
    // Set off from the origin, so a fill that ignored the left or top edge would show up in the
    // comparisons.
    const CRect rect(2, 3, 66, 43);
    // Angles 0 and 360 are the left-to-right fill and 90 the bottom-to-top one. 180 and 270 are
    // the same two with the colours swapped.
    for (auto [angle, horizontal, swapped] : {std::tuple{0, FALSE, false},
                                              {360, FALSE, false},
                                              {90, TRUE, false},
                                              {180, FALSE, true},
                                              {270, TRUE, true}}) {
        SCOPED_TRACE(angle);
        DrawingCanvas a(70, 50, RGB(9, 9, 9)), b(70, 50, RGB(9, 9, 9));
        CQXVPDrawManager(a.dc).FillGradient4(rect, RGB(200, 0, 0), RGB(0, 0, 200), angle);
        CQXVPDrawManager(b.dc).FillGradient(rect, swapped ? RGB(0, 0, 200) : RGB(200, 0, 0),
                                            swapped ? RGB(200, 0, 0) : RGB(0, 0, 200), horizontal);
        // Compares the whole canvas at 4 bytes a pixel, so the border outside the rectangle has to
        // match too.
        EXPECT_EQ(std::memcmp(a.canvas.bits, b.canvas.bits, 70 * 50 * 4), 0);
    }
    DrawingCanvas slant(70, 50, RGB(9, 9, 9));
    CQXVPDrawManager(slant.dc).FillGradient4(rect, RGB(200, 0, 0), RGB(0, 0, 200), 45);
    EXPECT_EQ(slant.canvas.CountInside(rect.left, rect.top, rect.right, rect.bottom, Dib(RGB(9, 9, 9))), 0);
    // 3500 canvas pixels less 64 x 40 = 2560 in the rectangle: the 940 around it stay as they
    // were, although slanted bands have to be cut off at its edges.
    EXPECT_EQ(slant.canvas.CountOutside(rect.left, rect.top, rect.right, rect.bottom, Dib(RGB(9, 9, 9))),
              70 * 50 - rect.Width() * rect.Height());
    // The colour changes along both axes: a slanted band, not a vertical or horizontal one.
    EXPECT_NE(slant.canvas.At(10, 5), slant.canvas.At(10, 40));
    // The pair above shares a column and this pair shares a row, so together they rule out bands
    // parallel to either axis.
    EXPECT_NE(slant.canvas.At(5, 20), slant.canvas.At(60, 20));
}

TEST(DrawManagerShadow, RingsDarkenRightAndBottomAndSavedCopiesDrawBack) {
    // 40 x 30 rectangle at (10, 10) with a shadow 4 deep on white.
    const CRect rect(10, 10, 50, 40);
    DrawingCanvas target(70, 60, RGB(200, 200, 200));
    CBitmap bottom, side;
    CQXVPDrawManager dm(target.dc);
    // The bitmaps come in empty, so this call computes the shadow from the background and stores
    // its two strips in them for the second call.
    ASSERT_TRUE(dm.DrawShadow(rect, 4, 100, 60, &bottom, &side));
    // step = (60 - 100) / 4 = -10: the ring next to the rectangle has brightness 60, the last 90.
    EXPECT_EQ(ColorAt(target.canvas, 50, 25), RGB(120, 120, 120));
    // Column 53 is the fourth ring, brightness 90, and 200 x 90% = 180.
    EXPECT_EQ(ColorAt(target.canvas, 53, 25), RGB(180, 180, 180));
    EXPECT_EQ(ColorAt(target.canvas, 30, 40), RGB(120, 120, 120));
    EXPECT_EQ(ColorAt(target.canvas, 30, 43), RGB(180, 180, 180));
    // The corner takes the ring of its larger distance.
    EXPECT_EQ(ColorAt(target.canvas, 51, 43), RGB(180, 180, 180));
    // Three columns and two rows away from the rectangle, so ring 3 applies: brightness 80, and
    // 200 x 80% = 160.
    EXPECT_EQ(ColorAt(target.canvas, 52, 41), RGB(160, 160, 160));
    // Nothing closer than the depth to the top and left edges, nothing inside, nothing beyond.
    EXPECT_EQ(ColorAt(target.canvas, 50, 10), RGB(200, 200, 200));
    EXPECT_EQ(ColorAt(target.canvas, 10, 40), RGB(200, 200, 200));
    EXPECT_EQ(ColorAt(target.canvas, 30, 25), RGB(200, 200, 200));
    EXPECT_EQ(ColorAt(target.canvas, 54, 25), RGB(200, 200, 200));
    // The fading starts of the two strips: ring r at brightness 60 + (4 - r) x 10.
    EXPECT_EQ(ColorAt(target.canvas, 50, 15), RGB(180, 180, 180));
    // Here r counts from y 14, the depth below the top edge: y 15 is r 1 with brightness 90, and y
    // 17 is r 3 with brightness 70, giving 140.
    EXPECT_EQ(ColorAt(target.canvas, 50, 17), RGB(140, 140, 140));
    EXPECT_EQ(ColorAt(target.canvas, 15, 40), RGB(180, 180, 180));
    ASSERT_NE(bottom.GetSafeHandle(), nullptr);
    ASSERT_NE(side.GetSafeHandle(), nullptr);

    // Drawing again with the saved copies puts the same pixels back instead of darkening twice.
    std::vector<std::uint32_t> once(target.canvas.bits, target.canvas.bits + 70 * 60);
    // Cleared so that the second call has to put the whole shadow back itself and cannot pass by
    // leaving the first one in place.
    target.canvas.Fill(Dib(RGB(200, 200, 200)));
    ASSERT_TRUE(dm.DrawShadow(rect, 4, 100, 60, &bottom, &side));
    EXPECT_EQ(std::vector<std::uint32_t>(target.canvas.bits, target.canvas.bits + 70 * 60), once);
}

TEST(DrawManagerShadow, LeftShadowMirrorsAndBaseTints) {
    const CRect rect(20, 10, 50, 40);
    DrawingCanvas target(70, 60, RGB(200, 200, 200));
    CQXVPDrawManager dm(target.dc);
    // Null bitmaps mean that nothing is saved, and the last argument, FALSE, moves the side strip
    // to the left of the rectangle.
    ASSERT_TRUE(dm.DrawShadow(rect, 4, 100, 60, nullptr, nullptr, RGB(0, 0, 200), FALSE));
    // Brightness 60 gives 120, tinted: (3 x 120 + base) / 4.
    EXPECT_EQ(ColorAt(target.canvas, 19, 25), RGB(90, 90, 140));
    EXPECT_EQ(ColorAt(target.canvas, 30, 40), RGB(90, 90, 140));
    EXPECT_EQ(ColorAt(target.canvas, 50, 25), RGB(200, 200, 200));
    EXPECT_EQ(ColorAt(target.canvas, 49, 10), RGB(200, 200, 200));
    // A depth of 0 means no shadow and counts as success.
    EXPECT_TRUE(dm.DrawShadow(rect, 0, 100, 60));
}

TEST(DrawManagerRing, RingFromStartColourWithBorderAndFace) {
    DrawingCanvas target(40, 40, RGB(255, 255, 255));
    CQXVPDrawManager dm(target.dc);
    // A rectangle only 4 pixels wide is refused.
    EXPECT_FALSE(dm.DrawGradientRing(CRect(0, 0, 4, 40), RGB(0, 0, 0), RGB(255, 0, 0), (COLORREF)-1, 0, 2));
    // Black runs to red 200 over half a turn from angle 0, which points right. The outermost of
    // the 3 rings takes the blue border colour, and the inside is filled with green.
    ASSERT_TRUE(dm.DrawGradientRing(CRect(0, 0, 40, 40), RGB(0, 0, 0), RGB(200, 0, 0), RGB(0, 0, 255), 0, 3,
                                    RGB(0, 200, 0)));
    // On the diagonal the rings lie side by side: ring 0 in the border colour, ring 1 at 45 degrees
    // from the start, 45 steps of about 1.11 toward the finish colour.
    EXPECT_EQ(ColorAt(target.canvas, 34, 34), RGB(0, 0, 255));
    EXPECT_NEAR(GetRValue(ColorAt(target.canvas, 33, 33)), 50, 2);
    // The mask removes red, the low byte of a COLORREF, so this checks that green and blue stay 0
    // while red follows the gradient.
    EXPECT_EQ(ColorAt(target.canvas, 33, 33) & 0xFFFF00, 0u);
    // Half-way round (angle 180, leftmost) the colour has gone all the way to the finish colour.
    EXPECT_EQ(ColorAt(target.canvas, 1, 20), RGB(0, 0, 255));
    EXPECT_NEAR(GetRValue(ColorAt(target.canvas, 2, 20)), 200, 4);
    EXPECT_EQ(ColorAt(target.canvas, 20, 20), RGB(0, 200, 0)); // the face
    EXPECT_EQ(ColorAt(target.canvas, 0, 0), RGB(255, 255, 255));
}

TEST(DrawManagerRing, CapsuleDrawsItsStraightSides) {
    DrawingCanvas target(60, 20, RGB(255, 255, 255));
    CQXVPDrawManager dm(target.dc);
    // Start and finish are both black, so the ring has one colour at every angle and its points
    // can be counted as 0. There is no border colour and the ring is one pixel thick.
    ASSERT_TRUE(dm.DrawGradientRing(CRect(0, 0, 60, 20), RGB(0, 0, 0), RGB(0, 0, 0), (COLORREF)-1, 90, 1));
    // The top and bottom sides run straight between the two end circles: each column between them
    // holds one point near the top and one near the bottom.
    for (int x = 15; x <= 45; x += 5) {
        SCOPED_TRACE(x);
        EXPECT_EQ(target.canvas.CountInside(x, 0, x + 1, 3, 0), 1);
        EXPECT_EQ(target.canvas.CountInside(x, 17, x + 1, 20, 0), 1);
        EXPECT_EQ(target.canvas.CountInside(x, 3, x + 1, 17, 0), 0);
    }
}

} // namespace
