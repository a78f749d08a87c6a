// CQXVPFrameDocking: the bars through the dock manager, the layout around the client pane and the
// frame's sizing, shared by every framework frame kind.

#include "ui/frames/FrameDocking.h"

#include "platform/afx/AfxMsg.h"
#include "platform/afx/FrameWnd.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/frames/PrintPreviewView.h"

#include <vector>

CQXVPFrameDocking::~CQXVPFrameDocking() = default;

// ---- Bars ----

BOOL CQXVPFrameDocking::AddControlBar(CQXVPBaseControlBar* pControlBar, BOOL bTail) {
    return m_dockManager.AddControlBar(pControlBar, bTail);
}

BOOL CQXVPFrameDocking::InsertControlBar(CQXVPBaseControlBar* pControlBar, CQXVPBaseControlBar* pTarget,
                                         BOOL bAfter) {
    return m_dockManager.InsertControlBar(pControlBar, pTarget, bAfter);
}

void CQXVPFrameDocking::RemoveControlBarFromDockManager(CQXVPBaseControlBar* pControlBar, BOOL bDestroy,
                                                        BOOL bAdjustLayout, BOOL bAutoHide) {
    m_dockManager.RemoveControlBar(pControlBar, bDestroy, bAdjustLayout, bAutoHide);
}

void CQXVPFrameDocking::DockControlBar(CQXVPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

CQXVPBaseControlBar* CQXVPFrameDocking::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                            CRuntimeClass* pRTCBarType) const {
    return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CQXVPFrameDocking::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const {
    return m_dockManager.HitTestDockEdge(point, dwBarAlignment, bOuterEdge);
}

BOOL CQXVPFrameDocking::EnableDocking(DWORD dwDockStyle) {
    return m_dockManager.EnableDocking(dwDockStyle);
}

BOOL CQXVPFrameDocking::EnableAutoHideBars(DWORD dwDockStyle) {
    return m_dockManager.EnableAutoHideBars(dwDockStyle);
}

CQXVPBaseControlBar* CQXVPFrameDocking::GetControlBar(UINT nID) {
    return m_dockManager.FindBarAnywhere(nID);
}

void CQXVPFrameDocking::ShowControlBar(CQXVPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
    // A null bar is ignored, and the bar shows or hides itself without going through the dock
    // manager here.
    if (pBar != nullptr)
        pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CQXVPFrameDocking::ShowControlBars(BOOL bShow) {
    const BOOL bResult = m_dockManager.ShowControlBars(bShow);
    // The layout must follow the change of visibility, since the client pane's room depends on
    // which bars show. The manager's answer is kept and returned afterwards.
    AdjustDockingLayout();
    return bResult;
}

// ---- Layout ----

void CQXVPFrameDocking::AdjustDockingLayout(HDWP hdwp) {
    // Moving bars can lead back here while the manager is still laying out. The nested call does
    // nothing, and the outer one goes on to place the client pane.
    if (m_dockManager.IsInAdjustLayout())
        return;
    m_dockManager.AdjustDockingLayout(hdwp);
    // Comes after the manager's layout because it reads the bounds that layout leaves.
    AdjustClientArea();
    if (m_dockManager.AreBarsHidden())
        m_pDockFrame->RecalcLayout();
}

BOOL CQXVPFrameDocking::OnMoveMiniFrame(CQXVPMiniFrameWnd* pFrame) {
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

void CQXVPFrameDocking::AdjustClientArea() {
    CWnd* pView = m_pDockFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    // ClientBorder holds one thickness per side, not a position; the default of an empty rectangle
    // takes nothing away.
    CRect rectView = m_dockManager.GetClientAreaBounds();
    rectView.DeflateRect(ClientBorder());
    // With these styles the pane does not paint over overlapping siblings or its own children.
    pView->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // The pane lies under every bar, so that bars overlapping it (sliding auto-hide panes) show.
    ::SetWindowPos(pView->GetSafeHwnd(), HWND_BOTTOM, rectView.left, rectView.top, rectView.Width(),
                   rectView.Height(), SWP_NOACTIVATE);
}

void CQXVPFrameDocking::RecalcDockingLayout(BOOL bNotify) {
    // The flag blocks a nested layout, and a minimised frame keeps the layout it had.
    if (m_pDockFrame->m_bInRecalcLayout || m_bIsMinimized)
        return;
    m_pDockFrame->m_bInRecalcLayout = TRUE;
    if (m_dockManager.IsPrintPreview() || m_dockManager.AreBarsHidden()) {
        // The framework's preview takes what the docking leaves under its toolbar.
        if (CWnd* pPreview = DYNAMIC_DOWNCAST(CQXVPPrintPreviewView, m_pDockFrame->GetActiveView())) {
            // The bars are laid out first so that the bounds read next are current. This path
            // returns without calling AdjustClientArea, so the ordinary client pane stays where it
            // was.
            m_dockManager.AdjustDockingLayout();
            const CRect rect = m_dockManager.GetClientAreaBounds();
            pPreview->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
            // Must be cleared on this early return too, or every later layout would stop at the
            // guard above.
            m_pDockFrame->m_bInRecalcLayout = FALSE;
            return;
        }
        // Without a view of the framework's own, the platform lays the frame out meanwhile.
        m_pDockFrame->m_bInRecalcLayout = FALSE;
        // The platform's own layout also returns at once while the flag is set, hence the clearing
        // before this call. The qualified name avoids a derived frame's override, which could lead
        // back here.
        m_pDockFrame->CFrameWnd::RecalcLayout(bNotify);
        // Set again because AdjustClientArea below still belongs to this layout.
        m_pDockFrame->m_bInRecalcLayout = TRUE;
    } else {
        m_dockManager.AdjustDockingLayout();
    }
    AdjustClientArea();
    m_pDockFrame->m_bInRecalcLayout = FALSE;
}

BOOL CQXVPFrameDocking::NegotiateDockingBorder(UINT nBorderCmd, LPRECT lpRectBorder) {
    switch (nBorderCmd) {
    case CFrameWnd::borderGet:
        // The platform's answer is overwritten straight away by the room the docked bars leave.
        m_pDockFrame->CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        *lpRectBorder = m_dockManager.GetClientAreaBounds();
        return TRUE;
    case CFrameWnd::borderSet:
        return m_pDockFrame->CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    // Other commands, such as a request for border space, are accepted without checking the
    // rectangle.
    default:
        return TRUE;
    }
}

void CQXVPFrameDocking::PrepareDockSite() {
    m_dockManager.Create(m_pDockFrame);
}

void CQXVPFrameDocking::OnFrameSize(UINT nType, const std::function<void()>& platformOnSize) {
    // Recorded before the platform's handler runs, because a layout started from there checks it
    // in RecalcDockingLayout.
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_dockManager.ShowMiniFrames(!m_bIsMinimized);
    // Resizing a normal window takes this short path, with the mark set around both the platform's
    // handling and the docking layout. Returning early leaves m_bWasMaximized correct, since it is
    // already FALSE here.
    if (!m_bIsMinimized && nType != SIZE_MAXIMIZED && !m_bWasMaximized) {
        m_dockManager.SetResizingMark(TRUE);
        platformOnSize();
        AdjustDockingLayout();
        m_dockManager.SetResizingMark(FALSE);
        return;
    }
    platformOnSize();
    // Restoring from maximised arrives with m_bWasMaximized still TRUE, so the whole frame is laid
    // out once; the flag then drops and the next resize takes the short path. Minimising also
    // clears it and lays nothing out.
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
        m_pDockFrame->RecalcLayout();
    m_bWasMaximized = nType == SIZE_MAXIMIZED;
}

void CQXVPFrameDocking::DestroyChildBars() {
    // The dock manager is given a null frame before any child window goes.
    m_dockManager.Create(nullptr);
    const HWND hFrame = m_pDockFrame->GetSafeHwnd();
    // The handles are collected first because destroying a window breaks the sibling chain that
    // GW_HWNDNEXT walks.
    std::vector<HWND> children;
    for (HWND hChild = ::GetWindow(hFrame, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    for (HWND hChild : children) {
        // Destroying one child may already have destroyed or reparented another, so each handle is
        // checked again just before use.
        if (::IsWindow(hChild) && ::GetParent(hChild) == hFrame)
            ::DestroyWindow(hChild);
    }
}

void CQXVPFrameDocking::SendIdleUpdate(WPARAM wParam, LPARAM lParam) {
    const CObList& lstBars = m_dockManager.GetControlBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the message is sent. The list gives out plain object
        // pointers, so the cast holds only while every entry is a window.
        auto* pBar = static_cast<CWnd*>(lstBars.GetNext(pos));
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
    }
    // Floating frames are reached through the manager, in addition to the bars in its list.
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
}
