#include "ui/controls/ToolBoxMath.h"

namespace toolbox {

PageRows LayOutPage(const CRect& rectClient, int nRowHeight, int nTools, int nFirstVisible) {
    PageRows page;
    page.rows.resize(static_cast<size_t>(nTools > 0 ? nTools : 0));
    int y = rectClient.top + 4;
    for (int i = nFirstVisible > 0 ? nFirstVisible : 0; i < nTools; ++i) {
        if (y + nRowHeight <= rectClient.bottom)
            page.rows[static_cast<size_t>(i)] = CRect(rectClient.left, y, rectClient.right, y + nRowHeight);
        y += nRowHeight;
        // A row that ends right on the bottom edge is shown, and counted as well.
        if (y >= rectClient.bottom)
            ++page.nBelowBottom;
    }
    return page;
}

int FirstVisibleForOffset(int nOffset, int nRowHeight) {
    if (nRowHeight <= 0 || nOffset <= 0)
        return 0;
    return nOffset / nRowHeight + (nOffset % nRowHeight != 0 ? 1 : 0);
}

} // namespace toolbox
