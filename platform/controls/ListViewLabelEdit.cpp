#include "platform/controls/ListView.h"

#include "platform/controls/ControlWindow.h"

#include <string>
#include <utility>

namespace platform::controls {

namespace {

// The edit's own procedure, kept on the edit itself: the parent may subclass the edit after us,
// so what runs after our procedure is never ours to put back.
constexpr const wchar_t* kNextProc = L"Orvane.ListView.EditProc";

} // namespace

HWND ListView::EditLabel(int item) {
    EndLabelEdit(false);
    if (!Valid(item)) {
        return nullptr;
    }
    if (!HasFocus()) {
        SetFocus(m_hwnd);
    }
    EnsureVisible(item, false);
    std::wstring text = Text(item, 0);
    NMLVDISPINFOW begin{};
    begin.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    begin.item.iItem = item;
    begin.item.pszText = text.data();
    begin.item.cchTextMax = static_cast<int>(text.size() + 1);
    begin.item.state = m_rows[item].state;
    begin.item.lParam = m_rows[item].lParam;
    if (Notify(m_hwnd, LVN_BEGINLABELEDITW, begin.hdr) != 0 || !Valid(item)) {
        return nullptr;
    }
    RECT label;
    ItemRect(item, LVIR_LABEL, &label);
    // The text scrolls in the box: a name longer than the label's room was cut to what it showed.
    HWND edit = CreateWindowExW(0, L"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                label.left, label.top, label.right - label.left, label.bottom - label.top,
                                m_hwnd, nullptr, nullptr, nullptr);
    if (edit == nullptr) {
        return nullptr;
    }
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    SetPropW(edit, kNextProc,
             reinterpret_cast<HANDLE>(
                 SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc))));
    m_edit = edit;
    m_editItem = item;
    SetFocus(edit);
    return edit;
}

void ListView::EndLabelEdit(bool commit) {
    if (m_edit == nullptr || m_ending) {
        return;
    }
    m_ending = true;
    const HWND edit = std::exchange(m_edit, nullptr);
    const int item = std::exchange(m_editItem, -1);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    if (Valid(item)) {
        NMLVDISPINFOW end{};
        end.item.mask = LVIF_TEXT;
        end.item.iItem = item;
        end.item.pszText = commit ? text.data() : nullptr;
        end.item.cchTextMax = commit ? static_cast<int>(text.size() + 1) : 0;
        end.item.lParam = m_rows[item].lParam;
        // The parent takes the new text by answering TRUE.
        if (Notify(m_hwnd, LVN_ENDLABELEDITW, end.hdr) != 0 && commit && Valid(item)) {
            LVITEMW label{};
            label.pszText = text.data();
            SetItemText(item, &label);
        }
    }
    const bool hadFocus = GetFocus() == edit;
    DestroyWindow(edit);
    if (hadFocus && IsWindow(m_hwnd)) {
        SetFocus(m_hwnd);
    }
    InvalidateItem(item);
    m_ending = false;
}

LRESULT ListView::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto next = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kNextProc));
    auto* self = reinterpret_cast<ListView*>(GetWindowLongPtrW(GetParent(hwnd), 0));
    const bool editing = self != nullptr && self->m_edit == hwnd;
    // Enter and Escape end the edit, also inside a dialog or a form, whose keyboard handling would
    // otherwise take them for its own default and cancel buttons.
    if (editing && message == WM_GETDLGCODE) {
        return DLGC_WANTALLKEYS;
    }
    if (editing && message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        self->EndLabelEdit(wParam == VK_RETURN);
        return 0;
    }
    if (editing && message == WM_CHAR && (wParam == L'\r' || wParam == 0x1B)) {
        return 0; // the key that ended the edit types nothing
    }
    const LRESULT result = next != nullptr ? CallWindowProcW(next, hwnd, message, wParam, lParam)
                                           : DefWindowProcW(hwnd, message, wParam, lParam);
    if (editing && message == WM_KILLFOCUS) {
        self->EndLabelEdit(true);
    }
    if (message == WM_NCDESTROY) {
        RemovePropW(hwnd, kNextProc);
    }
    return result;
}

} // namespace platform::controls
