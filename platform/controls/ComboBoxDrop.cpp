/*
 * Opens and shuts the drop-down list and turns keys and typed letters into selections. Drop sizes
 * the popup through DropRect and DroppedListRect; Close settles the selection and hides it.
 * OnKeyDown and OnChar work out an index and hand it to UserSelect, which moves the list and tells
 * the parent. All of them lean on m_heardSel, the selection the parent knows, by which Close tells
 * a new choice from an old one and undoes a cancelled one.
 */
#include "platform/controls/ComboBox.h"

#include <algorithm>
#include <cwctype>

namespace platform::controls {

RECT DroppedListRect(const RECT& field, int width, int height, const RECT& workArea) {
    const int below = workArea.bottom - field.bottom;
    const int above = field.top - workArea.top;
    RECT r{field.left, field.bottom, field.left + width, field.bottom + height};
    // With a work area from 0 to 1000 and a field from 900 to 920, a height of 200 exceeds the 80
    // below but fits in the 900 above, so the list spans 700 to 900. If it fits on neither side
    // and both are equal, it stays below.
    if (height > below && (height <= above || above > below)) {
        r.bottom = field.top;
        r.top = std::max(workArea.top, field.top - height);
    } else {
        r.bottom = std::min(r.bottom, std::max(workArea.bottom, r.top));
    }
    const int shift = std::max(0L, static_cast<long>(r.right - workArea.right));
    // The move stops at the work area's left edge, so a list wider than the work area still
    // overhangs on the right.
    const int room = std::min(shift, static_cast<int>(r.left - workArea.left));
    if (room > 0) {
        r.left -= room;
        r.right -= room;
    }
    return r;
}

// The list as it drops: the combo box's width (or the dropped width if wider) and as tall as the
// items need up to the height the combo box was given, in whole items unless told otherwise.
RECT ComboBox::DropRect() const {
    RECT field;
    GetWindowRect(m_hwnd, &field);
    const int width = std::max(static_cast<int>(field.right - field.left), m_droppedWidth);
    constexpr int kBorder = 2;
    const int count = static_cast<int>(List(LB_GETCOUNT));
    const int room = std::max(0, m_droppedHeight - kBorder);
    int height = 0;
    if ((m_style & CBS_NOINTEGRALHEIGHT) != 0) {
        height = room;
    } else {
        for (int i = 0; i < count; ++i) {
            const int h = static_cast<int>(List(LB_GETITEMHEIGHT, static_cast<WPARAM>(i)));
            // The first item is taken even when it is taller than the room. With a room of 100 and
            // items of 16, six fit and the height is 96.
            if (height + h > room && height > 0) {
                break;
            }
            height += h;
        }
    }
    height = std::max(height, static_cast<int>(List(LB_GETITEMHEIGHT, 0)));
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return DroppedListRect(field, width, height + kBorder, work);
}

void ComboBox::Drop() {
    if (m_dropped || m_list == nullptr || Simple()) {
        return;
    }
    Notify(CBN_DROPDOWN); // the parent may fill the list now, so it is measured after
    m_heardSel = CurSel();
    const RECT r = DropRect();
    SetWindowPos(m_list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
    if (m_heardSel >= 0) {
        List(LB_SETCURSEL, static_cast<WPARAM>(m_heardSel));
    } else {
        List(LB_SETTOPINDEX, 0);
    }
    m_dropped = true;
    ShowWindow(m_list, SW_SHOWNA);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// A choice confirms what the list shows; a cancel takes back what the mouse passed over.
void ComboBox::Close(bool chosen) {
    if (!m_dropped) {
        return;
    }
    // Cleared before the notifications, so a Close reached from a parent's handler returns at
    // once.
    m_dropped = false;
    if (chosen) {
        if (CurSel() != m_heardSel) {
            m_heardSel = CurSel();
            ShowInEdit(m_heardSel);
            Notify(CBN_SELCHANGE);
        }
        Notify(CBN_SELENDOK);
    } else {
        // Arrow keys go through UserSelect, which updates m_heardSel, so a cancel does not take
        // those moves back.
        if (CurSel() != m_heardSel) {
            List(LB_SETCURSEL, static_cast<WPARAM>(m_heardSel));
        }
        Notify(CBN_SELENDCANCEL);
    }
    ShowWindow(m_list, SW_HIDE);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    Notify(CBN_CLOSEUP);
}

void ComboBox::UserSelect(int index) {
    if (index == CurSel()) {
        return;
    }
    List(LB_SETCURSEL, static_cast<WPARAM>(index));
    m_heardSel = index;
    ShowInEdit(index);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    Notify(CBN_SELCHANGE);
}

void ComboBox::OnKeyDown(UINT vk) {
    const int count = static_cast<int>(List(LB_GETCOUNT));
    const int cur = CurSel();
    const int itemHeight = std::max(1, static_cast<int>(List(LB_GETITEMHEIGHT, 0)));
    const RECT drop = DropRect();
    // A page is one row less than the popup holds, so a row stays as context: 98 high with items
    // of 16 gives 6 - 1 = 5.
    const int page = std::max(1, static_cast<int>(drop.bottom - drop.top) / itemHeight - 1);
    int target = -2;
    switch (vk) {
    case VK_F4:
        if (m_dropped) {
            Close(true);
        } else {
            Drop();
        }
        return;
    case VK_RETURN:
    case VK_ESCAPE:
        Close(vk == VK_RETURN);
        return;
    case VK_UP:
        target = cur - 1;
        break;
    case VK_DOWN:
        target = cur + 1;
        break;
    case VK_PRIOR:
        target = cur - page;
        break;
    case VK_NEXT:
        target = cur < 0 ? page : cur + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    default:
        return;
    }
    if (count > 0) {
        // Up with no selection gives -2, which becomes item 0; a step past the end becomes the
        // last item.
        UserSelect(std::clamp(target, 0, count - 1));
    }
}

// Typing in a drop-down list selects the next item that starts with the letter.
void ComboBox::OnChar(wchar_t ch) {
    if (std::iswcntrl(ch) != 0) {
        return;
    }
    const wchar_t prefix[2] = {ch, L'\0'};
    // The search starts after the current item and wraps, so repeating a letter steps through the
    // items that begin with it.
    const LRESULT found =
        List(LB_FINDSTRING, static_cast<WPARAM>(CurSel()), reinterpret_cast<LPARAM>(prefix));
    if (found != LB_ERR) {
        UserSelect(static_cast<int>(found));
    }
}

} // namespace platform::controls
