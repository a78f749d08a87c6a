// CQXVPFrameWnd's message handlers (activation, closing, sizing; the bars' commands and the
// framework's registered toolbar messages are CQXVPFrameHandlers') and what it sees first.

#include "ui/frames/FrameWnd.h"

#include "platform/afx/CmdUI.h"
#include "platform/user/AcceleratorApi.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/ToolBar.h"

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPFrameWnd, CFrameWnd)
    ON_MESSAGE(WM_MENUCHAR, &CQXVPFrameHandlers::OnMenuChar)
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPFrameHandlers::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(QXVTOOLBAR_CREATE, &CQXVPFrameHandlers::OnToolbarCreate)
    ON_REGISTERED_MESSAGE(QXVTOOLBAR_DELETE, &CQXVPFrameHandlers::OnToolbarDelete)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CQXVPFrameHandlers::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CQXVPFrameHandlers::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CQXVPFrameHandlers::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CQXVPFrameHandlers::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CQXVPFrameHandlers::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CQXVPFrameHandlers::OnUpdateControlBarMenu)
END_MESSAGE_MAP()
// clang-format on

void CQXVPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    OnFrameActivate(nState);
}

void CQXVPFrameWnd::OnClose() {
    // During a preview, a close request ends only the preview and the frame stays open; it takes
    // another request to close the frame.
    if (m_pPrintPreviewFrame != nullptr) {
        m_pPrintPreviewFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        // Cleared here too, so the next close is not caught again even if the command left the
        // pointer set.
        m_pPrintPreviewFrame = nullptr;
        return;
    }
    // Must precede the base call, which can destroy the window whose state is to be kept.
    m_Impl.OnCloseFrame();
    CFrameWnd::OnClose();
}

void CQXVPFrameWnd::OnDestroy() {
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        // A null handle keeps later key translation away from the destroyed table.
        m_hAccelTable = nullptr;
    }
    // The bars go while the frame's own window still exists.
    DestroyChildBars();
    CFrameWnd::OnDestroy();
}

void CQXVPFrameWnd::OnSizing(UINT fwSide, LPRECT pRect) {
    CFrameWnd::OnSizing(fwSide, pRect);
    AdjustDockingLayout();
}

void CQXVPFrameWnd::OnSize(UINT nType, int cx, int cy) {
    // The base call is handed over as a callable, so OnFrameSize chooses when it runs relative to
    // the docking work.
    OnFrameSize(nType, [this, nType, cx, cy] { CFrameWnd::OnSize(nType, cx, cy); });
}

void CQXVPFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    CFrameWnd::OnActivateApp(bActive, dwThreadID);
    // Floating frames follow the application: shown when it becomes active, hidden when it loses
    // activation.
    m_dockManager.ShowMiniFrames(bActive);
}

BOOL CQXVPFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // Taken ends the message here, Window skips the platform's translation so the message is
    // dispatched to its window, and Platform continues as usual.
    switch (PreRouteMessage(pMsg, TRUE)) {
    case KeyRoute::Taken:
        return TRUE;
    case KeyRoute::Window:
        return FALSE;
    case KeyRoute::Platform:
        break;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CQXVPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A TRUE return means the command was settled, even if bResult is FALSE; the base must not see
    // it then.
    if (BOOL bResult = FALSE; PreRouteCommand(wParam, &bResult))
        return bResult;
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CQXVPFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
    // Comes after the base so that full screen has the last word on the limits.
    m_Impl.GetFullScreenImpl().OnGetMinMaxInfo(lpMMI);
}
