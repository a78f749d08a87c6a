/*
 * Decides when a tip appears and disappears. Relay turns a mouse message into a move or a
 * dismissal; OnMove finds the tool and starts the wait, OnTimer ends the wait by calling Show, and
 * Pop takes the tip down. The phase and the current key are the shared state, and every timer or
 * message is judged against them. Tracking bypasses the mouse and the timers: TrackActivate shows
 * and hides the tip directly. Owners are notified synchronously and may change the tools
 * meanwhile, so tools are remembered by key.
 */
#include "platform/controls/ToolTip.h"

namespace platform::controls {

namespace {

// One timer per phase: waiting to show, showing until the automatic pop.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;

bool IsButtonOrKey(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

void ToolTip::Relay(const MSG& msg) {
    if (!m_active || m_tracking) {
        return;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        // WM_NCMOUSEMOVE carries screen coordinates and WM_MOUSEMOVE client ones, so one of the
        // two points has to be converted in either case. GET_X_LPARAM keeps the sign, needed for
        // monitors left of or above the primary one.
        POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        POINT client = screen;
        if (msg.message == WM_MOUSEMOVE) {
            ClientToScreen(msg.hwnd, &screen);
        } else {
            ScreenToClient(msg.hwnd, &client);
        }
        OnMove(msg.hwnd, client, screen);
    } else if (IsButtonOrKey(msg.message)) {
        // A click or a key dismisses the tip until the mouse moves to another tool.
        Pop(m_phase == Phase::Idle ? Phase::Idle : Phase::Suppressed);
    }
}

void ToolTip::OnMove(HWND hwnd, POINT client, POINT screen) {
    // Stored even when the tool stays the same, so that Show places the tip by the latest pointer
    // position, not by where the wait began.
    m_lastScreen = screen;
    const Tool* tool = ToolAt(hwnd, client);
    if (tool != nullptr && !OwnerActive(*tool)) {
        tool = nullptr;
    }
    if (tool == nullptr) {
        Pop(Phase::Idle);
        m_current = {};
        return;
    }
    // Copied before Pop, whose TTN_POP lets the owner change the tools and so invalidate the
    // pointer.
    const Key key = KeyOf(*tool);
    // On the same tool a wait runs on without restarting, a shown tip stays, and a suppressed one
    // stays quiet.
    if (key == m_current && m_phase != Phase::Idle) {
        return;
    }
    // Moving from one tip to the next shows it after the short reshow delay.
    const bool wasShown = m_phase == Phase::Shown;
    Pop(Phase::Idle);
    StartWait(key, static_cast<UINT>(wasShown ? m_reshow : m_initial));
}

// Without TTS_ALWAYSTIP, the top-level window above the tool must be the active window of the
// calling thread.
bool ToolTip::OwnerActive(const Tool& tool) const {
    if ((m_style & TTS_ALWAYSTIP) != 0) {
        return true;
    }
    HWND window = WindowOf(tool);
    HWND active = GetActiveWindow();
    return active != nullptr && GetAncestor(window, GA_ROOT) == active;
}

void ToolTip::StartWait(Key key, UINT delay) {
    m_current = key;
    m_phase = Phase::Waiting;
    SetTimer(m_hwnd, kShowTimer, delay, nullptr);
}

void ToolTip::OnTimer(UINT_PTR id) {
    // Windows timers repeat until killed, and each of these is meant to fire once.
    KillTimer(m_hwnd, id);
    if (id == kShowTimer && m_phase == Phase::Waiting) {
        Show();
    } else if (id == kPopTimer && m_phase == Phase::Shown && !m_tracking) {
        Pop(Phase::Suppressed);
    }
}

void ToolTip::Show() {
    Tool* tool = const_cast<Tool*>(Find(m_current));
    if (tool == nullptr) {
        Pop(Phase::Idle);
        return;
    }
    // TextOf may ask the owner, who can add or delete tools while answering. The key is kept and
    // the tool looked up again, since the old pointer may no longer be valid.
    const Key key = m_current;
    std::wstring text = TextOf(*tool);
    tool = const_cast<Tool*>(Find(key));
    if (tool == nullptr || text.empty()) {
        // Nothing to say is no tip, and the tool keeps quiet until the mouse leaves it.
        Pop(Phase::Suppressed);
        return;
    }
    m_shownText = std::move(text);
    const SIZE size = Measure(m_shownText);
    const bool wasVisible = IsWindowVisible(m_hwnd) != FALSE;
    // Set before TTN_SHOW is sent, so that a Pop from within the owner's handler sees a shown tip
    // and takes it down in full.
    m_phase = Phase::Shown;
    // The owner may place the tip itself while handling TTN_SHOW, answering TRUE.
    if (NotifyOwner(*tool, TTN_SHOW) == 0) {
        Place(*tool, size);
    } else {
        SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOACTIVATE);
    }
    if (m_phase != Phase::Shown) {
        return; // popped from within TTN_SHOW
    }
    // Made visible after it has its size and place, so it doesn't flash at the old position.
    SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    if (!wasVisible && !m_tracking) {
        SetTimer(m_hwnd, kPopTimer, static_cast<UINT>(m_autoPop), nullptr);
    }
}

// Stops both timers whatever the phase, then hides the window and sends TTN_POP if a tip was
// shown. The new phase is set before the owner hears of it, so a nested Pop doesn't notify twice.
// The current key is kept, because Suppressed needs to know its tool.
void ToolTip::Pop(Phase next) {
    KillTimer(m_hwnd, kShowTimer);
    KillTimer(m_hwnd, kPopTimer);
    const bool wasShown = m_phase == Phase::Shown;
    m_phase = next;
    if (!wasShown) {
        return;
    }
    m_tracking = false;
    ShowWindow(m_hwnd, SW_HIDE);
    if (const Tool* tool = Find(m_current)) {
        NotifyOwner(*tool, TTN_POP);
    }
}

LRESULT ToolTip::NotifyOwner(const Tool& tool, UINT code) {
    NMHDR hdr{m_hwnd, tool.id, code};
    return SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
}

LRESULT ToolTip::TrackActivate(BOOL activate, const TOOLINFOW* info) {
    if (!activate) {
        Pop(Phase::Idle);
        // Pop clears this flag only when a tip was shown; a tracked tool without text never got
        // that far.
        m_tracking = false;
        return 0;
    }
    const Tool* tool = Find(info);
    if (tool == nullptr || !m_active) {
        return 0;
    }
    // Must come before the key changes, since Pop sends TTN_POP to the tool named by the current
    // key.
    Pop(Phase::Idle);
    m_current = KeyOf(*tool);
    m_tracking = true;
    Show();
    return 0;
}

// A negative time restores a default derived from the double-click time: at 500 ms that is 500 to
// show, 5000 to pop and 100 to reshow. TTDT_AUTOMATIC with 1000 sets 1000, 10000 and 200.
void ToolTip::SetDelay(WPARAM which, int ms) {
    const int base = ms < 0 ? static_cast<int>(GetDoubleClickTime()) : ms;
    switch (which) {
    case TTDT_INITIAL:
        m_initial = base;
        break;
    case TTDT_AUTOPOP:
        m_autoPop = ms < 0 ? base * 10 : base;
        break;
    case TTDT_RESHOW:
        m_reshow = ms < 0 ? base / 5 : base;
        break;
    default: // TTDT_AUTOMATIC: the others follow from the initial delay
        m_initial = base;
        m_autoPop = base * 10;
        m_reshow = base / 5;
        break;
    }
}

LRESULT ToolTip::GetDelay(WPARAM which) const {
    switch (which) {
    case TTDT_AUTOPOP:
        return m_autoPop;
    case TTDT_RESHOW:
        return m_reshow;
    default:
        return m_initial;
    }
}

} // namespace platform::controls
