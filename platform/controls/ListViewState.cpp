#include "platform/controls/ListView.h"

#include "platform/kernel/StringFunctions.h"

#include <algorithm>

namespace platform::controls {

namespace {

wchar_t Lower(wchar_t c) {
    return static_cast<wchar_t>(
        reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
}

// Case-insensitive; a prefix when partial, else the whole text.
bool TextMatches(std::wstring_view text, std::wstring_view wanted, bool partial) {
    if (text.size() < wanted.size() || (!partial && text.size() != wanted.size())) {
        return false;
    }
    return std::equal(wanted.begin(), wanted.end(), text.begin(),
                      [](wchar_t a, wchar_t b) { return a == b || Lower(a) == Lower(b); });
}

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
    const UINT next = (old & ~mask) | (state & mask);
    if (next == old) {
        return true;
    }
    if (NotifyItem(LVN_ITEMCHANGING, item, 0, next, old, LVIF_STATE) != 0 || !Valid(item)) {
        return false;
    }
    const UINT gained = next & ~old;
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
    if (wanted == LVNI_FOCUSED) {
        return m_focus > start ? m_focus : -1;
    }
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
    // Each row's key sits beside its index, so that the comparisons read the keys in sequence
    // rather than reaching into the rows; the rows stay where they are while the comparison runs,
    // so a comparison by index may read them, and move once the order is known.
    struct Key {
        LPARAM value;
        int index;
    };
    std::vector<Key> order(m_rows.size());
    for (int i = 0; i < Count(); ++i) {
        order[static_cast<size_t>(i)] = Key{byIndex ? i : m_rows[static_cast<size_t>(i)].lParam, i};
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](const Key& a, const Key& b) { return compare(a.value, b.value, lParamSort) < 0; });
    // The rows move into their places in turn, cycle by cycle, without a second array of rows.
    std::vector<bool> placed(order.size());
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start]) {
            continue;
        }
        Row held = std::move(m_rows[start]);
        size_t at = start;
        while (static_cast<size_t>(order[at].index) != start) {
            const auto from = static_cast<size_t>(order[at].index);
            m_rows[at] = std::move(m_rows[from]);
            placed[at] = true;
            at = from;
        }
        m_rows[at] = std::move(held);
        placed[at] = true;
    }
    const auto mark =
        std::find_if(order.begin(), order.end(), [this](const Key& key) { return key.index == m_mark; });
    m_mark = mark != order.end() ? static_cast<int>(mark - order.begin()) : -1;
    m_focus = -1;
    for (int item = 0; item < Count(); ++item) {
        if ((m_rows[item].state & LVIS_FOCUSED) != 0) {
            m_focus = item;
            break;
        }
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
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
        if ((find->flags & LVFI_PARAM) != 0) {
            return m_rows[item].lParam == find->lParam;
        }
        if (!byText) {
            return false;
        }
        if (!m_rows[item].texts.IsCallback(0)) {
            return TextMatches(m_rows[item].texts.Get(0), wanted, partial);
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
        for (int item = 0; item < std::min(first, Count()); ++item) {
            if (matches(item)) {
                return item;
            }
        }
    }
    return -1;
}

} // namespace platform::controls
