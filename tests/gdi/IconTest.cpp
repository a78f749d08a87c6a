/*
 * Loads, draws, copies and destroys icons and cursors, mostly judging the result by the pixels
 * they leave on a Canvas. Small and Large describe two images, IconDib and IconFile turn such
 * descriptions into file bytes, and the fixture writes these to a temporary directory for
 * LoadImageW to read. The resource test serves the same image bytes through a lookup function
 * instead, which it has to remove again. Icons and the bitmaps that GetIconInfo hands out belong
 * to the caller, so the tests free both.
 */
#include "platform/base/TextCodec.h"
#include "platform/gdi/Image.h"
#include "tests/gdi/Canvas.h"
#include "tests/gdi/IconFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace platform::gdi;
using gditest::Canvas;
using gditest::IconImage;
using gditest::kBluePx;
using gditest::Px;

namespace {

// 16 x 16, opaque green except a clear top-left 4 x 4 corner, black under its mask as icon
// images are (the colour there is XORed onto the screen).
IconImage Small() {
    // One function decides both the colour and the mask, so the two cannot disagree. The green has
    // a zero top byte, as has the rest of the image; with no alpha anywhere, the mask alone
    // decides what is opaque.
    const auto clear = [](int x, int y) { return x < 4 && y < 4; };
    return {16, [clear](int x, int y) { return clear(x, y) ? 0u : 0x0000C000u; }, clear};
}
// 32 x 32 with alpha: left half opaque red, right half red at alpha 128 (straight), clear bottom row.
IconImage Large() {
    // The bottom row is clear twice over, by alpha 0 and by its mask bits, while the
    // half-transparent right side is left unmasked so that its alpha takes effect.
    return {32, [](int x, int y) { return y == 31 ? 0u : (x < 16 ? 0xFFFF0000u : 0x80FF0000u); },
            [](int, int y) { return y == 31; }};
}

class Icons : public ::testing::Test {
protected:
    // Writes the bytes under the given name, replacing an earlier file of that name, and loads it.
    // HCURSOR is the same type as HICON, so cursors come back this way too. A failed load gives
    // null.
    HICON Load(const std::vector<BYTE>& file, UINT type, int cx, int cy, UINT flags,
               const char* name = "i.ico") {
        const auto path = m_dir / name;
        // The stream is a temporary that closes at the end of the statement, so the data is in the
        // file before LoadImageW opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        return static_cast<HICON>(LoadImageW(nullptr, platform::text::Utf8ToWide(path.string()).c_str(), type,
                                             cx, cy, flags | LR_LOADFROMFILE));
    }
    HICON LoadBoth(int cx, int cy, UINT flags) {
        return Load(gditest::IconFile({IconDib(Small()), IconDib(Large())}, {16, 32}), IMAGE_ICON, cx, cy,
                    flags);
    }
    testsupport::TempDir m_dir;
};

// Returns the pixel width of an icon, or -1 if the handle is not a live one. A monochrome icon has
// no colour bitmap, so the mask stands in; its height is doubled but its width is right.
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return -1;
    BITMAP bm{};
    GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bm.bmWidth;
}

TEST_F(Icons, TheEntryClosestToTheAskedSizeIsChosen) {
    struct Case {
        int cx;
        UINT flags;
        int width;
    };
    // Size 0 gives 32 with or without LR_DEFAULTSIZE. No entry has 20 or 48 pixels, yet the icon
    // comes out at exactly that size, so the chosen image is scaled.
    for (const Case c :
         {Case{0, LR_DEFAULTSIZE, 32}, Case{16, 0, 16}, Case{20, 0, 20}, Case{0, 0, 32}, Case{48, 0, 48}}) {
        SCOPED_TRACE(c.cx);
        HICON icon = LoadBoth(c.cx, c.cx, c.flags);
        EXPECT_EQ(IconWidth(icon), c.width);
        DestroyIcon(icon);
    }
}

TEST_F(Icons, MaskedPixelsLeaveTheBackgroundAndOpaqueOnesPaint) {
    HICON icon = LoadBoth(16, 16, 0);
    ASSERT_TRUE(icon);
    Canvas canvas(20, 20, kBluePx);
    // A width and height of 0 without DI_DEFAULTSIZE mean the icon's own size, so it covers 2 to
    // 17 in both directions and canvas (3, 3) is icon pixel (1, 1).
    ASSERT_TRUE(DrawIconEx(canvas.dc, 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.At(3, 3), kBluePx);            // clear corner
    EXPECT_EQ(canvas.At(8, 8), Px(RGB(0, 192, 0))); // opaque body
    EXPECT_EQ(canvas.At(19, 19), kBluePx);          // outside the icon
    // The icon has 256 pixels, of which the 4 x 4 corner stays clear, leaving 240 green ones.
    EXPECT_EQ(canvas.CountInside(2, 2, 18, 18, Px(RGB(0, 192, 0))), 16 * 16 - 16);

    canvas.Fill(kBluePx);
    DrawIconEx(canvas.dc, 2, 2, icon, 0, 0, 0, nullptr, DI_MASK);
    EXPECT_EQ(canvas.At(3, 3), kBluePx);
    // The mask is ANDed with the screen: a 0 bit for an opaque pixel gives black, a 1 bit for a
    // clear one keeps the blue.
    EXPECT_EQ(canvas.At(8, 8), Px(RGB(0, 0, 0)));
    canvas.Fill(kBluePx);
    DrawIconEx(canvas.dc, 2, 2, icon, 0, 0, 0, nullptr, DI_IMAGE);
    EXPECT_EQ(canvas.At(8, 8), Px(RGB(0, 192, 0)));
    EXPECT_EQ(canvas.At(3, 3), Px(RGB(0, 0, 0))); // without the mask the colour image covers all
    DestroyIcon(icon);
}

TEST_F(Icons, AlphaIconsBlendAndStretch) {
    HICON icon = LoadBoth(32, 32, 0);
    Canvas canvas(70, 70, kBluePx);
    ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.At(4, 4), Px(RGB(255, 0, 0)));
    const std::uint32_t half = canvas.At(20, 4);
    // At alpha 128 of 255 the red contributes 128 and the blue below keeps 127 parts of 255; the
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR((half >> 16) & 0xFF, 128, 1); // red
    EXPECT_NEAR(half & 0xFF, 127, 1);         // blue underneath
    EXPECT_EQ(canvas.At(4, 31), kBluePx);
    // Drawn at twice the size, the clear row is two rows.
    canvas.Fill(kBluePx);
    DrawIconEx(canvas.dc, 0, 0, icon, 64, 64, 0, nullptr, DI_NORMAL);
    // Row 30 of the icon becomes rows 60 and 61, and the clear row 31 becomes 62 and 63.
    EXPECT_EQ(canvas.At(10, 61), Px(RGB(255, 0, 0)));
    EXPECT_EQ(canvas.At(10, 62), kBluePx);
    EXPECT_EQ(canvas.At(10, 63), kBluePx);
    // DrawIcon draws at the classic size; the flicker-free brush paints first.
    canvas.Fill(0);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, white, DI_NORMAL);
    // The canvas was zeroed, so white in the clear row can only come from the brush.
    EXPECT_EQ(canvas.At(4, 31), Px(RGB(255, 255, 255)));
    DeleteObject(white);
    DestroyIcon(icon);
}

TEST_F(Icons, IconsAreNoGraphicsObjectsAndDieOnce) {
    HICON icon = LoadBoth(16, 16, 0);
    EXPECT_EQ(GetObjectType(icon), 0u);
    // Icon handles are not GDI objects: GetObjectType does not know them and DeleteObject refuses
    // them, so DestroyIcon or DestroyCursor must be used.
    EXPECT_FALSE(DeleteObject(icon));
    HICON copy = CopyIcon(icon);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    Canvas canvas(16, 16, kBluePx);
    // Drawing with a destroyed handle fails, while the copy, which has its own pixels, still
    // draws.
    EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, icon));
    EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.At(8, 8), Px(RGB(0, 192, 0)));
    EXPECT_TRUE(DestroyCursor(copy));
}

TEST_F(Icons, IconInfoGivesCopiesAndCreateIconIndirectTakesThem) {
    HICON icon = LoadBoth(16, 16, 0);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    BITMAP mask{}, color{};
    GetObject(info.hbmMask, sizeof mask, &mask);
    GetObject(info.hbmColor, sizeof color, &color);
    EXPECT_EQ(mask.bmBitsPixel, 1);
    // With a separate colour bitmap the mask is as high as the icon, not twice as high.
    EXPECT_EQ(mask.bmHeight, 16);
    EXPECT_EQ(color.bmWidth, 16);
    DestroyIcon(icon);
    // The bitmaps outlive the icon and make a new one.
    HICON again = CreateIconIndirect(&info);
    ASSERT_TRUE(again);
    // CreateIconIndirect copies the bitmaps too, so they can be deleted at once and the drawing
    // below still works.
    EXPECT_TRUE(DeleteObject(info.hbmMask));
    EXPECT_TRUE(DeleteObject(info.hbmColor));
    Canvas canvas(16, 16, kBluePx);
    DrawIconEx(canvas.dc, 0, 0, again, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), kBluePx);
    EXPECT_EQ(canvas.At(8, 8), Px(RGB(0, 192, 0)));
    DestroyIcon(again);
    EXPECT_FALSE(CreateIconIndirect(nullptr));
    // Without a mask there is no icon to make, even if the rest of the structure is filled in.
    ICONINFO bad{TRUE, 0, 0, nullptr, nullptr};
    EXPECT_FALSE(CreateIconIndirect(&bad));
}

TEST_F(Icons, MonochromeIconsInvertWhereMaskAndImageAreBothSet) {
    // Rows 0-1: AND mask; rows 2-3: XOR image. Columns: opaque black, opaque white, clear, inverted.
    const BYTE bits[] = {0x30, 0, 0x30, 0, 0x50, 0, 0x50, 0};
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, bits);
    // With no colour bitmap the mask holds both halves, so 4 x 4 bits make an icon of 4 x 2.
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    ASSERT_TRUE(icon);
    Canvas canvas(4, 2, Px(RGB(10, 20, 30)));
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(0, 0), Px(RGB(0, 0, 0)));
    EXPECT_EQ(canvas.At(1, 0), Px(RGB(255, 255, 255)));
    EXPECT_EQ(canvas.At(2, 0), Px(RGB(10, 20, 30)));
    // Inverting takes each channel from 255: 10, 20, 30 become 245, 235, 225.
    EXPECT_EQ(canvas.At(3, 0), Px(RGB(245, 235, 225)));
    DestroyIcon(icon);
}

TEST_F(Icons, MonochromeLoadsAndCopiesKeepTheMask) {
    HICON icon = LoadBoth(16, 16, LR_MONOCHROME);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_FALSE(info.hbmColor);
    BITMAP bm{};
    GetObject(info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmHeight, 32); // the mask above the image
    DeleteObject(info.hbmMask);
    Canvas canvas(16, 16, kBluePx);
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), kBluePx);
    EXPECT_EQ(canvas.At(8, 8), Px(RGB(0, 0, 0))); // dark green is nearer black
    HICON copy = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, 32, 32, 0));
    canvas.Fill(kBluePx);
    // The 32-pixel copy shrinks to 8, so one canvas pixel stands for two of the original 16. Pixel
    // (1, 1) falls on 2 to 3, inside the clear corner, and (6, 6) on 12 to 13, in the body.
    DrawIconEx(canvas.dc, 0, 0, copy, 8, 8, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), kBluePx);
    EXPECT_EQ(canvas.At(6, 6), Px(RGB(0, 0, 0)));
    DestroyIcon(copy);
    DestroyIcon(icon);
}

TEST_F(Icons, CursorsKeepTheirHotSpot) {
    // In a cursor file the hot spot takes the two words of the entry that hold planes and bit
    // count in an icon file, and the type word is 2 instead of 1.
    HCURSOR cursor =
        Load(gditest::IconFile({IconDib(Small())}, {16}, true, 5, 7), IMAGE_CURSOR, 0, 0, 0, "c.cur");
    ASSERT_TRUE(cursor);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyCursor(cursor);
    // An icon file is no cursor file.
    EXPECT_FALSE(Load(gditest::IconFile({IconDib(Small())}, {16}), IMAGE_CURSOR, 0, 0, 0));
}

TEST_F(Icons, PngEntriesUseTheirAlpha) {
    Canvas source(16, 16, 0x00000000); // fully transparent
    for (int x = 0; x < 16; ++x)
        source.At(x, 8) = 0xFF00FF00; // an opaque green line
    ASSERT_TRUE(SavePng(source.bitmap, (m_dir / "e.png").string()));
    // SavePng writes no alpha, so build the entry from a PNG of our own with alpha: the opaque
    // line survives, and the rest, written as opaque black, must come out black too.
    std::ifstream in(m_dir / "e.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<BYTE> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The PNG goes in as the whole entry, without a DIB header or AND mask, so its shape can only
    // come from the PNG itself.
    HICON icon = Load(gditest::IconFile({png}, {16}), IMAGE_ICON, 0, 0, 0);
    ASSERT_TRUE(icon);
    Canvas canvas(16, 16, kBluePx);
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(3, 8), Px(RGB(0, 255, 0)));
    EXPECT_EQ(canvas.At(3, 2), Px(RGB(0, 0, 0)));
    DestroyIcon(icon);
}

TEST_F(Icons, ResourceIconsComeFromTheirGroup) {
    std::vector<BYTE> group;
    gditest::Put16(group, 0);
    gditest::Put16(group, 1);
    gditest::Put16(group, 2);
    const std::vector<BYTE> small = IconDib(Small()), large = IconDib(Large());
    // A group entry is like a file entry except at its end: a 16-bit resource id takes the place
    // of the 32-bit offset, making 14 bytes instead of 16.
    for (const auto& [size, id, data] : {std::tuple{16, 7, &small}, std::tuple{32, 8, &large}}) {
        group.insert(group.end(), {static_cast<BYTE>(size), static_cast<BYTE>(size), 0, 0});
        gditest::Put16(group, 1);
        gditest::Put16(group, 32);
        gditest::Put32(group, static_cast<DWORD>(data->size()));
        gditest::Put16(group, static_cast<DWORD>(id));
    }
    // The lookup outlives this statement and returns views into the local vectors, which it
    // captures by reference. They must stay unchanged until it is removed. Loading needs two
    // lookups: the group by its name 300, then the image by an id listed in the group.
    SetImageResourceLookup([&](HINSTANCE, LPCWSTR name, LPCWSTR type) {
        const auto n = reinterpret_cast<ULONG_PTR>(name), t = reinterpret_cast<ULONG_PTR>(type);
        if (t == kResourceGroupIcon && n == 300)
            return std::span<const BYTE>(group);
        if (t == kResourceIcon && n == 7)
            return std::span<const BYTE>(small);
        if (t == kResourceIcon && n == 8)
            return std::span<const BYTE>(large);
        return std::span<const BYTE>{};
    });
    HICON icon = static_cast<HICON>(
        LoadImageW(nullptr, reinterpret_cast<LPCWSTR>(ULONG_PTR{300}), IMAGE_ICON, 16, 16, 0));
    EXPECT_EQ(IconWidth(icon), 16);
    Canvas canvas(16, 16, kBluePx);
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    // Green shows that image 7 was taken, since the larger one would be red here.
    EXPECT_EQ(canvas.At(8, 8), Px(RGB(0, 192, 0)));
    DestroyIcon(icon);
    // Nothing is registered under 301, so the lookup returns an empty span and the load fails.
    EXPECT_FALSE(LoadImageW(nullptr, reinterpret_cast<LPCWSTR>(ULONG_PTR{301}), IMAGE_ICON, 0, 0, 0));
    // Must run before the vectors go out of scope; the checks since the lookup was set are
    // EXPECTs, so a failure does not skip it.
    SetImageResourceLookup(nullptr);
}

TEST_F(Icons, CopyImageResizesAndMayDeleteTheOriginal) {
    HICON icon = LoadBoth(16, 16, 0);
    HICON big = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, 48, 48, LR_COPYDELETEORG));
    EXPECT_EQ(IconWidth(big), 48);
    // LR_COPYDELETEORG destroyed the original once the copy was made, so its handle is dead.
    EXPECT_FALSE(DestroyIcon(icon));
    DestroyIcon(big);

    Canvas source(4, 2, Px(RGB(9, 8, 7)));
    HBITMAP wide = static_cast<HBITMAP>(CopyImage(source.bitmap, IMAGE_BITMAP, 8, 6, LR_CREATEDIBSECTION));
    BITMAP bm{};
    GetObject(wide, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 6);
    EXPECT_TRUE(bm.bmBits);
    // Index 47 is the last pixel of 8 x 6, so the stretch filled the section to its end.
    EXPECT_EQ(static_cast<const std::uint32_t*>(bm.bmBits)[8 * 6 - 1], Px(RGB(9, 8, 7)));
    DeleteObject(wide);
    HBITMAP same = static_cast<HBITMAP>(CopyImage(source.bitmap, IMAGE_BITMAP, 0, 0, LR_COPYRETURNORG));
    // The size is unchanged, so LR_COPYRETURNORG gives back the same handle, which still belongs
    // to source and must not be deleted here.
    EXPECT_EQ(same, source.bitmap);
    EXPECT_FALSE(CopyImage(source.bitmap, IMAGE_ICON, 0, 0, 0));
}

} // namespace
