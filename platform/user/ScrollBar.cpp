/*
 * Implements the scroll bar calls for a window's own two bars and forwards those for SB_CTL to the
 * control as messages, or as a plain show or hide. State lives in the window and is read or
 * changed under the window manager's lock; drawing and frame changes follow once that lock is
 * released. The position and range calls are thin wrappers over SetScrollInfo and GetScrollInfo. A
 * new range or page can also show, hide or disable a bar through the window's style bits.
 */
#include "platform/user/ScrollBar.h"

#include "platform/kernel/LastError.h"
#include "platform/user/MessageApi.h"
#include "platform/user/NonClient.h"
#include "platform/user/PaintApi.h"
#include "platform/user/ScrollBarDraw.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

namespace platform::user {
namespace {

bool IsWindowBar(int bar) {
    return bar == SB_HORZ || bar == SB_VERT;
}

// Any value but SB_VERT selects the horizontal bar, so the public calls check the bar number
// before coming here.
ScrollBarState& StateOf(Window& w, int bar) {
    return bar == SB_VERT ? w.vScroll : w.hScroll;
}

DWORD StyleOf(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// What a change of range or page does to the bar's showing and enabling.
enum class Visibility { Keep, Show, Hide };

Visibility Apply(ScrollBarState& s, const SCROLLINFO& si) {
    ApplyScrollInfo(s, si);
    // A change of position alone leaves the bar's visibility and arrows as they were.
    if ((si.fMask & (SIF_RANGE | SIF_PAGE)) == 0) {
        return Visibility::Keep;
    }
    if (IsScrollNeeded(s)) {
        // Undoes only the disabling done below for want of anything to scroll. Arrows disabled
        // through EnableScrollBar stay so, since that call clears the flag.
        if (s.disabledForNoScroll) {
            s.disabled = ESB_ENABLE_BOTH;
            s.disabledForNoScroll = false;
        }
        return Visibility::Show;
    }
    // With this flag a bar that has nothing to scroll stays visible but disabled; without it the
    // bar is hidden.
    if ((si.fMask & SIF_DISABLENOSCROLL) != 0) {
        s.disabled = ESB_DISABLE_BOTH;
        s.disabledForNoScroll = true;
        return Visibility::Show;
    }
    return Visibility::Hide;
}

// Lock held. The bar's rectangle in window coordinates; empty when it does not show.
RECT BarRect(const Window& w, int bar) {
    const NonClientLayout layout =
        LayoutNonClient(w.style, w.exStyle, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top);
    return bar == SB_VERT ? layout.vScroll : layout.hScroll;
}

// Draws the bar at once, as the caller asked for a redraw.
void RedrawBar(HWND hwnd, int bar) {
    RECT rect{};
    {
        // Only the rectangle is fetched under the lock. It is released before drawing, because
        // DrawWindowScrollBar takes the lock itself.
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        const Window* w = manager.GetQuiet(hwnd);
        if (w == nullptr) {
            return;
        }
        rect = BarRect(*w, bar);
    }
    if (IsRectEmpty(&rect)) {
        return;
    }
    if (const HDC dc = GetWindowDC(hwnd)) {
        DrawWindowScrollBar(hwnd, dc, rect, bar);
        ReleaseDC(hwnd, dc);
    }
}

// Sets or clears the style bits of the bars; true when that changed the frame.
bool ShowBars(HWND hwnd, DWORD bits, bool show) {
    auto& manager = WindowManager::Instance();
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hwnd);
        if (w == nullptr) {
            return false;
        }
        const DWORD style = show ? (w->style | bits) : (w->style & ~bits);
        // No change of style means no new frame; the false result lets SetScrollInfo redraw just
        // the bar.
        if (style == w->style) {
            return false;
        }
        w->style = style;
    }
    // Called after the lock is released. The flags keep size, place, order and activation, leaving
    // only the frame to be worked out anew for the changed style.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

} // namespace

void DrawWindowScrollBar(HWND hwnd, HDC dc, const RECT& bar, int which) {
    ScrollBarState state;
    int pos = 0;
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        Window* w = manager.GetQuiet(hwnd);
        if (w == nullptr) {
            return;
        }
        // Copied so that the drawing below needs no lock.
        state = StateOf(*w, which);
        // While this bar's thumb is being dragged, it is drawn at the drag position, which can
        // differ from the stored one.
        pos = w->trackingBar == which ? state.trackPos : state.pos;
    }
    DrawScrollBar(dc, bar, which == SB_VERT, state, pos, ScrollBarPart::None);
}

} // namespace platform::user

using platform::user::WindowManager;

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
    using namespace platform::user;
    // Unknown mask bits are refused before any state is touched.
    if (lpsi == nullptr || (lpsi->fMask & ~(SIF_ALL | SIF_DISABLENOSCROLL)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (nBar == SB_CTL) {
        return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                             reinterpret_cast<LPARAM>(lpsi)));
    }
    if (!IsWindowBar(nBar)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The decision is made under the lock but carried out after it, since ShowBars locks for
    // itself and then calls SetWindowPos.
    Visibility visibility = Visibility::Keep;
    int pos = 0;
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        Window* w = manager.Get(hwnd);
        if (w == nullptr) {
            return 0;
        }
        ScrollBarState& state = StateOf(*w, nBar);
        visibility = Apply(state, *lpsi);
        // The position as stored after the update, which is what the caller gets back rather than
        // the one it asked for.
        pos = state.pos;
    }
    // Keep short-circuits, so a pure position change never touches the style. When the style did
    // change, the frame has been redone and the separate bar redraw is skipped.
    const bool reframed =
        visibility != Visibility::Keep && ShowBars(hwnd, StyleOf(nBar), visibility == Visibility::Show);
    if (redraw && !reframed) {
        RedrawBar(hwnd, nBar);
    }
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
    using namespace platform::user;
    if (lpsi == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (nBar == SB_CTL) {
        return SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)) != 0;
    }
    if (!IsWindowBar(nBar)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.Get(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    FillScrollInfo(StateOf(*w, nBar), w->trackingBar == nBar, *lpsi);
    return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    // Fetches the old position first, since SetScrollInfo returns the new one. A result of 0 can
    // therefore mean either failure or a previous position of 0.
    if (!GetScrollInfo(hWnd, nBar, &si)) {
        return 0;
    }
    const int previous = si.nPos;
    si.nPos = nPos;
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return previous;
}

int GetScrollPos(HWND hWnd, int nBar) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    // Checked up front because SetScrollInfo returns a position, which cannot signal a failure.
    if (!IsWindow(hWnd)) {
        return FALSE;
    }
    // SIF_RANGE without SIF_DISABLENOSCROLL means that a range with nothing to scroll hides a
    // window's bar, and one that needs scrolling shows it.
    const SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    // Both outputs are left untouched on failure.
    if (lpMinPos == nullptr || lpMaxPos == nullptr || !GetScrollInfo(hWnd, nBar, &si)) {
        return FALSE;
    }
    *lpMinPos = si.nMin;
    *lpMaxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
    if (!IsWindow(hWnd)) {
        return FALSE;
    }
    switch (wBar) {
    case SB_CTL:
        // For SB_CTL the handle is the scroll bar control itself, so the whole window is shown or
        // hidden.
        ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE);
        return TRUE;
    case SB_HORZ:
    case SB_VERT:
        platform::user::ShowBars(hWnd, platform::user::StyleOf(wBar), bShow != FALSE);
        return TRUE;
    case SB_BOTH:
        // Both bits go in one call, so the frame is redone at most once.
        platform::user::ShowBars(hWnd, WS_HSCROLL | WS_VSCROLL, bShow != FALSE);
        return TRUE;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
    using namespace platform::user;
    const int bar = static_cast<int>(wSBflags);
    if (bar == SB_CTL) {
        return SendMessageW(hWnd, SBM_ENABLE_ARROWS, wArrows, 0) != 0;
    }
    if (!IsWindowBar(bar) && bar != SB_BOTH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool changed = false;
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return FALSE;
        }
        for (int which : {SB_HORZ, SB_VERT}) {
            if (bar != SB_BOTH && bar != which) {
                continue;
            }
            ScrollBarState& s = StateOf(*w, which);
            // Asking for the state a bar already has changes nothing, and if that holds for each
            // chosen bar the call returns FALSE.
            if (s.disabled != (wArrows & ESB_DISABLE_BOTH)) {
                s.disabled = wArrows & ESB_DISABLE_BOTH;
                // Marks the state as explicitly chosen, so a later range that needs scrolling does
                // not enable the arrows again.
                s.disabledForNoScroll = false;
                changed = true;
            }
        }
    }
    for (int which : {SB_HORZ, SB_VERT}) {
        // The flag is shared: with SB_BOTH, a change to one bar redraws both. RedrawBar takes the
        // lock itself, so this loop runs after the one above has let it go.
        if (changed && (bar == SB_BOTH || bar == which)) {
            RedrawBar(hWnd, which);
        }
    }
    return changed ? TRUE : FALSE;
}
