#include "platform/controls/ListBox.h"

#include <algorithm>

namespace platform::controls {

int ListBox::ItemHeight(int index) const {
    return Variable() && Valid(index) ? m_items[index].height : m_itemHeight;
}

// Whole items that fit from the top; at least one, so paging always moves.
int ListBox::CountPerPage() const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    if (!Variable()) {
        return std::max(1, static_cast<int>(client.bottom / std::max(1, m_itemHeight)));
    }
    int n = 0;
    for (int i = m_top, y = 0; i < Count() && y + ItemHeight(i) <= client.bottom; ++i, ++n) {
        y += ItemHeight(i);
    }
    return std::max(1, n);
}

RECT ListBox::ItemRect(int index) const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    int y = 0;
    if (!Variable()) {
        y = (index - m_top) * m_itemHeight;
    } else if (index >= m_top) {
        for (int i = m_top; i < index; ++i) {
            y += ItemHeight(i);
        }
    } else {
        for (int i = index; i < m_top; ++i) {
            y -= ItemHeight(i);
        }
    }
    return {0, y, client.right, y + ItemHeight(index)};
}

// The low word is the nearest item, the high word 1 when the point is outside the client area.
LRESULT ListBox::ItemFromPoint(POINT pt) const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    const bool outside = PtInRect(&client, pt) == 0;
    if (Count() == 0) {
        return MAKELONG(0, 1);
    }
    int index = m_top;
    if (pt.y < 0) {
        index = std::max(0, m_top - 1);
    } else {
        for (int y = 0; index < Count() - 1 && y + ItemHeight(index) <= pt.y; ++index) {
            y += ItemHeight(index);
        }
    }
    const RECT r = ItemRect(index);
    return MAKELONG(index, outside || pt.y >= r.bottom ? 1 : 0);
}

void ListBox::SetTopIndex(int top) {
    // The last page stays full: the top never goes past where the last item still shows whole.
    RECT client;
    GetClientRect(m_hwnd, &client);
    int lastTop = Count() - 1;
    for (int y = ItemHeight(lastTop); lastTop > 0 && y + ItemHeight(lastTop - 1) <= client.bottom;
         --lastTop) {
        y += ItemHeight(lastTop - 1);
    }
    top = std::clamp(top, 0, std::max(0, lastTop));
    if (top == m_top) {
        return;
    }
    m_top = top;
    UpdateScrollBar();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void ListBox::EnsureVisible(int index) {
    if (!Valid(index)) {
        return;
    }
    if (index < m_top) {
        SetTopIndex(index);
        return;
    }
    RECT client;
    GetClientRect(m_hwnd, &client);
    int top = m_top;
    for (int y = ItemRect(index).bottom; y > client.bottom && top < index; ++top) {
        y -= ItemHeight(top);
    }
    SetTopIndex(top);
}

void ListBox::UpdateScrollBar() {
    // The style as created says whether there is a bar: the window's own style loses WS_VSCROLL
    // while the bar hides.
    if (m_updatingBar || (m_style & WS_VSCROLL) == 0) {
        return; // a bar that appeared or went resized the list, which asked again
    }
    m_updatingBar = true;
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS |
                        ((m_style & LBS_DISABLENOSCROLL) != 0 ? SIF_DISABLENOSCROLL : 0U),
                    0,
                    std::max(0, Count() - 1),
                    static_cast<UINT>(CountPerPage()),
                    m_top,
                    0};
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
    m_updatingBar = false;
}

void ListBox::OnScroll(WORD request) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_hwnd, SB_VERT, &info);
    const int page = CountPerPage();
    switch (request) {
    case SB_LINEUP:
        SetTopIndex(m_top - 1);
        break;
    case SB_LINEDOWN:
        SetTopIndex(m_top + 1);
        break;
    case SB_PAGEUP:
        SetTopIndex(m_top - page);
        break;
    case SB_PAGEDOWN:
        SetTopIndex(m_top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetTopIndex(info.nTrackPos);
        break;
    case SB_TOP:
        SetTopIndex(0);
        break;
    case SB_BOTTOM:
        SetTopIndex(Count());
        break;
    default:
        break;
    }
}

} // namespace platform::controls
