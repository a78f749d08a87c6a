// The fields of the IP address control: edits whose keys and focus the control hears first.

#include "platform/controls/IPAddress.h"

#include "platform/controls/BasicControls.h"

namespace platform::controls {

namespace {

constexpr const wchar_t* kControlProp = L"OrvaneIPAddressControl";
constexpr const wchar_t* kEditProc = L"OrvaneIPAddressEditProc";

IPAddress* ControlOf(HWND field) {
    HWND control = static_cast<HWND>(GetPropW(field, kControlProp));
    return control != nullptr ? reinterpret_cast<IPAddress*>(GetWindowLongPtrW(control, 0)) : nullptr;
}

LRESULT FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* edit = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kEditProc));
    const int field = GetDlgCtrlID(hwnd);
    IPAddress* control = ControlOf(hwnd);
    if (message == WM_NCDESTROY) {
        RemovePropW(hwnd, kControlProp);
        RemovePropW(hwnd, kEditProc);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit));
    } else if (control != nullptr) {
        switch (message) {
        case WM_CHAR: {
            const auto ch = static_cast<wchar_t>(wParam);
            if (control->OnFieldChar(field, ch)) {
                return 0;
            }
            const LRESULT result = CallWindowProcW(edit, hwnd, message, wParam, lParam);
            // The parent heard EN_CHANGE meanwhile and may have destroyed the control.
            if (IPAddress* still = ControlOf(hwnd)) {
                still->AfterFieldChar(field, ch);
            }
            return result;
        }
        case WM_KEYDOWN:
            if (control->OnFieldKey(field, wParam)) {
                return 0;
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const LRESULT result = CallWindowProcW(edit, hwnd, message, wParam, lParam);
            if (IPAddress* still = ControlOf(hwnd)) {
                still->OnFieldFocus(field, reinterpret_cast<HWND>(wParam), message == WM_SETFOCUS);
            }
            return result;
        }
        default:
            break;
        }
    }
    return CallWindowProcW(edit, hwnd, message, wParam, lParam);
}

// Where the field's selection starts and ends, and how long its text is.
struct Selection {
    int start = 0;
    int end = 0;
    int length = 0;
    bool AtStart() const { return start == 0 && end == 0; }
    bool AtEnd() const { return start == length && end == length; }
};

Selection SelectionOf(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return Selection{static_cast<int>(start), static_cast<int>(end), GetWindowTextLengthW(edit)};
}

} // namespace

void SubclassIPAddressField(HWND field, HWND control) {
    SetPropW(field, kControlProp, control);
    SetPropW(field, kEditProc,
             reinterpret_cast<HANDLE>(
                 SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FieldProc))));
}

bool IPAddress::OnFieldChar(int field, wchar_t ch) {
    const Selection sel = SelectionOf(m_fields[static_cast<size_t>(field)].edit);
    if (ch == L'.' || ch == L' ') {
        // A separator ends a field that has a number; on a blank field it is simply not taken.
        if (field + 1 < kFields && sel.length > 0) {
            FocusField(field + 1, 0, -1);
        }
        return true;
    }
    if (ch == L'\b' && sel.AtStart() && field > 0) {
        FocusFieldEnd(field - 1);
        return true;
    }
    return false;
}

void IPAddress::AfterFieldChar(int field, wchar_t ch) {
    if (ch < L'0' || ch > L'9' || field + 1 >= kFields) {
        return;
    }
    // A field that can take no further digit hands on to the next.
    const Field& f = m_fields[static_cast<size_t>(field)];
    const Selection sel = SelectionOf(f.edit);
    if (sel.AtEnd() && (sel.length >= 3 || Typed(field) * 10 > f.high)) {
        FocusField(field + 1, 0, -1);
    }
}

bool IPAddress::OnFieldKey(int field, WPARAM key) {
    if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0) {
        return false;
    }
    const Selection sel = SelectionOf(m_fields[static_cast<size_t>(field)].edit);
    if (key == VK_LEFT && sel.AtStart() && field > 0) {
        FocusFieldEnd(field - 1);
        return true;
    }
    if (key == VK_RIGHT && sel.AtEnd() && field + 1 < kFields) {
        FocusField(field + 1, 0, 0);
        return true;
    }
    return false;
}

void IPAddress::OnFieldFocus(int field, HWND other, bool gained) {
    if (gained) {
        if (!m_focused) {
            m_focused = true;
            NotifyCommand(m_hwnd, EN_SETFOCUS);
        }
        return;
    }
    FieldLeft(field);
    for (const Field& f : m_fields) {
        if (f.edit == other) {
            return;
        }
    }
    m_focused = false;
    NotifyCommand(m_hwnd, EN_KILLFOCUS);
}

} // namespace platform::controls
