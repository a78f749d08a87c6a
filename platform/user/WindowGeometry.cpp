#include "platform/user/WindowApi.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Capture.h"
#include "platform/user/Focus.h"
#include "platform/user/MessageApi.h"
#include "platform/user/Painting.h"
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

// Lock held. Applies what WM_WINDOWPOSCHANGING left in pos.
void ApplyPosition(WindowManager& manager, Window& w, WINDOWPOS& pos) {
    const RECT oldRect = w.rect;
    const RECT oldClient = w.client;
    if ((pos.flags & SWP_NOMOVE) == 0) {
        OffsetRect(&w.rect, pos.x - w.rect.left, pos.y - w.rect.top);
    }
    if ((pos.flags & SWP_NOSIZE) == 0) {
        // The frame keeps its thickness: the client area takes the change in size.
        const int growX = pos.cx - (oldRect.right - oldRect.left);
        const int growY = pos.cy - (oldRect.bottom - oldRect.top);
        w.rect.right = w.rect.left + pos.cx;
        w.rect.bottom = w.rect.top + pos.cy;
        w.client.right = std::max(w.client.left, oldClient.right + growX);
        w.client.bottom = std::max(w.client.top, oldClient.bottom + growY);
    }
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

// The styles changed what the frame takes: the window procedure says where the client area is now.
void RecalculateClient(WindowManager& manager, Window& w) {
    NCCALCSIZE_PARAMS params{};
    {
        auto lock = manager.Lock();
        params.rgrc[0] = w.rect;
        params.rgrc[1] = w.rect;
        params.rgrc[2] = RECT{w.rect.left + w.client.left, w.rect.top + w.client.top,
                              w.rect.left + w.client.right, w.rect.top + w.client.bottom};
    }
    SendMessageW(w.handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    auto lock = manager.Lock();
    const RECT& client = params.rgrc[0];
    w.client = RECT{client.left - w.rect.left, client.top - w.rect.top, client.right - w.rect.left,
                    client.bottom - w.rect.top};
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
    platform::user::PositionChange change{};
    {
        auto lock = manager.Lock();
        if (window->gone) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        change = {window->rect, window->client, window->style, pos.flags};
        ApplyPosition(manager, *window, pos);
    }
    if ((pos.flags & SWP_FRAMECHANGED) != 0) {
        RecalculateClient(manager, *window);
    }
    {
        auto lock = manager.Lock();
        MarkClientKept(*window, change.oldRect, change.oldClient, pos);
    }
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
