// The fields of the IP address control: edits whose keys and focus the control hears first.

#include "platform/controls/IPAddress.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/WindowSubclass.h"

namespace platform::controls {

namespace {

// Offers each key to the control before the edit sees it, and reports focus changes after the edit
// has handled them. The control is looked up again after every call that can reach the parent.
// WM_NCDESTROY bypasses the control and goes straight to the edit's own procedure.
LRESULT FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int field = GetDlgCtrlID(hwnd);
    IPAddress* control = SubclassingControl<IPAddress>(hwnd);
    if (control != nullptr && message != WM_NCDESTROY) {
        switch (message) {
        case WM_CHAR: {
            const auto ch = static_cast<wchar_t>(wParam);
            if (control->OnFieldChar(field, ch)) {
                return 0;
            }
            const LRESULT result = CallWindowOwnProc(hwnd, message, wParam, lParam);
            // The parent heard EN_CHANGE meanwhile and may have destroyed the control.
            if (IPAddress* still = SubclassingControl<IPAddress>(hwnd)) {
                // Called after the edit has inserted the character, so the length and number it
                // checks include the new digit.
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
            const LRESULT result = CallWindowOwnProc(hwnd, message, wParam, lParam);
            if (IPAddress* still = SubclassingControl<IPAddress>(hwnd)) {
                // For both messages wParam is the other window: the one losing focus on
                // WM_SETFOCUS, the one gaining it on WM_KILLFOCUS.
                still->OnFieldFocus(field, reinterpret_cast<HWND>(wParam), message == WM_SETFOCUS);
            }
            return result;
        }
        default:
            break;
        }
    }
    return CallWindowOwnProc(hwnd, message, wParam, lParam);
}

// Where the field's selection starts and ends, and how long its text is.
struct Selection {
    int start = 0;
    int end = 0;
    int length = 0;
    // True only for a bare caret at the front. A selected "123" runs from 0 to 3 and is neither at
    // the start nor at the end, so the edit keeps that key; in a blank field both tests hold.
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
    SubclassWindow(field, control, &FieldProc);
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
    // Backspace at the front only moves to the end of the previous field; it takes the next press
    // to delete a digit there.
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
    // With a high end of 255, "25" stays because 250 still fits, while "26" moves on because 260
    // does not. A digit typed in the middle of the text never moves the focus.
    if (sel.AtEnd() && (sel.length >= 3 || Typed(field) * 10 > f.high)) {
        FocusField(field + 1, 0, -1);
    }
}

bool IPAddress::OnFieldKey(int field, WPARAM key) {
    // With Shift or Ctrl down the arrows select text or move by word, which is left to the edit.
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
    // Runs on every loss of focus, including a move to a neighbouring field. In that case the loop
    // finds the new edit and m_focused stays true, so the parent gets neither EN_KILLFOCUS nor a
    // second EN_SETFOCUS.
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
