#include "platform/user/MouseInput.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Capture.h"
#include "platform/user/Focus.h"
#include "platform/user/Hook.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Mouse.h"
#include "platform/user/MouseApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace platform::user {
namespace {

constexpr UINT kDefaultDoubleClickTime = 500;

struct MouseState {
    std::mutex mutex;
    POINT position{};
    WORD buttons = 0;  // MK_ bits of the buttons held
    bool away = false; // the position is over another program's window
};

MouseState& State() {
    static auto* state = new MouseState;
    return *state;
}

std::atomic<UINT> g_doubleClickTime{kDefaultDoubleClickTime};

WORD ButtonFlag(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return MK_LBUTTON;
    case MouseButton::Right:
        return MK_RBUTTON;
    default:
        return MK_MBUTTON;
    }
}

BYTE ButtonKey(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return VK_LBUTTON;
    case MouseButton::Right:
        return VK_RBUTTON;
    default:
        return VK_MBUTTON;
    }
}

UINT ButtonMessage(MouseButton button, bool down) {
    switch (button) {
    case MouseButton::Left:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// The client message's non-client twin: the button messages keep their order in both ranges.
UINT NonClientForm(UINT message) {
    return message == WM_MOUSEMOVE ? WM_NCMOUSEMOVE : message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
}

WORD KeyFlags() {
    return static_cast<WORD>(((GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0 ? MK_SHIFT : 0) |
                             ((GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 ? MK_CONTROL : 0));
}

LPARAM PointParam(POINT pt) {
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

DWORD ThreadOf(HWND hwnd) {
    return hwnd != nullptr ? GetWindowThreadProcessId(hwnd, nullptr) : 0;
}

void QueueFor(DWORD threadId, const MSG& raw) {
    if (const auto queue = MessageQueue::ForThread(threadId)) {
        queue->PostRawMouse(raw);
    }
}

// The thread the event goes to, decided without asking any window: the capture's, the focus
// thread's for the wheel, else the thread of the window under the point.
DWORD RouteThread(const MSG& raw) {
    if (const HWND capture = CaptureWindow(); capture != nullptr) {
        return ThreadOf(capture);
    }
    if (raw.message == WM_MOUSEWHEEL) {
        if (const HWND foreground = GetForegroundWindow(); foreground != nullptr) {
            return ThreadOf(foreground);
        }
    }
    return ThreadOf(LocateWindow(raw.pt, false).hwnd);
}

// Marks the copy of a move sent to a tracking thread only so that it can tell its window the
// cursor left; the move itself goes to the thread under the cursor.
constexpr LPARAM kLeaveCheckOnly = 1;

// The thread that last got mouse input. Input over no window goes there, since only that thread
// can tell whether a capture it is about to take wants it.
std::atomic<DWORD> g_lastThread{0};

void Dispatch(UINT message, WPARAM wParam, POINT screen) {
    const MSG raw{nullptr, message, wParam, 0, GetTickCount(), screen};
    DWORD target = RouteThread(raw);
    if (target == 0) {
        target = g_lastThread;
    }
    g_lastThread = target;
    // A tracking thread that the cursor moved away from still has to hear that it left.
    const DWORD tracking = TrackingThread();
    if (tracking != 0 && tracking != target && message == WM_MOUSEMOVE) {
        MSG check = raw;
        check.lParam = kLeaveCheckOnly;
        QueueFor(tracking, check);
    }
    if (target != 0) {
        QueueFor(target, raw);
    }
}

// Double clicks are judged on the thread that gets them, one click after the other.
struct LastClick {
    HWND hwnd = nullptr;
    UINT message = 0; // the client form of the down
    bool client = false;
    POINT pt{};
    DWORD time = 0;
};

bool IsDoubleClick(const LastClick& last, HWND hwnd, UINT message, bool client, const MSG& raw) {
    return last.hwnd == hwnd && last.message == message && last.client == client &&
           raw.time - last.time <= GetDoubleClickTime() &&
           std::abs(raw.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(raw.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

UINT ClassStyle(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hwnd);
    return w != nullptr && w->windowClass ? w->windowClass->style : 0;
}

// Turns a down into its double click when it is the second of a pair; client double clicks only
// for classes that ask for them.
UINT JudgeClick(HWND hwnd, UINT message, bool client, const MSG& raw) {
    thread_local LastClick last;
    if (!IsButtonDown(raw.message)) {
        return message;
    }
    const bool wanted = !client || (ClassStyle(hwnd) & CS_DBLCLKS) != 0;
    if (wanted && IsDoubleClick(last, hwnd, message, client, raw)) {
        last = LastClick{};
        return message + 2;
    }
    last = LastClick{hwnd, message, client, raw.pt, raw.time};
    return message;
}

// WM_MOUSEACTIVATE for a down on any window but the active one, a child of the active window
// too (a document window inside its frame activates itself by it); true when the answer eats the
// click.
bool ActivateOnClick(HWND hwnd, LRESULT hit, UINT message) {
    const HWND top = GetAncestor(hwnd, GA_ROOT);
    const HWND active = GetActiveWindow();
    if (top == nullptr || hwnd == active) {
        return false;
    }
    const LRESULT answer = SendMessageW(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                        MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    if (top != active && (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)) {
        ActivateByClick(top);
    }
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

std::optional<MSG> CookWheel(const MSG& raw) {
    HWND target = GetFocus();
    if (target == nullptr) {
        target = GetActiveWindow();
    }
    if (target == nullptr) {
        return std::nullopt;
    }
    MOUSEHOOKSTRUCT info{raw.pt, target, static_cast<UINT>(HTCLIENT), 0};
    if (CallHooks(WH_MOUSE, HC_ACTION, WM_MOUSEWHEEL, reinterpret_cast<LPARAM>(&info)) != 0) {
        return std::nullopt;
    }
    return MSG{target, WM_MOUSEWHEEL, raw.wParam, PointParam(raw.pt), raw.time, raw.pt};
}

// A move away from the program's windows goes where a move over no window goes: to the thread that
// last had the mouse, whose tracked window hears there that the cursor left it.
void MoveCursor(POINT screen, bool away) {
    WORD buttons = 0;
    {
        MouseState& state = State();
        std::lock_guard lock(state.mutex);
        state.position = screen;
        state.away = away;
        buttons = state.buttons;
    }
    Dispatch(WM_MOUSEMOVE, buttons | KeyFlags(), screen);
}

} // namespace

namespace input {

void MouseMoveTo(POINT screen) {
    MoveCursor(screen, false);
}

void MouseLeftAt(POINT screen) {
    MoveCursor(screen, true);
}

void MouseButtonAt(POINT screen, MouseButton button, bool down) {
    WORD buttons = 0;
    {
        MouseState& state = State();
        std::lock_guard lock(state.mutex);
        state.position = screen;
        state.away = false;
        state.buttons = down ? state.buttons | ButtonFlag(button) : state.buttons & ~ButtonFlag(button);
        buttons = state.buttons;
    }
    NoteKeyInput(ButtonKey(button), down);
    Dispatch(ButtonMessage(button, down), buttons | KeyFlags(), screen);
}

void MouseWheelAt(POINT screen, int delta) {
    WORD buttons = 0;
    {
        MouseState& state = State();
        std::lock_guard lock(state.mutex);
        state.position = screen;
        state.away = false;
        buttons = state.buttons;
    }
    Dispatch(WM_MOUSEWHEEL, MAKEWPARAM(buttons | KeyFlags(), static_cast<WORD>(delta)), screen);
}

} // namespace input

POINT CursorPosition() {
    MouseState& state = State();
    std::lock_guard lock(state.mutex);
    return state.position;
}

bool CursorAwayAt(POINT screen) {
    MouseState& state = State();
    std::lock_guard lock(state.mutex);
    return state.away && state.position.x == screen.x && state.position.y == screen.y;
}

std::optional<MSG> CookMouseInput(const MSG& raw) {
    if (raw.message == WM_MOUSEWHEEL) {
        return CookWheel(raw);
    }
    const HWND capture = CaptureWindow();
    MouseHit hit{capture, HTCLIENT};
    if (capture == nullptr) {
        hit = LocateWindow(raw.pt, true);
    }
    const DWORD owner = ThreadOf(hit.hwnd);
    if (raw.lParam == kLeaveCheckOnly) {
        NoteCursorOver(owner == GetCurrentThreadId() && !hit.disabled ? hit.hwnd : nullptr, hit.code, raw.pt);
        return std::nullopt;
    }
    if (owner != GetCurrentThreadId()) {
        NoteCursorOver(nullptr, HTNOWHERE, raw.pt);
        if (owner != 0 && !hit.disabled) {
            QueueFor(owner, raw);
        }
        return std::nullopt;
    }
    NoteCursorOver(hit.disabled ? nullptr : hit.hwnd, hit.code, raw.pt);
    if (hit.disabled) {
        return std::nullopt;
    }
    const bool client = hit.code == HTCLIENT;
    UINT message = JudgeClick(hit.hwnd, client ? raw.message : NonClientForm(raw.message), client, raw);
    WPARAM wParam = raw.wParam;
    LPARAM lParam = PointParam(raw.pt);
    if (client) {
        POINT pt = raw.pt;
        ScreenToClient(hit.hwnd, &pt);
        lParam = PointParam(pt);
    } else {
        wParam = static_cast<WPARAM>(hit.code);
    }
    MOUSEHOOKSTRUCT info{raw.pt, hit.hwnd, static_cast<UINT>(hit.code), 0};
    if (CallHooks(WH_MOUSE, HC_ACTION, message, reinterpret_cast<LPARAM>(&info)) != 0) {
        return std::nullopt;
    }
    if (capture == nullptr) {
        if (IsButtonDown(raw.message) && ActivateOnClick(hit.hwnd, hit.code, raw.message)) {
            return std::nullopt;
        }
        if (!IsWindow(hit.hwnd)) {
            return std::nullopt;
        }
        SendMessageW(hit.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hit.hwnd),
                     MAKELPARAM(static_cast<WORD>(hit.code), static_cast<WORD>(raw.message)));
    }
    return MSG{hit.hwnd, message, wParam, lParam, raw.time, raw.pt};
}

} // namespace platform::user

BOOL GetCursorPos(LPPOINT lpPoint) {
    if (lpPoint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpPoint = platform::user::CursorPosition();
    return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
    platform::user::input::MouseMoveTo(POINT{X, Y});
    return TRUE;
}

DWORD GetMessagePos() {
    const POINT pt = platform::user::MessageQueue::Current().LastMessagePos();
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

UINT GetDoubleClickTime() {
    return platform::user::g_doubleClickTime;
}

BOOL SetDoubleClickTime(UINT uInterval) {
    platform::user::g_doubleClickTime = uInterval != 0 ? uInterval : platform::user::kDefaultDoubleClickTime;
    return TRUE;
}
