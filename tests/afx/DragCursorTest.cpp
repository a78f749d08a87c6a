// The cursors of a drag: those the loop shows by effect, and the framework's own for dragging a
// toolbar button, loaded from the program's resources; a picture of all of them for looking.

#include "platform/afx/AfxWin.h"
#include "platform/afx/DragCursors.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace dragcursortest {

using platform::afx::DefaultDragCursor;

// These must equal the ids in the program's resources, since LoadCursorW finds a cursor by its
// number.
constexpr WORD kButtonRemove = 16133;
constexpr WORD kButtonMove = 16146;
constexpr WORD kButtonCopy = 16004;
constexpr WORD kStretchHorz = 30980;
constexpr WORD kStretchVert = 30981;

// Goes three levels up from the running program, the first of which drops the file name:
// /b/x/y/test gives /b. Moving the program deeper in the tree changes where the picture lands.
std::filesystem::path BuildDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
}

// What the cursor shows at a pixel: its colour where the mask lets it through, else nothing.
std::optional<COLORREF> Shown(HCURSOR cursor, int x, int y) {
    // GetIconInfo hands out copies of the mask and colour bitmaps, which the caller must delete.
    // If it fails, the result is empty, the same as for a clear pixel.
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) {
        return std::nullopt;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmMask);
    // White in the mask leaves the screen as it is, and black lets the cursor's colour through.
    const bool clear = GetPixel(dc, x, y) != RGB(0, 0, 0);
    SelectObject(dc, info.hbmColor);
    const COLORREF color = GetPixel(dc, x, y);
    // The first object goes back into the context because a bitmap still selected there cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return clear ? std::nullopt : std::optional<COLORREF>(color);
}

TEST(DragCursorTest, TheLoopShowsOneCursorPerEffect) {
    const HCURSOR none = DefaultDragCursor(DROPEFFECT_NONE);
    const HCURSOR copy = DefaultDragCursor(DROPEFFECT_COPY);
    const HCURSOR move = DefaultDragCursor(DROPEFFECT_MOVE);
    // For no effect the loop uses the system's own cursor, so the handle must be the very one
    // LoadCursorW returns.
    EXPECT_EQ(none, LoadCursorW(nullptr, IDC_NO));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(move, nullptr);
    // A set drops equal handles, so three elements mean three different cursors.
    EXPECT_EQ((std::set<HCURSOR>{none, copy, move}).size(), 3U);
    // The scroll flag is combined with an effect, so it has to be ignored when the cursor is
    // chosen.
    EXPECT_EQ(DefaultDragCursor(DROPEFFECT_COPY | DROPEFFECT_SCROLL), copy) << "scrolling keeps the cursor";
    EXPECT_EQ(DefaultDragCursor(DROPEFFECT_MOVE | DROPEFFECT_SCROLL), move);

    // Both carry a box below the arrow; the copy's has a plus in it.
    const int midX = 19, midY = 24;
    // At the middle of the box the plus is black while the plain box is white, so this one pixel
    // tells copy from move.
    EXPECT_EQ(Shown(copy, midX, midY), RGB(0, 0, 0));
    EXPECT_EQ(Shown(move, midX, midY), RGB(255, 255, 255));
    EXPECT_EQ(Shown(move, 13, 29), RGB(0, 0, 0)) << "the box's edge";
    EXPECT_EQ(Shown(move, 0, 0), RGB(0, 0, 0)) << "the arrow's tip, the hot spot";
    EXPECT_EQ(Shown(move, 30, 2), std::nullopt);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(copy, &info));
    // FALSE marks a cursor and not an icon, and for a cursor the hot spot is the point that does
    // the pointing.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 0U);
    EXPECT_EQ(info.yHotspot, 0U);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(DragCursorTest, TheToolbarButtonCursorsLoadFromTheResources) {
    // The program's own module is searched here; a null module would mean the system's cursors.
    const HINSTANCE module = AfxGetInstanceHandle();
    std::set<HCURSOR> cursors;
    for (const WORD id : {kButtonRemove, kButtonMove, kButtonCopy}) {
        const HCURSOR cursor = LoadCursorW(module, MAKEINTRESOURCE(id));
        ASSERT_NE(cursor, nullptr) << id;
        cursors.insert(cursor);
        EXPECT_EQ(Shown(cursor, 0, 0), RGB(0, 0, 0)) << id << ": the pointer's tip";
        EXPECT_EQ(Shown(cursor, 12, 20), RGB(255, 255, 255)) << id << ": inside the carried button";
    }
    EXPECT_EQ(cursors.size(), 3U);
    // Only the copy and remove cursors carry the badge; their marks differ.
    EXPECT_EQ(Shown(LoadCursorW(module, MAKEINTRESOURCE(kButtonMove)), 30, 30), std::nullopt);
    // The pixel at 26, 23 is black in the copy badge and white in the remove badge, which is
    // enough to tell them apart.
    EXPECT_EQ(Shown(LoadCursorW(module, MAKEINTRESOURCE(kButtonCopy)), 26, 23), RGB(0, 0, 0));
    EXPECT_EQ(Shown(LoadCursorW(module, MAKEINTRESOURCE(kButtonRemove)), 26, 23), RGB(255, 255, 255));
    EXPECT_EQ(Shown(LoadCursorW(module, MAKEINTRESOURCE(kButtonRemove)), 23, 23), RGB(0, 0, 0));
}

// Every cursor of dragging and customizing on a teal ground, three times their size.
TEST(DragCursorTest, PictureOfTheDragCursors) {
    const HINSTANCE module = AfxGetInstanceHandle();
    const std::vector<HCURSOR> cursors = {DefaultDragCursor(DROPEFFECT_NONE),
                                          DefaultDragCursor(DROPEFFECT_MOVE),
                                          DefaultDragCursor(DROPEFFECT_COPY),
                                          LoadCursorW(module, MAKEINTRESOURCE(kButtonMove)),
                                          LoadCursorW(module, MAKEINTRESOURCE(kButtonCopy)),
                                          LoadCursorW(module, MAKEINTRESOURCE(kButtonRemove)),
                                          LoadCursorW(module, MAKEINTRESOURCE(kStretchHorz)),
                                          LoadCursorW(module, MAKEINTRESOURCE(kStretchVert))};
    // A cell gives each cursor a margin of 2 pixels at the left and top. Eight cells make a strip
    // of 288 by 36, enlarged to 864 by 108.
    constexpr int kCell = 36;
    constexpr int kZoom = 3;
    const int width = kCell * static_cast<int>(cursors.size());
    HDC strip = CreateCompatibleDC(nullptr);
    HBITMAP stripBitmap = CreateBitmap(width, kCell, 1, 32, nullptr);
    HGDIOBJ oldStrip = SelectObject(strip, stripBitmap);
    const RECT all{0, 0, width, kCell};
    HBRUSH ground = CreateSolidBrush(RGB(0, 128, 128));
    FillRect(strip, &all, ground);
    DeleteObject(ground);
    for (size_t i = 0; i < cursors.size(); ++i) {
        ASSERT_NE(cursors[i], nullptr) << i;
        // Zero for width and height, without the default-size flag, draws the cursor at its own
        // size.
        EXPECT_TRUE(
            DrawIconEx(strip, static_cast<int>(i) * kCell + 2, 2, cursors[i], 0, 0, 0, nullptr, DI_NORMAL));
    }
    HDC zoomed = CreateCompatibleDC(nullptr);
    HBITMAP zoomedBitmap = CreateBitmap(width * kZoom, kCell * kZoom, 1, 32, nullptr);
    HGDIOBJ oldZoomed = SelectObject(zoomed, zoomedBitmap);
    EXPECT_TRUE(StretchBlt(zoomed, 0, 0, width * kZoom, kCell * kZoom, strip, 0, 0, width, kCell, SRCCOPY));
    // Both bitmaps leave their contexts before the contexts are deleted, so one can be saved and
    // both deleted afterwards.
    SelectObject(strip, oldStrip);
    SelectObject(zoomed, oldZoomed);
    DeleteDC(strip);
    DeleteDC(zoomed);
    std::string error;
    // The picture is compared with nothing; the test checks that loading, drawing, enlarging and
    // saving succeed.
    EXPECT_TRUE(platform::gdi::SavePng(zoomedBitmap, (BuildDir() / "afx-drag-cursors.png").string(), &error))
        << error;
    DeleteObject(stripBitmap);
    DeleteObject(zoomedBitmap);
}

} // namespace dragcursortest
