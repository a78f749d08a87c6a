/*
 * Draws single glyphs onto small canvases and reads pixels back to check colour by state,
 * transparency, mirroring and stretching. The glyph images are static and shared by all tests, so
 * the fixture drops them before and after each one. A test that changes a system colour or the
 * reading direction must also call CleanUp before its next Draw, which then loads the images
 * afresh. The last test compares nothing and writes a picture for people to look at.
 */
#include "ui/foundation/GlyphImages.h"

#include "ImageStripFixtures.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/ToolBarImages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace stripfixtures;

// Glyph 5, the close cross, has ink at (1, 2) and none at (0, 0) or (4, 2).
struct Probe {
    // Offsets inside the glyph; a test adds the corner of the rectangle it draws in.
    static constexpr int inkX = 1, inkY = 2;
};

class GlyphImagesTest : public ::testing::Test {
protected:
    // Starts each test with nothing loaded, so images made from another test's colours cannot be
    // drawn.
    void SetUp() override { CQXVPGlyphImages::CleanUp(); }
    void TearDown() override { CQXVPGlyphImages::CleanUp(); }
};

TEST_F(GlyphImagesTest, StatesPickTheirColoursAndTheBackgroundShowsThrough) {
    // The four colours all differ, so a state that picks the wrong one is caught.
    ScopedSysColors colours({COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT},
                            {RGB(10, 20, 30), RGB(90, 100, 110), RGB(200, 210, 220), RGB(250, 240, 230)});
    CQXVPGlyphImages::CleanUp(); // as the global data does after every colour change
    ASSERT_TRUE(CQXVPGlyphImages::Load());
    EXPECT_EQ(CQXVPGlyphImages::GetImageSize(), CSize(9, 9));
    struct Case {
        int state;
        COLORREF ink;
    };
    // State 4 is a fixed grey that follows none of the four colours set above. States 5 and -1
    // share the highlight colour with state 3.
    const Case cases[] = {{0, RGB(10, 20, 30)},       {1, RGB(90, 100, 110)},  {2, RGB(200, 210, 220)},
                          {4, RGB(0x48, 0x48, 0x48)}, {3, RGB(250, 240, 230)}, {5, RGB(250, 240, 230)},
                          {-1, RGB(250, 240, 230)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CanvasDC target(20, 20, paper);
        // The 9 x 9 rectangle ends before (14, 15), so the probe at (1, 2) is read at canvas (6,
        // 8).
        CQXVPGlyphImages::Draw(&target.dc, CQXVPGlyphImages::Close, CRect(5, 6, 14, 15), c.state);
        EXPECT_EQ(target.At(5 + Probe::inkX, 6 + Probe::inkY), c.ink);
        EXPECT_EQ(target.At(5, 6), paper);
        EXPECT_EQ(target.At(5 + 4, 6 + 2), paper);
        // Of 400 pixels, 81 lie in the glyph's rectangle; the other 319 must still be paper.
        EXPECT_EQ(target.canvas.CountOutside(5, 6, 14, 15, Dib(paper)), 20 * 20 - 81);
    }
}

TEST_F(GlyphImagesTest, ColourChangeReachesTheNextDraw) {
    CanvasDC before(9, 9, paper);
    // No Load comes first: after SetUp's CleanUp, Draw has to load the images by itself.
    CQXVPGlyphImages::Draw(&before.dc, CQXVPGlyphImages::Close, CRect(0, 0, 9, 9), 0);
    EXPECT_EQ(before.At(Probe::inkX, Probe::inkY), GetSysColor(COLOR_BTNTEXT));

    ScopedSysColors colours({COLOR_BTNTEXT}, {RGB(200, 0, 0)});
    CQXVPGlyphImages::CleanUp();
    CanvasDC after(9, 9, paper);
    CQXVPGlyphImages::Draw(&after.dc, CQXVPGlyphImages::Close, CRect(0, 0, 9, 9), 0);
    EXPECT_EQ(after.At(Probe::inkX, Probe::inkY), RGB(200, 0, 0));
}

TEST_F(GlyphImagesTest, RightToLeftTurnsArrowsAround) {
    // Glyph 1 points right: its widest column (x 3) is on the left, its tip (x 5) on the right.
    CanvasDC normal(9, 9, paper);
    CQXVPGlyphImages::Draw(&normal.dc, CQXVPGlyphImages::ArrowRight, CRect(0, 0, 9, 9), 0);
    EXPECT_NE(normal.At(3, 2), paper);
    EXPECT_EQ(normal.At(5, 2), paper);

    // The CleanUp after the switch makes the next Draw load the strip with mirroring on.
    CQXVPToolBarImages::EnableRTL(TRUE);
    CQXVPGlyphImages::CleanUp();
    CanvasDC mirrored(9, 9, paper);
    CQXVPGlyphImages::Draw(&mirrored.dc, CQXVPGlyphImages::ArrowRight, CRect(0, 0, 9, 9), 0);
    // The setting is static and TearDown does not reset it, so it is turned off here before later
    // tests can meet it.
    CQXVPToolBarImages::EnableRTL(FALSE);
    // In a 9-pixel glyph column x moves to 8 - x, so columns 3 and 5 trade places.
    EXPECT_EQ(mirrored.At(3, 2), paper);
    EXPECT_NE(mirrored.At(5, 2), paper);
}

TEST_F(GlyphImagesTest, StretchedGlyphsFillTheirSize) {
    CanvasDC target(20, 20, paper);
    // The 9 x 9 glyph is doubled to 18 x 18 and placed at (1, 1), so it covers 1 to 18 both ways.
    CQXVPGlyphImages::Draw(&target.dc, CQXVPGlyphImages::Maximize, CRect(1, 1, 19, 19), 0, CSize(18, 18));
    // The maximize frame's border, twice as large: the thick top covers rows 1 to 4.
    for (int x = 1; x < 19; ++x) {
        EXPECT_EQ(target.At(x, 1), GetSysColor(COLOR_BTNTEXT)) << x;
        EXPECT_EQ(target.At(x, 4), GetSysColor(COLOR_BTNTEXT)) << x;
    }
    EXPECT_EQ(target.At(10, 10), paper);
    // The glyph's last column, 8, becomes canvas columns 17 and 18; column 19 is already outside.
    EXPECT_EQ(target.At(18, 10), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(target.At(19, 10), paper);
}

// Every glyph in its five colours, at its own size and twice that, for looking.
TEST_F(GlyphImagesTest, PictureOfEveryGlyph) {
    const int cell = 24;
    const int states[] = {0, 1, 4, 2, 3};
    // The 8 extra pixels leave a margin of 4 on each side of the cells.
    CanvasDC sheet(CQXVPGlyphImages::Count * cell + 8, 10 * cell + 8, GetSysColor(COLOR_BTNFACE));
    for (int row = 0; row < 10; ++row) {
        const int state = states[row % 5];
        const bool large = row >= 5;
        // Light glyphs on a dark band, dark ones on the face.
        if (state == 2 || state == 3)
            sheet.dc.FillSolidRect(CRect(0, 4 + row * cell, sheet.canvas.width, 4 + (row + 1) * cell),
                                   RGB(60, 60, 70));
        for (int glyph = 0; glyph < CQXVPGlyphImages::Count; ++glyph) {
            // The offsets centre the glyph in its 24-pixel cell: (24 - 18) / 2 = 3 for the doubled
            // size and (24 - 9) / 2, cut to 7, for its own size.
            const CRect rect(CPoint(4 + glyph * cell + (large ? 3 : 7), 4 + row * cell + (large ? 3 : 7)),
                             CSize(18, 18));
            CQXVPGlyphImages::Draw(&sheet.dc, glyph, rect, state, large ? CSize(18, 18) : CSize(0, 0));
        }
    }
    const std::string path = "glyphs.png";
    std::string error;
    EXPECT_TRUE(sheet.dc.SavePng(CString(path.c_str()), &error)) << error;
}

} // namespace
