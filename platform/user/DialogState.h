#pragma once
// What the dialog manager keeps for each dialog beyond the dialog class's window bytes.

#include "platform/user/Dialog.h"

#include <memory>
#include <vector>

namespace platform::user {

struct DialogState {
    DialogLayout layout;
    WORD defId = 0;           // set by DM_SETDEFID; 0 asks the buttons
    HWND focusSave = nullptr; // the control that had the focus when the dialog lost activation
    bool ended = false;       // EndDialog was called
    INT_PTR result = 0;
};

// The dialog's state, made at the dialog's first message; null for a window that never went
// through DefDlgProcW.
std::shared_ptr<DialogState> FindDialogState(HWND hDlg);

// The procedure and layout the next dialog created on this thread takes at its first message.
struct PendingDialog {
    DLGPROC proc = nullptr;
    DialogLayout layout;
};
void SetPendingDialog(const PendingDialog* pending);

// Dialog units to pixels, rounded to the nearest pixel as the system's own arithmetic does.
RECT MapDialogUnits(const RECT& units, SIZE baseUnits);

// What WM_GETDLGCODE answers for the control, asked without a message.
LRESULT DialogCode(HWND hCtl);
// Every control of the dialog in tab order, looking inside WS_EX_CONTROLPARENT children.
std::vector<HWND> DialogControls(HWND hDlg);
// The dialog's default command id as DM_GETDEFID reports it, else IDOK.
int DefaultCommandId(HWND hDlg);

} // namespace platform::user
