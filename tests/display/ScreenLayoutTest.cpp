// The screen made from what a window server reports: monitors from its outputs, the work area
// from what the desktop publishes.

#include "platform/display/ScreenLayout.h"
#include "tests/user/RectPrinter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platform::display::DesktopWorkArea;
using platform::display::LayoutScreen;
using platform::display::OutputArea;

TEST(ScreenLayoutTest, MonitorsComeFromTheOutputsThatShowSomethingThePrimaryFirst) {
    // RECT holds edges, not sizes: the right output runs from x 1920 to 3200, so it is 1280 wide
    // and 1024 high. Side by side the two span 3200 by 1080, the screen size used in the cases
    // that pair them.
    const RECT left{0, 0, 1920, 1080}, right{1920, 0, 3200, 1024};
    const struct {
        const char* what;
        std::vector<OutputArea> outputs;
        SIZE screen;
        std::vector<RECT> monitors;
    } cases[] = {
        {"one output", {{{0, 0, 1366, 768}, true}}, {1366, 768}, {{0, 0, 1366, 768}}},
        {"no output: the whole screen", {}, {1600, 1000}, {{0, 0, 1600, 1000}}},
        {"outputs showing nothing", {{{}, true}, {{}, false}}, {1024, 768}, {{0, 0, 1024, 768}}},
        {"the primary on the right", {{left, false}, {right, true}}, {3200, 1080}, {right, left}},
        {"no primary: from the left", {{right, false}, {left, false}}, {3200, 1080}, {left, right}},
        {"mirrored outputs count once", {{left, false}, {left, true}}, {1920, 1080}, {left}},
        {"an output beyond the screen is cut", {{{0, 0, 2000, 1200}, true}}, {1920, 1080}, {left}},
    };
    for (const auto& c : cases) {
        // Comparing whole vectors pins the order too: with the right output primary, right must
        // come before left although left starts at x 0. No work area is passed, as only the
        // monitors are looked at.
        EXPECT_EQ(LayoutScreen(c.outputs, c.screen, std::nullopt).monitors, c.monitors) << c.what;
    }
}

TEST(ScreenLayoutTest, TheWorkAreaIsThePublishedOneInsideTheScreen) {
    const SIZE screen{1366, 768};
    const RECT whole{0, 0, 1366, 768};
    const struct {
        const char* what;
        std::optional<RECT> published;
        RECT work;
    } cases[] = {
        {"none published", std::nullopt, whole},
        {"a panel at the bottom", RECT{0, 0, 1366, 738}, RECT{0, 0, 1366, 738}},
        {"a panel on the left", RECT{48, 0, 1366, 768}, RECT{48, 0, 1366, 768}},
        {"published for a larger screen", RECT{0, 30, 1920, 1080}, RECT{0, 30, 1366, 768}},
        {"nothing of it on the screen", RECT{2000, 0, 2400, 300}, whole},
    };
    for (const auto& c : cases) {
        // No outputs are needed here, since the area is cut to the screen size alone. An area made
        // for 1920 by 1080 ends at 1366 by 768, while one starting at x 2000 shares nothing with
        // the screen and gives way to the whole of it.
        EXPECT_EQ(LayoutScreen({}, screen, c.published).workArea, c.work) << c.what;
    }
}

TEST(ScreenLayoutTest, TheCurrentDesktopsWorkAreaIsTaken) {
    // Four numbers a desktop: x, y, width and height. The second desktop's 0, 30, 1366, 738
    // therefore has its bottom edge at 30 + 738 = 768.
    const std::vector<long> two{0, 0, 1366, 738, 0, 30, 1366, 738};
    const struct {
        const char* what;
        std::vector<long> areas;
        long desktop;
        std::optional<RECT> work;
    } cases[] = {
        {"the first desktop", two, 0, RECT{0, 0, 1366, 738}},
        {"the second desktop", two, 1, RECT{0, 30, 1366, 768}},
        {"a desktop without an area: the first one's", two, 5, RECT{0, 0, 1366, 738}},
        {"no areas", {}, 0, std::nullopt},
        {"an area cut short", {0, 0, 1366}, 0, std::nullopt},
        {"an empty area", {0, 0, 0, 738}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // Desktop 5 would need the numbers from index 20 on, and there are eight, so the first
        // four serve. Three numbers make no area, and neither does a width of 0.
        EXPECT_EQ(DesktopWorkArea(c.areas, c.desktop), c.work) << c.what;
    }
}

} // namespace
