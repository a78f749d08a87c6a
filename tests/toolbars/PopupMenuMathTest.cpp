// The popup menu's arithmetic without windows: placement near the edges of the work area, the menu
// show delay from the settings, the animation's pace and scrolling an item into view.

#include "ui/toolbars/PopupMenuMath.h"

#include <gtest/gtest.h>

namespace {

using namespace popupmenu;

struct PlacementCase {
    const char* name;
    PlacementInput in;
    CPoint topLeft;
    int height;
    int dropDirection;
    BOOL scrolling;
    BOOL animateRightwards;
    BOOL animateDownwards;
};

const CRect kScreen(0, 0, 1280, 1024);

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

PlacementInput ContextMenu(CPoint location, CSize size) {
    PlacementInput in;
    in.work = kScreen;
    in.location = location;
    in.size = size;
    return in;
}

template <class F> PlacementInput With(PlacementInput in, F change) {
    change(in);
    return in;
}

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

TEST(PopupMenuMathTest, TheShowDelayComesFromTheSettingWithinItsBounds) {
    const struct {
        const wchar_t* setting;
        int delay;
    } cases[] = {{nullptr, 500}, {L"400", 400}, {L" 250", 250}, {L"6000", 5000}, {L"99999999999", 5000},
                 {L"0", 1},      {L"-40", 1},   {L"abc", 500},  {L"", 500}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuShowDelayFromSetting(c.setting), c.delay) << (c.setting ? c.setting : L"(none)");
}

TEST(PopupMenuMathTest, SlowAnimationTicksAdvanceFurther) {
    const struct {
        DWORD elapsed;
        int steps;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {30, 1}, {60, 2}, {95, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(AnimationSteps(c.elapsed), c.steps) << c.elapsed;
}

TEST(PopupMenuMathTest, AnItemOutOfViewScrollsIntoIt) {
    // 40 items of 20 pixels in a popup 300 high showing 280 pixels of its bar.
    const struct {
        const char* name;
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
