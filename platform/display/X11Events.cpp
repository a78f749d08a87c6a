#include "platform/display/X11State.h"

#include "platform/kernel/Clock.h"

#include <algorithm>
#include <map>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <utility>

#include <X11/Xutil.h>

// With Xlib: its macros would break the headers before.
#include "platform/display/X11Density.h"

namespace platform::display {
namespace {

constexpr int kWheelDelta = 120;
// How long a manager's answer to a move of the program's is awaited, in milliseconds.
constexpr ULONGLONG kAnswerPatienceMs = 500;

void DrainWakePipe(int fd) {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

class EventReader {
public:
    explicit EventReader(X11Display::State& state) : m_state(state), m_sink(*state.sink) {}

    void Handle(XEvent& event) {
        if (m_state.keyboard->Filter(event) || m_state.clipboard->Handle(event) ||
            m_state.tray->Handle(event)) {
            return;
        }
        if (m_state.densityWatch->Changes(event)) {
            m_densityDue = true;
            return;
        }
        if (m_state.screenReader->Changes(event)) {
            m_screenDue = true;
            return;
        }
        if (ManagerChanges(event)) {
            // A manager that arrives or leaves publishes the work area, or takes it along.
            m_screenDue = true;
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
            m_leftAt.reset();
            m_pointerAt = POINT{event.xmotion.x_root, event.xmotion.y_root};
            m_sink.MouseMove(*m_pointerAt);
            break;
        case EnterNotify:
            Entered(event.xcrossing);
            break;
        case LeaveNotify:
            Left(event.xcrossing);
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
        case UnmapNotify:
            Unmapped(event.xunmap);
            break;
        case ReparentNotify:
            Reparented(event.xreparent);
            break;
        case FocusIn:
        case FocusOut:
            FocusMoved(event.xfocus);
            break;
        case ClientMessage:
            Client(event.xclient);
            break;
        case PropertyNotify:
            PropertyChanged(event.xproperty);
            break;
        default:
            break;
        }
    }

    // Every queued event was handled: what they changed together is reported once, a window
    // manager's change of state before the moves that came with it, so that a window it maximised
    // keeps the place it had as the place it goes back to.
    void Idle() {
        if (m_leftAt) {
            m_sink.MouseLeft(*std::exchange(m_leftAt, std::nullopt));
        }
        if (std::exchange(m_densityDue, false)) {
            Rescale();
        }
        if (m_screenDue) {
            m_screenDue = false;
            ScreenLayout layout = m_state.screenReader->Read(m_state.manager->Running());
            layout.managerFrame = m_state.manager->ProbeFrame();
            if (!SameLayout(layout, m_state.reportedScreen)) {
                if (layout.managerFrame != m_state.reportedScreen.managerFrame) {
                    ForgetToldFrames(); // the windows take the new manager's frame
                }
                m_state.reportedScreen = layout;
                m_sink.ScreenChanged(layout);
            }
        }
        for (const auto& [hwnd, state] : std::exchange(m_states, {})) {
            // A window the manager restored goes back to the place the window system keeps for
            // it, and asks for it; a move to where the manager put it would be stale by then.
            if (state != WindowState::Maximized) {
                m_moves.erase(hwnd);
            }
            m_sink.StateChanged(hwnd, state);
        }
        for (const auto& [hwnd, frame] : std::exchange(m_frames, {})) {
            m_sink.FrameChanged(hwnd, frame);
        }
        {
            std::lock_guard lock(m_state.mutex);
            TakeDroppedAnswers();
            FindFramedPlaces();
            for (auto& [hwnd, window] : m_state.windows) {
                if (std::exchange(window.moveDue, false)) {
                    m_moves[hwnd] = window.placement.rect;
                }
            }
        }
        for (const auto& [hwnd, rect] : std::exchange(m_moves, {})) {
            m_sink.Moved(hwnd, rect);
        }
    }

    // How long the thread may sleep awaiting the server (poll's timeout, -1 for ever): until the
    // first answer dropped while a move awaited its answer is due. A program's clock that stands
    // still moves only by hand, which wakes the thread.
    int SleepMs() const {
        if (m_state.answersOnProgramClock && kernel::Clock::IsManual()) {
            return -1;
        }
        std::lock_guard lock(m_state.mutex);
        const ULONGLONG now = m_state.AnswerClockMs();
        std::optional<ULONGLONG> soonest;
        for (const auto& [hwnd, window] : m_state.windows) {
            if (window.requestPending && window.droppedAnswer) {
                const ULONGLONG due = window.requestedAtMs + kAnswerPatienceMs + 1;
                soonest = std::min(soonest.value_or(due), due);
            }
        }
        if (!soonest) {
            return -1;
        }
        return *soonest > now ? static_cast<int>(*soonest - now) : 0;
    }

private:
    // The desktop's density may have changed. At another scale the server's screen is another
    // logical one, and the windows are drawn and placed anew; the cursor is made at the new size.
    void Rescale() {
        const gdi::DeviceScale scale = ScaleOf(ReadDesktopDensity(m_state.display, m_state.screenNumber));
        {
            std::lock_guard lock(m_state.mutex);
            if (scale == m_state.scale.load()) {
                return;
            }
            m_state.scale = scale;
            m_state.ShowCursor();
        }
        m_state.scaledSink->SetScale(scale);
        m_sink.ScreenChanged(m_state.reportedScreen);
        m_sink.ScaleChanged();
    }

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
            // The X11 window shows the window from inside the manager's frame.
            const RECT& frame = window->placement.frame;
            m_state.Put(*window, event.x + frame.left, event.y + frame.top, event.width, event.height);
            if (event.count == 0) {
                XFlush(m_state.display);
            }
        }
    }

    void Button(const XButtonEvent& event) {
        const POINT at{event.x_root, event.y_root};
        m_pointerAt = at;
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
        return window != nullptr && window->placement.kind != WindowKind::Popup &&
               event.serial >= window->placedSerial;
    }

    // Where the X11 window is on the root window: a manager's synthetic event says so; a real one
    // tells its place in its parent, which is the root or the frame a manager put it in.
    void Configure(const XConfigureEvent& event) {
        std::lock_guard lock(m_state.mutex);
        HWND hwnd = nullptr;
        if (const auto frame = m_state.byFrame.find(event.window); frame != m_state.byFrame.end()) {
            // The frame moved, and the window with it: where to is asked once the events are in.
            m_state.windows.at(frame->second).positionDue = true;
            return;
        }
        X11Window* window = m_state.Find(event.window, &hwnd);
        if (!IsNews(window, event)) {
            return;
        }
        const RECT at{event.x, event.y, event.x + event.width, event.y + event.height};
        if (IsStale(*window, event, at)) {
            window->droppedAnswer = X11Window::DroppedAnswer{at, event.send_event || window->parent == 0};
            return;
        }
        if (event.send_event || window->parent == 0) {
            // A manager's own event, or the window's place on the root; a managed window the
            // manager has not framed yet is where the program put it, and the manager's answer to
            // the request is still to come: until then its own events are stale too (as it takes
            // the window in, it tells a place in a frame it has yet to move where it was asked).
            if (event.send_event || !m_state.manager->Running()) {
                window->requestPending = false;
                Reached(hwnd, *window, at);
            }
            return;
        }
        window->requestPending = false;
        window->positionDue = true;
    }

    // While a move of the program's is on its way, a manager answers the moves before it too, each
    // after all of them reached the server: only the answer to the last one is news, or, should
    // the manager not grant it, whatever it says once it had time to, or else the last thing it
    // said meanwhile (TakeDroppedAnswers).
    bool IsStale(const X11Window& window, const XConfigureEvent& event, const RECT& at) const {
        if (!window.requestPending || PatienceEnded(window)) {
            return false;
        }
        const RECT& asked = window.serverRect;
        const bool sized =
            at.right - at.left == asked.right - asked.left && at.bottom - at.top == asked.bottom - asked.top;
        return !sized || ((event.send_event || window.parent == 0) && !EqualRect(&at, &asked));
    }

    bool PatienceEnded(const X11Window& window) const {
        return m_state.AnswerClockMs() > window.requestedAtMs + kAnswerPatienceMs;
    }

    // Lock held. A manager that did not grant a move of the program's may have said where it put the
    // window instead, and then nothing more: once the answer is no longer awaited, the last word
    // dropped while it was is where the window is.
    void TakeDroppedAnswers() {
        for (auto& [hwnd, window] : m_state.windows) {
            if (!window.requestPending || !window.droppedAnswer || !PatienceEnded(window)) {
                continue;
            }
            window.requestPending = false;
            const X11Window::DroppedAnswer answer = *std::exchange(window.droppedAnswer, std::nullopt);
            if (answer.onRoot) {
                Reached(hwnd, window, answer.at);
            } else {
                window.positionDue = true;
            }
        }
    }

    // Lock held. Where the framed windows whose place may have changed are on the root now, and how
    // large, unless a request of the program's is on its way. Place and size are both the server's
    // now: the size of an earlier event with today's place is a rectangle the window never had,
    // which a manager restoring a window passes through.
    void FindFramedPlaces() {
        for (auto& [hwnd, window] : m_state.windows) {
            // A frame is placed before the manager maps it: until then its place is no news.
            if (!window.positionDue || window.requestPending || window.parent == 0 || !window.shownInFrame) {
                continue;
            }
            window.positionDue = false;
            ::Window root = 0, child = 0;
            int x = 0, y = 0;
            unsigned width = 0, height = 0, border = 0, depth = 0;
            if (XGetGeometry(m_state.display, window.id, &root, &x, &y, &width, &height, &border, &depth) &&
                XTranslateCoordinates(m_state.display, window.id, m_state.root, 0, 0, &x, &y, &child)) {
                Reached(hwnd, window,
                        RECT{x, y, x + static_cast<LONG>(width), y + static_cast<LONG>(height)});
            }
        }
    }

    // A new manager's frame is every window's anew: what they were told before measures nothing.
    void ForgetToldFrames() {
        std::lock_guard lock(m_state.mutex);
        for (auto& [hwnd, window] : m_state.windows) {
            window.reportedFrame.reset();
        }
    }

    // Whether the window is in the state its manager keeps it in.
    static bool TookState(const ManagedState& kept, const WindowPlacement& placed) {
        return kept.minimized == placed.minimized && (kept.minimized || kept.maximized == placed.maximized);
    }

    // Lock held. The X11 window is at the rectangle (root coordinates): news when the window
    // rectangle around it is not where the window is. Not while the window has yet to take the
    // state its manager keeps it in, or the frame it was told of: the places the manager passes
    // through on the way (the restored place with the maximised size, a size asked for with the
    // other frame) would reach the window after the state or the frame, undo the place it takes
    // with them and ask the manager for themselves. The window takes its place with the state and
    // the frame: its own normal one, or the maximised one the server has by then.
    void Reached(HWND hwnd, X11Window& window, const RECT& inner) {
        window.serverRect = inner;
        if (window.placement.kind == WindowKind::Floating) {
            m_state.Place(window); // it stays exactly where the program put it
            return;
        }
        const RECT rect = m_state.ServerWindowRect(window);
        const bool tookFrame = window.placement.kind != WindowKind::Framed || !window.reportedFrame ||
                               EqualRect(&*window.reportedFrame, &window.placement.frame);
        const bool settled =
            !m_state.manager->Running() || (tookFrame && TookState(window.managed, window.placement));
        if (settled && !EqualRect(&window.placement.rect, &rect)) {
            window.placement.rect = rect;
            m_moves[hwnd] = rect;
        }
    }

    // A manager put the window into a frame of its own, or gave it back to the root.
    void Reparented(const XReparentEvent& event) {
        std::lock_guard lock(m_state.mutex);
        HWND hwnd = nullptr;
        X11Window* window = m_state.Find(event.window, &hwnd);
        if (window == nullptr) {
            return;
        }
        m_state.byFrame.erase(window->parent);
        window->parent = event.parent == m_state.root ? 0 : event.parent;
        window->positionDue = true;
        window->shownInFrame = false;
        if (window->parent != 0) {
            m_state.byFrame[window->parent] = hwnd;
            // The frame's moves are the window's.
            XSelectInput(m_state.display, window->parent, StructureNotifyMask);
        }
    }

    // Lock held. A framed window hears of a manager's frame that is not the one it was last told of.
    // Judged against the window's own frame instead, a manager's frame that changed and changed back
    // (maximised and restored) before the window took the first change would never be told, and the
    // window would keep the passing frame and size itself with it against the manager's real one.
    void FrameChanged(HWND hwnd, X11Window& window) {
        window.managerFrame = m_state.manager->Frame(window.id);
        const RECT& told = window.reportedFrame ? *window.reportedFrame : window.placement.frame;
        if (!window.managerFrame || window.placement.kind != WindowKind::Framed ||
            EqualRect(&*window.managerFrame, &told)) {
            return;
        }
        window.reportedFrame = window.managerFrame;
        m_frames[hwnd] = *window.managerFrame;
    }

    bool ManagerChanges(const XEvent& event) {
        std::lock_guard lock(m_state.mutex);
        return m_state.manager->Changes(event);
    }

    // The window manager's states of a window, and its frame around a framed one: what it changed
    // is the window's news.
    void PropertyChanged(const XPropertyEvent& event) {
        std::lock_guard lock(m_state.mutex);
        HWND hwnd = nullptr;
        X11Window* window = m_state.Find(event.window, &hwnd);
        if (window == nullptr) {
            return;
        }
        if (m_state.manager->IsFrameChange(event)) {
            FrameChanged(hwnd, *window);
            return;
        }
        if (!m_state.manager->IsStateChange(event)) {
            return;
        }
        const ManagedState now = m_state.manager->State(window->id);
        if (now == window->managed) {
            return;
        }
        window->managed = now;
        // Where the window is comes to it now should it already be in the state.
        window->positionDue = true;
        if (!TookState(now, window->placement)) {
            m_states[hwnd] = now.minimized   ? WindowState::Minimized
                             : now.maximized ? WindowState::Maximized
                                             : WindowState::Normal;
        }
    }

    // Mapped while minimised: something brought the icon back. A window manager that keeps states
    // tells of it through them.
    void Mapped(const XMapEvent& event) {
        HWND hwnd = nullptr;
        {
            std::lock_guard lock(m_state.mutex);
            X11Window* window = m_state.Find(event.window, &hwnd);
            if (window == nullptr) {
                return;
            }
            window->positionDue = true; // a manager places a window it maps
            window->shownInFrame = window->parent != 0;
            window->viewable = true;
            m_state.FocusActivated();
            if (!window->placement.minimized || m_state.manager->Running()) {
                return;
            }
            window->mapped = true;
        }
        m_sink.RestoreRequested(hwnd);
    }

    // A manager unmapped a window the program minimised: it keeps it as an icon now. Its states
    // say so too, but a manager that brings the icon back before they are read leaves them as they
    // were, and the window would never hear it came back; the unmapping comes in order.
    void Unmapped(const XUnmapEvent& event) {
        std::lock_guard lock(m_state.mutex);
        HWND hwnd = nullptr;
        X11Window* window = m_state.Find(event.window, &hwnd);
        if (window != nullptr) {
            window->viewable = false;
        }
        if (window != nullptr && window->placement.minimized && m_state.manager->Running()) {
            window->managed.minimized = true;
        }
    }

    // The pointer came onto a window of ours: from another program's, or the window appeared under
    // it. A grab taken elsewhere moves no pointer, nor does the end of one.
    void Entered(const XCrossingEvent& event) {
        if (event.mode == NotifyGrab || (event.mode == NotifyUngrab && !PointerWentThere(event))) {
            return;
        }
        m_leftAt.reset();
        m_sink.MouseMove(POINT{event.x_root, event.y_root});
    }

    // The pointer left a window of ours. It is away from them once the events read with this one
    // brought no entry into another of ours. A button held in one of ours grabs the pointer, whose
    // moves keep coming to that window until the button goes up (a drag); the leave that the grab's
    // end brings says where the pointer is then. A grab taken elsewhere moves no pointer.
    void Left(const XCrossingEvent& event) {
        constexpr unsigned kButtonsHeld = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;
        const bool moved = event.mode == NotifyNormal && (event.state & kButtonsHeld) == 0;
        const bool dropped = event.mode == NotifyUngrab && PointerWentThere(event);
        if (event.detail == NotifyInferior || !(moved || dropped)) {
            return;
        }
        m_leftAt = POINT{event.x_root, event.y_root};
    }

    // Whether the pointer's own last move or press put it where the crossing is. The end of a grab
    // (the one the program's mouse capture holds among them) moves no pointer, and the program's
    // cursor may have been put elsewhere since by input of its own: the crossing tells only that.
    bool PointerWentThere(const XCrossingEvent& event) const {
        return m_pointerAt && m_pointerAt->x == event.x_root && m_pointerAt->y == event.y_root;
    }

    void FocusMoved(const XFocusChangeEvent& event) {
        if (event.mode == NotifyGrab || event.mode == NotifyUngrab || event.detail == NotifyPointer ||
            event.detail == NotifyInferior) {
            return;
        }
        if (const HWND hwnd = WindowOf(event.window)) {
            m_state.keyboard->FocusChanged(event.window, event.type == FocusIn);
            if (IsEchoOfOwnFocus(hwnd)) {
                return;
            }
            m_sink.FocusChanged(hwnd, event.type == FocusIn);
        }
    }

    // Without a window manager the program moves the server's keyboard itself, to the window it
    // activated: word of the keyboard on another of its windows comes late from one it has left
    // since (a dialog's, heard after the program went back to the main window), not from the user.
    bool IsEchoOfOwnFocus(HWND hwnd) {
        std::lock_guard lock(m_state.mutex);
        return !m_state.manager->Running() && hwnd != m_state.activated;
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
    bool m_screenDue = false;
    bool m_densityDue = false;
    std::optional<POINT> m_leftAt;    // where the pointer left our windows, unless it came back since
    std::optional<POINT> m_pointerAt; // where the server's pointer events last put the pointer
    std::map<HWND, WindowState> m_states;
    std::map<HWND, RECT> m_moves;
    std::map<HWND, RECT> m_frames;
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
        reader.Idle();
        state.keyboard->Idle();
        if (XPending(state.display) > 0) {
            continue;
        }
        poll(waits, 2, reader.SleepMs());
        if ((waits[1].revents & POLLIN) != 0) {
            DrainWakePipe(state.wakeRead);
        }
    }
}

} // namespace platform::display
