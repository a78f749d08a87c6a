#include "platform/user/Cursor.h"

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
    if (static_cast<short>(LOWORD(lParam)) == HTCLIENT && hwnd == cursorWindow) {
        if (const HCURSOR cursor = ClassCursor(hwnd); cursor != nullptr) {
            SetCursor(cursor);
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace platform::user
