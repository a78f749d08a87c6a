/*
 * Works out pixel sizes, offsets and rectangles for split nodes and their sliders, from arguments
 * alone and with no shared state. ResizeSplit turns stored percentages or measured sizes into a
 * share and then a pixel size. The ratio it returns can come back as the kept ratio of a later
 * resize, with ShareGives telling whether it still matches the pixels. The slider limits are
 * offsets from the slider's present place, while SliderDragRect and PlaceBeside give whole
 * rectangles.
 */
#include "ui/docking/BarContainerMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace docking {

int UsablePercent(int nPercent) {
    return nPercent <= 0 || nPercent >= 100 ? 50 : nPercent;
}

double ShareOf(int nSize, int nTotal) {
    if (nTotal <= 0)
        return 50;
    return static_cast<double>(nSize) / nTotal * 100.0;
}

// Rounds the same way as ResizeSplit, so a ratio passes when it would give exactly this pixel
// size: 33.3 of 200 is 66.6, which matches 67 but not 66. A ratio of -1, meaning none, fails the
// range test.
bool ShareGives(double dRatio, int nLeft, int nTotal) {
    return dRatio > 0.0 && dRatio < 100.0 && std::lround(dRatio * nTotal / 100.0) == nLeft;
}

SplitSize ResizeSplit(int nTotal, int nLeft, int nRight, bool bPartJustShown, int nLeftPercent,
                      int nRightPercent, int nNewTotal, int nSliderThickness, double dKeptRatio) {
    const bool bCorrected = nLeft + nRight > nTotal || bPartJustShown;
    if (bCorrected) {
        // A part as large as the whole node stood alone, so the other part's percentage decides.
        // With a total of 200, a left of 200 and a right percentage of 30, the left becomes 200 -
        // 60 = 140.
        if (nLeft == nTotal)
            nLeft = nTotal - nTotal * UsablePercent(nRightPercent) / 100;
        else if (nRight == nTotal)
            nLeft = nTotal * UsablePercent(nLeftPercent) / 100;
    }
    SplitSize split;
    const bool bKept = !bCorrected && dKeptRatio > 0.0 && dKeptRatio < 100.0;
    split.ratio = bKept ? dKeptRatio : ShareOf(nLeft, nTotal);
    if (split.ratio == 100.0 || split.ratio == 0.0)
        split.ratio = 50;
    // Both parts keep their share whether the node grows or shrinks; rounded, not cut, so that a
    // share kept from before gives the same pixel back at the same size.
    const double dLeft = bKept || nNewTotal != nTotal ? split.ratio * nNewTotal / 100.0 : nLeft;
    // The lower bound of 0 keeps the range valid for std::clamp when the slider is thicker than
    // the node. A left of 100 in 300, resized to 400 with a slider of 4, gives 133.3, hence 133
    // within a room of 396.
    const int nRoom = std::max(0, nNewTotal - nSliderThickness);
    split.leftSize = std::clamp(static_cast<int>(std::lround(dLeft)), 0, nRoom);
    return split;
}

int AvailableChange(int nPresent, int nMinimum, int nNewSize, int nRequest) {
    if (nNewSize >= nMinimum)
        return nRequest;
    // Present 120, minimum 100 and request -30 would give 90, so the answer is -20. A node already
    // below its minimum has no room and gets 0.
    const int nRoom = std::max(0, nPresent - nMinimum);
    return nRequest < 0 ? -nRoom : nRoom;
}

CRect SliderDragRect(CPoint ptCursor, const CRect& rectWindow, const CRect& rectLimit, bool bVertical,
                     int nThickness) {
    CRect rect = rectWindow;
    const int nHalf = nThickness / 2;
    if (bVertical) {
        rect.left = ptCursor.x - nHalf;
        rect.right = rect.left + nThickness;
        if (rect.left < rectLimit.left)
            rect.OffsetRect(rectLimit.left - rect.left, 0);
        // Tested last, so the right edge wins when the limit is narrower than the slider.
        if (rect.right > rectLimit.right)
            rect.OffsetRect(rectLimit.right - rect.right, 0);
    } else {
        rect.top = ptCursor.y - nHalf;
        rect.bottom = rect.top + nThickness;
        if (rect.top < rectLimit.top)
            rect.OffsetRect(0, rectLimit.top - rect.top);
        if (rect.bottom > rectLimit.bottom)
            rect.OffsetRect(0, rectLimit.bottom - rect.bottom);
    }
    return rect;
}

SliderLimits DefaultSliderLimits(DWORD dwAlign, const CRect& rectSlider, const CRect& rectGroupInner,
                                 const CRect& rectFree) {
    SliderLimits limits;
    switch (dwAlign & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        // With a slider at 200 to 204, an inner left of 100 and a free right of 600, the offsets
        // run from -99 to 395. The extra 1 stops the slider one pixel short of either bound.
        limits = {rectGroupInner.left - rectSlider.left + 1, rectFree.right - rectSlider.right - 1};
        break;
    case CBRS_ALIGN_TOP:
        limits = {rectGroupInner.top - rectSlider.top + 1, rectFree.bottom - rectSlider.bottom - 1};
        break;
    case CBRS_ALIGN_RIGHT:
        limits = {rectFree.left - rectSlider.left + 1, rectGroupInner.right - rectSlider.right - 1};
        break;
    case CBRS_ALIGN_BOTTOM:
        limits = {rectFree.top - rectSlider.top + 1, rectGroupInner.bottom - rectSlider.bottom - 1};
        break;
    // Without a single side both limits stay 0.
    default:
        break;
    }
    return limits;
}

SliderLimits InnerSliderLimits(bool bHorizontal, const CRect& rectSlider, const CRect& rectNode,
                               CSize sizeLeftMin, CSize sizeRightMin) {
    if (bHorizontal)
        return {rectNode.top + sizeLeftMin.cy - rectSlider.top + 1,
                rectNode.bottom - sizeRightMin.cy - rectSlider.bottom - 1};
    return {rectNode.left + sizeLeftMin.cx - rectSlider.left + 1,
            rectNode.right - sizeRightMin.cx - rectSlider.right - 1};
}

bool PlaceBeside(const CRect& rectTarget, CSize sizeNew, DWORD dwAlign, bool bRightToLeft, int nThickness,
                 BesidePlacement& placement) {
    DWORD dwSide = dwAlign & CBRS_ALIGN_ANY;
    // Only left and right are mirrored; top and bottom mean the same in either reading direction.
    if (bRightToLeft && (dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_RIGHT))
        dwSide = dwSide == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    CRect rectNew = rectTarget;
    CRect rectSlider = rectTarget;
    CRect rectOld = rectTarget;
    switch (dwSide) {
    case CBRS_ALIGN_BOTTOM: {
        // A new height of 300 in a target from 0 to 400 is cut to 200. With a thickness of 4 the
        // slider takes 196 to 200 and the target keeps 0 to 196, so the slider's room comes out of
        // the target's part.
        const int nSize = std::min(static_cast<int>(sizeNew.cy), rectTarget.Height() / 2);
        rectNew.top = rectTarget.bottom - nSize;
        rectSlider.SetRect(rectTarget.left, rectNew.top - nThickness, rectTarget.right, rectNew.top);
        rectOld.bottom = rectSlider.top;
        placement.newIsLeft = false;
        placement.horizontalSlider = true;
        break;
    }
    case CBRS_ALIGN_TOP: {
        const int nSize = std::min(static_cast<int>(sizeNew.cy), rectTarget.Height() / 2);
        rectNew.bottom = rectTarget.top + nSize;
        rectSlider.SetRect(rectTarget.left, rectNew.bottom, rectTarget.right, rectNew.bottom + nThickness);
        rectOld.top = rectSlider.bottom;
        placement.newIsLeft = true;
        placement.horizontalSlider = true;
        break;
    }
    case CBRS_ALIGN_LEFT: {
        const int nSize = std::min(static_cast<int>(sizeNew.cx), rectTarget.Width() / 2);
        rectNew.right = rectTarget.left + nSize;
        rectSlider.SetRect(rectNew.right, rectTarget.top, rectNew.right + nThickness, rectTarget.bottom);
        rectOld.left = rectSlider.right;
        placement.newIsLeft = true;
        placement.horizontalSlider = false;
        break;
    }
    case CBRS_ALIGN_RIGHT: {
        const int nSize = std::min(static_cast<int>(sizeNew.cx), rectTarget.Width() / 2);
        rectNew.left = rectTarget.right - nSize;
        rectSlider.SetRect(rectNew.left - nThickness, rectTarget.top, rectNew.left, rectTarget.bottom);
        rectOld.right = rectSlider.left;
        placement.newIsLeft = false;
        placement.horizontalSlider = false;
        break;
    }
    default:
        // Leaves before any field of the placement has been written.
        return false;
    }
    placement.rectNew = rectNew;
    placement.rectSlider = rectSlider;
    placement.rectTarget = rectOld;
    return true;
}

} // namespace docking
