#pragma once
// The arithmetic of a status bar's layout: where each pane goes across the bar and where the size
// grip sits. Nothing here touches a window; the bar hands in its inside rectangle, its borders and
// the widths of its panes, and copies the rectangles back.

#include "platform/base/Rect.h"

#include <span>
#include <vector>

namespace frames {

// Room a pane's border takes beside its contents, and between a pane's icon and its text.
constexpr int kPaneBorderWidth = 4;
constexpr int kPaneIconGap = 4;

// One pane as the layout sees it.
struct StatusPaneSize {
    int cxText = 0;
    int cxIcon = 0;
    bool stretch = false;
    // Its text width may be cut without hiding a word: a progress bar, which shows its share at any
    // width, or a pane of blanks.
    bool wordless = false;
};

struct StatusBarGeometry {
    CRect inside;          // the client rectangle less the bar's borders
    bool sizeGrip = false; // the bar has the grip style and its frame is not maximized
    int cxVScroll = 0;     // the system's scroll-bar width, which sizes the grip
    int cxRightBorder = 0;
    int cyTopBorder = 0;
    int cxGap = 0; // between two panes
};

struct StatusBarLayout {
    std::vector<CRect> panes; // in the order given; empty for a pane that found no room
    int cxSizeBox = 0;        // 0 without a grip
    CRect sizeBox;            // empty without a grip
};

// The panes from the left, each as wide as its icon and text; the first stretching pane takes all
// the width the others leave. When they do not fit, the first stretching pane and then the wordless
// panes, from the left, give up their text widths before any pane is cut; panes stop at the grip,
// or, without one, at the bar's right edge.
StatusBarLayout LayOutStatusBar(const StatusBarGeometry& geometry, std::span<const StatusPaneSize> panes);

} // namespace frames
