#pragma once
// The arithmetic of a popup menu, as plain functions of rectangles and numbers: where the popup
// goes on the screen (beside its parent popup, below or above its button, flipped or pushed back
// into the work area), the menu show delay read from the settings, the steps of the opening
// animation, and how far a long menu scrolls to bring an item into view. The popup menu and its
// bar measure and ask these; the tests ask them directly, without a window.

#include "platform/base/Rect.h"

namespace popupmenu {

// Where the popup lies relative to the button that opened it; the looks join the two by it.
enum DropDirection { kDropNone = 0, kDropBelow = 1, kDropAbove = 2, kDropRight = 3, kDropLeft = 4 };

// The animation kinds.
enum Animation { kAnimationNone = 0, kAnimationUnfold = 1, kAnimationSlide = 2, kAnimationFade = 3 };

struct PlacementInput {
    CRect work;      // the work area of the monitor nearest to the location
    CPoint location; // the top-left corner asked for (top-right in a right-to-left layout)
    CSize size;      // the popup's size without its shadow
    BOOL rightToLeft = FALSE;
    BOOL rightAligned = FALSE;
    int animation = kAnimationNone;
    // The parent popup's window, for a submenu.
    BOOL hasParentPopup = FALSE;
    CRect parentRect;
    // The opening button on the screen: on a toolbar (a menu bar counts) for a popup dropped from a
    // bar, and whether that bar is a menu bar, and a horizontal one.
    BOOL droppedFromBar = FALSE;
    BOOL onMenuBar = FALSE;
    BOOL onHorizontalBar = TRUE;
    CRect buttonRect;
    // A submenu moved above its item lines its bottom up with that item: the item's height.
    int itemHeight = 0;
    // The joined look shifts a submenu of a popup that shows every item away from its parent.
    BOOL shiftFromShowAllParent = FALSE;
    int dropDirection = kDropNone; // as the opening button asked
};

struct Placement {
    CPoint topLeft; // the window's top-left corner on the screen
    int height = 0; // may be less than asked when the popup scrolls
    int dropDirection = kDropNone;
    BOOL scrolling = FALSE;
    BOOL animateRightwards = TRUE;
    BOOL animateDownwards = TRUE;
};

// Keeps the popup inside the work area: flipped to the other side of its parent popup or of its
// button on a vertical menu bar when it does not fit at the right, else pushed back; above its
// button when it does not fit below and fits above, else on the larger side, scrolling.
Placement PlacePopup(const PlacementInput& in);

// The delay before a submenu opens, from the "MenuShowDelay" setting's text (null when there is
// none): 500 ms without a number, at most 5000, and at least 1 so that the close timer, which runs
// one millisecond less, is a real period.
int MenuShowDelayFromSetting(const wchar_t* pszSetting);

// Rows (or columns) an unfold or slide animation advances in a tick that comes elapsedMs after the
// previous one: slow ticks advance further, so the animation keeps its pace.
int AnimationSteps(DWORD elapsedMs);

// How far the opening animation has come: the part of the popup shown (its shadow included) and, for
// the fade, how much of the menu shows through the screen beneath, in percent.
struct AnimationState {
    CSize size;
    int fadePercent = 0;
    BOOL finished = FALSE;
};

// The first frame: one item (unfold) or one row (slide) of a popup of finalSize without its shadow;
// the fade shows the whole popup from the start.
AnimationState StartAnimation(int animation, CSize finalSize, int shadow, CSize cell);
// The frame after a tick that came elapsedMs after the previous one: unfold and slide grow by whole
// cells as the time asks, the fade by 10 percent a tick. A finished animation shows the whole popup.
AnimationState StepAnimation(int animation, const AnimationState& state, CSize finalSize, int shadow,
                             CSize cell, DWORD elapsedMs);

// The parts of a popup inside its border: the logo strip along its side, the tear-off strip at the
// top of what the logo leaves, and below it the room for the items.
enum LogoSide { kLogoLeft = 0, kLogoRight = 1, kLogoTop = 2, kLogoBottom = 3 };
inline constexpr int kTearOffStripHeight = 10;

struct MenuParts {
    CRect logo;    // empty without a logo
    CRect tearOff; // empty when the menu cannot be torn off
    CRect items;
};
MenuParts SplitMenuArea(const CRect& inside, int logoWidth, int logoSide, BOOL bTearOff);
// The popup's size without its shadow around items of itemsSize: the border, the logo strip and the
// tear-off strip added.
CSize MenuSizeAround(CSize itemsSize, int margin, int logoWidth, int logoSide, BOOL bTearOff);

// The first visible item after bringing an item into view in a bar of visibleHeight pixels whose
// items are rowHeight pixels high; itemTop and itemBottom are relative to the bar's top.
int FirstItemToShow(int nFirst, int itemTop, int itemBottom, int visibleHeight, int rowHeight, int nItems,
                    int popupHeight);

} // namespace popupmenu
