// The square a tray icon takes in the space its tray gives, and its picture scaled to the square.

#include "platform/display/TrayIconSize.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::display::ScaledTrayIcon;
using platform::display::TrayIconSide;

TEST(TrayIconSizeTest, TheIconTakesASquareOfWhatItsTrayGivesAndNeverLessThan16) {
    struct Case {
        int width, height, side;
    };
    const Case cases[] = {
        {16, 16, 16}, {24, 24, 24}, {48, 48, 48}, {1, 24, 24},  {24, 1, 24},  {1, 1, 16},
        {8, 8, 16},   {0, 0, 16},   {32, 22, 22}, {22, 32, 22}, {10, 40, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrayIconSide(c.width, c.height), c.side) << c.width << " x " << c.height;
}

// A 4 x 4 icon: its left half red, its right half blue, its top-left pixel transparent.
std::unique_ptr<platform::gdi::Surface> Halves() {
    auto icon = platform::gdi::Surface::Create(4, 4, platform::gdi::PixelFormat::Bgra32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            BYTE* p = icon->Row(y) + 4 * x;
            p[0] = x < 2 ? 0 : 255;
            p[1] = 0;
            p[2] = x < 2 ? 255 : 0;
            p[3] = x == 0 && y == 0 ? 0 : 255;
        }
    }
    return icon;
}

TEST(TrayIconSizeTest, ThePictureIsScaledToTheSquareUpAndDown) {
    const auto icon = Halves();
    for (int side : {1, 2, 3, 4, 6, 8, 16, 48}) {
        SCOPED_TRACE("side " + std::to_string(side));
        const auto scaled = ScaledTrayIcon(*icon, side);
        ASSERT_NE(scaled, nullptr);
        ASSERT_EQ(scaled->Width(), side);
        ASSERT_EQ(scaled->Height(), side);
        const BYTE* bottomLeft = scaled->Row(side - 1);
        const BYTE* bottomRight = scaled->Row(side - 1) + 4 * (side - 1);
        if (side >= 2) {
            // The halves keep their colours, unmixed with the transparent corner's black.
            EXPECT_EQ(bottomLeft[2], 255);
            EXPECT_EQ(bottomLeft[0], 0);
            EXPECT_EQ(bottomRight[0], 255);
            EXPECT_EQ(bottomRight[2], 0);
            EXPECT_EQ(bottomRight[3], 255);
        }
        if (side >= 4) {
            EXPECT_EQ(scaled->Row(0)[3], 0) << "the transparent corner";
        }
    }
    // Down to one pixel: the average of the opaque pixels, the corner's share of transparency.
    const auto one = ScaledTrayIcon(*icon, 1);
    EXPECT_EQ(one->Row(0)[3], 239);
    EXPECT_EQ(one->Row(0)[0], 136);
    EXPECT_EQ(one->Row(0)[2], 119);
    EXPECT_EQ(ScaledTrayIcon(*icon, 0), nullptr);
}

} // namespace
