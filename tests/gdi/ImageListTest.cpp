/*
 * Checks the image list functions by drawing into small memory canvases and comparing single
 * pixels. Most tests start from one fixture, which cuts a key-coloured strip into three 8 x 8
 * images, so the indices and positions they probe go back to that strip. Drawings pile up on the
 * fixture's canvas, which is why a test refills it with grey before a draw it wants to judge
 * alone. The alpha test and the file test build lists of their own and destroy them at the end.
 */
#include "platform/base/TextCodec.h"
#include "platform/gdi/ImageListApi.h"
#include "platform/gdi/SysColors.h"
#include "tests/gdi/Canvas.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

using namespace platform::gdi;
using gditest::Canvas;
using gditest::Px;

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kImageRed = RGB(200, 0, 0), kImageGreen = RGB(0, 160, 0), kYellow = RGB(220, 220, 0);
constexpr std::uint32_t kCanvasGrey = Px(RGB(100, 100, 100)); // the canvas

// A strip of three 8 x 8 images on the key colour: image 0 a red 4 x 4 square at the top left,
// image 1 a green one, image 2 a yellow dot at (6, 6).
class Strip {
public:
    Strip() : canvas(24, 8, Px(kKey)) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                canvas.At(x, y) = Px(kImageRed);
                canvas.At(8 + x, y) = Px(kImageGreen);
            }
        canvas.At(16 + 6, 6) = Px(kYellow);
    }
    Canvas canvas;
};

class ImageLists : public ::testing::Test {
protected:
    ImageLists() {
        list = ImageList_Create(8, 8, ILC_COLOR24 | ILC_MASK, 2, 2);
        ImageList_AddMasked(list, strip.canvas.bitmap, kKey);
    }
    ~ImageLists() override { ImageList_Destroy(list); }
    Strip strip;
    HIMAGELIST list;
    // An 8 x 8 image drawn at (1, 1) covers 1 to 8 both ways, which leaves a one-pixel border
    // where spilled drawing would show.
    Canvas canvas{10, 10, kCanvasGrey};
};

TEST_F(ImageLists, AStripAddsOneImagePerCellAndKeyPixelsBecomeMask) {
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 8);
    EXPECT_EQ(cy, 8);
    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 2, &info));
    EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, 8);
    BITMAP mask{};
    GetObject(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmBitsPixel, 1);
    EXPECT_FALSE(ImageList_GetImageInfo(list, 3, &info));
}

TEST_F(ImageLists, DrawStylesAndTheBackgroundColour) {
    // No background colour: even ILD_NORMAL leaves the screen where the mask is set.
    ASSERT_TRUE(ImageList_Draw(list, 0, canvas.dc, 1, 1, ILD_NORMAL));
    EXPECT_EQ(canvas.At(2, 2), Px(kImageRed));
    EXPECT_EQ(canvas.At(7, 7), kCanvasGrey);
    EXPECT_EQ(canvas.CountInside(1, 1, 9, 9, Px(kImageRed)), 16);

    ImageList_SetBkColor(list, RGB(0, 0, 90));
    EXPECT_EQ(ImageList_GetBkColor(list), RGB(0, 0, 90));
    canvas.Fill(kCanvasGrey);
    ImageList_Draw(list, 0, canvas.dc, 1, 1, ILD_NORMAL);
    EXPECT_EQ(canvas.At(7, 7), Px(RGB(0, 0, 90)));
    // (9, 9) lies just past the 8 x 8 cell, so the background colour must stop at the image's
    // edge.
    EXPECT_EQ(canvas.At(9, 9), kCanvasGrey);
    canvas.Fill(kCanvasGrey);
    ImageList_Draw(list, 0, canvas.dc, 1, 1, ILD_TRANSPARENT);
    EXPECT_EQ(canvas.At(7, 7), kCanvasGrey);
    EXPECT_EQ(canvas.At(2, 2), Px(kImageRed));

    canvas.Fill(kCanvasGrey);
    ImageList_Draw(list, 0, canvas.dc, 1, 1, ILD_MASK);
    // The mask is black where the image is opaque and white where the screen shows through: (2, 2)
    // is image pixel (1, 1), inside the square, and (7, 7) is (6, 6), outside it.
    EXPECT_EQ(canvas.At(2, 2), Px(RGB(0, 0, 0)));
    EXPECT_EQ(canvas.At(7, 7), Px(RGB(255, 255, 255)));

    // A portion: two by three pixels from (3, 0) of the image.
    canvas.Fill(kCanvasGrey);
    ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 2, 3, CLR_NONE, CLR_DEFAULT, ILD_NORMAL);
    // Only columns 0 and 1 and rows 0 to 2 may change. (0, 3) and (2, 0) fall within the 4 x 4
    // square too, so a draw that ignored the extent would turn them red.
    EXPECT_EQ(canvas.At(0, 0), Px(kImageRed));
    EXPECT_EQ(canvas.At(0, 3), kCanvasGrey);
    EXPECT_EQ(canvas.At(2, 0), kCanvasGrey);
}

// Sums the absolute differences of the three channels, ignoring the pixel's top byte: 0 for equal
// colours, 200 for the strip's red against black.
int Distance(std::uint32_t pixel, COLORREF c) {
    return std::abs(static_cast<int>((pixel >> 16) & 0xFF) - GetRValue(c)) +
           std::abs(static_cast<int>((pixel >> 8) & 0xFF) - GetGValue(c)) +
           std::abs(static_cast<int>(pixel & 0xFF) - GetBValue(c));
}

TEST_F(ImageLists, BlendStylesMoveVisiblePixelsTowardTheHighlight) {
    const COLORREF highlight = SysColor(13);
    // Starts from the unblended red, and each style must land strictly closer than the one before,
    // so the styles have to stay in order of strength.
    int previous = Distance(Px(kImageRed), highlight);
    for (const UINT style : {ILD_BLEND25, ILD_BLEND50}) {
        SCOPED_TRACE(style);
        canvas.Fill(kCanvasGrey);
        ImageList_Draw(list, 0, canvas.dc, 1, 1, style);
        const int now = Distance(canvas.At(2, 2), highlight);
        EXPECT_LT(now, previous);
        previous = now;
        EXPECT_EQ(canvas.At(7, 7), kCanvasGrey); // the transparent part stays untouched
    }
    // ILD_SELECTED is the half blend; an explicit colour replaces the highlight.
    canvas.Fill(kCanvasGrey);
    // Half of (200, 0, 0) plus half of (0, 0, 200) gives (100, 0, 100). A width and height of 0
    // draw the whole image.
    ImageList_DrawEx(list, 0, canvas.dc, 1, 1, 0, 0, CLR_NONE, RGB(0, 0, 200), ILD_SELECTED);
    EXPECT_EQ(canvas.At(2, 2), Px(RGB(100, 0, 100)));
}

TEST_F(ImageLists, OverlaysDrawOnTopThroughTheirMask) {
    // Image 2 becomes overlay 1. Overlay 16 is refused: the draw style has four bits for the
    // number and can't express it.
    ASSERT_TRUE(ImageList_SetOverlayImage(list, 2, 1));
    EXPECT_FALSE(ImageList_SetOverlayImage(list, 2, 16));
    ImageList_Draw(list, 1, canvas.dc, 0, 0, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1));
    EXPECT_EQ(canvas.At(1, 1), Px(kImageGreen));
    EXPECT_EQ(canvas.At(6, 6), Px(kYellow));
    EXPECT_EQ(canvas.At(5, 5), kCanvasGrey);
}

TEST_F(ImageLists, ReplaceRemoveAndCount) {
    Canvas blue(8, 8, Px(RGB(0, 0, 255)));
    Canvas mask(8, 8, Px(RGB(0, 0, 0)));
    // White in a mask means transparent, so image 1 turns blue except for its top left pixel.
    mask.At(0, 0) = Px(RGB(255, 255, 255));
    ASSERT_TRUE(ImageList_Replace(list, 1, blue.bitmap, mask.bitmap));
    ImageList_Draw(list, 1, canvas.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(canvas.At(0, 0), kCanvasGrey);
    EXPECT_EQ(canvas.At(7, 7), Px(RGB(0, 0, 255)));

    ASSERT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    canvas.Fill(kCanvasGrey);
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_TRANSPARENT); // the blue one moved up
    EXPECT_EQ(canvas.At(7, 7), Px(RGB(0, 0, 255)));
    EXPECT_FALSE(ImageList_Remove(list, 2));
    EXPECT_FALSE(ImageList_Draw(list, 2, canvas.dc, 0, 0, ILD_NORMAL));

    ASSERT_TRUE(ImageList_SetImageCount(list, 40));
    EXPECT_EQ(ImageList_GetImageCount(list), 40);
    canvas.Fill(kCanvasGrey);
    ImageList_Draw(list, 39, canvas.dc, 0, 0, ILD_TRANSPARENT);
    // Images added by raising the count come out as opaque black, even with ILD_TRANSPARENT.
    EXPECT_EQ(canvas.At(3, 3), Px(RGB(0, 0, 0)));
    // Index -1 removes all images at once but keeps the list itself usable.
    ASSERT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    ASSERT_TRUE(ImageList_SetIconSize(list, 4, 5));
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 5);
    EXPECT_FALSE(ImageList_SetImageCount(list, 0x7FFFFFFF)) << "more rows than a bitmap holds";
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, INT_MAX, 4), nullptr);
    EXPECT_EQ(ImageList_Create(16, 0, ILC_COLOR32, 4, 4), nullptr);
}

TEST_F(ImageLists, IconsGoInAndComeOut) {
    HICON icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ASSERT_TRUE(icon);
    // The new image goes in after 0 to 2 and gets index 3. Index 7 is past the end of the four
    // images, so replacing it answers -1.
    EXPECT_EQ(ImageList_AddIcon(list, icon), 3);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 1, icon), 1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 7, icon), -1);
    // The icon is the caller's to destroy. The draws below come after that, so the list must hold
    // its own copy of the picture.
    DestroyIcon(icon);
    for (const int i : {1, 3}) {
        canvas.Fill(kCanvasGrey);
        ImageList_Draw(list, i, canvas.dc, 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(canvas.At(1, 1), Px(kImageRed)) << i;
        EXPECT_EQ(canvas.At(6, 6), kCanvasGrey) << i;
    }
}

TEST_F(ImageLists, DuplicatesAreIndependent) {
    HIMAGELIST copy = ImageList_Duplicate(list);
    ASSERT_TRUE(copy);
    ImageList_Remove(list, -1);
    EXPECT_EQ(ImageList_GetImageCount(copy), 3);
    ImageList_Draw(copy, 2, canvas.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(canvas.At(6, 6), Px(kYellow));
    EXPECT_TRUE(ImageList_Destroy(copy));
    // A handle already destroyed has to be recognised: a second destroy fails and the count reads
    // 0.
    EXPECT_FALSE(ImageList_Destroy(copy));
    EXPECT_EQ(ImageList_GetImageCount(copy), 0);
}

TEST(ImageListAlpha, ThirtyTwoBitImagesBlendByTheirAlpha) {
    HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR32 | ILC_MASK, 1, 1);
    Canvas image(2, 1);
    image.At(0, 0) = 0xFF00FF00; // opaque green
    image.At(1, 0) = 0x8000FF00; // green at half alpha
    ASSERT_EQ(ImageList_Add(list, image.bitmap, nullptr), 0);
    Canvas canvas(2, 1, Px(RGB(0, 0, 254)));
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(canvas.At(0, 0) & 0xFFFFFF, 0x00FF00u);
    // Alpha 0x80 is 128 of 255: green becomes 255 * 128 / 255 = 128, and 127 / 255 of the canvas's
    // blue 254 remains, about 126.5. The tolerance of 1 allows for rounding either way.
    EXPECT_NEAR((canvas.At(1, 0) >> 8) & 0xFF, 128, 1);
    EXPECT_NEAR(canvas.At(1, 0) & 0xFF, 127, 1);
    ImageList_Destroy(list);
}

TEST(ImageListLoad, AStripFileWithAMaskColour) {
    testsupport::TempDir dir;
    Strip strip;
    const std::string path = (dir / "strip.bmp").string();
    ASSERT_TRUE(SaveBmp(strip.canvas.bitmap, path, 24));
    // 8 is the width of one image, so the 24-pixel strip gives three; 4 is how many images the
    // list grows by.
    HIMAGELIST list = ImageList_LoadImageW(nullptr, platform::text::Utf8ToWide(path).c_str(), 8, 4, kKey,
                                           IMAGE_BITMAP, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    ASSERT_TRUE(list);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    Canvas canvas(8, 8, kCanvasGrey);
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), Px(kImageRed));
    EXPECT_EQ(canvas.At(6, 6), kCanvasGrey);
    ImageList_Destroy(list);
    EXPECT_FALSE(ImageList_LoadImageW(nullptr, L"/no/such.bmp", 8, 4, kKey, IMAGE_BITMAP, LR_LOADFROMFILE));
}

} // namespace
