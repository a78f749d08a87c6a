// The commands of the controls a toolbar hosts (the combo boxes of its combo-box buttons): each
// reaches the frame as the hosting button's command, once the button has taken its part of it.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "ui/toolbars/ToolbarButton.h"

BOOL CQXVPToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsCustomizeMode() && !m_bLocked)
        return CQXVPBaseToolBar::OnCommand(wParam, lParam);
    if (lParam != 0) {
        const HWND hwndControl = reinterpret_cast<HWND>(lParam);
        for (CQXVPToolbarButton* pButton : Buttons()) {
            if (pButton->IsOwnerOf(hwndControl))
                return NotifyControlCommand(pButton, FALSE, HIWORD(wParam), wParam, lParam);
        }
        return CQXVPBaseToolBar::OnCommand(wParam, lParam);
    }
    switch (LOWORD(wParam)) {
    case IDCANCEL:
        RestoreFocus();
        return TRUE;
    case IDOK:
        for (CQXVPToolbarButton* pButton : Buttons()) {
            if (pButton->IsOwnerOf(::GetFocus()))
                return NotifyControlCommand(pButton, TRUE, 0, wParam, lParam);
        }
        return FALSE;
    default:
        return CQXVPBaseToolBar::OnCommand(wParam, lParam);
    }
}

BOOL CQXVPToolBar::NotifyControlCommand(CQXVPToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode,
                                        WPARAM, LPARAM lParam) {
    if (!bAccelerator && !pButton->NotifyCommand(nNotifyCode))
        return FALSE;
    const HWND hwndControl = lParam != 0 ? reinterpret_cast<HWND>(lParam) : pButton->GetHwnd();
    if (CWnd* pOwner = GetOwnerOrParent())
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, nNotifyCode),
                            reinterpret_cast<LPARAM>(hwndControl));
    return TRUE;
}
