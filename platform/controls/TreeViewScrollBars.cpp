#include "platform/controls/TreeView.h"

#include <algorithm>

namespace platform::controls {

// The vertical bar counts rows. It shows when the rows first overflow the tree and hides while
// nothing is left to scroll; the scroll information shows and hides it, so the window's frame makes
// room for it at once (a style set by hand would leave the bar out until the next resize).
void TreeView::UpdateScrollBars() {
    m_scrollStale = false;
    const int rows = static_cast<int>(Rows().size());
    const int page = VisibleCount();
    const DWORD style = Style();
    if ((style & TVS_NOSCROLL) != 0 || ((style & WS_VSCROLL) == 0 && rows <= page)) {
        return;
    }
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(rows - 1, 0),
                    static_cast<UINT>(std::max(page, 0)),
                    m_top,
                    0};
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

void TreeView::OnVScroll(WORD request) {
    const int page = std::max(1, VisibleCount());
    switch (request) {
    case SB_LINEUP:
        SetTop(m_top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(m_top + 1);
        break;
    case SB_PAGEUP:
        SetTop(m_top - page);
        break;
    case SB_PAGEDOWN:
        SetTop(m_top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(m_hwnd, SB_VERT, &info);
        SetTop(info.nTrackPos);
        break;
    }
    case SB_TOP:
        SetTop(0);
        break;
    case SB_BOTTOM:
        SetTop(static_cast<int>(Rows().size()));
        break;
    default:
        return;
    }
    UpdateScrollBars();
}

} // namespace platform::controls
