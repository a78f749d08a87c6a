/*
 * Shows, hides, minimises, maximises and restores windows, and reads and writes their stored
 * placement. ShowWindow turns a command into a visibility, a size state and an activation through
 * Interpret, and ChangeSizeState then works out the target rectangle, switches the style bits and
 * moves the window. The normal rectangle is saved when a window leaves the normal state and is the
 * target when it comes back. Finding a maximised place sends WM_GETMINMAXINFO, so that is done
 * without the manager's lock. After a message the window is looked up again by handle, since its
 * procedure may have destroyed it.
 */
#include "platform/user/WindowApi.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/DisplayInput.h"
#include "platform/user/Focus.h"
#include "platform/user/ManagerFrame.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/Placement.h"
#include "platform/user/ScreenFit.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <optional>

using platform::user::Window;
using platform::user::WindowManager;

namespace {

// Still within the signed 16 bits that a message has for each packed coordinate.
constexpr int kMinimizedOffScreen = -32000;

// Keep is a request only, to leave the state as it is; CurrentState does not return it.
enum class SizeState { Keep, Normal, Minimized, Maximized };

// What a show command asks for. The field show is the visibility wanted afterwards, not a change,
// and with both activate and deactivate false the activation stays where it is.
struct ShowCommand {
    bool show = false;
    SizeState state = SizeState::Keep;
    bool activate = false;
    // SW_MINIMIZE hands the activation on, as hiding does.
    bool deactivate = false;
};

// An unknown command gives nullopt, which ShowWindow and SetWindowPlacement report as
// ERROR_INVALID_PARAMETER. Hiding keeps the size state, so a maximised window that is hidden and
// shown again with SW_SHOW is still maximised.
std::optional<ShowCommand> Interpret(int cmd) {
    switch (cmd) {
    case SW_HIDE:
        return ShowCommand{false, SizeState::Keep, false, true};
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
        // SW_RESTORE is only provisionally Normal: ShowWindow changes it to Maximized for a window
        // that was minimised from there.
        return ShowCommand{true, SizeState::Normal, true, false};
    case SW_SHOWNOACTIVATE:
        return ShowCommand{true, SizeState::Normal, false, false};
    case SW_SHOWMINIMIZED:
        return ShowCommand{true, SizeState::Minimized, true, false};
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        return ShowCommand{true, SizeState::Minimized, false, true};
    case SW_SHOWMINNOACTIVE:
        return ShowCommand{true, SizeState::Minimized, false, false};
    case SW_SHOWMAXIMIZED:
        return ShowCommand{true, SizeState::Maximized, true, false};
    case SW_SHOW:
        return ShowCommand{true, SizeState::Keep, true, false};
    case SW_SHOWNA:
        return ShowCommand{true, SizeState::Keep, false, false};
    default:
        return std::nullopt;
    }
}

SizeState CurrentState(DWORD style) {
    // Minimised is tested first and wins if both bits are set.
    return (style & WS_MINIMIZE) != 0   ? SizeState::Minimized
           : (style & WS_MAXIMIZE) != 0 ? SizeState::Maximized
                                        : SizeState::Normal;
}

// The thickness of the sizing frame (or border) the styles give on each side; the caption is not
// part of it, so a maximised window keeps its caption on the screen.
RECT FrameThickness(DWORD style, DWORD exStyle) {
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    // Growing an empty rectangle gives the frame as offsets, with left and top negative. The top
    // offset would include the caption, so the bottom one stands in for it: {-8, -31, 8, 8}
    // becomes {8, 8, 8, 8}.
    return RECT{-r.left, r.bottom, r.right, r.bottom};
}

// Lock held. The window's rectangle when it is neither minimised nor maximised.
RECT NormalRect(const Window& w) {
    // While the window is normal its live rectangle counts, as normalRect may be left over from an
    // earlier change of state.
    return CurrentState(w.style) == SizeState::Normal ? w.rect : w.normalRect;
}

// The area a maximised window fills, in its parent's client coordinates: for a top-level
// window the work area of the monitor its normal place is on.
RECT MaximizeArea(HWND hwnd) {
    if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        RECT client{};
        GetClientRect(GetParent(hwnd), &client);
        return client;
    }
    RECT normal{};
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        if (const Window* w = manager.GetQuiet(hwnd)) {
            // The normal place picks the monitor, because a minimised window may lie far off the
            // screen. The lock is taken here, so the caller must not hold it.
            normal = NormalRect(*w);
        }
    }
    MONITORINFO info{sizeof info, {}, {}, 0};
    GetMonitorInfoW(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// Lock held. Where a minimised window lies: off the screen for a top-level window, at the bottom
// left of its parent for a child; a minimised position set through the placement wins.
RECT MinimizedRect(const WindowManager& manager, const Window& w) {
    const int cx = GetSystemMetrics(SM_CXMINIMIZED);
    const int cy = GetSystemMetrics(SM_CYMINIMIZED);
    POINT at{kMinimizedOffScreen, kMinimizedOffScreen};
    // Only both coordinates at -1 mean the default place; (-1, 40) is a real position.
    if (w.minPosition.x != -1 || w.minPosition.y != -1) {
        at = w.minPosition;
    } else if ((w.style & WS_CHILD) != 0) {
        const Window* parent = manager.GetQuiet(w.parent);
        // With a parent client area 300 high and a minimised height of 30, the window starts at
        // (0, 270).
        at = POINT{0, parent != nullptr ? parent->client.bottom - parent->client.top - cy : 0};
    }
    return RECT{at.x, at.y, at.x + cx, at.y + cy};
}

// Sends a message and takes the lock on the way, so it must be called without the lock.
RECT MaximizedRect(HWND hwnd) {
    const MINMAXINFO info = platform::user::QueryMinMaxInfo(hwnd);
    const RECT area = MaximizeArea(hwnd);
    // The window's answer may put its largest size below its least, and std::clamp needs ordered
    // bounds, so the upper one is raised to the least size. A maximised width of 1920 with limits
    // of 136 and 100 comes out as 136.
    const LONG cx = std::clamp(info.ptMaxSize.x, info.ptMinTrackSize.x,
                               std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    const LONG cy = std::clamp(info.ptMaxSize.y, info.ptMinTrackSize.y,
                               std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    // The answered position counts from the corner of the area: (-8, -8) in an area that starts at
    // (0, 40) means (-8, 32).
    const POINT at{area.left + info.ptMaxPosition.x, area.top + info.ptMaxPosition.y};
    return RECT{at.x, at.y, at.x + cx, at.y + cy};
}

// Top-level windows keep their normal place in workspace coordinates: relative to the primary
// monitor's work area, unless they are tool windows.
POINT WorkspaceOrigin(DWORD style, DWORD exStyle) {
    if ((style & WS_CHILD) != 0 || (exStyle & WS_EX_TOOLWINDOW) != 0) {
        return POINT{0, 0};
    }
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // With a bar 60 wide along the left edge the origin is (60, 0), so a window at x = 100 on the
    // screen has workspace x = 40.
    return POINT{work.left, work.top};
}

// A top-level window's normal place that lies on no monitor (one that is gone, or a stored place
// from another screen), or that is larger than its monitor's work area (stored on a larger screen),
// comes wholly into the nearest work area, shrunk to fit, so the window never comes back out of
// reach or with its edges cut off. One partly on the screen otherwise stays where it was put.
RECT OnAMonitor(const RECT& rect) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return rect;
    const RECT& work = info.rcWork;
    // Compares sizes only; whether the rectangle touches a monitor at all is the next test.
    const bool fits =
        rect.right - rect.left <= work.right - work.left && rect.bottom - rect.top <= work.bottom - work.top;
    // With MONITOR_DEFAULTTONULL the result is null when the rectangle meets no monitor.
    if (fits && MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr)
        return rect;
    return platform::user::FitIntoWorkArea(rect, work);
}

SIZE ClientSize(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // A client rectangle starts at (0, 0), so its right and bottom are the size. If the call
    // fails, the size is zero.
    return SIZE{client.right, client.bottom};
}

// Moves the window into the size state: its style bits change first, so that the WM_SIZE its
// move brings names the state; a state change that leaves the client size alone still sends one.
void ChangeSizeState(HWND hwnd, SizeState state, bool show, bool hide) {
    auto& manager = WindowManager::Instance();
    // Worked out before the lock is taken, since it sends WM_GETMINMAXINFO and locks on its own.
    const std::optional<RECT> maximized =
        state == SizeState::Maximized ? std::optional(MaximizedRect(hwnd)) : std::nullopt;
    RECT target{};
    bool changed = false;
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hwnd);
        if (w == nullptr) {
            return;
        }
        const SizeState from = CurrentState(w->style);
        changed = state != SizeState::Keep && state != from;
        if (changed) {
            // Saved only on leaving the normal state. Going from maximised to minimised must not
            // replace the normal place with the maximised one.
            if (from == SizeState::Normal) {
                w->normalRect = w->rect;
            }
            if (state == SizeState::Minimized) {
                // Records the state being left, for a later SW_RESTORE: true from maximised, false
                // from normal.
                w->restoreToMaximized = from == SizeState::Maximized;
            }
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            w->style |= state == SizeState::Minimized   ? WS_MINIMIZE
                        : state == SizeState::Maximized ? WS_MAXIMIZE
                                                        : 0;
            // A window at {100, 100, 500, 400} that is minimised keeps that rectangle in
            // normalRect, and restoring it makes that the target again.
            target = state == SizeState::Minimized   ? MinimizedRect(manager, *w)
                     : state == SizeState::Maximized ? *maximized
                                                     : w->normalRect;
        }
    }
    if (!changed && !show && !hide) {
        return;
    }
    // Measured before the move, to tell afterwards whether the client size changed.
    const SIZE before = ClientSize(hwnd);
    // Without a change of state target is still empty, so SWP_NOMOVE and SWP_NOSIZE make the call
    // ignore it. With one, the frame is worked out anew, because the style bits it depends on have
    // changed.
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE |
                       (changed ? SWP_FRAMECHANGED : SWP_NOMOVE | SWP_NOSIZE) | (show ? SWP_SHOWWINDOW : 0) |
                       (hide ? SWP_HIDEWINDOW : 0);
    SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left,
                 target.bottom - target.top, flags);
    const SIZE after = ClientSize(hwnd);
    if (changed && before.cx == after.cx && before.cy == after.cy) {
        const WPARAM kind = state == SizeState::Minimized   ? SIZE_MINIMIZED
                            : state == SizeState::Maximized ? SIZE_MAXIMIZED
                                                            : SIZE_RESTORED;
        SendMessageW(hwnd, WM_SIZE, kind,
                     MAKELPARAM(static_cast<WORD>(after.cx), static_cast<WORD>(after.cy)));
    }
}

} // namespace

namespace platform::user {

// Fills in the default sizes and positions, then lets the window alter them in WM_GETMINMAXINFO.
// What comes back is the window's own answer, unchecked, which is why MaximizedRect clamps it. The
// lock must not be held.
MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
    const RECT area = MaximizeArea(hwnd);
    bool managerFramed = false;
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        if (const Window* w = manager.GetQuiet(hwnd)) {
            managerFramed = ManagerFrameOf(manager, *w).has_value();
        }
    }
    // A window manager keeps its own frame of a maximised window inside the work area.
    const RECT frame = managerFramed ? RECT{}
                                     : FrameThickness(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)),
                                                      static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    const RECT maximized = MaximizedWindowRect(area, frame);
    MINMAXINFO info{};
    // A maximised rectangle of {-8, -8, 1928, 1048} over an area that starts at (0, 0) gives a
    // size of 1936 by 1056 at position (-8, -8).
    info.ptMaxSize = POINT{maximized.right - maximized.left, maximized.bottom - maximized.top};
    info.ptMaxPosition = POINT{maximized.left - area.left, maximized.top - area.top};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

void NoteLeastSize(HWND hwnd) {
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    // One comparison for three conditions: sizing frame and visible bits set, child bit clear.
    if ((style & (WS_CHILD | WS_THICKFRAME | WS_VISIBLE)) != (WS_THICKFRAME | WS_VISIBLE)) {
        return;
    }
    // Asked before the lock is taken, as it sends a message; the window may be gone by the time
    // its answer is stored.
    const MINMAXINFO info = QueryMinMaxInfo(hwnd);
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    if (Window* w = manager.GetQuiet(hwnd)) {
        w->leastSize = SIZE{info.ptMinTrackSize.x, info.ptMinTrackSize.y};
    }
}

void MaximizedWindowsFollowScreen() {
    std::vector<HWND> maximized;
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        for (HWND hwnd : manager.DesktopWindow().children) {
            const Window* w = manager.GetQuiet(hwnd);
            // A window that has both bits is minimised at present and is left where it lies.
            if (w != nullptr && (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) == WS_MAXIMIZE) {
                maximized.push_back(hwnd);
            }
        }
    }
    // Sent after the lock is released, because for a window of the calling thread
    // SendNotifyMessageW runs the procedure at once. For other threads it does not wait, so a busy
    // one cannot hold up the loop.
    for (HWND hwnd : maximized) {
        SendNotifyMessageW(hwnd, WM_DISPLAY_MAXIMIZE_AGAIN, 0, 0);
    }
}

void TakeMaximizedPlace(HWND hwnd) {
    // The state may have changed since the caller last looked, so it is tested here again.
    if ((GetWindowLongW(hwnd, GWL_STYLE) & (WS_MAXIMIZE | WS_MINIMIZE)) != WS_MAXIMIZE) {
        return;
    }
    const RECT place = MaximizedRect(hwnd);
    // Only the live rectangle moves. The saved normalRect stays, so a later restore still goes
    // back to the old place.
    SetWindowPos(hwnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Applies the show bits that CreateWindowExW held back from the new window's style. Minimised wins
// over maximised when both are asked for.
void ShowCreated(HWND hwnd, DWORD style) {
    const bool minimized = (style & WS_MINIMIZE) != 0;
    const bool maximized = !minimized && (style & WS_MAXIMIZE) != 0;
    if ((style & WS_VISIBLE) != 0) {
        ShowWindow(hwnd, minimized ? SW_SHOWMINIMIZED : maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    } else if (minimized || maximized) {
        // A window created hidden still takes its size state and place, but gets no WM_SHOWWINDOW
        // and no activation.
        ChangeSizeState(hwnd, minimized ? SizeState::Minimized : SizeState::Maximized, false, false);
    }
}

} // namespace platform::user

// Returns whether the window was visible before, not whether the call succeeded, so FALSE is also
// the ordinary answer when a hidden window is shown.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    const std::optional<ShowCommand> command = Interpret(nCmdShow);
    auto& manager = WindowManager::Instance();
    bool wasVisible = false;
    SizeState state = SizeState::Keep;
    bool topLevel = false;
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return FALSE;
        }
        // Tested after the handle, so a dead window with an unknown command reports the handle.
        if (!command) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = (w->style & WS_CHILD) == 0;
        state = command->state;
        // SW_RESTORE takes a window minimised from the maximised state back there.
        if (nCmdShow == SW_RESTORE && (w->style & WS_MINIMIZE) != 0 && w->restoreToMaximized) {
            state = SizeState::Maximized;
        }
    }
    // Sent only when the visibility really changes, and ahead of the change itself, so the
    // procedure still finds the old state.
    if (command->show != wasVisible) {
        SendMessageW(hWnd, WM_SHOWWINDOW, command->show ? TRUE : FALSE, 0);
    }
    ChangeSizeState(hWnd, state, command->show && !wasVisible, !command->show && wasVisible);
    // Hiding a window that was hidden already leaves the activation alone; minimising always has
    // show set and so always gets here.
    if (command->deactivate && (wasVisible || command->show)) {
        platform::user::LeaveWindow(hWnd);
    }
    // Only an enabled top-level window of the calling thread is activated, and not one that has
    // WS_EX_NOACTIVATE. The styles are read afresh, since the messages above may have changed
    // them.
    if (command->activate && topLevel && IsWindowEnabled(hWnd) &&
        (GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0 &&
        GetWindowThreadProcessId(hWnd, nullptr) == GetCurrentThreadId()) {
        SetActiveWindow(hWnd);
    }
    return wasVisible;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
    // The caller has to set length before the call, even though the structure is only filled in
    // here.
    if (lpwndpl == nullptr || lpwndpl->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    if (w == nullptr) {
        return FALSE;
    }
    const SizeState state = CurrentState(w->style);
    // The flag is reported only for a minimised window, the one state in which SW_RESTORE looks at
    // restoreToMaximized.
    lpwndpl->flags = state == SizeState::Minimized && w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    lpwndpl->showCmd = state == SizeState::Minimized   ? SW_SHOWMINIMIZED
                       : state == SizeState::Maximized ? SW_SHOWMAXIMIZED
                                                       : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = w->minPosition;
    lpwndpl->ptMaxPosition = w->maxPosition;
    const POINT origin = WorkspaceOrigin(w->style, w->exStyle);
    lpwndpl->rcNormalPosition = NormalRect(*w);
    // From screen to workspace coordinates; SetWindowPlacement adds the same origin back. With the
    // work area at (0, 40), a top of 140 is reported as 100.
    OffsetRect(&lpwndpl->rcNormalPosition, -origin.x, -origin.y);
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
    // The show command is checked up front, so that a bad one changes nothing.
    if (lpwndpl == nullptr || lpwndpl->length != sizeof(WINDOWPLACEMENT) || !Interpret(lpwndpl->showCmd)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& manager = WindowManager::Instance();
    bool normal = false;
    RECT rect{};
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return FALSE;
        }
        const POINT origin = WorkspaceOrigin(w->style, w->exStyle);
        rect = lpwndpl->rcNormalPosition;
        OffsetRect(&rect, origin.x, origin.y);
        // A child's rectangle is in its parent's coordinates, so comparing it with monitors would
        // mean nothing.
        if ((w->style & WS_CHILD) == 0)
            rect = OnAMonitor(rect);
        w->normalRect = rect;
        // The minimised position is taken only when the flag asks for it, the maximised one every
        // time.
        if ((lpwndpl->flags & WPF_SETMINPOSITION) != 0) {
            w->minPosition = lpwndpl->ptMinPosition;
        }
        w->maxPosition = lpwndpl->ptMaxPosition;
        normal = CurrentState(w->style) == SizeState::Normal;
    }
    if (normal) {
        // Has to come before the show command: on leaving the normal state ChangeSizeState saves
        // the live rectangle as normalRect and would overwrite the new place with the old one. A
        // minimised or maximised window does not move now and uses normalRect when it is next
        // restored.
        SetWindowPos(hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
    // After the show command, which would otherwise judge the flag by the state it left.
    auto lock = manager.Lock();
    // Looked up again, since the show command sends messages that may have destroyed the window,
    // and quietly, so a missing one leaves the last error alone.
    if (Window* w = manager.GetQuiet(hWnd); w != nullptr && (w->style & WS_MINIMIZE) != 0) {
        w->restoreToMaximized = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
    }
    return TRUE;
}
