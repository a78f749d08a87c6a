#include "platform/user/Cursor.h"

#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

#include <atomic>

namespace {

std::atomic<HCURSOR> g_cursor{nullptr};
std::atomic<int> g_showCount{0};

HCURSOR ClassCursor(HWND hwnd) {
    auto& manager = platform::user::WindowManager::Instance();
    auto lock = manager.Lock();
    const platform::user::Window* w = manager.GetQuiet(hwnd);
    return w != nullptr && w->windowClass ? w->windowClass->cursor : nullptr;
}

// The system cursor for a part of the window outside the client area.
LPCWSTR FrameCursor(LRESULT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

} // namespace

HCURSOR SetCursor(HCURSOR hCursor) {
    return g_cursor.exchange(hCursor);
}

HCURSOR GetCursor() {
    return g_cursor;
}

int ShowCursor(BOOL bShow) {
    return bShow ? ++g_showCount : --g_showCount;
}

namespace platform::user {

LRESULT DefSetCursor(HWND hwnd, HWND cursorWindow, LPARAM lParam) {
    if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        if (SendMessageW(GetParent(hwnd), WM_SETCURSOR, reinterpret_cast<WPARAM>(cursorWindow), lParam) !=
            0) {
            return TRUE;
        }
    }
    // A parent asked on behalf of a child leaves the choice to the child.
    if (hwnd != cursorWindow) {
        return FALSE;
    }
    const LRESULT hit = static_cast<short>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (const HCURSOR cursor = ClassCursor(hwnd); cursor != nullptr) {
            SetCursor(cursor);
            return TRUE;
        }
    }
    SetCursor(LoadCursorW(nullptr, FrameCursor(hit)));
    return TRUE;
}

} // namespace platform::user
