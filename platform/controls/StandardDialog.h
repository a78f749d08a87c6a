#pragma once
// What the standard dialogs share: their templates, written in memory in the form the dialog
// manager reads (DLGTEMPLATE and its items) so that each runs as any other dialog does, and the
// object behind each dialog, which its dialog procedure hands every message to.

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

// A visible popup dialog with a caption, centred on the screen, in the 8-point dialog font,
// holding the controls in tab order.
std::vector<BYTE> StandardDialogTemplate(const wchar_t* caption, short cx, short cy,
                                         std::span<const DialogControl> controls);

// The object behind one standard dialog: it hears the dialog's messages from WM_INITDIALOG on,
// through the dialog procedure, with the procedure's meaning of the answer.
class StandardDialog {
public:
    virtual ~StandardDialog() = default;

protected:
    StandardDialog() = default;
    StandardDialog(const StandardDialog&) = delete;
    StandardDialog& operator=(const StandardDialog&) = delete;

    // The dialog made from the template, modal (its answer, -1 when it could not be made) or
    // modeless (its window, or null). The window system's own controls are registered first.
    INT_PTR RunModal(const std::vector<BYTE>& dialogTemplate, HWND owner);
    HWND CreateModeless(const std::vector<BYTE>& dialogTemplate, HWND owner);

    virtual INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND m_hwnd = nullptr;

private:
    static INT_PTR Proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace platform::controls
