#include "platform/display/X11State.h"

#include <poll.h>
#include <unistd.h>

#include <X11/Xutil.h>

namespace platform::display {
namespace {

constexpr int kWheelDelta = 120;

void DrainWakePipe(int fd) {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

// Where the window's top-left corner is on the root window, whoever its parent is now (a window
// manager may have put it in a frame).
POINT RootPosition(const X11Display::State& state, const XConfigureEvent& event) {
    if (event.send_event) {
        return POINT{event.x, event.y};
    }
    int x = event.x, y = event.y;
    ::Window child = 0;
    XTranslateCoordinates(state.display, event.window, state.root, 0, 0, &x, &y, &child);
    return POINT{x, y};
}

class EventReader {
public:
    explicit EventReader(X11Display::State& state) : m_state(state), m_sink(*state.sink) {}

    void Handle(XEvent& event) {
        if (m_state.keyboard->Filter(event) || m_state.clipboard->Handle(event) || m_state.tray->Handle(event)) {
            return;
        }
        switch (event.type) {
        case Expose:
            Repaint(event.xexpose);
            break;
        case KeyPress:
        case KeyRelease:
            m_state.keyboard->Key(event.xkey);
            break;
        case MotionNotify:
            m_sink.MouseMove(POINT{event.xmotion.x_root, event.xmotion.y_root});
            break;
        case ButtonPress:
        case ButtonRelease:
            Button(event.xbutton);
            break;
        case ConfigureNotify:
            Configure(event.xconfigure);
            break;
        case MapNotify:
            Mapped(event.xmap);
            break;
        case FocusIn:
        case FocusOut:
            FocusMoved(event.xfocus);
            break;
        case ClientMessage:
            Client(event.xclient);
            break;
        default:
            break;
        }
    }

private:
    HWND WindowOf(::Window id) {
        std::lock_guard lock(m_state.mutex);
        HWND hwnd = nullptr;
        m_state.Find(id, &hwnd);
        return hwnd;
    }

    void Repaint(const XExposeEvent& event) {
        std::lock_guard lock(m_state.mutex);
        HWND hwnd = nullptr;
        if (const X11Window* window = m_state.Find(event.window, &hwnd)) {
            m_state.Put(*window, event.x, event.y, event.width, event.height);
            if (event.count == 0) {
                XFlush(m_state.display);
            }
        }
    }

    void Button(const XButtonEvent& event) {
        const POINT at{event.x_root, event.y_root};
        const bool down = event.type == ButtonPress;
        switch (event.button) {
        case Button1:
            m_sink.MouseButtonEvent(MouseButton::Left, down, at);
            break;
        case Button2:
            m_sink.MouseButtonEvent(MouseButton::Middle, down, at);
            break;
        case Button3:
            m_sink.MouseButtonEvent(MouseButton::Right, down, at);
            break;
        case Button4: // the wheel turns as a press and a release of buttons 4 and 5
        case Button5:
            if (down) {
                m_sink.Wheel(event.button == Button4 ? kWheelDelta : -kWheelDelta, at);
            }
            break;
        default:
            break;
        }
    }

    // Only a window manager moves a managed window on its own. Our own moves come back here
    // with the place we gave, and those are not news; nor is an event the server made before
    // our latest move, which would otherwise undo it.
    bool IsNews(const X11Window* window, const XConfigureEvent& event) const {
        return window != nullptr && !window->placement.popup && event.serial >= window->placedSerial;
    }

    void Configure(const XConfigureEvent& event) {
        HWND hwnd = nullptr;
        {
            std::lock_guard lock(m_state.mutex);
            if (!IsNews(m_state.Find(event.window, &hwnd), event)) {
                return;
            }
        }
        const POINT at = RootPosition(m_state, event);
        const RECT rect{at.x, at.y, at.x + event.width, at.y + event.height};
        {
            std::lock_guard lock(m_state.mutex);
            HWND again = nullptr;
            X11Window* window = m_state.Find(event.window, &again);
            if (!IsNews(window, event)) {
                return;
            }
            const RECT& placed = window->placement.rect;
            if (placed.left == rect.left && placed.top == rect.top && placed.right == rect.right &&
                placed.bottom == rect.bottom) {
                return;
            }
            window->placement.rect = rect;
        }
        m_sink.Moved(hwnd, rect);
    }

    // Mapped while minimised: the window manager brought the icon back.
    void Mapped(const XMapEvent& event) {
        HWND hwnd = nullptr;
        {
            std::lock_guard lock(m_state.mutex);
            X11Window* window = m_state.Find(event.window, &hwnd);
            if (window == nullptr || !window->placement.minimized) {
                return;
            }
            window->mapped = true;
        }
        m_sink.RestoreRequested(hwnd);
    }

    void FocusMoved(const XFocusChangeEvent& event) {
        if (event.mode == NotifyGrab || event.mode == NotifyUngrab || event.detail == NotifyPointer ||
            event.detail == NotifyInferior) {
            return;
        }
        if (const HWND hwnd = WindowOf(event.window)) {
            m_state.keyboard->FocusChanged(event.window, event.type == FocusIn);
            m_sink.FocusChanged(hwnd, event.type == FocusIn);
        }
    }

    void Client(const XClientMessageEvent& event) {
        if (event.message_type != m_state.wmProtocols || event.format != 32 ||
            static_cast<Atom>(event.data.l[0]) != m_state.wmDeleteWindow) {
            return;
        }
        if (const HWND hwnd = WindowOf(event.window)) {
            m_sink.CloseRequested(hwnd);
        }
    }

    X11Display::State& m_state;
    InputSink& m_sink;
};

} // namespace

void X11Display::ReadEvents() {
    State& state = *m_state;
    EventReader reader(state);
    pollfd waits[2] = {{ConnectionNumber(state.display), POLLIN, 0}, {state.wakeRead, POLLIN, 0}};
    while (!state.stopping) {
        // Other threads' requests may have read events into Xlib's queue, so the queue is
        // emptied before every sleep, not only when the connection is readable.
        while (XPending(state.display) > 0) {
            XEvent event;
            XNextEvent(state.display, &event);
            reader.Handle(event);
        }
        poll(waits, 2, -1);
        if ((waits[1].revents & POLLIN) != 0) {
            DrainWakePipe(state.wakeRead);
        }
    }
}

} // namespace platform::display
