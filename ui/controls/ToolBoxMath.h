#pragma once
// The arithmetic of a toolbox page: one row per tool, each as wide as the page, from 4 pixels below
// its top; the tools before the first visible one, and those whose row does not fit, get no room.

#include "platform/base/Rect.h"

#include <vector>

namespace toolbox {

struct PageRows {
    std::vector<CRect> rows; // one per tool; empty for a tool not shown
    int nBelowBottom = 0;    // tools whose row ends at or below the bottom: scrolling down shows more
};

PageRows LayOutPage(const CRect& rectClient, int nRowHeight, int nTools, int nFirstVisible);

// The first tool shown when nOffset pixels of the page are cut off above: every row that is cut,
// even partly.
int FirstVisibleForOffset(int nOffset, int nRowHeight);

} // namespace toolbox
