// The tab window's resize band: a strip along its right or bottom edge that the user drags to size
// the window within bounds its parent gives, the parent doing the sizing when the drag ends.

#include "ui/docking/TabWnd.h"

#include "platform/afx/WindowDC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

#include <algorithm>

// Any value but 1 or 2 turns the band off. Code that has found m_rectResize not empty can
// therefore take a mode other than 1 to mean the bottom edge.
void CQXVPTabWnd::SetResizeMode(int nMode) {
    m_nResizeMode = nMode == 1 || nMode == 2 ? nMode : 0;
    RecalcLayout();
}

// Works on the caller's rectangle: the band comes off its edge, with one pixel more as a gap
// between the band and what is left. If kResizeBand were 4, a client right edge of 200 in mode 1
// would give a band from 196 to 200 and leave the rest ending at 195.
void CQXVPTabWnd::CutResizeArea(CRect& rectClient) {
    m_rectResize = rectClient;
    if (m_nResizeMode == 1) {
        m_rectResize.left = m_rectResize.right - kResizeBand;
        rectClient.right -= kResizeBand + 1;
    } else if (m_nResizeMode == 2) {
        m_rectResize.top = m_rectResize.bottom - kResizeBand;
        rectClient.bottom -= kResizeBand + 1;
    } else {
        m_rectResize.SetRectEmpty();
    }
}

void CQXVPTabWnd::PaintResizeArea(CDC* pDC) {
    if (m_rectResize.IsRectEmpty())
        return;
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->FillSolidRect(m_rectResize, data.colorBtnFace);
    // A line along its inner edge sets it off from the tabs and the page.
    if (m_nResizeMode == 1)
        pDC->FillSolidRect(m_rectResize.left, m_rectResize.top, 1, m_rectResize.Height(),
                           data.colorBtnShadow);
    else
        pDC->FillSolidRect(m_rectResize.left, m_rectResize.top, m_rectResize.Width(), 1, data.colorBtnShadow);
}

// Takes a client point. The drag begins only if the parent answers with a nonzero result and fills
// in bounds that are not empty; until then no member is changed. The bounds are used as screen
// coordinates, since TrackResize compares them with a screen point.
BOOL CQXVPTabWnd::StartResizeTracking(CPoint point) {
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return FALSE;
    CRect rectBounds(0, 0, 0, 0);
    if (pParent->SendMessage(QXVM_GETDRAGBOUNDS, reinterpret_cast<WPARAM>(this),
                             reinterpret_cast<LPARAM>(&rectBounds)) == 0 ||
        rectBounds.IsRectEmpty())
        return FALSE;
    m_rectDragBounds = rectBounds;
    m_rectTracker = m_rectResize;
    ClientToScreen(m_rectTracker);
    m_bTracking = TRUE;
    ::SetCapture(m_hWnd);
    // Nothing is on the screen yet, so there is no old tracker to erase. From here on
    // m_rectTracker has to match what was last drawn, because erasing means inverting the same
    // pixels again.
    DrawResizeTracker(&m_rectTracker, nullptr);
    ClientToScreen(&point);
    // Centres the tracker on the cursor at once, wherever in the band the press fell.
    TrackResize(point);
    return TRUE;
}

void CQXVPTabWnd::TrackResize(CPoint ptScreen) {
    // The tracker stays centred on the cursor along the resize axis, within the bounds.
    CRect rectNew = m_rectTracker;
    // A tracker 6 wide with the cursor at x 500 goes to 497..503; with bounds ending at 400 its
    // left is held at 394 and its right at 400. The clamp needs bounds at least as large as the
    // tracker along the axis.
    if (m_nResizeMode == 1) {
        const int cx = rectNew.Width();
        rectNew.left =
            std::clamp(static_cast<int>(ptScreen.x - cx / 2), static_cast<int>(m_rectDragBounds.left),
                       static_cast<int>(m_rectDragBounds.right - cx));
        rectNew.right = rectNew.left + cx;
    } else {
        const int cy = rectNew.Height();
        rectNew.top =
            std::clamp(static_cast<int>(ptScreen.y - cy / 2), static_cast<int>(m_rectDragBounds.top),
                       static_cast<int>(m_rectDragBounds.bottom - cy));
        rectNew.bottom = rectNew.top + cy;
    }
    if (rectNew == m_rectTracker)
        return;
    DrawResizeTracker(&rectNew, &m_rectTracker);
    m_rectTracker = rectNew;
}

// Ends the drag on release or on cancel. Outside a drag it does nothing, so OnCancelMode may call
// it without asking.
void CQXVPTabWnd::StopResizeTracking(BOOL bCancel) {
    if (!m_bTracking)
        return;
    // Cleared before the capture is released, because the release sends messages at once and a
    // call coming back in here must find the drag over.
    m_bTracking = FALSE;
    // The tracker is erased before the parent sizes anything; once the pixels under it had
    // changed, inverting them again would leave marks.
    DrawResizeTracker(nullptr, &m_rectTracker);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bCancel)
        return;
    // Only the dragged edge takes the tracker's position; the other three stay. The rectangle goes
    // to the parent in screen coordinates.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (m_nResizeMode == 1)
        rectWindow.right = m_rectTracker.right;
    else
        rectWindow.bottom = m_rectTracker.bottom;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(QXVM_ON_DRAGCOMPLETE, reinterpret_cast<WPARAM>(this),
                             reinterpret_cast<LPARAM>(&rectWindow));
}

// Draws straight on the desktop's window, as the tracker may leave this one. At least one of the
// two rectangles must be given.
void CQXVPTabWnd::DrawResizeTracker(const CRect* pRectNew, const CRect* pRectOld) {
    CWindowDC dc(CWnd::FromHandle(::GetDesktopWindow()));
    const CRect& rect = pRectNew != nullptr ? *pRectNew : *pRectOld;
    // Half the tracker plus one makes the borders of both sides meet: a tracker 6 wide gets
    // borders of 4, so it shows as a solid bar and not as a hollow frame.
    const int nThickness = (m_nResizeMode == 1 ? rect.Width() : rect.Height()) / 2 + 1;
    const CSize size(nThickness, nThickness);
    // Drawn by inverting: the old tracker drawn once more goes away.
    if (pRectNew == nullptr)
        dc.DrawDragRect(pRectOld, size, nullptr, size);
    else
        dc.DrawDragRect(pRectNew, size, pRectOld, size);
}

void CQXVPTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    // A resize or splitter drag uses up the release; it reaches neither the tab drag nor the base
    // class.
    if (m_bTracking) {
        StopResizeTracking(FALSE);
        return;
    }
    if (m_bResizingScrollBar) {
        m_bResizingScrollBar = FALSE;
        ::ReleaseCapture();
        return;
    }
    MDITabDragEnd(point);
    CQXVPBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CQXVPTabWnd::OnCancelMode() {
    // Asked before StopResizeTracking, which gives up the capture and would make this test fail.
    if (IsMDITabGroup() && ::GetCapture() == m_hWnd)
        if (CWnd* pParent = GetParent(); pParent != nullptr)
            pParent->SendMessage(QXVM_ON_CANCELTABMOVE, 0, 0);
    m_bMDITabMoved = FALSE;
    StopResizeTracking(TRUE);
    m_bResizingScrollBar = FALSE;
    CQXVPBaseTabWnd::OnCancelMode();
}

BOOL CQXVPTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    // The message carries no position, so the cursor's own is asked for and brought into the
    // client coordinates of the two rectangles.
    ScreenToClient(&point);
    if (nHitTest == HTCLIENT && (m_rectResize.PtInRect(point) || m_rectSplitter.PtInRect(point))) {
        const QXVGlobalData& data = GlobalDataInstance();
        // The splitter box moves sideways in every mode, so the vertical cursor is kept for the
        // bottom band.
        HCURSOR hCursor = m_nResizeMode == 2 && m_rectResize.PtInRect(point) ? data.cursorStretchVert
                                                                             : data.cursorStretchHorz;
        if (hCursor != nullptr) {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
