// CQXVPMDIFrameWnd's message handlers and what it sees first; the bars' commands and the framework's
// registered toolbar messages are CQXVPFrameHandlers'.

#include "ui/frames/MDIFrameWnd.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/base/VirtualKeys.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemApi.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBar.h"

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPMDIFrameWnd, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_MENUCHAR, &CQXVPFrameHandlers::OnMenuChar)
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_EXITSIZEMOVE, &CQXVPMDIFrameWnd::OnExitSizeMove)
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPFrameHandlers::OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(QXVTOOLBAR_CREATE, &CQXVPFrameHandlers::OnToolbarCreate)
    ON_REGISTERED_MESSAGE(QXVTOOLBAR_DELETE, &CQXVPFrameHandlers::OnToolbarDelete)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CQXVPFrameHandlers::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CQXVPFrameHandlers::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CQXVPFrameHandlers::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CQXVPFrameHandlers::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CQXVPFrameHandlers::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CQXVPFrameHandlers::OnUpdateControlBarMenu)
    ON_COMMAND(ID_WINDOW_NEW, &CQXVPMDIFrameWnd::OnWindowNew)
    ON_REGISTERED_MESSAGE(QXVM_ONCHANGE_ACTIVE_TAB, &CQXVPMDIFrameWnd::OnChangeActiveTab)
END_MESSAGE_MAP()
// clang-format on

int CQXVPMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The platform's part comes first, so that the docking manager is created on a frame that is
    // already set up. A -1 from either step makes the creation of the window fail.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return m_dockManager.Create(this) ? 0 : -1;
}

void CQXVPMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    OnFrameActivate(nState);
}

void CQXVPMDIFrameWnd::OnClose() {
    // An open print preview takes the first close request: it is sent WM_CLOSE, its pointer is
    // forgotten and the frame stays open. Only a further request, finding the pointer null, goes
    // on to close the frame.
    if (m_pPrintPreviewFrame != nullptr) {
        m_pPrintPreviewFrame->SendMessage(WM_CLOSE);
        m_pPrintPreviewFrame = nullptr;
        return;
    }
    // Set before the platform starts closing, so that OnSize ignores the sizes that arrive while
    // the window is being taken down.
    m_bClosing = TRUE;
    m_Impl.OnCloseFrame();
    // The handle is copied because the platform's close may destroy the window and delete the
    // frame object with it. After that call no member may be touched until IsWindow has confirmed
    // that the window is still there.
    const HWND hWnd = m_hWnd;
    CMDIFrameWnd::OnClose();
    // A document that would not close keeps the frame open: it goes on sizing as before.
    if (::IsWindow(hWnd))
        m_bClosing = FALSE;
}

void CQXVPMDIFrameWnd::OnDestroy() {
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        // Cleared so that nothing later translates keys with the destroyed table or destroys it a
        // second time.
        m_hAccelTable = nullptr;
    }
    // The bars go before the platform's handler runs, while the frame's window still exists.
    DestroyChildBars();
    CMDIFrameWnd::OnDestroy();
}

void CQXVPMDIFrameWnd::OnSizing(UINT fwSide, LPRECT pRect) {
    CMDIFrameWnd::OnSizing(fwSide, pRect);
    AdjustDockingLayout();
}

void CQXVPMDIFrameWnd::OnSize(UINT nType, int cx, int cy) {
    if (m_bClosing)
        return;
    // Worked out before OnFrameSize runs, so that it tells how the frame stood when the message
    // came. A SIZE_RESTORED that ends a maximised state is not ordinary; one that follows a drag
    // of the border is.
    const BOOL bOrdinary = nType != SIZE_MINIMIZED && nType != SIZE_MAXIMIZED && !m_bWasMaximized;
    // The platform's handler is handed over as a callable, which leaves it to OnFrameSize to run
    // it within its own steps.
    OnFrameSize(nType, [this, nType, cx, cy] { CMDIFrameWnd::OnSize(nType, cx, cy); });
    // Starts as TRUE so that a failed query counts as full-window dragging and adds no extra
    // layout.
    BOOL bDragFullWindows = TRUE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bDragFullWindows, 0);
    // Without full-window dragging the frame is laid out once, at the end of the resize.
    if (bOrdinary && !bDragFullWindows)
        RecalcLayout();
}

void CQXVPMDIFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    CMDIFrameWnd::OnActivateApp(bActive, dwThreadID);
    m_dockManager.ShowMiniFrames(bActive);
}

LRESULT CQXVPMDIFrameWnd::OnExitSizeMove(WPARAM, LPARAM) {
    m_dockManager.RecalcAllDockBars();
    return Default();
}

void CQXVPMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    // The platform's handling of this message is what sends WM_SIZE, so the menu bar's buttons are
    // updated after the new size has been dealt with.
    CMDIFrameWnd::OnWindowPosChanged(lpwndpos);
    UpdateMaximizeMode();
}

void CQXVPMDIFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
    CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
    const BOOL bMenuOpen = pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr;
    // The high bit (0x8000) is set while a button is down. With either button held the tabs are
    // left alone, since a press or drag may still be under way.
    const BOOL bButtonUp =
        (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0 && (::GetAsyncKeyState(VK_RBUTTON) & 0x8000) == 0;
    // A right click on a document's tab is about that document: it becomes the active one first.
    if (m_wndClientArea.GetSafeHwnd() != nullptr && m_wndClientArea.AreTabsInUse() && !bMenuOpen &&
        bButtonUp && m_wndClientArea.ActivateTabAtPoint(point)) {
        // The result is not looked at: once a tab was hit the message ends here, whether or not a
        // menu was shown.
        OnShowMDITabContextMenu(point, m_wndClientArea.GetMDITabsContextMenuAllowedItems(), FALSE);
        return;
    }
    CRect rectClient;
    ::GetWindowRect(m_hWndMDIClient, rectClient);
    // Only a click on the client's own background, or one without a window, asks for the toolbar
    // menu; a click inside a document window falls through to Default. The point travels as two
    // 16-bit halves, so a negative coordinate such as -5 arrives as 0xFFFB and has to be
    // sign-extended.
    if (m_hWndMDIClient != nullptr && (pWnd == nullptr || pWnd->GetSafeHwnd() == m_hWndMDIClient) &&
        rectClient.PtInRect(point)) {
        ::SendMessageW(m_hWnd, QXVTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd),
                       MAKELPARAM(point.x, point.y));
        return;
    }
    Default();
}

void CQXVPMDIFrameWnd::OnWindowNew() {
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    // The new window would come maximised over a restored one: the old is restored first, the new
    // one maximised once it is active.
    if (bMaximized && pActive != nullptr)
        MDIRestore(pActive);
    CMDIFrameWnd::OnWindowNew();
    if (!bMaximized)
        return;
    // The active window is asked for again because the platform's command has changed it. If no
    // window was made, this is the old one, which goes back to being maximised.
    if (CMDIChildWnd* pNew = MDIGetActive())
        MDIMaximize(pNew);
}

LRESULT CQXVPMDIFrameWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam) {
    // wParam (the tab's index) and lParam (the tab window) pass through unchanged, as the client
    // area's handler reads both.
    if (m_wndClientArea.GetSafeHwnd() != nullptr)
        m_wndClientArea.SendMessage(QXVM_ONCHANGE_ACTIVE_TAB, wParam, lParam);
    return 0;
}

BOOL CQXVPMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // The framework sees each message before the platform does; one it has taken must not be
    // translated again.
    if (PreRouteMessage(pMsg, FALSE) == KeyRoute::Taken)
        return TRUE;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CQXVPMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A command the framework claims ends here with the result it filled in; the platform's
    // routing never sees it.
    if (BOOL bResult = FALSE; PreRouteCommand(wParam, &bResult))
        return bResult;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}
