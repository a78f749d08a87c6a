/*
 * Places caption buttons in two passes: the first walks the slots with one running position for
 * each side, the second hides left-aligned buttons that run into the right-hand group.
 */
#include "ui/docking/CaptionButtonLayout.h"

namespace docking {

std::vector<CaptionButtonPlace> PlaceCaptionButtons(std::span<const CaptionButtonSlot> slots,
                                                    int nWindowWidth, int nCaptionHeight, CSize sizeButton,
                                                    int nGap, int nVertOffset) {
    std::vector<CaptionButtonPlace> places(slots.size());
    const int y = (nCaptionHeight - sizeButton.cy) / 2 - nVertOffset;
    const int nStep = sizeButton.cx + 2;
    // With a width of 200, a gap of 4 and buttons 16 wide, right-aligned ones start at 180, then
    // 162.
    int xRight = nWindowWidth - nGap - sizeButton.cx;
    int xLeft = nGap;
    int nLeftmostRight = nWindowWidth;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        CaptionButtonPlace& place = places[i];
        place.hidden = nCaptionHeight <= 0 || slots[i].hidden;
        if (slots[i].leftAligned) {
            place.origin = CPoint(xLeft, y);
            if (!place.hidden)
                xLeft += nStep;
        } else {
            place.origin = CPoint(xRight, y);
            if (!place.hidden) {
                nLeftmostRight = xRight;
                xRight -= nStep;
            }
        }
    }
    // A second pass is needed because a right-aligned slot may come after a left-aligned one in
    // the list.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].leftAligned && places[i].origin.x + sizeButton.cx >= nLeftmostRight)
            places[i].hidden = true;
    }
    return places;
}

} // namespace docking
