#pragma once
// The arithmetic of a tab window's strip, as plain functions of rectangles and widths: where the
// strip, the page and the strip's buttons lie in the client area, how wide each tab is in each tab
// style, where the tabs stand along the strip (shrunk to fit when the strip has no scroll buttons)
// and how far the strip may scroll. The tab window measures labels and asks these functions; the
// tests ask them directly, without a window.

#include "platform/base/Rect.h"

#include <vector>

namespace docking {

// Text and image margins of every tab.
constexpr int kTextMargin = 4;
constexpr int kImageMargin = 4;
// The strip's buttons scroll it by this many pixels in the styles that scroll by pixels.
constexpr int kScrollStep = 20;

// The width a style adds to each tab and by how much a tab overlaps its left neighbour.
struct TabShape {
    int extraWidth = 0;
    int overlap = 0;
};
TabShape ShapeOfStyle(int nStyle, int nStripHeight);

// A tab's natural width: label (0 for an icon-only tab), margins, image and the style's extra.
int NaturalTabWidth(int nLabelWidth, int nImageWidth, int nStyle, int nStripHeight);

struct TabAreaInput {
    CRect client;
    int location = 0; // 0 strip at the bottom, 1 at the top
    int tabsHeight = 0;
    BOOL areaHidden = FALSE;
    int borderSize = 2;
    BOOL flat = FALSE;
    BOOL overlapping = FALSE; // styles 4 to 6
    int buttonCount = 0;
    int buttonWidth = 0;
};

struct TabAreaLayout {
    CRect strip;
    CRect page;
    // Left to right, in the order the buttons were made.
    std::vector<CRect> buttons;
};
TabAreaLayout LayOutTabArea(const TabAreaInput& in);

// One tab to place: its natural width (0 for a hidden tab), whether it shows no label.
struct TabToPlace {
    int naturalWidth = 0;
    BOOL visible = TRUE;
    BOOL noLabel = FALSE;
};

struct PlacedTab {
    CRect rect;           // empty for a hidden tab
    BOOL clipped = FALSE; // narrower than its natural width: it gets a tooltip
};

struct TabPlacementInput {
    CRect strip;
    BOOL atTop = FALSE;
    int style = 0;
    BOOL scrollButtons = FALSE;
    int scrollOffset = 0;
    int borderSize = 2;
    int imageWidth = 0;
    int tabsHeight = 0;
};

// Places the tabs; nTotalWidth receives the width all tabs take (what scrolling measures).
std::vector<PlacedTab> PlaceTabs(const TabPlacementInput& in, const std::vector<TabToPlace>& tabs,
                                 int& nTotalWidth);

// The largest scroll offset: what the tabs take beyond the strip, at least 0.
int MaxScrollOffset(int nTotalWidth, int nStripWidth);

// The width of the horizontal scroll bar that a flat tab window with a shared scroll bar gives its
// active page, for a window of the client width: half of what the borders and two vertical scroll
// bars leave, all of it when half would not hold two arrows' worth, none when even that would not.
int SharedScrollBarWidth(int nClientWidth, int nBorderSize, int cxVScroll, int cxHScroll);

// Where the shared scroll bar and the splitter box that sizes it stand in the strip, and what the
// tabs keep: at the strip's right end, a pixel in from its top and two from its bottom, the box of
// kSplitterWidth just left of it and the tabs up to the box, while the strip shows tabs and the bar
// is at least two arrows wide (narrower, no bar); the whole strip while it shows no tabs.
struct SharedScrollPlacement {
    CRect scrollBar;
    CRect splitter;
    CRect strip;
};
constexpr int kSplitterWidth = 5;
SharedScrollPlacement PlaceSharedScrollBar(const CRect& strip, int nWidth, BOOL bTabsHidden, int cxHScroll);

} // namespace docking
