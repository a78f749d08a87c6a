/*
 * Runs a scroll bar that is a window of its own. Messages that set the range, page, position or
 * arrows end up in m_state, and painting and mouse tracking work on a snapshot of it taken by
 * Read. A button press hands this object to user::TrackScrollBar, which works through the
 * overrides here, while keys go through OnKey straight to Send. Neither path writes m_state.pos: a
 * request goes to the parent, and the position changes when a message such as SBM_SETPOS brings it
 * back.
 */
#include "platform/controls/ScrollBar.h"

#include "platform/controls/ControlWindow.h"
#include "platform/user/ScrollBarDraw.h"

namespace platform::controls {

ScrollBar::ScrollBar(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {
    m_state.max = 0;
}

bool ScrollBar::Vertical() const {
    return (GetWindowLongW(m_hwnd, GWL_STYLE) & SBS_VERT) != 0;
}

ScrollBar::View ScrollBar::Read() const {
    View view;
    GetClientRect(m_hwnd, &view.bar);
    view.state = m_state;
    if (!IsWindowEnabled(m_hwnd)) {
        // A disabled window greys both arrows in the snapshot alone. m_state.disabled keeps the
        // flags that were set, so they show again once the window is enabled.
        view.state.disabled = ESB_DISABLE_BOTH;
    }
    view.live = !IsRectEmpty(&view.bar);
    return view;
}

POINT ScrollBar::Origin() const {
    POINT origin{0, 0};
    ClientToScreen(m_hwnd, &origin);
    return origin;
}

// The last trackPos stays behind when tracking ends; ShownPos stops reading it as soon as
// m_tracking is false.
void ScrollBar::SetTracking(bool tracking, int pos) {
    m_tracking = tracking;
    m_state.trackPos = pos;
}

void ScrollBar::Draw(const View& view, int pos, user::ScrollBarPart pressed) {
    if (const HDC dc = GetDC(m_hwnd)) {
        user::DrawScrollBar(dc, view.bar, Vertical(), view.state, pos, pressed);
        ReleaseDC(m_hwnd, dc);
    }
}

// The position is cut to the 16 bits that wParam has for it: 70000 arrives as 4464. A parent with
// a longer range has to ask with SBM_GETSCROLLINFO instead.
void ScrollBar::Send(WORD request, int pos) {
    if (HWND parent = GetParent(m_hwnd)) {
        SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(request, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(m_hwnd));
    }
}

void ScrollBar::Show() {
    if (IsWindowVisible(m_hwnd)) {
        Draw(Read(), ShownPos(), user::ScrollBarPart::None);
    }
}

int ScrollBar::SetInfo(const SCROLLINFO& si, bool redraw) {
    user::ApplyScrollInfo(m_state, si);
    // A new position cannot change whether there is anything to scroll, so SIF_POS alone leaves
    // the arrows as they are.
    if ((si.fMask & (SIF_RANGE | SIF_PAGE)) != 0) {
        // A bar with nothing to scroll is grayed when asked, and comes back once it has something.
        if (user::IsScrollNeeded(m_state)) {
            // The flag marks greying done by this method, so that a new range does not enable
            // arrows that were disabled through EnableArrows.
            if (m_state.disabledForNoScroll) {
                m_state.disabled = ESB_ENABLE_BOTH;
                m_state.disabledForNoScroll = false;
            }
        } else if ((si.fMask & SIF_DISABLENOSCROLL) != 0) {
            m_state.disabled = ESB_DISABLE_BOTH;
            m_state.disabledForNoScroll = true;
        }
    }
    if (redraw) {
        Show();
    }
    return m_state.pos;
}

bool ScrollBar::EnableArrows(UINT arrows) {
    if (m_state.disabled == (arrows & ESB_DISABLE_BOTH)) {
        return false;
    }
    m_state.disabled = arrows & ESB_DISABLE_BOTH;
    // An explicit choice of arrows replaces the automatic greying, so a later range must not undo
    // it.
    m_state.disabledForNoScroll = false;
    Show();
    return true;
}

// Direction does not matter: SB_LINELEFT and SB_LINEUP are the same number, so Left and Up can
// share a request in either kind of bar. A key outside the list returns false and goes on to
// DefWindowProcW.
bool ScrollBar::OnKey(WPARAM key, bool up) {
    WORD request = 0;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        request = SB_LINEUP;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        request = SB_LINEDOWN;
        break;
    case VK_PRIOR:
        request = SB_PAGEUP;
        break;
    case VK_NEXT:
        request = SB_PAGEDOWN;
        break;
    case VK_HOME:
        request = SB_TOP;
        break;
    case VK_END:
        request = SB_BOTTOM;
        break;
    default:
        return false;
    }
    // Each press asks; letting go ends the scroll as releasing the mouse does.
    Send(up ? SB_ENDSCROLL : request, 0);
    return true;
}

LRESULT ScrollBar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SBM_SETSCROLLINFO: {
        const auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
        return si != nullptr ? SetInfo(*si, wParam != 0) : 0;
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
        if (si == nullptr || (si->fMask & SIF_ALL) == 0) {
            return FALSE;
        }
        user::FillScrollInfo(m_state, m_tracking, *si);
        return TRUE;
    }
    case SBM_SETPOS: {
        // SetInfo returns the position after the change, so the old one has to be read first.
        const int old = m_state.pos;
        const SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetInfo(si, lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return m_state.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int old = m_state.pos;
        const SCROLLINFO si{
            sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        // Only a position the new range moved is worth answering.
        return SetInfo(si, message == SBM_SETRANGEREDRAW) != old ? old : 0;
    }
    case SBM_GETRANGE:
        if (wParam != 0) {
            *reinterpret_cast<int*>(wParam) = m_state.min;
        }
        if (lParam != 0) {
            *reinterpret_cast<int*>(lParam) = m_state.max;
        }
        return 0;
    case SBM_ENABLE_ARROWS:
        return EnableArrows(static_cast<UINT>(wParam)) ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and has to scroll like the first.
    case WM_LBUTTONDBLCLK: {
        if ((GetWindowLongW(m_hwnd, GWL_STYLE) & WS_TABSTOP) != 0) {
            SetFocus(m_hwnd);
        }
        // Tracking is given screen coordinates, while the mouse message carries client ones.
        POINT screen = MousePoint(lParam);
        ClientToScreen(m_hwnd, &screen);
        user::TrackScrollBar(m_hwnd, Vertical(), *this, screen);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (OnKey(wParam, message == WM_KEYUP)) {
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // Without this the dialog manager would use the arrow keys to move between controls.
        return DLGC_WANTARROWS;
    case WM_ENABLE:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(m_hwnd, &ps);
        const View view = Read();
        // ShownPos keeps the thumb where it is dragged to if a paint arrives during tracking.
        user::DrawScrollBar(ps.hdc, view.bar, Vertical(), view.state, ShownPos(), user::ScrollBarPart::None);
        EndPaint(m_hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace platform::controls
