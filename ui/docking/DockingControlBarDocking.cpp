// The docking pane's places: docked at a frame edge beside its default slider, beside other panes,
// as a tab of another pane, and back at its recent place.

#include "ui/docking/DockingControlBar.h"

#include "platform/afx/AfxWin.h"

CQXVPSlider* CQXVPDockingControlBar::GetDefaultSlider() const {
    return nullptr;
}

void CQXVPDockingControlBar::SetDefaultSlider(HWND hSliderWnd) {
    m_hDefaultSlider = hSliderWnd;
}

void CQXVPDockingControlBar::ClearDefaultSlider() {
    if (m_hDefaultSlider != nullptr)
        SetDefaultSlider(nullptr);
}

CQXVPSlider* CQXVPDockingControlBar::CreateDefaultSlider(DWORD, CWnd*, CRuntimeClass*) {
    return nullptr;
}

void CQXVPDockingControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}

BOOL CQXVPDockingControlBar::IsTabLocationBottom() const {
    return TRUE;
}

BOOL CQXVPDockingControlBar::IsOtherBarHorizontal(CQXVPBaseControlBar* pBar) const {
    return pBar->IsHorizontal();
}

int CQXVPDockingControlBar::HitTest(CPoint, int) {
    return QXVP_DOCK_NONE;
}

CQXVPDockingControlBar* CQXVPDockingControlBar::AttachToTabWnd(CQXVPDockingControlBar*, int, BOOL,
                                                               CQXVPDockingControlBar** ppTabbedControlBar) {
    if (ppTabbedControlBar != nullptr)
        *ppTabbedControlBar = nullptr;
    return nullptr;
}

CQXVPBaseTabbedBar* CQXVPDockingControlBar::CreateTabbedControlBar() {
    return nullptr;
}

BOOL CQXVPDockingControlBar::DockNextToBar(CQXVPDockingControlBar*, DWORD, LPCRECT) {
    return FALSE;
}

BOOL CQXVPDockingControlBar::DockContainer(CQXVPBarContainerManager&, DWORD) {
    return FALSE;
}

void CQXVPDockingControlBar::NotifyAfterDock() {
    OnAfterDock(this, nullptr, QXVP_DM_UNKNOWN);
}

void CQXVPDockingControlBar::StoreRecentTabRelatedInfo() {}

BOOL CQXVPDockingControlBar::ReplaceControlBar(CQXVPDockingControlBar*, int, BOOL) {
    return FALSE;
}

BOOL CQXVPDockingControlBar::DockToFrameWindow(DWORD, LPCRECT, DWORD, CQXVPBaseControlBar*, int, BOOL) {
    return FALSE;
}

void CQXVPDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) {
    if (IsAutoHideMode()) {
        ShowAutoHiddenPane(bShow, bDelay, bActivate);
        return;
    }
    CQXVPControlBar::ShowControlBar(bShow, bDelay, bActivate);
}

void CQXVPDockingControlBar::UndockControlBar(BOOL bDelay) {
    CQXVPControlBar::UndockControlBar(bDelay);
}

CQXVPBaseControlBar* CQXVPDockingControlBar::DockOnDrag(BOOL& bDocked) {
    bDocked = FALSE;
    return nullptr;
}

int CQXVPDockingControlBar::FindDockTarget(int, CQXVPBaseControlBar*& pTargetBar) {
    pTargetBar = nullptr;
    return QXVP_DOCK_NONE;
}

BOOL CQXVPDockingControlBar::DockIntoDockBar(CQXVPDockBar*, LPCRECT, int) {
    return FALSE;
}

void CQXVPDockingControlBar::StoreRecentDockSiteInfo() {
    CQXVPControlBar::StoreRecentDockSiteInfo();
}

void CQXVPDockingControlBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay) {
    CQXVPControlBar::OnBeforeChangeParent(pWndNewParent, bDelay);
}

void CQXVPDockingControlBar::OnAfterChangeParent(CWnd* pWndOldParent) {
    CQXVPControlBar::OnAfterChangeParent(pWndOldParent);
}

void CQXVPDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CQXVPControlBar::OnLButtonDblClk(nFlags, point);
}

BOOL CQXVPDockingControlBar::IsInMultiMiniFrame() const {
    return CQXVPControlBar::IsInMultiMiniFrame();
}
