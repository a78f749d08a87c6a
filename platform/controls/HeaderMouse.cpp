/*
 * Turns mouse messages into clicks, width changes and moves of items. A button press picks the
 * gesture and takes the capture, mouse moves carry it on, and the release ends it; m_drag holds
 * the state between them. Far enough along the row, a press can turn into a move. The parent is
 * notified at each stage and can refuse some of them, and the final width or order goes through
 * SetItem, which asks once more. Losing the capture ends a gesture through CancelDrag.
 */
#include "platform/controls/Header.h"

#include "platform/controls/ControlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform::controls {

void Header::OnButtonDown(POINT pt, bool doubleClick) {
    UINT flags = 0;
    const int index = HitTest(pt, &flags);
    if (index < 0) {
        return;
    }
    if ((flags & HHT_ONDIVIDER) != 0) {
        // The second press of a double click on a divider is just reported and starts no tracking.
        if (doubleClick) {
            NotifyItem(HDN_DIVIDERDBLCLICKW, index, 0, nullptr);
            return;
        }
        HDITEMW width{};
        width.mask = HDI_WIDTH;
        width.cxy = m_items[index].width;
        if (NotifyItem(HDN_BEGINTRACKW, index, 0, &width) != 0) {
            return;
        }
        m_drag = Drag::Track;
        m_dragItem = index;
        m_trackWidth = m_items[index].width;
        // Remembers how far the pointer was from the edge, so the divider does not jump. With the
        // edge at 100 and the press at 97 the offset is 3; moving to 120 puts the edge at 123, and
        // an item starting at 40 becomes 83 wide.
        m_trackOffset = ItemRect(index).right - pt.x;
        // Held so that the divider follows the pointer off the header.
        SetCapture(m_hwnd);
        return;
    }
    if (doubleClick) {
        NotifyItem(HDN_ITEMDBLCLICKW, index, 0, nullptr);
    }
    // With neither style the items cannot be clicked or moved, so no gesture begins.
    if ((GetWindowLongW(m_hwnd, GWL_STYLE) & (HDS_BUTTONS | HDS_DRAGDROP)) != 0) {
        m_drag = Drag::Press;
        m_dragItem = index;
        m_pressAt = pt;
        m_moveRefused = false;
        m_pressedInside = true;
        SetCapture(m_hwnd);
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

// A width already applied during a full drag stays; just the gesture ends. Doing nothing when none
// is in progress lets this be called twice for one cancel.
void Header::CancelDrag() {
    if (m_drag == Drag::None) {
        return;
    }
    m_drag = Drag::None;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Header::OnMouseMove(POINT pt) {
    if (m_drag == Drag::Track) {
        HDITEMW width{};
        width.mask = HDI_WIDTH;
        width.cxy =
            std::max(0, static_cast<int>(pt.x) + m_trackOffset - static_cast<int>(ItemRect(m_dragItem).left));
        // A nonzero answer ends the tracking here. The capture is still held until the button is
        // released.
        if (NotifyItem(HDN_TRACKW, m_dragItem, 0, &width) != 0) {
            m_drag = Drag::None;
            return;
        }
        // Read back after the notification, so the parent can limit the width by changing the
        // structure.
        m_trackWidth = width.cxy;
        if ((GetWindowLongW(m_hwnd, GWL_STYLE) & HDS_FULLDRAG) != 0) {
            ChangeWidth(m_dragItem, m_trackWidth);
        }
    } else if (m_drag == Drag::Press) {
        // Far enough along the row, a press of a movable item becomes its move, if the parent agrees.
        if ((GetWindowLongW(m_hwnd, GWL_STYLE) & HDS_DRAGDROP) != 0 && !m_moveRefused &&
            std::abs(pt.x - m_pressAt.x) > GetSystemMetrics(SM_CXDRAG)) {
            // The refusal is kept for the rest of the press, so the parent is asked once and not
            // at every further move. The press then goes on as a possible click.
            m_moveRefused = NotifyItem(HDN_BEGINDRAG, m_dragItem, 0, nullptr) != 0;
            if (!m_moveRefused) {
                m_drag = Drag::Move;
                m_moveX = pt.x;
                InvalidateRect(m_hwnd, nullptr, TRUE);
                return;
            }
        }
        UINT flags = 0;
        const bool inside = HitTest(pt, &flags) == m_dragItem && (flags & HHT_ONHEADER) != 0;
        // Repaints when the pointer enters or leaves the pressed item, not on each move.
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
    } else if (m_drag == Drag::Move && pt.x != m_moveX) {
        m_moveX = pt.x;
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

void Header::OnButtonUp(POINT pt) {
    // Ended first, so that releasing the capture cancels nothing.
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (GetCapture() == m_hwnd) {
        ReleaseCapture();
    }
    if (drag == Drag::Track) {
        EndTrack(pt);
    } else if (drag == Drag::Move) {
        EndMove(pt);
    } else if (drag == Drag::Press) {
        InvalidateRect(m_hwnd, nullptr, TRUE);
        UINT flags = 0;
        // A click counts when the button comes up on the face of the item it went down on; sliding
        // off before the release drops it.
        if ((GetWindowLongW(m_hwnd, GWL_STYLE) & HDS_BUTTONS) != 0 && HitTest(pt, &flags) == m_dragItem &&
            (flags & HHT_ONHEADER) != 0) {
            NotifyItem(HDN_ITEMCLICKW, m_dragItem, 0, nullptr);
        }
    }
}

// Counts the other items whose middle lies left of the pointer. With three items 100 wide in the
// order {0, 1, 2}, item 0 dropped at 160 has passed the middle of item 1 at 150 but not that of
// item 2 at 250. The result is 1 and the order becomes {1, 0, 2}.
int Header::DropOrder(int x) const {
    int order = 0;
    int left = 0;
    for (int shown : m_order) {
        const int width = m_items[shown].width;
        if (shown != m_dragItem && x > left + width / 2) {
            ++order;
        }
        // The moving item's width is added too, because the others are measured where they are
        // still shown.
        left += width;
    }
    return order;
}

void Header::EndMove(POINT pt) {
    InvalidateRect(m_hwnd, nullptr, TRUE);
    HDITEMW order{};
    order.mask = HDI_ORDER;
    order.iOrder = DropOrder(pt.x);
    // The parent may refuse the drop, or put the item elsewhere by changing the order it is told.
    if (NotifyItem(HDN_ENDDRAG, m_dragItem, 0, &order) != 0 || !Valid(m_dragItem)) {
        return;
    }
    // The parent had the structure in hand, so the mask is set again to apply the order alone. A
    // negative order makes SetItem leave the position as it is.
    order.mask = HDI_ORDER;
    SetItem(m_dragItem, &order);
}

void Header::EndTrack(POINT pt) {
    m_trackWidth =
        std::max(0, static_cast<int>(pt.x) + m_trackOffset - static_cast<int>(ItemRect(m_dragItem).left));
    HDITEMW width{};
    width.mask = HDI_WIDTH;
    width.cxy = m_trackWidth;
    NotifyItem(HDN_ENDTRACKW, m_dragItem, 0, &width);
    // Uses the width as the parent left it in the structure.
    ChangeWidth(m_dragItem, width.cxy);
}

void Header::OnRightButtonUp(POINT) {
    NMHDR hdr{};
    Notify(m_hwnd, NM_RCLICK, hdr);
}

void Header::ChangeWidth(int index, int width) {
    // An unchanged width sends no notifications. After a full drag, the release at the last
    // position therefore adds no second change.
    if (!Valid(index) || m_items[index].width == width) {
        return;
    }
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    SetItem(index, &item);
}

} // namespace platform::controls
