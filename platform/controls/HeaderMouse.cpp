#include "platform/controls/Header.h"

#include "platform/controls/ControlWindow.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

void Header::OnButtonDown(POINT pt, bool doubleClick) {
    UINT flags = 0;
    const int index = HitTest(pt, &flags);
    if (index < 0) {
        return;
    }
    if ((flags & HHT_ONDIVIDER) != 0) {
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
        m_trackOffset = ItemRect(index).right - pt.x;
        return;
    }
    if (doubleClick) {
        NotifyItem(HDN_ITEMDBLCLICKW, index, 0, nullptr);
    }
    if ((GetWindowLongW(m_hwnd, GWL_STYLE) & HDS_BUTTONS) != 0) {
        m_drag = Drag::Press;
        m_dragItem = index;
        m_pressedInside = true;
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

void Header::OnMouseMove(POINT pt) {
    if (m_drag == Drag::Track) {
        HDITEMW width{};
        width.mask = HDI_WIDTH;
        width.cxy =
            std::max(0, static_cast<int>(pt.x) + m_trackOffset - static_cast<int>(ItemRect(m_dragItem).left));
        if (NotifyItem(HDN_TRACKW, m_dragItem, 0, &width) != 0) {
            m_drag = Drag::None;
            return;
        }
        m_trackWidth = width.cxy;
        if ((GetWindowLongW(m_hwnd, GWL_STYLE) & HDS_FULLDRAG) != 0) {
            ChangeWidth(m_dragItem, m_trackWidth);
        }
    } else if (m_drag == Drag::Press) {
        UINT flags = 0;
        const bool inside = HitTest(pt, &flags) == m_dragItem && (flags & HHT_ONHEADER) != 0;
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
    }
}

void Header::OnButtonUp(POINT pt) {
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (drag == Drag::Track) {
        EndTrack(pt);
    } else if (drag == Drag::Press) {
        InvalidateRect(m_hwnd, nullptr, TRUE);
        UINT flags = 0;
        if (HitTest(pt, &flags) == m_dragItem && (flags & HHT_ONHEADER) != 0) {
            NotifyItem(HDN_ITEMCLICKW, m_dragItem, 0, nullptr);
        }
    }
}

void Header::EndTrack(POINT pt) {
    m_trackWidth =
        std::max(0, static_cast<int>(pt.x) + m_trackOffset - static_cast<int>(ItemRect(m_dragItem).left));
    HDITEMW width{};
    width.mask = HDI_WIDTH;
    width.cxy = m_trackWidth;
    NotifyItem(HDN_ENDTRACKW, m_dragItem, 0, &width);
    ChangeWidth(m_dragItem, width.cxy);
}

void Header::OnRightButtonUp(POINT) {
    NMHDR hdr{};
    Notify(m_hwnd, NM_RCLICK, hdr);
}

void Header::ChangeWidth(int index, int width) {
    if (!Valid(index) || m_items[index].width == width) {
        return;
    }
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    SetItem(index, &item);
}

} // namespace platform::controls
