/*
 * Turns keys, characters and mouse events into changes of selection, caret and scroll position.
 * Keys and plain clicks end in MoveTo, which applies the rules of the selection style; drags go
 * through TrackTo, which works from the m_anchor and m_trackSelect that the button press left
 * behind. Both set the caret, scroll it into view and only then notify the parent, so a parent
 * that queries the list from its handler sees the finished state. A dropped list takes its own
 * short path: moving the mouse selects, and the outcome is posted to the combo box.
 */
#include "platform/controls/ListBox.h"

#include <algorithm>
#include <cwctype>

namespace platform::controls {

// The result is not limited to the list: Down on the last item gives Count(), and Up on the first
// gives -1. OnKeyDown clamps it.
int ListBox::KeyTarget(UINT vk) const {
    // One item less than a page, so paging down from the bottom item leaves that item in view at
    // the top. With ten whole items the step is 9, and a list one item high still steps by 1.
    const int page = std::max(1, CountPerPage() - 1);
    switch (vk) {
    case VK_UP:
        return m_caret - 1;
    case VK_DOWN:
        return m_caret + 1;
    case VK_PRIOR:
        return m_caret - page;
    case VK_NEXT:
        return m_caret + page;
    case VK_HOME:
        return 0;
    case VK_END:
        return Count() - 1;
    default:
        return -2;
    }
}

void ListBox::OnKeyDown(UINT vk) {
    // The parent may answer -2 when it has dealt with the key itself, or an index to move to. With
    // -1, or an index outside the list, the key gets its usual handling below.
    if ((m_style & LBS_WANTKEYBOARDINPUT) != 0 && !InCombo()) {
        const LRESULT answer = SendMessageW(Owner(), WM_VKEYTOITEM,
                                            MAKEWPARAM(static_cast<WORD>(vk), static_cast<WORD>(m_caret)),
                                            reinterpret_cast<LPARAM>(m_hwnd));
        if (answer == -2) {
            return;
        }
        if (answer >= 0 && Valid(static_cast<int>(answer))) {
            MoveTo(static_cast<int>(answer), false, false);
            return;
        }
    }
    // ToggleCaret indexes m_items without a check, so an empty list must not get there.
    if (vk == VK_SPACE && MultiSel() && Count() > 0) {
        ToggleCaret();
        return;
    }
    const int target = KeyTarget(vk);
    if (target == -2 || Count() == 0) {
        return;
    }
    // Up on the first item gives -1 and stays at 0. The empty list has already returned, because
    // std::clamp needs its upper bound to be no less than the lower.
    MoveTo(std::clamp(target, 0, Count() - 1), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
}

void ListBox::OnChar(wchar_t ch) {
    if (Count() == 0) {
        return;
    }
    if (ch == L' ' && MultiSel()) {
        return; // the key already toggled
    }
    // Items without text can't be searched, so the parent is asked to map the character to an
    // index.
    if ((m_style & LBS_WANTKEYBOARDINPUT) != 0 && !HasStrings()) {
        const LRESULT answer =
            SendMessageW(Owner(), WM_CHARTOITEM, MAKEWPARAM(ch, static_cast<WORD>(m_caret)),
                         reinterpret_cast<LPARAM>(m_hwnd));
        if (answer >= 0 && Valid(static_cast<int>(answer))) {
            MoveTo(static_cast<int>(answer), false, false);
        }
        return;
    }
    if (!HasStrings() || std::iswcntrl(ch) != 0) {
        return;
    }
    // Just the character typed now is searched for; earlier ones are not kept, so typing "a" and
    // then "b" looks for "b" the second time.
    const wchar_t prefix[2] = {ch, L'\0'};
    const LRESULT found = Find(m_caret, reinterpret_cast<LPARAM>(prefix), false);
    if (found != LB_ERR) {
        MoveTo(static_cast<int>(found), false, false);
    }
}

// Space toggles the caret item; in an extended list only with Ctrl, else it selects it alone.
void ListBox::ToggleCaret() {
    if (Extended() && GetKeyState(VK_CONTROL) >= 0) {
        MoveTo(m_caret, false, false);
        return;
    }
    SetItemSelected(m_caret, !m_items[m_caret].selected);
    // A later Shift move extends the selection from the item toggled here.
    m_anchor = m_caret;
    NotifyParent(LBN_SELCHANGE);
}

// The user moved to an item: the selection follows as the style says, and the parent hears of a
// change only here, never from the messages a program sends.
void ListBox::MoveTo(int index, bool shift, bool control) {
    bool changed = false;
    if (!MultiSel()) {
        // Compared before SetCurSel, while m_cur still holds the old selection.
        changed = index != m_cur;
        SetCurSel(index);
    } else if (Extended() && shift) {
        // SetCaret has not run yet, so m_caret is still the item the user is moving away from.
        if (m_anchor < 0) {
            m_anchor = m_caret;
        }
        // The anchor stays put while Shift is held: with anchor 5, moving to 2 selects 2 to 5, and
        // moving on to 7 selects 5 to 7 and clears 2 to 4. With Ctrl as well, items outside the
        // range keep their state.
        const int from = std::min(m_anchor, index);
        const int to = std::max(m_anchor, index);
        for (int i = 0; i < Count(); ++i) {
            const bool inRange = i >= from && i <= to;
            if (inRange || !control) {
                changed |= SetItemSelected(i, inRange);
            }
        }
    } else if (Extended() && !control) {
        for (int i = 0; i < Count(); ++i) {
            changed |= SetItemSelected(i, i == index);
        }
        m_anchor = index;
    }
    // A multiple-selection list, or Ctrl without Shift in an extended one, gets here with its
    // selection untouched, so just the caret moves and Space can toggle the item afterwards.
    SetCaret(index);
    EnsureVisible(index);
    if (changed) {
        NotifyParent(LBN_SELCHANGE);
    }
}

void ListBox::OnButtonDown(POINT pt, UINT keys, bool doubleClick) {
    const LRESULT hit = ItemFromPoint(pt);
    if (InCombo()) {
        // The high word is also 1 for the blank space below the last item and for an empty list.
        // Hence the second test: a press in blank space is ignored, and one outside the client
        // area dismisses the list.
        if (HIWORD(hit) != 0) {
            RECT client;
            GetClientRect(m_hwnd, &client);
            if (PtInRect(&client, pt) == 0) {
                m_tracking = false;
                PostMessageW(m_combo, kComboListDone, FALSE, 0);
            }
            return;
        }
        // Selects without telling anyone; the choice becomes final when the button is released in
        // OnButtonUp.
        SetCurSel(LOWORD(hit));
        return;
    }
    // Done before the hit is judged, so a click on blank space still gives the list the focus.
    if (GetFocus() != m_hwnd) {
        SetFocus(m_hwnd);
    }
    if (Count() == 0 || HIWORD(hit) != 0) {
        return;
    }
    const int index = LOWORD(hit);
    const bool shift = (keys & MK_SHIFT) != 0;
    const bool control = (keys & MK_CONTROL) != 0;
    if ((m_style & LBS_MULTIPLESEL) != 0) {
        SetItemSelected(index, !m_items[index].selected);
        SetCaret(index);
        NotifyParent(LBN_SELCHANGE);
    } else if (Extended() && control && !shift) {
        // Taken from the state before the click, because the drag repeats it: starting on a
        // selected item clears the items dragged over, starting on an unselected one selects them.
        m_trackSelect = !m_items[index].selected;
        SetItemSelected(index, m_trackSelect);
        m_anchor = index;
        SetCaret(index);
        NotifyParent(LBN_SELCHANGE);
    } else {
        // Undoes what an earlier Ctrl click may have left, so this drag selects.
        m_trackSelect = true;
        MoveTo(index, shift, control);
    }
    if (doubleClick) {
        NotifyParent(LBN_DBLCLK);
        return;
    }
    if ((m_style & LBS_MULTIPLESEL) == 0) {
        m_tracking = true;
        SetCapture(m_hwnd);
    }
}

void ListBox::OnMouseMove(POINT pt) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    if (InCombo()) {
        if (PtInRect(&client, pt) != 0) {
            SetCurSel(LOWORD(ItemFromPoint(pt)));
        }
        return;
    }
    if (!m_tracking || Count() == 0) {
        return;
    }
    // Above the client area this is the item before the top one, so dragging upwards scrolls one
    // item per mouse move.
    int index = LOWORD(ItemFromPoint(pt));
    if (pt.y >= client.bottom) {
        index = std::min(Count() - 1, index + 1); // dragging below the list scrolls it
    }
    TrackTo(index);
}

void ListBox::TrackTo(int index) {
    if (!Extended()) {
        MoveTo(index, false, false);
        return;
    }
    bool changed = false;
    const int from = std::min(m_anchor, index);
    const int to = std::max(m_anchor, index);
    // A selecting drag without Ctrl follows the mouse both ways: from anchor 3 to 6 and back to 4,
    // it clears 5 and 6 again. With Ctrl, or in a clearing drag, items outside the range are left
    // alone.
    for (int i = 0; i < Count(); ++i) {
        const bool inRange = i >= from && i <= to;
        if (inRange) {
            changed |= SetItemSelected(i, m_trackSelect);
        } else if (m_trackSelect && GetKeyState(VK_CONTROL) >= 0) {
            changed |= SetItemSelected(i, false);
        }
    }
    SetCaret(index);
    EnsureVisible(index);
    if (changed) {
        NotifyParent(LBN_SELCHANGE);
    }
}

void ListBox::OnButtonUp(POINT pt) {
    if (InCombo()) {
        RECT client;
        GetClientRect(m_hwnd, &client);
        // The release of the click that opened the list lands outside it and keeps it open.
        if (m_tracking && PtInRect(&client, pt) != 0) {
            m_tracking = false;
            PostMessageW(m_combo, kComboListDone, TRUE, 0);
        }
        return;
    }
    if (m_tracking) {
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
        m_tracking = false;
        ReleaseCapture();
    }
}

// The dropped list holds the mouse while it shows, so a click anywhere else closes it.
void ListBox::ShowInCombo(bool show) {
    if (!InCombo()) {
        return;
    }
    // Tracking starts with no press in the list itself, so the press that opened it can be dragged
    // onto an item and released there to choose it.
    m_tracking = show;
    if (show) {
        SetCapture(m_hwnd);
    } else if (GetCapture() == m_hwnd) {
        ReleaseCapture();
    }
}

} // namespace platform::controls
