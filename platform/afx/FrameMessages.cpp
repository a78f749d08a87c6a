// CFrameWnd's status text and its idle-time updates.

#include "platform/afx/FrameWnd.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/Menu.h"

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) {
    SendMessage(WM_SETMESSAGESTRING, nID);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    CString full;
    if (full.LoadString(nID)) {
        const int end = full.Find(L'\n');
        rMessage = end < 0 ? full : full.Left(end);
    } else if (nID == AFX_IDS_IDLEMESSAGE) {
        // The idle prompt is there even for a program without the framework's strings.
        rMessage = L"Ready";
    } else {
        rMessage.Empty();
    }
}

CWnd* CFrameWnd::GetMessageBar() {
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR));
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT nIDLast = m_nIDLastMessage;
    if (CWnd* pMessageBar = GetMessageBar()) {
        // The text itself when lParam carries one, else the prompt of the id in wParam.
        CString message;
        if (lParam != 0) {
            message = reinterpret_cast<LPCTSTR>(lParam);
        } else if (wParam != 0) {
            GetMessageString(static_cast<UINT>(wParam), message);
        }
        pMessageBar->SetWindowText(message);
    }
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    return nIDLast;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // The bars update themselves on the same pass; the frame catches up on what it put off.
    if ((m_nIdleFlags & idleLayout) != 0) {
        RecalcLayout();
    }
    if ((m_nIdleFlags & idleTitle) != 0) {
        OnUpdateFrameTitle(TRUE);
    }
    m_nIdleFlags = 0;
    return 0;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu || pMenu == nullptr) {
        return;
    }
    CCmdUI state;
    state.m_pMenu = pMenu;
    // An update handler may add or remove items: the count is read again after each.
    for (state.m_nIndex = 0; state.m_nIndex < static_cast<UINT>(pMenu->GetMenuItemCount());
         ++state.m_nIndex) {
        state.m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0) {
            continue; // a separator
        }
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup item follows the command of its submenu's first item, and is never grayed for
            // want of a handler.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            state.m_nID = state.m_pSubMenu != nullptr ? state.m_pSubMenu->GetMenuItemID(0) : 0;
            if (state.m_nID != 0 && state.m_nID != static_cast<UINT>(-1)) {
                state.DoUpdate(this, FALSE);
            }
        } else {
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
    }
}
