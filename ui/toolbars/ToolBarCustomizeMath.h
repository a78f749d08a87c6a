#pragma once
// The arithmetic of dropping a button on a toolbar while customizing: which place between the
// buttons the pointer names, and where the I-beam marker that shows it stands.
//
// Nothing here touches a window or a button object: the toolbar hands over its buttons' rectangles
// in display order and its client rectangle, and takes back the index and the marker.

#include "platform/base/Rect.h"

#include <span>

namespace toolbars {

// The marker's thickness across the line it stands on.
constexpr int kDropMarkerThickness = 6;

// One button as the drop sees it.
struct DropItem {
    CRect rect;
    bool hidden = false; // did not fit the bar (it stands in the chevron's list)
    bool wrap = false;   // a new row starts after this button
};

struct DropPlace {
    int index = -1; // the button the drop goes before; the count for after the last; -1 none
    CRect marker;   // empty when index is -1
};

// The place a button dropped at the point takes. An empty bar takes it at 0 with the whole client
// rectangle. A horizontal bar takes the row under the point and, in it, the nearer edge of the
// button under the point (before it on a tie), or after the row's last button past its end. A
// vertical bar goes down the buttons, hidden ones too: before the first below the point, or by the
// nearer edge of the one across it; past every button there is no place. chevron is the index of
// the chevron at the bar's end (-1 none): a drop after the last button lands before it, and no
// drop lands after it.
DropPlace FindDropPlace(std::span<const DropItem> items, const CRect& client, CPoint point, bool horizontal,
                        int chevron = -1);

} // namespace toolbars
