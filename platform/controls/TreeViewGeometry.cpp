/*
 * Converts between rows and client pixels, and caches the measurements this needs. A row runs from
 * left to right as indent, state image, normal image and label; LabelRect and HitTest add up the
 * same widths, so a change to the layout must reach both. Row height and the measuring DC's font
 * are set up on demand and hold until Remeasure marks them stale.
 */
#include "platform/controls/TreeView.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cstring>

namespace platform::controls {

int TreeView::ContentLeft(Index index) const {
    const DWORD style = Style();
    // The extra column for top-level items is there only if lines or buttons would use it.
    const bool rootColumn = (style & TVS_LINESATROOT) != 0 && (style & (TVS_HASLINES | TVS_HASBUTTONS)) != 0;
    // With level 2, an indent of 19 and the root column this is 3 * 19 = 57, or 47 when scrolled
    // by 10.
    return (Level(index) + (rootColumn ? 1 : 0)) * m_indent - m_scrollX;
}

int TreeView::ImageWidth(int which) const {
    const HIMAGELIST list = which == TVSIL_STATE ? m_state : m_normal;
    int cx = 0;
    int cy = 0;
    // No list means width 0, so the column drops out of the sums.
    return list != nullptr && ImageList_GetIconSize(list, &cx, &cy) ? cx : 0;
}

int TreeView::StateWidth(Index index) const {
    // An item without a state image reserves no room for one, so its label starts further left
    // than a neighbour's that has one.
    return (m_nodes[index].state & TVIS_STATEIMAGEMASK) != 0 ? ImageWidth(TVSIL_STATE) : 0;
}

int TreeView::TextWidth(const std::wstring& text) const {
    SIZE size{};
    GetTextExtentPoint32W(MeasureDC(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

RECT TreeView::LabelRect(Index index, int row) const {
    const int left = ContentLeft(index) + StateWidth(index) + ImageWidth(TVSIL_NORMAL);
    // Negative for rows scrolled off above: row 2 with m_top 5 and a height of 18 gives -54.
    const int top = (row - m_top) * ItemHeight();
    return RECT{left, top, left + TextWidth(m_nodes[index].text) + 2 * kLabelPad, top + ItemHeight()};
}

LRESULT TreeView::ItemRect(RECT* rect, bool textOnly) {
    if (rect == nullptr) {
        return FALSE;
    }
    HTREEITEM item = nullptr;
    // The caller passes the item's handle in the first bytes of the rectangle, so it must be
    // copied out before the result overwrites it.
    std::memcpy(&item, rect, sizeof(item));
    const Index index = Find(item);
    const int row = index != kNone ? RowOf(index) : -1;
    if (row < 0) {
        return FALSE;
    }
    if (textOnly) {
        *rect = LabelRect(index, row);
    } else {
        GetClientRect(m_hwnd, rect);
        rect->top = (row - m_top) * ItemHeight();
        rect->bottom = rect->top + ItemHeight();
    }
    return TRUE;
}

TreeView::Index TreeView::HitTest(TVHITTESTINFO* info) {
    if (info == nullptr) {
        return kNone;
    }
    // Cleared first, so that each early return reports no item.
    info->hItem = nullptr;
    RECT client;
    GetClientRect(m_hwnd, &client);
    const POINT pt = info->pt;
    UINT outside = 0;
    outside |= pt.y < client.top ? TVHT_ABOVE : (pt.y >= client.bottom ? TVHT_BELOW : 0);
    outside |= pt.x < client.left ? TVHT_TOLEFT : (pt.x >= client.right ? TVHT_TORIGHT : 0);
    if (outside != 0) {
        info->flags = outside;
        return kNone;
    }
    const auto& rows = Rows();
    // With m_top 10, a height of 20 and y 45 this is row 12.
    const int row = m_top + pt.y / ItemHeight();
    if (row >= static_cast<int>(rows.size())) {
        info->flags = TVHT_NOWHERE;
        return kNone;
    }
    const Index index = rows[row];
    const int content = ContentLeft(index);
    const int stateRight = content + StateWidth(index);
    const int imageRight = stateRight + ImageWidth(TVSIL_NORMAL);
    const RECT label = LabelRect(index, row);
    if (pt.x < content) {
        const bool button =
            (Style() & TVS_HASBUTTONS) != 0 && pt.x >= content - m_indent && HasChildren(index);
        info->flags = button ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    } else if (pt.x < stateRight) {
        info->flags = TVHT_ONITEMSTATEICON;
    } else if (pt.x < imageRight) {
        info->flags = TVHT_ONITEMICON;
    } else if (pt.x < label.right) {
        info->flags = TVHT_ONITEMLABEL;
    } else {
        info->flags = TVHT_ONITEMRIGHT;
    }
    // Set even for the indent and the space right of the label, so callers must look at the flags
    // too.
    info->hItem = Handle(index);
    return index;
}

HDC TreeView::MeasureDC() const {
    if (m_measure == nullptr) {
        m_measure = CreateCompatibleDC(nullptr);
    }
    if (m_measureFontStale) {
        SelectObject(m_measure, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
        m_measureFontStale = false;
    }
    return m_measure;
}

int TreeView::ItemHeight() const {
    if (m_itemHeight > 0) {
        return m_itemHeight;
    }
    if (m_fixedHeight > 0) {
        m_itemHeight = m_fixedHeight;
        return m_itemHeight;
    }
    int cx = 0;
    int cy = 0;
    int imageHeight = 0;
    for (HIMAGELIST list : {m_normal, m_state}) {
        if (list != nullptr && ImageList_GetIconSize(list, &cx, &cy)) {
            imageHeight = std::max(imageHeight, cy);
        }
    }
    // A text height of 13 with images 16 high gives max(16, 18) = 18.
    m_itemHeight = std::max(TextHeight(m_font) + 3, imageHeight + 2);
    return m_itemHeight;
}

void TreeView::Remeasure() {
    m_itemHeight = 0;
    m_measureFontStale = true;
    m_rowsStale = true; // the page holds another number of rows
    m_scrollStale = true;
}

} // namespace platform::controls
