/*
 * Runs a combo box as a field window with a list box and, in some styles, an edit. The items,
 * their data and the selection live in the list, so Handle answers many CB_ messages by sending
 * the matching LB_ message to m_list. OnCreate makes the windows, then MeasureField finds the item
 * height, FitHeight sizes the window from it and PlaceChildren follows; a new font repeats these
 * three steps in the same order. The flags m_sizing and m_quietEdit are up while the combo box
 * itself changes its size or the edit's text.
 */
#include "platform/controls/ComboBox.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/ListBox.h"

#include <algorithm>

namespace platform::controls {

namespace {

// Given to the list of a simple combo box, which is a child window. For a popup the same argument
// of CreateWindowExW would mean a menu.
constexpr int kListId = 1000;

// The list's style from the combo box's: the same owner drawing, sorting and scrolling.
DWORD ListStyle(DWORD combo) {
    // The scroll bit comes from m_style, which still holds it after OnCreate has taken it off the
    // window.
    DWORD style = WS_POPUP | WS_BORDER | LBS_NOTIFY | (combo & WS_VSCROLL);
    style |= combo & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); // the same bits in both
    // These styles have different values for the two classes, so each is translated by itself.
    style |= (combo & CBS_HASSTRINGS) != 0 ? LBS_HASSTRINGS : 0U;
    style |= (combo & CBS_SORT) != 0 ? LBS_SORT : 0U;
    style |= (combo & CBS_NOINTEGRALHEIGHT) != 0 ? LBS_NOINTEGRALHEIGHT : 0U;
    style |= (combo & CBS_DISABLENOSCROLL) != 0 ? LBS_DISABLENOSCROLL : 0U;
    return style;
}

} // namespace

// The height asked for at creation stands in as the list's height until FitHeight takes the
// field's share off it.
ComboBox::ComboBox(HWND hwnd, const CREATESTRUCTW& cs)
    : m_hwnd(hwnd), m_style(static_cast<DWORD>(cs.style)), m_droppedHeight(cs.cy) {}

void ComboBox::Notify(UINT code) const {
    NotifyCommand(m_hwnd, code);
}

LRESULT ComboBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        DestroyWindow(m_list);
        m_list = nullptr;
        return 0;
    case WM_SIZE:
        FitHeight();
        PlaceChildren();
        return 0;
    case WM_SETFONT:
        TakeFont(m_hwnd, m_font, wParam, lParam);
        List(WM_SETFONT, wParam, lParam);
        if (m_edit != nullptr) {
            SendMessageW(m_edit, WM_SETFONT, wParam, lParam);
        }
        MeasureField();
        FitHeight();
        PlaceChildren();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Says that the background is done, so that it is not filled before Paint draws over it.
        return 1;
    case WM_ENABLE:
        if (m_edit != nullptr) {
            EnableWindow(m_edit, static_cast<BOOL>(wParam));
        }
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // While the list is down, Enter and Escape close it instead of the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTMESSAGE : 0);
    case WM_SETFOCUS:
        // The edit takes the focus given to the combo box, and tells of it.
        if (m_edit != nullptr) {
            SetFocus(m_edit);
            return 0;
        }
        m_focused = true;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        Notify(CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Passing the focus on to the edit makes this window lose it at once. The combo box as a
        // whole has not lost it, so nothing is reported.
        if (m_edit != nullptr) {
            return 0;
        }
        if (m_dropped) {
            Close(false);
        }
        m_focused = false;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        Notify(CBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        // Alt with the up or down arrow counts as F4. The other system keys must reach
        // DefWindowProcW, which handles menus and Alt+F4.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            OnKeyDown(VK_F4);
            return 0;
        }
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The focus belongs to the edit where there is one, even when the press lands on the
        // button or the border.
        if (HWND focus = m_edit != nullptr ? m_edit : m_hwnd; GetFocus() != focus) {
            SetFocus(focus);
        }
        if (Simple()) {
            return 0;
        }
        if (m_dropped) {
            Close(false);
        } else {
            Drop();
        }
        return 0;
    case WM_MOUSEWHEEL:
        // A wheel message counts as one press of an arrow key, whatever its size: deltas of 120
        // and 360 both move one step.
        if (!m_dropped) {
            OnKeyDown(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN);
        }
        return 0;
    case kComboListDone:
        Close(wParam != 0);
        return 0;
    case WM_COMMAND:
        // The null test matters for commands from menus and accelerators: their lParam is 0 and
        // would equal m_edit when there is no edit.
        if (reinterpret_cast<HWND>(lParam) == m_edit && m_edit != nullptr) {
            OnEditChange(HIWORD(wParam));
        } else if (reinterpret_cast<HWND>(lParam) == m_list && Simple()) {
            OnListCommand(HIWORD(wParam));
        }
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        // The list of a simple combo box is a child, so its owner-draw messages arrive here, while
        // the owner that can answer them is the combo box's parent.
        return Simple() ? ForwardOwnerItem(message, wParam, lParam)
                        : DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_GETTEXT:
        if (m_edit != nullptr) {
            return SendMessageW(m_edit, message, wParam, lParam);
        }
        return GetText(static_cast<int>(wParam), reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: {
        if (m_edit != nullptr) {
            return SendMessageW(m_edit, message, wParam, lParam);
        }
        const int sel = CurSel();
        return sel >= 0 ? List(LB_GETTEXTLEN, static_cast<WPARAM>(sel)) : 0;
    }
    case WM_SETTEXT:
        if (m_edit != nullptr) {
            // The edit sends EN_CHANGE from inside this call. The flag marks the change as made by
            // the program and comes down as soon as the call returns.
            m_quietEdit = true;
            const LRESULT set = SendMessageW(m_edit, message, wParam, lParam);
            m_quietEdit = false;
            return set;
        }
        return SetText(reinterpret_cast<LPCWSTR>(lParam));

    case CB_ADDSTRING:
        return List(LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
        return List(LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        const LRESULT left = List(LB_DELETESTRING, wParam, lParam);
        // The deleted item may be the one the field shows.
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return left;
    }
    case CB_RESETCONTENT:
        List(LB_RESETCONTENT);
        m_heardSel = -1;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_GETCOUNT:
        return List(LB_GETCOUNT);
    case CB_GETLBTEXT:
        return List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return List(LB_GETTEXTLEN, wParam, lParam);
    case CB_GETITEMDATA:
        return List(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
        // Any result other than LB_ERR is reported as CB_OKAY.
        return List(LB_SETITEMDATA, wParam, lParam) == LB_ERR ? CB_ERR : CB_OKAY;
    case CB_FINDSTRING:
        return List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        // Only the search is left to the list. Selecting through SetCurSel makes the edit and the
        // field follow, which LB_SELECTSTRING sent to the list would not do.
        const LRESULT found = List(LB_FINDSTRING, wParam, lParam);
        if (found != LB_ERR) {
            SetCurSel(static_cast<int>(found));
        }
        return found;
    }
    case CB_SETCURSEL:
        return SetCurSel(static_cast<int>(wParam));
    case CB_GETCURSEL:
        return CurSel();
    case CB_SHOWDROPDOWN:
        // The list of a simple combo box is always visible, so there is nothing to drop or close.
        if (Simple()) {
            return TRUE;
        }
        if (wParam != 0) {
            Drop();
        } else if (m_dropped) {
            Close(false);
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam == 0) {
            return CB_ERR;
        }
        *reinterpret_cast<RECT*>(lParam) = DropRect();
        return CB_OKAY;
    case CB_SETDROPPEDWIDTH:
        m_droppedWidth = static_cast<int>(wParam);
        return std::max(m_droppedWidth, static_cast<int>(DropRect().right - DropRect().left));
    case CB_GETDROPPEDWIDTH: {
        const RECT r = DropRect();
        return r.right - r.left;
    }
    case CB_SETITEMHEIGHT:
        // Index -1 means the field itself. Its height decides the window's height, so FitHeight
        // has to run; any other index is an item of the list.
        if (static_cast<int>(wParam) == -1) {
            if (LOWORD(lParam) == 0) {
                return CB_ERR;
            }
            m_fieldItemHeight = LOWORD(lParam);
            FitHeight();
            InvalidateRect(m_hwnd, nullptr, TRUE);
            return CB_OKAY;
        }
        return List(LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        return static_cast<int>(wParam) == -1 ? m_fieldItemHeight : List(LB_GETITEMHEIGHT, wParam);
    case CB_LIMITTEXT:
        m_textLimit = static_cast<int>(wParam);
        if (m_edit != nullptr) {
            SendMessageW(m_edit, EM_LIMITTEXT, wParam, 0);
        }
        return TRUE;
    case CB_GETEDITSEL:
        return m_edit != nullptr ? SendMessageW(m_edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (m_edit == nullptr) {
            return CB_ERR; // a drop-down list has no edit to select in
        }
        // The casts to short keep the sign: an end of 0xFFFF becomes -1, which EM_SETSEL takes as
        // the end of the text. So 0 and -1 select everything.
        SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                     static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case CB_GETCOMBOBOXINFO:
        return ComboInfo(reinterpret_cast<COMBOBOXINFO*>(lParam));
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

LRESULT ComboBox::OnCreate() {
    // The scroll bar styles are the dropped list's: the field itself never scrolls.
    if ((m_style & (WS_VSCROLL | WS_HSCROLL)) != 0) {
        // A changed frame style shows only after SetWindowPos with SWP_FRAMECHANGED. m_style keeps
        // the scroll bits, because ListStyle needs them below.
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(m_style & ~(WS_VSCROLL | WS_HSCROLL)));
        SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    RECT window;
    GetWindowRect(m_hwnd, &window);
    if (Simple()) {
        // The list always shows: a child below the edit that tells its combo box what happens.
        m_list = CreateWindowExW(0, WC_LISTBOXW, L"",
                                 (ListStyle(m_style) & ~WS_POPUP) | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    } else {
        // The popup is owned by the combo box instead of being its child, so it can extend past
        // the parent window's edges.
        m_list =
            CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WC_COMBOLBOXW, L"", ListStyle(m_style), 0, 0,
                            window.right - window.left, m_droppedHeight, m_hwnd, nullptr, nullptr, m_hwnd);
    }
    // Returning -1 from WM_CREATE makes the system destroy the window, and CreateWindowExW then
    // gives its caller null.
    if (m_list == nullptr || (HasEdit() && !CreateEdit())) {
        return -1;
    }
    MeasureField();
    FitHeight();
    PlaceChildren();
    return 0;
}

// The field shows one item: as tall as the font's, or as tall as the owner says for item -1.
void ComboBox::MeasureField() {
    // The parent is asked with item -1, and the list's item height is filled in beforehand, so a
    // parent that does not answer leaves a usable value. At least 1 keeps an answer of 0 from
    // making the field vanish.
    if (OwnerDraw()) {
        MEASUREITEMSTRUCT mis{ODT_COMBOBOX,
                              static_cast<UINT>(GetDlgCtrlID(m_hwnd)),
                              static_cast<UINT>(-1),
                              0,
                              static_cast<UINT>(List(LB_GETITEMHEIGHT, 0)),
                              0};
        SendMessageW(GetParent(m_hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        m_fieldItemHeight = std::max(1, static_cast<int>(mis.itemHeight));
        return;
    }
    m_fieldItemHeight = TextHeight(m_font) + 2;
}

// The window is only the field; a height given to it says how tall the dropped list may be.
void ComboBox::FitHeight() {
    // A simple combo box keeps the height it is given: its list fills what the field leaves.
    if (m_sizing || Simple()) {
        return;
    }
    RECT window;
    GetWindowRect(m_hwnd, &window);
    const int field = m_fieldItemHeight + 2 * (kEdge + 1);
    const int height = window.bottom - window.top;
    if (height == field) {
        return;
    }
    // If the field needs 22 pixels and the window was given 200, the list gets 178 and the window
    // shrinks to 22. A height below the field's only makes the window grow and leaves the list's
    // height alone.
    if (height > field) {
        m_droppedHeight = height - field;
    }
    // SetWindowPos sends WM_SIZE back into Handle, which calls FitHeight again. The flag makes
    // that inner call return at once, while PlaceChildren still runs for the new size.
    m_sizing = true;
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, field,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_sizing = false;
}

// An index out of range clears the selection and says so.
LRESULT ComboBox::SetCurSel(int index) {
    // The list is asked to select -1 for a bad index, which clears its selection. This path is
    // also used on purpose by SetText when no item matches.
    const bool valid = index >= 0 && index < static_cast<int>(List(LB_GETCOUNT));
    const LRESULT result = List(LB_SETCURSEL, static_cast<WPARAM>(valid ? index : -1));
    // The selection is read back from the list instead of being taken from the index, so both
    // always agree on what is chosen.
    m_heardSel = CurSel();
    ShowInEdit(m_heardSel);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return valid ? result : CB_ERR;
}

LRESULT ComboBox::GetText(int length, LPWSTR buffer) const {
    if (buffer == nullptr || length <= 0) {
        return 0;
    }
    const int sel = CurSel();
    std::wstring text;
    // Owner-drawn items without CBS_HASSTRINGS are only data and have no text, so the result is an
    // empty string.
    if (sel >= 0 && (!OwnerDraw() || (m_style & CBS_HASSTRINGS) != 0)) {
        // LB_GETTEXT also writes a closing null. It falls on the string's own terminator, so the
        // size needs no extra character.
        text.resize(static_cast<size_t>(List(LB_GETTEXTLEN, static_cast<WPARAM>(sel))));
        List(LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    }
    // The length counts the closing null: with 5, "Orange" is cut to "Oran" and 4 is returned.
    const size_t n = std::min(text.size(), static_cast<size_t>(length - 1));
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = L'\0';
    return static_cast<LRESULT>(n);
}

// A drop-down list shows only its items: a text selects the item it names, or nothing.
LRESULT ComboBox::SetText(LPCWSTR text) {
    // Starting after item -1 searches the list from its top. LB_ERR is itself -1, so a failed
    // search passed to SetCurSel clears the selection.
    const LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    SetCurSel(static_cast<int>(found));
    return found != LB_ERR ? TRUE : CB_ERR;
}

RECT ComboBox::ButtonRect() const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    if (Simple()) {
        // A simple combo box has no button. An empty rectangle at the right edge lets FieldRect
        // compute its right side the same way for all styles.
        return RECT{client.right - kEdge, kEdge, client.right - kEdge, FieldHeight() - kEdge};
    }
    return {client.right - kEdge - GetSystemMetrics(SM_CXVSCROLL), kEdge, client.right - kEdge,
            client.bottom - kEdge};
}

RECT ComboBox::FieldRect() const {
    return {kEdge + 1, kEdge + 1, ButtonRect().left - 1, FieldHeight() - kEdge - 1};
}

LRESULT ComboBox::ComboInfo(COMBOBOXINFO* info) const {
    // The caller must have set cbSize, and nothing is written unless it matches exactly.
    if (info == nullptr || info->cbSize != sizeof(COMBOBOXINFO)) {
        return FALSE;
    }
    info->rcItem = FieldRect();
    info->rcButton = ButtonRect();
    info->stateButton = m_dropped ? 0x00000008 /* STATE_SYSTEM_PRESSED */ : 0;
    info->hwndCombo = m_hwnd;
    info->hwndItem = m_edit;
    info->hwndList = m_list;
    return TRUE;
}

} // namespace platform::controls

BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi) {
    // The question goes out as a message, so the combo box's own procedure fills the structure. A
    // window that leaves the message to DefWindowProcW answers 0, which is FALSE.
    return static_cast<BOOL>(SendMessageW(hwndCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(pcbi)));
}
