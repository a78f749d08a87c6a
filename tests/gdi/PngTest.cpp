#include "tests/gdi/Canvas.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

using gditest::Canvas;
using gditest::Px;

namespace {

// Everything this tranche draws, on one page people can look at.
void DrawTestPage(HDC dc, int width, int height) {
    const RECT page{0, 0, width, height};
    FillRect(dc, &page, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1)));

    RECT edge{10, 10, 150, 60};
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    edge = RECT{160, 10, 300, 60};
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    edge = RECT{310, 10, 450, 60};
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    const RECT focus{20, 20, 140, 50};
    DrawFocusRect(dc, &focus);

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
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, star, 5);
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(dc, dotted);
    for (int i = 0; i < 10; ++i) {
        MoveToEx(dc, 10, 210 + i * 3, nullptr);
        LineTo(dc, 440, 215 + i * 6);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(thick);
    DeleteObject(dotted);
    DeleteObject(yellow);

    HRGN ring = CreateEllipticRgn(460, 10, 590, 140);
    HRGN hole = CreateEllipticRgn(495, 45, 555, 105);
    CombineRgn(ring, ring, hole, RGN_DIFF);
    HBRUSH green = CreateSolidBrush(RGB(0, 140, 70));
    FillRgn(dc, ring, green);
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
            sprite.At(x, y) = (a << 24) | ((a * (y * 8) / 255) << 8); // premultiplied green ramp
        }
    AlphaBlend(dc, 460, 160, 128, 64, sprite.dc, 0, 0, 32, 32,
               BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
}

} // namespace

TEST(GdiPng, SaveAndLoadRoundTripTheColours) {
    testsupport::TempDir dir;
    Canvas c(3, 2);
    c.At(0, 0) = Px(RGB(255, 0, 0));
    c.At(2, 1) = Px(RGB(1, 2, 3)) | 0x7F000000;
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(c.bitmap, path, &error)) << error;
    HBITMAP back = platform::gdi::LoadPng(path, &error);
    ASSERT_NE(back, nullptr) << error;
    BITMAP bm{};
    GetObject(back, sizeof bm, &bm);
    ASSERT_EQ(bm.bmWidth, 3);
    ASSERT_EQ(bm.bmHeight, 2);
    const auto* pixels = static_cast<const std::uint32_t*>(bm.bmBits);
    EXPECT_EQ(pixels[0], Px(RGB(255, 0, 0)) | 0xFF000000);
    EXPECT_EQ(pixels[5], Px(RGB(1, 2, 3)) | 0xFF000000) << "saved as opaque RGB";
    DeleteObject(back);

    EXPECT_FALSE(platform::gdi::SavePng(nullptr, path, &error));
    EXPECT_FALSE(platform::gdi::SavePng(c.bitmap, (dir / "missing" / "x.png").string(), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    std::ofstream(dir / "junk.png") << "not a png";
    EXPECT_EQ(platform::gdi::LoadPng((dir / "junk.png").string(), &error), nullptr);
    EXPECT_EQ(platform::gdi::LoadPng((dir / "absent.png").string(), &error), nullptr);
}

TEST(GdiPng, WritesATestPageToLookAt) {
    Canvas page(600, 260);
    DrawTestPage(page.dc, page.width, page.height);
    const std::string path = ORVANE_GDI_TEST_PAGE;
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(page.bitmap, path, &error)) << error;
    std::cout << "test page: " << path << "\n";
}
