// Dragging a control bar with the mouse. In the immediate mode the bar itself follows the cursor
// along its dock bar, which floats it when it leaves; in the standard mode an outline follows the
// cursor and the bar moves when the button is released. Every way a drag ends releases the capture.

#include "ui/docking/ControlBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/MiniFrameWnd.h"

namespace {

constexpr int kImmediateMode = 0x1;
constexpr int kStandardMode = 0x2;
// The button-up FloatControlBar sends the bar to end its own drag, not a real release.
constexpr UINT kHandOverFlags = 0xFFFF;

// The point in the floating frame's client coordinates, packed for a mouse message.
LPARAM PointInFrame(const CWnd& bar, CWnd& frame, CPoint point) {
    ::MapWindowPoints(bar.GetSafeHwnd(), frame.GetSafeHwnd(), &point, 1);
    return MAKELPARAM(point.x, point.y);
}

} // namespace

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
    // Keys go to the focus window: the bar holds the focus while it is dragged, so that Escape
    // reaches it, and gives it back when the drag ends.
    m_hwndFocusBeforeDrag = ::SetFocus(m_hWnd);
    m_dragFrameImpl.m_ptHot = ptCursor;
    m_bCaptured = TRUE;
    SetExtraStateFlag(1);
    GetWindowRect(m_rectDragImmediate);
    m_rectDragStart = m_rectVirtual;
    m_pDragStartRow = m_pDockBarRow;
}

void CQXVPControlBar::ExitDragMode() {
    m_bDragEnded = TRUE;
    StoreRecentDockSiteInfo();
    if (m_bCaptured)
        CancelDrag();
}

void CQXVPControlBar::CancelDrag() {
    if (m_dragFrameImpl.m_bDragStarted)
        m_dragFrameImpl.EndDrawDragFrame();
    ReleaseDrag();
    DestroyKeptMiniFrame();
}

void CQXVPControlBar::ReleaseDrag() {
    m_bCaptured = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    SetExtraStateFlag(0);
    const HWND hwndFocus = m_hwndFocusBeforeDrag;
    m_hwndFocusBeforeDrag = nullptr;
    if (::GetFocus() == m_hWnd && hwndFocus != nullptr && ::IsWindow(hwndFocus))
        ::SetFocus(hwndFocus);
}

void CQXVPControlBar::RestoreDragStartPlace() {
    // Only a bar still in the row it was grabbed in can go back; the row then moves every bar,
    // the pushed neighbours too, back to where they had settled.
    if (m_pDockBarRow == nullptr || m_pDockBarRow != m_pDragStartRow)
        return;
    m_rectVirtual = m_rectDragStart;
    m_pDockBarRow->SyncBarRects(TRUE, nullptr);
}

void CQXVPControlBar::DestroyKeptMiniFrame() {
    if (m_hwndMiniFrameToBeClosed != nullptr && ::IsWindow(m_hwndMiniFrameToBeClosed))
        ::DestroyWindow(m_hwndMiniFrameToBeClosed);
    m_hwndMiniFrameToBeClosed = nullptr;
}

void CQXVPControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bCaptured || !CanFloat()) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    const int nDockMode = GetDockMode();
    CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if ((nDockMode & kImmediateMode) || pMiniFrame != nullptr) {
        StoreRecentDockSiteInfo();
        if (pMiniFrame != nullptr && pMiniFrame->GetControlBarCount() == 1) {
            // A bar alone in its floating frame moves the frame, which takes the capture itself.
            pMiniFrame->SendMessage(WM_LBUTTONDOWN, nFlags, PointInFrame(*this, *pMiniFrame, point));
            m_bClickPassed = TRUE;
            return;
        }
        EnterDragMode(TRUE);
        m_bClickPassed = FALSE;
    } else if (nDockMode & kStandardMode) {
        EnterDragMode(TRUE);
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CQXVPControlBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bCaptured) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    const int nDockMode = GetDockMode();
    if (nDockMode & kImmediateMode) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        const CPoint delta = ptCursor - m_dragFrameImpl.m_ptHot;
        m_rectDragImmediate.OffsetRect(delta);
        OffsetRememberedRect(delta.x, delta.y);
        m_dragFrameImpl.m_ptHot = ptCursor;
        // The dock bar may float the bar, which then hands its drag to the new floating frame.
        if (m_pParentDockBar != nullptr)
            m_pParentDockBar->MoveControlBar(this, nFlags, delta.x, delta.y);
    } else if (nDockMode & kStandardMode) {
        m_dragFrameImpl.MoveDragFrame();
    }
}

void CQXVPControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bCaptured) {
        ReleaseDrag();
        // The hand-over to a new floating frame: the bar is on its way out of its row.
        if (nFlags == kHandOverFlags)
            return;
        DestroyKeptMiniFrame();
        if ((GetDockMode() & kStandardMode) && m_dragFrameImpl.HasTarget()) {
            const CRect rectOutline = m_dragFrameImpl.m_rectDrag;
            // Nothing drawn may stay on the desktop, whatever the drop does.
            m_dragFrameImpl.EndDrawDragFrame();
            StoreRecentDockSiteInfo();
            BOOL bDocked = FALSE;
            CQXVPBaseControlBar* pHolder = DockOnDrag(bDocked);
            if (!bDocked && !rectOutline.IsRectEmpty() && pHolder != this)
                FloatControlBar(rectOutline, QXVP_DM_STANDARD, TRUE);
            return;
        }
    } else {
        CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
        if (pMiniFrame != nullptr && pMiniFrame->IsWindowVisible() && !m_bDragEnded) {
            pMiniFrame->SendMessage(WM_LBUTTONUP, nFlags, PointInFrame(*this, *pMiniFrame, point));
            return;
        }
    }
    m_bDragEnded = FALSE;
    if (m_pDockBarRow != nullptr)
        m_pDockBarRow->SyncBarRects(FALSE, this);
    CWnd::OnLButtonUp(nFlags, point);
}

void CQXVPControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    ExitDragMode();
    if (CanFloat())
        FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, QXVP_DM_DBL_CLICK, TRUE);
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CQXVPControlBar::OnCancelMode() {
    CWnd::OnCancelMode();
    if (!m_bCaptured)
        return;
    CancelDrag();
    RestoreDragStartPlace();
}

void CQXVPControlBar::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd::OnChar(nChar, nRepCnt, nFlags);
    if (nChar != VK_ESCAPE || !m_bCaptured)
        return;
    CancelDrag();
    RestoreDragStartPlace();
}
