// Dragging a control bar with the mouse.

#include "ui/docking/ControlBar.h"

#include "platform/afx/AfxWin.h"

void CQXVPControlBar::EnterDragMode(BOOL bChangeHotPoint) {
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    RememberWindowRect();
    if (bChangeHotPoint) {
        m_ptClientHotSpot = ptCursor;
        ScreenToClient(&m_ptClientHotSpot);
    }
    if (m_bCaptured || !IsDocked())
        return;
    ::SetCapture(m_hWnd);
    m_dragFrameImpl.m_ptHot = ptCursor;
    m_bCaptured = TRUE;
    SetExtraStateFlag(1);
    GetWindowRect(m_rectDragImmediate);
}

void CQXVPControlBar::ExitDragMode() {
    m_bDragEnded = TRUE;
    StoreRecentDockSiteInfo();
    if (m_bCaptured)
        CancelDrag(FALSE);
}

void CQXVPControlBar::CancelDrag(BOOL bEndOutline) {
    if (bEndOutline)
        m_dragFrameImpl.EndDrawDragFrame();
    ::ReleaseCapture();
    m_bCaptured = FALSE;
    SetExtraStateFlag(0);
    DestroyKeptMiniFrame();
}

void CQXVPControlBar::DestroyKeptMiniFrame() {
    if (m_hwndMiniFrameToBeClosed != nullptr && ::IsWindow(m_hwndMiniFrameToBeClosed))
        ::DestroyWindow(m_hwndMiniFrameToBeClosed);
    m_hwndMiniFrameToBeClosed = nullptr;
}

void CQXVPControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    CWnd::OnLButtonDown(nFlags, point);
}

void CQXVPControlBar::OnMouseMove(UINT nFlags, CPoint point) {
    CWnd::OnMouseMove(nFlags, point);
}

void CQXVPControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
    CWnd::OnLButtonUp(nFlags, point);
}

void CQXVPControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CQXVPControlBar::OnCancelMode() {
    CWnd::OnCancelMode();
    if (m_bCaptured)
        CancelDrag((GetDockMode() & 2) != 0);
}

void CQXVPControlBar::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd::OnChar(nChar, nRepCnt, nFlags);
    if (nChar == VK_ESCAPE && m_bCaptured)
        CancelDrag((GetDockMode() & 2) != 0);
}
