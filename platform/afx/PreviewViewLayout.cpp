// Where print preview puts its pages in its client area.

#include "platform/afx/PreviewView.h"

#include <algorithm>

namespace {

constexpr int kPageMargin = 12;

} // namespace

std::vector<CRect> CPreviewView::PageRects(const CRect& rectClient, UINT nPages, ZoomState zoom) {
    std::vector<CRect> rects;
    if (zoom == ZOOM_IN) {
        const int nLeft =
            std::max(rectClient.left + kPageMargin, rectClient.CenterPoint().x - kPageWidth / 2);
        rects.emplace_back(nLeft, rectClient.top + kPageMargin, nLeft + kPageWidth,
                           rectClient.top + kPageMargin + kPageHeight);
        return rects;
    }
    nPages = std::clamp(nPages, 1u, 2u);
    const int nPageCount = static_cast<int>(nPages);
    // Each page gets an equal share of the width and the whole height, less the margins around it,
    // and keeps the paper's proportions within that share.
    const int nShareWidth = (rectClient.Width() - kPageMargin * (nPageCount + 1)) / nPageCount;
    const int nShareHeight = rectClient.Height() - 2 * kPageMargin;
    if (nShareWidth <= 0 || nShareHeight <= 0)
        return rects;
    int nWidth = nShareWidth;
    int nHeight = static_cast<int>(static_cast<long long>(nWidth) * kPageHeight / kPageWidth);
    if (nHeight > nShareHeight) {
        nHeight = nShareHeight;
        nWidth = static_cast<int>(static_cast<long long>(nHeight) * kPageWidth / kPageHeight);
    }
    const int nTotalWidth = nWidth * nPageCount + kPageMargin * (nPageCount - 1);
    int nLeft = rectClient.left + (rectClient.Width() - nTotalWidth) / 2;
    const int nTop = rectClient.top + (rectClient.Height() - nHeight) / 2;
    for (int i = 0; i < nPageCount; ++i) {
        rects.emplace_back(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
        nLeft += nWidth + kPageMargin;
    }
    return rects;
}
