#include "platform/user/ScrollBar.h"

#include "platform/user/Capture.h"
#include "platform/user/MessageApi.h"
#include "platform/user/NonClient.h"
#include "platform/user/PaintApi.h"
#include "platform/user/ScrollBarDraw.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

namespace platform::user {
namespace {

// A timer id of the bar's own, never handed to the window procedure.
constexpr UINT_PTR kRepeatTimer = 0xFFF7;
constexpr UINT kRepeatInterval = 50;

// The delay before a held arrow repeats: the keyboard's, so that both feel the same.
UINT FirstRepeatDelay() {
    UINT setting = 1;
    SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &setting, 0);
    return 250 * (setting + 1);
}

// What the loop knows of the bar, read afresh after every message the window handled.
struct BarView {
    RECT bar{};           // window coordinates
    POINT clientOrigin{}; // the client area's top-left in window coordinates
    ScrollBarState state;
    bool live = false;
};

BarView ReadBar(HWND hwnd, int which) {
    BarView view;
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hwnd);
    if (w == nullptr) {
        return view;
    }
    const NonClientLayout layout =
        LayoutNonClient(w->style, w->exStyle, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
    view.bar = which == SB_VERT ? layout.vScroll : layout.hScroll;
    view.clientOrigin = POINT{w->client.left, w->client.top};
    view.state = which == SB_VERT ? w->vScroll : w->hScroll;
    view.live = !IsRectEmpty(&view.bar);
    return view;
}

void SetTracking(HWND hwnd, int which, int trackPos) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    if (Window* w = manager.GetQuiet(hwnd)) {
        w->trackingBar = which;
        (which == SB_VERT ? w->vScroll : w->hScroll).trackPos = trackPos;
    }
}

void Draw(HWND hwnd, const BarView& view, bool vertical, int pos, ScrollBarPart pressed) {
    if (const HDC dc = GetWindowDC(hwnd)) {
        DrawScrollBar(dc, view.bar, vertical, view.state, pos, pressed);
        ReleaseDC(hwnd, dc);
    }
}

WORD RequestFor(ScrollBarPart part) {
    switch (part) {
    case ScrollBarPart::LineUp:
        return SB_LINEUP;
    case ScrollBarPart::LineDown:
        return SB_LINEDOWN;
    case ScrollBarPart::PageUp:
        return SB_PAGEUP;
    default:
        return SB_PAGEDOWN;
    }
}

bool Blocked(const ScrollBarState& state, ScrollBarPart part) {
    if (state.disabled == ESB_DISABLE_BOTH || !IsScrollNeeded(state)) {
        return true;
    }
    return (part == ScrollBarPart::LineUp && (state.disabled & ESB_DISABLE_LTUP) != 0) ||
           (part == ScrollBarPart::LineDown && (state.disabled & ESB_DISABLE_RTDN) != 0);
}

class Tracker {
public:
    Tracker(HWND hwnd, int which) : m_hwnd(hwnd), m_which(which), m_vertical(which == SB_VERT) {
        m_message = m_vertical ? WM_VSCROLL : WM_HSCROLL;
    }

    void Run(POINT screen) {
        BarView view = ReadBar(m_hwnd, m_which);
        RECT window{};
        if (!view.live || !GetWindowRect(m_hwnd, &window)) {
            return;
        }
        m_windowOrigin = POINT{window.left, window.top};
        m_mouse = POINT{screen.x - window.left, screen.y - window.top};
        const ScrollBarGeometry g = LayoutScrollBar(view.bar, m_vertical, view.state, view.state.pos);
        m_part = HitScrollBar(g, m_vertical, m_mouse);
        if (m_part == ScrollBarPart::None || Blocked(view.state, m_part)) {
            return;
        }
        // Captured so that the drag follows the mouse off the bar and off the window.
        SetCapture(m_hwnd);
        if (m_part == ScrollBarPart::Thumb) {
            m_grab = Along(m_mouse) - Along(g.thumb);
            m_trackPos = view.state.pos;
            SetTracking(m_hwnd, m_which, m_trackPos);
            Draw(m_hwnd, view, m_vertical, m_trackPos, ScrollBarPart::None);
        } else {
            // Armed before the first request, so that the delay counts from the press.
            SetTimer(m_hwnd, kRepeatTimer, FirstRepeatDelay(), nullptr);
            Repeat();
        }
        const bool released = Loop();
        KillTimer(m_hwnd, kRepeatTimer);
        if (GetCapture() == m_hwnd) {
            ReleaseCapture();
        }
        if (m_part == ScrollBarPart::Thumb) {
            SetTracking(m_hwnd, -1, m_trackPos);
            // A drag cut short by losing the capture leaves the position where it was.
            if (released) {
                Send(SB_THUMBPOSITION, m_trackPos);
            }
        }
        view = ReadBar(m_hwnd, m_which);
        if (view.live) {
            Draw(m_hwnd, view, m_vertical, view.state.pos, ScrollBarPart::None);
        }
        Send(SB_ENDSCROLL, 0);
    }

private:
    int Along(POINT pt) const { return m_vertical ? pt.y : pt.x; }
    int Along(const RECT& r) const { return m_vertical ? r.top : r.left; }

    void Send(WORD request, int pos) {
        SendMessageW(m_hwnd, m_message, MAKEWPARAM(request, static_cast<WORD>(pos)), 0);
    }

    // Handles messages until the button goes up (true), or until the window goes away, loses the
    // capture or the loop is told to quit (false).
    bool Loop() {
        MSG msg;
        while (GetCapture() == m_hwnd) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got == 0) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            if (got < 0 || !IsWindow(m_hwnd)) {
                return false;
            }
            if (msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE) {
                Follow(msg);
                if (msg.message == WM_LBUTTONUP) {
                    return true;
                }
            } else if (msg.message == WM_TIMER && msg.hwnd == m_hwnd && msg.wParam == kRepeatTimer) {
                SetTimer(m_hwnd, kRepeatTimer, kRepeatInterval, nullptr);
                Repeat();
            } else if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        return false;
    }

    // Mouse messages carry client coordinates of the window that has the mouse.
    void Follow(const MSG& msg) {
        POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        ClientToScreen(msg.hwnd != nullptr ? msg.hwnd : m_hwnd, &pt);
        m_mouse = POINT{pt.x - m_windowOrigin.x, pt.y - m_windowOrigin.y};
        const BarView view = ReadBar(m_hwnd, m_which);
        if (!view.live) {
            return;
        }
        if (m_part == ScrollBarPart::Thumb) {
            const ScrollBarGeometry g = LayoutScrollBar(view.bar, m_vertical, view.state, m_trackPos);
            const int pos =
                ScrollPosFromThumb(g, m_vertical, view.state, Along(m_mouse) - m_grab - Along(g.track));
            if (pos != m_trackPos) {
                m_trackPos = pos;
                SetTracking(m_hwnd, m_which, pos);
                Draw(m_hwnd, view, m_vertical, pos, ScrollBarPart::None);
                Send(SB_THUMBTRACK, pos);
            }
            return;
        }
        Draw(m_hwnd, view, m_vertical, view.state.pos, UnderMouse(view) ? m_part : ScrollBarPart::None);
    }

    // The pressed part lies under the mouse; for the track, the part between thumb and mouse,
    // which ends when the thumb has come to the mouse.
    bool UnderMouse(const BarView& view) const {
        const ScrollBarGeometry g = LayoutScrollBar(view.bar, m_vertical, view.state, view.state.pos);
        return HitScrollBar(g, m_vertical, m_mouse) == m_part;
    }

    void Repeat() {
        const BarView view = ReadBar(m_hwnd, m_which);
        if (!view.live || !UnderMouse(view)) {
            return;
        }
        Draw(m_hwnd, view, m_vertical, view.state.pos, m_part);
        Send(RequestFor(m_part), 0);
    }

    HWND m_hwnd;
    int m_which;
    bool m_vertical;
    UINT m_message = 0;
    POINT m_windowOrigin{};
    POINT m_mouse{};
    ScrollBarPart m_part = ScrollBarPart::None;
    int m_grab = 0;
    int m_trackPos = 0;
};

} // namespace

void TrackScrollBar(HWND hwnd, int which, POINT screen) {
    Tracker(hwnd, which).Run(screen);
}

} // namespace platform::user
