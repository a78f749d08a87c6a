#include "platform/user/Mouse.h"

#include "platform/user/Capture.h"
#include "platform/user/Cursor.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"

namespace platform::user {
namespace {

bool IsChildWindow(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
}

// The system command a caption button stands for.
WPARAM ButtonCommand(HWND hwnd, LRESULT hit) {
    switch (hit) {
    case HTCLOSE:
        return SC_CLOSE;
    case HTMINBUTTON:
        return SC_MINIMIZE;
    case HTHELP:
        return SC_CONTEXTHELP;
    default:
        return IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
    }
}

// A caption button acts when the button goes up over it again, as a push button does. Only the
// up ends the wait, so that moving off and back on still counts.
void TrackCaptionButton(HWND hwnd, LRESULT hit) {
    SetCapture(hwnd);
    MSG msg;
    bool released = false;
    while (!released && GetCapture() == hwnd) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP && msg.hwnd == hwnd) {
            released = true;
            break;
        }
        if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) {
            DispatchMessageW(&msg);
        }
    }
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    const POINT pt = msg.pt;
    if (released && SendMessageW(hwnd, WM_NCHITTEST, 0,
                                 MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))) == hit) {
        SendMessageW(hwnd, WM_SYSCOMMAND, ButtonCommand(hwnd, hit),
                     MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }
}

// Nothing for the parts this file does not own (scroll bars, the menu bar): DefWindowProc's own
// cases take those.
std::optional<LRESULT> NonClientLeftDown(HWND hwnd, LRESULT hit, LPARAM lParam) {
    switch (hit) {
    case HTCAPTION:
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        break;
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTHELP:
        TrackCaptionButton(hwnd, hit);
        break;
    default:
        if (hit < HTLEFT || hit > HTBOTTOMRIGHT) {
            return std::nullopt;
        }
        // The WMSZ_ edges follow the HT sizing codes in the same order.
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + WMSZ_LEFT), lParam);
        break;
    }
    return 0;
}

std::optional<LRESULT> SystemCommand(HWND hwnd, WPARAM command) {
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case SC_MOVE:
    case SC_SIZE:
        RunSizeMoveLoop(hwnd, command);
        break;
    default:
        return std::nullopt;
    }
    return 0;
}

} // namespace

std::optional<LRESULT> DefMouseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        return DefSetCursor(hwnd, reinterpret_cast<HWND>(wParam), lParam);
    case WM_MOUSEACTIVATE:
        if (IsChildWindow(hwnd)) {
            if (const LRESULT answer = SendMessageW(GetParent(hwnd), message, wParam, lParam); answer != 0) {
                return answer;
            }
        }
        return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
        if (IsChildWindow(hwnd)) {
            return SendMessageW(GetParent(hwnd), message, wParam, lParam);
        }
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) {
            ReleaseCapture();
        }
        return 0;
    case WM_RBUTTONUP: {
        // A right click asks the window under it for its context menu, at the point on the screen.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &point);
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                     MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        return 0;
    }
    case WM_CONTEXTMENU:
        // A child without a menu of its own leaves the request to its parent.
        if (IsChildWindow(hwnd)) {
            return SendMessageW(GetParent(hwnd), message, wParam, lParam);
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        return NonClientLeftDown(hwnd, static_cast<LRESULT>(wParam), lParam);
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX) != 0) {
            SendMessageW(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        }
        return 0;
    case WM_SYSCOMMAND:
        return SystemCommand(hwnd, wParam);
    default:
        return std::nullopt;
    }
}

} // namespace platform::user
