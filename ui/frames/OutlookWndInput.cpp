// The outlook window's mouse: the 2003 splitter, which the user drags to show more or fewer large
// page buttons, and the cursors over the splitter and the page buttons.
#include "platform/user/WinUser.h"
#include "ui/foundation/GlobalData.h"
#include "ui/frames/OutlookWnd.h"

#include <algorithm>

BOOL CQXVPOutlookWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_rectSplitter.PtInRect(point)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    }
    if (GetTabFromPoint(point) >= 0 && GlobalDataInstance().cursorLink != nullptr) {
        ::SetCursor(GlobalDataInstance().cursorLink);
        return TRUE;
    }
    return CQXVPBaseTabWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CQXVPOutlookWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!m_rectSplitter.PtInRect(point)) {
        CQXVPBaseTabWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_bIsTracking = TRUE;
    m_nSplitterGrip = point.y - m_rectSplitter.top;
    ::SetCapture(m_hWnd);
}

void CQXVPOutlookWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bIsTracking) {
        CQXVPBaseTabWnd::OnMouseMove(nFlags, point);
        return;
    }
    if (::GetCapture() != m_hWnd) {
        StopSplitterDrag();
        return;
    }
    // Every button height the grip moves up shows one more large button; down, one fewer.
    const int nDelta = m_rectSplitter.top + m_nSplitterGrip - point.y;
    const int nSteps = nDelta / m_nTabsHeight;
    if (nSteps == 0)
        return;
    const int nVisible = GetVisibleTabsNum();
    const int nOld = m_nVisiblePageButtons < 0 ? nVisible : m_nVisiblePageButtons;
    const int nNew = std::clamp(nOld + nSteps, 0, nVisible);
    if (nNew == nOld)
        return;
    m_nVisiblePageButtons = nNew;
    RecalcLayout();
    CPoint ptGrip(point.x, m_rectSplitter.top + m_nSplitterGrip);
    ClientToScreen(&ptGrip);
    ::SetCursorPos(ptGrip.x, ptGrip.y);
}

void CQXVPOutlookWnd::StopSplitterDrag() {
    if (!m_bIsTracking)
        return;
    m_bIsTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CQXVPOutlookWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    StopSplitterDrag();
    CQXVPBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CQXVPOutlookWnd::OnCancelMode() {
    StopSplitterDrag();
    CQXVPBaseTabWnd::OnCancelMode();
}
