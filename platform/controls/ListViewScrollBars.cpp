#include "platform/controls/ListView.h"

namespace platform::controls {

// Where the rows and columns stand against what is in sight. The window layer's scroll bars are
// to show these positions from here; until then the control scrolls by its own keys, wheel and
// LVM_SCROLL, and a column narrowed under the scrolled offset pulls the view back.
void ListView::UpdateScrollBars() {
    SetScrollX(m_scrollX);
}

} // namespace platform::controls
