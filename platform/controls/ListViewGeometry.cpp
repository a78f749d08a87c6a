/*
 * Turns rows and columns into client rectangles and back, and moves the view. Vertical positions
 * come from ListArea, the row height and m_top, the first row in sight; horizontal ones come from
 * the columns' places, which already have m_scrollX taken off. HitTest runs the same sums
 * backwards. Scrolling ends in SetTopIndex or SetScrollX, which clamp the position before storing
 * it and invalidate only when it changed.
 */
#include "platform/controls/ListView.h"

#include <algorithm>

namespace platform::controls {

namespace {

int IconWidth(HIMAGELIST list) {
    int cx = 0;
    int cy = 0;
    return list != nullptr && ImageList_GetIconSize(list, &cx, &cy) ? cx : 0;
}

} // namespace

int ListView::HeaderHeight() const {
    return m_header != nullptr ? m_headerHeight : 0;
}

RECT ListView::ListArea() const {
    RECT area = m_client;
    // A client area shorter than the header gives an empty area, not an inverted one: at 10 high
    // under a 20-pixel header, top becomes 10.
    area.top = std::min(area.bottom, area.top + HeaderHeight());
    return area;
}

int ListView::CountPerPage() const {
    const RECT area = ListArea();
    // Counts whole rows only: 100 pixels at 17 a row give 5, and the sixth, partly in sight, is
    // left out.
    return std::max(0, static_cast<int>(area.bottom - area.top) / RowHeight());
}

// Works for rows out of sight too: with a 20-pixel header, 17-pixel rows and m_top at 10, row 12
// starts at 54 and row 8 at -14.
int ListView::RowTop(int item) const {
    return ListArea().top + (item - m_top) * RowHeight();
}

int ListView::SmallIconWidth() const {
    return IconWidth(m_images[LVSIL_SMALL]);
}

int ListView::StateIconWidth() const {
    return IconWidth(m_images[LVSIL_STATE]);
}

RECT ListView::RowBounds(int item, const std::vector<ColumnPlace>& places) const {
    const int top = RowTop(item);
    int left = -m_scrollX;
    int right = left;
    for (const ColumnPlace& place : places) {
        left = std::min(left, place.left);
        right = std::max(right, place.right);
    }
    return RECT{left, top, right, top + RowHeight()};
}

RECT ListView::CellRect(int item, const ColumnPlace& place) const {
    const int top = RowTop(item);
    return RECT{place.left, top, place.right, top + RowHeight()};
}

bool ListView::ItemRect(int item, int code, RECT* rect, const std::vector<ColumnPlace>& places) const {
    if (!Valid(item)) {
        return false;
    }
    const auto first =
        std::find_if(places.begin(), places.end(), [](const ColumnPlace& p) { return p.column == 0; });
    const RECT bounds = RowBounds(item, places);
    RECT cell = first != places.end() ? CellRect(item, *first)
                                      : RECT{bounds.left, bounds.top, bounds.left, bounds.bottom};
    const int stateLeft = cell.left + kLabelMargin;
    const int iconLeft = stateLeft + StateIconWidth();
    // The cap keeps the label from starting past its cell. With 16-pixel icons, no state images
    // and a cell starting at 0, the label starts at 18; in a cell 10 wide it starts at 10 and is
    // empty.
    const int labelLeft = std::min<int>(iconLeft + SmallIconWidth(), cell.right);
    switch (code) {
    case LVIR_BOUNDS:
        *rect = bounds;
        return true;
    case LVIR_ICON:
        *rect = RECT{iconLeft, cell.top, labelLeft, cell.bottom};
        return true;
    case LVIR_LABEL:
        *rect = RECT{labelLeft, cell.top, cell.right, cell.bottom};
        return true;
    case LVIR_SELECTBOUNDS:
        *rect = (m_exStyle & LVS_EX_FULLROWSELECT) != 0 ? bounds
                                                        : RECT{iconLeft, cell.top, cell.right, cell.bottom};
        return true;
    default:
        return false;
    }
}

bool ListView::SubItemRect(int item, int subItem, int code, RECT* rect) const {
    const std::vector<ColumnPlace> places = Places();
    if (subItem == 0) {
        return ItemRect(item, code, rect, places);
    }
    if (!Valid(item)) {
        return false;
    }
    // The number is matched with the column index, which is also what HitTest reports in iSubItem,
    // not with the entry in m_subItems.
    const auto place =
        std::find_if(places.begin(), places.end(), [&](const ColumnPlace& p) { return p.column == subItem; });
    if (place == places.end()) {
        return false;
    }
    *rect = CellRect(item, *place);
    // Outside column 0 the icon rectangle has no width and sits at the cell's left edge.
    if (code == LVIR_ICON) {
        rect->right = rect->left;
    }
    return code >= LVIR_BOUNDS && code <= LVIR_SELECTBOUNDS;
}

int ListView::HitTest(LVHITTESTINFO* info, bool subItems) const {
    if (info == nullptr) {
        return -1;
    }
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = 0;
    RECT client;
    GetClientRect(m_hwnd, &client);
    const RECT area = ListArea();
    const POINT pt = info->pt;
    info->flags |= pt.y < area.top ? LVHT_ABOVE : (pt.y >= area.bottom ? LVHT_BELOW : 0);
    info->flags |= pt.x < client.left ? LVHT_TOLEFT : (pt.x >= client.right ? LVHT_TORIGHT : 0);
    if (info->flags != 0) {
        return -1;
    }
    // Points above the area have returned already, so the division never sees a negative offset. A
    // bottom row only partly in sight can be hit as well.
    const int item = m_top + (pt.y - area.top) / RowHeight();
    const std::vector<ColumnPlace> places = Places();
    const auto place = std::find_if(places.begin(), places.end(),
                                    [&](const ColumnPlace& p) { return pt.x >= p.left && pt.x < p.right; });
    if (!Valid(item) || place == places.end()) {
        info->flags = LVHT_NOWHERE;
        return -1;
    }
    UINT flags = LVHT_ONITEMLABEL;
    if (place->column == 0) {
        RECT icon;
        ItemRect(item, LVIR_ICON, &icon, places);
        flags = pt.x < icon.left ? LVHT_ONITEMSTATEICON
                                 : (pt.x < icon.right ? LVHT_ONITEMICON : LVHT_ONITEMLABEL);
        // Without state images, the margin left of the icon counts as the icon.
        if (pt.x < icon.left && StateIconWidth() == 0) {
            flags = LVHT_ONITEMICON;
        }
    } else if (!subItems && (m_exStyle & LVS_EX_FULLROWSELECT) == 0) {
        // Past the first column a row is hit only when full rows select or the caller asked for
        // sub-items.
        info->flags = LVHT_NOWHERE;
        return -1;
    }
    info->flags = flags;
    info->iItem = item;
    info->iSubItem = subItems ? place->column : 0;
    return item;
}

void ListView::EnsureVisible(int item, bool partialOk) {
    const int perPage = CountPerPage();
    if (item < m_top) {
        SetTopIndex(item);
    } else if (item >= m_top + perPage) {
        const RECT area = ListArea();
        // This is the row right after the last whole one; it shows in part only if it starts above
        // the area's bottom edge.
        if (partialOk && item == m_top + perPage && RowTop(item) < area.bottom) {
            return;
        }
        // Makes the row the last whole one: at 5 a page, row 17 puts 13 on top. Where not even one
        // row fits, the row itself goes on top.
        SetTopIndex(item - std::max(perPage, 1) + 1);
    }
}

void ListView::ScrollBy(int dx, int dy) {
    // Rows scroll in whole lines: the pixels asked for round to the nearest.
    const int rows = (dy + (dy >= 0 ? 1 : -1) * RowHeight() / 2) / RowHeight();
    SetTopIndex(m_top + rows);
    SetScrollX(m_scrollX + dx);
}

void ListView::SetTopIndex(int top) {
    // The last page stays full: 100 rows at 5 a page stop at 95, and a list shorter than a page
    // stays at 0.
    top = std::clamp(top, 0, std::max(0, Count() - CountPerPage()));
    if (top != m_top) {
        m_top = top;
        const RECT area = ListArea();
        InvalidateRect(m_hwnd, &area, TRUE);
        UpdateScrollBars();
    }
}

void ListView::SetScrollX(int x) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    // Columns 500 wide in a 300-pixel client scroll by 200 at most.
    x = std::clamp(x, 0, std::max(0, m_columnsWidth - static_cast<int>(client.right)));
    if (x != m_scrollX) {
        m_scrollX = x;
        Layout();
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

void ListView::InvalidateItem(int item) {
    // The row at m_top + CountPerPage() passes this test, since it may be partly in sight below
    // the last whole one.
    if (!Valid(item) || item < m_top || item > m_top + CountPerPage()) {
        return;
    }
    RECT client;
    GetClientRect(m_hwnd, &client);
    const int top = RowTop(item);
    const RECT row{client.left, top, client.right, top + RowHeight()};
    InvalidateRect(m_hwnd, &row, TRUE);
}

} // namespace platform::controls
