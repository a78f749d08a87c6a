// The dock manager's answers for a point on the screen: which bar, floating frame or frame edge lies
// there, where a dropped window would go, and when a moved floating frame docks.

#include "ui/docking/DockManager.h"

CQXVPBaseControlBar* CQXVPDockManager::ControlBarFromPoint(CPoint, int, BOOL, CRuntimeClass*, BOOL,
                                                           const CQXVPBaseControlBar*) const {
    return nullptr;
}

CQXVPMiniFrameWnd* CQXVPDockManager::MiniFrameFromPoint(CPoint, const CQXVPMiniFrameWnd*, BOOL) const {
    return nullptr;
}

CQXVPBaseControlBar* CQXVPDockManager::BarEdgeFromPoint(CPoint, int, DWORD& dwAlign, CRuntimeClass*,
                                                        const CQXVPBaseControlBar*) const {
    dwAlign = 0;
    return nullptr;
}

BOOL CQXVPDockManager::HitTestDockEdge(CPoint, DWORD& dwAlign, BOOL& bOuterEdge) const {
    dwAlign = 0;
    bOuterEdge = FALSE;
    return FALSE;
}

int CQXVPDockManager::DockingBarFromPoint(CPoint, int, DWORD, CQXVPBaseControlBar*& pTarget,
                                          const CQXVPBaseControlBar*, const CQXVPBaseControlBar*) const {
    pTarget = nullptr;
    return 0;
}

void CQXVPDockManager::GetDockPreviewRect(CWnd*, CPoint, CRect& rectOut, BOOL& bDrawTab,
                                          CQXVPDockingControlBar*& pTarget) {
    rectOut.SetRectEmpty();
    bDrawTab = FALSE;
    pTarget = nullptr;
}

BOOL CQXVPDockManager::OnMoveMiniFrame(CQXVPMiniFrameWnd*) {
    return TRUE;
}
