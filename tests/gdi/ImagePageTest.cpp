/*
 * Draws one page that shows loaded bitmaps, icons, an image list, frame controls, text states and
 * fills together, and saves it as a PNG to be looked at. Each helper fills its own horizontal band
 * of a 620 x 330 canvas, under a label, moving x from sample to sample. Nothing compares the
 * pixels: the test fails when the picture can't be saved. Bitmap and icon files are generated into
 * a temporary directory first and then loaded through LoadImageW.
 */
#include "platform/base/TextCodec.h"
#include "platform/gdi/ImageListApi.h"
#include "platform/gdi/Text.h"
#include "tests/gdi/Canvas.h"
#include "tests/gdi/IconFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>

using gditest::Canvas;
using gditest::Px;

namespace {

// Windows takes a system colour index plus one in place of a brush handle; the one keeps index 0
// apart from a null brush.
HBRUSH SysBrush(int index) {
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(index + 1));
}

void Label(HDC dc, int x, int y, const wchar_t* text) {
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, x, y, text, static_cast<int>(std::wcslen(text)));
}

HANDLE LoadFromFile(const std::filesystem::path& path, UINT type, int cx, UINT flags) {
    return LoadImageW(nullptr, platform::text::Utf8ToWide(path.string()).c_str(), type, cx, cx,
                      flags | LR_LOADFROMFILE);
}

// A masked diamond and an alpha-edged disc, as icon file entries.
gditest::IconImage Diamond(int n) {
    // Doubling the coordinates keeps the middle between two pixels in whole numbers. For n = 16,
    // (7, 7) gives 1 + 1 = 2 and is inside; (0, 0) gives 15 + 15 = 30 and is outside.
    const auto inside = [n](int x, int y) { return std::abs(2 * x - n + 1) + std::abs(2 * y - n + 1) < n; };
    return {n, [=](int x, int y) { return inside(x, y) ? (x < n / 2 ? 0x00E0A000u : 0x00204080u) : 0u; },
            [=](int x, int y) { return !inside(x, y); }};
}
gditest::IconImage Disc(int n) {
    return {n,
            [=](int x, int y) {
                // d is the distance from the centre in radii. Alpha is full up to d = 0.75 and
                // falls to 0 at the rim: d = 0.875 gives a = 0.5, stored as 127.
                const double d = std::hypot(x - n / 2.0 + 0.5, y - n / 2.0 + 0.5) / (n / 2.0);
                const double a = std::clamp((1.0 - d) * 4.0, 0.0, 1.0);
                return (static_cast<std::uint32_t>(a * 255) << 24) | 0x00D02020u;
            },
            [](int, int) { return false; }};
}

void DrawLoadedBitmaps(HDC dc, const testsupport::TempDir& dir) {
    Label(dc, 10, 4, L"Bitmap files: 1, 4, 8, 16, 24, 32 bits, top-down 8, old header 4");
    const gditest::BmpLayout layouts[] = {{1, false, 40, 0},  {4, false, 40, 0},  {8, false, 40, 0},
                                          {16, false, 40, 0}, {24, false, 40, 0}, {32, false, 124, 3},
                                          {8, true, 40, 0},   {4, false, 12, 0}};
    HDC memory = CreateCompatibleDC(nullptr);
    int x = 10;
    for (const auto& layout : layouts) {
        const auto path = dir / ("b" + std::to_string(x) + ".bmp");
        const std::vector<BYTE> file = gditest::MakeBmp(layout, 16, 12);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        auto bitmap = static_cast<HBITMAP>(LoadFromFile(path, IMAGE_BITMAP, 0, LR_CREATEDIBSECTION));
        HGDIOBJ old = SelectObject(memory, bitmap);
        // 16 x 12 pixels enlarged four times. The step of 74 leaves a gap of 10, and the eighth
        // sample ends at 10 + 7 * 74 + 64 = 592, within the page.
        StretchBlt(dc, x, 24, 64, 48, memory, 0, 0, 16, 12, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        x += 74;
    }
    DeleteDC(memory);
}

void DrawIcons(HDC dc, const testsupport::TempDir& dir) {
    Label(dc, 10, 84, L"Icons: masked, alpha; DI_MASK, DI_IMAGE, DI_NORMAL, stretched, DrawState disabled");
    const auto path = dir / "page.ico";
    // One file with two sizes, so asking for 16 gets the diamond and asking for 32 the disc.
    const std::vector<BYTE> file = gditest::IconFile({IconDib(Diamond(16)), IconDib(Disc(32))}, {16, 32});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    auto small = static_cast<HICON>(LoadFromFile(path, IMAGE_ICON, 16, 0));
    auto large = static_cast<HICON>(LoadFromFile(path, IMAGE_ICON, 32, 0));
    // A hatched ground makes it visible where an icon lets the background through.
    HBRUSH checker = CreateHatchBrush(HS_DIAGCROSS, RGB(150, 150, 150));
    const RECT back{10, 104, 600, 160};
    FillRect(dc, &back, checker);
    DeleteObject(checker);
    int x = 20;
    for (HICON icon : {small, large}) {
        for (const UINT flags : {DI_MASK, DI_IMAGE, DI_NORMAL}) {
            DrawIconEx(dc, x, 112, icon, 0, 0, 0, nullptr, flags);
            x += 42;
        }
        // Each icon takes 3 * 42 + 58 + 42 = 226 across, so the second starts at x = 246.
        DrawIconEx(dc, x, 110, icon, 48, 48, 0, nullptr, DI_NORMAL);
        x += 58;
        DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, 112, 0, 0,
                  DST_ICON | DSS_DISABLED);
        x += 42;
    }
    DestroyIcon(small);
    DestroyIcon(large);
}

void DrawImageList(HDC dc) {
    Label(dc, 10, 168, L"Image list: NORMAL (bk), TRANSPARENT, MASK, BLEND25, BLEND50, overlay");
    HIMAGELIST list = ImageList_Create(24, 24, ILC_COLOR24 | ILC_MASK, 2, 2);
    Canvas strip(48, 24, Px(RGB(255, 0, 255)));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // 11.5 is the middle of 24 pixels, so the disc of image 0 sits centred. Image 1 is a
            // 10 x 10 square in the lower right corner, to serve as the overlay.
            if (std::hypot(x - 11.5, y - 11.5) < 10)
                strip.At(x, y) = Px(RGB(0, 120, 220));
            if (x >= 14 && y >= 14)
                strip.At(24 + x, y) = Px(RGB(240, 200, 0));
        }
    ImageList_AddMasked(list, strip.bitmap, RGB(255, 0, 255));
    ImageList_SetOverlayImage(list, 1, 1);
    // Makes ILD_NORMAL differ from ILD_TRANSPARENT: the first paints the masked pixels white, the
    // second leaves them.
    ImageList_SetBkColor(list, RGB(255, 255, 255));
    const UINT styles[] = {ILD_NORMAL,  ILD_TRANSPARENT, ILD_MASK,
                           ILD_BLEND25, ILD_BLEND50,     ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1)};
    int x = 20;
    for (const UINT style : styles) {
        ImageList_Draw(list, 0, dc, x, 190, style);
        x += 40;
    }
    ImageList_Destroy(list);
}

void DrawFrameControls(HDC dc) {
    Label(dc, 10, 224, L"DrawFrameControl: caption, scroll, buttons, menu");
    struct Part {
        UINT type, state;
    };
    const Part parts[] = {{DFC_CAPTION, DFCS_CAPTIONCLOSE},
                          {DFC_CAPTION, DFCS_CAPTIONMIN},
                          {DFC_CAPTION, DFCS_CAPTIONMAX},
                          {DFC_CAPTION, DFCS_CAPTIONRESTORE | DFCS_PUSHED},
                          {DFC_CAPTION, DFCS_CAPTIONHELP | DFCS_INACTIVE},
                          {DFC_SCROLL, DFCS_SCROLLUP},
                          {DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED},
                          {DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE},
                          {DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_FLAT},
                          {DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
                          {DFC_BUTTON, DFCS_BUTTONPUSH},
                          {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED},
                          {DFC_BUTTON, DFCS_BUTTONCHECK},
                          {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
                          {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE},
                          {DFC_BUTTON, DFCS_BUTTONRADIO},
                          {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
                          {DFC_MENU, DFCS_MENUCHECK},
                          {DFC_MENU, DFCS_MENUBULLET},
                          {DFC_MENU, DFCS_MENUARROW}};
    int x = 10;
    for (const Part& part : parts) {
        RECT r{x, 244, x + 18, 262};
        // State bits mean different things per control type, so the type is tested first. Push
        // buttons grow from 18 to 32 wide; x then follows the real right edge.
        if (part.type == DFC_BUTTON && (part.state & DFCS_BUTTONPUSH))
            r.right += 14;
        DrawFrameControl(dc, &r, part.type, part.state);
        x = r.right + 8;
    }
}

void DrawStatesAndFills(HDC dc) {
    Label(dc, 10, 272, L"DrawState text: normal, disabled, mono; GradientFill; ExtFloodFill");
    const wchar_t* text = L"Disabled";
    SetTextColor(dc, RGB(0, 0, 0));
    DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 10, 292, 0, 0, DST_TEXT);
    DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 80, 292, 0, 0,
              DST_TEXT | DSS_DISABLED);
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    // DSS_MONO paints the text with the brush, here red, instead of the text colour, so the brush
    // must live until after the call.
    DrawState(dc, red, nullptr, reinterpret_cast<LPARAM>(text), 0, 150, 292, 0, 0, DST_TEXT | DSS_MONO);
    DeleteObject(red);
    // Channels are 16 bits wide with the colour in the high byte: 0xA600 is 166. Vertices 0 and 1
    // are the corners of the horizontal gradient, 2 and 3 those of the vertical one.
    TRIVERTEX v[4] = {{230, 290, 0xFF00, 0xFF00, 0xFF00, 0},
                      {330, 310, 0x0A00, 0x2400, 0x6A00, 0},
                      {340, 290, 0xA600, 0xCA00, 0xF000, 0},
                      {440, 310, 0x0000, 0x0000, 0x8000, 0}};
    GRADIENT_RECT h{0, 1}, vert{2, 3};
    GradientFill(dc, v, 4, &h, 1, GRADIENT_FILL_RECT_H);
    GradientFill(dc, v, 4, &vert, 1, GRADIENT_FILL_RECT_V);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 460, 284, 520, 318);
    HBRUSH fill = CreateHatchBrush(HS_CROSS, RGB(0, 128, 0));
    SelectObject(dc, fill);
    // Fills outward from near the centre with the selected hatch brush until it meets black, so
    // the ellipse's outline has to be drawn first. The null brush left its inside in the page
    // colour.
    ExtFloodFill(dc, 490, 300, RGB(0, 0, 0), FLOODFILLBORDER);
    // The pen and brush must leave the DC before they can be deleted; oldBrush is the one from
    // before the null brush.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(fill);
}

TEST(ImagePage, WritesThePageOfImagesIconsAndControls) {
    testsupport::TempDir dir;
    Canvas page(620, 330);
    const RECT all{0, 0, 620, 330};
    FillRect(page.dc, &all, SysBrush(COLOR_3DFACE));
    DrawLoadedBitmaps(page.dc, dir);
    DrawIcons(page.dc, dir);
    DrawImageList(page.dc);
    DrawFrameControls(page.dc);
    DrawStatesAndFills(page.dc);
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(page.bitmap, ORVANE_GDI_IMAGE_PAGE, &error)) << error;
    std::cout << "image page: " << ORVANE_GDI_IMAGE_PAGE << "\n";
}

} // namespace
