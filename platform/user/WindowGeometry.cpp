#include "platform/user/WindowApi.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Capture.h"
#include "platform/user/Focus.h"
#include "platform/user/MessageApi.h"
#include "platform/user/Painting.h"
#include "platform/user/Placement.h"
#include "platform/user/WindowManager.h"
#include "platform/user/ZOrder.h"

#include <algorithm>

using platform::user::Window;
using platform::user::WindowManager;

namespace {

bool HasStyle(HWND hwnd, DWORD bits) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hwnd);
    return w != nullptr && (w->style & bits) != 0;
}

// Lock held. Applies what WM_WINDOWPOSCHANGING left in pos, with the client area measured for it.
void ApplyPosition(WindowManager& manager, Window& w, WINDOWPOS& pos, const RECT& client) {
    if ((pos.flags & SWP_NOMOVE) == 0) {
        OffsetRect(&w.rect, pos.x - w.rect.left, pos.y - w.rect.top);
    }
    if ((pos.flags & SWP_NOSIZE) == 0) {
        w.rect.right = w.rect.left + pos.cx;
        w.rect.bottom = w.rect.top + pos.cy;
    }
    w.client = client;
    if ((pos.flags & SWP_NOZORDER) == 0) {
        platform::user::Restack(manager, w, pos.hwndInsertAfter, (pos.flags & SWP_NOOWNERZORDER) != 0);
    }
    if ((pos.flags & SWP_SHOWWINDOW) != 0) {
        w.style |= WS_VISIBLE;
    } else if ((pos.flags & SWP_HIDEWINDOW) != 0) {
        w.style &= ~WS_VISIBLE;
    }
}

// Lock held. Marks in the flags whether the client area kept its place and size, once the frame
// has been measured again: a frame that changed (a scroll bar shown or hidden) resizes the client
// area, which its window then hears of as a new size.
void MarkClientKept(const Window& w, const RECT& oldRect, const RECT& oldClient, WINDOWPOS& pos) {
    if (w.rect.left + w.client.left == oldRect.left + oldClient.left &&
        w.rect.top + w.client.top == oldRect.top + oldClient.top) {
        pos.flags |= SWP_NOCLIENTMOVE;
    }
    if (w.client.right - w.client.left == oldClient.right - oldClient.left &&
        w.client.bottom - w.client.top == oldClient.bottom - oldClient.top) {
        pos.flags |= SWP_NOCLIENTSIZE;
    }
}

// The client area, as offsets from the window's corner, within a window rectangle from what the
// window procedure answered: never beyond the window's edges, and empty where the frame does not
// fit. Nothing of a clamped answer is kept, so a frame that did not fit has its whole thickness
// again as soon as the window is large enough for it.
RECT ClientWithin(const RECT& window, const RECT& answered) {
    const LONG width = std::max<LONG>(0, window.right - window.left);
    const LONG height = std::max<LONG>(0, window.bottom - window.top);
    const LONG left = std::clamp<LONG>(answered.left - window.left, 0, width);
    const LONG top = std::clamp<LONG>(answered.top - window.top, 0, height);
    return RECT{left, top, std::clamp<LONG>(answered.right - window.left, left, width),
                std::clamp<LONG>(answered.bottom - window.top, top, height)};
}

// The client area the window will have at the proposed rectangle: the window procedure measures it
// from that rectangle and the window's present styles, told its old place and old client area too,
// before the window moves, so that no one ever sees the new rectangle with the old client area.
RECT MeasureClient(const Window& w, const RECT& proposed, const RECT& oldRect, const RECT& oldClient) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = proposed;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = RECT{oldRect.left + oldClient.left, oldRect.top + oldClient.top,
                          oldRect.left + oldClient.right, oldRect.top + oldClient.bottom};
    SendMessageW(w.handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    return ClientWithin(proposed, params.rgrc[0]);
}

} // namespace

BOOL IsWindowVisible(HWND hWnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hWnd);
    if (w == nullptr) {
        return FALSE;
    }
    for (; w != nullptr; w = manager.GetQuiet(w->parent)) {
        if ((w->style & WS_VISIBLE) == 0) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    return IsWindow(hWnd) && !HasStyle(hWnd, WS_DISABLED);
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    auto& manager = WindowManager::Instance();
    bool wasDisabled = false;
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return FALSE;
        }
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (bEnable) {
            w->style &= ~WS_DISABLED;
        } else {
            w->style |= WS_DISABLED;
        }
    }
    if (!bEnable && !wasDisabled) {
        // Whatever the window was doing with the mouse (a drag, a menu, a scroll) ends.
        SendMessageW(hWnd, WM_CANCELMODE, 0, 0);
    }
    if (!bEnable) {
        platform::user::DropCaptureWithin(hWnd);
    }
    if (wasDisabled == (bEnable != FALSE)) {
        SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsIconic(HWND hWnd) {
    return HasStyle(hWnd, WS_MINIMIZE);
}

BOOL IsZoomed(HWND hWnd) {
    return HasStyle(hWnd, WS_MAXIMIZE);
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    auto& manager = WindowManager::Instance();
    const auto window = manager.Find(hWnd);
    if (!window) {
        return FALSE;
    }
    if (hWnd == manager.Desktop()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    WINDOWPOS pos{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags & ~(SWP_NOCLIENTMOVE | SWP_NOCLIENTSIZE)};
    {
        auto lock = manager.Lock();
        if ((uFlags & SWP_NOMOVE) != 0) {
            pos.x = window->rect.left;
            pos.y = window->rect.top;
        }
        if ((uFlags & SWP_NOSIZE) != 0) {
            pos.cx = window->rect.right - window->rect.left;
            pos.cy = window->rect.bottom - window->rect.top;
        }
    }
    if ((uFlags & SWP_NOSENDCHANGING) == 0) {
        SendMessageW(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    }
    RECT oldRect{}, client{};
    bool measure = false;
    {
        auto lock = manager.Lock();
        oldRect = window->rect;
        client = window->client;
        // A new size, or new styles, change what the frame leaves of the window.
        measure = (pos.flags & SWP_FRAMECHANGED) != 0 ||
                  ((pos.flags & SWP_NOSIZE) == 0 &&
                   (pos.cx != oldRect.right - oldRect.left || pos.cy != oldRect.bottom - oldRect.top));
    }
    if (measure) {
        client = MeasureClient(*window, RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy}, oldRect, client);
    }
    platform::user::PositionChange change{};
    {
        auto lock = manager.Lock();
        if (window->gone) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        change = {window->rect, window->client, window->style, pos.flags};
        ApplyPosition(manager, *window, pos, client);
    }
    {
        auto lock = manager.Lock();
        MarkClientKept(*window, change.oldRect, change.oldClient, pos);
    }
    platform::user::NoteLeastSize(hWnd);
    platform::user::AfterPositionChange(hWnd, change);
    SendMessageW(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // WM_WINDOWPOSCHANGING may have added SWP_NOACTIVATE: its answer decides.
    if ((pos.flags & SWP_NOACTIVATE) == 0 && (window->style & WS_CHILD) == 0 && IsWindowVisible(hWnd) &&
        IsWindowEnabled(hWnd) && window->threadId == GetCurrentThreadId()) {
        SetActiveWindow(hWnd);
    }
    return TRUE;
}

BOOL BringWindowToTop(HWND hWnd) {
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    if (w == nullptr || lpRect == nullptr) {
        return FALSE;
    }
    *lpRect = w->rect;
    if (const Window* parent = manager.GetQuiet(w->parent)) {
        const POINT origin = manager.ClientOrigin(*parent);
        OffsetRect(lpRect, origin.x, origin.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    if (w == nullptr || lpRect == nullptr) {
        return FALSE;
    }
    *lpRect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

namespace {

// Moves a point by the window's client origin: +1 from client to screen, -1 back.
BOOL ShiftByClientOrigin(HWND hWnd, LPPOINT lpPoint, int direction) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    if (w == nullptr || lpPoint == nullptr) {
        return FALSE;
    }
    const POINT origin = manager.ClientOrigin(*w);
    lpPoint->x += direction * origin.x;
    lpPoint->y += direction * origin.y;
    return TRUE;
}

} // namespace

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    auto& manager = WindowManager::Instance();
    POINT from{0, 0}, to{0, 0};
    {
        auto lock = manager.Lock();
        for (auto [hwnd, origin] : {std::pair{hWndFrom, &from}, std::pair{hWndTo, &to}}) {
            if (hwnd == nullptr || hwnd == manager.Desktop()) {
                continue;
            }
            const Window* w = manager.Get(hwnd);
            if (w == nullptr) {
                return 0;
            }
            *origin = manager.ClientOrigin(*w);
        }
    }
    const POINT shift{from.x - to.x, from.y - to.y};
    for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
        lpPoints[i].x += shift.x;
        lpPoints[i].y += shift.y;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<int>(MAKELONG(static_cast<WORD>(shift.x), static_cast<WORD>(shift.y)));
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    return ShiftByClientOrigin(hWnd, lpPoint, 1);
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    return ShiftByClientOrigin(hWnd, lpPoint, -1);
}
