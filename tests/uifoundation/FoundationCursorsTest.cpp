// The framework's cursors and its user-tool icon load from the program's resources at the sizes
// their users ask for; build/foundation-cursors.png shows them for looking.

#include "platform/afx/AfxWin.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Image.h"
#include "platform/user/ResourceTypes.h"
#include "platform/user/SystemApi.h"
#include "tests/uifoundation/LookPixels.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct LoadedImage {
    BOOL isIcon = FALSE;
    CPoint hotSpot;
    CSize size;
};

LoadedImage Inspect(HICON image) {
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(image, &info));
    BITMAP bitmap{};
    // An image without a colour bitmap has only its mask, so the size is then read from that.
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    // GetIconInfo creates both bitmaps for the caller, who has to delete them. The handles are not
    // needed after the size has been read.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {info.fIcon, CPoint(info.xHotspot, info.yHotspot), CSize(bitmap.bmWidth, bitmap.bmHeight)};
}

struct CursorCase {
    const char* name;
    WORD id;
    CPoint hotSpot;
};
// The hot spots are pixel positions within the cursor: {15, 15} is about the middle of a 32-pixel
// image, and {0, 0} is its top left corner.
const CursorCase kCursors[] = {
    {"stretch horizontally", 30980, {15, 15}},
    {"stretch vertically", 30981, {15, 15}},
    {"link", 16919, {9, 2}},
    {"move a tab", 17047, {0, 0}},
    {"cannot move a tab", 17048, {0, 0}},
};
constexpr WORD kToolIcon = 16931;

TEST(FoundationCursorsTest, CursorsLoadAtTheCursorSizeWithTheirHotSpots) {
    for (const CursorCase& c : kCursors) {
        SCOPED_TRACE(c.name);
        const HCURSOR cursor = LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.id));
        // Stops the test here, because Inspect could say nothing useful about a null handle.
        ASSERT_NE(cursor, nullptr);
        const LoadedImage image = Inspect(cursor);
        EXPECT_FALSE(image.isIcon);
        EXPECT_EQ(image.size, CSize(GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR)));
        EXPECT_EQ(image.hotSpot, c.hotSpot);
    }
}

TEST(FoundationCursorsTest, TheToolIconLoadsSharedAtTheSmallIconSize) {
    const int cx = GetSystemMetrics(SM_CXSMICON);
    const int cy = GetSystemMetrics(SM_CYSMICON);
    // Called twice with the same arguments. LR_SHARED makes the system keep the image, so nobody
    // here destroys it.
    const auto load = [&] {
        return static_cast<HICON>(
            LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kToolIcon), IMAGE_ICON, cx, cy, LR_SHARED));
    };
    const HICON icon = load();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(load(), icon) << "loaded once and shared";
    const LoadedImage image = Inspect(icon);
    EXPECT_TRUE(image.isIcon);
    EXPECT_EQ(image.size, CSize(cx, cy));
    // Pins the metric itself: with another small icon size the check above could still pass on a
    // scaled image.
    EXPECT_EQ(CSize(cx, cy), CSize(16, 16)) << "drawn for this size, not scaled";
}

TEST(FoundationCursorsTest, APictureOfTheCursorsAndTheIcon) {
    // Each cursor at its own size and three times larger, on the dialog face and on white.
    constexpr int kCell = 140;
    // Six cells across hold the five cursors and the icon, and two rows give the two backgrounds.
    // Another entry in kCursors needs a wider canvas.
    looktest::LookCanvas canvas(kCell * 6, 2 * kCell, RGB(212, 208, 200));
    canvas.dc.FillSolidRect(0, kCell, kCell * 6, kCell, RGB(255, 255, 255));
    std::vector<HICON> images;
    for (const CursorCase& c : kCursors)
        images.push_back(LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.id)));
    // Has to be added last, because the loop below tells the icon from the cursors by its
    // position.
    images.push_back(static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kToolIcon), IMAGE_ICON, 16, 16, LR_SHARED)));
    for (size_t i = 0; i < images.size(); ++i) {
        const int x = static_cast<int>(i) * kCell;
        // The last image is the 16-pixel icon; those before it are drawn as 32-pixel cursors.
        const int size = i + 1 < images.size() ? 32 : 16;
        for (int row = 0; row < 2; ++row) {
            EXPECT_TRUE(DrawIconEx(canvas.dc.GetSafeHdc(), x + 4, row * kCell + 4, images[i], size, size, 0,
                                   nullptr, DI_NORMAL));
            // Three times 32 is 96, which from offset 40 ends at 136 and so stays inside the
            // 140-pixel cell.
            EXPECT_TRUE(DrawIconEx(canvas.dc.GetSafeHdc(), x + 4, row * kCell + 40, images[i], 3 * size,
                                   3 * size, 0, nullptr, DI_NORMAL));
        }
    }
    // Three steps up from the running program: for build/a/b/test this is build. The path comes
    // from the program itself, so the working directory does not matter.
    const auto path = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path() /
                      "foundation-cursors.png";
    std::string error;
    EXPECT_TRUE(canvas.dc.SavePng(CString(path.c_str()), &error)) << error;
}

} // namespace
