/*
 * Drags a window with the mouse, moving it or sizing it by an edge or corner, in a message loop of
 * its own that returns when the drag ends. The loop holds the capture and takes losing it as the
 * end. Each move is measured from where the button went down and applied to the starting
 * rectangle, so rounding to the size limits never accumulates. The window procedure may adjust the
 * result before SetWindowPos applies it.
 */
#include "platform/user/Mouse.h"

#include "platform/user/Capture.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MouseApi.h"
#include "platform/user/Placement.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"

#include <algorithm>

namespace platform::user {
namespace {

bool MovesLeft(WPARAM edge) {
    return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
}
bool MovesRight(WPARAM edge) {
    return edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
}
bool MovesTop(WPARAM edge) {
    return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
}
bool MovesBottom(WPARAM edge) {
    return edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
}

// The rectangle after the mouse moved by (dx, dy): the dragged edges follow it within the
// window's track limits, the opposite ones stay.
RECT Resized(RECT r, WPARAM edge, int dx, int dy, const MINMAXINFO& limits) {
    // std::clamp needs low <= high, so a maximum below the minimum gives way to the minimum.
    const auto clampSize = [](LONG size, LONG low, LONG high) {
        return std::clamp(size, low, std::max(low, high));
    };
    if (MovesLeft(edge)) {
        // With left at 100, right at 300 and a minimum of 120, a dx of 150 asks for a width of 50,
        // gets 120 and puts left at 180.
        r.left = r.right - clampSize(r.right - r.left - dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    }
    if (MovesRight(edge)) {
        r.right = r.left + clampSize(r.right - r.left + dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    }
    if (MovesTop(edge)) {
        r.top = r.bottom - clampSize(r.bottom - r.top - dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    }
    if (MovesBottom(edge)) {
        r.bottom = r.top + clampSize(r.bottom - r.top + dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    }
    return r;
}

// The window's rectangle in the coordinates SetWindowPos takes: its parent's client area.
RECT PlacementRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        POINT origin{0, 0};
        // A child at x 250 on the screen whose parent's client area starts at 200 is placed at 50.
        ClientToScreen(GetParent(hwnd), &origin);
        OffsetRect(&r, -origin.x, -origin.y);
    }
    return r;
}

} // namespace

void RunSizeMoveLoop(HWND hwnd, WPARAM command) {
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    const WPARAM edge = command & 0x0F;
    const MINMAXINFO limits = QueryMinMaxInfo(hwnd);
    const RECT start = PlacementRect(hwnd);
    // Where the button went down: the message that started this is the last one retrieved.
    const DWORD pos = GetMessagePos();
    const POINT origin{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    bool entered = false;
    SetCapture(hwnd);
    MSG msg;
    while (GetCapture() == hwnd) {
        // The quit is posted again so that the loop outside this one ends too.
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN)) {
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            SetWindowPos(hwnd, nullptr, start.left, start.top, start.right - start.left,
                         start.bottom - start.top, SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        // Other mouse input is dropped during the drag; the rest is dispatched, so painting and
        // timers go on.
        if (msg.message != WM_MOUSEMOVE) {
            if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            continue;
        }
        const int dx = msg.pt.x - origin.x;
        const int dy = msg.pt.y - origin.y;
        RECT next = start;
        if (sizing) {
            next = Resized(start, edge, dx, dy, limits);
        } else {
            OffsetRect(&next, dx, dy);
        }
        // Sent on the first move, so a plain click brings neither this message nor
        // WM_EXITSIZEMOVE.
        if (!entered) {
            SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
            entered = true;
        }
        // The handler can change next through the pointer, and its changes are applied below
        // without another check against the limits.
        SendMessageW(hwnd, sizing ? WM_SIZING : WM_MOVING, sizing ? edge : 0,
                     reinterpret_cast<LPARAM>(&next));
        SetWindowPos(hwnd, nullptr, next.left, next.top, next.right - next.left, next.bottom - next.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    if (entered) {
        SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
    }
}

} // namespace platform::user
