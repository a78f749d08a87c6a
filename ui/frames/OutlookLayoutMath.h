#pragma once
// The arithmetic of an outlook window's layout: where the page buttons, the page, the 2003 caption,
// the splitter and the icon toolbar go inside the window, as a plain function of rectangles.

#include "platform/base/Rect.h"

#include <vector>

namespace outlook {

struct LayoutInput {
    CRect rect;                // the client area less the frame and the border
    int nButtonHeight = 0;     // one page button
    int nToolbarHeight = 0;    // the 2003 icon toolbar
    int nTextHeight = 0;       // the framework's text height, for the 2003 caption
    std::vector<bool> visible; // per page, in tab order
    int nActive = -1;
    BOOL b2003 = FALSE;
    int nShown = -1;             // 2003: large page buttons asked for, -1 for all
    BOOL bScrollButtons = FALSE; // classic: the up and down scroll buttons show
    BOOL bHideSingle = FALSE;    // the window hides a lone page's button
};

struct Layout {
    std::vector<CRect> buttons; // per page; empty for a page without a button
    CRect page;
    CRect caption;
    CRect splitter;
    CRect toolbar;
    CRect scrollUp;   // classic, with scroll buttons: at the right end of the active button
    CRect scrollDown; // after it, or at the bottom when the active page is the last
    int nShown = -1;  // the count kept: all visible pages for -1, never more than there are
    int nFit = 0;     // 2003: large buttons that fit, never below 0
};

int VisiblePages(const std::vector<bool>& visible);
Layout Arrange(const LayoutInput& in);

} // namespace outlook
