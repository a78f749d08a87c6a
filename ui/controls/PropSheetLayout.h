#pragma once
// Where a property sheet with a navigation strip at its left (the tree look) puts its parts, as
// plain functions of rectangles: the tab row goes up out of sight, the pages' frame moves right of
// the strip, and the buttons line up along the bottom right corner.

#include "platform/base/Rect.h"

#include <vector>

struct QXVSheetNavigationLayout {
    CSize client;   // the sheet's new client size
    CRect tab;      // the platform tab control, its tab row above the client area
    CRect navigate; // the navigation control
};

// From the sheet's client size and its tab control's height before, the navigation width, the
// height of the tab control's first tab and whether the sheet shows its buttons. The tab control,
// as wide as the client was, starts at the strip with its tab row above the top; the strip runs
// down beside it, 1 pixel inside on every side. With buttons, the client grows by the strip and
// loses the tab row less 15 pixels for the buttons, and the tab control ends 10 pixels above the
// client's bottom, less the tab row. Without them (a modeless sheet) no room is kept for them: the
// tab control keeps its height, which holds the largest page, and the client ends at its bottom.
QXVSheetNavigationLayout QXVLayOutSheetNavigation(CSize clientBefore, int nTabHeightBefore, int nNavWidth,
                                                  int nFirstTabHeight, bool bButtons);

// The buttons (their rectangles in order, the last one rightmost) moved without resizing: each with
// its bottom 5 pixels above the client's bottom, then all by one amount so that the last one's
// right edge is 5 pixels from the client's right edge.
std::vector<CRect> QXVLayOutSheetButtons(const std::vector<CRect>& buttons, CSize client);
