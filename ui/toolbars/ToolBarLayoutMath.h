#pragma once
// The arithmetic of a toolbar's layout: wrapping its buttons into rows for a width, measuring the
// wrapped bar, finding the narrowest width that keeps a row count, and placing every button.
//
// Nothing here touches a window or a button object. The toolbar measures each button for the
// default size and orientation the step needs, hands the sizes over as ToolItem values, runs one of
// these functions and copies the wrap flags and rectangles back into its buttons.

#include "platform/base/Rect.h"

#include <functional>
#include <span>

namespace toolbars {

// Room between two rows of a wrapped bar, in wrapping, measuring and placing alike.
constexpr int kRowGap = 5;
// A length that stands for no limit.
constexpr int kNoLimit = 32767;

// One button as the layout sees it.
struct ToolItem {
    CSize size;             // what the button measures for the step's default size and orientation
    bool separator = false; // the separator style bit
    bool visible = true;    // an invisible button is skipped by wrapping
    bool wrap = false;      // a new row starts after this button (wrapping writes it)
};

// Marks the buttons after which a new row starts so that no row is wider than the width, as long as
// another row fits under the height; answers the number of rows. A separator that would start a row
// takes no room. rowTop is where the first row starts (the client area's top).
int WrapItems(std::span<ToolItem> items, int width, int height, int rowTop);

// The size of the wrapped bar, at least (columnWidth, rowHeight). Horizontally the buttons follow
// their wrap flags, a separator at the start of a row or at a row break taking no room; vertically
// every button stands on its own line.
CSize MeasureItems(std::span<const ToolItem> items, bool vertical, int columnWidth, int rowHeight);

// Wraps the bar (through wrapAt, which answers the row count) at the narrowest width up to length
// that gives as many rows as length itself, halving the range of widths rather than trying each.
void SearchNarrowestWrap(int length, const std::function<int(int)>& wrapAt);

// Grows the wrap width of a bar one step at a time from nothing until the wrapped bar is no
// taller than the height; answers the width the bar was last measured at. measure answers the size
// of the bar wrapped at a width.
int WidthForHeight(int height, int step, const std::function<CSize(int)>& measure);

// Where each button goes.
struct PlaceInput {
    CRect client; // the bar's client rectangle
    bool horizontal = true;
    bool centreRows = false; // a floating bar with text labels centres each row
    int rowHeight = 0;
    bool textLabels = false; // buttons of a horizontal bar take the row height
    // A docked bar's chevron, placed by the caller after these buttons, takes those that pass its
    // start, and a separator that only they follow: chevronExtent is its length along the bar. The last button may use the chevron's room
    // while the chevron has no command and hides nothing before it.
    bool overflow = false;
    int chevronExtent = 0;
    bool chevronHasCommand = false;
};

// A button's place: its rectangle, whether it was laid out at all (a separator that starts a row or
// follows another shown separator is not), and whether it passed the chevron's start and is hidden
// in it.
struct Placed {
    CRect rect;
    bool shown = false;
    bool hidden = false;
};

// Places the buttons in their rows (horizontal) or one under the other (vertical, wrap flags
// ignored); out must be as long as items.
void PlaceItems(std::span<const ToolItem> items, const PlaceInput& in, std::span<Placed> out);

} // namespace toolbars
