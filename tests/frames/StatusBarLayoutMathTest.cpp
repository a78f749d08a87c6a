// Where the status bar puts its panes and its grip, as arithmetic on rectangles.

#include "ui/frames/StatusBarLayoutMath.h"
#include "tests/support/ui/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using frames::LayOutStatusBar;
using frames::StatusBarGeometry;
using frames::StatusPaneSize;

// A bar 400 wide inside its borders (4 on the left, 2 on top), gap 2, scroll bars 16 wide.
StatusBarGeometry Bar(bool sizeGrip, int right = 404) {
    StatusBarGeometry geometry;
    geometry.inside = CRect(4, 2, right, 22);
    geometry.sizeGrip = sizeGrip;
    geometry.cxVScroll = 16;
    geometry.cxRightBorder = 0;
    geometry.cyTopBorder = 2;
    geometry.cxGap = 2;
    return geometry;
}

struct LayoutCase {
    const char* name;
    StatusBarGeometry geometry;
    std::vector<StatusPaneSize> panes;
    std::vector<CRect> expected;
};

TEST(StatusBarLayoutMathTest, PanesTakeTheirTextWidthAndTheStretchingPaneTheRest) {
    const LayoutCase cases[] = {
        // 400 - 17 (grip) = 383 wide; the fixed panes take 50+4 and 30+4, gaps 2 each: the stretching
        // one gets 383 - 54 - 34 - 2 - 2 = 291 with its border.
        {"grip: the first pane stretches",
         Bar(true),
         {{100, 0, true}, {50, 0, false}, {30, 0, false}},
         {{4, 2, 295, 22}, {297, 2, 351, 22}, {353, 2, 387, 22}}},
        {"the stretching pane in the middle",
         Bar(true),
         {{50, 0, false}, {100, 0, true}, {30, 0, false}},
         {{4, 2, 58, 22}, {60, 2, 351, 22}, {353, 2, 387, 22}}},
        // Only the first stretching pane grows.
        {"two stretching panes",
         Bar(true),
         {{50, 0, true}, {50, 0, true}},
         {{4, 2, 331, 22}, {333, 2, 387, 22}}},
        // Without a grip the panes may reach the bar's right edge and one pixel past the border.
        {"no grip", Bar(false), {{100, 0, true}, {50, 0, false}}, {{4, 2, 348, 22}, {350, 2, 404, 22}}},
        // Icon and text: 16 + 4 + 40, plus the border.
        {"an icon beside text",
         Bar(true),
         {{40, 16, false}, {0, 16, false}},
         {{4, 2, 68, 22}, {70, 2, 90, 22}}},
        {"a wordless pane keeps its width while all fit",
         Bar(true),
         {{100, 0, true}, {50, 0, false, true}, {30, 0, false}},
         {{4, 2, 295, 22}, {297, 2, 351, 22}, {353, 2, 387, 22}}},
        // Too narrow for everything: 133 wide, 33 short. The stretching pane gives up text width
        // first, so the last pane still fits.
        {"the stretching pane gives way",
         Bar(true, 154),
         {{60, 0, true}, {50, 0, false}, {40, 0, false}},
         {{4, 2, 35, 22}, {37, 2, 91, 22}, {93, 2, 137, 22}}},
        // 99 wide, 67 short: the stretching pane gives its 60, the wordless one 7 more.
        {"then a wordless pane gives way",
         Bar(true, 120),
         {{60, 0, true}, {50, 0, false, true}, {40, 0, false}},
         {{4, 2, 8, 22}, {10, 2, 57, 22}, {59, 2, 103, 22}}},
        // With nothing more to give, a pane is cut at the grip and the next finds no room.
        {"panes that do not fit",
         Bar(true, 100),
         {{60, 0, true}, {50, 0, false}, {40, 0, false}},
         {{4, 2, 8, 22}, {10, 2, 64, 22}, {66, 2, 83, 22}}},
        {"a pane past the right end",
         Bar(true, 70),
         {{60, 0, true}, {50, 0, false}, {40, 0, false}},
         {{4, 2, 8, 22}, {10, 2, 53, 22}, {0, 0, 0, 0}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const frames::StatusBarLayout layout = LayOutStatusBar(c.geometry, c.panes);
        EXPECT_EQ(layout.panes, c.expected);
    }
}

TEST(StatusBarLayoutMathTest, TheGripSitsAtTheRightEndAndNeverOutgrowsTheBar) {
    // Scroll bars 16 wide give a grip of 17 at the panes' right end, as tall as the bar.
    frames::StatusBarLayout layout = LayOutStatusBar(Bar(true), {});
    EXPECT_EQ(layout.cxSizeBox, 17);
    EXPECT_EQ(layout.sizeBox, CRect(387, 2, 404, 22));

    // A bar lower than the scroll-bar width gets a grip as wide as the bar is high.
    StatusBarGeometry low = Bar(true);
    low.inside.bottom = low.inside.top + 10;
    layout = LayOutStatusBar(low, {});
    EXPECT_EQ(layout.cxSizeBox, 10);
    EXPECT_EQ(layout.sizeBox, CRect(394, 2, 404, 12));

    layout = LayOutStatusBar(Bar(false), {});
    EXPECT_EQ(layout.cxSizeBox, 0);
    EXPECT_TRUE(layout.sizeBox.IsRectEmpty());
}

} // namespace
