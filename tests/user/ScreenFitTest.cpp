// Where top-level windows go on a screen of any size, as functions of rectangles.

#include "platform/user/ScreenFit.h"
#include "tests/user/RectPrinter.h"

#include <gtest/gtest.h>

namespace {

using platform::user::FitIntoWorkArea;
using platform::user::MaximizedWindowRect;

// A place keeps its size where it can and is moved; only what exceeds the area is cut. The window
// at 2000..2800 is 800 wide, so it moves to 1366 - 800 = 566.
TEST(ScreenFitTest, APlaceBeyondTheWorkAreaComesIntoIt) {
    const RECT work{0, 0, 1366, 738};
    const struct {
        const char* what;
        RECT place;
        RECT fitted;
    } cases[] = {
        {"inside: as it is", {100, 100, 900, 700}, {100, 100, 900, 700}},
        {"saved on a larger screen", {0, 0, 1288, 1032}, {0, 0, 1288, 738}},
        {"wider and taller than the area", {-4, -4, 1924, 1084}, {0, 0, 1366, 738}},
        {"off the right edge", {1200, 100, 1600, 400}, {966, 100, 1366, 400}},
        {"above and left of the screen", {-500, -300, -100, -100}, {0, 0, 400, 200}},
        {"on a monitor that is gone", {2000, 200, 2800, 800}, {566, 138, 1366, 738}},
    };
    // Each row names itself on failure, as rectangles alone would not tell the case.
    for (const auto& c : cases) {
        EXPECT_EQ(FitIntoWorkArea(c.place, work), c.fitted) << c.what;
    }
}

TEST(ScreenFitTest, AMaximisedWindowFillsTheWorkAreaWithItsFrameOutside) {
    const RECT work{0, 30, 1600, 1000};
    // Every side moves out by its frame width of 4: the top goes from 30 to 26, the bottom from
    // 1000 to 1004.
    EXPECT_EQ(MaximizedWindowRect(work, RECT{4, 4, 4, 4}), (RECT{-4, 26, 1604, 1004}));
    EXPECT_EQ(MaximizedWindowRect(work, RECT{}), work) << "a frame a window manager draws stays inside";
}

} // namespace
