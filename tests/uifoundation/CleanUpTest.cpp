// The framework's clean-up at exit frees the state its image strips share, and whatever draws
// afterwards finds it made again.

#include "ui/foundation/ToolBarImages.h"

#include "ImageStripFixtures.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"

#include <gtest/gtest.h>

// The strips' own test door onto their shared drawing state.
class CQXVPToolBarImagesTest {
public:
    static bool SharedStateExists() {
        return CQXVPToolBarImages::m_bInitialized && CQXVPToolBarImages::m_pDCGlyphs != nullptr &&
               CQXVPToolBarImages::m_pDCMask != nullptr;
    }
};

namespace {

using namespace stripfixtures;

// Draws glyph 3 (a bar over columns 1 to 7 of rows 6 and 7) of the store and counts the paper left.
int PaperLeftAfterDrawing(CQXVPToolBarImages& images) {
    CanvasDC target(20, 20, paper);
    CQXVPDrawState ds;
    EXPECT_TRUE(images.PrepareDrawImage(ds));
    EXPECT_TRUE(images.DrawImage(&target.dc, 4, 4, 3, FALSE, FALSE));
    images.EndDrawImage(ds);
    return target.canvas.CountInside(0, 0, 20, 20, Dib(paper));
}

TEST(CleanUpTest, TheSharedStripStateIsFreedAndMadeAgainByTheNextDrawing) {
    CQXVPToolBarImages images;
    images.SetImageSize(CSize(9, 9));
    ASSERT_TRUE(images.Load(16129));
    images.SetTransparentColor(RGB(255, 0, 255));
    const int drawn = PaperLeftAfterDrawing(images);
    EXPECT_EQ(drawn, 400 - 14);

    QXVCleanUp();
    EXPECT_FALSE(CQXVPToolBarImagesTest::SharedStateExists());
    EXPECT_FALSE(CQXVPToolBarImages::IsAlphaBlendAvailable());

    // A store that outlived the clean-up draws as before.
    EXPECT_EQ(PaperLeftAfterDrawing(images), drawn);
    EXPECT_TRUE(CQXVPToolBarImagesTest::SharedStateExists());
    EXPECT_TRUE(CQXVPToolBarImages::IsAlphaBlendAvailable());

    // So does the glyph set, which the clean-up emptied too.
    QXVCleanUp();
    CanvasDC target(20, 20, paper);
    qxvlook::DrawGlyphCentered(&target.dc, 3, CRect(0, 0, 20, 20), qxvlook::GlyphBlack);
    EXPECT_EQ(target.canvas.CountInside(0, 0, 20, 20, Dib(paper)), 400 - 14);
}

} // namespace
