#include "platform/user/Capture.h"

#include "platform/display/Display.h"
#include "platform/kernel/Thread.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

#include <mutex>

namespace {

// Read by the input router on any thread, changed only by the thread holding capture (or taking it).
struct CaptureState {
    std::mutex mutex;
    HWND window = nullptr;
    DWORD threadId = 0;
};

CaptureState& State() {
    static auto* state = new CaptureState;
    return *state;
}

// Makes `to` the capture window and tells the calling thread's previous one; returns it.
HWND Exchange(HWND to) {
    CaptureState& state = State();
    HWND old = nullptr;
    {
        std::lock_guard lock(state.mutex);
        if (state.threadId == GetCurrentThreadId() || state.window == nullptr) {
            old = state.window;
        }
        state.window = to;
        state.threadId = to != nullptr ? GetCurrentThreadId() : 0;
    }
    // The window server's pointer follows the capture, so that presses outside the program's
    // windows reach it too.
    platform::display::CurrentKept()->PointerCaptured(to != nullptr ? GetAncestor(to, GA_ROOT) : nullptr);
    if (old != nullptr && old != to && IsWindow(old)) {
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(to));
    }
    return old;
}

} // namespace

HWND SetCapture(HWND hWnd) {
    const auto window = platform::user::WindowManager::Instance().Find(hWnd);
    if (!window || window->threadId != GetCurrentThreadId()) {
        return nullptr;
    }
    return Exchange(hWnd);
}

HWND GetCapture() {
    CaptureState& state = State();
    std::lock_guard lock(state.mutex);
    return state.threadId == GetCurrentThreadId() ? state.window : nullptr;
}

BOOL ReleaseCapture() {
    if (GetCapture() == nullptr) {
        return FALSE;
    }
    Exchange(nullptr);
    return TRUE;
}

namespace platform::user {

HWND CaptureWindow() {
    HWND window = nullptr;
    {
        CaptureState& state = State();
        std::lock_guard lock(state.mutex);
        window = state.window;
    }
    // A thread that ended took its windows without releasing anything.
    return IsWindow(window) ? window : nullptr;
}

void DropCaptureWithin(HWND hwnd) {
    const HWND capture = GetCapture();
    if (capture != nullptr && (capture == hwnd || IsChild(hwnd, capture))) {
        ReleaseCapture();
    }
}

} // namespace platform::user
