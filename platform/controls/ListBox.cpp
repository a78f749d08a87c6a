/*
 * Keeps a list box's items and answers its messages, both as a window of its own and as the
 * dropped list of a combo box. Handle dispatches to methods that change m_items and then bring the
 * indices into it back in line: m_cur for the single selection, m_caret, m_anchor and m_top. A
 * single-selection list marks its item both in m_cur and in that item's selected flag, while a
 * multiple-selection list uses the flags alone. Owners are asked by message for heights and sort
 * order, and are told when items go.
 */
#include "platform/controls/ListBox.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ControlWindow.h"
#include "platform/kernel/StringFunctions.h"

#include <algorithm>
#include <cwctype>

namespace platform::controls {

ListBox::ListBox(HWND hwnd, const CREATESTRUCTW& cs) : m_hwnd(hwnd), m_style(static_cast<DWORD>(cs.style)) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    // The window class tells the two uses apart. A combo box's list gets the combo box's handle as
    // its creation parameter, and later code reaches the combo box through m_combo.
    if (lstrcmpiW(name, WC_COMBOLBOXW) == 0) {
        m_combo = static_cast<HWND>(cs.lpCreateParams);
    }
    if ((m_style & LBS_OWNERDRAWVARIABLE) != 0) {
        m_style &= ~LBS_OWNERDRAWFIXED; // variable wins when a template says both
    }
}

HWND ListBox::Owner() const {
    // Owner-draw messages from a dropped list go to the combo box's parent under the combo box's
    // ID, so that window deals with the combo box as one control.
    return InCombo() ? GetParent(m_combo) : GetParent(m_hwnd);
}

UINT ListBox::OwnerId() const {
    return static_cast<UINT>(GetDlgCtrlID(InCombo() ? m_combo : m_hwnd));
}

void ListBox::NotifyParent(UINT code) const {
    // Focus changes are reported even without LBS_NOTIFY; the other codes need that style or a
    // combo box.
    const bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS;
    if (!always && (m_style & LBS_NOTIFY) == 0 && !InCombo()) {
        return;
    }
    // The dropped list reports to its combo box, which speaks for it.
    NotifyCommand(m_hwnd, code, InCombo() ? m_combo : nullptr);
}

LRESULT ListBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        MeasureFixed();
        UpdateScrollBar();
        return 0;
    case WM_DESTROY:
        // Emptying the list here lets the owner receive its WM_DELETEITEM messages while the
        // window still exists.
        ResetContent();
        return 0;
    case WM_SETFONT:
        TakeFont(m_hwnd, m_font, wParam, lParam);
        FontChanged();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_STYLECHANGED:
        m_style = static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE));
        return 0;
    case WM_SIZE:
        UpdateScrollBar();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills every pixel
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        m_focused = true;
        RedrawItem(m_caret, ODA_FOCUS);
        NotifyParent(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        RedrawItem(m_caret, ODA_FOCUS);
        NotifyParent(LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(MousePoint(lParam), static_cast<UINT>(wParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(MousePoint(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture in the middle of tracking ends the combo box's drop-down. The message
        // is posted, so the combo box acts on it after this handler has returned. A list that is
        // already hidden sends nothing.
        if (m_tracking && InCombo() && IsWindowVisible(m_hwnd)) {
            m_tracking = false;
            PostMessageW(m_combo, kComboListDone, FALSE, 0);
        }
        m_tracking = false;
        return 0;
    case WM_MOUSEWHEEL:
        // One notch is a delta of 120 and moves three items: 120 gives m_top - 3, and -240 gives
        // m_top + 6.
        SetTopIndex(m_top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
        return 0;
    case WM_VSCROLL:
        OnScroll(LOWORD(wParam));
        return 0;
    case WM_SHOWWINDOW:
        ShowInCombo(wParam != 0);
        return DefWindowProcW(m_hwnd, message, wParam, lParam);

    case LB_ADDSTRING:
        return Insert(-1, lParam);
    case LB_INSERTSTRING:
        return Insert(static_cast<int>(wParam), lParam);
    case LB_DELETESTRING:
        return Delete(static_cast<int>(wParam));
    case LB_RESETCONTENT:
        ResetContent();
        return 0;
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXT:
        return GetText(static_cast<int>(wParam), reinterpret_cast<LPWSTR>(lParam));
    case LB_GETTEXTLEN:
        return TextLength(static_cast<int>(wParam));
    case LB_GETITEMDATA:
        return Valid(static_cast<int>(wParam)) ? static_cast<LRESULT>(m_items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(static_cast<int>(wParam))) {
            return LB_ERR;
        }
        m_items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_SETCURSEL:
        return SetCurSel(static_cast<int>(wParam));
    case LB_GETCURSEL:
        // A multiple-selection list has no current item and answers with the caret's index
        // instead. In a single-selection list m_cur is -1 when nothing is selected, which is
        // LB_ERR itself.
        return MultiSel() ? (Count() > 0 ? m_caret : LB_ERR) : m_cur;
    case LB_SETSEL:
        return SetSel(wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL:
        return Valid(static_cast<int>(wParam)) ? (m_items[wParam].selected ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        return MultiSel() ? SelCount() : LB_ERR;
    case LB_GETSELITEMS:
        return GetSelItems(static_cast<int>(wParam), reinterpret_cast<int*>(lParam));
    case LB_SELITEMRANGE:
        if (!MultiSel()) {
            return LB_ERR;
        }
        SelectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0);
        return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(static_cast<int>(wParam), lParam, message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        const LRESULT found = Find(static_cast<int>(wParam), lParam, false);
        if (found != LB_ERR) {
            // A multiple-selection list adds the match to what is already selected; a
            // single-selection list moves its selection there.
            if (MultiSel()) {
                SetItemSelected(static_cast<int>(found), true);
                SetCaret(static_cast<int>(found));
            } else {
                SetCurSel(static_cast<int>(found));
            }
        }
        return found;
    }
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX:
        if (Count() > 0 && !Valid(static_cast<int>(wParam))) {
            return LB_ERR;
        }
        SetTopIndex(static_cast<int>(wParam));
        return 0;
    case LB_GETITEMRECT:
        // Index 0 is accepted for an empty list too, so a caller can ask where the first item
        // would be.
        if (lParam == 0 || (!Valid(static_cast<int>(wParam)) && !(wParam == 0 && Count() == 0))) {
            return LB_ERR;
        }
        *reinterpret_cast<RECT*>(lParam) = ItemRect(static_cast<int>(wParam));
        return 1;
    case LB_ITEMFROMPOINT:
        return ItemFromPoint(MousePoint(lParam));
    case LB_SETITEMHEIGHT:
        // Heights from 1 to 255 are accepted. The index matters only in a list of varying heights,
        // where it picks the one item to change; otherwise the height applies to the whole list.
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255 || (Variable() && !Valid(static_cast<int>(wParam)))) {
            return LB_ERR;
        }
        (Variable() ? m_items[wParam].height : m_itemHeight) = LOWORD(lParam);
        UpdateScrollBar();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case LB_GETITEMHEIGHT:
        return Variable() ? (Valid(static_cast<int>(wParam)) ? m_items[wParam].height : LB_ERR)
                          : m_itemHeight;
    case LB_SETCARETINDEX:
        if (!Valid(static_cast<int>(wParam))) {
            return LB_ERR;
        }
        SetCaret(static_cast<int>(wParam));
        // A non-zero low word moves the caret without scrolling the list.
        if (LOWORD(lParam) == 0) {
            EnsureVisible(m_caret);
        }
        return 0;
    case LB_GETCARETINDEX:
        return Count() > 0 ? m_caret : LB_ERR;
    case LB_SETANCHORINDEX:
        m_anchor = static_cast<int>(wParam);
        return 0;
    case LB_GETANCHORINDEX:
        return m_anchor;
    case LB_SETHORIZONTALEXTENT:
        m_horizontalExtent = static_cast<int>(wParam);
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return m_horizontalExtent;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

// ---- Items ----

LRESULT ListBox::Insert(int index, LPARAM value) {
    if (index < -1 || index > Count()) {
        return LB_ERR;
    }
    Item item;
    if (HasStrings()) {
        const auto* text = reinterpret_cast<LPCWSTR>(value);
        item.text = text != nullptr ? text : L"";
    } else {
        item.data = static_cast<ULONG_PTR>(value);
    }
    // Sorting places only added strings; an insert at an index keeps the caller's order.
    if (index == -1) {
        index = (m_style & LBS_SORT) != 0 ? SortedPosition(item) : Count();
    }
    m_items.insert(m_items.begin() + index, std::move(item));
    // Indices at or after the new item move up so that they still name the same item: with m_cur
    // at 2, an insert at 2 makes it 3. An unset index of -1 is below every position and stays.
    if (m_cur >= index) {
        ++m_cur;
    }
    // Count() already includes the new item. The first item of an empty list must leave the caret
    // at 0, because 1 would be past the end.
    if (m_caret >= index && Count() > 1) {
        ++m_caret;
    }
    if (m_anchor >= index) {
        ++m_anchor;
    }
    if (Variable()) {
        // Measure reads the item from m_items, so it can only run after the insertion.
        Measure(index);
    }
    UpdateScrollBar();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return index;
}

int ListBox::SortedPosition(const Item& item) const {
    // The search relies on the list being in order already. An equal item goes after those
    // present: adding "bee" to "ant", "Bee", "cat" gives position 2.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), item,
                                     [this](const Item& a, const Item& b) { return Compare(a, b) < 0; });
    return static_cast<int>(at - m_items.begin());
}

int ListBox::Compare(const Item& a, const Item& b) const {
    if (HasStrings()) {
        return lstrcmpiW(a.text.c_str(), b.text.c_str());
    }
    // Without strings the owner decides the order; a negative reply puts a before b. Both item
    // indices are sent as 0, so the owner has only the two data values to go by.
    COMPAREITEMSTRUCT cis{OwnerType(), OwnerId(), OwnerItemWindow(), 0, a.data, 0, b.data, 0};
    return static_cast<int>(SendMessageW(Owner(), WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
}

void ListBox::Measure(int index) {
    // The request starts out with the list's default height, so an owner that leaves the structure
    // alone gets that height.
    MEASUREITEMSTRUCT mis{
        OwnerType(),        OwnerId(), static_cast<UINT>(index), 0, static_cast<UINT>(m_itemHeight),
        m_items[index].data};
    if (HasStrings()) {
        // The owner sees a pointer to the list's own copy of the text, which is good only as long
        // as the item and its text stay as they are.
        mis.itemData = reinterpret_cast<ULONG_PTR>(m_items[index].text.c_str());
    }
    SendMessageW(Owner(), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    m_items[index].height = std::max(1, static_cast<int>(mis.itemHeight));
}

// The item height comes from the font; an owner-drawn list of one height asks its owner once.
void ListBox::MeasureFixed() {
    m_itemHeight = TextHeight(m_font);
    if ((m_style & LBS_OWNERDRAWFIXED) != 0) {
        MEASUREITEMSTRUCT mis{OwnerType(), OwnerId(), 0, 0, static_cast<UINT>(m_itemHeight), 0};
        SendMessageW(Owner(), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        // A height of 0 from the owner is raised to 1, so an item is never without height.
        m_itemHeight = std::max(1, static_cast<int>(mis.itemHeight));
    }
}

void ListBox::FontChanged() {
    // Measuring again would put the question to the owner a second time, so an owner-drawn list
    // keeps the height it has.
    if (!OwnerDraw()) {
        MeasureFixed();
    }
    UpdateScrollBar();
}

void ListBox::SendDeleteItem(int index) {
    // Owners free what item data points at when the item goes.
    if (!OwnerDraw() && m_items[index].data == 0) {
        return;
    }
    DELETEITEMSTRUCT dis{OwnerType(), OwnerId(), static_cast<UINT>(index), OwnerItemWindow(),
                         m_items[index].data};
    SendMessageW(Owner(), WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

LRESULT ListBox::Delete(int index) {
    if (!Valid(index)) {
        return LB_ERR;
    }
    // The owner is told before the erase, while the index and the data still belong to the item
    // that is going.
    SendDeleteItem(index);
    m_items.erase(m_items.begin() + index);
    if (m_cur == index) {
        m_cur = -1;
    } else if (m_cur > index) {
        --m_cur;
    }
    // Deleting the caret's own item leaves the caret on the one that follows. Only at the end does
    // it step back: with five items and the caret at 4, deleting 4 leaves four items and puts the
    // caret at 3. An emptied list keeps it at 0.
    if (m_caret > index || (m_caret == index && m_caret == Count())) {
        m_caret = std::max(0, m_caret - 1);
    }
    if (m_anchor >= index) {
        m_anchor = m_anchor == index ? -1 : m_anchor - 1;
    }
    m_top = std::clamp(m_top, 0, std::max(0, Count() - 1));
    UpdateScrollBar();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return Count();
}

void ListBox::ResetContent() {
    // Every item is reported before any is removed, because SendDeleteItem reads the data out of
    // m_items.
    for (int i = 0; i < Count(); ++i) {
        SendDeleteItem(i);
    }
    m_items.clear();
    m_cur = -1;
    m_caret = 0;
    m_anchor = -1;
    m_top = 0;
    UpdateScrollBar();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The buffer's size is not passed in, so the caller has to provide room for the length from
// LB_GETTEXTLEN plus a terminator.
LRESULT ListBox::GetText(int index, LPWSTR buffer) const {
    if (!Valid(index) || buffer == nullptr) {
        return LB_ERR;
    }
    if (!HasStrings()) {
        // A list without strings hands out its item data in the text's place.
        std::copy_n(reinterpret_cast<const wchar_t*>(&m_items[index].data),
                    sizeof(ULONG_PTR) / sizeof(wchar_t), buffer);
        // The result counts bytes, 8 in a 64-bit build, and no terminator is written after them.
        return sizeof(ULONG_PTR);
    }
    const std::wstring& text = m_items[index].text;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return static_cast<LRESULT>(text.size());
}

LRESULT ListBox::TextLength(int index) const {
    if (!Valid(index)) {
        return LB_ERR;
    }
    return HasStrings() ? static_cast<LRESULT>(m_items[index].text.size()) : sizeof(ULONG_PTR);
}

bool ListBox::Matches(const Item& item, LPARAM value, bool exact) const {
    if (!HasStrings()) {
        return item.data == static_cast<ULONG_PTR>(value);
    }
    const std::wstring_view wanted = reinterpret_cast<LPCWSTR>(value);
    // An exact match needs equal lengths, otherwise the wanted text may be a prefix, so "ba" finds
    // "Bar" only in the second case. The check also ensures that the comparison below can't run
    // past the item's text.
    if (exact ? item.text.size() != wanted.size() : item.text.size() < wanted.size()) {
        return false;
    }
    return std::equal(wanted.begin(), wanted.end(), item.text.begin(),
                      [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); });
}

// The search starts after the start item, wraps at the end and stops where it began.
LRESULT ListBox::Find(int start, LPARAM value, bool exact) const {
    // Null text is turned away here because Matches builds a string view from it without looking.
    if (Count() == 0 || (HasStrings() && value == 0)) {
        return LB_ERR;
    }
    // With five items and a start of 3, the order is 4, 0, 1, 2, 3, so the start item is tried
    // last. A start of -1, like any index outside the list, begins at 0.
    const int first = Valid(start) ? start + 1 : 0;
    for (int n = 0; n < Count(); ++n) {
        const int i = (first + n) % Count();
        if (Matches(m_items[i], value, exact)) {
            return i;
        }
    }
    return LB_ERR;
}

// ---- Selection ----

LRESULT ListBox::SetCurSel(int index) {
    // An index of -1 is allowed and clears the selection, yet it returns LB_ERR just as a rejected
    // index does.
    if (MultiSel() || index < -1 || index >= Count()) {
        return LB_ERR;
    }
    if (index != m_cur) {
        const int old = m_cur;
        m_cur = index;
        if (old >= 0) {
            m_items[old].selected = false;
            RedrawItem(old, ODA_SELECT);
        }
        if (index >= 0) {
            m_items[index].selected = true;
            RedrawItem(index, ODA_SELECT);
        }
    }
    // This also runs when the selection did not change, so selecting the current item again still
    // brings it into view.
    if (index >= 0) {
        SetCaret(index);
        EnsureVisible(index);
    }
    return index >= 0 ? index : LB_ERR;
}

LRESULT ListBox::SetSel(bool select, int index) {
    if (!MultiSel() || index < -1 || index >= Count()) {
        return LB_ERR;
    }
    // An index of -1 stands for every item.
    if (index == -1) {
        SelectRange(0, Count() - 1, select);
    } else {
        SetItemSelected(index, select);
    }
    return 0;
}

void ListBox::SelectRange(int from, int to, bool select) {
    // The bounds are cut to the list, so 0 to 65535 on ten items covers 0 to 9. An empty list
    // makes to -1, and a reversed range also selects nothing.
    from = std::max(0, from);
    to = std::min(Count() - 1, to);
    for (int i = from; i <= to; ++i) {
        SetItemSelected(i, select);
    }
}

// Expects a valid index. It redraws only on a real change and returns whether there was one, so
// setting a whole range repaints just the items that flip.
bool ListBox::SetItemSelected(int index, bool select) {
    if (m_items[index].selected == select) {
        return false;
    }
    m_items[index].selected = select;
    RedrawItem(index, ODA_SELECT);
    return true;
}

int ListBox::SelCount() const {
    return static_cast<int>(
        std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

LRESULT ListBox::GetSelItems(int max, int* out) const {
    if (!MultiSel() || out == nullptr) {
        return LB_ERR;
    }
    int n = 0;
    // Indices come out in ascending order and stop at max, the number of entries the caller's
    // array can hold.
    for (int i = 0; i < Count() && n < max; ++i) {
        if (m_items[i].selected) {
            out[n++] = i;
        }
    }
    return n;
}

void ListBox::SetCaret(int index) {
    if (index == m_caret) {
        return;
    }
    const int old = m_caret;
    m_caret = index;
    // The caret shows only while the list has the focus, so without it there is nothing to redraw.
    // With it, the old item has to lose the mark and the new one gain it.
    if (m_focused) {
        RedrawItem(old, ODA_FOCUS);
        RedrawItem(index, ODA_FOCUS);
    }
}

} // namespace platform::controls
