/*
 * Keeps the list's two scroll bars in step with its rows and columns, and turns scroll requests
 * into moves of the view. ScrollBarsLater posts one message however often it is called before the
 * update; UpdateScrollBars clears that pending mark and gives both bars their range, page and
 * position. OnScroll goes the other way: it works out a new top row or column offset and hands it
 * to SetTopIndex or SetScrollX.
 */
#include "platform/controls/ListView.h"

#include "platform/user/ScrollBar.h"

#include <algorithm>

namespace platform::controls {

namespace {

// Pixels a column scroll moves by a line.
constexpr int kColumnLine = 16;

} // namespace

UINT ListView::UpdateBarsMessage() {
    static const UINT message = RegisterWindowMessageW(L"Orvane.ListView.UpdateScrollBars");
    return message;
}

void ListView::ScrollBarsLater() {
    if (!m_barsPending) {
        // A post that fails leaves the mark false, so the next call tries again.
        m_barsPending = PostMessageW(m_hwnd, UpdateBarsMessage(), 0, 0) != FALSE;
    }
}

// The bars show rows by the line and columns by the pixel; a column narrowed under the scrolled
// offset pulls the view back.
void ListView::UpdateScrollBars() {
    if (m_updatingBars) {
        return; // a bar that appeared or went resized the list, which asked again
    }
    m_updatingBars = true;
    m_barsPending = false;
    SCROLLINFO rows{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, Count() - 1),
                    static_cast<UINT>(CountPerPage()),
                    m_top,
                    0};
    SetScrollInfo(m_hwnd, SB_VERT, &rows, TRUE);
    // Measured after the vertical bar is set, since that bar's coming or going changes the client
    // width, which is the horizontal bar's page.
    RECT client;
    GetClientRect(m_hwnd, &client);
    SCROLLINFO columns{sizeof(SCROLLINFO),
                       SIF_RANGE | SIF_PAGE | SIF_POS,
                       0,
                       std::max(0, m_columnsWidth - 1),
                       static_cast<UINT>(client.right),
                       m_scrollX,
                       0};
    SetScrollInfo(m_hwnd, SB_HORZ, &columns, TRUE);
    m_updatingBars = false;
    SetScrollX(m_scrollX);
}

void ListView::OnScroll(int bar, WORD request) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_hwnd, bar, &info);
    const bool vertical = bar == SB_VERT;
    const int now = vertical ? m_top : m_scrollX;
    const int line = vertical ? 1 : kColumnLine;
    const int page = std::max(1, static_cast<int>(info.nPage));
    int next = now;
    switch (request) {
    case SB_LINEUP:
        next = now - line;
        break;
    case SB_LINEDOWN:
        next = now + line;
        break;
    case SB_PAGEUP:
        next = now - page;
        break;
    case SB_PAGEDOWN:
        next = now + page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // GetScrollInfo gives the full 32-bit position; the scroll message itself carries only 16
        // bits, too few past row 65,535.
        next = info.nTrackPos;
        break;
    case SB_TOP:
        next = 0;
        break;
    case SB_BOTTOM:
        next = info.nMax;
        break;
    default:
        return;
    }
    if (vertical) {
        SetTopIndex(next);
    } else {
        SetScrollX(next);
    }
}

} // namespace platform::controls
