// The dock manager's layout: the docked bars around the frame's client area, the outer and inner
// rectangles, and redrawing while bars move.

#include "ui/docking/DockManager.h"

BOOL CQXVPDockManager::IsLayoutBlocked() const {
    return s_layoutLocked || m_pDockSite == nullptr;
}

CRect CQXVPDockManager::ScreenRectOf(const CRect& clientRect) const {
    return clientRect;
}

void CQXVPDockManager::AdjustDockingLayout(HDWP) {}

void CQXVPDockManager::RecalcAllLayouts() {}

void CQXVPDockManager::RefreshFrames() {}

BOOL CQXVPDockManager::AlignRectToEdge(CRect&, DWORD) {
    return FALSE;
}

void CQXVPDockManager::LockUpdate(BOOL bLock) {
    m_bLocked = bLock;
}

void CQXVPDockManager::SortMiniFramesByZOrder() {}

void CQXVPDockManager::BringBarsToTop(DWORD, BOOL) {}
