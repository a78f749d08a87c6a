/*
 * Checks loading of bitmaps, cursors and icons from files, from resources and from the system set.
 * The fixture writes generated bytes into a temporary directory and loads them back through
 * LoadImageW; pixels are then compared with what the generator says they should be. Resource tests
 * go through a lookup function that FakeResources installs for its lifetime. That lookup and the
 * system colour source are global settings, so a test that sets one puts it back when it is done.
 */
#include "platform/base/TextCodec.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SysColors.h"
#include "tests/gdi/Canvas.h"
#include "tests/gdi/IconFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace platform::gdi;
using gditest::BmpLayout;
using gditest::Canvas;
using gditest::Px;

using testsupport::WriteFile;

namespace {

std::wstring Wide(const std::filesystem::path& p) {
    return platform::text::Utf8ToWide(p.string());
}

// Puts a small number in a pointer-sized name, the way Windows passes integer resource ids; the
// result does not point at a string.
LPCWSTR Id(int id) {
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(id));
}

// The colour at (x, y) of a bitmap, read by selecting it into a DC.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A bitmap must be selected into a DC to be read, and can be in one DC at a time. Putting the
    // old one back frees it for the next read and for deletion by the caller.
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

BITMAP Info(HBITMAP bitmap) {
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    return bm;
}

class ImageLoad : public ::testing::Test {
protected:
    // Writes the bytes to the fixture's directory and loads that file. A later call with the same
    // name overwrites it, and the caller deletes the bitmap. A cx or cy of 0 keeps the file's own
    // size.
    HBITMAP LoadFile(const std::vector<BYTE>& data, UINT flags, int cx = 0, int cy = 0,
                     const char* name = "a.bmp") {
        WriteFile(m_dir / name, data);
        return static_cast<HBITMAP>(
            LoadImageW(nullptr, Wide(m_dir / name).c_str(), IMAGE_BITMAP, cx, cy, LR_LOADFROMFILE | flags));
    }
    testsupport::TempDir m_dir;
};

TEST_F(ImageLoad, BitmapFilesOfEachDepthLoadWithTheirPixels) {
    for (const int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        // The 8-bit case is stored top-down and the others bottom-up, so both row orders are read.
        const BmpLayout layout{bits, bits == 8, 40, 0};
        HBITMAP plain = LoadFile(gditest::MakeBmp(layout, 6, 4), 0);
        HBITMAP dib = LoadFile(gditest::MakeBmp(layout, 6, 4), LR_CREATEDIBSECTION);
        ASSERT_TRUE(plain && dib);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(BitmapPixel(plain, x, y), gditest::ExpectedColor(layout, x, y, 6));
        // A device bitmap has the screen's depth; a DIB section keeps the file's.
        EXPECT_EQ(Info(plain).bmBitsPixel, 32);
        EXPECT_EQ(Info(dib).bmBitsPixel, bits);
        EXPECT_EQ(Info(dib).bmWidth, 6);
        EXPECT_EQ(Info(dib).bmHeight, 4);
        DeleteObject(plain);
        DeleteObject(dib);
    }
}

TEST_F(ImageLoad, MissingAndDamagedFilesGiveNoBitmap) {
    EXPECT_FALSE(LoadImageW(nullptr, Wide(m_dir / "none.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    std::vector<BYTE> cut = gditest::MakeBmp({24, false, 40, 0}, 6, 4);
    // A row of 6 pixels takes 18 bytes padded to 20, so losing three bytes removes the padding and
    // one byte of the last stored pixel.
    cut.erase(cut.end() - 3, cut.end());
    EXPECT_FALSE(LoadFile(cut, 0));
    EXPECT_FALSE(LoadFile({'B', 'M'}, 0));
}

// An 8-bit image whose palette holds the classic greys, white and red; the first pixel is red.
std::vector<BYTE> GreysFile() {
    // Pixel x of this 5 x 1 image uses palette entry x, so replacing the first five entries sets
    // the five pixel colours.
    std::vector<BYTE> file = gditest::MakeBmp({8, false, 40, 0}, 5, 1);
    const COLORREF entries[] = {RGB(200, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(223, 223, 223),
                                RGB(255, 255, 255)};
    for (int i = 0; i < 5; ++i) {
        // The palette follows the 14-byte file header and the 40-byte info header. Entries are 4
        // bytes, blue first, so entry 1 starts at byte 58.
        BYTE* e = &file[14 + 40 + 4 * i];
        e[0] = GetBValue(entries[i]);
        e[1] = GetGValue(entries[i]);
        e[2] = GetRValue(entries[i]);
    }
    return file;
}

// Gives each mapped colour a value found nowhere else in the test, so a wrong index shows in the
// result; (99, 99, 99) marks a colour that was not meant to be asked for.
COLORREF ChangedScheme(int index) {
    switch (index) {
    case COLOR_3DSHADOW:
        return RGB(1, 2, 3);
    case COLOR_3DFACE:
        return RGB(4, 5, 6);
    case COLOR_3DLIGHT:
        return RGB(7, 8, 9);
    case COLOR_WINDOW:
        return RGB(10, 11, 12);
    default:
        return RGB(99, 99, 99);
    }
}

TEST_F(ImageLoad, ColourTableOptionsMapGreysAndTheFirstPixel) {
    SetSysColorSource(ChangedScheme);
    struct Case {
        UINT flags;
        COLORREF expected[5];
    };
    // LR_LOADMAP3DCOLORS turns the three greys into shadow, face and light. LR_LOADTRANSPARENT
    // changes the palette entry of the first pixel, here red, to the window colour, and with both
    // flags to the face colour instead. White stays as it is in each row.
    const Case cases[] = {
        {0, {RGB(200, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(223, 223, 223), RGB(255, 255, 255)}},
        {LR_LOADMAP3DCOLORS, {RGB(200, 0, 0), RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(255, 255, 255)}},
        {LR_LOADTRANSPARENT,
         {RGB(10, 11, 12), RGB(128, 128, 128), RGB(192, 192, 192), RGB(223, 223, 223), RGB(255, 255, 255)}},
        {LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS,
         {RGB(4, 5, 6), RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(255, 255, 255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        HBITMAP bitmap = LoadFile(GreysFile(), c.flags);
        ASSERT_TRUE(bitmap);
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(BitmapPixel(bitmap, x, 0), c.expected[x]) << x;
        DeleteObject(bitmap);
    }
    // Without a colour table there is nothing to map.
    HBITMAP deep =
        LoadFile(gditest::MakeBmp({24, false, 40, 0}, 3, 1), LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS);
    EXPECT_EQ(BitmapPixel(deep, 0, 0), gditest::DirectColor(0, 0));
    DeleteObject(deep);
    SetSysColorSource(nullptr);
}

TEST_F(ImageLoad, SizeAndMonochromeOptions) {
    HBITMAP big = LoadFile(gditest::MakeBmp({24, false, 40, 0}, 4, 2), 0, 8, 6);
    ASSERT_TRUE(big);
    EXPECT_EQ(Info(big).bmWidth, 8);
    EXPECT_EQ(Info(big).bmHeight, 6);
    // 4 x 2 stretched to 8 x 6: the last pixel (7, 5) comes from column 7 * 4 / 8 = 3 and row 5 *
    // 2 / 6 = 1 in whole numbers.
    EXPECT_EQ(BitmapPixel(big, 7, 5), gditest::DirectColor(3, 1));
    HBITMAP mono = LoadFile(GreysFile(), LR_MONOCHROME);
    EXPECT_EQ(Info(mono).bmBitsPixel, 1);
    EXPECT_EQ(BitmapPixel(mono, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(BitmapPixel(mono, 4, 0), RGB(255, 255, 255));
    DeleteObject(big);
    DeleteObject(mono);
}

TEST_F(ImageLoad, PngFilesLoadAsBitmaps) {
    Canvas source(3, 2, Px(RGB(10, 20, 30)));
    source.At(2, 1) = Px(RGB(200, 100, 50));
    ASSERT_TRUE(SavePng(source.bitmap, (m_dir / "p.png").string()));
    HBITMAP png = static_cast<HBITMAP>(LoadImageW(nullptr, Wide(m_dir / "p.png").c_str(), IMAGE_BITMAP, 0, 0,
                                                  LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_TRUE(png);
    EXPECT_EQ(Info(png).bmBitsPixel, 32);
    EXPECT_EQ(BitmapPixel(png, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(BitmapPixel(png, 2, 1), RGB(200, 100, 50));
    DeleteObject(png);
}

TEST_F(ImageLoad, SavedBitmapsLoadBack) {
    Canvas source(5, 3, Px(RGB(1, 2, 3)));
    // One odd pixel in the last corner would land elsewhere if rows or columns were flipped on the
    // way.
    source.At(4, 2) = Px(RGB(250, 128, 7));
    for (const int bits : {24, 32}) {
        const std::string path = (m_dir / ("s" + std::to_string(bits) + ".bmp")).string();
        ASSERT_TRUE(SaveBmp(source.bitmap, path, bits));
        HBITMAP back = static_cast<HBITMAP>(LoadImageW(nullptr, platform::text::Utf8ToWide(path).c_str(),
                                                       IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        ASSERT_TRUE(back);
        EXPECT_EQ(BitmapPixel(back, 0, 0), RGB(1, 2, 3));
        EXPECT_EQ(BitmapPixel(back, 4, 2), RGB(250, 128, 7));
        DeleteObject(back);
    }
    std::string error;
    // Depth 8 is not one SaveBmp writes, and the message has to name it.
    EXPECT_FALSE(SaveBmp(source.bitmap, (m_dir / "x.bmp").string(), 8, &error));
    EXPECT_NE(error.find("8 bits"), std::string::npos);
}

// Resources by module and name, as the resource layer will hand them over.
class FakeResources {
public:
    FakeResources() {
        // The lookup captures this object, so the object must stay where it is until the
        // destructor removes the lookup. An empty span means not found; a found one points into
        // m_items and lasts as long as its entry.
        SetImageResourceLookup([this](HINSTANCE instance, LPCWSTR name, LPCWSTR type) {
            auto found = m_items.find(
                {instance, reinterpret_cast<ULONG_PTR>(name), reinterpret_cast<ULONG_PTR>(type)});
            return found == m_items.end() ? std::span<const BYTE>{} : std::span<const BYTE>(found->second);
        });
    }
    ~FakeResources() { SetImageResourceLookup(nullptr); }
    void Add(HINSTANCE instance, int id, ULONG_PTR type, std::vector<BYTE> data) {
        m_items[{instance, static_cast<ULONG_PTR>(id), type}] = std::move(data);
    }

private:
    std::map<std::tuple<HINSTANCE, ULONG_PTR, ULONG_PTR>, std::vector<BYTE>> m_items;
};

TEST_F(ImageLoad, ResourceBitmapsComeThroughTheLookup) {
    FakeResources resources;
    const auto module = reinterpret_cast<HINSTANCE>(0x400000);
    const BmpLayout layout{4, false, 40, 0};
    // Bitmap resources carry no file header, hence the false.
    resources.Add(module, 120, kResourceBitmap, gditest::MakeBmp(layout, 5, 2, false));
    HBITMAP bitmap = LoadBitmapW(module, Id(120));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(BitmapPixel(bitmap, 4, 1), gditest::ExpectedColor(layout, 4, 1, 5));
    DeleteObject(bitmap);
    EXPECT_FALSE(LoadBitmapW(module, Id(121)));
    // The same id under another module is a different resource.
    EXPECT_FALSE(LoadBitmapW(nullptr, Id(120)));
    // A file path without LR_LOADFROMFILE is a resource name, and there is none by that name.
    EXPECT_FALSE(LoadImageW(module, L"/no/such/file.bmp", IMAGE_BITMAP, 0, 0, 0));
}

TEST_F(ImageLoad, SharedLoadsAnswerOneHandleThatOutlivesDeletion) {
    FakeResources resources;
    const auto module = reinterpret_cast<HINSTANCE>(0x500000);
    resources.Add(module, 7, kResourceBitmap, gditest::MakeBmp(BmpLayout{24, false, 40, 0}, 3, 3, false));
    const HANDLE first = LoadImageW(module, Id(7), IMAGE_BITMAP, 0, 0, LR_SHARED);
    ASSERT_TRUE(first);
    EXPECT_EQ(LoadImageW(module, Id(7), IMAGE_BITMAP, 0, 0, LR_SHARED), first);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP))
        << "deleting a shared image frees nothing";
    EXPECT_EQ(LoadImageW(module, Id(7), IMAGE_BITMAP, 0, 0, LR_SHARED), first);
    // Without the flag, or at another size, each load is an image of its own.
    HANDLE own = LoadImageW(module, Id(7), IMAGE_BITMAP, 0, 0, 0);
    EXPECT_NE(own, first);
    EXPECT_TRUE(DeleteObject(own));
    EXPECT_EQ(GetObjectType(own), 0u);
    // The size belongs to what is shared: a request for 2 x 2 is not answered with the earlier 3 x
    // 3 handle.
    HANDLE small = LoadImageW(module, Id(7), IMAGE_BITMAP, 2, 2, LR_SHARED);
    EXPECT_NE(small, first);
    EXPECT_FALSE(LoadImageW(module, Id(8), IMAGE_BITMAP, 0, 0, LR_SHARED));
}

// Runs the listed cursors and icons through the same steps: load twice and expect one handle, then
// read its parts with GetIconInfo. That call hands out new bitmaps each time, so both are deleted
// after each successful read.
TEST(SystemImages, StandardCursorsAndIconsAreSharedImagesWithHotSpots) {
    struct Case {
        LPCWSTR id;
        DWORD x, y;
    };
    for (const Case& c :
         {Case{IDC_ARROW, 0, 0}, Case{IDC_IBEAM, 16, 16}, Case{IDC_WAIT, 16, 16}, Case{IDC_CROSS, 16, 16},
          Case{IDC_SIZEWE, 16, 16}, Case{IDC_SIZENS, 16, 16}, Case{IDC_SIZENWSE, 16, 16},
          Case{IDC_SIZENESW, 16, 16}, Case{IDC_SIZEALL, 16, 16}, Case{IDC_NO, 16, 16}, Case{IDC_HAND, 10, 0},
          Case{IDC_APPSTARTING, 0, 0}, Case{IDC_UPARROW, 16, 2}}) {
        SCOPED_TRACE(reinterpret_cast<ULONG_PTR>(c.id));
        HCURSOR cursor = LoadCursorW(nullptr, c.id);
        ASSERT_TRUE(cursor);
        EXPECT_EQ(LoadCursorW(nullptr, c.id), cursor);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        // The hot spot is the pixel that counts as the pointer's position: the arrow's tip at (0,
        // 0), the middle of the 32 x 32 picture at (16, 16) for the cross.
        EXPECT_EQ(info.xHotspot, c.x);
        EXPECT_EQ(info.yHotspot, c.y);
        BITMAP bm{};
        GetObjectW(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 32);
        EXPECT_EQ(bm.bmHeight, 32);
        // The hot spot's pixel is part of the picture for the pointing cursors.
        if (c.id == IDC_ARROW || c.id == IDC_CROSS) {
            // Black in the mask means the pixel is drawn, white that the screen shows.
            EXPECT_EQ(BitmapPixel(info.hbmMask, static_cast<int>(c.x), static_cast<int>(c.y)), RGB(0, 0, 0));
        }
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        EXPECT_TRUE(DestroyCursor(cursor));
        EXPECT_TRUE(GetIconInfo(cursor, &info)) << "a shared cursor survives DestroyCursor";
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    EXPECT_FALSE(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(ULONG_PTR{12})));

    for (LPCWSTR id : {IDI_APPLICATION, IDI_ERROR, IDI_WARNING, IDI_INFORMATION, IDI_QUESTION}) {
        HICON icon = LoadIconW(nullptr, id);
        ASSERT_TRUE(icon);
        EXPECT_EQ(LoadIconW(nullptr, id), icon);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        EXPECT_TRUE(info.fIcon);
        // The middle is drawn, the corners show the screen.
        EXPECT_EQ(BitmapPixel(info.hbmMask, 16, 16), RGB(0, 0, 0));
        EXPECT_EQ(BitmapPixel(info.hbmMask, 0, 0), RGB(255, 255, 255));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // A small copy of a system icon is the caller's to destroy.
    HICON small = static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 16, 16, 0));
    ASSERT_TRUE(small);
    EXPECT_NE(small, LoadIconW(nullptr, IDI_APPLICATION));
    EXPECT_TRUE(DestroyIcon(small));
    // Unlike the shared icons, this one is gone after the first DestroyIcon, so the second fails.
    EXPECT_FALSE(DestroyIcon(small));
}

} // namespace
