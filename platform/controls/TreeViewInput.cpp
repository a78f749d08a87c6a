/*
 * Turns keys, typed characters and mouse buttons into selection and expansion. The parent window
 * is told of most input first and can often stop the default action by a nonzero answer. It may
 * also delete items while it is told, so an index found earlier is checked with Valid before it is
 * used again.
 */
#include "platform/controls/TreeView.h"

#include "platform/controls/ControlWindow.h"

#include <algorithm>

namespace platform::controls {

void TreeView::OnKeyDown(BYTE vk) {
    NMTVKEYDOWN key{};
    key.wVKey = vk;
    if (controls::Notify(m_hwnd, TVN_KEYDOWN, key.hdr) != 0) {
        return;
    }
    // Read after the notification, whose handler may have moved the selection.
    const Index caret = m_caret;
    switch (vk) {
    case VK_ADD:
        if (Valid(caret)) {
            Expand(caret, TVE_EXPAND);
        }
        return;
    case VK_SUBTRACT:
        if (Valid(caret)) {
            Expand(caret, TVE_COLLAPSE);
        }
        return;
    case VK_MULTIPLY:
        if (Valid(caret)) {
            ExpandAll(caret);
        }
        return;
    case VK_LEFT:
        // A first press folds the item; on a folded one it goes up to the parent.
        if (Valid(caret) && (m_nodes[caret].state & TVIS_EXPANDED) != 0) {
            Expand(caret, TVE_COLLAPSE);
            return;
        }
        break;
    case VK_RIGHT:
        if (Valid(caret) && (m_nodes[caret].state & TVIS_EXPANDED) == 0) {
            Expand(caret, TVE_EXPAND);
            return;
        }
        // An expanded item goes on to KeyTarget, which picks its first child.
        break;
    case VK_RETURN: {
        NMHDR hdr{};
        controls::Notify(m_hwnd, NM_RETURN, hdr);
        return;
    }
    default:
        break;
    }
    const Index target = KeyTarget(vk);
    if (target != kNone) {
        Select(target, TVC_BYKEYBOARD);
    }
}

TreeView::Index TreeView::KeyTarget(BYTE vk) {
    const auto& rows = Rows();
    if (rows.empty()) {
        return kNone;
    }
    const int lastRow = static_cast<int>(rows.size()) - 1;
    const int row = Valid(m_caret) ? RowOf(m_caret) : -1;
    // At least 1, so that page - 1 below cannot go negative and reverse the direction.
    const int page = std::max(1, VisibleCount());
    if (row < 0) {
        return vk == VK_END ? rows[lastRow] : rows[0];
    }
    switch (vk) {
    case VK_UP:
        return rows[std::max(row - 1, 0)];
    case VK_DOWN:
        return rows[std::min(row + 1, lastRow)];
    case VK_HOME:
        return rows[0];
    case VK_END:
        return rows[lastRow];
    case VK_PRIOR:
        // One row of the old page stays in view: with a page of 10, row 25 goes to 16.
        return rows[std::max(row - (page - 1), 0)];
    case VK_NEXT:
        return rows[std::min(row + (page - 1), lastRow)];
    case VK_BACK:
    case VK_LEFT:
        // The root is not an item, so a top-level item has nowhere to go up to.
        return m_nodes[m_caret].parent != kRoot ? m_nodes[m_caret].parent : kNone;
    case VK_RIGHT:
        return m_nodes[m_caret].first;
    default:
        return kNone;
    }
}

void TreeView::OnChar(wchar_t ch) {
    const auto search = m_typeAhead.Type(ch);
    const auto& rows = Rows();
    if (!search || rows.empty()) {
        return;
    }
    const int count = static_cast<int>(rows.size());
    const int row = Valid(m_caret) ? RowOf(m_caret) : -1;
    // Starting behind the caret lets a search move on to the next match. With 5 rows and the caret
    // on row 3 the order is 4, 0, 1, 2, 3, so the caret's own row comes last.
    const int first = search->fromCurrent ? std::max(row, 0) : row + 1;
    for (int n = 0; n < count; ++n) {
        const Index each = rows[(first + n) % count];
        if (TypeAhead::StartsWith(m_nodes[each].text, search->prefix)) {
            if (each != m_caret) {
                Select(each, TVC_BYKEYBOARD);
            }
            return;
        }
    }
}

void TreeView::ExpandAll(Index index) {
    std::vector<Index> pending{index};
    while (!pending.empty()) {
        const Index each = pending.back();
        pending.pop_back();
        // Items wait in the list while others expand, and the parent window may delete them in
        // that time.
        if (!Valid(each)) {
            continue;
        }
        Expand(each, TVE_EXPAND);
        if (!Valid(each)) {
            continue;
        }
        // The children are read after Expand, so those the parent window adds during it are
        // expanded as well.
        for (Index child = m_nodes[each].first; child != kNone; child = m_nodes[child].next) {
            pending.push_back(child);
        }
    }
}

void TreeView::OnButtonDown(POINT pt, bool right, bool doubleClick) {
    if (!HasFocus()) {
        SetFocus(m_hwnd);
    }
    TVHITTESTINFO hit{};
    hit.pt = pt;
    // Tested after the focus change, since the parent window may alter the tree in answer to it.
    const Index index = HitTest(&hit);
    NMHDR hdr{};
    if (right) {
        if (controls::Notify(m_hwnd, doubleClick ? NM_RDBLCLK : NM_RCLICK, hdr) == 0 && !doubleClick) {
            POINT screen = pt;
            ClientToScreen(m_hwnd, &screen);
            // The message wants screen coordinates in two 16-bit halves. The cast keeps the sign
            // bits of a point left of the main monitor: -10 travels as 0xFFF6.
            SendMessageW(m_hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hwnd),
                         MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        }
        return;
    }
    // A button click ends here, without a click notification or a change of selection, and the
    // second press of a double click toggles again.
    if (index != kNone && (hit.flags & TVHT_ONITEMBUTTON) != 0) {
        Expand(index, TVE_TOGGLE);
        return;
    }
    const bool onItem = index != kNone && (hit.flags & TVHT_ONITEM) != 0;
    if (doubleClick) {
        if (controls::Notify(m_hwnd, NM_DBLCLK, hdr) == 0 && onItem && Valid(index)) {
            Expand(index, TVE_TOGGLE);
        }
        return;
    }
    controls::Notify(m_hwnd, NM_CLICK, hdr);
    // The state icon is the parent's to handle; the label and the image select.
    if (onItem && (hit.flags & TVHT_ONITEMSTATEICON) == 0 && Valid(index)) {
        Select(index, TVC_BYMOUSE);
    }
}

} // namespace platform::controls
