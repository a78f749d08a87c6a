#include "ui/docking/MiniFrameWnd.h"

CQXVPControlBar* CQXVPMiniFrameWnd::DockControlBar(BOOL& bWasDocked) {
    bWasDocked = FALSE;
    return nullptr;
}
BOOL CQXVPMiniFrameWnd::DockFrame(int, CQXVPBaseControlBar*, int) {
    return TRUE;
}
void CQXVPMiniFrameWnd::DockToRecentPos() {}
BOOL CQXVPMiniFrameWnd::CanBeDocked() const {
    return FALSE;
}
void CQXVPMiniFrameWnd::SetDragMode(BOOL) {}
void CQXVPMiniFrameWnd::EnterDragMode(HWND) {}
void CQXVPMiniFrameWnd::TransferDragStateToBar() {}
CQXVPDockingControlBar* CQXVPMiniFrameWnd::DockByDrag(BOOL& bWasDocked) {
    bWasDocked = FALSE;
    return nullptr;
}
void CQXVPMiniFrameWnd::SetDelayedDockTimer(UINT) {}
void CQXVPMiniFrameWnd::KillDelayedDockTimer() {}
BOOL CQXVPMiniFrameWnd::NotifyDockSiteOfMove() {
    return FALSE;
}
BOOL CQXVPMiniFrameWnd::MoveTearOffFrame(CQXVPPopupMenu*) {
    return FALSE;
}
void CQXVPMiniFrameWnd::MoveDragFrame() {}
void CQXVPMiniFrameWnd::EndMove() {}

void CQXVPMiniFrameWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    CWnd::OnLButtonDown(nFlags, point);
}
void CQXVPMiniFrameWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    CWnd::OnLButtonUp(nFlags, point);
}
void CQXVPMiniFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CWnd::OnLButtonDblClk(nFlags, point);
}
void CQXVPMiniFrameWnd::OnMouseMove(UINT nFlags, CPoint point) {
    CWnd::OnMouseMove(nFlags, point);
}
void CQXVPMiniFrameWnd::OnMoving(UINT fwSide, LPRECT pRect) {
    CWnd::OnMoving(fwSide, pRect);
}
void CQXVPMiniFrameWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}
void CQXVPMiniFrameWnd::OnCancelMode() {
    CWnd::OnCancelMode();
}
