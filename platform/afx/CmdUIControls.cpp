// The CCmdUI pass over a window's controls: dialogs, form views and bars keep their buttons in
// step with the commands they stand for.

#include "platform/afx/CmdTarget.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Wnd.h"

namespace {

// Buttons that check themselves or only frame others stay enabled without a handler.
bool DisablesWithoutHandler(HWND hWndCtrl) {
    if ((SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) {
        return false;
    }
    const DWORD type = static_cast<DWORD>(GetWindowLongW(hWndCtrl, GWL_STYLE)) & BS_TYPEMASK;
    return type != BS_AUTOCHECKBOX && type != BS_AUTO3STATE && type != BS_GROUPBOX &&
           type != BS_AUTORADIOBUTTON;
}

} // namespace

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    CCmdUI state;
    for (HWND hWndChild = GetWindow(m_hWnd, GW_CHILD); hWndChild != nullptr;
         hWndChild = GetWindow(hWndChild, GW_HWNDNEXT)) {
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        state.m_pOther = FromHandle(hWndChild);
        state.DoUpdate(pTarget, bDisableIfNoHndler && DisablesWithoutHandler(hWndChild));
    }
}
