/*
 * Tests saving to PNG and loading from it, from a bitmap, from a DC and from seed files held in
 * memory. Loaded pictures are copied into a DecodedPicture, so the pixels can be compared after
 * the bitmap is gone. The drawing helpers fill one large page with figures, brushes, regions,
 * blits, text and icons. That page is saved for people to look at, while the other tests compare
 * sizes and exact pixel words.
 */
#include "platform/gdi/Image.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/gdi/Text.h"
#include "tests/gdi/Canvas.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

using gditest::Canvas;
using gditest::Px;
using platform::gdi::Box;
using platform::gdi::PixelFormat;
using platform::gdi::Region;
using platform::gdi::Surface;

namespace {

// A PNG file's pixels as LoadPng gives them back, top row first.
struct DecodedPicture {
    LONG width = 0, height = 0;
    // Pixel (x, y) is at y * width + x. Stays empty when loading fails, so callers assert the size
    // before they index.
    std::vector<std::uint32_t> pixels;
};

// Goes through a file on disk. A failed load is recorded as a test failure and gives back an empty
// 0 x 0 picture instead of stopping the test.
DecodedPicture LoadBack(const std::string& path) {
    std::string error;
    HBITMAP bitmap = platform::gdi::LoadPng(path, &error);
    EXPECT_NE(bitmap, nullptr) << error;
    BITMAP bm{};
    DecodedPicture picture;
    if (bitmap && GetObject(bitmap, sizeof bm, &bm)) {
        const auto* first = static_cast<const std::uint32_t*>(bm.bmBits);
        // Rows of 32-bit pixels need no padding, so the bitmap is one run of width * height words.
        // They are copied here because the bitmap is deleted next.
        picture = {bm.bmWidth, bm.bmHeight, {first, first + bm.bmWidth * bm.bmHeight}};
    }
    DeleteObject(bitmap);
    return picture;
}

// The bottom row: pens, frames, pattern brushes, the monochrome conversions and the masked blits.
void DrawBlitsAndPens(HDC dc) {
    HPEN dashed = CreatePen(PS_DASH, 1, RGB(0, 0, 160));
    HGDIOBJ oldPen = SelectObject(dc, dashed);
    const POINT zigzag[] = {{10, 370}, {30, 410}, {50, 370}, {70, 410}, {90, 370}};
    Polyline(dc, zigzag, 5);
    // Inverts what is already there whatever the pen's colour, so the line shows where it crosses
    // the zigzag. The mode belongs to the DC and must be set back afterwards.
    SetROP2(dc, R2_NOT);
    MoveToEx(dc, 10, 390, nullptr);
    LineTo(dc, 90, 390);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, oldPen);
    DeleteObject(dashed);

    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(160, 0, 0));
    const RECT frame{100, 370, 150, 410};
    FrameRect(dc, &frame, hatch);
    const RECT inverted{110, 380, 140, 400};
    InvertRect(dc, &inverted);
    HRGN blob = CreateRoundRectRgn(160, 370, 210, 410, 20, 20);
    FrameRgn(dc, blob, hatch, 3, 3);
    DeleteObject(blob);
    DeleteObject(hatch);

    // An 8x8 pattern brush, its origin moved so that the second square starts mid-pattern.
    const BYTE arrowBits[16] = {0x18, 0, 0x3C, 0, 0x7E, 0, 0xFF, 0, 0x18, 0, 0x18, 0, 0x18, 0, 0, 0};
    // Monochrome rows are padded to 16 bits, so each 8-pixel row takes two bytes of the array.
    HBITMAP arrow = CreateBitmap(8, 8, 1, 1, arrowBits);
    HBRUSH pattern = CreatePatternBrush(arrow);
    // A monochrome pattern has no colours of its own and is painted in the DC's text and
    // background colours. The stretched blit further down uses the same pair.
    SetTextColor(dc, RGB(0, 100, 0));
    SetBkColor(dc, RGB(230, 230, 255));
    const RECT first{220, 370, 260, 410}, second{265, 370, 305, 410};
    FillRect(dc, &first, pattern);
    SetBrushOrgEx(dc, 4, 4, nullptr);
    FillRect(dc, &second, pattern);
    // Pattern brushes tile from the DC's brush origin, not from the rectangle's corner, so a
    // leftover offset would shift later pattern fills.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // The bitmap outlives the brush made from it; the blits below still read it.
    DeleteObject(pattern);

    // Monochrome to colour takes the text and background colours; the arrow, stretched.
    HDC mono = CreateCompatibleDC(dc);
    HGDIOBJ oldMono = SelectObject(mono, arrow);
    StretchBlt(dc, 315, 370, 40, 40, mono, 0, 0, 8, 8, SRCCOPY);
    // Through the same mask: the blue source where the mask is white, the destination elsewhere.
    Canvas blue(8, 8, Px(RGB(0, 0, 200)));
    MaskBlt(dc, 365, 380, 8, 8, blue.dc, 0, 0, arrow, 0, 0, MAKEROP4(0x00AA0029, SRCCOPY));
    // The arrow has to leave the DC first, since a selected bitmap cannot be deleted.
    SelectObject(mono, oldMono);
    DeleteDC(mono);
    DeleteObject(arrow);

    // A colour key: the magenta of the sprite stays out.
    Canvas sprite(8, 8, Px(RGB(255, 0, 255)));
    // Two diagonals crossing: row 0 sets columns 0 and 7, row 3 sets columns 3 and 4.
    for (int i = 0; i < 8; ++i)
        sprite.At(i, i) = sprite.At(7 - i, i) = Px(RGB(200, 100, 0));
    TransparentBlt(dc, 385, 370, 40, 40, sprite.dc, 0, 0, 8, 8, RGB(255, 0, 255));

    SetBkColor(dc, RGB(255, 255, 200));
    SetTextColor(dc, RGB(0, 0, 0));
    const RECT cell{435, 375, 590, 405};
    // ETO_OPAQUE fills the whole cell with the background colour before the text. 38 is the length
    // of the string without its terminator.
    ExtTextOutW(dc, 440, 382, ETO_OPAQUE | ETO_CLIPPED, &cell, L"ExtTextOut opaque, clipped to its cell", 38,
                nullptr);
}

// Everything this tranche draws, on one page people can look at.
void DrawTestPage(HDC dc, int width, int height) {
    const RECT page{0, 0, width, height};
    // FillRect accepts a system colour index plus one in place of a brush; the one keeps index 0
    // apart from a null handle.
    FillRect(dc, &page, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1)));

    RECT edge{10, 10, 150, 60};
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    edge = RECT{160, 10, 300, 60};
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    edge = RECT{310, 10, 450, 60};
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    const RECT focus{20, 20, 140, 50};
    DrawFocusRect(dc, &focus);

    // The hatch styles are consecutive numbers from 0 to 5, so the style also gives the place:
    // style 2 fills x from 110 to 155.
    for (int style = HS_HORIZONTAL; style <= HS_DIAGCROSS; ++style) {
        HBRUSH hatch = CreateHatchBrush(style, RGB(0, 0, 160));
        const RECT r{10 + style * 50, 70, 55 + style * 50, 115};
        FillRect(dc, &r, hatch);
        DeleteObject(hatch);
    }

    HPEN thick = CreatePen(PS_SOLID, 3, RGB(160, 0, 0));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 230, 0));
    HGDIOBJ oldPen = SelectObject(dc, thick);
    HGDIOBJ oldBrush = SelectObject(dc, yellow);
    Rectangle(dc, 10, 130, 110, 200);
    Ellipse(dc, 120, 130, 220, 200);
    RoundRect(dc, 230, 130, 330, 200, 30, 30);
    const POINT star[] = {{390, 130}, {410, 200}, {350, 155}, {430, 155}, {370, 200}};
    // The star's outline crosses itself, and ALTERNATE would leave the middle open.
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, star, 5);
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(dc, dotted);
    // The starts are 3 pixels apart and the ends 6, so each line is steeper than the one before:
    // the first runs from y 210 to 215, the last from 237 to 269.
    for (int i = 0; i < 10; ++i) {
        MoveToEx(dc, 10, 210 + i * 3, nullptr);
        LineTo(dc, 440, 215 + i * 6);
    }
    // The DC's own pen and brush go back first, because DeleteObject refuses objects that are
    // still selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(thick);
    DeleteObject(dotted);
    DeleteObject(yellow);

    HRGN ring = CreateEllipticRgn(460, 10, 590, 140);
    HRGN hole = CreateEllipticRgn(495, 45, 555, 105);
    // The destination may also be a source: the ring replaces the full ellipse it is cut from.
    CombineRgn(ring, ring, hole, RGN_DIFF);
    HBRUSH green = CreateSolidBrush(RGB(0, 140, 70));
    FillRgn(dc, ring, green);
    // The inverted band crosses the hole, and the clip keeps it on the ring. The DC holds its own
    // copy, so the region can be deleted later.
    SelectClipRgn(dc, ring);
    PatBlt(dc, 460, 70, 130, 20, DSTINVERT);
    SelectClipRgn(dc, nullptr);
    DeleteObject(green);
    DeleteObject(ring);
    DeleteObject(hole);

    Canvas sprite(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>(x * 8);
            // Green is scaled by alpha and so never exceeds it, as AlphaBlend expects. At (31, 31)
            // alpha is 248 and green is 248 * 248 / 255 = 241.
            sprite.At(x, y) = (a << 24) | ((a * (y * 8) / 255) << 8); // premultiplied green ramp
        }
    AlphaBlend(dc, 460, 160, 128, 64, sprite.dc, 0, 0, 32, 32,
               BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});

    // Vertex colours are 16 bits a channel, with the 8-bit value in the high byte.
    TRIVERTEX corners[4] = {{10, 270, 0xFF00, 0, 0, 0},
                            {110, 270, 0, 0xFF00, 0, 0},
                            {110, 350, 0, 0, 0xFF00, 0},
                            {10, 350, 0xFF00, 0xFF00, 0xFF00, 0}};
    // The triangles share the diagonal from corner 0 to corner 2 and together cover the rectangle.
    GRADIENT_TRIANGLE halves[2] = {{0, 1, 2}, {0, 2, 3}};
    GradientFill(dc, corners, 4, halves, 2, GRADIENT_FILL_TRIANGLE);

    // A right-to-left DC: the blue band given at the left lands on the right, the text still reads.
    Canvas mirrored(200, 40, Px(RGB(255, 255, 255)));
    SetLayout(mirrored.dc, LAYOUT_RTL);
    const RECT band{0, 0, 60, 40};
    HBRUSH blue = CreateSolidBrush(RGB(0, 90, 200));
    // On a DC 200 wide, 0 to 60 mirrors to the pixels from 140 to 200.
    FillRect(mirrored.dc, &band, blue);
    DeleteObject(blue);
    SetBkMode(mirrored.dc, TRANSPARENT);
    TextOutW(mirrored.dc, 66, 12, L"right to left", 13);
    // Read back through a mirrored source the picture would turn round again.
    SetLayout(mirrored.dc, 0);
    BitBlt(dc, 120, 270, 200, 40, mirrored.dc, 0, 0, SRCCOPY);

    const LPCWSTR icons[] = {IDI_APPLICATION, IDI_ERROR, IDI_WARNING, IDI_INFORMATION, IDI_QUESTION};
    // Zero width and height without DI_DEFAULTSIZE draw the image at its own size. The system's
    // icons are shared, so they are not destroyed here.
    for (int i = 0; i < 5; ++i)
        DrawIconEx(dc, 340 + i * 40, 270, LoadIconW(nullptr, icons[i]), 0, 0, 0, nullptr, DI_NORMAL);
    const LPCWSTR cursors[] = {IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,        IDC_CROSS,    IDC_UPARROW,
                               IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE,    IDC_SIZENESW, IDC_SIZEALL,
                               IDC_NO,     IDC_HAND,   IDC_APPSTARTING, IDC_HELP};
    for (int i = 0; i < 14; ++i)
        DrawIconEx(dc, 120 + i * 34, 320, LoadCursorW(nullptr, cursors[i]), 0, 0, 0, nullptr, DI_NORMAL);

    // Leaves its own text and background colours in the DC, which anything drawn after it would
    // inherit.
    DrawBlitsAndPens(dc);
}

} // namespace

TEST(GdiPng, SaveAndLoadRoundTripTheColours) {
    testsupport::TempDir dir;
    Canvas c(3, 2);
    c.At(0, 0) = Px(RGB(255, 0, 0));
    // Plain GDI drawing gives the top byte no meaning, so a stray value there must not come back
    // as transparency.
    c.At(2, 1) = Px(RGB(1, 2, 3)) | 0x7F000000;
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(c.bitmap, path, &error)) << error;
    const DecodedPicture back = LoadBack(path);
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels[0], Px(RGB(255, 0, 0)) | 0xFF000000);
    // Index 5 is (2, 1) in a picture 3 wide.
    EXPECT_EQ(back.pixels[5], Px(RGB(1, 2, 3)) | 0xFF000000) << "saved as opaque RGB";

    // The cast picks the bitmap overload; a bare nullptr would fit the DC one as well.
    EXPECT_FALSE(platform::gdi::SavePng(static_cast<HBITMAP>(nullptr), path, &error));
    EXPECT_FALSE(platform::gdi::SavePng(c.bitmap, (dir / "missing" / "x.png").string(), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "junk.png") << "not a png";
    EXPECT_EQ(platform::gdi::LoadPng((dir / "junk.png").string(), &error), nullptr);
    EXPECT_EQ(platform::gdi::LoadPng((dir / "absent.png").string(), &error), nullptr);
}

// A window's DC writes its window area, not the whole backing store and not only its clip.
TEST(GdiPng, ADcWritesTheAreaItStandsFor) {
    testsupport::TempDir dir;
    std::shared_ptr<Surface> store = Surface::Create(20, 10, PixelFormat::Bgra32);
    // The window covers 6 x 6 pixels of the 20 x 10 store, with its origin at (4, 2).
    HDC window = platform::gdi::CreateSurfaceDC(store, {4, 2}, Region(Box{4, 2, 10, 8}));
    // Leaves a single pixel open to drawing, the window's top left one, and is still in force when
    // the DC is saved.
    IntersectClipRect(window, 0, 0, 1, 1);
    const RECT everywhere{-50, -50, 50, 50};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(window, &everywhere, red);
    DeleteObject(red);
    const std::string path = (dir / "window.png").string();
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(window, path, &error)) << error;
    DeleteDC(window);

    const DecodedPicture back = LoadBack(path);
    ASSERT_EQ(back.width, 6);
    ASSERT_EQ(back.height, 6);
    EXPECT_EQ(back.pixels[0], Px(RGB(255, 0, 0)) | 0xFF000000);
    // The fill was clipped away here, so the store's zero pixel comes back as opaque black.
    EXPECT_EQ(back.pixels[1], 0xFF000000u);
    EXPECT_FALSE(platform::gdi::SavePng(static_cast<HDC>(nullptr), path, &error));
}

// Asserts only that the page could be saved; how it looks is for whoever opens the printed path.
TEST(GdiPng, WritesATestPageToLookAt) {
    Canvas page(600, 420);
    DrawTestPage(page.dc, page.width, page.height);
    const std::string path = ORVANE_GDI_TEST_PAGE;
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(page.bitmap, path, &error)) << error;
    std::cout << "test page: " << path << "\n";
}

// The fuzzing seeds: every colour type, a filter, 16 bits, a palette with transparency and the
// interlaced order, each read to the pixels it was written with.
TEST(GdiPng, SeedCorpusReadsToItsPixels) {
    const auto folder = fuzzcorpus::CorpusFolder("png");
    auto load = [&](const char* name) {
        std::ifstream in(folder / name, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        HBITMAP bitmap = platform::gdi::LoadPngFromMemory(bytes, &error);
        EXPECT_NE(bitmap, nullptr) << name << ": " << error;
        BITMAP bm{};
        DecodedPicture picture;
        if (bitmap && GetObject(bitmap, sizeof bm, &bm)) {
            const auto* first = static_cast<const std::uint32_t*>(bm.bmBits);
            picture = {bm.bmWidth, bm.bmHeight, {first, first + bm.bmWidth * bm.bmHeight}};
        }
        DeleteObject(bitmap);
        return picture;
    };
    // B,G,R,A as one little-endian word.
    auto bgra = [](int r, int g, int b, int a) {
        return static_cast<std::uint32_t>(b | g << 8 | r << 16 | a << 24);
    };
    const DecodedPicture interlaced = load("grey1-interlaced.png");
    // The sizes are asserted before pixels are indexed; this picture is 7 x 5.
    ASSERT_EQ(interlaced.pixels.size(), 35u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // A chequerboard, as 3x + y is odd exactly when x + y is: (1, 0) is white, (2, 0) and
            // (1, 1) are black. A pixel put back one column or row off would differ.
            const int v = (x * 3 + y) % 2 ? 255 : 0;
            EXPECT_EQ(interlaced.pixels[y * 7 + x], bgra(v, v, v, 255)) << x << "," << y;
        }
    const DecodedPicture rgba = load("rgba8.png");
    ASSERT_EQ(rgba.pixels.size(), 12u);
    EXPECT_EQ(rgba.pixels[1 * 4 + 3], bgra(180, 100, 120, 135)); // behind a Sub filter
    EXPECT_EQ(rgba.pixels[2 * 4 + 0], bgra(0, 200, 60, 255));
    const DecodedPicture palette = load("palette4.png");
    ASSERT_EQ(palette.pixels.size(), 15u);
    EXPECT_EQ(palette.pixels[0], bgra(0, 0, 0, 0));
    // Red stays 255 at alpha 128: colours come back unmultiplied.
    EXPECT_EQ(palette.pixels[1], bgra(255, 0, 0, 128));
    EXPECT_EQ(palette.pixels[2], bgra(0, 255, 0, 255));
    const DecodedPicture wide = load("rgb16.png");
    ASSERT_EQ(wide.pixels.size(), 4u);
    // Only the high byte of a 16-bit sample is kept: 117, 156 and 48.
    EXPECT_EQ(wide.pixels[3], bgra(30000 >> 8, 40000 >> 8, 12345 >> 8, 255));
    const DecodedPicture greyAlpha = load("greyalpha8.png");
    ASSERT_EQ(greyAlpha.pixels.size(), 6u);
    EXPECT_EQ(greyAlpha.pixels[2], bgra(200, 200, 200, 200));
}
