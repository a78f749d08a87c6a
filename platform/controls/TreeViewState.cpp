/*
 * Changes which items are expanded, selected or highlighted, and works out the rows and scroll
 * position that follow. Changed only marks the row list stale and asks for a repaint; Rows
 * rebuilds the list when it is next needed, renumbers the items and pulls m_top back into range.
 * Expand and Select can call each other, when a collapse hides the caret and through
 * EnsureVisible. Their notifications run the parent's code, which may delete items, so indices are
 * checked again with Valid.
 */
#include "platform/controls/TreeView.h"

#include <algorithm>

namespace platform::controls {

LRESULT TreeView::Expand(Index index, UINT action) {
    Node& node = m_nodes[index];
    const bool expanded = (node.state & TVIS_EXPANDED) != 0;
    bool want = expanded;
    switch (action & TVE_ACTIONMASK) {
    case TVE_EXPAND:
        want = true;
        break;
    case TVE_COLLAPSE:
        want = false;
        break;
    case TVE_TOGGLE:
        want = !expanded;
        break;
    default:
        return FALSE;
    }
    // A reset counts only together with a collapse, but it goes ahead on an item already
    // collapsed, to delete its children.
    const bool reset = (action & TVE_COLLAPSERESET) != 0 && !want;
    if (want == expanded && !reset) {
        return FALSE;
    }
    if (want && !HasChildren(index)) {
        return FALSE;
    }
    if (want != expanded) {
        // A nonzero answer refuses the change. The handler may alter the tree, so the node is
        // looked up anew below instead of through the earlier reference.
        if (Notify(TVN_ITEMEXPANDINGW, want ? TVE_EXPAND : TVE_COLLAPSE, kNone, index) != 0 ||
            !Valid(index)) {
            return FALSE;
        }
        Node& changed = m_nodes[index];
        changed.state =
            want ? changed.state | TVIS_EXPANDED | TVIS_EXPANDEDONCE : changed.state & ~TVIS_EXPANDED;
        // Comes before Select, which scrolls by row numbers and would otherwise use those from
        // before the collapse.
        Changed(true);
        // A caret hidden by the collapse comes up to the item that hid it.
        if (!want && m_caret != kNone && m_caret != index) {
            Index up = m_nodes[m_caret].parent;
            while (up != kRoot && up != index) {
                up = m_nodes[up].parent;
            }
            if (up == index) {
                Select(index, TVC_UNKNOWN);
            }
        }
    }
    if (reset && Valid(index)) {
        DeleteChildren(index);
        m_nodes[index].state &= ~TVIS_EXPANDEDONCE;
    }
    // Resetting an item that was already collapsed sends no notification.
    if (want != expanded && Valid(index)) {
        Notify(TVN_ITEMEXPANDEDW, want ? TVE_EXPAND : TVE_COLLAPSE, kNone, index);
    }
    return TRUE;
}

// Returns false, leaving the caret where it was, when the parent refuses or the new item is gone
// after the question. Choosing the caret item again just brings it into view.
bool TreeView::Select(Index index, UINT cause) {
    if (index == m_caret) {
        if (index != kNone) {
            EnsureVisible(index);
        }
        return true;
    }
    const Index old = m_caret;
    if (Notify(TVN_SELCHANGINGW, cause, old, index) != 0) {
        return false;
    }
    if (index != kNone && !Valid(index)) {
        return false; // the parent deleted it while it was asked
    }
    if (Valid(old)) {
        m_nodes[old].state &= ~TVIS_SELECTED;
    }
    m_caret = index;
    if (index != kNone) {
        m_nodes[index].state |= TVIS_SELECTED;
        EnsureVisible(index);
    }
    Changed(false);
    Notify(TVN_SELCHANGEDW, cause, old, index);
    return true;
}

// An index that is not valid simply clears the highlight.
void TreeView::SetDropHighlight(Index index) {
    if (Valid(m_drop)) {
        m_nodes[m_drop].state &= ~TVIS_DROPHILITED;
    }
    m_drop = index;
    if (Valid(index)) {
        m_nodes[index].state |= TVIS_DROPHILITED;
    }
    Changed(false);
}

void TreeView::Changed(bool rows) {
    if (rows) {
        m_rowsStale = true;
        m_scrollStale = true;
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

const std::vector<TreeView::Index>& TreeView::Rows() {
    if (!m_rowsStale) {
        return m_rows;
    }
    // Items that drop out of the list must not keep an old number: EnsureVisible takes a negative
    // row as hidden.
    for (const Index each : m_rows) {
        m_nodes[each].row = -1;
    }
    m_rows.clear();
    // Depth first through the expanded items; a child is pushed before its later siblings.
    std::vector<Index> pending;
    // Walking back from the last child leaves the first on top of the stack. With an expanded A
    // holding B and C, and D after A, the rows come out as A, B, C, D.
    for (Index child = m_nodes[kRoot].last; child != kNone; child = m_nodes[child].prev) {
        pending.push_back(child);
    }
    while (!pending.empty()) {
        const Index each = pending.back();
        pending.pop_back();
        m_nodes[each].row = static_cast<int>(m_rows.size());
        m_rows.push_back(each);
        if ((m_nodes[each].state & TVIS_EXPANDED) != 0) {
            for (Index child = m_nodes[each].last; child != kNone; child = m_nodes[child].prev) {
                pending.push_back(child);
            }
        }
    }
    m_rowsStale = false;
    // ClampTop counts m_rows, so it has to wait until the list is complete.
    m_top = ClampTop(m_top);
    return m_rows;
}

int TreeView::RowOf(Index index) {
    Rows();
    return m_nodes[index].row;
}

int TreeView::Level(Index index) const {
    int level = 0;
    for (Index up = m_nodes[index].parent; up != kRoot; up = m_nodes[up].parent) {
        ++level;
    }
    return level;
}

// Looks at the ancestors alone; an item scrolled out of view still counts as shown.
bool TreeView::Shown(Index index) const {
    for (Index up = m_nodes[index].parent; up != kRoot; up = m_nodes[up].parent) {
        if ((m_nodes[up].state & TVIS_EXPANDED) == 0) {
            return false;
        }
    }
    return true;
}

void TreeView::EnsureVisible(Index index) {
    // The chain is read in full before Expand runs handlers that may alter it, then opened from
    // the outermost item inwards.
    std::vector<Index> collapsed;
    for (Index up = m_nodes[index].parent; up != kRoot; up = m_nodes[up].parent) {
        if ((m_nodes[up].state & TVIS_EXPANDED) == 0) {
            collapsed.push_back(up);
        }
    }
    for (auto it = collapsed.rbegin(); it != collapsed.rend(); ++it) {
        if (Valid(*it)) {
            Expand(*it, TVE_EXPAND);
        }
    }
    if (!Valid(index)) {
        return;
    }
    const int row = RowOf(index);
    if (row < 0) {
        return;
    }
    // At least 1, or a window lower than one row would scroll past the item. With 10 rows a page
    // and m_top 5, row 20 gives top 11 and becomes the last full row.
    const int perPage = std::max(1, VisibleCount());
    if (row < m_top) {
        SetTop(row);
    } else if (row >= m_top + perPage) {
        SetTop(row - perPage + 1);
    }
}

// The page's size is only asked for when the top is below the first row, so that a tree nobody
// scrolled measures nothing.
int TreeView::ClampTop(int top) const {
    // With 20 rows and 8 visible the largest top is 12; when the rows fit, it is 0.
    return top <= 0 ? 0 : std::min(top, std::max(0, static_cast<int>(m_rows.size()) - VisibleCount()));
}

// Callers may pass values out of range, such as m_top - 1 at the first row. The list is refreshed
// first because ClampTop takes m_rows as it stands.
void TreeView::SetTop(int top) {
    Rows();
    top = ClampTop(top);
    if (top != m_top) {
        m_top = top;
        m_scrollStale = true;
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

int TreeView::VisibleCount() const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    return std::max(0, static_cast<int>(client.bottom - client.top) / ItemHeight());
}

} // namespace platform::controls
