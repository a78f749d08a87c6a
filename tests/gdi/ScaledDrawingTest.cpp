// Drawing on a surface of a dense screen: the program draws in logical pixels and every edge lands
// on the device edge of its logical one, text is rasterised at the scaled size rather than
// stretched, bitmaps made for the surface draw at its scale, and what the program reads back (clip
// boxes, bitmap sizes, text extents) is in the logical pixels it drew in.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/gdi/Text.h"

#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

using gditest::kBlackPx;
using gditest::kRedPx;
using gditest::kWhitePx;
using gditest::Px;
using platform::gdi::Box;
using platform::gdi::DeviceScale;
using platform::gdi::Region;
using platform::gdi::Surface;

namespace scaledtest {

// A top-level window's surface of `width` x `height` logical pixels at the scale, white, with a DC
// on all of it.
class Sheet {
public:
    Sheet(int width, int height, int quarters) : scale(DeviceScale::FromQuarters(quarters)) {
        surface = Surface::Create(scale.ToDevice(width), scale.ToDevice(height),
                                  platform::gdi::PixelFormat::Bgra32);
        surface->SetScale(scale);
        dc = platform::gdi::CreateSurfaceDC(surface, {0, 0}, Region(Box{0, 0, width, height}), width);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Sheet() { DeleteDC(dc); }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    std::uint32_t At(int x, int y) const {
        return *reinterpret_cast<const std::uint32_t*>(surface->Row(y) + static_cast<std::size_t>(x) * 4) &
               0xFFFFFF;
    }
    int Count(std::uint32_t value) const {
        int n = 0;
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                n += At(x, y) == value;
        return n;
    }
    // Every device pixel in the box (device coordinates) holds the value.
    bool Holds(const Box& box, std::uint32_t value) const {
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (At(x, y) != value)
                    return false;
        return true;
    }
    // The device box of everything that is not white.
    Box Ink() const {
        Box box{surface->Width(), surface->Height(), 0, 0};
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                if (At(x, y) != kWhitePx) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                }
        return box;
    }
    int Area(const Box& logical) const {
        const Box d = platform::gdi::Scaled(logical, scale);
        return (d.right - d.left) * (d.bottom - d.top);
    }

    DeviceScale scale;
    std::shared_ptr<Surface> surface;
    HDC dc;
};

HFONT ScaledLabelFont() {
    LOGFONTW lf{};
    lf.lfHeight = -13;
    lf.lfWeight = FW_NORMAL;
    std::wcsncpy(lf.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

constexpr const wchar_t* kScaledLabel = L"Shared folders";
constexpr int kDesktopScales[] = {4, 5, 6, 7, 8, 10, 12};

TEST(ScaledDrawing, FillsFramesAndLinesCoverTheDeviceEdgesOfTheirLogicalPixels) {
    for (int quarters : kDesktopScales) {
        SCOPED_TRACE(quarters);
        Sheet sheet(40, 30, quarters);
        const Box fill{3, 2, 9, 7};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        const RECT fillRect{fill.left, fill.top, fill.right, fill.bottom};
        FillRect(sheet.dc, &fillRect, red);
        EXPECT_TRUE(sheet.Holds(platform::gdi::Scaled(fill, sheet.scale), kRedPx));
        EXPECT_EQ(sheet.Count(kRedPx), sheet.Area(fill));

        // A one-pixel frame: the outer box less the box one logical pixel inside it.
        SelectObject(sheet.dc, GetStockObject(NULL_BRUSH));
        Rectangle(sheet.dc, 12, 2, 20, 9);
        const Box outer{12, 2, 20, 9}, inner{13, 3, 19, 8};
        EXPECT_TRUE(sheet.Holds(platform::gdi::Scaled({12, 2, 20, 3}, sheet.scale), kBlackPx));
        EXPECT_TRUE(sheet.Holds(platform::gdi::Scaled({19, 2, 20, 9}, sheet.scale), kBlackPx));
        EXPECT_TRUE(sheet.Holds(platform::gdi::Scaled(inner, sheet.scale), kWhitePx));
        EXPECT_EQ(sheet.Count(kBlackPx), sheet.Area(outer) - sheet.Area(inner));

        // A line from (2, 20) to (30, 20), its end left out, and a vertical one.
        MoveToEx(sheet.dc, 2, 20, nullptr);
        LineTo(sheet.dc, 30, 20);
        MoveToEx(sheet.dc, 35, 12, nullptr);
        LineTo(sheet.dc, 35, 28);
        EXPECT_TRUE(sheet.Holds(platform::gdi::Scaled({2, 20, 30, 21}, sheet.scale), kBlackPx));
        EXPECT_TRUE(sheet.Holds(platform::gdi::Scaled({35, 12, 36, 28}, sheet.scale), kBlackPx));
        EXPECT_EQ(sheet.Count(kBlackPx), sheet.Area(outer) - sheet.Area(inner) + sheet.Area({2, 20, 30, 21}) +
                                             sheet.Area({35, 12, 36, 28}));

        // One logical pixel set is a block of device pixels, and reads back as its colour.
        EXPECT_EQ(SetPixel(sheet.dc, 25, 5, RGB(0, 0, 255)), RGB(0, 0, 255));
        EXPECT_TRUE(sheet.Holds(platform::gdi::Scaled({25, 5, 26, 6}, sheet.scale), gditest::kBluePx));
        EXPECT_EQ(GetPixel(sheet.dc, 25, 5), RGB(0, 0, 255));
        DeleteObject(red);
    }
}

TEST(ScaledDrawing, ClipAndCoordinatesReadBackInLogicalPixels) {
    for (int quarters : kDesktopScales) {
        SCOPED_TRACE(quarters);
        Sheet sheet(60, 40, quarters);
        SetViewportOrgEx(sheet.dc, 3, 4, nullptr);
        IntersectClipRect(sheet.dc, 5, 6, 21, 17);
        RECT box{};
        EXPECT_EQ(GetClipBox(sheet.dc, &box), SIMPLEREGION);
        EXPECT_EQ(box.left, 5);
        EXPECT_EQ(box.top, 6);
        EXPECT_EQ(box.right, 21);
        EXPECT_EQ(box.bottom, 17);
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        ASSERT_EQ(GetClipRgn(sheet.dc, clip), 1);
        RECT clipBox{};
        GetRgnBox(clip, &clipBox);
        EXPECT_EQ(clipBox.left, 8);
        EXPECT_EQ(clipBox.right, 24);
        DeleteObject(clip);
        POINT p{10, 10};
        LPtoDP(sheet.dc, &p, 1);
        EXPECT_EQ(p.x, 13);
        EXPECT_EQ(p.y, 14);
        DPtoLP(sheet.dc, &p, 1);
        EXPECT_EQ(p.x, 10);
        EXPECT_EQ(p.y, 10);
        // Painting everywhere reaches the clip's device pixels and no others.
        const RECT everywhere{-100, -100, 100, 100};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(sheet.dc, &everywhere, red);
        DeleteObject(red);
        EXPECT_EQ(sheet.Count(kRedPx), sheet.Area({8, 10, 24, 21}));
        EXPECT_EQ(GetDeviceCaps(sheet.dc, LOGPIXELSX), 96);
    }
}

// Text at twice the density is drawn from glyphs rendered at twice the size: its strokes have edges
// between device pixels of one logical pixel, which stretched pixels never have. Measured, the text
// is as long as at scale 1 and sits where it does there.
TEST(ScaledDrawing, TextIsRasterisedAtTheScaledSizeAndLaidOutAsAtOne) {
    HFONT font = ScaledLabelFont();
    Sheet one(200, 40, 4), two(200, 40, 8);
    SIZE extents[2]{};
    Sheet* sheets[] = {&one, &two};
    for (int i = 0; i < 2; ++i) {
        HDC dc = sheets[i]->dc;
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        GetTextExtentPoint32W(dc, kScaledLabel, static_cast<int>(std::wcslen(kScaledLabel)), &extents[i]);
        TextOutW(dc, 10, 5, kScaledLabel, static_cast<int>(std::wcslen(kScaledLabel)));
    }
    EXPECT_EQ(extents[0].cx, extents[1].cx);
    EXPECT_EQ(extents[0].cy, extents[1].cy);
    const Box inkOne = one.Ink(), inkTwo = two.Ink();
    EXPECT_NEAR(inkTwo.left, 2 * inkOne.left, 2);
    EXPECT_NEAR(inkTwo.top, 2 * inkOne.top, 2);
    EXPECT_NEAR(inkTwo.right, 2 * inkOne.right, 3);
    EXPECT_NEAR(inkTwo.bottom, 2 * inkOne.bottom, 3);

    int inked = 0, uneven = 0;
    for (int y = inkTwo.top & ~1; y + 1 < inkTwo.bottom; y += 2)
        for (int x = inkTwo.left & ~1; x + 1 < inkTwo.right; x += 2) {
            const std::uint32_t a = two.At(x, y), b = two.At(x + 1, y), c = two.At(x, y + 1),
                                d = two.At(x + 1, y + 1);
            if (a == kWhitePx && b == kWhitePx && c == kWhitePx && d == kWhitePx)
                continue;
            ++inked;
            uneven += !(a == b && b == c && c == d);
        }
    ASSERT_GT(inked, 100);
    EXPECT_GT(uneven * 3, inked) << uneven << " of " << inked << " inked 2x2 blocks hold more than one value";
    DeleteObject(font);
#ifdef ORVANE_GDI_SCALED_PAGE
    platform::gdi::SavePng(two.dc, ORVANE_GDI_SCALED_PAGE);
#endif
}

// A picture made off-screen in a bitmap compatible with the scaled surface and copied there is the
// same as one drawn there; an image of scale 1 is filtered onto it.
TEST(ScaledDrawing, CompatibleBitmapsDrawAtTheSurfacesScaleAndPlainImagesAreFiltered) {
    HFONT font = ScaledLabelFont();
    for (int quarters : {6, 8}) {
        SCOPED_TRACE(quarters);
        Sheet direct(120, 30, quarters), copied(120, 30, quarters);
        for (Sheet* sheet : {&direct, &copied}) {
            SelectObject(sheet->dc, font);
            SetBkColor(sheet->dc, RGB(255, 255, 0));
        }
        TextOutW(direct.dc, 4, 3, kScaledLabel, static_cast<int>(std::wcslen(kScaledLabel)));

        HBITMAP buffer = CreateCompatibleBitmap(copied.dc, 120, 30);
        BITMAP info{};
        GetObjectW(buffer, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, 120);
        EXPECT_EQ(info.bmHeight, 30);
        HDC memory = CreateCompatibleDC(copied.dc);
        HGDIOBJ oldBitmap = SelectObject(memory, buffer);
        HGDIOBJ oldFont = SelectObject(memory, font);
        SetBkColor(memory, RGB(255, 255, 0));
        const RECT all{0, 0, 120, 30};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOutW(memory, 4, 3, kScaledLabel, static_cast<int>(std::wcslen(kScaledLabel)));
        BitBlt(copied.dc, 0, 0, 120, 30, memory, 0, 0, SRCCOPY);
        SelectObject(memory, oldFont);
        SelectObject(memory, oldBitmap);
        DeleteDC(memory);
        DeleteObject(buffer);
        int differing = 0;
        for (int y = 0; y < direct.surface->Height(); ++y)
            for (int x = 0; x < direct.surface->Width(); ++x)
                differing += direct.At(x, y) != copied.At(x, y);
        EXPECT_EQ(differing, 0);

        // An image of scale 1, red on its left half and white on its right, is filtered onto the
        // surface: its halves keep their colours away from the seam, which is a blend rather than a
        // step; combined with what is there (SRCAND), its pixels stay as they are, blocks.
        gditest::Canvas picture(8, 4, kWhitePx);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                picture.At(x, y) = kRedPx;
        const Box filtered{100, 20, 108, 24}, combined{100, 25, 108, 29};
        BitBlt(direct.dc, filtered.left, filtered.top, 8, 4, picture.dc, 0, 0, SRCCOPY);
        BitBlt(direct.dc, combined.left, combined.top, 8, 4, picture.dc, 0, 0, SRCAND);
        const auto blended = [&](const Box& logical) {
            const Box d = platform::gdi::Scaled(logical, direct.scale);
            int n = 0;
            for (int y = d.top; y < d.bottom; ++y)
                for (int x = d.left; x < d.right; ++x)
                    n += direct.At(x, y) != kRedPx && direct.At(x, y) != kWhitePx;
            return n;
        };
        for (const Box& box : {filtered, combined}) {
            EXPECT_TRUE(direct.Holds(
                platform::gdi::Scaled({box.left, box.top, box.left + 3, box.bottom}, direct.scale), kRedPx));
            EXPECT_TRUE(direct.Holds(
                platform::gdi::Scaled({box.right - 3, box.top, box.right, box.bottom}, direct.scale),
                kWhitePx));
        }
        EXPECT_GT(blended(filtered), 0);
        EXPECT_EQ(blended(combined), 0);
    }
    DeleteObject(font);
}

} // namespace scaledtest
