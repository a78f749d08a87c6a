#include "platform/user/Focus.h"

#include "platform/display/Display.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Capture.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"
#include "platform/user/ZOrder.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

using platform::user::Window;
using platform::user::WindowManager;

namespace {

struct ThreadInput {
    HWND focus = nullptr;
    HWND active = nullptr;
    // The window a SetFocus is activating the top-level window for; its WM_ACTIVATE leaves the
    // focus alone so that the focus goes straight to where it was asked to go.
    HWND focusing = nullptr;
};

ThreadInput& Input() {
    thread_local ThreadInput input;
    return input;
}

std::atomic<HWND> g_foreground{nullptr};

// Where each thread's keyboard input goes, for input that arrives on other threads.
std::mutex g_keyTargetsMutex;
std::unordered_map<DWORD, HWND> g_keyTargets;

void PublishKeyTarget(const ThreadInput& input) {
    std::lock_guard lock(g_keyTargetsMutex);
    g_keyTargets[GetCurrentThreadId()] = input.focus != nullptr ? input.focus : input.active;
}

// The window, when it is alive and the calling thread's; otherwise null with the last error set.
std::shared_ptr<Window> OwnWindow(HWND hwnd) {
    auto window = WindowManager::Instance().Find(hwnd);
    if (window && window->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return window;
}

bool CanBeActivated(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hwnd);
    return w != nullptr && !w->destroying && (w->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// hwnd, or a descendant of it.
bool Within(HWND ancestor, HWND hwnd) {
    return hwnd != nullptr && (hwnd == ancestor || IsChild(ancestor, hwnd));
}

// Any window can get the focus while it is enabled; a disabled ancestor disables it too.
bool CanTakeFocus(HWND hwnd) {
    for (HWND h = hwnd; h != nullptr; h = GetParent(h)) {
        if (!IsWindowEnabled(h)) {
            return false;
        }
        if ((GetWindowLongW(h, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return true;
}

void MoveFocus(HWND to) {
    ThreadInput& input = Input();
    const HWND old = input.focus;
    if (old == to) {
        return;
    }
    if (old != nullptr && IsWindow(old)) {
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    }
    input.focus = to;
    PublishKeyTarget(input);
    if (to != nullptr) {
        SendMessageW(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
}

// Every top-level window of the thread hears that the program's active thread changed; the other
// thread is told without waiting for it.
void NotifyActivateApp(DWORD threadId, bool active, DWORD otherThread) {
    struct Call {
        WPARAM active;
        DWORD other;
    } call{static_cast<WPARAM>(active ? TRUE : FALSE), otherThread};
    EnumThreadWindows(
        threadId,
        [](HWND h, LPARAM p) {
            const auto& c = *reinterpret_cast<const Call*>(p);
            SendNotifyMessageW(h, WM_ACTIVATEAPP, c.active, static_cast<LPARAM>(c.other));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&call));
}

DWORD ThreadOf(HWND hwnd) {
    return hwnd != nullptr ? GetWindowThreadProcessId(hwnd, nullptr) : 0;
}

void ChangeForeground(HWND to) {
    const DWORD from = ThreadOf(g_foreground.exchange(to));
    const DWORD gaining = ThreadOf(to);
    if (from == gaining) {
        return;
    }
    if (from != 0) {
        NotifyActivateApp(from, false, gaining);
    }
    if (gaining != 0) {
        NotifyActivateApp(gaining, true, from);
    }
}

// An activated window comes to the top of its band, with the windows it owns.
void Raise(HWND hwnd) {
    bool below = false;
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        const Window* w = manager.GetQuiet(hwnd);
        below = w != nullptr && !platform::user::IsTopOfBand(manager, *w);
    }
    if (below) {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Activate(HWND to, WORD how = WA_ACTIVE) {
    ThreadInput& input = Input();
    const HWND old = input.active;
    if (old == to) {
        return;
    }
    if (old != nullptr && IsWindow(old)) {
        SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(to));
    }
    input.active = to;
    PublishKeyTarget(input);
    if (to == nullptr) {
        MoveFocus(nullptr);
        return;
    }
    ChangeForeground(to);
    platform::display::CurrentKept()->Activated(to);
    Raise(to);
    SendMessageW(to, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(to, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(to) ? 1 : 0), reinterpret_cast<LPARAM>(old));
    // Focus left in the window that lost activation does not stay there.
    if (input.focusing == nullptr && input.active == to && !Within(to, input.focus)) {
        MoveFocus(nullptr);
    }
}

// The first visible, enabled top-level window of the thread in z-order, other than the one leaving.
HWND NextTopLevel(HWND leaving) {
    auto& manager = WindowManager::Instance();
    std::vector<HWND> candidates;
    {
        auto lock = manager.Lock();
        for (HWND h : manager.DesktopWindow().children) {
            const Window* w = manager.GetQuiet(h);
            if (h != leaving && w != nullptr && w->threadId == GetCurrentThreadId()) {
                candidates.push_back(h);
            }
        }
    }
    for (HWND h : candidates) {
        if (CanBeActivated(h)) {
            return h;
        }
    }
    return nullptr;
}

} // namespace

HWND SetFocus(HWND hWnd) {
    ThreadInput& input = Input();
    const HWND old = input.focus;
    if (hWnd == nullptr) {
        MoveFocus(nullptr);
        return old;
    }
    if (!OwnWindow(hWnd) || !CanTakeFocus(hWnd)) {
        return nullptr;
    }
    const HWND top = GetAncestor(hWnd, GA_ROOT);
    if (input.active != top) {
        input.focusing = hWnd;
        Activate(top);
        input.focusing = nullptr;
    }
    MoveFocus(hWnd);
    return old;
}

HWND GetFocus() {
    return Input().focus;
}

HWND SetActiveWindow(HWND hWnd) {
    const HWND old = Input().active;
    if (hWnd == nullptr) {
        Activate(nullptr);
        return old;
    }
    if (!OwnWindow(hWnd)) {
        return nullptr;
    }
    Activate(GetAncestor(hWnd, GA_ROOT));
    return old;
}

HWND GetActiveWindow() {
    return Input().active;
}

BOOL SetForegroundWindow(HWND hWnd) {
    const auto window = WindowManager::Instance().Find(hWnd);
    if (!window) {
        return FALSE;
    }
    const HWND top = GetAncestor(hWnd, GA_ROOT);
    if (window->threadId == GetCurrentThreadId()) {
        Activate(top);
    }
    ChangeForeground(top);
    return TRUE;
}

HWND GetForegroundWindow() {
    const HWND foreground = g_foreground;
    return foreground != nullptr && IsWindow(foreground) ? foreground : nullptr;
}

namespace platform::user {

void DefActivate(HWND hwnd, WPARAM wParam) {
    if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && Input().focusing == nullptr) {
        SetFocus(hwnd);
    }
}

void ActivateByClick(HWND top) {
    if (OwnWindow(top) && CanBeActivated(top)) {
        Activate(top, WA_CLICKACTIVE);
    }
}

void LeaveWindow(HWND hwnd) {
    DropCaptureWithin(hwnd);
    ThreadInput& input = Input();
    if (Within(hwnd, input.active)) {
        Activate(NextTopLevel(input.active));
    }
    if (Within(hwnd, input.focus)) {
        MoveFocus(nullptr);
    }
}

HWND KeyTargetOf(DWORD threadId) {
    std::lock_guard lock(g_keyTargetsMutex);
    const auto found = g_keyTargets.find(threadId);
    return found != g_keyTargets.end() ? found->second : nullptr;
}

} // namespace platform::user
