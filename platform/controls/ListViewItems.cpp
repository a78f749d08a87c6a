/*
 * Keeps the rows and their contents: inserting, changing, reading and deleting them while the text
 * store m_texts, the selection count and the row indexes m_focus, m_mark and m_editItem stay in
 * step. A text or image is either stored or marked as a callback, in which case the parent is
 * asked when it is needed and may have its answer stored. Notifications run the parent's code,
 * which can delete rows, so several methods check Valid again after one. Replaced and released
 * texts leave unused bytes in the store, and CompactTexts rebuilds it once they outweigh the rest.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ControlWindow.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>

namespace platform::controls {

namespace {

// Texts the parent supplies are asked for with a buffer of this size.
constexpr int kDispInfoBuffer = 1024;

// The marker is a special pointer value, so the address is compared and nothing is read through
// it.
bool IsCallbackText(LPCWSTR text) {
    return text == LPSTR_TEXTCALLBACKW;
}

// A null pointer and the callback marker both become an empty view; measuring the marker as a
// string would read an invalid address.
std::wstring_view TextOf(LPCWSTR text) {
    return text != nullptr && !IsCallbackText(text) ? std::wstring_view(text) : std::wstring_view();
}

} // namespace

// Returns the characters copied without the terminator, for which one place is kept: a size of 5
// takes at most 4 characters. Stored text is copied straight from the store, while callback text
// goes through Text, which asks the parent.
int ListView::CopyText(int item, int subItem, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    size_t n = 0;
    if (Valid(item) && subItem >= 0 && !ListViewTexts::IsCallback(m_rows[item].texts, subItem)) {
        n = ListViewTexts::Get(m_rows[item].texts, subItem).CopyTo(buffer, static_cast<size_t>(size - 1));
    } else {
        const std::wstring asked = Text(item, subItem);
        n = std::min(asked.size(), static_cast<size_t>(size - 1));
        std::wmemcpy(buffer, asked.data(), n);
    }
    buffer[n] = L'\0';
    return static_cast<int>(n);
}

LRESULT ListView::NotifyItem(UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed,
                             POINT pt) {
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.iSubItem = subItem;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = changed;
    nm.ptAction = pt;
    nm.lParam = Valid(item) ? m_rows[item].lParam : 0;
    return Notify(m_hwnd, code, nm.hdr);
}

// The row is filled before the table is opened, so a text that cannot be stored for want of memory
// leaves the rows as they were. An index past the end appends: 10 in a list of 3 rows becomes 3.
LRESULT ListView::InsertItem(const LVITEMW* item) {
    if (item == nullptr || item->iSubItem != 0 || item->iItem < 0) {
        return -1;
    }
    Row row;
    if ((item->mask & LVIF_TEXT) != 0) {
        StoreText(row, 0, item->pszText);
    }
    if ((item->mask & LVIF_IMAGE) != 0) {
        row.image = item->iImage;
    }
    if ((item->mask & LVIF_PARAM) != 0) {
        row.lParam = item->lParam;
    }
    const int index = std::min(item->iItem, Count());
    OpenRows(index, 1);
    m_rows[index] = row;
    const UINT state = (item->mask & LVIF_STATE) != 0 ? item->state & item->stateMask : 0;
    if (state != 0) {
        // Set once the row is in the table, since SetRowState finds it by index.
        SetRowState(index, state, state);
    }
    RowsInserted(index);
    return index;
}

// Opens the place for all the rows at once, so those behind are shifted a single time, and sends
// one LVN_INSERTITEM, for the first row. The test against INT_MAX - Count() keeps the new total
// within an int without overflowing itself.
LRESULT ListView::InsertRows(const LVROWSW* rows) {
    if (rows == nullptr || rows->iItem < 0 || rows->cRows <= 0 || rows->cRows > INT_MAX - Count() ||
        rows->cSubItems < 0 || ((rows->mask & LVIF_TEXT) != 0 && rows->pszTexts == nullptr) ||
        ((rows->mask & LVIF_IMAGE) != 0 && rows->piImages == nullptr) ||
        ((rows->mask & LVIF_PARAM) != 0 && rows->plParams == nullptr)) {
        return -1;
    }
    const int index = std::min(rows->iItem, Count());
    OpenRows(index, rows->cRows);
    LPCWSTR text = rows->pszTexts;
    for (int i = 0; i < rows->cRows; ++i) {
        Row& row = m_rows[static_cast<size_t>(index + i)];
        if ((rows->mask & LVIF_TEXT) != 0) {
            // The texts of all rows follow one another, each with its terminator. With two
            // sub-items, "a\0b\0c\0d\0" gives the first row "a\0b\0" and the second "c\0d\0"; the
            // terminators are part of what is added, as they separate the sub-items.
            const LPCWSTR first = text;
            for (int subItem = 0; subItem < rows->cSubItems; ++subItem) {
                text += std::wcslen(text) + 1;
            }
            row.texts = m_texts.Add(std::wstring_view(first, static_cast<size_t>(text - first)));
        }
        if ((rows->mask & LVIF_IMAGE) != 0) {
            row.image = rows->piImages[i];
        }
        if ((rows->mask & LVIF_PARAM) != 0) {
            row.lParam = rows->plParams[i];
        }
    }
    RowsInserted(index);
    return index;
}

// Indexes at or behind the opening move with their rows: two rows inserted at 3 take a focus of 3
// to 5 and leave 2 alone. An unset index of -1 stays, because index is not negative.
void ListView::OpenRows(int index, int count) {
    m_rows.Insert(static_cast<size_t>(index), static_cast<size_t>(count));
    for (int* shifted : {&m_focus, &m_mark, &m_editItem}) {
        *shifted += *shifted >= index ? count : 0;
    }
}

void ListView::RowsInserted(int index) {
    NotifyItem(LVN_INSERTITEM, index, 0, 0, 0, 0);
    // The extra row is the one partly visible at the bottom. With m_top 10 and 20 rows a page, an
    // insertion at 30 repaints and one at 31 does not.
    if (index < m_top + CountPerPage() + 1) {
        RECT below = ListArea();
        below.top = std::max(below.top, RowTop(index));
        InvalidateRect(m_hwnd, &below, TRUE);
    }
    ScrollBarsLater();
}

// The callback mark is written either way, so an ordinary text clears the mark an earlier one
// left.
void ListView::StoreText(Row& row, int subItem, LPCWSTR text) {
    m_texts.Set(row.texts, subItem, TextOf(text));
    ListViewTexts::SetCallback(row.texts, subItem, IsCallbackText(text));
}

void ListView::CompactTexts() {
    // Below this many bytes left behind, a fresh store would cost more than it gives back.
    constexpr size_t kLeastWorthCompacting = 64 * 1024;
    // With 100 KB unused, a store holding 80 KB is rebuilt and one holding 300 KB waits, which
    // keeps copying in proportion to the bytes given up. Rebuilding replaces the records of all
    // rows, so callers do it after their last use of one.
    if (m_texts.Unused() < kLeastWorthCompacting || m_texts.Unused() < m_texts.Held()) {
        return;
    }
    // The rows take their new places only once every text has one: memory running out half way
    // leaves them where they were, in a store that is only larger than it needs to be.
    try {
        ListViewTexts fresh;
        std::vector<ListViewTexts::Record> moved;
        moved.reserve(m_rows.size());
        for (const Row& row : m_rows) {
            moved.push_back(fresh.Copy(row.texts));
        }
        for (size_t i = 0; i < moved.size(); ++i) {
            m_rows[i].texts = moved[i];
        }
        m_texts = std::move(fresh);
    } catch (const std::bad_alloc&) {
    }
}

LRESULT ListView::SetItem(const LVITEMW* item) {
    if (item == nullptr || !Valid(item->iItem) || item->iSubItem < 0) {
        return FALSE;
    }
    const int index = item->iItem;
    // Sub-items have nothing but text here; other mask bits are ignored, and the parent gets no
    // change notifications for them.
    if (item->iSubItem > 0) {
        if ((item->mask & LVIF_TEXT) != 0) {
            StoreText(m_rows[index], item->iSubItem, item->pszText);
            InvalidateItem(index);
            CompactTexts();
        }
        return TRUE;
    }
    const UINT changed = item->mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM);
    if (changed != 0) {
        // A nonzero answer refuses the whole call, a state change in the same item included. The
        // row is looked up after this, since the parent's handler may have moved or deleted rows.
        if (NotifyItem(LVN_ITEMCHANGING, index, 0, 0, 0, changed) != 0 || !Valid(index)) {
            return FALSE;
        }
        Row& row = m_rows[index];
        if ((changed & LVIF_TEXT) != 0) {
            StoreText(row, 0, item->pszText);
        }
        if ((changed & LVIF_IMAGE) != 0) {
            row.image = item->iImage;
        }
        if ((changed & LVIF_PARAM) != 0) {
            row.lParam = item->lParam;
        }
        NotifyItem(LVN_ITEMCHANGED, index, 0, 0, 0, changed);
        InvalidateItem(index);
        CompactTexts();
    }
    if ((item->mask & LVIF_STATE) != 0) {
        return SetRowState(index, item->state, item->stateMask);
    }
    return TRUE;
}

// The row comes from the argument and source->iItem is ignored. Going through SetItem gives a
// change of sub-item 0 its notifications.
LRESULT ListView::SetItemText(int item, const LVITEMW* source) {
    if (source == nullptr) {
        return FALSE;
    }
    LVITEMW text{};
    text.mask = LVIF_TEXT;
    text.iItem = item;
    text.iSubItem = source->iSubItem;
    text.pszText = source->pszText;
    return SetItem(&text);
}

std::wstring ListView::Text(int item, int subItem) {
    if (!Valid(item) || subItem < 0) {
        return {};
    }
    if (!ListViewTexts::IsCallback(m_rows[item].texts, subItem)) {
        return ListViewTexts::Get(m_rows[item].texts, subItem).Str();
    }
    // Zeroed, so a parent that does not answer yields an empty text.
    wchar_t buffer[kDispInfoBuffer] = {};
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = item;
    info.item.iSubItem = subItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = kDispInfoBuffer;
    info.item.lParam = m_rows[item].lParam;
    Notify(m_hwnd, LVN_GETDISPINFOW, info.hdr);
    // The parent may answer with a text of its own instead of filling the buffer.
    std::wstring text(TextOf(info.item.pszText));
    // The parent asked for its answer to be kept: storing it clears the callback mark, and later
    // reads no longer ask.
    if ((info.item.mask & LVIF_DI_SETITEM) != 0 && Valid(item)) {
        StoreText(m_rows[item], subItem, text.c_str());
        CompactTexts();
    }
    return text;
}

int ListView::Image(int item) {
    if (!Valid(item) || m_rows[item].image != I_IMAGECALLBACK) {
        return Valid(item) ? m_rows[item].image : I_IMAGENONE;
    }
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = item;
    // The answer when the parent gives none: no image.
    info.item.iImage = I_IMAGENONE;
    info.item.lParam = m_rows[item].lParam;
    Notify(m_hwnd, LVN_GETDISPINFOW, info.hdr);
    if ((info.item.mask & LVIF_DI_SETITEM) != 0 && Valid(item)) {
        m_rows[item].image = info.item.iImage;
    }
    return info.item.iImage;
}

LRESULT ListView::GetItem(LVITEMW* item) {
    if (item == nullptr || !Valid(item->iItem) || item->iSubItem < 0) {
        return FALSE;
    }
    // Good only until CopyText, which may run the parent's code; the fields below look the row up
    // again.
    const Row& row = m_rows[item->iItem];
    if ((item->mask & LVIF_TEXT) != 0) {
        // The caller wants the marker itself rather than a text the parent would have to supply.
        if ((item->mask & LVIF_NORECOMPUTE) != 0 && ListViewTexts::IsCallback(row.texts, item->iSubItem)) {
            item->pszText = LPSTR_TEXTCALLBACKW;
        } else {
            CopyText(item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
        }
    }
    if (!Valid(item->iItem)) {
        return FALSE; // the parent deleted the row while it gave the text
    }
    if ((item->mask & LVIF_IMAGE) != 0) {
        item->iImage = item->iSubItem == 0 ? Image(item->iItem) : I_IMAGENONE;
    }
    if ((item->mask & LVIF_PARAM) != 0) {
        item->lParam = m_rows[item->iItem].lParam;
    }
    if ((item->mask & LVIF_STATE) != 0) {
        item->state = m_rows[item->iItem].state & item->stateMask;
    }
    if ((item->mask & LVIF_INDENT) != 0) {
        item->iIndent = 0;
    }
    return TRUE;
}

LRESULT ListView::GetItemText(int item, LVITEMW* target) {
    if (target == nullptr || !Valid(item)) {
        return 0;
    }
    return CopyText(item, target->iSubItem, target->pszText, target->cchTextMax);
}

LRESULT ListView::DeleteItem(int item) {
    if (!Valid(item)) {
        return FALSE;
    }
    // The edit ends while its index still names this row, before anything is moved.
    if (m_editItem == item) {
        EndLabelEdit(false);
    }
    // Sent while the row is still there, so the parent can use its lParam to free what belongs to
    // it.
    NotifyItem(LVN_DELETEITEM, item, 0, 0, 0, 0);
    if (!Valid(item)) {
        return FALSE;
    }
    // The count and the text record are settled before the erase, which takes the state and the
    // record with it.
    m_selected -= (m_rows[item].state & LVIS_SELECTED) != 0 ? 1 : 0;
    m_texts.Release(m_rows[item].texts);
    m_rows.Erase(static_cast<size_t>(item));
    // Deleting row 3 turns a focus of 3 into -1 and one of 5 into 4, and leaves 2 alone.
    for (int* shifted : {&m_focus, &m_mark}) {
        *shifted = *shifted == item ? -1 : *shifted - (*shifted > item ? 1 : 0);
    }
    if (m_editItem > item) {
        --m_editItem;
    }
    RECT below = ListArea();
    below.top = std::max(below.top, RowTop(item));
    InvalidateRect(m_hwnd, &below, TRUE);
    SetTopIndex(m_top);
    ScrollBarsLater();
    CompactTexts();
    return TRUE;
}

LRESULT ListView::DeleteAllItems() {
    EndLabelEdit(false);
    // A nonzero answer to LVN_DELETEALLITEMS spares the parent a notification for each row.
    if (!m_rows.empty() && NotifyItem(LVN_DELETEALLITEMS, -1, 0, 0, 0, 0) == 0) {
        // From the last row up, so each notification sees the count and index as they are.
        for (int item = Count() - 1; item >= 0; item = std::min(item - 1, Count() - 1)) {
            NotifyItem(LVN_DELETEITEM, item, 0, 0, 0, 0);
            // The handler may have deleted rows itself. If it leaves 5 rows while item is 9,
            // nothing is erased here and the loop goes on at min(8, 4) = 4.
            if (Valid(item)) {
                m_rows.Erase(static_cast<size_t>(item));
            }
        }
    }
    m_rows.Clear();
    m_texts.Reset(); // no row holds a text any more
    m_focus = -1;
    m_mark = -1;
    m_selected = 0;
    m_top = 0;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateScrollBars();
    return TRUE;
}

} // namespace platform::controls
