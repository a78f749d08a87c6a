#pragma once
// Where the caption buttons of a docked pane go: a plain function of the caption's size and the
// buttons' wishes, so that the placement is tested without a window. The pane copies the result
// into its buttons.

#include "platform/base/Point.h"
#include "platform/base/Size.h"

#include <span>
#include <vector>

namespace docking {

struct CaptionButtonSlot {
    bool leftAligned = false;
    bool hidden = false; // the button takes no part (unusable, or not shown in this look)
};

struct CaptionButtonPlace {
    CPoint origin; // top-left corner in window coordinates
    bool hidden = false;
};

// Right-aligned buttons go from the window's right end inward, left-aligned ones from its left end
// outward, each visible button moving the next by its width and two pixels. A left-aligned button
// that would reach the leftmost right-aligned one is hidden. With no caption every button hides.
std::vector<CaptionButtonPlace> PlaceCaptionButtons(std::span<const CaptionButtonSlot> slots,
                                                    int nWindowWidth, int nCaptionHeight, CSize sizeButton,
                                                    int nGap, int nVertOffset);

} // namespace docking
