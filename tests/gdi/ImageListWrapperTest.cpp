/*
 * Checks the CImageList class against the plain image list functions. A list is copied, and the
 * copy's handle is detached, borrowed by a temporary wrapper, attached again and deleted, while
 * the plain functions tell whether the list still lives. The second test cuts a bitmap resource,
 * served by a lookup function, into images.
 */
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageList.h"
#include "tests/gdi/BmpFiles.h"
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

using gditest::Canvas;
using gditest::Px;

namespace {

TEST(CImageList, OwnsItsListAndDrawsThroughADC) {
    Canvas strip(8, 4, Px(RGB(255, 0, 255)));
    strip.At(1, 1) = Px(RGB(0, 0, 200));
    CBitmap bitmap;
    // The wrapper gets a bitmap of its own, since the canvas keeps the one it was drawn in.
    ASSERT_TRUE(bitmap.Attach(CopyImage(strip.bitmap, IMAGE_BITMAP, 0, 0, 0)));
    CImageList images;
    ASSERT_TRUE(images.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2));
    EXPECT_FALSE(images.Create(4, 4, ILC_COLOR24, 1, 1)); // already holds a list
    EXPECT_EQ(images.Add(&bitmap, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 2);
    // A handle owned by a wrapper maps back to that same object, not to a temporary.
    EXPECT_EQ(CImageList::FromHandle(images), &images);
    EXPECT_EQ(CImageList::FromHandlePermanent(images.GetSafeHandle()), &images);

    Canvas canvas(4, 4, Px(RGB(50, 50, 50)));
    CDC* dc = CDC::FromHandle(canvas.dc);
    ASSERT_TRUE(images.Draw(dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(canvas.At(1, 1), Px(RGB(0, 0, 200)));
    EXPECT_EQ(canvas.At(0, 0), Px(RGB(50, 50, 50)));
    HICON icon = images.ExtractIcon(0);
    EXPECT_EQ(images.Add(icon), 2);
    DestroyIcon(icon);

    CImageList copy;
    ASSERT_TRUE(copy.Create(&images));
    EXPECT_EQ(copy.GetImageCount(), 3);
    HIMAGELIST raw = copy.Detach();
    EXPECT_FALSE(copy.GetSafeHandle());
    // A temporary wrapper borrows the handle and leaves it alive.
    CImageList* temporary = CImageList::FromHandle(raw);
    ASSERT_TRUE(temporary);
    // Detach has cut copy's tie to the handle, so the lookup must answer with a different object.
    EXPECT_NE(temporary, &copy);
    CImageList::DeleteTempMap();
    EXPECT_EQ(ImageList_GetImageCount(raw), 3);
    ASSERT_TRUE(copy.Attach(raw));
    EXPECT_TRUE(copy.DeleteImageList());
    EXPECT_FALSE(copy.DeleteImageList());
    EXPECT_EQ(ImageList_GetImageCount(raw), 0);
}

TEST(CImageList, CreatesFromABitmapResource) {
    const std::vector<BYTE> dib = gditest::MakeBmp({24, false, 40, 0}, 12, 4, false);
    platform::gdi::SetImageResourceLookup([&](HINSTANCE, LPCWSTR name, LPCWSTR type) {
        const bool match = reinterpret_cast<ULONG_PTR>(name) == 130 &&
                           reinterpret_cast<ULONG_PTR>(type) == platform::gdi::kResourceBitmap;
        return match ? std::span<const BYTE>(dib) : std::span<const BYTE>{};
    });
    CImageList images;
    ASSERT_TRUE(images.Create(130, 4, 1, CLR_NONE));
    // 12 pixels cut into images 4 wide give 3.
    EXPECT_EQ(images.GetImageCount(), 3);
    IMAGEINFO info{};
    ASSERT_TRUE(images.GetImageInfo(2, &info));
    EXPECT_FALSE(info.hbmMask); // no mask colour, no mask
    CImageList missing;
    EXPECT_FALSE(missing.Create(131, 4, 1, RGB(255, 0, 255)));
    // The lookup refers to dib, so it is removed before dib goes out of scope.
    platform::gdi::SetImageResourceLookup(nullptr);
}

} // namespace
