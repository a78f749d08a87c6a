/*
 * Keeps the list's columns in step with the header child. The header holds each column's text,
 * width, format and order, while m_subItems, under the same column index, holds the sub-item shown
 * there; inserting and deleting change the header first and m_subItems only once that worked.
 * Places reads the header back as client coordinates, and ColumnsChanged takes the total width
 * from it. What the header reports comes in through OnHeaderNotify.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

#include <algorithm>

namespace platform::controls {

namespace {

// HDI_FORMAT is set in every case, so a column given no format gets plain left-aligned text;
// SetColumn takes the bit out again where that would overwrite an existing alignment.
HDITEMW HeaderItemOf(const LVCOLUMNW& info, bool firstColumn) {
    HDITEMW item{};
    if ((info.mask & LVCF_TEXT) != 0) {
        item.mask |= HDI_TEXT;
        item.pszText = info.pszText;
    }
    if ((info.mask & LVCF_WIDTH) != 0) {
        item.mask |= HDI_WIDTH;
        item.cxy = info.cx;
    }
    item.mask |= HDI_FORMAT;
    // The first column is always left-aligned.
    item.fmt = HDF_STRING |
               (firstColumn ? HDF_LEFT : ((info.mask & LVCF_FMT) != 0 ? info.fmt & LVCFMT_JUSTIFYMASK : 0));
    if ((info.mask & LVCF_IMAGE) != 0) {
        item.mask |= HDI_IMAGE;
        item.iImage = info.iImage;
        item.fmt |= HDF_IMAGE;
    }
    if ((info.mask & LVCF_ORDER) != 0) {
        item.mask |= HDI_ORDER;
        item.iOrder = info.iOrder;
    }
    return item;
}

} // namespace

LRESULT ListView::InsertColumn(int column, const LVCOLUMNW* info) {
    if (info == nullptr || column < 0) {
        return -1;
    }
    // An index past the end appends: with 3 columns, 10 becomes 3.
    column = std::min(column, ColumnCount());
    HDITEMW item = HeaderItemOf(*info, column == 0);
    const auto index =
        static_cast<int>(SendMessageW(m_header, HDM_INSERTITEMW, column, reinterpret_cast<LPARAM>(&item)));
    if (index < 0) {
        return -1;
    }
    // The entry goes where the header put its item, so the two stay parallel; columns pushed to
    // the right keep the sub-items they had.
    m_subItems.insert(m_subItems.begin() + index, (info->mask & LVCF_SUBITEM) != 0 ? info->iSubItem : index);
    ColumnsChanged();
    return index;
}

LRESULT ListView::SetColumn(int column, const LVCOLUMNW* info) {
    if (info == nullptr || column < 0 || column >= ColumnCount()) {
        return FALSE;
    }
    HDITEMW item = HeaderItemOf(*info, column == 0);
    // A call that changes only the text or width must not send the format HeaderItemOf filled in,
    // or the column would lose its alignment and image flag.
    if ((info->mask & LVCF_FMT) == 0 && (info->mask & LVCF_IMAGE) == 0) {
        item.mask &= ~HDI_FORMAT;
    }
    if (SendMessageW(m_header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item)) == 0) {
        return FALSE;
    }
    if ((info->mask & LVCF_SUBITEM) != 0) {
        m_subItems[column] = info->iSubItem;
    }
    ColumnsChanged();
    return TRUE;
}

LRESULT ListView::GetColumn(int column, LVCOLUMNW* info) const {
    if (info == nullptr || column < 0 || column >= ColumnCount()) {
        return FALSE;
    }
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_IMAGE | HDI_ORDER;
    if ((info->mask & LVCF_TEXT) != 0) {
        item.mask |= HDI_TEXT;
        item.pszText = info->pszText;
        item.cchTextMax = info->cchTextMax;
    }
    SendMessageW(m_header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    if ((info->mask & LVCF_FMT) != 0) {
        info->fmt = (item.fmt & HDF_JUSTIFYMASK) | ((item.fmt & HDF_IMAGE) != 0 ? LVCFMT_IMAGE : 0);
    }
    if ((info->mask & LVCF_WIDTH) != 0) {
        info->cx = item.cxy;
    }
    if ((info->mask & LVCF_SUBITEM) != 0) {
        info->iSubItem = m_subItems[column];
    }
    if ((info->mask & LVCF_IMAGE) != 0) {
        info->iImage = item.iImage;
    }
    if ((info->mask & LVCF_ORDER) != 0) {
        info->iOrder = item.iOrder;
    }
    return TRUE;
}

LRESULT ListView::DeleteColumn(int column) {
    // If the header refuses, m_subItems stays as it was.
    if (column < 0 || column >= ColumnCount() || SendMessageW(m_header, HDM_DELETEITEM, column, 0) == 0) {
        return FALSE;
    }
    m_subItems.erase(m_subItems.begin() + column);
    ColumnsChanged();
    return TRUE;
}

int ListView::GetColumnWidth(int column) const {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    return SendMessageW(m_header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item)) != 0 ? item.cxy : 0;
}

// Takes pixels or one of the two LVSCW_ codes. ColumnsChanged is not called here: it runs once the
// header reports HDN_ITEMCHANGEDW and OnHeaderNotify picks that up.
LRESULT ListView::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= ColumnCount()) {
        return FALSE;
    }
    if (width == LVSCW_AUTOSIZE) {
        const int subItem = m_subItems[column];
        width = 0;
        // Measures all rows, not just those in sight, and asks the parent for each callback text,
        // so the cost grows with the row count.
        for (int item = 0; item < Count(); ++item) {
            width = std::max(width, TextWidth(Text(item, subItem)));
        }
        // A widest text of 80 pixels gives 80 + 12 = 92, or 108 for sub-item 0 with 16-pixel small
        // icons and no state images.
        width += 2 * kCellMargin + (subItem == 0 ? StateIconWidth() + SmallIconWidth() : 0);
    } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
        wchar_t text[260] = {};
        HDITEMW heading{};
        heading.mask = HDI_TEXT;
        heading.pszText = text;
        heading.cchTextMax = 260;
        SendMessageW(m_header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&heading));
        width = TextWidth(text) + 2 * kCellMargin;
        const std::vector<ColumnPlace> places = Places();
        if (!places.empty() && places.back().column == column) {
            // The last column takes whatever room is left.
            RECT client;
            GetClientRect(m_hwnd, &client);
            width = std::max<int>(width, client.right + m_scrollX - places.back().left);
        }
    }
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // Negative widths other than the two codes end up as 0.
    item.cxy = std::max(0, width);
    return SendMessageW(m_header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
}

// Lists the columns from left to right as shown, not by index. m_scrollX is taken off the header's
// rectangles: 100 to 180 at a scroll of 30 becomes 70 to 150. The result is empty when there are
// no columns or the header gives no order.
std::vector<ListView::ColumnPlace> ListView::Places() const {
    std::vector<int> order(m_subItems.size());
    if (order.empty() || SendMessageW(m_header, HDM_GETORDERARRAY, order.size(),
                                      reinterpret_cast<LPARAM>(order.data())) == 0) {
        return {};
    }
    std::vector<ColumnPlace> places;
    places.reserve(order.size());
    for (int column : order) {
        RECT rect{};
        SendMessageW(m_header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rect));
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(m_header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
        places.push_back(ColumnPlace{column, m_subItems[column], item.fmt,
                                     static_cast<int>(rect.left) - m_scrollX,
                                     static_cast<int>(rect.right) - m_scrollX});
    }
    return places;
}

void ListView::ColumnsChanged() {
    const std::vector<ColumnPlace> places = Places();
    // The last place is the rightmost, and adding m_scrollX undoes the shift made in Places: 150 +
    // 30 = 180. SetScrollX clamps against this width.
    m_columnsWidth = places.empty() ? 0 : places.back().right + m_scrollX;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateScrollBars();
}

int ListView::TextWidth(std::wstring_view text) const {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    // The font outlives this call, so it has to leave the DC before the DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
}

LRESULT ListView::OnHeaderNotify(NMHDR* hdr) {
    if (hdr == nullptr || hdr->hwndFrom != m_header) {
        return 0;
    }
    // The parent hears what the header says, and may veto what can be vetoed.
    const LRESULT answer =
        SendMessageW(GetParent(m_hwnd), WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
    // The steps below run whatever the parent answered; its answer only goes back to the header.
    const auto* header = reinterpret_cast<NMHEADERW*>(hdr);
    switch (hdr->code) {
    case HDN_ITEMCLICKW:
        NotifyItem(LVN_COLUMNCLICK, -1, header->iItem, 0, 0, 0);
        break;
    case HDN_ITEMCHANGEDW:
        ColumnsChanged();
        break;
    case HDN_DIVIDERDBLCLICKW:
        SetColumnWidth(header->iItem, LVSCW_AUTOSIZE);
        break;
    default:
        break;
    }
    return answer;
}

} // namespace platform::controls
