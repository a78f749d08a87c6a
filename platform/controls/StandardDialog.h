#pragma once
// What the standard dialogs share: their templates, written in memory in the form the dialog
// manager reads (DLGTEMPLATE and its items) so that each runs as any other dialog does, and the
// dialog procedure that hands each message to the dialog's object.

#include "platform/user/User.h"

#include <span>
#include <vector>

namespace platform::controls {

// One control, in dialog units; WS_CHILD | WS_VISIBLE are added to its style.
struct DialogControl {
    const wchar_t* className;
    const wchar_t* text;
    WORD id;
    DWORD style;
    short x, y, cx, cy;
    DWORD exStyle = 0;
};

// A visible popup dialog with a caption, centred on the screen, in the 8-point dialog font, holding the
// controls in tab order.
std::vector<BYTE> StandardDialogTemplate(const wchar_t* caption, short cx, short cy,
                                         std::span<const DialogControl> controls);

// The procedure of a dialog whose object of class T came as WM_INITDIALOG's lParam: from then on
// T::Handle(message, wParam, lParam) hears every message, with the procedure's meaning of the
// answer. The object is kept in DWLP_USER.
template <class T> INT_PTR StandardDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
        reinterpret_cast<T*>(lParam)->Attach(hDlg);
    }
    auto* dialog = reinterpret_cast<T*>(GetWindowLongPtrW(hDlg, DWLP_USER));
    return dialog != nullptr ? dialog->Handle(message, wParam, lParam) : FALSE;
}

} // namespace platform::controls
