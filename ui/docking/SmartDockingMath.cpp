/*
 * Works out marker positions and the meaning of marker codes from its arguments alone, without
 * touching a window. Codes run left, right, top, bottom as 0 to 3 for the side markers and 4 to 7
 * for the arms, with 8 for the centre. The markers and the manager both rely on this numbering, so
 * a change to it must be made in step with their arrays.
 */
#include "ui/docking/SmartDockingMath.h"

#include "platform/afx/ControlBarStyles.h"

namespace docking {

namespace {

// Halving that rounds toward minus infinity, as screen positions left of or above the origin need.
int FloorHalf(int n) {
    // Plain division rounds toward zero: -5 / 2 is -2, while this gives -((5 + 1) / 2) = -3.
    return n >= 0 ? n / 2 : -((-n + 1) / 2);
}

} // namespace

int MarkerImageIndex(int nCode) {
    if (nCode >= kSideMarkerFirst && nCode <= kSideMarkerLast)
        return nCode;
    if (nCode >= kArmFirst && nCode <= kArmCentre)
        return nCode - kArmFirst;
    return -1;
}

DWORD MarkerAlignment(int nCode) {
    // Going through the image index lets codes 2 and 6 both mean top. The centre has index 4 and,
    // like an unknown code, gives 0.
    switch (MarkerImageIndex(nCode)) {
    case 0:
        return CBRS_ALIGN_LEFT;
    case 1:
        return CBRS_ALIGN_RIGHT;
    case 2:
        return CBRS_ALIGN_TOP;
    case 3:
        return CBRS_ALIGN_BOTTOM;
    default:
        return 0;
    }
}

CPoint SideMarkerPos(int nCode, const CRect& rectSite, CSize sizeMarker) {
    // The two halves are rounded separately, so the result can differ by a pixel from CentredPos:
    // edges summing to 1000 and a width of 41 give 500 - 20 = 480 here, but 479 there.
    const int xCentred = FloorHalf(rectSite.left + rectSite.right) - FloorHalf(sizeMarker.cx);
    const int yCentred = FloorHalf(rectSite.top + rectSite.bottom) - FloorHalf(sizeMarker.cy);
    switch (nCode) {
    case 0:
        return CPoint(rectSite.left + kSideMarkerInset, yCentred);
    case 1:
        return CPoint(rectSite.right - sizeMarker.cx - kSideMarkerInset, yCentred);
    case 2:
        return CPoint(xCentred, rectSite.top + kSideMarkerInset);
    case 3:
        return CPoint(xCentred, rectSite.bottom - sizeMarker.cy - kSideMarkerInset);
    default:
        return CPoint(0, 0);
    }
}

CPoint CentralArmOffset(int nCode, CSize sizeBox, CSize sizeImage) {
    // Offsets are measured from the box's top left corner. A box of 100 and an image of 30 leave
    // 70, so the right arm starts at x = 70 and the centre at 35.
    const int xFar = sizeBox.cx - sizeImage.cx;
    const int yFar = sizeBox.cy - sizeImage.cy;
    switch (nCode) {
    case 4:
        return CPoint(0, yFar / 2);
    case 5:
        return CPoint(xFar, yFar / 2);
    case 6:
        return CPoint(xFar / 2, 0);
    case 7:
        return CPoint(xFar / 2, yFar);
    case 8:
        return CPoint(xFar / 2, yFar / 2);
    default:
        return CPoint(0, 0);
    }
}

CPoint CentredPos(const CRect& rect, CSize sizeWindow) {
    // A window larger than the rectangle overhangs it on both sides: width 41 over 0 to 20 starts
    // at -11.
    return CPoint(FloorHalf(rect.left + rect.right - sizeWindow.cx),
                  FloorHalf(rect.top + rect.bottom - sizeWindow.cy));
}

std::array<POINT, 4> DiamondPoints(const CRect& rectBounds, int nMargin) {
    CRect rect = rectBounds;
    rect.DeflateRect(nMargin, nMargin);
    const int xMid = rect.left + rect.Width() / 2;
    const int yMid = rect.top + rect.Height() / 2;
    // The corners go round the outline, left, top, right, bottom, so they can be joined in order.
    // Bounds (0, 0, 100, 80) with margin 10 give (10, 40), (50, 10), (90, 40), (50, 70).
    return {POINT{rect.left, yMid}, POINT{xMid, rect.top}, POINT{rect.right, yMid}, POINT{xMid, rect.bottom}};
}

} // namespace docking
