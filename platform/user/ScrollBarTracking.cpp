#include "platform/user/ScrollBarTracking.h"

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
    Tracker(HWND hwnd, bool vertical, ScrollBarTrack& bar) : m_hwnd(hwnd), m_vertical(vertical), m_bar(bar) {}

    void Run(POINT screen) {
        ScrollBarTrack::View view = m_bar.Read();
        if (!view.live) {
            return;
        }
        m_origin = m_bar.Origin();
        m_mouse = POINT{screen.x - m_origin.x, screen.y - m_origin.y};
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
            m_bar.SetTracking(true, m_trackPos);
            m_bar.Draw(view, m_trackPos, ScrollBarPart::None);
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
            m_bar.SetTracking(false, m_trackPos);
            // A drag cut short by losing the capture leaves the position where it was.
            if (released) {
                m_bar.Send(SB_THUMBPOSITION, m_trackPos);
            }
        }
        view = m_bar.Read();
        if (view.live) {
            m_bar.Draw(view, view.state.pos, ScrollBarPart::None);
        }
        m_bar.Send(SB_ENDSCROLL, 0);
    }

private:
    int Along(POINT pt) const { return m_vertical ? pt.y : pt.x; }
    int Along(const RECT& r) const { return m_vertical ? r.top : r.left; }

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
        POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ClientToScreen(msg.hwnd != nullptr ? msg.hwnd : m_hwnd, &pt);
        m_mouse = POINT{pt.x - m_origin.x, pt.y - m_origin.y};
        const ScrollBarTrack::View view = m_bar.Read();
        if (!view.live) {
            return;
        }
        if (m_part == ScrollBarPart::Thumb) {
            const ScrollBarGeometry g = LayoutScrollBar(view.bar, m_vertical, view.state, m_trackPos);
            const int pos =
                ScrollPosFromThumb(g, m_vertical, view.state, Along(m_mouse) - m_grab - Along(g.track));
            if (pos != m_trackPos) {
                m_trackPos = pos;
                m_bar.SetTracking(true, pos);
                m_bar.Draw(view, pos, ScrollBarPart::None);
                m_bar.Send(SB_THUMBTRACK, pos);
            }
            return;
        }
        m_bar.Draw(view, view.state.pos, UnderMouse(view) ? m_part : ScrollBarPart::None);
    }

    // The pressed part lies under the mouse; for the track, the part between thumb and mouse,
    // which ends when the thumb has come to the mouse.
    bool UnderMouse(const ScrollBarTrack::View& view) const {
        const ScrollBarGeometry g = LayoutScrollBar(view.bar, m_vertical, view.state, view.state.pos);
        return HitScrollBar(g, m_vertical, m_mouse) == m_part;
    }

    void Repeat() {
        const ScrollBarTrack::View view = m_bar.Read();
        if (!view.live || !UnderMouse(view)) {
            return;
        }
        m_bar.Draw(view, view.state.pos, m_part);
        m_bar.Send(RequestFor(m_part), 0);
    }

    HWND m_hwnd;
    bool m_vertical;
    ScrollBarTrack& m_bar;
    POINT m_origin{};
    POINT m_mouse{};
    ScrollBarPart m_part = ScrollBarPart::None;
    int m_grab = 0;
    int m_trackPos = 0;
};

// A window's standard bar: in its non-client area, its state kept with the window, its requests
// sent to the window itself.
class WindowBarTrack : public ScrollBarTrack {
public:
    WindowBarTrack(HWND hwnd, int which) : m_hwnd(hwnd), m_which(which) {}

    View Read() const override {
        View view;
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        const Window* w = manager.GetQuiet(m_hwnd);
        if (w == nullptr) {
            return view;
        }
        const NonClientLayout layout =
            LayoutNonClient(w->style, w->exStyle, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
        view.bar = m_which == SB_VERT ? layout.vScroll : layout.hScroll;
        view.state = m_which == SB_VERT ? w->vScroll : w->hScroll;
        view.live = !IsRectEmpty(&view.bar);
        return view;
    }

    POINT Origin() const override {
        RECT window{};
        GetWindowRect(m_hwnd, &window);
        return POINT{window.left, window.top};
    }

    void SetTracking(bool tracking, int pos) override {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        if (Window* w = manager.GetQuiet(m_hwnd)) {
            w->trackingBar = tracking ? m_which : -1;
            (m_which == SB_VERT ? w->vScroll : w->hScroll).trackPos = pos;
        }
    }

    void Draw(const View& view, int pos, ScrollBarPart pressed) override {
        if (const HDC dc = GetWindowDC(m_hwnd)) {
            DrawScrollBar(dc, view.bar, m_which == SB_VERT, view.state, pos, pressed);
            ReleaseDC(m_hwnd, dc);
        }
    }

    void Send(WORD request, int pos) override {
        SendMessageW(m_hwnd, m_which == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(request, static_cast<WORD>(pos)), 0);
    }

private:
    HWND m_hwnd;
    int m_which;
};

} // namespace

void TrackScrollBar(HWND window, bool vertical, ScrollBarTrack& bar, POINT screen) {
    Tracker(window, vertical, bar).Run(screen);
}

void TrackScrollBar(HWND hwnd, int which, POINT screen) {
    WindowBarTrack bar(hwnd, which);
    TrackScrollBar(hwnd, which == SB_VERT, bar, screen);
}

} // namespace platform::user
