#include "platform/user/Mouse.h"
#include "platform/user/MouseApi.h"

#include "platform/gdi/Color.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MouseInput.h"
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
    bool takesPoint = false; // the point lies on the window: within its shape, not keyed out
};

// Lock held. A layered window lets the point through where it is transparent: everywhere at an
// alpha of 0, and on pixels of its key colour.
bool LayeredPassesThrough(const Window& w, POINT pt) {
    if ((w.exStyle & WS_EX_LAYERED) == 0) {
        return false;
    }
    if ((w.layeredFlags & LWA_ALPHA) != 0 && w.layeredAlpha == 0) {
        return true;
    }
    if ((w.layeredFlags & LWA_COLORKEY) == 0 || !w.surface) {
        return false;
    }
    const gdi::DeviceScale scale = w.surface->Scale();
    const int x = scale.ToDevice(pt.x - w.rect.left), y = scale.ToDevice(pt.y - w.rect.top);
    if (x < 0 || y < 0 || x >= w.surface->Width() || y >= w.surface->Height()) {
        return false;
    }
    return gdi::ColorFromBgra(w.surface->Row(y) + static_cast<std::size_t>(x) * 4) ==
           (w.layeredKey & 0xFFFFFF);
}

// Reads the window's place, and whether it takes the screen point.
bool ReadShape(HWND hwnd, Shape& shape, POINT pt) {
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
    shape.takesPoint = PtInRect(&shape.window, pt) != FALSE &&
                       (!w->shape || w->shape->Contains(pt.x - shape.window.left, pt.y - shape.window.top)) &&
                       !(w->parent == manager.Desktop() && LayeredPassesThrough(*w, pt));
    return true;
}

bool Contains(const RECT& r, POINT pt) {
    return PtInRect(&r, pt) != FALSE;
}

MouseHit SearchWindow(HWND hwnd, const Shape& shape, POINT pt, bool ask);

// The children in z-order, the first that takes the point. What falls on a disabled child goes to
// its parent, which is how a bar can still select the controls it has disabled while it is edited.
MouseHit SearchChildren(const Shape& parent, POINT pt, bool ask) {
    for (HWND child : parent.children) {
        Shape shape;
        if (!ReadShape(child, shape, pt) || (shape.style & WS_VISIBLE) == 0 || !shape.takesPoint) {
            continue;
        }
        if ((shape.style & (WS_CHILD | WS_DISABLED)) == (WS_CHILD | WS_DISABLED)) {
            return {};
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

// A disabled top-level window keeps the point to itself and its children: it gets nothing.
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
    // Another program's window covers the point where the cursor is, whatever of ours lies beneath.
    if (CursorAwayAt(screen)) {
        return {};
    }
    Shape desktop;
    if (!ReadShape(GetDesktopWindow(), desktop, screen)) {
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
    if (!platform::user::ReadShape(hwnd, parent, pt)) {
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
        if (!platform::user::ReadShape(child, shape, screen) || !shape.takesPoint) {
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
