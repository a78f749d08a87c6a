// How a control bar moves between parents: docked into a dock bar, floated in a floating frame,
// dragged with the mouse, and where it was last.

#include "ui/docking/ControlBar.h"

#include "platform/afx/AfxWin.h"

BOOL CQXVPControlBar::IsTabbed() const {
    return FALSE;
}

BOOL CQXVPControlBar::CanBeDocked(CQXVPDockBar*) const {
    return FALSE;
}

BOOL CQXVPControlBar::Dock(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) {
    auto* pDockBar = reinterpret_cast<CQXVPDockBar*>(pTargetBar);
    if (!OnBeforeDock(&pTargetBar, lpRect, nDockMethod))
        return FALSE;
    if (!DockIntoDockBar(pDockBar, lpRect, nDockMethod))
        return FALSE;
    OnAfterDock(pTargetBar, lpRect, nDockMethod);
    return TRUE;
}

BOOL CQXVPControlBar::DockToTarget(CQXVPDockBar* pDockBar) {
    CQXVPBaseControlBar* pTarget = reinterpret_cast<CQXVPBaseControlBar*>(pDockBar);
    if (!OnBeforeDock(&pTarget, nullptr, QXVP_DM_MOUSE))
        return FALSE;
    if (!DockIntoDockBar(pDockBar, nullptr, QXVP_DM_MOUSE))
        return FALSE;
    OnAfterDock(pTarget, nullptr, QXVP_DM_MOUSE);
    return TRUE;
}

BOOL CQXVPControlBar::OnBeforeDock(CQXVPBaseControlBar**, LPCRECT, int) {
    return TRUE;
}

void CQXVPControlBar::OnAfterFloat() {
    SetCurrentAlignment(CBRS_ALIGN_TOP);
}

BOOL CQXVPControlBar::MoveToDockBar(CQXVPDockBar*, int) {
    return FALSE;
}

BOOL CQXVPControlBar::DockIntoDockBar(CQXVPDockBar*, LPCRECT, int) {
    return FALSE;
}

BOOL CQXVPControlBar::FloatControlBar(CRect, int, BOOL) {
    return TRUE;
}

CWnd* CQXVPControlBar::ChangeParent(CWnd* pNewParent, int) {
    CWnd* pOldParent = GetParent();
    OnBeforeChangeParent(pNewParent, FALSE);
    if (pNewParent != nullptr)
        SetParent(m_hWnd, pNewParent->GetSafeHwnd());
    OnAfterChangeParent(pOldParent);
    return pOldParent;
}

BOOL CQXVPControlBar::FindDockTarget(int, CQXVPDockBar*& pTargetDockBar) {
    pTargetDockBar = nullptr;
    return FALSE;
}

void CQXVPControlBar::StoreRecentDockSiteInfo() {
    m_recentDockInfo.m_pRecentDockBar = GetParentDockBar();
    m_recentDockInfo.m_pRecentDockBarRow = GetDockBarRow();
    StoreRecentDockedRect();
}

void CQXVPControlBar::AdjustLayout() {
    if (GetDockBarRow() != nullptr)
        RememberWindowRect();
}

void CQXVPControlBar::AdjustSizeToLayout(BOOL) {}

CQXVPMiniFrameWnd* CQXVPControlBar::CreateDefaultMiniFrame(CRect) {
    return nullptr;
}

void CQXVPControlBar::OnBeforeChangeParent(CWnd*, BOOL) {}

void CQXVPControlBar::OnAfterChangeParent(CWnd*) {
    RememberWindowRect();
}

void CQXVPControlBar::UndockControlBar(BOOL bDelay) {
    if (!bDelay)
        AdjustDockingLayout(nullptr);
}

void CQXVPControlBar::OnPressCloseButton() {}

BOOL CQXVPControlBar::OnShowControlBarMenu(CPoint) {
    // The popup menus and their context-menu manager do not exist yet: no menu to show.
    return FALSE;
}

void CQXVPControlBar::SetDockState(CQXVPDockManager*) {}

void CQXVPControlBar::OnNcDestroy() {
    CWnd::OnNcDestroy();
}

void CQXVPControlBar::OnDestroy() {
    CWnd::OnDestroy();
}

void CQXVPControlBar::OnContextMenu(CWnd*, CPoint) {}

void CQXVPControlBar::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
    CWnd::OnStyleChanged(nStyleType, lpStyleStruct);
}
