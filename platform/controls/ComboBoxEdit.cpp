#include "platform/controls/ComboBox.h"

#include "platform/controls/WindowSubclass.h"

#include <algorithm>
#include <string>

namespace platform::controls {

namespace {

constexpr int kEditId = 1001;

} // namespace

bool ComboBox::CreateEdit() {
    const DWORD style = WS_CHILD | WS_VISIBLE | ((m_style & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0U);
    m_edit = CreateWindowExW(0, L"Edit", L"", style, 0, 0, 0, 0, m_hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
    if (m_edit == nullptr) {
        return false;
    }
    SubclassWindow(m_edit, m_hwnd, &ComboBox::EditProc);
    return true;
}

void ComboBox::PlaceChildren() {
    if (m_edit != nullptr) {
        const RECT field = FieldRect();
        MoveWindow(m_edit, field.left, field.top, field.right - field.left, field.bottom - field.top, TRUE);
    }
    if (Simple() && m_list != nullptr) {
        RECT client;
        GetClientRect(m_hwnd, &client);
        const int top = FieldHeight();
        MoveWindow(m_list, 0, top, client.right, std::max<int>(client.bottom - top, 0), TRUE);
    }
}

void ComboBox::ShowInEdit(int index) {
    if (m_edit == nullptr) {
        return;
    }
    std::wstring text;
    if (index >= 0) {
        text.resize(
            static_cast<size_t>(std::max<LRESULT>(List(LB_GETTEXTLEN, static_cast<WPARAM>(index)), 0)));
        List(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    }
    m_quietEdit = true;
    SetWindowTextW(m_edit, text.c_str());
    m_quietEdit = false;
    if (m_focused) {
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
    }
}

void ComboBox::OnEditChange(UINT code) {
    if (m_quietEdit || (code != EN_UPDATE && code != EN_CHANGE)) {
        return;
    }
    if (code == EN_UPDATE) {
        Notify(CBN_EDITUPDATE);
        return;
    }
    const int length = GetWindowTextLengthW(m_edit);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(m_edit, text.data(), length + 1);
    // A list in sight shows the first item the text begins; otherwise the selection is the item
    // the text names, or none.
    const bool shown = m_dropped || Simple();
    const LRESULT found =
        length == 0 ? LB_ERR
        : shown     ? List(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()))
                : List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    List(LB_SETCURSEL, static_cast<WPARAM>(found));
    m_heardSel = CurSel();
    Notify(CBN_EDITCHANGE);
}

bool ComboBox::OnEditKey(UINT vk, bool system) {
    if (system) {
        if (vk != VK_UP && vk != VK_DOWN) {
            return false;
        }
        OnKeyDown(VK_F4);
        return true;
    }
    switch (vk) {
    case VK_F4:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        OnKeyDown(vk);
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        // Only an open list takes these; otherwise they are the dialog's.
        if (!m_dropped) {
            return false;
        }
        OnKeyDown(vk);
        return true;
    default:
        return false;
    }
}

void ComboBox::OnEditFocus(bool gained, HWND other) {
    if (gained) {
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
        if (!m_focused) {
            m_focused = true;
            Notify(CBN_SETFOCUS);
        }
        return;
    }
    // The focus going to the combo box itself or to its list stays inside; both hand it back.
    if (other == m_hwnd || other == m_list) {
        return;
    }
    if (m_dropped) {
        Close(false);
    }
    m_focused = false;
    Notify(CBN_KILLFOCUS);
}

void ComboBox::OnListCommand(UINT code) {
    switch (code) {
    case LBN_SETFOCUS:
        // A simple combo box's list is clicked, not typed in: the edit keeps the focus.
        SetFocus(m_edit);
        break;
    case LBN_SELCHANGE:
        m_heardSel = CurSel();
        ShowInEdit(m_heardSel);
        Notify(CBN_SELCHANGE);
        break;
    case LBN_DBLCLK:
        Notify(CBN_DBLCLK);
        break;
    default:
        break;
    }
}

LRESULT ComboBox::ForwardOwnerItem(UINT message, WPARAM, LPARAM lParam) const {
    // Every owner-draw structure starts with the control's type and id: the parent hears of the
    // combo box, not of its list.
    auto* head = reinterpret_cast<UINT*>(lParam);
    if (head == nullptr) {
        return 0;
    }
    head[0] = ODT_COMBOBOX;
    head[1] = static_cast<UINT>(GetDlgCtrlID(m_hwnd));
    return SendMessageW(GetParent(m_hwnd), message, head[1], lParam);
}

LRESULT ComboBox::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBox* combo = SubclassingControl<ComboBox>(hwnd);
    if (combo == nullptr || message == WM_NCDESTROY) {
        return CallWindowOwnProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo->OnEditKey(static_cast<UINT>(wParam), message == WM_SYSKEYDOWN)) {
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // While the list is down, Enter and Escape close it instead of the dialog.
        return CallWindowOwnProc(hwnd, message, wParam, lParam) | (combo->m_dropped ? DLGC_WANTMESSAGE : 0);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = CallWindowOwnProc(hwnd, message, wParam, lParam);
        if (ComboBox* still = SubclassingControl<ComboBox>(hwnd)) {
            still->OnEditFocus(message == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
        }
        return result;
    }
    default:
        break;
    }
    return CallWindowOwnProc(hwnd, message, wParam, lParam);
}

} // namespace platform::controls
