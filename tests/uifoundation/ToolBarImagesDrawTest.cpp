#include "ui/foundation/ToolBarImages.h"

#include "ImageStripFixtures.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/VisualManager.h"

#include <gtest/gtest.h>

namespace {

using namespace stripfixtures;

// The glyph strip with magenta as its transparent colour; glyph 3 (minimize) is a bar over
// columns 1 to 7 of rows 6 and 7.
class GlyphStrip : public ::testing::Test {
protected:
    void SetUp() override {
        images.SetImageSize(CSize(9, 9));
        ASSERT_TRUE(images.Load(idbGlyphs));
        images.SetTransparentColor(magenta);
    }
    // Draws image 3 at (4, 4) of a fresh canvas in one pass with the given flags.
    void DrawBar(CanvasDC& target, BOOL hilite, BOOL disabled, BOOL indeterminate = FALSE,
                 BOOL shadow = FALSE) {
        CQXVPDrawState ds;
        ASSERT_TRUE(images.PrepareDrawImage(ds));
        EXPECT_TRUE(images.DrawImage(&target.dc, 4, 4, 3, hilite, disabled, indeterminate, shadow));
        images.EndDrawImage(ds);
    }
    CQXVPToolBarImages images;
};

TEST_F(GlyphStrip, IndexOutsideTheStripDrawsNothing) {
    CanvasDC target(20, 20, paper);
    CQXVPDrawState ds;
    ASSERT_TRUE(images.PrepareDrawImage(ds));
    EXPECT_FALSE(images.DrawImage(&target.dc, 0, 0, images.GetCount()));
    EXPECT_FALSE(images.DrawImage(&target.dc, 0, 0, -1));
    images.EndDrawImage(ds);
    EXPECT_EQ(target.canvas.CountInside(0, 0, 20, 20, Dib(paper)), 400);
    EXPECT_EQ(images.GetPassSize(), CSize(0, 0));
}

TEST_F(GlyphStrip, PassSizeIsTheImageSizeUnlessBothValuesArePositive) {
    struct Case {
        CSize asked, pass;
    };
    for (const Case& c : {Case{CSize(0, 0), CSize(9, 9)}, Case{CSize(-1, 5), CSize(9, 9)},
                          Case{CSize(12, 0), CSize(9, 9)}, Case{CSize(18, 27), CSize(18, 27)}}) {
        CQXVPDrawState ds;
        ASSERT_TRUE(images.PrepareDrawImage(ds, c.asked));
        EXPECT_EQ(images.GetPassSize(), c.pass);
        images.EndDrawImage(ds);
    }
    CQXVPToolBarImages empty;
    CQXVPDrawState ds;
    EXPECT_FALSE(empty.PrepareDrawImage(ds));
}

TEST_F(GlyphStrip, NormalDisabledShadowAndHighlightLooks) {
    const COLORREF text = GlobalDataInstance().colorBtnText;
    const COLORREF shadow = GlobalDataInstance().colorBtnShadow;
    const COLORREF highlight = GlobalDataInstance().colorBtnHighlight;
    {
        CanvasDC target(20, 20, paper);
        DrawBar(target, FALSE, FALSE);
        EXPECT_EQ(target.At(4 + 4, 4 + 6), text);
        EXPECT_EQ(target.At(4 + 4, 4 + 5), paper);
        EXPECT_EQ(target.canvas.CountOutside(4, 4, 13, 13, Dib(paper)), 400 - 81);
    }
    {
        // Disabled in the base look: embossed, the shadow on the image and the highlight one
        // pixel down and right of it.
        VisualManagerInstance()->embossDisabledImages = TRUE;
        CanvasDC target(20, 20, paper);
        DrawBar(target, FALSE, TRUE);
        EXPECT_EQ(target.At(4 + 4, 4 + 6), shadow);
        EXPECT_EQ(target.At(4 + 4, 4 + 8), highlight);
        EXPECT_EQ(target.At(4 + 8, 4 + 7), highlight);
        EXPECT_EQ(target.At(4 + 4, 4 + 5), paper);
    }
    {
        // Without emboss (the flat looks) only the shadow shape.
        VisualManagerInstance()->embossDisabledImages = FALSE;
        CanvasDC target(20, 20, paper);
        DrawBar(target, FALSE, TRUE);
        VisualManagerInstance()->embossDisabledImages = TRUE;
        EXPECT_EQ(target.At(4 + 4, 4 + 6), shadow);
        EXPECT_EQ(target.At(4 + 4, 4 + 8), paper);
    }
    {
        // A shadow is the silhouette in the store's shadow colour, with nothing of the strip's
        // transparent magenta mixed into it.
        CanvasDC target(20, 20, paper);
        DrawBar(target, FALSE, FALSE, FALSE, TRUE);
        EXPECT_EQ(target.At(4 + 4, 4 + 6), images.GetShadowColor());
        EXPECT_EQ(target.canvas.CountInside(4, 4, 13, 13, Dib(images.GetShadowColor())), 14);
        EXPECT_EQ(target.canvas.CountInside(0, 0, 20, 20, Dib(paper)), 400 - 14);
    }
    {
        // A highlight alone is the dither overlay: the light brush around the image, the
        // image's own pixels left as they were.
        CanvasDC target(20, 20, paper);
        CanvasDC light(1, 1, paper);
        light.dc.FillRect(CRect(0, 0, 1, 1), &GlobalDataInstance().brushLight);
        DrawBar(target, TRUE, FALSE);
        EXPECT_EQ(target.At(4 + 4, 4 + 6), paper);
        EXPECT_EQ(target.At(4 + 4, 4 + 2), light.At(0, 0));
    }
}

TEST_F(GlyphStrip, ShadowOnAPaletteScreenDrawsNothing) {
    ScopedScreenDepth depth(8);
    CanvasDC target(20, 20, paper);
    DrawBar(target, FALSE, FALSE, FALSE, TRUE);
    EXPECT_EQ(target.canvas.CountInside(0, 0, 20, 20, Dib(paper)), 400);
}

TEST(ToolBarImagesAlpha, DisabledAndInactiveImagesBlendWithTheirConstantAlphas) {
    // One opaque red image of 4 x 4 in a 32-bit strip, drawn on white.
    CQXVPToolBarImages images;
    images.SetImageSize(CSize(4, 4));
    HBITMAP strip = MakeBitmap(4, 4, [](int, int) { return 0xFFC80000u; });
    images.AddImage(strip, TRUE);
    ::DeleteObject(strip);
    ASSERT_EQ(images.GetBitsPerPixel(), 32);
    ASSERT_TRUE(CQXVPToolBarImages::IsAlphaBlendAvailable());
    images.SetAlwaysFade(TRUE);
    images.SetTransparentColor(RGB(255, 255, 255)); // builds the faded copy

    struct Case {
        const char* name;
        BOOL fadePass, disabled, inactive;
        int alpha;
    };
    const Case cases[] = {{"normal", FALSE, FALSE, FALSE, 255},
                          {"disabled", FALSE, TRUE, FALSE, 127},
                          {"inactive in a fading pass", TRUE, FALSE, TRUE, 150},
                          {"inactive and disabled", TRUE, TRUE, TRUE, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDC target(4, 4, RGB(255, 255, 255));
        CQXVPDrawState ds;
        ASSERT_TRUE(images.PrepareDrawImage(ds, CSize(0, 0), c.fadePass));
        EXPECT_TRUE(images.DrawImage(&target.dc, 0, 0, 0, FALSE, c.disabled, FALSE, FALSE, c.inactive));
        images.EndDrawImage(ds);
        // Source over: red 200 at the constant alpha over white.
        const int red = (200 * c.alpha + 255 * (255 - c.alpha)) / 255;
        const int rest = 255 * (255 - c.alpha) / 255;
        EXPECT_NEAR(GetRValue(target.At(2, 2)), red, 2);
        EXPECT_NEAR(GetGValue(target.At(2, 2)), rest, 2);
    }
}

} // namespace
