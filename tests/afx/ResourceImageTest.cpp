// Bitmaps, icons and cursors loaded from the module's resources, in the forms the resource
// compiler stores them.

#include "platform/afx/AfxWin.h"
#include "platform/gdi/Image.h"
#include "platform/user/ResourceRegistrar.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using platform::user::AddResource;
using platform::user::ProgramModule;

// The casts keep just the low 16 bits of `v`: 0x00011234 goes out as 34 12. Put32 builds on this
// by sending the low half first and then the high half.
void Put16(std::vector<BYTE>& out, DWORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A bottom-up 32-bit DIB of 2 x 2 pixels in one colour; with a mask it is an icon image (twice the
// height, the AND rows after the colour ones, all opaque).
std::vector<BYTE> Dib(COLORREF colour, bool withMask) {
    std::vector<BYTE> out;
    // The start of a BITMAPINFOHEADER: its own size, 40 bytes, then width and height. With a mask
    // the height is 4, since it counts the two colour rows and the two AND rows together.
    for (DWORD v : {40u, 2u, withMask ? 4u : 2u})
        Put32(out, v);
    Put16(out, 1);
    Put16(out, 32);
    // Six zero DWORDs fill the header up to its stated size: 12 + 2 + 2 + 24 = 40 bytes. The first
    // of them is the compression, and zero there means plain uncompressed pixels.
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    // Pixels are stored blue first, so RGB(10, 20, 30) is written as 30, 20, 10, 0. All four
    // pixels are alike, so the bottom-up row order cannot be seen in the result.
    for (int i = 0; i < 4; ++i)
        for (BYTE b : {GetBValue(colour), GetGValue(colour), GetRValue(colour), BYTE{0}})
            out.push_back(b);
    // An AND row has one bit per pixel and is padded to 4 bytes, so each 2-pixel row takes a whole
    // DWORD. Zero bits mean the colour pixel is drawn.
    if (withMask)
        for (int i = 0; i < 2; ++i)
            Put32(out, 0);
    return out;
}

// A group directory of one image `id`, as the resource compiler writes it for icons (type 1) and
// cursors (type 2).
std::vector<BYTE> Group(bool cursor, WORD id, DWORD size) {
    std::vector<BYTE> out;
    Put16(out, 0);
    Put16(out, cursor ? 2 : 1);
    Put16(out, 1);
    // The two entry forms differ here but have the same length: a cursor has width and doubled
    // height as words, an icon has one byte each for width, height, colour count and a reserved
    // zero. The fields after them therefore sit at the same offsets.
    if (cursor) {
        Put16(out, 2);
        Put16(out, 4);
    } else {
        out.insert(out.end(), {2, 2, 0, 0});
    }
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, size);
    // The entry ends with the id of the RT_ICON or RT_CURSOR resource that holds the pixels, so
    // the image must be registered under this same id: group 3103 names 3102, group 3105 names
    // 3104.
    Put16(out, id);
    return out;
}

// Reads one pixel through a temporary memory DC. The bitmap must not be selected into another DC
// at the time. The old bitmap goes back before DeleteDC, so that the caller can delete `bitmap`
// afterwards.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

TEST(ResourceImageTest, CompiledBitmapsIconsAndCursorsLoad) {
    const HMODULE module = ProgramModule();
    AddResource(module, RT_BITMAP, MAKEINTRESOURCE(3101), Dib(RGB(10, 20, 30), false));
    AddResource(module, RT_ICON, MAKEINTRESOURCE(3102), Dib(RGB(200, 0, 0), true));
    AddResource(module, RT_GROUP_ICON, MAKEINTRESOURCE(3103), Group(false, 3102, 56));
    // A cursor resource has its hot spot, two little-endian words, in front of the DIB; an icon
    // resource starts with the DIB itself.
    std::vector<BYTE> cursor{1, 0, 1, 0}; // hot spot (1, 1)
    const std::vector<BYTE> image = Dib(RGB(0, 0, 200), true);
    cursor.insert(cursor.end(), image.begin(), image.end());
    AddResource(module, RT_CURSOR, MAKEINTRESOURCE(3104), cursor);
    AddResource(module, RT_GROUP_CURSOR, MAKEINTRESOURCE(3105), Group(true, 3104, 60));

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(3101));
    EXPECT_EQ(PixelOf(bitmap, 1, 1), RGB(10, 20, 30));
    // The same bitmap, now asked for with the framework's resource handle rather than the module
    // it was registered with.
    HBITMAP direct = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(3101));
    ASSERT_NE(direct, nullptr);
    DeleteObject(direct);

    // Zero sizes without LR_DEFAULTSIZE ask for the image at its own size, 2 x 2 here.
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCE(3103), IMAGE_ICON, 0, 0, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo hands out new copies of both bitmaps, which the caller has to delete apart from
    // the icon.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(PixelOf(info.hbmColor, 0, 0), RGB(200, 0, 0));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    // LoadIcon shares its icons: asking twice gives the same handle, unlike the LoadImage call
    // above, whose icon the test destroys itself.
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCE(3103)), LoadIconW(module, MAKEINTRESOURCE(3103)));

    // At its own size the cursor keeps its hot spot; LoadCursor brings it to the default size.
    struct Case {
        HCURSOR cursor;
        DWORD hotspot;
    };
    // The hot spot grows with the picture: 1 in a cursor 2 pixels wide becomes 1 * 32 / 2 = 16 at
    // the default width of 32.
    for (const Case& c :
         {Case{static_cast<HCURSOR>(LoadImageW(module, MAKEINTRESOURCE(3105), IMAGE_CURSOR, 0, 0, 0)), 1},
          Case{LoadCursorW(module, MAKEINTRESOURCE(3105)), 16}}) {
        ASSERT_NE(c.cursor, nullptr);
        ASSERT_TRUE(GetIconInfo(c.cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, c.hotspot);
        EXPECT_EQ(info.yHotspot, c.hotspot);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyCursor(c.cursor);
    }

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(3199));
}

TEST(ResourceImageTest, PngResourcesLoadAsBitmaps) {
    CBitmap source;
    ASSERT_TRUE(source.CreateBitmap(2, 1, 1, 32, nullptr));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The old bitmap is selected back before the DC ends, so `source` is free of any DC when
        // it is saved and later read.
        CBitmap* old = dc.SelectObject(&source);
        dc.SetPixel(1, 0, RGB(40, 50, 60));
        dc.SelectObject(old);
    }
    const testsupport::TempDir dir;
    const auto path = dir / "image.png";
    ASSERT_TRUE(platform::gdi::SavePng(source, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The type is the string "PNG", not RT_BITMAP, yet the LoadBitmap call below has to find it by
    // its id alone.
    AddResource(ProgramModule(), L"PNG", MAKEINTRESOURCE(3110), bytes);

    CBitmap png;
    ASSERT_TRUE(png.LoadBitmap(3110));
    // The pixel set before saving has three different channel values, so swapped channels on the
    // way through the file would show.
    EXPECT_EQ(PixelOf(png, 1, 0), RGB(40, 50, 60));
}

} // namespace
