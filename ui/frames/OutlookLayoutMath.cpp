/*
 * Works out the rectangles from a LayoutInput alone and touches no window, so equal input gives an
 * equal Layout. Arrange gives every page an empty button rectangle, then one of two helpers fills
 * in what its mode uses. A rectangle still empty at the end marks a page without a large button,
 * and the vector can be indexed by page either way.
 */
#include "ui/frames/OutlookLayoutMath.h"

#include <algorithm>

namespace outlook {

int VisiblePages(const std::vector<bool>& visible) {
    return static_cast<int>(std::count(visible.begin(), visible.end(), true));
}

namespace {

void Arrange2003(const LayoutInput& in, Layout& out) {
    const CRect& r = in.rect;
    const int h = in.nButtonHeight;
    const int nVisible = VisiblePages(in.visible);
    out.nShown = in.nShown < 0 ? nVisible : std::min(in.nShown, nVisible);
    // A window too short for even the caption and the toolbar fits no button rather than fewer than none.
    out.nFit = std::max(0, std::min(nVisible, (r.Height() - h - in.nToolbarHeight) / (2 * h)));
    // Both limits apply. In a height of 400 with buttons and toolbar of 32, (400 - 32 - 32) / 64 =
    // 5 buttons fit, so 3 asked for gives k = 3 and 8 gives 5.
    const int k = std::min(out.nFit, out.nShown);
    out.caption = CRect(r.left, r.top + 3, r.right, r.top + 2 * 4 + in.nTextHeight);
    out.toolbar = CRect(r.left, r.bottom - in.nToolbarHeight, r.right, r.bottom);
    const int nSplitterBottom = out.toolbar.top - k * h;
    out.splitter = CRect(r.left, nSplitterBottom - 8, r.right, nSplitterBottom);
    out.page = CRect(r.left, out.caption.bottom, r.right, out.splitter.top);
    int y = nSplitterBottom;
    for (size_t i = 0; i < in.visible.size(); ++i) {
        // The splitter's lower edge is exactly k * h above the toolbar, so this test lets through
        // the first k visible pages and the rest keep their empty rectangles.
        if (!in.visible[i] || y + h > out.toolbar.top)
            continue;
        out.buttons[i] = CRect(r.left, y, r.right + 1, y + h);
        y += h;
    }
}

void ArrangeClassic(const LayoutInput& in, Layout& out) {
    const CRect& r = in.rect;
    const int h = in.nButtonHeight;
    out.page = r;
    out.nShown = in.nShown;
    if (VisiblePages(in.visible) <= 1 && in.bHideSingle)
        return;
    const int nPages = static_cast<int>(in.visible.size());
    int y = r.top;
    int iAfterActive = -1;
    // Pages up to the active one stack from the top. Without an active page all of them do, and
    // the two loops below do not run.
    for (int i = 0; i < nPages && (i <= in.nActive || in.nActive < 0); ++i) {
        if (!in.visible[static_cast<size_t>(i)])
            continue;
        out.buttons[static_cast<size_t>(i)] = CRect(r.left, y, r.right + 1, y + h);
        y += h;
    }
    int nBelow = 0;
    for (int i = in.nActive + 1; in.nActive >= 0 && i < nPages; ++i) {
        if (in.visible[static_cast<size_t>(i)]) {
            ++nBelow;
            if (iAfterActive < 0)
                iAfterActive = i;
        }
    }
    // The lower group ends flush with the bottom edge: for a bottom of 400, h of 30 and two pages
    // below, the tops are 340 and 370.
    int yBelow = r.bottom - nBelow * h;
    for (int i = in.nActive + 1; in.nActive >= 0 && i < nPages; ++i) {
        if (!in.visible[static_cast<size_t>(i)])
            continue;
        out.buttons[static_cast<size_t>(i)] = CRect(r.left, yBelow, r.right + 1, yBelow + h);
        yBelow += h;
    }
    out.page = CRect(r.left, y, r.right, r.bottom - nBelow * h);
    if (!in.bScrollButtons || in.nActive < 0)
        return;
    CRect& active = out.buttons[static_cast<size_t>(in.nActive)];
    active.right -= h;
    out.scrollUp = CRect(active.right, active.top, active.right + h, active.bottom);
    if (iAfterActive >= 0) {
        CRect& next = out.buttons[static_cast<size_t>(iAfterActive)];
        next.right -= h;
        out.scrollDown = CRect(next.right, next.top, next.right + h, next.bottom);
    } else {
        // The last page gives the down button a strip of its own under the page.
        out.page.bottom -= h;
        out.scrollDown = CRect(r.right + 1 - h, r.bottom - h, r.right + 1, r.bottom);
    }
}

} // namespace

Layout Arrange(const LayoutInput& in) {
    Layout out;
    out.buttons.assign(in.visible.size(), CRect(0, 0, 0, 0));
    // Arrange2003 divides by the height, so zero must not get past here; the caller gets empty
    // buttons and the default counts.
    if (in.nButtonHeight <= 0)
        return out;
    if (in.b2003)
        Arrange2003(in, out);
    else
        ArrangeClassic(in, out);
    return out;
}

} // namespace outlook
