/*
 * Makes and destroys windows, telling them and their parents at each stage. Creation fills in a
 * Window before the table knows it, adds it to the WindowManager, then sends WM_NCCREATE,
 * WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE before it is shown. Destruction walks the tree
 * twice, through SendDestroy and then FinishDestroy, and a flag on the window for each walk stops
 * its message from going out twice. The manager's lock covers short reads and writes and is
 * released before a message goes out, because a procedure may call back in.
 */
#include "platform/user/WindowApi.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Focus.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Placement.h"
#include "platform/user/WindowManager.h"

#include <memory>
#include <vector>

using platform::user::MessageQueue;
using platform::user::Window;
using platform::user::WindowManager;

namespace {

// A top-level window asking for a default size gets a usual one on the headless screen.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// Copies the handles under the lock and looks them up after releasing it, because Find takes the
// same non-recursive lock. The shared pointers keep the children's objects alive while the caller
// sends messages that may destroy them; a child already gone is left out.
std::vector<std::shared_ptr<Window>> Children(const Window& window) {
    auto& manager = WindowManager::Instance();
    std::vector<HWND> handles;
    {
        auto lock = manager.Lock();
        handles = window.children;
    }
    std::vector<std::shared_ptr<Window>> children;
    for (HWND h : handles) {
        if (auto child = manager.Find(h)) {
            children.push_back(std::move(child));
        }
    }
    return children;
}

// WM_DESTROY goes to the window before its children.
void SendDestroy(const std::shared_ptr<Window>& window) {
    {
        auto lock = WindowManager::Instance().Lock();
        // Tested and set under one lock, so a second call, such as the one FinishDestroy makes for
        // each child, sends nothing.
        if (window->destroying) {
            return;
        }
        window->destroying = true;
    }
    SendMessageW(window->handle, WM_DESTROY, 0, 0);
    for (const auto& child : Children(*window)) {
        SendDestroy(child);
    }
}

// WM_NCDESTROY goes to the children before the window; a child made during WM_DESTROY gets its
// WM_DESTROY here. The window's handle dies after its WM_NCDESTROY.
void FinishDestroy(const std::shared_ptr<Window>& window) {
    auto& manager = WindowManager::Instance();
    {
        auto lock = manager.Lock();
        if (window->finished) {
            return;
        }
        window->finished = true;
    }
    for (const auto& child : Children(*window)) {
        SendDestroy(child);
        FinishDestroy(child);
    }
    SendMessageW(window->handle, WM_NCDESTROY, 0, 0);
    // The menus go while the handle still finds the window, so this has to come before Remove.
    if (const HMENU menu = GetMenu(window->handle)) {
        DestroyMenu(menu); // a window's menu bar goes with it
    }
    GetSystemMenu(window->handle, TRUE);
    window->queue->KillWindowTimers(window->handle);
    manager.Remove(*window);
    // After Remove, so that no send can slip in behind this.
    window->queue->FailSentTo(window->handle);
}

std::vector<HWND> OwnedWindows(HWND owner) {
    std::vector<HWND> owned;
    auto lock = WindowManager::Instance().Lock();
    auto& desktop = WindowManager::Instance().DesktopWindow();
    for (HWND h : desktop.children) {
        const Window* w = WindowManager::Instance().GetQuiet(h);
        // Windows of other threads are left out, since DestroyWindow refuses them. GetQuiet, not
        // Find, because the lock is already held here.
        if (w != nullptr && w->owner == owner && w->threadId == GetCurrentThreadId()) {
            owned.push_back(h);
        }
    }
    return owned;
}

void NotifyParent(const Window& window, UINT event) {
    HWND parent = nullptr;
    WPARAM wParam = 0;
    {
        auto lock = WindowManager::Instance().Lock();
        if ((window.style & WS_CHILD) == 0 || (window.exStyle & WS_EX_NOPARENTNOTIFY) != 0) {
            return;
        }
        parent = window.parent;
        // The event takes the low word and the child's id the high one: WM_CREATE (1) from a child
        // with id 5 gives 0x00050001.
        wParam = MAKEWPARAM(static_cast<WORD>(event), LOWORD(window.id));
    }
    SendMessageW(parent, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(window.handle));
}

// Where the window goes: a child needs a live parent; a top-level window's owner is the
// top-level window of the one named.
bool PlaceInTree(Window& window, HWND parent, HMENU menu) {
    auto& manager = WindowManager::Instance();
    if ((window.style & WS_CHILD) != 0) {
        if (parent == nullptr) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return false;
        }
        // Find has already set the error code for a dead parent.
        if (!manager.Find(parent)) {
            return false;
        }
        window.parent = parent;
        window.id = reinterpret_cast<LONG_PTR>(menu);
        return true;
    }
    window.parent = manager.Desktop();
    window.id = reinterpret_cast<LONG_PTR>(menu); // a top-level window's menu bar
    if (parent != nullptr) {
        window.owner = GetAncestor(parent, GA_ROOT);
        if (window.owner == nullptr) {
            return false;
        }
    }
    return true;
}

// A default x also replaces y, and a default width also replaces the height. So x = CW_USEDEFAULT,
// y = 50 with a size of 300 by 200 gives {0, 0, 300, 200}; a child with a default width comes out
// empty.
RECT InitialRect(const Window& window, int x, int y, int cx, int cy) {
    const bool topLevel = (window.style & WS_CHILD) == 0;
    if (x == CW_USEDEFAULT) {
        x = y = 0;
    }
    if (cx == CW_USEDEFAULT) {
        cx = topLevel ? kDefaultWidth : 0;
        cy = topLevel ? kDefaultHeight : 0;
    }
    return RECT{x, y, x + cx, y + cy};
}

} // namespace

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam) {
    auto& manager = WindowManager::Instance();
    auto windowClass = manager.FindClass(lpClassName, hInstance);
    if (!windowClass) {
        // Replaces the code that FindClass left.
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    auto window = std::make_shared<Window>();
    window->threadId = GetCurrentThreadId();
    window->queue = MessageQueue::CurrentShared();
    window->windowClass = windowClass;
    window->proc = windowClass->proc;
    // WS_VISIBLE, WS_MINIMIZE and WS_MAXIMIZE come through the show commands once the window is
    // made, so that it sees WM_SHOWWINDOW and takes the minimised or maximised place.
    window->style = dwStyle & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    window->exStyle = dwExStyle;
    window->instance = hInstance;
    window->extra.assign(static_cast<std::size_t>(windowClass->windowExtra), 0);
    if (!PlaceInTree(*window, hWndParent, hMenu)) {
        return nullptr;
    }
    window->rect = InitialRect(*window, X, Y, nWidth, nHeight);
    // Provisional: the client area covers the whole window until WM_NCCALCSIZE has answered.
    window->client =
        RECT{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    // From here on other threads can find the window, so its rectangles are read and written under
    // the lock.
    const HWND hwnd = manager.Add(window);

    // Carries the caller's arguments as given, with CW_USEDEFAULT and the show bits that
    // window->style lacks.
    CREATESTRUCTW cs{
        lpParam,      hInstance,   hMenu,    hWndParent, nHeight, nWidth, Y, X, static_cast<LONG>(dwStyle),
        lpWindowName, lpClassName, dwExStyle};
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        {
            auto lock = manager.Lock();
            window->destroying = true; // it never lived, so no WM_DESTROY
        }
        FinishDestroy(window);
        return nullptr;
    }
    RECT rect;
    {
        auto lock = manager.Lock();
        // Read again, because the procedure may have moved the window during WM_NCCREATE.
        rect = window->rect;
    }
    RECT client = rect;
    SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    {
        auto lock = manager.Lock();
        // The answer is in the parent's coordinates, the field is relative to the window's corner:
        // a window at (100, 50) with a client area at (104, 80) stores (4, 30).
        window->client = RECT{client.left - rect.left, client.top - rect.top, client.right - rect.left,
                              client.bottom - rect.top};
    }
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The procedure may have destroyed its own window during WM_CREATE. The shared pointer held
    // here keeps the flag readable.
    if (window->gone) {
        return nullptr;
    }
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.right - client.left),
                            static_cast<WORD>(client.bottom - client.top)));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
    NotifyParent(*window, WM_CREATE);
    if (!window->gone) {
        // Takes dwStyle, since the show bits were masked out of window->style.
        platform::user::ShowCreated(hwnd, dwStyle);
    }
    return window->gone ? nullptr : hwnd;
}

BOOL DestroyWindow(HWND hWnd) {
    auto& manager = WindowManager::Instance();
    const auto window = manager.Find(hWnd);
    if (!window) {
        return FALSE;
    }
    // The desktop belongs to no thread and has no queue, and the messages of a destruction have to
    // run on the window's own thread.
    if (hWnd == manager.Desktop() || window->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    {
        auto lock = manager.Lock();
        // A procedure that destroys its window again from WM_DESTROY ends here, with success.
        if (window->destroying) {
            return TRUE;
        }
    }
    for (HWND owned : OwnedWindows(hWnd)) {
        DestroyWindow(owned);
    }
    platform::user::LeaveWindow(hWnd);
    NotifyParent(*window, WM_DESTROY);
    // The walks give parent P and child C this order: WM_DESTROY to P, then to C, WM_NCDESTROY to
    // C, then to P. The parent was notified first, while the child was still whole.
    SendDestroy(window);
    FinishDestroy(window);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) {
    return WindowManager::Instance().Find(hWnd) != nullptr;
}
