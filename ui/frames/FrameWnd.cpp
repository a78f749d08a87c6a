// CQXVPFrameWnd's creation, its hooks, its bars through the dock manager, and its layout.

#include "ui/frames/FrameWnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/View.h"
#include "platform/user/MenuBar.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/ControlBar.h"
#include "ui/frames/PrintPreviewView.h"
#include "ui/toolbars/MenuBar.h"

IMPLEMENT_DYNCREATE(CQXVPFrameWnd, CFrameWnd)

CQXVPFrameWnd::CQXVPFrameWnd() : m_Impl(this) {}

CQXVPFrameWnd::~CQXVPFrameWnd() = default;

// ---- Bars ----

BOOL CQXVPFrameWnd::AddControlBar(CQXVPBaseControlBar* pControlBar, BOOL bTail) {
    return m_dockManager.AddControlBar(pControlBar, bTail);
}

BOOL CQXVPFrameWnd::InsertControlBar(CQXVPBaseControlBar* pControlBar, CQXVPBaseControlBar* pTarget,
                                     BOOL bAfter) {
    return m_dockManager.InsertControlBar(pControlBar, pTarget, bAfter);
}

void CQXVPFrameWnd::RemoveControlBarFromDockManager(CQXVPBaseControlBar* pControlBar, BOOL bDestroy,
                                                    BOOL bAdjustLayout, BOOL bAutoHide) {
    m_dockManager.RemoveControlBar(pControlBar, bDestroy, bAdjustLayout, bAutoHide);
}

void CQXVPFrameWnd::DockControlBar(CQXVPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

CQXVPBaseControlBar* CQXVPFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                        CRuntimeClass* pRTCBarType) const {
    return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CQXVPFrameWnd::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const {
    return m_dockManager.HitTestDockEdge(point, dwBarAlignment, bOuterEdge);
}

BOOL CQXVPFrameWnd::EnableDocking(DWORD dwDockStyle) {
    return m_dockManager.EnableDocking(dwDockStyle);
}

BOOL CQXVPFrameWnd::EnableAutoHideBars(DWORD dwDockStyle) {
    return m_dockManager.EnableAutoHideBars(dwDockStyle);
}

CQXVPBaseControlBar* CQXVPFrameWnd::GetControlBar(UINT nID) {
    return m_dockManager.FindBarAnywhere(nID);
}

void CQXVPFrameWnd::ShowControlBar(CQXVPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
    if (pBar != nullptr)
        pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CQXVPFrameWnd::ShowControlBars(BOOL bShow) {
    const BOOL bResult = m_dockManager.ShowControlBars(bShow);
    AdjustDockingLayout();
    return bResult;
}

// ---- Hooks ----

void CQXVPFrameWnd::AdjustDockingLayout(HDWP hdwp) {
    if (m_dockManager.IsInAdjustLayout())
        return;
    m_dockManager.AdjustDockingLayout(hdwp);
    AdjustClientArea();
    if (m_dockManager.AreBarsHidden())
        RecalcLayout();
}

BOOL CQXVPFrameWnd::OnMoveMiniFrame(CQXVPMiniFrameWnd* pFrame) {
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

void CQXVPFrameWnd::AdjustClientArea() {
    CWnd* pView = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CRect rectView = m_dockManager.GetClientAreaBounds();
    rectView.DeflateRect(m_rectBorder);
    pView->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // The view lies under every bar, so that bars overlapping it (sliding auto-hide panes) show.
    ::SetWindowPos(pView->GetSafeHwnd(), HWND_BOTTOM, rectView.left, rectView.top, rectView.Width(),
                   rectView.Height(), SWP_NOACTIVATE);
}

BOOL CQXVPFrameWnd::OnShowPopupMenu(CQXVPPopupMenu*) {
    return TRUE;
}

void CQXVPFrameWnd::OnClosePopupMenu(CQXVPPopupMenu* pMenuPopup) {
    if (pMenuPopup != nullptr && CQXVPPopupMenu::GetActiveMenu() == pMenuPopup)
        CQXVPPopupMenu::SetActiveMenu(nullptr);
}

BOOL CQXVPFrameWnd::ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) {
    if (!m_Impl.OnShowPopupMenu(pMenuPopup))
        return FALSE;
    if (pMenuPopup != nullptr && pMenuPopup->m_bShown)
        return TRUE;
    return OnShowPopupMenu(pMenuPopup);
}

// ---- Creation ----

BOOL CQXVPFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    m_dockManager.Create(this);
    m_Impl.SetDockManager(&m_dockManager);
    m_Impl.RestorePlacement(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CQXVPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                              CCreateContext* pContext) {
    m_Impl.SetStateId(nIDResource);
    m_Impl.OnBeforeLoadFrame();
    // A failed creation has deleted this frame: nothing of it may be touched then.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_Impl.OnLoadFrame();
    return TRUE;
}

// ---- Layout ----

void CQXVPFrameWnd::RecalcLayout(BOOL bNotify) {
    if (m_bInRecalcLayout || m_bIsMinimized)
        return;
    m_bInRecalcLayout = TRUE;
    if (m_dockManager.IsPrintPreview() || m_dockManager.AreBarsHidden()) {
        // The framework's preview takes what the docking leaves under its toolbar.
        if (CWnd* pPreview = DYNAMIC_DOWNCAST(CQXVPPrintPreviewView, GetActiveView())) {
            m_dockManager.AdjustDockingLayout();
            const CRect rect = m_dockManager.GetClientAreaBounds();
            pPreview->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
            m_bInRecalcLayout = FALSE;
            return;
        }
        // Without a view of the framework's own, the platform lays the frame out meanwhile.
        m_bInRecalcLayout = FALSE;
        CFrameWnd::RecalcLayout(bNotify);
        m_bInRecalcLayout = TRUE;
    } else {
        m_dockManager.AdjustDockingLayout();
    }
    AdjustClientArea();
    m_bInRecalcLayout = FALSE;
}

BOOL CQXVPFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    switch (nBorderCmd) {
    case borderGet:
        CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        *lpRectBorder = m_dockManager.GetClientAreaBounds();
        return TRUE;
    case borderSet:
        return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        return TRUE;
    }
}

void CQXVPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    if (auto* pMain = DYNAMIC_DOWNCAST(CQXVPFrameWnd, AfxGetMainWnd()))
        pMain->m_pPrintPreviewFrame = bPreview ? this : nullptr;
    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    const DWORD dwSavedStates = pState->dwStates;
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    pState->dwStates = dwSavedStates;
    AdjustDockingLayout();
    RecalcLayout();
}

void CQXVPFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    CQXVPMenuBar* pMenuBar = m_Impl.GetMenuBar();
    if (pMenuBar == nullptr || pMenuBar->GetSafeHwnd() == nullptr || !pMenuBar->IsWindowVisible()) {
        ::SetMenu(m_hWnd, hMenuAlt);
        return;
    }
    // The menu bar shows the menu; the window's own stays away, except for an in-place active item.
    ::SetMenu(m_hWnd, GetInPlaceActiveItem() != nullptr ? hMenuAlt : nullptr);
}

void CQXVPFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
    OnUpdateFrameMenu(hMenuAlt);
    m_nIdleFlags |= idleMenu;
}
