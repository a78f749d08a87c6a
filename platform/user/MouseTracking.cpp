/*
 * Watches for the cursor leaving a window or resting over it and posts the messages for that. One
 * tracking record serves the whole program behind a mutex; it is copied out, changed and stored
 * back whole, so the lock is not held while windows are called. TrackMouseEvent fills the record,
 * NoteCursorOver checks it against the positions reported on the tracking thread, and a window
 * timer ends the hover wait. TrackingThread lets the input side find the thread that must hear of
 * a move elsewhere.
 */
#include "platform/user/Mouse.h"
#include "platform/user/MouseApi.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MouseInput.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"

#include <cstdlib>
#include <mutex>

namespace platform::user {
namespace {

// A window timer with a procedure of its own never reaches the window procedure; the id is one
// no program picks.
constexpr UINT_PTR kHoverTimerId = 0xFFFF'FFF0;

struct Tracking {
    HWND window = nullptr;
    // 0 while nothing is tracked, which matches no thread.
    DWORD threadId = 0;
    DWORD flags = 0; // TME_LEAVE, TME_HOVER, TME_NONCLIENT
    DWORD hoverTime = 0;
    POINT hoverStart{};
};

struct TrackingState {
    std::mutex mutex;
    Tracking tracking;
};

TrackingState& TrackingStore() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static auto* state = new TrackingState;
    return *state;
}

Tracking CurrentTracking() {
    TrackingState& state = TrackingStore();
    std::lock_guard lock(state.mutex);
    return state.tracking;
}

void Store(const Tracking& tracking) {
    TrackingState& state = TrackingStore();
    std::lock_guard lock(state.mutex);
    state.tracking = tracking;
}

bool Tracks(const Tracking& t, DWORD flag) {
    return t.window != nullptr && (t.flags & flag) != 0;
}

LPARAM TrackedPointParam(POINT pt) {
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

// The buttons and keys held now, as the MK_ flags of a mouse message.
WPARAM HeldFlags() {
    const struct {
        BYTE vk;
        WORD flag;
    } keys[] = {{VK_LBUTTON, MK_LBUTTON},
                {VK_RBUTTON, MK_RBUTTON},
                {VK_MBUTTON, MK_MBUTTON},
                {VK_SHIFT, MK_SHIFT},
                {VK_CONTROL, MK_CONTROL}};
    WPARAM flags = 0;
    for (const auto& key : keys) {
        if ((GetAsyncKeyState(key.vk) & 0x8000) != 0) {
            flags |= key.flag;
        }
    }
    return flags;
}

bool OutsideHoverRect(POINT start, POINT pt) {
    UINT width = 0;
    UINT height = 0;
    SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &width, 0);
    SystemParametersInfoW(SPI_GETMOUSEHOVERHEIGHT, 0, &height, 0);
    // With a width of 4, a shift of 2 still counts as resting and 3 does not.
    return std::abs(pt.x - start.x) > static_cast<int>(width / 2) ||
           std::abs(pt.y - start.y) > static_cast<int>(height / 2);
}

void HoverTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    // Window timers repeat, so this one is stopped at its first tick.
    KillTimer(hwnd, id);
    Tracking t = CurrentTracking();
    // The tracking may have ended or gone to another window since the timer was set.
    if (t.window != hwnd || !Tracks(t, TME_HOVER)) {
        return;
    }
    t.flags &= ~TME_HOVER;
    // A leave request outlives the hover; without one the record is cleared.
    Store(t.flags & TME_LEAVE ? t : Tracking{});
    POINT pt = CursorPosition();
    // The non-client message carries the hit code and screen coordinates, the client one the held
    // flags and client coordinates.
    if ((t.flags & TME_NONCLIENT) != 0) {
        PostMessageW(hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(LocateWindow(pt, true).code),
                     TrackedPointParam(pt));
        return;
    }
    ScreenToClient(hwnd, &pt);
    PostMessageW(hwnd, WM_MOUSEHOVER, HeldFlags(), TrackedPointParam(pt));
}

// Setting a timer with the same window and id replaces the running one, so the wait starts over.
// Only the caller's t is changed, and the caller has to store it.
void StartHover(Tracking& t, POINT pt) {
    t.hoverStart = pt;
    SetTimer(t.window, kHoverTimerId, t.hoverTime, &HoverTimer);
}

void EndTracking(const Tracking& t, bool postLeave) {
    Store(Tracking{});
    if (!IsWindow(t.window)) {
        return;
    }
    if (Tracks(t, TME_HOVER)) {
        KillTimer(t.window, kHoverTimerId);
    }
    if (postLeave && Tracks(t, TME_LEAVE)) {
        PostMessageW(t.window, (t.flags & TME_NONCLIENT) != 0 ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    }
}

// Whether the cursor over hwnd at the hit code is in the part of t's window it tracks.
bool StillInside(const Tracking& t, HWND hwnd, LRESULT hit) {
    // Client tracking needs HTCLIENT, non-client tracking any other code, so going from the client
    // area onto the caption counts as leaving.
    return hwnd == t.window && (hit == HTCLIENT) == ((t.flags & TME_NONCLIENT) == 0);
}

} // namespace

void NoteCursorOver(HWND hwnd, LRESULT hit, POINT screen) {
    Tracking t = CurrentTracking();
    // Another thread's tracking is left for that thread to judge.
    if (t.window == nullptr || t.threadId != GetCurrentThreadId()) {
        return;
    }
    if (!StillInside(t, hwnd, hit)) {
        EndTracking(t, true);
        return;
    }
    if (Tracks(t, TME_HOVER) && OutsideHoverRect(t.hoverStart, screen)) {
        StartHover(t, screen);
        Store(t);
    }
}

DWORD TrackingThread() {
    return CurrentTracking().threadId;
}

} // namespace platform::user

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
    using namespace platform::user;
    if (lpEventTrack == nullptr || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    TRACKMOUSEEVENT& tme = *lpEventTrack;
    Tracking t = CurrentTracking();
    const bool ours = t.threadId == GetCurrentThreadId();
    if ((tme.dwFlags & TME_QUERY) != 0) {
        // Tracking by another thread reads as none.
        tme = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), ours ? t.flags : 0, ours ? t.window : nullptr,
                              ours ? t.hoverTime : 0};
        return TRUE;
    }
    if (!IsWindow(tme.hwndTrack) ||
        GetWindowThreadProcessId(tme.hwndTrack, nullptr) != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const DWORD kinds = tme.dwFlags & (TME_HOVER | TME_LEAVE);
    if ((tme.dwFlags & TME_CANCEL) != 0) {
        if (ours && t.window == tme.hwndTrack) {
            if ((kinds & TME_HOVER) != 0) {
                KillTimer(t.window, kHoverTimerId);
            }
            // Removes just the kinds named: cancelling hover from hover and leave keeps leave.
            // TME_NONCLIENT alone does not keep the record.
            t.flags &= ~kinds;
            Store((t.flags & (TME_HOVER | TME_LEAVE)) != 0 ? t : Tracking{});
        }
        return TRUE;
    }
    const POINT pt = CursorPosition();
    const MouseHit hit = LocateWindow(pt, true);
    const bool nonClient = (tme.dwFlags & TME_NONCLIENT) != 0;
    if (t.window != nullptr && t.window != tme.hwndTrack && ours) {
        EndTracking(t, true);
    }
    Tracking next{tme.hwndTrack, GetCurrentThreadId(), kinds | (nonClient ? TME_NONCLIENT : 0), 0, pt};
    // No new record is stored in this case, so a request for hover alone brings no message
    // although the call succeeds.
    if (!StillInside(next, hit.hwnd, hit.code)) {
        // The cursor is not where the window asks to track it: it has left already.
        if ((kinds & TME_LEAVE) != 0) {
            PostMessageW(tme.hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        }
        return TRUE;
    }
    // A second call for the same window adds to the first: leave asked earlier and hover now gives
    // both, and a hover already running keeps its time and start.
    if (t.window == tme.hwndTrack && ours) {
        next.flags |= t.flags;
        next.hoverTime = t.hoverTime;
        next.hoverStart = t.hoverStart;
    }
    if ((kinds & TME_HOVER) != 0) {
        next.hoverTime = tme.dwHoverTime;
        if (next.hoverTime == HOVER_DEFAULT) {
            SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &next.hoverTime, 0);
        }
        StartHover(next, pt);
    }
    Store(next);
    return TRUE;
}
