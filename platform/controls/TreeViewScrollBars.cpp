#include "platform/controls/TreeView.h"

namespace platform::controls {

// The window layer's scroll bars are to show m_top against the rows from here; until they come
// the tree scrolls by its keys, the wheel and ensure-visible, and this only keeps the top in range.
void TreeView::UpdateScrollBars() {
    m_scrollStale = false;
    SetTop(m_top);
}

} // namespace platform::controls
