// The program's pictures as the toolbars, the IP range view's buttons and the window manager load
// and draw them: one picture per button, drawn transparently on any button face, the same picture
// for a command on every bar, and an icon drawn for each size it is shown at.

#include "app/Resource.h"
#include "platform/afx/AfxWin.h"
#include "platform/gdi/Image.h"
#include "platform/user/ResourceApi.h"
#include "platform/user/ResourceTypes.h"
#include "tests/gdi/Canvas.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

// A face no picture uses, so every pixel that shows it was left transparent.
constexpr std::uint32_t kPaper = 0x00106010;

struct StripCase {
    UINT id, hotId;
    int pictures;
};

// One picture per button that is not a separator, boxes included, in the bars' order; the four
// toolbars first, then the IP range view's two buttons.
constexpr StripCase kStrips[] = {
    {IDR_MAINFRAME, IDB_STANDARD_HOT, 8},
    {IDR_FILE_TOOLBAR, IDB_FILE_HOT, 9},
    {IDR_RESULT_TOOLBAR, IDB_RESULT_HOT, 8},
    {IDR_SEARCH_TOOLBAR, IDB_SEARCH_HOT, 4},
    {IDB_IP_ADD, IDB_IP_ADD, 1},
    {IDB_IP_DELETE, IDB_IP_DELETE, 1},
};

bool ShowsPaper(gditest::Canvas& canvas, int left, int top, int right, int bottom) {
    return canvas.CountInside(left, top, right, bottom, kPaper) > 0;
}

bool DrawsInk(gditest::Canvas& canvas, int left, int top, int right, int bottom) {
    return canvas.CountInside(left, top, right, bottom, kPaper) < (right - left) * (bottom - top);
}

TEST(AppImagesTest, EveryStripHoldsItsPicturesAndDrawsThemOnTheButtonFace) {
    for (const StripCase& c : kStrips) {
        for (const UINT id : {c.id, c.hotId}) {
            SCOPED_TRACE(testing::Message() << "bitmap " << id);
            CQXVPToolBarImages images;
            images.SetImageSize(CSize(16, 16));
            ASSERT_TRUE(images.Load(id));
            EXPECT_EQ(images.GetCount(), c.pictures);
            // The toolbar draws with the face as the transparent colour, as here.
            images.SetTransparentColor(GlobalDataInstance().colorBtnFace);
            gditest::Canvas canvas(16 * c.pictures, 16, kPaper);
            CDC dc;
            dc.Attach(canvas.dc);
            CQXVPDrawState ds;
            ASSERT_TRUE(images.PrepareDrawImage(ds));
            for (int i = 0; i < c.pictures; ++i)
                EXPECT_TRUE(images.DrawImage(&dc, 16 * i, 0, i));
            images.EndDrawImage(ds);
            dc.Detach();
            for (int i = 0; i < c.pictures; ++i) {
                const int left = 16 * i;
                EXPECT_TRUE(ShowsPaper(canvas, left, 0, left + 16, 16))
                    << "picture " << i << " has no background";
                EXPECT_TRUE(DrawsInk(canvas, left + 4, 4, left + 12, 12)) << "picture " << i << " is empty";
            }
        }
    }
}

TEST(AppImagesTest, EachBarHasAPictureForEveryButtonOfItsResource) {
    // The bar's resource: WORD version, image width and height, item count, then the items'
    // command ids, 0 for a separator. Every other item takes the next picture of the strip.
    for (const StripCase& c : std::span(kStrips).first(4)) {
        SCOPED_TRACE(testing::Message() << "toolbar " << c.id);
        const HRSRC found = FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.id), RT_TOOLBAR);
        ASSERT_NE(found, nullptr);
        const auto* words =
            static_cast<const WORD*>(LockResource(LoadResource(AfxGetResourceHandle(), found)));
        ASSERT_GE(SizeofResource(AfxGetResourceHandle(), found), 8u);
        ASSERT_EQ(SizeofResource(AfxGetResourceHandle(), found), 8u + 2u * words[3]);
        EXPECT_EQ(CSize(words[1], words[2]), CSize(16, 16));
        const int buttons =
            static_cast<int>(std::count_if(words + 4, words + 4 + words[3], [](WORD id) { return id != 0; }));
        for (const UINT id : {c.id, c.hotId}) {
            CQXVPToolBarImages images;
            images.SetImageSize(CSize(16, 16));
            ASSERT_TRUE(images.Load(id));
            EXPECT_EQ(images.GetCount(), buttons) << "bitmap " << id;
        }
    }
}

TEST(AppImagesTest, APictureOfTheStripsOnTheFacesTheyMeet) {
    // Each strip as the image strips draw it: on the button face, a light bar, a hot button's
    // highlight, and greyed on the face; doubled, then at its own size. For looking, at
    // build/app-toolbar-images.png.
    const COLORREF faces[] = {GlobalDataInstance().colorBtnFace, RGB(221, 236, 254), RGB(255, 231, 162),
                              GlobalDataInstance().colorBtnFace};
    constexpr int kGap = 6;
    const int rows = static_cast<int>(std::size(kStrips));
    // The widest strip, nine pictures, twice doubled and twice at its size.
    const int width = 2 * (9 * 34 + 4) + 2 * (9 * 18 + 4) + 5 * kGap;
    const int rowHeight = 32 + kGap;
    gditest::Canvas canvas(width, rows * rowHeight + kGap, 0x00FFFFFF);
    CDC dc;
    dc.Attach(canvas.dc);
    for (int row = 0; row < rows; ++row) {
        CQXVPToolBarImages images;
        images.SetImageSize(CSize(16, 16));
        ASSERT_TRUE(images.Load(kStrips[row].id));
        images.SetTransparentColor(GlobalDataInstance().colorBtnFace);
        int x = kGap;
        const int y = kGap + row * rowHeight;
        for (size_t f = 0; f < std::size(faces); ++f) {
            const int size = f < 2 ? 32 : 16;
            const int span = images.GetCount() * (size + 2) + 4;
            dc.FillSolidRect(x, y, span, size + 4, faces[f]);
            CQXVPDrawState ds;
            ASSERT_TRUE(images.PrepareDrawImage(ds, CSize(size, size)));
            for (int i = 0; i < images.GetCount(); ++i)
                images.DrawImage(&dc, x + 2 + i * (size + 2), y + 2, i, FALSE, f == 3);
            images.EndDrawImage(ds);
            x += span + kGap;
        }
    }
    dc.Detach();
    std::string error;
    EXPECT_TRUE(platform::gdi::SavePng(canvas.dc,
                                       (dockingtest::BuildDir() / "app-toolbar-images.png").string(), &error))
        << error;
}

TEST(AppImagesTest, ACommandHasTheSamePictureOnEveryBar) {
    // Open Results and Save Results lead the "Standard", "File" and "Result List" bars; Select All
    // and Invert Selection follow them on the last two.
    struct Shared {
        UINT first, second;
        int pictures;
    };
    const auto pixelsOf = [](UINT id, int picture) {
        HBITMAP bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
        EXPECT_NE(bitmap, nullptr) << "bitmap " << id;
        gditest::Canvas canvas(16, 16);
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(source, bitmap);
        BitBlt(canvas.dc, 0, 0, 16, 16, source, 16 * picture, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        DeleteObject(bitmap);
        return std::vector<std::uint32_t>(canvas.bits, canvas.bits + 256);
    };
    for (const Shared& s :
         {Shared{IDR_MAINFRAME, IDR_FILE_TOOLBAR, 2}, Shared{IDR_MAINFRAME, IDR_RESULT_TOOLBAR, 2},
          Shared{IDR_FILE_TOOLBAR, IDR_RESULT_TOOLBAR, 4}}) {
        for (int picture = 0; picture < s.pictures; ++picture)
            EXPECT_EQ(pixelsOf(s.first, picture), pixelsOf(s.second, picture))
                << "picture " << picture << " of bitmaps " << s.first << " and " << s.second;
    }
}

TEST(AppImagesTest, TheProgramIconIsDrawnForEachSizeItIsShownAt) {
    for (const int size : {16, 32, 48}) {
        SCOPED_TRACE(testing::Message() << size << " pixels");
        const HICON icon = static_cast<HICON>(
            LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        EXPECT_EQ(CSize(bitmap.bmWidth, bitmap.bmHeight), CSize(size, size));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        gditest::Canvas canvas(size, size, kPaper);
        EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(canvas.At(0, 0), kPaper) << "the corner is transparent";
        EXPECT_TRUE(DrawsInk(canvas, size / 4, size / 4, size * 3 / 4, size * 3 / 4));
        DestroyIcon(icon);
    }
}

} // namespace
