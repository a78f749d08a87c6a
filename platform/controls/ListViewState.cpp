/*
 * Changes, queries, sorts and searches the rows. State changes go through SetRowState, which sends
 * LVN_ITEMCHANGING, keeps m_selected and m_focus in step with the rows' state bits, and then sends
 * LVN_ITEMCHANGED. Both sorts work out an order in an array beside the rows and hand it to
 * Reorder, which moves the rows and carries the mark and the focus along. Handlers and comparisons
 * run in the middle of this work and may change the list, so what was read before them is checked
 * or read again.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ListViewRadixSort.h"

#include "platform/base/TextCodec.h"

#include <algorithm>
#include <bit>

namespace platform::controls {

namespace {

// Case-insensitive; a prefix when partial, else the whole text.
template <class Text> bool TextMatches(const Text& text, std::wstring_view wanted, bool partial) {
    // The lengths are tested first so that the loop cannot read past the end of the text. An empty
    // prefix matches every text.
    if (text.size() < wanted.size() || (!partial && text.size() != wanted.size())) {
        return false;
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (text[i] != wanted[i] && platform::text::ToLower(text[i]) != platform::text::ToLower(wanted[i])) {
            return false;
        }
    }
    return true;
}

// A row's sort key beside the row's index.
struct KeyedRow {
    ULONGLONG key;
    int index;
};

} // namespace

bool ListView::SetState(int item, UINT state, UINT mask) {
    if (item == -1) {
        for (int each = 0; each < Count(); ++each) {
            SetRowState(each, state, mask);
        }
        return true;
    }
    return Valid(item) && SetRowState(item, state, mask);
}

bool ListView::SetRowState(int item, UINT state, UINT mask) {
    const UINT old = m_rows[item].state;
    // Bits outside the mask stay as they are: a focused and selected row (3) given state 0 under
    // mask 2 keeps 1, the focus.
    const UINT next = (old & ~mask) | (state & mask);
    if (next == old) {
        return true;
    }
    // A non-zero answer refuses the change. The handler may also have removed rows, so the index
    // is checked again before it is used.
    if (NotifyItem(LVN_ITEMCHANGING, item, 0, next, old, LVIF_STATE) != 0 || !Valid(item)) {
        return false;
    }
    const UINT gained = next & ~old;
    // The row that had the focus gives it up in a nested call with notifications of its own.
    // Unless refused, that call leaves m_focus at -1, and this one sets it further down.
    if ((gained & LVIS_FOCUSED) != 0 && m_focus >= 0 && m_focus != item) {
        SetRowState(m_focus, 0, LVIS_FOCUSED);
    }
    if ((gained & LVIS_SELECTED) != 0 && (Style() & LVS_SINGLESEL) != 0) {
        for (int other = GetNextItem(-1, LVNI_SELECTED); other >= 0;
             other = GetNextItem(other, LVNI_SELECTED)) {
            if (other != item) {
                SetRowState(other, 0, LVIS_SELECTED);
            }
        }
    }
    if (!Valid(item)) {
        return false;
    }
    // The state is read afresh, because the handlers and nested calls above may have changed it.
    // m_selected must be counted against the state that is really overwritten, not against `old`.
    Row& row = m_rows[item];
    const UINT before = row.state;
    row.state = (before & ~mask) | (state & mask);
    if ((row.state & LVIS_SELECTED) != (before & LVIS_SELECTED)) {
        m_selected += (row.state & LVIS_SELECTED) != 0 ? 1 : -1;
    }
    if ((row.state & LVIS_FOCUSED) != 0) {
        m_focus = item;
    } else if (m_focus == item) {
        m_focus = -1;
    }
    NotifyItem(LVN_ITEMCHANGED, item, 0, row.state, before, LVIF_STATE);
    InvalidateItem(item);
    return true;
}

UINT ListView::GetState(int item, UINT mask) const {
    return Valid(item) ? m_rows[item].state & mask : 0;
}

int ListView::GetNextItem(int start, UINT flags) const {
    const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    // The LVNI_ flags for these four states have the values of the matching LVIS_ bits, so they
    // test the state directly. When none is asked for, every row matches.
    const auto matches = [&](int item) { return (m_rows[item].state & wanted) == wanted; };
    if ((flags & (LVNI_TOLEFT | LVNI_TORIGHT)) != 0) {
        return -1; // report rows have no neighbours across
    }
    if ((flags & LVNI_ABOVE) != 0) {
        for (int item = std::min(start, Count()) - 1; item >= 0; --item) {
            if (matches(item)) {
                return item;
            }
        }
        return -1;
    }
    // m_focus answers this without a scan. The focus asked for together with another state still
    // takes the loop below.
    if (wanted == LVNI_FOCUSED) {
        return m_focus > start ? m_focus : -1;
    }
    // Spares loops over the selection a walk to the end of a long list once nothing is selected.
    if ((wanted & LVNI_SELECTED) != 0 && m_selected == 0) {
        return -1;
    }
    for (int item = std::max(start + 1, 0); item < Count(); ++item) {
        if (matches(item)) {
            return item;
        }
    }
    return -1;
}

// Rows already selected inside the range are left alone, so they send no notifications: going from
// rows 2 to 4 to rows 3 to 6 clears 2, then selects 5 and 6.
void ListView::SelectRange(int from, int to) {
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    for (int other = GetNextItem(-1, LVNI_SELECTED); other >= 0; other = GetNextItem(other, LVNI_SELECTED)) {
        if (other < low || other > high) {
            SetRowState(other, 0, LVIS_SELECTED);
        }
    }
    for (int item = std::max(low, 0); item <= high && item < Count(); ++item) {
        SetRowState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// With -1 the range holds no row, so this clears the selection.
void ListView::SelectOnly(int item) {
    SelectRange(item, item);
}

void ListView::SetFocusItem(int item) {
    if (Valid(item)) {
        SetRowState(item, LVIS_FOCUSED, LVIS_FOCUSED);
    }
}

LRESULT ListView::SortItems(LPARAM lParamSort, PFNLVCOMPARE compare, bool byIndex) {
    if (compare == nullptr) {
        return FALSE;
    }
    EndLabelEdit(false);
    // Each row's item data (or index) sits beside its index, so that the comparisons read them in
    // sequence rather than reaching into the rows; the rows stay where they are while the
    // comparison runs, so a comparison by index may read them, and move once the order is known.
    LargeVector<KeyedRow> keyed(m_rows.size());
    for (int i = 0; i < Count(); ++i) {
        const LPARAM value = byIndex ? i : m_rows[static_cast<size_t>(i)].lParam;
        keyed[static_cast<size_t>(i)] = KeyedRow{static_cast<ULONGLONG>(value), i};
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const KeyedRow& a, const KeyedRow& b) {
        return compare(static_cast<LPARAM>(a.key), static_cast<LPARAM>(b.key), lParamSort) < 0;
    });
    if (keyed.size() == m_rows.size()) { // else the comparison changed the list, whose order this is not
        Reorder([&](size_t at) { return static_cast<size_t>(keyed[at].index); });
    }
    return TRUE;
}

LRESULT ListView::SortItemsByKey(size_t count, const ULONGLONG* keys) {
    if (keys == nullptr) {
        return FALSE;
    }
    // Only the bits in which the keys differ are sorted by.
    ULONGLONG shared = ~ULONGLONG{0};
    ULONGLONG seen = 0;
    for (const Row& row : m_rows) {
        // Each row's item data is its index into `keys`. All are checked before anything moves, so
        // a FALSE leaves the order and any label edit as they were.
        if (row.lParam < 0 || static_cast<ULONGLONG>(row.lParam) >= count) {
            return FALSE;
        }
        shared &= keys[row.lParam];
        seen |= keys[row.lParam];
    }
    // The bits set in some keys but not in all. Keys 0x1200, 0x1300 and 0x1600 give shared 0x1200
    // and seen 0x1700, so varying is 0x500, low is 8 and bits is 3: one pass. Keys that are all
    // equal give 0 bits, and the rows keep their order.
    const ULONGLONG varying = shared ^ seen;
    const int low = varying != 0 ? std::countr_zero(varying) : 0;
    const int bits = varying != 0 ? 64 - std::countl_zero(varying) - low : 0;
    const auto keyOf = [&](size_t i) { return keys[m_rows[i].lParam] >> low; };
    const auto digitOf = [](ULONGLONG key, int shift) {
        return static_cast<size_t>(key >> shift) & (kRadixDigits - 1);
    };
    EndLabelEdit(false);
    if (bits <= 32) {
        // The bits that differ go above the row's index in one word, which halves what each pass
        // moves.
        LargeVector<ULONGLONG> packed(m_rows.size());
        for (size_t i = 0; i < packed.size(); ++i) {
            // Bits shifted off the top are ones that all the keys share, since those that differ
            // fit in 32. The index is below the row count, an int, and so fits in the low half.
            packed[i] = (keyOf(i) << 32) | i;
        }
        // The last digit may reach above `bits`, but only into bits that are the same in each
        // entry, which cannot disturb the order. This holds for the wider sort below too.
        RadixSort(std::span(packed), bits,
                  [&](ULONGLONG entry, int shift) { return digitOf(entry, 32 + shift); });
        Reorder([&](size_t at) { return static_cast<size_t>(packed[at] & 0xFFFFFFFF); });
        return TRUE;
    }
    LargeVector<KeyedRow> keyed(m_rows.size());
    for (size_t i = 0; i < keyed.size(); ++i) {
        keyed[i] = KeyedRow{keyOf(i), static_cast<int>(i)};
    }
    RadixSort(std::span(keyed), bits,
              [&](const KeyedRow& row, int shift) { return digitOf(row.key, shift); });
    Reorder([&](size_t at) { return static_cast<size_t>(keyed[at].index); });
    return TRUE;
}

// oldIndex is asked twice for each place, while the rows move and again afterwards, so it must
// answer from the sort's own array and never from m_rows. m_selected needs no change, as the state
// bits travel with their rows.
template <class OldIndex> void ListView::Reorder(OldIndex oldIndex) {
    m_rows.Permute(oldIndex);
    // The mark and the focus go where their rows went.
    int mark = -1;
    // A mark or focus of -1 equals no old index, so it stays -1.
    int focus = -1;
    for (size_t at = 0; at < m_rows.size(); ++at) {
        const auto old = static_cast<int>(oldIndex(at));
        mark = old == m_mark ? static_cast<int>(at) : mark;
        focus = old == m_focus ? static_cast<int>(at) : focus;
    }
    m_mark = mark;
    m_focus = focus;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

LRESULT ListView::FindItem(int start, const LVFINDINFOW* find) {
    if (find == nullptr) {
        return -1;
    }
    const bool byText = (find->flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING)) != 0;
    const bool partial = (find->flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) != 0;
    const std::wstring_view wanted =
        find->psz != nullptr ? std::wstring_view(find->psz) : std::wstring_view();
    const auto matches = [&](int item) {
        // Item data goes first: with LVFI_PARAM set, the text flags are not looked at.
        if ((find->flags & LVFI_PARAM) != 0) {
            return m_rows[item].lParam == find->lParam;
        }
        if (!byText) {
            return false;
        }
        // A stored text is compared where it lies, without making a string of it; a callback text
        // is not read from the record but through Text().
        if (!ListViewTexts::IsCallback(m_rows[item].texts, 0)) {
            return TextMatches(ListViewTexts::Get(m_rows[item].texts, 0), wanted, partial);
        }
        return TextMatches(Text(item, 0), wanted, partial);
    };
    const int first = std::max(start + 1, 0);
    for (int item = first; item < Count(); ++item) {
        if (matches(item)) {
            return item;
        }
    }
    if ((find->flags & LVFI_WRAP) != 0) {
        // Covers the rows passed over at first, `start` among them: from start 4 the search takes
        // rows 5 to the end, then 0 to 4.
        for (int item = 0; item < std::min(first, Count()); ++item) {
            if (matches(item)) {
                return item;
            }
        }
    }
    return -1;
}

} // namespace platform::controls
