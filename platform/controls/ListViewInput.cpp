/*
 * Turns keys, typed characters and mouse buttons into changes of selection and focus, and tells
 * the parent of them. Navigation keys and typed text both find a target row and go through MoveTo,
 * which applies Shift and Control, moves the focus and scrolls. A button press changes the
 * selection at once and leaves a record in m_press; the mouse move or release that follows reads
 * it to decide between a drag and a click. m_mark is the fixed end of a Shift range, so the Shift
 * branches leave a valid mark where it is.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ControlWindow.h"

#include <algorithm>
#include <cstdlib>

namespace platform::controls {

void ListView::NotifyKeyDown(BYTE vk) {
    NMLVKEYDOWN key{};
    key.wVKey = vk;
    Notify(m_hwnd, LVN_KEYDOWN, key.hdr);
}

// The parent hears of the key first, so the style, focus and rows read below are those its handler
// left.
void ListView::OnKeyDown(BYTE vk) {
    NotifyKeyDown(vk);
    const bool single = (Style() & LVS_SINGLESEL) != 0;
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        if (const int target = KeyTarget(vk); target >= 0) {
            MoveTo(target, ModifierFlags());
        }
        break;
    case VK_SPACE:
        if (Valid(m_focus)) {
            const bool toggle = (ModifierFlags() & LVKF_CONTROL) != 0 && !single;
            // Control+Space flips the bit: for a selected row, LVIS_SELECTED ^ LVIS_SELECTED gives
            // 0. Space alone just sets it.
            const UINT selected = toggle ? (GetState(m_focus, LVIS_SELECTED) ^ LVIS_SELECTED) : LVIS_SELECTED;
            SetRowState(m_focus, selected, LVIS_SELECTED);
            m_mark = m_focus;
        }
        break;
    case VK_RETURN: {
        NMHDR hdr{};
        Notify(m_hwnd, NM_RETURN, hdr);
        break;
    }
    default:
        break;
    }
}

int ListView::KeyTarget(BYTE vk) const {
    if (Count() == 0) {
        return -1;
    }
    // Without a focused row, the navigation keys all land on the first row, End included.
    if (!Valid(m_focus)) {
        return 0;
    }
    const int last = Count() - 1;
    const int perPage = std::max(1, CountPerPage());
    const int bottom = std::min(last, m_top + perPage - 1);
    switch (vk) {
    case VK_UP:
        return std::max(m_focus - 1, 0);
    case VK_DOWN:
        return std::min(m_focus + 1, last);
    case VK_HOME:
        return 0;
    case VK_END:
        return last;
    case VK_PRIOR:
        // The first press goes to the top of the page, the next one a page up.
        return m_focus != m_top ? m_top : std::max(0, m_focus - (perPage - 1));
    // With m_top 40, ten rows a page and the focus on 45, the first press gives 49; the next, if
    // the top has not moved, gives 49 + 9 = 58, so pages overlap by one row.
    case VK_NEXT:
        return m_focus != bottom ? bottom : std::min(last, m_focus + perPage - 1);
    default:
        return -1;
    }
}

void ListView::OnChar(wchar_t ch) {
    const auto search = m_typeAhead.Type(ch);
    if (!search || Count() == 0) {
        return;
    }
    const std::wstring prefix(search->prefix);
    LVFINDINFOW find{};
    find.flags = LVFI_PARTIAL | LVFI_WRAP;
    find.psz = prefix.c_str();
    // The search starts after the item given, so one before the focus lets the focus answer.
    const int focus = Valid(m_focus) ? m_focus : -1;
    const int found = static_cast<int>(FindItem(search->fromCurrent ? focus - 1 : focus, &find));
    if (found >= 0) {
        // No modifiers are passed, so the Shift held for a capital letter does not extend the
        // selection.
        MoveTo(found, 0);
    }
}

// Control alone moves just the focus, which lets a later Space pick the row; a single-selection
// list ignores both modifiers. From mark 3, Shift moves to 6 and then to 5 give the ranges 3 to 6
// and 3 to 5.
void ListView::MoveTo(int item, UINT modifiers) {
    const bool single = (Style() & LVS_SINGLESEL) != 0;
    if ((modifiers & LVKF_SHIFT) != 0 && !single) {
        const int anchor = Valid(m_mark) ? m_mark : item;
        if ((modifiers & LVKF_CONTROL) != 0) {
            for (int each = std::min(anchor, item); each <= std::max(anchor, item); ++each) {
                SetRowState(each, LVIS_SELECTED, LVIS_SELECTED);
            }
        } else {
            SelectRange(anchor, item);
        }
        m_mark = anchor;
    } else if ((modifiers & LVKF_CONTROL) == 0 || single) {
        SelectOnly(item);
        m_mark = item;
    }
    SetFocusItem(item);
    EnsureVisible(item, false);
}

void ListView::OnButtonDown(POINT pt, bool right, bool doubleClick) {
    if (!HasFocus()) {
        SetFocus(m_hwnd);
    }
    LVHITTESTINFO hit{};
    hit.pt = pt;
    const int item = HitTest(&hit, false);
    LVHITTESTINFO cell{};
    cell.pt = pt;
    HitTest(&cell, true);
    // The row of the first test replaces that of the second, so the notifications name the row the
    // selection below works on, with the second test's sub-item.
    cell.iItem = item;
    const UINT modifiers = ModifierFlags();
    const bool single = (Style() & LVS_SINGLESEL) != 0;
    bool deselectOthers = false;
    if (item >= 0) {
        const bool selected = GetState(item, LVIS_SELECTED) != 0;
        if (right) {
            // A right press on a selected row keeps the whole selection, so a context menu can act
            // on all of it.
            if (!selected) {
                SelectOnly(item);
            }
            m_mark = item;
        } else if ((modifiers & LVKF_CONTROL) != 0 && !single) {
            SetRowState(item, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
            m_mark = item;
        } else if ((modifiers & LVKF_SHIFT) != 0 && !single) {
            SelectRange(Valid(m_mark) ? m_mark : item, item);
        } else if (selected && m_selected > 1) {
            // The others stay selected until the button comes up, so that they can be dragged.
            deselectOthers = true;
            m_mark = item;
        } else {
            SelectOnly(item);
            m_mark = item;
        }
        SetFocusItem(item);
    } else if ((modifiers & (LVKF_CONTROL | LVKF_SHIFT)) == 0) {
        SetState(-1, 0, LVIS_SELECTED);
    }
    // The second press of a double click is recorded as inactive: its release sends no further
    // click, and moving the mouse starts no drag.
    m_press = Press{!doubleClick, right, pt, cell, deselectOthers};
    if (doubleClick) {
        NotifyActivate(right ? NM_RDBLCLK : NM_DBLCLK, cell);
    }
}

void ListView::OnMouseMove(POINT pt) {
    if (!m_press.active || !Valid(m_press.hit.iItem)) {
        return;
    }
    if (std::abs(pt.x - m_press.at.x) > GetSystemMetrics(SM_CXDRAG) ||
        std::abs(pt.y - m_press.at.y) > GetSystemMetrics(SM_CYDRAG)) {
        // Cleared before the parent is told, so one press begins one drag, and the release then
        // returns early without a click or the postponed deselection.
        m_press.active = false;
        NotifyItem(m_press.right ? LVN_BEGINRDRAG : LVN_BEGINDRAG, m_press.hit.iItem, 0, 0, 0, 0, m_press.at);
    }
}

void ListView::OnButtonUp(POINT, bool right) {
    if (!m_press.active || m_press.right != right) {
        return;
    }
    m_press.active = false;
    if (m_press.deselectOthers && Valid(m_press.hit.iItem)) {
        SelectOnly(m_press.hit.iItem);
    }
    // A nonzero answer to NM_RCLICK means the parent has dealt with the click, and no context menu
    // is asked for.
    if (NotifyActivate(right ? NM_RCLICK : NM_CLICK, m_press.hit) == 0 && right) {
        POINT screen = m_press.at;
        ClientToScreen(m_hwnd, &screen);
        SendMessageW(m_hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hwnd),
                     MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
}

LRESULT ListView::NotifyActivate(UINT code, const LVHITTESTINFO& hit) {
    NMITEMACTIVATE nm{};
    nm.iItem = hit.iItem;
    nm.iSubItem = hit.iSubItem;
    nm.ptAction = hit.pt;
    nm.lParam = Valid(hit.iItem) ? m_rows[hit.iItem].lParam : 0;
    nm.uKeyFlags = ModifierFlags();
    return Notify(m_hwnd, code, nm.hdr);
}

} // namespace platform::controls
