/*
 * Computes a tab strip's geometry with no state kept between calls. LayOutTabArea cuts the client
 * area into strip, buttons and page; PlaceTabs then lines up the tabs in a strip, at natural
 * widths or, when they do not fit and there are no scroll buttons, at those from ShrinkWidths. The
 * total width it reports is the kind of figure MaxScrollOffset compares with the strip.
 * NaturalTabWidth and PlaceTabs both ask ShapeOfStyle, so a style's extra width and overlap stay
 * matched.
 */
#include "ui/docking/TabStripMath.h"

#include <algorithm>

namespace docking {

// In a strip 25 pixels high, style 4 adds 33 pixels and overlaps by 20, style 5 adds 21 and
// overlaps by 20, and style 6 uses 12 for both. Other styles get zeros.
TabShape ShapeOfStyle(int nStyle, int nStripHeight) {
    switch (nStyle) {
    case 4:
        return {nStripHeight + 8, nStripHeight - 5};
    case 5:
        return {nStripHeight - 4, nStripHeight - 5};
    case 6:
        return {nStripHeight / 2, nStripHeight / 2};
    default:
        return {};
    }
}

// A label of 40 with an image of 16 in a style without extra width gives 40 + 8 + 4 + 16 = 68. The
// image margin counts even when there is no image.
int NaturalTabWidth(int nLabelWidth, int nImageWidth, int nStyle, int nStripHeight) {
    return nLabelWidth + 2 * kTextMargin + kImageMargin + nImageWidth +
           ShapeOfStyle(nStyle, nStripHeight).extraWidth;
}

TabAreaLayout LayOutTabArea(const TabAreaInput& in) {
    TabAreaLayout out;
    // A hidden area is laid out as a strip of no height without buttons, so the page below gets
    // its room.
    const int nHeight = in.areaHidden ? 0 : in.tabsHeight;
    const int nButtons = in.areaHidden ? 0 : in.buttonCount;
    const bool atTop = in.location == 1;

    CRect strip = in.client;
    strip.DeflateRect(2, 0);
    if (in.flat) {
        // The flat strip lies inside the border; its buttons come first, then the tabs.
        const int nInset = std::max(in.borderSize - 1, 0);
        if (atTop) {
            strip.top = in.client.top + nInset;
            strip.bottom = strip.top + nHeight;
        } else {
            strip.bottom = in.client.bottom - nInset;
            strip.top = strip.bottom - nHeight;
        }
        int x = strip.left;
        for (int i = 0; i < nButtons; ++i, x += in.buttonWidth)
            out.buttons.emplace_back(x, strip.top, x + in.buttonWidth, strip.bottom);
        strip.left = std::min(x, strip.right);
        // Buttons that use up the whole width would leave no strip, so it falls back to the full
        // client width.
        if (strip.Width() <= 0) {
            strip.left = in.client.left;
            strip.right = in.client.right;
        }
        // A window too low for strip and border gets an empty strip, which the page calculation
        // below then ignores.
        if (nHeight + in.borderSize > in.client.Height())
            strip.SetRectEmpty();
    } else {
        if (atTop) {
            strip.top = in.client.top;
            strip.bottom = strip.top + nHeight;
        } else {
            strip.bottom = in.client.bottom;
            strip.top = strip.bottom - nHeight;
        }
        if (nButtons > 0) {
            // The buttons take their room from the right end. If they need more than there is, the
            // strip shrinks to zero width instead of turning inside out, and the buttons run past
            // its end.
            strip.right = std::max(strip.left, strip.right - nButtons * in.buttonWidth);
            int x = strip.right;
            for (int i = 0; i < nButtons; ++i, x += in.buttonWidth)
                out.buttons.emplace_back(x, strip.top, x + in.buttonWidth, strip.bottom);
            if (in.overlapping) {
                // The overlapping styles keep the scroll-left button just left of the tabs.
                out.buttons[0].MoveToX(strip.left);
                // With a strip from 2 to 200 and three buttons of 16, the right end drops to 152,
                // the first button moves to 2 and the tabs keep 18 to 152.
                strip.left = std::min(strip.left + in.buttonWidth, strip.right);
            }
        }
    }
    out.strip = strip;

    CRect page = in.client;
    if (in.borderSize > 0)
        page.DeflateRect(in.borderSize + 1, in.borderSize + 1);
    if (nHeight > 0 && !strip.IsRectEmpty()) {
        const int nGap = in.flat ? 0 : in.borderSize;
        if (atTop)
            page.top = strip.bottom + nGap;
        else
            page.bottom = strip.top - nGap;
    }
    if (in.borderSize == 0) {
        // Without a border the page keeps one pixel off the frame line and off the strip.
        page.left += 1;
        if (nHeight > 0) {
            if (atTop)
                page.top += 1;
            else
                page.bottom -= 1;
        }
    }
    // In a tiny window the insets can push opposite edges past each other; normalizing swaps them
    // back so that width and height are not negative.
    page.NormalizeRect();
    out.page = page;
    return out;
}

namespace {

// Widths for a strip too narrow for every natural width: each tab gets at most the fair width
// plus an equal share of what the narrower tabs leave.
std::vector<int> ShrinkWidths(const TabPlacementInput& in, const std::vector<TabToPlace>& tabs, int nVisible,
                              bool& bShared) {
    std::vector<int> widths(tabs.size(), 0);
    const int nStripWidth = in.strip.Width();
    // The one pixel taken off leaves room for the gap after each tab. PlaceTabs has already
    // returned when no tab is visible, so the division is sound.
    const int nFair = nStripWidth / nVisible - 1;
    int nRoom = 0;
    int nWider = 0;
    for (const TabToPlace& tab : tabs) {
        if (!tab.visible)
            continue;
        if (tab.naturalWidth < nFair)
            nRoom += nFair - tab.naturalWidth;
        else
            ++nWider;
    }
    // Tabs of 50, 150 and 200 in a strip of 300 have a fair width of 99. The first leaves 49, so
    // the other two get 24 more each and end at 123.
    const int nShare = nWider > 0 ? nRoom / nWider : 0;
    bShared = nRoom > 0;
    const int nLimit = nFair + nShare;
    // When the limit cannot hold an image and 4 pixels, labelled tabs stop following their natural
    // widths and split the strip evenly, with both borders added to it. Tabs without a label keep
    // their fixed width either way.
    const bool bEqual = nLimit < in.imageWidth + 4;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i].visible)
            continue;
        if (tabs[i].noLabel)
            widths[i] = in.imageWidth + 8;
        else if (bEqual)
            widths[i] = (nStripWidth + 2 * in.borderSize) / nVisible;
        else
            widths[i] = std::min(tabs[i].naturalWidth, nLimit);
    }
    return widths;
}

} // namespace

std::vector<PlacedTab> PlaceTabs(const TabPlacementInput& in, const std::vector<TabToPlace>& tabs,
                                 int& nTotalWidth) {
    std::vector<PlacedTab> placed(tabs.size());
    const TabShape shape = ShapeOfStyle(in.style, in.strip.Height());
    int nVisible = 0;
    int nNatural = 0;
    for (const TabToPlace& tab : tabs)
        if (tab.visible) {
            ++nVisible;
            // Counts what a tab really advances the row by: its width and the gap, less the
            // overlap.
            nNatural += tab.naturalWidth + 1 - shape.overlap;
        }
    nTotalWidth = 0;
    if (nVisible == 0)
        return placed;
    // Without a height the tabs keep empty rectangles, and the visible ones count as clipped.
    if (in.tabsHeight == 0) {
        for (size_t i = 0; i < tabs.size(); ++i)
            placed[i].clipped = tabs[i].visible;
        return placed;
    }

    std::vector<int> widths(tabs.size(), 0);
    int nGap = 1;
    if (!in.scrollButtons && nNatural > in.strip.Width()) {
        bool bShared = false;
        widths = ShrinkWidths(in, tabs, nVisible, bShared);
        nGap = bShared ? 1 : 0;
    } else {
        for (size_t i = 0; i < tabs.size(); ++i)
            widths[i] = tabs[i].visible ? tabs[i].naturalWidth : 0;
    }

    // The two pixels are left free on the side away from the page, so the tabs touch the page's
    // side.
    const int nTop = in.atTop ? in.strip.top + 2 : in.strip.top;
    const int nBottom = in.atTop ? in.strip.bottom : in.strip.bottom - 2;
    int x = in.strip.left - in.scrollOffset;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i].visible)
            continue;
        placed[i].rect = CRect(x, nTop, x + widths[i], nBottom);
        placed[i].clipped = widths[i] < tabs[i].naturalWidth || placed[i].rect.left < in.strip.left ||
                            placed[i].rect.right > in.strip.right;
        // With an overlap of 20, a tab of 100 moves the next start by 81. Three such tabs end at
        // 243, and adding back the overlap makes the total 263.
        x += widths[i] + nGap - shape.overlap;
    }
    // The last tab is whole: what it lends its neighbour is taken back after it.
    nTotalWidth = x + shape.overlap + in.scrollOffset - in.strip.left;
    // Half a tab height of slack raises the scroll maximum, so the last tab can be scrolled clear
    // of the strip's end.
    if (in.scrollButtons)
        nTotalWidth += in.tabsHeight / 2;
    return placed;
}

int MaxScrollOffset(int nTotalWidth, int nStripWidth) {
    return std::max(nTotalWidth - nStripWidth, 0);
}

int SharedScrollBarWidth(int nClientWidth, int nBorderSize, int cxVScroll, int cxHScroll) {
    // With a border of 2 and bars of 17, a client width of 400 leaves 328 and gives 164; 130
    // leaves 58, whose half is too small, so all 58 is used; 100 leaves 28 and gives 0.
    const int w = nClientWidth - 2 * (nBorderSize + 2 * cxVScroll);
    if (w <= 2 * cxHScroll)
        return 0;
    return w / 2 <= 2 * cxHScroll ? w : w / 2;
}

SharedScrollPlacement PlaceSharedScrollBar(const CRect& strip, int nWidth, BOOL bTabsHidden, int cxHScroll) {
    SharedScrollPlacement placement;
    placement.strip = strip;
    if (bTabsHidden) {
        placement.scrollBar = strip;
        placement.strip.right = placement.strip.left;
        return placement;
    }
    if (nWidth < 2 * cxHScroll)
        return placement;
    placement.scrollBar = CRect(strip.right - nWidth, strip.top + 1, strip.right, strip.bottom - 2);
    placement.splitter =
        CRect(placement.scrollBar.left - kSplitterWidth, strip.top, placement.scrollBar.left, strip.bottom);
    // A bar nearly as wide as the strip would put the splitter left of it; the tabs then get zero
    // width, not a negative one.
    placement.strip.right = std::max(placement.strip.left, placement.splitter.left);
    return placement;
}

} // namespace docking
