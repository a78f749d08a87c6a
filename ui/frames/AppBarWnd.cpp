// The application bar's places: registration with the shell, docking at an edge, floating, the
// auto-hide and always-on-top modes, and what the shell tells the bar.

#include "ui/frames/AppBarWnd.h"

#include "platform/user/ManagerFrame.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/frames/AppBarWndMath.h"

IMPLEMENT_DYNCREATE(CQXVPAppBarWnd, CWnd)

namespace {

// The ABE_ values run without a gap from ABE_LEFT to ABE_BOTTOM, so a range check is enough.
// Passing it also makes a side a usable index into m_nDockDims.
bool IsSide(int nSide) {
    return nSide >= static_cast<int>(ABE_LEFT) && nSide <= static_cast<int>(ABE_BOTTOM);
}

bool IsVerticalSide(int nSide) {
    return nSide == static_cast<int>(ABE_LEFT) || nSide == static_cast<int>(ABE_RIGHT);
}

} // namespace

BEGIN_MESSAGE_MAP(CQXVPAppBarWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_NCMOUSEMOVE()
ON_WM_NCLBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_TIMER()
ON_WM_ACTIVATE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_MOVE()
ON_WM_SIZE()
ON_MESSAGE(WM_ENTERSIZEMOVE, &CQXVPAppBarWnd::OnEnterSizeMove)
ON_MESSAGE(WM_EXITSIZEMOVE, &CQXVPAppBarWnd::OnExitSizeMove)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPAppBarWnd::OnIdleUpdateCmdUI)
ON_REGISTERED_MESSAGE(QXVM_APPBAR_CALLBACK, &CQXVPAppBarWnd::OnAppBarCallback)
END_MESSAGE_MAP()

CQXVPAppBarWnd::CQXVPAppBarWnd() : m_nCaptionHeight(GlobalDataInstance().textHeight + 4) {}

CQXVPAppBarWnd::~CQXVPAppBarWnd() = default;

BOOL CQXVPAppBarWnd::Register() {
    if (m_bRegistered)
        return TRUE;
    APPBARDATA abd{sizeof abd, m_hWnd, QXVM_APPBAR_CALLBACK, static_cast<UINT>(ABE_TOP), {}, 0};
    m_bRegistered = SHAppBarMessage(ABM_NEW, &abd) != FALSE;
    return m_bRegistered;
}

// Clears m_bAutoHideActive without giving the edge back to the shell, so a caller that is hiding
// leaves that mode first, as Float and OnDestroy do.
void CQXVPAppBarWnd::Unregister() {
    if (!m_bRegistered)
        return;
    APPBARDATA abd{sizeof abd, m_hWnd, 0, 0, {}, 0};
    SHAppBarMessage(ABM_REMOVE, &abd);
    m_bRegistered = FALSE;
    m_bAutoHideActive = FALSE;
}

void CQXVPAppBarWnd::MoveTo(const CRect& rect, UINT nFlags) {
    CRect rectNow;
    GetWindowRect(rectNow);
    if (rectNow == rect && (nFlags & SWP_FRAMECHANGED) == 0)
        return;
    // SetWindowPos sends the move and size messages before it returns; m_bMoving keeps
    // PlaceAgainIfMoved from docking again in answer. The old value is restored instead of FALSE
    // so that a nested call does not clear the flag too early.
    const BOOL bWasMoving = m_bMoving;
    m_bMoving = TRUE;
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), nFlags);
    m_bMoving = bWasMoving;
}

void CQXVPAppBarWnd::SetPos(int nSide, CRect rect, BOOL bMove, BOOL bNoSetPos) {
    if (!m_bRegistered || !IsSide(nSide))
        return;
    m_nSide = nSide;
    const int nExtent = IsVerticalSide(nSide) ? rect.Width() : rect.Height();
    CRect rectScreen;
    GetScreenRect(rectScreen);
    APPBARDATA abd{
        sizeof abd, m_hWnd, 0, static_cast<UINT>(nSide), qxvappbar::EdgeRect(nSide, rectScreen, nExtent), 0};
    SHAppBarMessage(ABM_QUERYPOS, &abd);
    // The shell may shift the edge to avoid other bars without keeping the thickness: a left bar
    // asked for at 0 to 100 can come back as 40 to 100, only 60 thick. The wanted extent is
    // therefore applied again.
    abd.rc = qxvappbar::WithExtent(nSide, abd.rc, nExtent);
    if (!bNoSetPos)
        SHAppBarMessage(ABM_SETPOS, &abd);
    // ABM_SETPOS may adjust the rectangle once more, so the window takes what abd.rc holds after
    // that call.
    if (bMove)
        MoveTo(abd.rc, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // While hiding, the rectangle here is normally the thin strip from SetAutoHideMode; storing it
    // would lose the docked place and thickness needed to show the bar again. m_bUpdatingPos marks
    // the case in OnAppBarPosChanged where the full docked rectangle is passed during hiding.
    if (!m_bAutoHideActive || m_bUpdatingPos) {
        m_rectDocked = abd.rc;
        m_nDockDims[nSide] = nExtent;
    }
}

// nSide indexes m_nDockDims before SetPos checks it, so callers must pass a real edge.
void CQXVPAppBarWnd::DockToSide(int nSide, BOOL bMove, BOOL bNoSetPos) {
    CRect rectScreen;
    GetScreenRect(rectScreen);
    SetPos(nSide, qxvappbar::EdgeRect(nSide, rectScreen, m_nDockDims[nSide]), bMove, bNoSetPos);
    m_bDocked = TRUE;
}

BOOL CQXVPAppBarWnd::SetSide(int nSide) {
    if (nSide == kFloating)
        return Float();
    if (!IsSide(nSide) ||
        (IsVerticalSide(nSide) ? (m_dwFlags & kAllowLeftRight) : (m_dwFlags & kAllowTopBottom)) == 0)
        return FALSE;
    if (!Register())
        return FALSE;
    PlaceAtSide(nSide);
    return TRUE;
}

void CQXVPAppBarWnd::PlaceAtSide(int nSide) {
    const BOOL bWasActive = m_bAutoHideActive;
    // The shell keeps a hiding bar per edge, and SetAutoHideMode releases the one at m_nSide, so
    // it has to run before DockToSide stores the new side.
    if (bWasActive)
        SetAutoHideMode(FALSE, FALSE, TRUE);
    // A bar that is to hide reserves its strip only once it hides.
    DockToSide(nSide, TRUE, bWasActive || m_bAutoHide);
    // If hiding is refused, the full strip is reserved after all; the window already stands there,
    // so it is not moved.
    if ((bWasActive || m_bAutoHide) && !SetAutoHideMode(TRUE, FALSE, FALSE))
        DockToSide(nSide, FALSE, FALSE);
}

BOOL CQXVPAppBarWnd::Float() {
    if ((m_dwFlags & kAllowFloat) == 0)
        return FALSE;
    if (m_bRegistered) {
        if (m_bAutoHideActive)
            SetAutoHideMode(FALSE, FALSE, TRUE);
        Unregister();
    }
    if (::IsWindow(m_hWnd))
        KillTimer(kHideTimer);
    m_bDocked = FALSE;
    m_bHidden = FALSE;
    m_nSide = kFloating;
    m_rectFloat = SaneFloatRect();
    if (::IsWindow(m_hWnd))
        MoveTo(m_rectFloat, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CQXVPAppBarWnd::SetAutoHideMode(BOOL bOn, BOOL bMove, BOOL bNoSetPos) {
    if (!m_bRegistered || !IsSide(m_nSide))
        return FALSE;
    APPBARDATA abd{sizeof abd, m_hWnd, 0, static_cast<UINT>(m_nSide), {}, 0};
    const HWND hwndHiding = reinterpret_cast<HWND>(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd));
    if (bOn) {
        if (m_bAutoHide && (m_dwFlags & kAllowAutoHide) == 0)
            return FALSE;
        abd.lParam = TRUE;
        // An edge can have one hiding bar, so another window there means refusal. The bar's own
        // handle passes, which lets the mode be switched on again.
        if ((hwndHiding != nullptr && hwndHiding != m_hWnd) || !SHAppBarMessage(ABM_SETAUTOHIDEBAR, &abd))
            return FALSE;
        // Set before SetPos, so that the strip's thickness is not recorded as the docked one.
        m_bAutoHideActive = TRUE;
        SetPos(m_nSide, qxvappbar::WithExtent(m_nSide, m_rectDocked, kHiddenThickness), bMove, bNoSetPos);
        SetTimer(kHideTimer, kHideCheckMs, nullptr);
        return TRUE;
    }
    abd.lParam = FALSE;
    if (hwndHiding != m_hWnd || !SHAppBarMessage(ABM_SETAUTOHIDEBAR, &abd))
        return FALSE;
    m_bAutoHideActive = FALSE;
    m_bHidden = FALSE;
    KillTimer(kHideTimer);
    DockToSide(m_nSide, bMove, bNoSetPos);
    return TRUE;
}

BOOL CQXVPAppBarWnd::SetAutoHide(BOOL bAutoHide) {
    if ((m_dwFlags & kAllowAutoHide) == 0)
        return FALSE;
    m_bAutoHide = bAutoHide;
    // An unregistered bar only remembers the wish, and PlaceAtSide acts on it when the bar docks.
    // Switching on passes bMove FALSE, so the window keeps its size for now; switching off moves
    // it to its full docked place at once. Only a refused switch-on gets past this line.
    if (!m_bRegistered || SetAutoHideMode(bAutoHide, !bAutoHide, FALSE) || !bAutoHide)
        return TRUE;
    // Another bar hides at this edge: this one stays docked at its full size.
    DockToSide(m_nSide, TRUE, FALSE);
    return FALSE;
}

void CQXVPAppBarWnd::SetAlwaysOnTop(BOOL bOnTop) {
    if ((m_dwFlags & kAllowAlwaysOnTop) == 0)
        return;
    m_bAlwaysOnTop = bOnTop;
    if (::IsWindow(m_hWnd))
        ::SetWindowPos(m_hWnd, bOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

// The whole primary screen, not the work area: room taken by other bars is left for ABM_QUERYPOS
// to subtract.
void CQXVPAppBarWnd::GetScreenRect(CRect& rect) {
    rect.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

void CQXVPAppBarWnd::OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop) {
    if (bAutoHide != m_bAutoHide)
        SetAutoHide(bAutoHide);
    if (bAlwaysOnTop != m_bAlwaysOnTop)
        SetAlwaysOnTop(bAlwaysOnTop);
}

void CQXVPAppBarWnd::OnAppBarPosChanged() {
    if (m_bDragging || m_bInSizeMove || !m_bRegistered || !m_bDocked)
        return;
    if (!m_bAutoHideActive) {
        DockToSide(m_nSide, TRUE, FALSE);
        return;
    }
    // The docked place follows the other bars; a hidden bar stays hidden at its new place.
    m_bUpdatingPos = TRUE;
    // bNoSetPos is TRUE so that the shell goes on reserving only the thin strip, while
    // m_bUpdatingPos lets SetPos refresh m_rectDocked, from which the hidden place is worked out
    // next.
    DockToSide(m_nSide, !m_bHidden, TRUE);
    m_bUpdatingPos = FALSE;
    if (m_bHidden)
        MoveTo(qxvappbar::HiddenRect(m_nSide, m_rectDocked, kHiddenThickness), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQXVPAppBarWnd::OnAppBarFullScreenApp(BOOL bOpen) {
    if (bOpen) {
        // This is the window just above the bar in the Z order. The bar goes back behind it when
        // the full-screen application closes, provided that window still exists and the bar is not
        // always on top.
        m_hwndBeforeFullScreen = ::GetWindow(m_hWnd, GW_HWNDPREV);
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        return;
    }
    if (m_bAlwaysOnTop)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    else if (::IsWindow(m_hwndBeforeFullScreen))
        ::SetWindowPos(m_hWnd, m_hwndBeforeFullScreen, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    m_hwndBeforeFullScreen = nullptr;
}

void CQXVPAppBarWnd::OnAppBarWindowArrange(BOOL /*bBeginning*/) {}

LRESULT CQXVPAppBarWnd::OnAppBarCallback(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case ABN_STATECHANGE:
        // ABM_GETSTATE answers for the desktop's panel: its auto-hide and always-on-top are its own
        // and never the bar's, so the bar's hook hears the bar's own state.
        OnAppBarStateChange(m_bAutoHide, m_bAlwaysOnTop);
        break;
    case ABN_POSCHANGED:
        OnAppBarPosChanged();
        break;
    case ABN_FULLSCREENAPP:
        OnAppBarFullScreenApp(lParam != 0);
        break;
    case ABN_WINDOWARRANGE:
        OnAppBarWindowArrange(lParam != 0);
        break;
    default:
        break;
    }
    return 0;
}

int CQXVPAppBarWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_nCaptionHeight = GlobalDataInstance().textHeight + 4;
    // It draws its own caption and border and places itself, floating or docked.
    platform::user::MarkFloatingFrame(m_hWnd);
    if (m_nSide == kFloating)
        m_rectFloat = SaneFloatRect();
    return 0;
}

void CQXVPAppBarWnd::OnDestroy() {
    // Leaving auto-hide needs the registration, and both steps need the window handle, so they run
    // in this order and before the base class.
    if (m_bAutoHideActive)
        SetAutoHideMode(FALSE, FALSE, TRUE);
    Unregister();
    CWnd::OnDestroy();
}

void CQXVPAppBarWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (m_bRegistered) {
        APPBARDATA abd{sizeof abd, m_hWnd, 0, 0, {}, 0};
        SHAppBarMessage(ABM_ACTIVATE, &abd);
    }
    // SetTimer with an id already in use replaces that timer, so repeated deactivation does not
    // pile up timers.
    if (nState == WA_INACTIVE && m_bAutoHideActive)
        SetTimer(kHideTimer, kHideCheckMs, nullptr);
}

void CQXVPAppBarWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    CWnd::OnWindowPosChanged(lpwndpos);
    if (m_bRegistered) {
        APPBARDATA abd{sizeof abd, m_hWnd, 0, 0, {}, 0};
        SHAppBarMessage(ABM_WINDOWPOSCHANGED, &abd);
    }
}

void CQXVPAppBarWnd::PlaceAgainIfMoved() {
    // Only a move from elsewhere is undone. MoveTo, a drag, a sizing loop and a slide are moves
    // still in progress, and a floating, hidden or hiding bar need not match m_rectDocked.
    if (m_bMoving || m_bDragging || m_bInSizeMove || m_bSliding || !m_bDocked || m_bHidden ||
        m_bAutoHideActive)
        return;
    CRect rect;
    GetWindowRect(rect);
    if (rect != m_rectDocked)
        DockToSide(m_nSide, TRUE, FALSE);
}

void CQXVPAppBarWnd::OnMove(int x, int y) {
    CWnd::OnMove(x, y);
    PlaceAgainIfMoved();
}

void CQXVPAppBarWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    PlaceAgainIfMoved();
}

LRESULT CQXVPAppBarWnd::OnEnterSizeMove(WPARAM, LPARAM) {
    m_bInSizeMove = TRUE;
    GetWindowRect(m_rectSizeMove);
    return 0;
}

LRESULT CQXVPAppBarWnd::OnExitSizeMove(WPARAM, LPARAM) {
    m_bInSizeMove = FALSE;
    CRect rect;
    GetWindowRect(rect);
    if (m_nSide == kFloating) {
        m_rectFloat = rect;
        return 0;
    }
    if (rect != m_rectSizeMove && m_bDocked) {
        // The user sized the docked bar at its inner edge: that is its extent from now on.
        m_nDockDims[m_nSide] = IsVerticalSide(m_nSide) ? rect.Width() : rect.Height();
        // Reads the extent just stored, through DockToSide: a left bar widened from 100 to 140 is
        // docked again at 140. A move without sizing stores the same extent, and the bar snaps
        // back to its edge.
        PlaceAtSide(m_nSide);
    }
    return 0;
}

LRESULT CQXVPAppBarWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    // The last two arguments reach children at every depth, but only windows that have a permanent
    // CWnd object.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
    return 0;
}
