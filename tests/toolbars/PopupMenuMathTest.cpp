// The popup menu's arithmetic without windows: placement near the edges of the work area, the menu
// show delay from the settings, the animation's pace and scrolling an item into view.

#include "ui/toolbars/PopupMenuMath.h"

#include <gtest/gtest.h>

namespace {

using namespace popupmenu;

// One row of the placement table: the input, then the result PlacePopup must give for it. The name
// goes into the failure message, since the rows share the same checks.
struct PlacementCase {
    const char* name;
    PlacementInput in;
    CPoint topLeft;
    // Can be less than the height asked for: a popup that scrolls is cut to the room it gets, such
    // as 705 of 900.
    int height;
    // The direction after placement, which can differ from the one in the input. A submenu that
    // flips at a screen edge goes in with kDropRight and comes out with kDropLeft, even where
    // right-to-left layout makes the flip land on the right.
    int dropDirection;
    BOOL scrolling;
    // FALSE means the animation starts at the right edge and grows leftwards; animateDownwards
    // likewise starts at the bottom when FALSE.
    BOOL animateRightwards;
    BOOL animateDownwards;
};

// The work area starts at 0, so the limits the cases meet are simply 1280 and 1024. One case moves
// its top to 30 to show that placement follows the area's own edge and not zero.
const CRect kScreen(0, 0, 1280, 1024);

// The parent's rectangle is what a flip is measured from: a parent starting at 1050 and a menu 150
// wide give a left edge of 900. The item height serves at the bottom edge, where the submenu's
// bottom meets the item's: 900 + 22 - 200 = 722.
PlacementInput Submenu(CPoint location, CSize size, CRect parent) {
    PlacementInput in;
    in.work = kScreen;
    in.location = location;
    in.size = size;
    in.hasParentPopup = TRUE;
    in.parentRect = parent;
    in.itemHeight = 22;
    in.dropDirection = kDropRight;
    return in;
}

// The location is one pixel above the button's bottom, so an open menu overlaps the button's last
// row. A button ending at 320 puts the menu at 319, which leaves 1024 - 319 = 705 pixels below.
// Opening above uses the button's top instead: 900 - 300 = 600.
PlacementInput FromButton(CRect button, CSize size, BOOL bMenuBar, BOOL bHorizontal) {
    PlacementInput in;
    in.work = kScreen;
    in.location = CPoint(button.left, button.bottom - 1);
    in.size = size;
    in.droppedFromBar = TRUE;
    in.onMenuBar = bMenuBar;
    in.onHorizontalBar = bHorizontal;
    in.buttonRect = button;
    in.dropDirection = kDropBelow;
    return in;
}

// With neither a parent popup nor a button, the point itself is the anchor: a menu of 200 at y =
// 900 opens upwards to 700. At the right edge one pixel stays free: 1280 - 150 - 1 = 1129.
PlacementInput ContextMenu(CPoint location, CSize size) {
    PlacementInput in;
    in.work = kScreen;
    in.location = location;
    in.size = size;
    return in;
}

// Works on its own copy and returns it, so a table row can change a field or two inline without a
// named variable or an effect on other rows.
template <class F> PlacementInput With(PlacementInput in, F change) {
    change(in);
    return in;
}

// Each row checks position, height, direction, scrolling and both animation directions together,
// because they depend on one another. A menu of 900 under a button at 700 finds more room above,
// so it starts at 0, is cut to 700, scrolls and grows upwards.
TEST(PopupMenuMathTest, APopupOpensWhereItFitsInTheWorkArea) {
    const CSize menu(150, 200);
    const PlacementCase cases[] = {
        {"a submenu that fits",
         Submenu({300, 100}, menu, {150, 90, 300, 400}),
         {300, 100},
         200,
         kDropRight,
         FALSE,
         TRUE,
         TRUE},
        {"a submenu at the right edge opens left of its parent, unfolding from its right",
         With(Submenu({1200, 100}, menu, {1050, 90, 1200, 400}),
              [](auto& in) { in.animation = kAnimationUnfold; }),
         {900, 100},
         200,
         kDropLeft,
         FALSE,
         FALSE,
         TRUE},
        {"a fading submenu flipped left fades from its far corner",
         With(Submenu({1200, 100}, menu, {1050, 90, 1200, 400}),
              [](auto& in) { in.animation = kAnimationFade; }),
         {900, 100},
         200,
         kDropLeft,
         FALSE,
         FALSE,
         FALSE},
        {"a right-to-left submenu at the left edge opens right of its parent",
         With(Submenu({100, 100}, menu, {100, 90, 250, 400}), [](auto& in) { in.rightToLeft = TRUE; }),
         {250, 100},
         200,
         kDropLeft,
         FALSE,
         TRUE,
         TRUE},
        {"a context menu at the right edge is pushed back",
         ContextMenu({1250, 100}, menu),
         {1129, 100},
         200,
         kDropNone,
         FALSE,
         TRUE,
         TRUE},
        {"a right-aligned context menu is left where it is",
         With(ContextMenu({1250, 100}, menu), [](auto& in) { in.rightAligned = TRUE; }),
         {1250, 100},
         200,
         kDropNone,
         FALSE,
         TRUE,
         TRUE},
        {"a vertical menu bar's menu at the right edge opens left of its button",
         With(FromButton({1240, 200, 1280, 220}, menu, TRUE, FALSE),
              [](auto& in) {
                  // FromButton assumes a menu dropping below, so a vertical bar's menu needs its
                  // start moved to the button's right edge and top. As 1280 + 150 does not fit,
                  // the menu ends where the button begins: 1240 - 150 = 1090.
                  in.location = CPoint(1280, 200);
                  in.dropDirection = kDropRight;
              }),
         {1090, 200},
         200,
         kDropLeft,
         FALSE,
         TRUE,
         TRUE},
        {"a menu bar's menu at the bottom opens above its button",
         FromButton({100, 900, 150, 920}, {150, 300}, TRUE, TRUE),
         {100, 600},
         300,
         kDropAbove,
         FALSE,
         TRUE,
         FALSE},
        {"a toolbar's menu at the bottom opens above its button, not joined",
         FromButton({100, 900, 150, 920}, {150, 300}, FALSE, TRUE),
         {100, 600},
         300,
         kDropNone,
         FALSE,
         TRUE,
         FALSE},
        {"a tall menu with more room above takes the room above and scrolls",
         FromButton({100, 700, 150, 720}, {150, 900}, TRUE, TRUE),
         {100, 0},
         700,
         kDropNone,
         TRUE,
         TRUE,
         FALSE},
        {"a tall menu with more room below stays below and scrolls",
         FromButton({100, 300, 150, 320}, {150, 900}, TRUE, TRUE),
         {100, 319},
         705,
         kDropBelow,
         TRUE,
         TRUE,
         TRUE},
        {"above the button means inside the work area when a bar takes the screen's top",
         With(FromButton({100, 700, 150, 720}, {150, 900}, TRUE, TRUE), [](auto& in) { in.work.top = 30; }),
         {100, 30},
         670,
         kDropNone,
         TRUE,
         TRUE,
         FALSE},
        {"a submenu at the bottom lines its bottom up with its item",
         Submenu({300, 900}, menu, {150, 890, 300, 1000}),
         {300, 722},
         200,
         kDropRight,
         FALSE,
         TRUE,
         FALSE},
        {"a context menu at the bottom opens upwards",
         ContextMenu({300, 900}, menu),
         {300, 700},
         200,
         kDropNone,
         FALSE,
         TRUE,
         FALSE},
        {"a context menu taller than the screen scrolls from the top",
         ContextMenu({300, 900}, {150, 1500}),
         {300, 0},
         1024,
         kDropNone,
         TRUE,
         TRUE,
         FALSE},
        {"a joined submenu of a show-all popup moves off its parent",
         With(Submenu({300, 100}, menu, {150, 90, 300, 400}),
              [](auto& in) { in.shiftFromShowAllParent = TRUE; }),
         {296, 101},
         200,
         kDropRight,
         FALSE,
         TRUE,
         TRUE},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after one fails.
    for (const auto& c : cases) {
        const Placement out = PlacePopup(c.in);
        EXPECT_EQ(out.topLeft, c.topLeft) << c.name;
        EXPECT_EQ(out.height, c.height) << c.name;
        EXPECT_EQ(out.dropDirection, c.dropDirection) << c.name;
        EXPECT_EQ(out.scrolling, c.scrolling) << c.name;
        EXPECT_EQ(out.animateRightwards, c.animateRightwards) << c.name;
        EXPECT_EQ(out.animateDownwards, c.animateDownwards) << c.name;
    }
}

// The result stays between 1 and 5000 ms, and a missing setting or one that is no number gives
// 500. Zero and negative values become 1, not the default. The eleven-digit value does not fit in
// 32 bits and must still end at the upper bound instead of wrapping round; a leading space is
// accepted.
TEST(PopupMenuMathTest, TheShowDelayComesFromTheSettingWithinItsBounds) {
    const struct {
        const wchar_t* setting;
        int delay;
    } cases[] = {{nullptr, 500}, {L"400", 400}, {L" 250", 250}, {L"6000", 5000}, {L"99999999999", 5000},
                 {L"0", 1},      {L"-40", 1},   {L"abc", 500},  {L"", 500}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuShowDelayFromSetting(c.setting), c.delay) << (c.setting ? c.setting : L"(none)");
}

// The expected steps are the elapsed time rounded to the nearest 30 ms: 14 gives 0, 15 already
// gives 1, and 95 gives 3. A late timer tick thus catches up by several steps at once.
TEST(PopupMenuMathTest, SlowAnimationTicksAdvanceFurther) {
    const struct {
        DWORD elapsed;
        int steps;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {30, 1}, {60, 2}, {95, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(AnimationSteps(c.elapsed), c.steps) << c.elapsed;
}

// Unfolding starts at one cell and grows both ways: 95 ms are 3 steps, so 20 + 3 * 20 = 80 wide
// and 16 + 3 * 16 = 64 high. Sliding has its full width from the start, 120 + 4 with the shadow,
// and gains rows only. Fading has its full size at once and changes just the percentage, by 10 per
// tick.
TEST(PopupMenuMathTest, EachAnimationKindStartsSmallAndGrowsByTheTimeThatPassed) {
    // A popup of 120 x 100 with a shadow of 4, items 20 wide and 16 high.
    const CSize finalSize(120, 100);
    const CSize cell(20, 16);
    const struct {
        const char* name;
        int animation;
        CSize start;
        DWORD elapsed;
        CSize after;
        int fadeAfter;
    } cases[] = {
        {"unfold by 3 cells after 95 ms", kAnimationUnfold, CSize(20, 16), 95, CSize(80, 64), 0},
        {"slide by one row after 30 ms", kAnimationSlide, CSize(124, 16), 30, CSize(124, 32), 0},
        {"slide stands still after 10 ms", kAnimationSlide, CSize(124, 16), 10, CSize(124, 16), 0},
        {"fade by 10 percent whatever the time", kAnimationFade, CSize(124, 104), 300, CSize(124, 104), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationState start = StartAnimation(c.animation, finalSize, 4, cell);
        EXPECT_EQ(start.size, c.start);
        EXPECT_FALSE(start.finished);
        const AnimationState next = StepAnimation(c.animation, start, finalSize, 4, cell, c.elapsed);
        EXPECT_EQ(next.size, c.after);
        EXPECT_EQ(next.fadePercent, c.fadeAfter);
        EXPECT_FALSE(next.finished);
    }
}

// The states are built by hand close to the end, and 30 ms advance each by one step. A slide from
// 80 gives 80 + 16 - 4 = 92, still under 100. The unfold gives 110 + 20 - 4 = 126, past the width
// of 120, and ends although its height is only 36.
TEST(PopupMenuMathTest, AnAnimationEndsWithTheWholePopup) {
    const CSize finalSize(120, 100);
    const CSize cell(20, 16);
    const struct {
        const char* name;
        int animation;
        AnimationState from;
        BOOL finished;
    } cases[] = {
        // The height minus the shadow reaches the popup's (96 + 16 - 4 >= 100).
        {"slide reaching the height", kAnimationSlide, {CSize(124, 96), 0, FALSE}, TRUE},
        {"slide one row short", kAnimationSlide, {CSize(124, 80), 0, FALSE}, FALSE},
        // The unfold ends at whichever side comes first.
        {"unfold reaching the width", kAnimationUnfold, {CSize(110, 20), 0, FALSE}, TRUE},
        {"fade at 100 percent", kAnimationFade, {CSize(124, 104), 100, FALSE}, TRUE},
        {"fade reaching 90 percent", kAnimationFade, {CSize(124, 104), 80, FALSE}, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationState next = StepAnimation(c.animation, c.from, finalSize, 4, cell, 30);
        EXPECT_EQ(next.finished, c.finished);
        // A finished animation must land on the full size with the shadow, not on the last step's:
        // the unfold jumps from a height of 20 to 104. Unfinished rows have no common size to
        // compare.
        if (c.finished) {
            EXPECT_EQ(next.size, CSize(124, 104));
        }
    }
}

// The logo is cut off first, over the full length of its side, and the strip of 10 pixels then
// takes the top of the rest. With a logo of 20 on the left, the strip starts at x = 22 and the
// items at (22, 12).
TEST(PopupMenuMathTest, TheLogoTakesItsSideAndTheTearOffStripTopsWhatIsLeft) {
    const CRect inside(2, 2, 102, 202);
    const struct {
        const char* name;
        // A width of 0 means no logo; the side then has no effect on the expected parts.
        int width, side;
        BOOL tearOff;
        CRect logo, tearOffStrip, items;
    } cases[] = {
        {"plain", 0, kLogoLeft, FALSE, CRect(), CRect(), inside},
        {"tear-off", 0, kLogoLeft, TRUE, CRect(), CRect(2, 2, 102, 12), CRect(2, 12, 102, 202)},
        {"logo left", 20, kLogoLeft, TRUE, CRect(2, 2, 22, 202), CRect(22, 2, 102, 12),
         CRect(22, 12, 102, 202)},
        {"logo right", 20, kLogoRight, FALSE, CRect(82, 2, 102, 202), CRect(), CRect(2, 2, 82, 202)},
        {"logo top", 20, kLogoTop, TRUE, CRect(2, 2, 102, 22), CRect(2, 22, 102, 32), CRect(2, 32, 102, 202)},
        {"logo bottom", 20, kLogoBottom, FALSE, CRect(2, 182, 102, 202), CRect(), CRect(2, 2, 102, 182)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Splitting and MenuSizeAround must stay inverse. For the left logo the items are 80 x
        // 190; adding 20 for the logo, 10 for the strip and 2 of border on each side gives 104 x
        // 204, the inside plus its borders.
        const MenuParts parts = SplitMenuArea(inside, c.width, c.side, c.tearOff);
        EXPECT_EQ(parts.logo, c.logo);
        EXPECT_EQ(parts.tearOff, c.tearOffStrip);
        EXPECT_EQ(parts.items, c.items);
        // The popup's size around the items gives the same room back.
        EXPECT_EQ(MenuSizeAround(c.items.Size(), 2, c.width, c.side, c.tearOff), inside.Size() + CSize(4, 4));
    }
}

// Scrolling goes one row further than needed, so a neighbour shows too: a bottom at 320 is 40
// pixels, or 2 rows, below the 280 visible, and the first item moves from 0 to 3. The result stays
// between 0 and 26, as 14 rows fit and items 26 to 39 fill the last page.
TEST(PopupMenuMathTest, AnItemOutOfViewScrollsIntoIt) {
    // 40 items of 20 pixels in a popup 300 high showing 280 pixels of its bar.
    const struct {
        const char* name;
        // Top and bottom are measured from the top of the visible part at the current first item,
        // so a negative top lies above the view.
        int first, top, bottom, result;
    } cases[] = {
        {"in view", 3, 100, 120, 3},
        {"below by two rows", 0, 300, 320, 3},
        {"above by one row", 5, -20, 0, 3},
        {"never past the last page", 25, 400, 420, 26},
        {"never before the first item", 1, -100, -80, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstItemToShow(c.first, c.top, c.bottom, 280, 20, 40, 300), c.result) << c.name;
}

} // namespace
