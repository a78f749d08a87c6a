/*
 * Passes focus and mouse events of the edit window on to its button as a hot state, and takes
 * certain keys before normal message handling. Focus and mouse movement turn the hot state on;
 * losing the focus turns it off, and so does the mouse leaving unless the edit still has the
 * focus. A tracking flag keeps one leave request pending at a time, so mouse move and mouse leave
 * must stay in step. The context menu comes from the button's menu resource, with the edit's
 * standard handling as the fallback.
 */
#include "ui/toolbars/ToolbarEditCtrl.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MessageMap.h"
#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MouseApi.h"
#include "platform/user/PopupMenu.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/ToolbarEditBoxButton.h"

BEGIN_MESSAGE_MAP(CQXVPToolbarEditCtrl, CEdit)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, &CQXVPToolbarEditCtrl::OnMouseLeave)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CQXVPToolbarEditCtrl::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    m_button.SetHotEdit(TRUE);
}

// The hot state goes off even when the mouse is still over the edit; the next mouse move turns it
// on again.
void CQXVPToolbarEditCtrl::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    m_button.SetHotEdit(FALSE);
}

void CQXVPToolbarEditCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    CEdit::OnMouseMove(nFlags, point);
    m_button.SetHotEdit(TRUE);
    // A leave request is good for one WM_MOUSELEAVE only. The flag avoids asking again on every
    // move, and OnMouseLeave clears it so that the next entry asks anew.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        TrackMouseEvent(&track);
    }
}

LRESULT CQXVPToolbarEditCtrl::OnMouseLeave(WPARAM, LPARAM) {
    m_bTracked = FALSE;
    // An edit with the focus stays hot after the mouse has gone; OnKillFocus then ends the hot
    // state.
    if (::GetFocus() != GetSafeHwnd())
        m_button.SetHotEdit(FALSE);
    return 0;
}

void CQXVPToolbarEditCtrl::OnContextMenu(CWnd*, CPoint point) {
    CMenu menu;
    CMenu* pPopup = nullptr;
    if (m_button.m_uiMenuResID != 0 && menu.LoadMenu(m_button.m_uiMenuResID))
        pPopup = menu.GetSubMenu(0);
    // Reached when the button names no menu, the resource does not load or it has no first
    // submenu. Default passes the message on, which gives the edit's built-in menu.
    if (pPopup == nullptr) {
        Default();
        return;
    }
    if (g_pContextMenuManager != nullptr)
        g_pContextMenuManager->ShowPopupMenu(pPopup->GetSafeHmenu(), point.x, point.y, GetParent(), FALSE,
                                             TRUE);
    else
        pPopup->TrackPopupMenu(TPM_CENTERALIGN, point.x, point.y, GetParent());
}

// Returning TRUE ends the message here: it is neither translated into a character nor dispatched.
BOOL CQXVPToolbarEditCtrl::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN)
        return CEdit::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_TAB:
        if (CWnd* pParent = GetParent(); pParent != nullptr)
            if (CWnd* pNext = pParent->GetNextDlgTabItem(this); pNext != nullptr)
                ::SetFocus(pNext->GetSafeHwnd());
        // Tab is consumed even when there is no next item, so it never reaches the edit as input.
        return TRUE;
    case VK_ESCAPE:
        if (CFrameWnd* pFrame = GetTopLevelFrame(); pFrame != nullptr)
            ::SetFocus(pFrame->GetSafeHwnd());
        return TRUE;
    default:
        break;
    }
    // GetKeyState is negative while the key is down. Without the focus test, the shortcuts would
    // change this edit while another window has the focus.
    if (::GetFocus() == GetSafeHwnd() && GetKeyState(VK_CONTROL) < 0) {
        switch (pMsg->wParam) {
        case VK_DELETE:
            Clear();
            return TRUE;
        case 'C':
            Copy();
            return TRUE;
        case 'V':
            Paste();
            return TRUE;
        case 'X':
            Cut();
            return TRUE;
        case 'Z':
            Undo();
            return TRUE;
        default:
            break;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}
