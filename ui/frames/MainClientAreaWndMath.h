#pragma once
// The arithmetic of the MDI client area's tab groups: how groups share the client, the bounds of a
// border drag, the rectangles of a group split in two, where a dragged tab offers a new group, and
// which items the tab context menu allows. Nothing here touches a window.

#include "platform/base/Point.h"
#include "platform/base/Rect.h"

#include <span>
#include <vector>

namespace frames::mditabs {

// One group's extent along the split axis: [start, end).
struct GroupSpan {
    int start = 0;
    int end = 0;
};

// The groups keep their sizes plus an equal share of the room they leave (or lack) in a client
// `total` wide (or high), placed from 0 in order, the last one reaching exactly to `total`. The
// rounding remainder of the share collects in `carry` across layouts and, once it amounts to a
// pixel a group, is paid out (or taken back) as one pixel more (or less) each.
std::vector<GroupSpan> ShareGroupSpace(std::span<const int> sizes, int total, int& carry);

// The bounds of a border drag between a group and the next: both together, less the margin each
// keeps at the far ends of the split axis.
CRect DragBounds(const CRect& group, const CRect& next, bool sideBySide, int margin);

// A group split for a new one of the given rectangle: the existing group shrinks by the new one's
// width (side by side) or height (stacked) keeping its top-left corner; the new one takes its own
// extent along the split axis and the existing group's across it.
struct SplitRects {
    CRect existing;
    CRect added;
};
SplitRects SplitGroup(const CRect& existing, const CRect& added, bool sideBySide);

// Where a tab dragged over a group (its window rectangle) offers a new group: the split follows the
// orientation (0: none yet, 1 side by side, 2 stacked), and without one the edge nearer the cursor,
// right or bottom. The zone is the band `zoneWidth` wide along that edge; the marker the group's
// right or bottom half.
struct NewGroupOffer {
    CRect marker;
    bool sideBySide = false;
    bool inZone = false;
};
NewGroupOffer OfferNewGroup(const CRect& group, CPoint cursor, int orientation, int zoneWidth);

// The items of the tab context menu for the group at `index` of `count` groups, holding `tabs` tabs
// (the menu bits of CQXVPMainClientAreaWnd).
unsigned AllowedMenuItems(int index, int count, int tabs, int orientation);

} // namespace frames::mditabs
