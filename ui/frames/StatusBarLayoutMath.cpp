#include "ui/frames/StatusBarLayoutMath.h"

#include <algorithm>

namespace frames {

namespace {

// What a pane needs for its icon and text, border left out.
int ContentWidth(const StatusPaneSize& pane) {
    const int cxGap = pane.cxText > 0 && pane.cxIcon > 0 ? kPaneIconGap : 0;
    return pane.cxText + pane.cxIcon + cxGap;
}

// How much of each pane's text width goes to make the panes fit the bar: the first stretching pane
// gives first, then the wordless panes from the left; a pane keeps at least its icon.
std::vector<int> TextCuts(std::span<const StatusPaneSize> panes, int cxShort) {
    std::vector<int> cuts(panes.size(), 0);
    auto give = [&](size_t i) {
        const int cxCut = std::min(cxShort, panes[i].cxText - cuts[i]);
        cuts[i] += cxCut;
        cxShort -= cxCut;
    };
    const auto stretching = std::ranges::find_if(panes, &StatusPaneSize::stretch);
    if (stretching != panes.end())
        give(static_cast<size_t>(stretching - panes.begin()));
    for (size_t i = 0; i < panes.size() && cxShort > 0; ++i)
        if (panes[i].wordless)
            give(i);
    return cuts;
}

} // namespace

StatusBarLayout LayOutStatusBar(const StatusBarGeometry& geometry, std::span<const StatusPaneSize> panes) {
    StatusBarLayout layout;
    CRect rect = geometry.inside;
    if (geometry.sizeGrip)
        layout.cxSizeBox = std::min(geometry.cxVScroll + 1, rect.Height());
    rect.right -= layout.cxSizeBox;
    // Without a grip the last pane may reach over the right border to the bar's edge.
    const int xMax = layout.cxSizeBox == 0 ? rect.right + geometry.cxRightBorder + 1 : rect.right;

    int cxExtra = rect.Width() + geometry.cxGap;
    for (const StatusPaneSize& pane : panes)
        cxExtra -= ContentWidth(pane) + kPaneBorderWidth + geometry.cxGap;

    const std::vector<int> cuts = TextCuts(panes, std::max(0, -cxExtra));
    layout.panes.reserve(panes.size());
    int x = rect.left;
    for (size_t i = 0; i < panes.size(); ++i) {
        const StatusPaneSize& pane = panes[i];
        if (x >= xMax) {
            layout.panes.emplace_back(0, 0, 0, 0);
            continue;
        }
        StatusPaneSize shown = pane;
        shown.cxText -= cuts[i];
        int cxPane = ContentWidth(shown);
        if (pane.stretch && cxExtra > 0) {
            cxPane += cxExtra;
            cxExtra = 0;
        }
        const int xRight = std::min(x + cxPane + kPaneBorderWidth, xMax);
        layout.panes.emplace_back(x, rect.top, xRight, rect.bottom);
        x = xRight + geometry.cxGap;
    }

    if (layout.cxSizeBox > 0) {
        const int cxBox = std::min(layout.cxSizeBox, geometry.cyTopBorder + rect.Height());
        layout.sizeBox = CRect(rect.right, rect.top, rect.right + cxBox, rect.bottom);
    }
    return layout;
}

} // namespace frames
