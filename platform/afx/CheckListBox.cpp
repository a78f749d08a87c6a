/*
 * Keeps a check value and an enabled flag per list item in m_states, a vector parallel to the
 * list's own items. The handlers for the add, insert, delete and reset messages keep the two in
 * step, whether a method or a raw message made the change. Mouse and Space input ends in
 * UserToggle, which changes the state through SetCheck and then tells the parent; a direct
 * SetCheck call repaints but sends no notification.
 */
#include "platform/afx/CheckListBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Text.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_MESSAGE(LB_ADDSTRING, &CCheckListBox::OnAddString)
ON_MESSAGE(LB_INSERTSTRING, &CCheckListBox::OnInsertString)
ON_MESSAGE(LB_DELETESTRING, &CCheckListBox::OnDeleteString)
ON_MESSAGE(LB_RESETCONTENT, &CCheckListBox::OnResetContent)
END_MESSAGE_MAP()

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if ((dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0) {
        dwStyle |= LBS_OWNERDRAWFIXED;
    }
    // LBS_HASSTRINGS makes the list keep the text, which DrawItem reads back with GetText.
    if (!CListBox::Create(dwStyle | LBS_HASSTRINGS, rect, pParentWnd, nID)) {
        return FALSE;
    }
    SetCheckStyle(m_nStyle);
    return TRUE;
}

void CCheckListBox::SetCheckStyle(UINT nStyle) {
    m_nStyle = nStyle;
    // The list measured itself before this object heard from it: raise the height here.
    if ((GetStyle() & LBS_OWNERDRAWFIXED) != 0 && GetItemHeight(0) < MinItemHeight()) {
        SetItemHeight(0, static_cast<UINT>(MinItemHeight()));
    }
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
    if (Valid(nIndex) && m_states[nIndex].check != nCheck) {
        m_states[nIndex].check = nCheck;
        InvalidateCheck(nIndex);
    }
}

int CCheckListBox::GetCheck(int nIndex) const {
    return Valid(nIndex) ? m_states[nIndex].check : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
    if (Valid(nIndex)) {
        m_states[nIndex].enabled = bEnabled != FALSE;
        InvalidateCheck(nIndex);
    }
}

BOOL CCheckListBox::IsEnabled(int nIndex) const {
    return Valid(nIndex) && m_states[nIndex].enabled ? TRUE : FALSE;
}

CRect CCheckListBox::OnGetCheckPosition(CRect rectItem, CRect rectCheckBox) {
    // Centres the box vertically: a 20-pixel item at top 0 puts the 13-pixel box at 3, as (20 -
    // 13) / 2 rounds down.
    const int top = rectItem.top + (rectItem.Height() - rectCheckBox.Height()) / 2;
    return CRect(rectItem.left + kBoxMargin, top, rectItem.left + kBoxMargin + rectCheckBox.Width(),
                 top + rectCheckBox.Height());
}

// Only raises the height: with a minimum of 13 + 2 * 2 = 17, a proposed 16 becomes 17 and 20
// stays.
void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight =
        std::max<UINT>(lpMeasureItemStruct->itemHeight, static_cast<UINT>(MinItemHeight()));
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    // itemID is -1 when an empty list asks for its focus rectangle; an item with no entry in
    // m_states is skipped too.
    if (static_cast<int>(dis.itemID) < 0 || !Valid(static_cast<int>(dis.itemID))) {
        return;
    }
    const int index = static_cast<int>(dis.itemID);
    const CheckState& state = m_states[index];
    const CRect item(dis.rcItem);
    CRect box = OnGetCheckPosition(item, CRect(0, 0, kBoxSize, kBoxSize));
    FillRect(dis.hDC, &dis.rcItem, GetSysColorBrush(COLOR_WINDOW));
    UINT frame = DFCS_BUTTONCHECK | DFCS_FLAT;
    // Check 1 is ticked and 2 is the third state; DFCS_BUTTONCHECK is zero, so adding
    // DFCS_BUTTON3STATE selects the three-state box.
    frame |= state.check == 1 ? DFCS_CHECKED : state.check == 2 ? DFCS_BUTTON3STATE | DFCS_CHECKED : 0U;
    frame |= state.enabled && (dis.itemState & ODS_DISABLED) == 0 ? 0U : DFCS_INACTIVE;
    DrawFrameControl(dis.hDC, &box, DFC_BUTTON, frame);

    RECT text = dis.rcItem;
    text.left = box.right + kBoxMargin;
    const bool selected = (dis.itemState & ODS_SELECTED) != 0;
    FillRect(dis.hDC, &text, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CString label;
    GetText(index, label);
    // WM_GETFONT gives null when no font was set, hence the stock font. The old font goes back
    // before returning because the DC belongs to the caller.
    const HGDIOBJ oldFont = SelectObject(dis.hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) != nullptr
                                                      ? reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT))
                                                      : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dis.hDC, TRANSPARENT);
    SetTextColor(dis.hDC, GetSysColor(!state.enabled ? COLOR_GRAYTEXT
                                      : selected     ? COLOR_HIGHLIGHTTEXT
                                                     : COLOR_WINDOWTEXT));
    RECT inner = text;
    inner.left += 2;
    DrawTextW(dis.hDC, label.GetString(), label.GetLength(), &inner,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dis.hDC, oldFont);
    if ((dis.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dis.hDC, &text);
    }
}

int CCheckListBox::CheckFromPoint(CPoint point, BOOL& bInCheck) const {
    bInCheck = FALSE;
    BOOL outside = FALSE;
    const int nIndex = static_cast<int>(ItemFromPoint(point, outside));
    if (outside || !Valid(nIndex)) {
        return -1;
    }
    CRect item;
    GetItemRect(nIndex, &item);
    const CRect box =
        const_cast<CCheckListBox*>(this)->OnGetCheckPosition(item, CRect(0, 0, kBoxSize, kBoxSize));
    // The whole left strip counts as the box, up to where DrawItem starts the text: with item.left
    // 0 the box spans 2 to 15 and x from 0 to 16 hits.
    bInCheck = point.x >= item.left && point.x < box.right + kBoxMargin;
    return nIndex;
}

// Manual styles leave the value alone, yet the parent still hears of the request. A disabled item
// or an index of -1 does nothing.
void CCheckListBox::UserToggle(int nIndex) {
    if (!Valid(nIndex) || !m_states[nIndex].enabled) {
        return;
    }
    if (m_nStyle == BS_AUTOCHECKBOX) {
        SetCheck(nIndex, m_states[nIndex].check == 1 ? 0 : 1);
    } else if (m_nStyle == BS_AUTO3STATE) {
        SetCheck(nIndex, (m_states[nIndex].check + 1) % 3);
    }
    CWnd* parent = GetParent();
    if (parent != nullptr) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), CLBN_CHKCHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void CCheckListBox::OnLButtonDown(UINT, CPoint point) {
    BOOL onBox = FALSE;
    // The hit is taken before Default, which may scroll or select; the toggle follows, so the
    // parent is told after the list has handled the click.
    const int index = CheckFromPoint(point, onBox);
    Default();
    if (onBox) {
        UserToggle(index);
    }
}

void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The second click of a quick pair on the box is a click of its own.
    OnLButtonDown(nFlags, point);
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar != VK_SPACE) {
        Default();
        return;
    }
    if ((GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) == 0) {
        UserToggle(GetCurSel());
        return;
    }
    const int caret = GetCaretIndex();
    if (caret >= 0 && GetSel(caret) > 0) {
        // Space on a selected item sets every selected item's check like the caret item's.
        const int count = GetSelCount();
        std::vector<int> selected(static_cast<size_t>(std::max(0, count)));
        GetSelItems(count, selected.data());
        UserToggle(caret);
        for (int i : selected) {
            // SetCheck sends nothing, so the parent gets no notification for these items, only the
            // caret item's. IsEnabled also rejects indexes no longer valid.
            if (i != caret && IsEnabled(i)) {
                SetCheck(i, GetCheck(caret));
            }
        }
    } else {
        UserToggle(caret);
    }
}

// The list decides the position, as a sorted one may: with three states and index 1, the new
// default state goes in at 1 and the old 1 and 2 move up. Error results are negative and add
// nothing.
LRESULT CCheckListBox::Inserted(LRESULT index) {
    if (index >= 0 && index <= static_cast<LRESULT>(m_states.size())) {
        m_states.insert(m_states.begin() + index, CheckState{});
    }
    return index;
}

LRESULT CCheckListBox::OnAddString(WPARAM, LPARAM) {
    return Inserted(Default());
}

LRESULT CCheckListBox::OnInsertString(WPARAM, LPARAM) {
    return Inserted(Default());
}

LRESULT CCheckListBox::OnDeleteString(WPARAM wParam, LPARAM) {
    // Default runs first so a refused delete leaves the states untouched.
    const LRESULT result = Default();
    if (result != LB_ERR && Valid(static_cast<int>(wParam))) {
        m_states.erase(m_states.begin() + static_cast<std::ptrdiff_t>(wParam));
    }
    return result;
}

LRESULT CCheckListBox::OnResetContent(WPARAM, LPARAM) {
    m_states.clear();
    return Default();
}

void CCheckListBox::InvalidateCheck(int nIndex) {
    CRect item;
    // No erase is needed, as DrawItem fills the whole row.
    if (GetItemRect(nIndex, &item) != LB_ERR) {
        ::InvalidateRect(m_hWnd, &item, FALSE);
    }
}
