/*
 * Checks a store of equally sized images kept side by side in one bitmap: how it counts, maps
 * colours, loads, saves, shares, reloads and converts them. Most tests paint a small strip from a
 * pixel function, hand it to the store or to a static helper and read single pixels back. The
 * source bitmap is often deleted straight after AddImage, so those tests also need the store to
 * hold pixels of its own. Tests that depend on system colours replace them first, with values that
 * are easy to tell apart. Files go to a temporary folder, except for one that has to lie beside
 * the running program.
 */
#include "ui/foundation/ToolBarImages.h"

#include "ImageStripFixtures.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/Module.h"
#include "platform/user/Clipboard.h"
#include "tests/support/TempDir.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/GlyphImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace stripfixtures;

// All bits are set, while RGB leaves the high byte zero, so no colour made with RGB can equal it.
// A new store reports it as its transparent colour.
constexpr COLORREF none = (COLORREF)-1;

// A strip of `count` images of 16 x 15: image i is filled with colour i of the list, with a
// magenta frame around each image.
HBITMAP MakeStrip(const std::vector<COLORREF>& colours, int width = 16, int height = 15) {
    // The column picks the image by division and the place inside it by remainder. With a width of
    // 16, x = 21 is column 5 of image 1, which is why the tests probe (5, 5) and (21, 5) for the
    // fills of the first two images and (0, 0) for the frame.
    return MakeBitmap(width * static_cast<int>(colours.size()), height, [&](int x, int y) {
        const int local = x % width;
        if (local == 0 || local == width - 1 || y == 0 || y == height - 1)
            return Dib(magenta);
        return Dib(colours[x / width]);
    });
}

std::string Utf8(const std::filesystem::path& p) {
    return p.string();
}

TEST(ToolBarImages, CountIsWholeImagesAndAppendedResourcesAreAddedOnce) {
    CQXVPToolBarImages images;
    EXPECT_EQ(images.GetImageSize(), CSize(16, 15));
    EXPECT_EQ(images.GetTransparentColor(), none);
    HBITMAP bitmap = MakeBitmap(40, 15, [](int, int) { return 0u; });
    // The result is 1 while two images are stored, so it matches the index of the last image and
    // not the number added. A refused call gives -1, as the test of shared copies shows.
    EXPECT_EQ(images.AddImage(bitmap), 1);
    ::DeleteObject(bitmap);
    EXPECT_EQ(images.GetCount(), 2); // 40 / 16, the remainder ignored
    EXPECT_TRUE(images.IsModified());

    CQXVPToolBarImages glyphs;
    glyphs.SetImageSize(CSize(9, 9));
    ASSERT_TRUE(glyphs.Load(idbGlyphs, nullptr, TRUE));
    EXPECT_EQ(glyphs.GetCount(), 35);
    // Loading the same resource again succeeds but adds nothing: the count stays at 35 instead of
    // growing to 70.
    EXPECT_TRUE(glyphs.Load(idbGlyphs, nullptr, TRUE));
    EXPECT_EQ(glyphs.GetCount(), 35);
    EXPECT_EQ(glyphs.GetResourceOffset(idbGlyphs), 0);
    EXPECT_EQ(glyphs.GetBitsPerPixel(), 4);
    // A resource that cannot be loaded leaves the store as it was.
    EXPECT_FALSE(glyphs.Load(999));
    EXPECT_EQ(glyphs.GetCount(), 35);
    EXPECT_TRUE(glyphs.IsValid());
}

TEST(ToolBarImages, LegacyColoursMapBothWays) {
    // The four system colours differ from each other, so mapping back has one answer for each.
    // Their red and blue parts differ too, which makes the swapped order below visible.
    ScopedSysColors colours({COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT},
                            {RGB(10, 20, 30), RGB(90, 100, 110), RGB(200, 210, 220), RGB(250, 240, 230)});
    struct Case {
        COLORREF legacy, system;
    };
    for (const Case c :
         {Case{RGB(0, 0, 0), RGB(10, 20, 30)}, Case{RGB(128, 128, 128), RGB(90, 100, 110)},
          Case{RGB(192, 192, 192), RGB(200, 210, 220)}, Case{RGB(255, 255, 255), RGB(250, 240, 230)}}) {
        EXPECT_EQ(CQXVPToolBarImages::MapToSysColor(c.legacy, FALSE), c.system);
        // With TRUE the system colour has red and blue exchanged: RGB(10, 20, 30) is expected as
        // RGB(30, 20, 10). The legacy colours have three equal parts and look the same in both
        // orders.
        EXPECT_EQ(CQXVPToolBarImages::MapToSysColor(c.legacy, TRUE),
                  RGB(GetBValue(c.system), GetGValue(c.system), GetRValue(c.system)));
        EXPECT_EQ(CQXVPToolBarImages::MapFromSysColor(c.system, FALSE), c.legacy);
        EXPECT_EQ(CQXVPToolBarImages::MapFromSysColor(
                      RGB(GetBValue(c.system), GetGValue(c.system), GetRValue(c.system)), TRUE),
                  c.legacy);
    }
    // A colour outside the four pairs passes through unchanged in both directions.
    EXPECT_EQ(CQXVPToolBarImages::MapToSysColor(RGB(1, 2, 3), FALSE), RGB(1, 2, 3));
    EXPECT_EQ(CQXVPToolBarImages::MapFromSysColor(RGB(1, 2, 3), FALSE), RGB(1, 2, 3));

    HBITMAP bitmap = MakeStrip({RGB(192, 192, 192), RGB(128, 128, 128)});
    // Keeps the old handle value for comparison only. MapBitmapColors takes the handle by
    // reference and replaces it, so the old one must not be used afterwards.
    HBITMAP before = bitmap;
    EXPECT_FALSE(CQXVPToolBarImages::MapBitmapColors(bitmap, FALSE, RGB(1, 1, 1), none));
    ASSERT_TRUE(CQXVPToolBarImages::MapBitmapColors(bitmap, FALSE));
    EXPECT_NE(bitmap, before); // the handle is replaced by the mapped copy
    EXPECT_EQ(PixelOf(bitmap, 5, 5), RGB(200, 210, 220));
    EXPECT_EQ(PixelOf(bitmap, 21, 5), RGB(90, 100, 110));
    EXPECT_EQ(PixelOf(bitmap, 0, 0), magenta);
    // Given a colour and its replacement, the call changes that colour alone: the frame turns
    // green, and the fill keeps the system colour from the call before.
    ASSERT_TRUE(CQXVPToolBarImages::MapBitmapColors(bitmap, FALSE, magenta, RGB(0, 255, 0)));
    EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(bitmap, 5, 5), RGB(200, 210, 220));
    ::DeleteObject(bitmap);
}

TEST(ToolBarImages, FilesLoadMappedSaveBackLegacyAndRespectReadOnly) {
    ScopedSysColors colours({COLOR_BTNFACE}, {RGB(200, 210, 220)});
    testsupport::TempDir dir;
    HBITMAP source = MakeStrip({RGB(192, 192, 192), RGB(0, 128, 0)});
    ASSERT_TRUE(platform::gdi::SaveBmp(source, Utf8(dir / "strip.bmp"), 24));
    ::DeleteObject(source);
    const CString path(Utf8(dir / "strip.bmp").c_str());

    for (BOOL map : {TRUE, FALSE}) {
        CQXVPToolBarImages images;
        images.SetMapToSysColors(map);
        ASSERT_TRUE(images.LoadStr(path));
        EXPECT_TRUE(images.IsFromFile());
        EXPECT_EQ(images.GetCount(), 2);
        EXPECT_EQ(images.GetBitsPerPixel(), 24);
        // A 24-bit file is mapped to the system colours whatever the option says.
        EXPECT_EQ(PixelOf(images.GetImageWell(), 5, 5), RGB(200, 210, 220));
    }

    CQXVPToolBarImages images;
    ASSERT_TRUE(images.LoadStr(path));
    // Nothing changed and no new path: nothing is written.
    std::filesystem::remove(dir / "strip.bmp");
    // The file was removed first, so any write would bring it back. Success therefore means there
    // was nothing to save, and the next check proves that no file was made.
    EXPECT_TRUE(images.Save());
    EXPECT_FALSE(std::filesystem::exists(dir / "strip.bmp"));

    HBITMAP red = MakeBitmap(16, 15, [](int, int) { return Dib(RGB(255, 0, 0)); });
    ASSERT_TRUE(images.UpdateImage(1, red));
    ::DeleteObject(red);
    // The update marked the store as modified, so this save writes to the path it was loaded from
    // and creates the removed file again.
    ASSERT_TRUE(images.Save());
    EXPECT_FALSE(images.IsModified());
    // Reads the file back through the system instead of the store, so the pixels checked are those
    // on disk, without the colour mapping that LoadStr applies.
    HBITMAP saved = static_cast<HBITMAP>(
        ::LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(PixelOf(saved, 5, 5), RGB(200, 210, 220)); // a strip without colour table keeps its colours
    EXPECT_EQ(PixelOf(saved, 21, 5), RGB(255, 0, 0));
    ::DeleteObject(saved);

    // A read-only file and a shared copy refuse to save and write nothing.
    std::filesystem::permissions(dir / "strip.bmp",
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    CQXVPToolBarImages readOnly;
    ASSERT_TRUE(readOnly.LoadStr(path));
    EXPECT_TRUE(readOnly.IsReadOnly());
    // The refusal comes from the store's state and not from the target: other.bmp does not exist
    // yet, and saving to it fails all the same.
    EXPECT_FALSE(readOnly.Save(CString(Utf8(dir / "other.bmp").c_str())));
    CQXVPToolBarImages shared;
    images.CopyTo(shared);
    EXPECT_FALSE(shared.Save(CString(Utf8(dir / "other.bmp").c_str())));
    EXPECT_FALSE(std::filesystem::exists(dir / "other.bmp"));
}

TEST(ToolBarImages, BareNamesAreFoundBesideTheProgram) {
    // The buffer is zeroed and one character longer than the size passed, so the name is
    // terminated even if it was cut at MAX_PATH.
    WCHAR module[MAX_PATH + 1] = {};
    ASSERT_GT(::GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    const std::filesystem::path beside =
        std::filesystem::path(std::wstring(module)).parent_path() / "strip-beside-the-program.bmp";
    HBITMAP source = MakeStrip({RGB(0, 0, 255)});
    ASSERT_TRUE(platform::gdi::SaveBmp(source, beside.string(), 24));
    ::DeleteObject(source);

    CQXVPToolBarImages images;
    // EXPECT and not ASSERT, so that a failed load still reaches the removal below and leaves no
    // file in the program's folder.
    EXPECT_TRUE(images.LoadStr(L"strip-beside-the-program.bmp"));
    EXPECT_EQ(images.GetPath(), CString(beside.string().c_str()));
    std::filesystem::remove(beside);
    // A name with a folder in it is used as it stands.
    EXPECT_FALSE(images.LoadStr(L"./strip-beside-the-program.bmp"));
    // A failed file load leaves the store without a strip, although it held one before. A failed
    // resource load, by contrast, keeps the old images.
    EXPECT_FALSE(images.IsValid());
}

TEST(ToolBarImages, SharedCopiesOwnNothingAndChangeNothing) {
    // On the heap so that it can be deleted before the test ends. The shared copy uses its bitmap
    // and has to be gone by then, hence the inner scope.
    auto* owner = new CQXVPToolBarImages;
    HBITMAP strip = MakeStrip({RGB(1, 2, 3), RGB(4, 5, 6)});
    owner->AddImage(strip);
    ::DeleteObject(strip);
    {
        CQXVPToolBarImages shared;
        owner->CopyTo(shared);
        EXPECT_TRUE(shared.IsShared());
        EXPECT_EQ(shared.GetImageWell(), owner->GetImageWell());
        EXPECT_EQ(shared.GetCount(), 2);
        HBITMAP more = MakeStrip({RGB(7, 8, 9)});
        EXPECT_EQ(shared.AddImage(more), -1);
        ::DeleteObject(more);
        EXPECT_FALSE(shared.Load(idbGlyphs));
        // Clearing a shared copy changes nothing: it still shows the owner's bitmap.
        shared.Clear();
        EXPECT_EQ(shared.GetImageWell(), owner->GetImageWell());
    }
    // The shared copy went without freeing the strip.
    EXPECT_EQ(PixelOf(owner->GetImageWell(), 21, 5), RGB(4, 5, 6));

    CQXVPToolBarImages copy;
    // Unlike CopyTo, this duplicates the bitmap. The handles differ, and the pixels can still be
    // read once the owner is deleted.
    ASSERT_TRUE(owner->CopyImageTo(copy));
    EXPECT_NE(copy.GetImageWell(), owner->GetImageWell());
    delete owner;
    EXPECT_EQ(PixelOf(copy.GetImageWell(), 5, 5), RGB(1, 2, 3));
    EXPECT_EQ(copy.GetCount(), 2);
}

TEST(ToolBarImages, ReloadFollowsSystemColoursOnlyForStripsItCanRebuild) {
    CQXVPToolBarImages built;
    HBITMAP strip = MakeStrip({RGB(192, 192, 192)});
    built.AddImage(strip);
    ::DeleteObject(strip);
    // Taken before the system colours are replaced, so that an unwanted update during Reload would
    // show as a difference.
    const COLORREF shadowBefore = built.GetShadowColor();

    CQXVPToolBarImages glyphs;
    glyphs.SetImageSize(CSize(9, 9));
    ASSERT_TRUE(glyphs.Load(idbGlyphs, nullptr, TRUE));

    ScopedSysColors colours({COLOR_BTNSHADOW}, {RGB(90, 100, 110)});
    built.Reload();
    EXPECT_EQ(built.GetShadowColor(), shadowBefore); // not even the shadow colour
    EXPECT_EQ(PixelOf(built.GetImageWell(), 5, 5), RGB(192, 192, 192));
    glyphs.Reload();
    // The resource strip can be loaded again, so Reload also fetches the new shadow colour. The
    // count stays at 35 because the images are replaced and not appended.
    EXPECT_EQ(glyphs.GetShadowColor(), RGB(90, 100, 110));
    EXPECT_EQ(glyphs.GetCount(), 35);
}

TEST(ToolBarImages, IconsRegionsMirrorAndAlpha) {
    CQXVPToolBarImages images;
    HBITMAP strip = MakeStrip({RGB(10, 20, 30), RGB(40, 50, 60)});
    images.AddImage(strip);
    // The strip holds images 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(images.ExtractIcon(2), nullptr);
    EXPECT_EQ(images.ExtractIcon(-1), nullptr);
    HICON icon = images.ExtractIcon(1);
    ASSERT_NE(icon, nullptr);
    ::DestroyIcon(icon);

    HRGN region = CQXVPToolBarImages::CreateRegionFromImage(strip, magenta);
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_TRUE(::PtInRegion(region, 5, 5));
    // (17, 14) lies in column 1 of the second image but on the bottom row of the frame, so it has
    // the transparent colour and stays outside the region.
    EXPECT_FALSE(::PtInRegion(region, 17, 14));
    ::DeleteObject(region);
    EXPECT_EQ(CQXVPToolBarImages::CreateRegionFromImage(nullptr, magenta), nullptr);
    ::DeleteObject(strip);

    // Columns reverse inside each image; the images keep their order.
    HBITMAP ramp = MakeBitmap(8, 1, [](int x, int) { return std::uint32_t(x); });
    ASSERT_TRUE(CQXVPToolBarImages::MirrorBitmap(ramp, 4));
    // Each pixel starts with its own column number. With images 4 wide, column 5 must show the
    // former column 4 + 3 - 1 = 6, and column 0 the former column 3.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelOf(ramp, x, 0), ColorOf(std::uint32_t((x / 4) * 4 + 3 - x % 4))) << x;
    ::DeleteObject(ramp);

    // The first pixel has alpha 0x80, or 128 of 255: 255 becomes 128, 128 becomes 64 and 64
    // becomes 32. The second is white with alpha 0 and must turn black.
    HBITMAP alpha = MakeBitmap(2, 1, [](int x, int) { return x == 0 ? 0x80FF8040u : 0x00FFFFFFu; });
    ASSERT_TRUE(CQXVPToolBarImages::PreMultiplyAlpha(alpha));
    EXPECT_EQ(PixelOf(alpha, 0, 0), RGB(128, 64, 32));
    EXPECT_EQ(PixelOf(alpha, 1, 0), RGB(0, 0, 0));
    ::DeleteObject(alpha);
    HBITMAP plain = ::CreateCompatibleBitmap(nullptr, 2, 2);
    EXPECT_FALSE(CQXVPToolBarImages::PreMultiplyAlpha(plain));
    ::DeleteObject(plain);
}

TEST(ToolBarImages, FadedAndGreyStripsAndHueShift) {
    testsupport::TempDir dir;
    HBITMAP strip = MakeStrip({RGB(100, 50, 0)});
    ASSERT_TRUE(platform::gdi::SaveBmp(strip, Utf8(dir / "strip.bmp"), 24));
    ::DeleteObject(strip);
    CQXVPToolBarImages images;
    ASSERT_TRUE(images.LoadStr(CString(Utf8(dir / "strip.bmp").c_str())));
    images.SetAlwaysFade(TRUE);
    // The fade option has to be set before this call, because it is the call that builds the copy.
    images.SetTransparentColor(magenta); // rebuilds the faded copy
    ASSERT_NE(images.GetFadedImage(), nullptr);
    EXPECT_EQ(PixelOf(images.GetFadedImage(), 5, 5), RGB(130, 65, 77)); // 130 percent; black lightens too
    EXPECT_EQ(PixelOf(images.GetFadedImage(), 0, 0), magenta);          // the transparent colour stays

    // Shifts the hue from orange towards blue. The faded copy is dropped, since it would still
    // show the old colours. Only the order of blue and red is checked, not exact values.
    images.AdjustColorsHLS(RGB(100, 50, 0), RGB(0, 50, 100));
    EXPECT_EQ(images.GetFadedImage(), nullptr);
    const COLORREF shifted = PixelOf(images.GetImageWell(), 5, 5);
    EXPECT_GT(GetBValue(shifted), GetRValue(shifted));
    EXPECT_EQ(PixelOf(images.GetImageWell(), 0, 0), magenta);

    images.GrayImages(100);
    // Equal parts prove the pixel is grey, whatever its brightness. The frame keeps its magenta
    // because the transparent colour is left out.
    const COLORREF grey = PixelOf(images.GetImageWell(), 5, 5);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    EXPECT_EQ(PixelOf(images.GetImageWell(), 0, 0), magenta);
}

TEST(ToolBarImages, CopyToClipboardPutsTheImageThere) {
    CQXVPToolBarImages images;
    HBITMAP strip = MakeStrip({RGB(10, 20, 30), RGB(40, 50, 60)});
    images.AddImage(strip);
    ::DeleteObject(strip);
    ASSERT_TRUE(images.CopyToClipboard(1));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The handle belongs to the clipboard, so the test does not delete it and empties the
    // clipboard instead. Pixel (5, 5) has the fill of image 1, which shows that this image was
    // copied and not the strip from its start.
    HBITMAP copied = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(PixelOf(copied, 5, 5), RGB(40, 50, 60));
    ::EmptyClipboard();
    ::CloseClipboard();
}

} // namespace
