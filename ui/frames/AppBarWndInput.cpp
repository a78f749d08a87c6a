// The application bar under the mouse: what a point hits, the drag of its caption between the
// edges and the floating state, and hiding against the edge and sliding back.

#include "ui/frames/AppBarWnd.h"

#include "platform/kernel/Clock.h"
#include "ui/frames/AppBarWndMath.h"

#include <algorithm>

namespace {

// The step is only a wish: timer messages may come later than this, and since each step places the
// bar by elapsed time, late ones make the slide coarser but not longer.
constexpr UINT kSlideStepMs = 10;
constexpr ULONGLONG kSlideMs = 200;

bool CtrlDown() {
    return ::GetKeyState(VK_CONTROL) < 0;
}

} // namespace

// Takes a screen point and turns it into window coordinates, because the border and caption
// rectangles start at the window's own corner. Without bDetectCaption, a point in the caption
// counts as client.
UINT CQXVPAppBarWnd::HitTest(CPoint point, BOOL bDetectCaption) {
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectBorder, rectCaption;
    GetBorderSize(rectBorder);
    GetCaptionRect(rectCaption);
    const CSize corner(::GetSystemMetrics(SM_CXSIZE) / 2, ::GetSystemMetrics(SM_CYSIZE) / 2);
    const CPoint ptWindow(point.x - rectWindow.left, point.y - rectWindow.top);
    const LRESULT nHit =
        qxvappbar::HitCode(ptWindow, rectWindow.Size(), m_nSide, rectBorder, rectCaption, corner);
    if (nHit != HTCAPTION)
        return static_cast<UINT>(nHit);
    // While the button is down the caption is the bar's own to drag, never the system's.
    const int nPrimary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // GetAsyncKeyState reads the physical buttons, so with swapped buttons the primary one is
    // VK_RBUTTON. A negative result means the button is down.
    return bDetectCaption && ::GetAsyncKeyState(nPrimary) >= 0 ? HTCAPTION : HTCLIENT;
}

LRESULT CQXVPAppBarWnd::OnNcHitTest(CPoint point) {
    return HitTest(point, TRUE);
}

// Remembers the rectangle, mouse position and side from before the drag, from which EndDrag can
// undo it and UpdateDraggedPlace finds the grip. The capture brings later moves to OnMouseMove
// even outside the window, and the hide timer stops so that the bar does not slide away in
// mid-drag.
void CQXVPAppBarWnd::StartDrag(CPoint ptScreen) {
    m_bDragging = TRUE;
    GetWindowRect(m_rectDrag);
    m_ptDragStart = ptScreen;
    m_nDragStartSide = m_nSide;
    KillTimer(kHideTimer);
    ::SetCapture(m_hWnd);
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
}

void CQXVPAppBarWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    // The base handler is left out here, as it would start the system's own move loop. The point
    // is already in screen coordinates.
    if (nHitTest == HTCAPTION) {
        StartDrag(point);
        return;
    }
    CWnd::OnNcLButtonDown(nHitTest, point);
}

// A press on the caption can also arrive as a client message, because HitTest answers HTCLIENT
// while the button is down. The caption lies above the client area, so the point is tested in
// window coordinates.
void CQXVPAppBarWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CRect rectWindow, rectCaption;
    GetWindowRect(rectWindow);
    GetCaptionRect(rectCaption);
    if (rectCaption.PtInRect(CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top))) {
        StartDrag(ptScreen);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

// Moves the bar live while the drag lasts but reserves no room at an edge; that waits for EndDrag.
// m_nSide and m_bDocked record where the bar would land if released now.
void CQXVPAppBarWnd::UpdateDraggedPlace(CPoint ptScreen) {
    CRect rectScreen;
    GetScreenRect(rectScreen);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    CRect rectWork;
    if (::GetMonitorInfoW(::MonitorFromPoint(ptScreen, MONITOR_DEFAULTTONEAREST), &info))
        rectWork = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    const CSize margin(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    const int nSide = qxvappbar::DraggedSide(ptScreen, rectScreen, rectWork, margin, m_dwFlags, CtrlDown());
    if (nSide == kFloating) {
        // The caption stays under the mouse, where it was taken.
        const CRect rectFloat = SaneFloatRect();
        // m_nSide may still name a docked side here, so the floating border is asked for directly
        // instead of through GetBorderSize.
        CRect rectBorder = qxvappbar::BorderSize(
            kFloating, CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)));
        // A docked bar can be far longer than the floating one. Taken 600 pixels from its left and
        // floated 200 wide, the grip is cut to 199, so the mouse still holds the caption.
        const LONG gripX = std::clamp<LONG>(m_ptDragStart.x - m_rectDrag.left, 0, rectFloat.Width() - 1);
        const LONG gripY =
            std::clamp<LONG>(m_ptDragStart.y - m_rectDrag.top, 0, rectBorder.top + m_nCaptionHeight - 1);
        m_rectFloat = CRect(CPoint(ptScreen.x - gripX, ptScreen.y - gripY), rectFloat.Size());
        m_nSide = kFloating;
        m_bDocked = FALSE;
        m_bHidden = FALSE;
        MoveTo(m_rectFloat, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    if (!Register())
        return;
    // The side must be set before the move: SWP_FRAMECHANGED makes the window calculate its frame
    // again, and the border depends on m_nSide.
    m_nSide = nSide;
    m_bDocked = TRUE;
    m_bHidden = FALSE;
    APPBARDATA abd{sizeof abd,
                   m_hWnd,
                   0,
                   static_cast<UINT>(nSide),
                   qxvappbar::EdgeRect(nSide, rectScreen, m_nDockDims[nSide]),
                   0};
    // The shell only shifts the proposed edge clear of the taskbar and other bars, so the extent
    // is applied again afterwards. A top bar of 60 below a 40-pixel taskbar comes back as 40 to 60
    // and becomes 40 to 100.
    SHAppBarMessage(ABM_QUERYPOS, &abd);
    MoveTo(qxvappbar::WithExtent(nSide, abd.rc, m_nDockDims[nSide]),
           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CQXVPAppBarWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bDragging) {
        ClientToScreen(&point);
        UpdateDraggedPlace(point);
        return;
    }
    if (m_bHidden)
        Show();
    CWnd::OnMouseMove(nFlags, point);
}

// The strip left by a hidden bar is its inner side, which holds the sizing border, so the mouse
// may touch it as nonclient and OnMouseMove would not hear of it.
void CQXVPAppBarWnd::OnNcMouseMove(UINT nHitTest, CPoint point) {
    if (m_bHidden && m_bAutoHide)
        Show();
    CWnd::OnNcMouseMove(nHitTest, point);
}

// The dragging flag goes first, so that a cancel message arriving during the steps below cannot
// end the drag a second time.
void CQXVPAppBarWnd::EndDrag(BOOL bCancel) {
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bCancel) {
        if (m_nDragStartSide == kFloating) {
            // Each floating step of the drag overwrote m_rectFloat, so the starting rectangle is
            // put back before floating.
            m_rectFloat = m_rectDrag;
            Float();
        } else {
            SetSide(m_nDragStartSide);
        }
        return;
    }
    if (!m_bDocked)
        Float();
    else
        PlaceAtSide(m_nSide);
}

void CQXVPAppBarWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bDragging) {
        EndDrag(FALSE);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CQXVPAppBarWnd::OnCancelMode() {
    // The default handling may already release the capture, which is why EndDrag checks who holds
    // it.
    CWnd::OnCancelMode();
    if (m_bDragging)
        EndDrag(TRUE);
}

// The flag changes when the slide begins, not when it ends, so a mouse that touches the bar on its
// way out calls Show and turns it round from where it stands.
void CQXVPAppBarWnd::Hide() {
    m_bHidden = TRUE;
    SlideWindow(qxvappbar::HiddenRect(m_nSide, m_rectDocked, kHiddenThickness));
}

void CQXVPAppBarWnd::Show() {
    m_bHidden = FALSE;
    SlideWindow(m_rectDocked);
    // From now on the timer looks twice a second whether the mouse has left the bar.
    SetTimer(kHideTimer, kHideCheckMs, nullptr);
}

// Slides only if the user has windows drawn in full while dragged and m_bNoSlide is off. A new
// slide replaces one under way and starts from the window's present place.
void CQXVPAppBarWnd::SlideWindow(const CRect& rectTarget) {
    BOOL bFullDrag = FALSE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    KillTimer(kSlideTimer);
    if (m_bNoSlide || !bFullDrag) {
        m_bSliding = FALSE;
        MoveTo(rectTarget, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // The slide runs on a timer, each step placing the bar by the time gone since it began, so
    // that the bar keeps handling the mouse while it moves.
    GetWindowRect(m_rectSlideFrom);
    m_rectSlideTo = rectTarget;
    m_nSlideStart = ::GetTickCount64();
    m_bSliding = TRUE;
    // SlideStep gives every step the target's size, so a growing window takes that size before it
    // starts to move.
    if (rectTarget.Width() > m_rectSlideFrom.Width() || rectTarget.Height() > m_rectSlideFrom.Height())
        MoveTo(CRect(m_rectSlideFrom.TopLeft(), rectTarget.Size()), SWP_NOZORDER | SWP_NOACTIVATE);
    SetTimer(kSlideTimer, kSlideStepMs, nullptr);
}

void CQXVPAppBarWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kSlideTimer) {
        const ULONGLONG elapsed = ::GetTickCount64() - m_nSlideStart;
        const CRect rect = qxvappbar::SlideStep(m_rectSlideFrom, m_rectSlideTo, elapsed, kSlideMs);
        MoveTo(rect, SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateWindow();
        if (elapsed >= kSlideMs) {
            KillTimer(kSlideTimer);
            m_bSliding = FALSE;
        }
        return;
    }
    if (nIDEvent != kHideTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // The hide timer ends itself once there is nothing to hide; Show starts it again.
    if (!m_bAutoHideActive || m_bHidden || m_bDragging) {
        KillTimer(kHideTimer);
        return;
    }
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // While the mouse stays over the bar the timer keeps running and asks again at the next tick.
    if (!rectWindow.PtInRect(ptCursor)) {
        KillTimer(kHideTimer);
        Hide();
    }
}
