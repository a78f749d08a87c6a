#include "platform/user/Mouse.h"
#include "platform/user/MouseApi.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/MessageApi.h"
#include "platform/user/NonClient.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

#include <vector>

namespace platform::user {
namespace {

// A window's place on the screen, read at once under the lock.
struct Shape {
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD threadId = 0;
    RECT window{};
    RECT client{};
    std::vector<HWND> children;
};

bool ReadShape(HWND hwnd, Shape& shape) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hwnd);
    if (w == nullptr || w->gone) {
        return false;
    }
    const Window* parent = manager.GetQuiet(w->parent);
    const POINT parentOrigin = parent != nullptr ? manager.ClientOrigin(*parent) : POINT{0, 0};
    const POINT origin = manager.ClientOrigin(*w);
    shape.style = w->style;
    shape.exStyle = w->exStyle;
    shape.threadId = w->threadId;
    shape.window = w->rect;
    OffsetRect(&shape.window, parentOrigin.x, parentOrigin.y);
    shape.client = RECT{origin.x, origin.y, origin.x + w->client.right - w->client.left,
                        origin.y + w->client.bottom - w->client.top};
    shape.children = w->children;
    return true;
}

bool Contains(const RECT& r, POINT pt) {
    return PtInRect(&r, pt) != FALSE;
}

MouseHit SearchWindow(HWND hwnd, const Shape& shape, POINT pt, bool ask);

// The children in z-order, the first that takes the point.
MouseHit SearchChildren(const Shape& parent, POINT pt, bool ask) {
    for (HWND child : parent.children) {
        Shape shape;
        if (!ReadShape(child, shape) || (shape.style & WS_VISIBLE) == 0 || !Contains(shape.window, pt)) {
            continue;
        }
        if (const MouseHit hit = SearchWindow(child, shape, pt, ask); hit.hwnd != nullptr) {
            return hit;
        }
    }
    return {};
}

LRESULT HitTest(HWND hwnd, const Shape& shape, POINT pt, bool ask) {
    if (ask && shape.threadId == GetCurrentThreadId()) {
        return SendMessageW(hwnd, WM_NCHITTEST, 0,
                            MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }
    return ask ? DefNcHitTest(hwnd, pt) : HTCLIENT;
}

// A disabled window keeps the point to itself, children and parent alike: it gets nothing.
MouseHit SearchWindow(HWND hwnd, const Shape& shape, POINT pt, bool ask) {
    if ((shape.style & WS_DISABLED) != 0) {
        return MouseHit{hwnd, HTERROR, true};
    }
    if (Contains(shape.client, pt)) {
        if (const MouseHit hit = SearchChildren(shape, pt, ask); hit.hwnd != nullptr) {
            return hit;
        }
    }
    const LRESULT code = HitTest(hwnd, shape, pt, ask);
    return code == HTTRANSPARENT ? MouseHit{} : MouseHit{hwnd, code};
}

} // namespace

MouseHit LocateWindow(POINT screen, bool askWindows) {
    Shape desktop;
    if (!ReadShape(GetDesktopWindow(), desktop)) {
        return {};
    }
    return SearchChildren(desktop, screen, askWindows);
}

} // namespace platform::user

using platform::user::LocateWindow;

HWND WindowFromPoint(POINT Point) {
    const auto hit = LocateWindow(Point, true);
    if (hit.disabled && (GetWindowLongW(hit.hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        return GetParent(hit.hwnd);
    }
    return hit.disabled ? nullptr : hit.hwnd;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
    return ChildWindowFromPointEx(hWndParent, Point, CWP_ALL);
}

HWND ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags) {
    platform::user::Shape parent;
    if (!platform::user::ReadShape(hwnd, parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const RECT clientArea{0, 0, parent.client.right - parent.client.left,
                          parent.client.bottom - parent.client.top};
    if (!platform::user::Contains(clientArea, pt)) {
        return nullptr;
    }
    const POINT screen{pt.x + parent.client.left, pt.y + parent.client.top};
    for (HWND child : parent.children) {
        platform::user::Shape shape;
        if (!platform::user::ReadShape(child, shape) || !platform::user::Contains(shape.window, screen)) {
            continue;
        }
        const bool skip = ((flags & CWP_SKIPINVISIBLE) != 0 && (shape.style & WS_VISIBLE) == 0) ||
                          ((flags & CWP_SKIPDISABLED) != 0 && (shape.style & WS_DISABLED) != 0) ||
                          ((flags & CWP_SKIPTRANSPARENT) != 0 && (shape.exStyle & WS_EX_TRANSPARENT) != 0);
        if (!skip) {
            return child;
        }
    }
    return hwnd;
}
