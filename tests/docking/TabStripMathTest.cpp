// The tab strip's arithmetic without a window: where strip, page and buttons go, how wide tabs are
// in each style, how tabs shrink into a narrow strip and how far the strip scrolls.

#include "ui/docking/TabStripMath.h"

#include <gtest/gtest.h>

namespace {

using namespace docking;

// The base width is the same for every style listed, and the style adds its own extra on top:
// nothing for 0, 1 and 3, 28 for 4, 16 for 5 and 10 for 6. Both the extra and the overlap are
// asked for with a strip height of 20, so a change to that height means working the expected
// numbers out again.
TEST(TabStripMathTest, NaturalWidthAddsMarginsImageAndTheStylesExtra) {
    struct Case {
        int style;
        int expected;
    } cases[] = {
        // label 40, image 16, strip 20: 40 + 8 + 4 + 16 = 68, then the style's extra.
        {0, 68}, {1, 68}, {3, 68}, {4, 68 + 28}, {5, 68 + 16}, {6, 68 + 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NaturalTabWidth(40, 16, c.style, 20), c.expected) << "style " << c.style;
    EXPECT_EQ(ShapeOfStyle(4, 20).overlap, 15);
    EXPECT_EQ(ShapeOfStyle(6, 20).overlap, 10);
    EXPECT_EQ(ShapeOfStyle(0, 20).overlap, 0);
}

// The border of 2 insets the strip at the left and right, and the page stands one pixel further
// in, so it runs from 3 to 197. With the strip at the bottom from 80 to 100, the page stops the
// border's width above it, at 78; with the strip at the top it starts at 20 + 2 = 22 and ends at
// 97.
TEST(TabStripMathTest, StripLiesAtTheChosenEdgeAndThePageFillsTheRest) {
    TabAreaInput in;
    in.client = CRect(0, 0, 200, 100);
    in.tabsHeight = 20;
    in.borderSize = 2;

    in.location = 0;
    TabAreaLayout bottom = LayOutTabArea(in);
    EXPECT_EQ(bottom.strip, CRect(2, 80, 198, 100));
    EXPECT_EQ(bottom.page, CRect(3, 3, 197, 78));

    in.location = 1;
    TabAreaLayout top = LayOutTabArea(in);
    EXPECT_EQ(top.strip, CRect(2, 0, 198, 20));
    EXPECT_EQ(top.page, CRect(3, 22, 197, 97));

    // One tab with hide-single-tab: no strip, the page takes the window inside the border.
    in.areaHidden = TRUE;
    TabAreaLayout hidden = LayOutTabArea(in);
    EXPECT_EQ(hidden.strip.Height(), 0);
    EXPECT_EQ(hidden.page, CRect(3, 3, 197, 97));
}

// Three buttons of 14 take 42 pixels. In the plain look the strip gives them up at its right and
// ends at 156, where the first button begins.
TEST(TabStripMathTest, ButtonsStandAtTheStripsRightEndOrFirstInTheFlatLook) {
    TabAreaInput in;
    in.client = CRect(0, 0, 200, 100);
    in.tabsHeight = 20;
    in.buttonCount = 3;
    in.buttonWidth = 14;
    TabAreaLayout plain = LayOutTabArea(in);
    ASSERT_EQ(plain.buttons.size(), 3u);
    EXPECT_EQ(plain.strip.right, 198 - 42);
    EXPECT_EQ(plain.buttons[0].left, plain.strip.right);
    EXPECT_EQ(plain.buttons[2].right, 198);

    // Here one button goes to the left end, from 2, and the strip starts behind it at 2 + 14 = 16.
    in.overlapping = TRUE;
    TabAreaLayout overlapping = LayOutTabArea(in);
    EXPECT_EQ(overlapping.buttons[0].left, 2);
    EXPECT_EQ(overlapping.strip.left, 16);

    // The overlapping look is switched off again first, so that the flat look alone moves all
    // three buttons to the left and leaves the strip its full right end.
    in.overlapping = FALSE;
    in.flat = TRUE;
    TabAreaLayout flat = LayOutTabArea(in);
    EXPECT_EQ(flat.buttons[0].left, 2);
    EXPECT_EQ(flat.strip.left, 2 + 42);
    EXPECT_EQ(flat.strip.right, 198);
}

// The hidden third tab takes neither width nor gap: the second ends at 111 and the fourth starts
// at 112. It still has an entry in the result, so indexes of tabs and places stay in step. The
// total is 183, one past the last tab's right edge of 182, and 10 more.
TEST(TabStripMathTest, TabsStandOnePixelApartAndScrollByTheOffset) {
    TabPlacementInput in;
    in.strip = CRect(0, 80, 300, 100);
    in.tabsHeight = 20;
    in.scrollButtons = TRUE;
    std::vector<TabToPlace> tabs{{50}, {60}, {0, FALSE}, {70}};
    int nTotal = 0;
    auto placed = PlaceTabs(in, tabs, nTotal);
    EXPECT_EQ(placed[0].rect, CRect(0, 80, 50, 98));
    EXPECT_EQ(placed[1].rect, CRect(51, 80, 111, 98));
    EXPECT_TRUE(placed[2].rect.IsRectEmpty());
    EXPECT_EQ(placed[3].rect, CRect(112, 80, 182, 98));
    EXPECT_EQ(nTotal, 183 + 10);

    // With the strip at the top the two free pixels move from below the tabs to above them.
    // Scrolled by 20, the first tab starts left of the strip and counts as clipped, while the
    // second, now at 31, is whole.
    in.atTop = TRUE;
    in.scrollOffset = 20;
    placed = PlaceTabs(in, tabs, nTotal);
    EXPECT_EQ(placed[0].rect, CRect(-20, 82, 30, 100));
    EXPECT_TRUE(placed[0].clipped);
    EXPECT_FALSE(placed[1].clipped);
}

TEST(TabStripMathTest, TabsTooWideForAStripWithoutButtonsShrinkToAFairShare) {
    TabPlacementInput in;
    in.strip = CRect(0, 0, 200, 20);
    in.tabsHeight = 20;
    // Fair width 200 / 4 - 1 = 49; the short tab leaves 19, shared by the three wide ones (6 each).
    std::vector<TabToPlace> tabs{{30}, {100}, {100}, {100}};
    int nTotal = 0;
    auto placed = PlaceTabs(in, tabs, nTotal);
    // The tabs end at 198: 30 + 55 + 55 + 55 and three gaps of one pixel.
    EXPECT_EQ(placed[0].rect.Width(), 30);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(placed[i].rect.Width(), 55) << i;
        EXPECT_TRUE(placed[i].clipped) << i;
    }
    EXPECT_FALSE(placed[0].clipped);
    EXPECT_LE(placed[3].rect.right, in.strip.right);

    // Ten long labels in a narrow strip: all alike, none beyond the strip.
    std::vector<TabToPlace> ten(10, TabToPlace{120});
    // The fair width is 200 / 10 - 1 = 19, and as no tab is shorter there is nothing to share out.
    // Ten of these with nine gaps reach 199.
    placed = PlaceTabs(in, ten, nTotal);
    for (const PlacedTab& tab : placed) {
        EXPECT_EQ(tab.rect.Width(), 19);
        EXPECT_TRUE(tab.clipped);
    }
    EXPECT_LE(placed.back().rect.right, in.strip.right);
}

TEST(TabStripMathTest, OverlappingTabsShareTheirSlantedEdges) {
    TabPlacementInput in;
    in.strip = CRect(0, 0, 400, 20);
    in.tabsHeight = 20;
    in.style = 4;
    in.scrollButtons = TRUE;
    std::vector<TabToPlace> tabs{{80}, {80}};
    int nTotal = 0;
    auto placed = PlaceTabs(in, tabs, nTotal);
    // The second tab starts at 66, inside the first, which ends at 80.
    EXPECT_EQ(placed[1].rect.left, 80 + 1 - 15);
    // The width that scrolling measures reaches past the last tab whole: scrolled to its end, the
    // strip shows it all.
    EXPECT_EQ(nTotal, placed[1].rect.right + 1 + 10);
}

// The total starts at 7, so the 0 expected afterwards shows that it is written even when no tab is
// placed.
TEST(TabStripMathTest, NoTabsOrAHiddenStripPlaceNothing) {
    TabPlacementInput in;
    in.strip = CRect(0, 0, 200, 20);
    int nTotal = 7;
    EXPECT_TRUE(PlaceTabs(in, {{50, FALSE}}, nTotal)[0].rect.IsRectEmpty());
    EXPECT_EQ(nTotal, 0);
    in.tabsHeight = 0;
    EXPECT_TRUE(PlaceTabs(in, {{50}}, nTotal)[0].rect.IsRectEmpty());
    // Tabs narrower than the strip give 0 and not -50.
    EXPECT_EQ(MaxScrollOffset(150, 200), 0);
    EXPECT_EQ(MaxScrollOffset(250, 200), 50);
}

// Half the room is taken if that is more than two arrows, 32 pixels; otherwise all of it, if that
// is more than 32; otherwise none. A room of 66 gives 33, but 65 would give 32 as its half and so
// is taken whole. A width of 60 leaves less than no room and gives 0.
TEST(TabStripMathTest, TheSharedScrollBarTakesHalfTheRoomAllOfItOrNone) {
    // Border 2, vertical scroll bars 16, horizontal arrows 16: the room is the width less 68.
    struct Case {
        int clientWidth;
        int expected;
    } cases[] = {{60, 0},       {68 + 32, 0},  {68 + 33, 33}, {68 + 64, 64},
                 {68 + 65, 65}, {68 + 66, 33}, {468, 200}};
    for (const Case& c : cases)
        EXPECT_EQ(SharedScrollBarWidth(c.clientWidth, 2, 16, 16), c.expected) << c.clientWidth;
}

// A bar of 120 ends with the strip at 400 and so starts at 280. The splitter box takes the 5
// pixels before it, and the tabs are left with what ends at 275.
TEST(TabStripMathTest, TheSharedScrollBarStandsAtTheStripsRightEndWithItsSplitterBoxBeforeIt) {
    const CRect strip(40, 100, 400, 120);
    const SharedScrollPlacement placed = PlaceSharedScrollBar(strip, 120, FALSE, 16);
    EXPECT_TRUE(placed.scrollBar == CRect(280, 101, 400, 118));
    EXPECT_TRUE(placed.splitter == CRect(275, 100, 280, 120));
    EXPECT_TRUE(placed.strip == CRect(40, 100, 275, 120));

    const SharedScrollPlacement narrow = PlaceSharedScrollBar(strip, 31, FALSE, 16);
    EXPECT_TRUE(narrow.scrollBar.IsRectEmpty()) << "narrower than two arrows: no bar";
    EXPECT_TRUE(narrow.splitter.IsRectEmpty());
    EXPECT_TRUE(narrow.strip == strip);

    const SharedScrollPlacement noTabs = PlaceSharedScrollBar(strip, 120, TRUE, 16);
    EXPECT_TRUE(noTabs.scrollBar == strip) << "no tabs shown: the bar takes the whole strip";
    EXPECT_TRUE(noTabs.splitter.IsRectEmpty());
    EXPECT_EQ(noTabs.strip.Width(), 0);
}

} // namespace
