/*
 * Keeps the table of live windows and the list of registered classes, and the parent and child
 * links between windows. Creation goes through FindClass and Add, which hands out the handle,
 * counts the window in its class and links it to its parent; Remove and RemoveThreadWindows undo
 * this through Drop. One non-recursive mutex covers it all: Find, Add and the class functions take
 * it themselves, while Get, GetQuiet, Link and the tree walks expect the caller to hold it. Find
 * returns shared ownership, which outlasts the lock; the raw pointers of Get and GetQuiet do not.
 */
#include "platform/user/WindowManager.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/user/PaintApi.h"
#include "platform/user/Painting.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowSurface.h"
#include "platform/user/ZOrder.h"

#include <algorithm>

namespace platform::user {
namespace {

// Handles step by 4 so that the low bits stay clear, as code that tags handles expects.
constexpr ULONG_PTR kHandleStep = 4;

// True when the pointer holds only a 16-bit number. Null passes too, so code that means to refuse
// null has to test for it separately.
bool IsAtom(LPCWSTR name) {
    return IS_INTRESOURCE(name);
}

bool SameClassName(const WindowClass& wc, LPCWSTR name) {
    if (IsAtom(name)) {
        return wc.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    }
    // Names compare without regard to case, so "Panel" and "PANEL" are one class.
    return text::CompareNoCase(wc.name, name) == 0;
}

} // namespace

WindowManager& WindowManager::Instance() {
    // Never destroyed: threads ending while the process exits still take their windows out.
    static auto* manager = new WindowManager;
    return *manager;
}

WindowManager::WindowManager() : m_desktop(std::make_shared<Window>()) {
    // The desktop takes the first handle, 0x10000, and the first window made gets 0x10004. The
    // desktop has no class and no queue, so code that uses those must leave it out.
    m_desktop->handle = reinterpret_cast<HWND>(m_nextHandle);
    m_nextHandle += kHandleStep;
    m_desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    // Until the screen is configured otherwise.
    const RECT screen = DefaultScreen().monitors.front().monitor;
    m_desktop->rect = screen;
    m_desktop->client = screen;
    m_desktop->text = L"Desktop";
    m_windows.emplace(m_desktop->handle, m_desktop);
}

ATOM WindowManager::RegisterClass(const WNDCLASSEXW& wc) {
    if (wc.lpszClassName == nullptr || IsAtom(wc.lpszClassName) || *wc.lpszClassName == L'\0' ||
        wc.cbClsExtra < 0 || wc.cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto lock = Lock();
    // A name has to be unique within its module only. The search and the insertion share one lock,
    // so two threads cannot both register the same name.
    const bool exists = std::any_of(m_classes.begin(), m_classes.end(), [&](const auto& c) {
        return c->instance == wc.hInstance && SameClassName(*c, wc.lpszClassName);
    });
    if (exists) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto entry = std::make_shared<WindowClass>();
    entry->name = wc.lpszClassName;
    // Atoms count up from 0xC000, and SameClassName accepts one in place of the name.
    entry->atom = m_nextAtom++;
    entry->style = wc.style;
    entry->proc = wc.lpfnWndProc;
    entry->classExtra = wc.cbClsExtra;
    entry->windowExtra = wc.cbWndExtra;
    entry->instance = wc.hInstance;
    entry->icon = wc.hIcon;
    entry->iconSmall = wc.hIconSm;
    entry->cursor = wc.hCursor;
    entry->background = wc.hbrBackground;
    if (wc.lpszMenuName != nullptr && !IsAtom(wc.lpszMenuName)) {
        entry->menuName = wc.lpszMenuName;
    } else {
        // Null also lands here and means no menu.
        entry->menuId = wc.lpszMenuName;
    }
    m_classes.push_back(entry);
    return entry->atom;
}

bool WindowManager::UnregisterClass(LPCWSTR name, HINSTANCE instance) {
    auto lock = Lock();
    const auto it = std::find_if(m_classes.begin(), m_classes.end(), [&](const auto& c) {
        // Matches the registering module exactly; unlike FindClass, this does not fall back to
        // global classes.
        return c->instance == instance && SameClassName(*c, name);
    });
    if (it == m_classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    if ((*it)->windows != 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return false;
    }
    // Drops the list's reference only. A caller that already got the class from FindClass keeps it
    // alive through its own pointer.
    m_classes.erase(it);
    return true;
}

std::shared_ptr<WindowClass> WindowManager::FindClass(LPCWSTR name, HINSTANCE instance) const {
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    // Run once for the module's own classes and once for global ones. If modules A and B both have
    // a "Panel" and B's is global, A gets its own and a third module gets B's.
    const auto match = [&](bool ofModule) {
        return std::find_if(m_classes.begin(), m_classes.end(), [&](const auto& c) {
            const bool eligible = ofModule ? c->instance == instance : (c->style & CS_GLOBALCLASS) != 0;
            return eligible && SameClassName(*c, name);
        });
    };
    auto it = match(true);
    if (it == m_classes.end()) {
        it = match(false);
    }
    if (it == m_classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    return *it;
}

std::shared_ptr<Window> WindowManager::Find(HWND hwnd) const {
    auto lock = Lock();
    const auto it = m_windows.find(hwnd);
    if (it == m_windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return it->second;
}

// On failure proc is left as the caller set it.
std::shared_ptr<Window> WindowManager::FindWithProc(HWND hwnd, WNDPROC& proc) const {
    auto lock = Lock();
    const auto it = m_windows.find(hwnd);
    if (it == m_windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    proc = it->second->proc;
    return it->second;
}

HWND WindowManager::Add(const std::shared_ptr<Window>& window) {
    auto lock = Lock();
    window->handle = reinterpret_cast<HWND>(m_nextHandle);
    m_nextHandle += kHandleStep;
    m_windows.emplace(window->handle, window);
    ++window->windowClass->windows;
    // A window without a parent counts as top-level, and Link then records the desktop as its
    // parent.
    const bool topLevel = window->parent == nullptr || window->parent == m_desktop->handle;
    Link(*window, topLevel ? m_desktop->handle : window->parent, topLevel);
    return window->handle;
}

void WindowManager::Remove(Window& window) {
    auto lock = Lock();
    // Only the first call gets past this, so the class's window count goes down once for each
    // window.
    if (window.gone.exchange(true)) {
        return;
    }
    Drop(window);
}

void WindowManager::RemoveThreadWindows(DWORD threadId) {
    auto lock = Lock();
    // Gathered first, because Drop erases from m_windows, which must not change under the loop.
    // The shared pointers also keep each window alive through its Drop.
    std::vector<std::shared_ptr<Window>> ending;
    for (const auto& [handle, window] : m_windows) {
        if (window->threadId == threadId && window != m_desktop) {
            ending.push_back(window);
        }
    }
    for (const auto& window : ending) {
        window->gone = true;
        Drop(*window);
    }
}

void WindowManager::Drop(Window& window) {
    const bool topLevel = window.parent == Desktop();
    // Unlinked before the parent is invalidated, so the parent's children no longer include the
    // window when the update is spread over them.
    Unlink(window);
    --window.windowClass->windows;
    ForgetWindow(*this, window, topLevel);
    UncoverInParent(window);
    // This may let go of the table's last hold on the window, so callers of Drop need a shared
    // pointer of their own.
    m_windows.erase(window.handle);
}

void WindowManager::UncoverInParent(const Window& window) {
    if (window.parent == Desktop() || (window.style & WS_VISIBLE) == 0) {
        return;
    }
    if (Window* parent = GetQuiet(window.parent)) {
        // The child's rectangle is in the parent's client coordinates, the update region counts
        // from the parent's window corner. With the parent's client area at (4, 30), a child at
        // {10, 10, 60, 40} uncovers {14, 40, 64, 70}.
        gdi::Region uncovered(
            gdi::Box{window.rect.left + parent->client.left, window.rect.top + parent->client.top,
                     window.rect.right + parent->client.left, window.rect.bottom + parent->client.top});
        ChangeUpdate(*this, *parent, uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// Leaves the last error alone, for lookups where a missing window is an ordinary case.
Window* WindowManager::GetQuiet(HWND hwnd) const {
    const auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

void WindowManager::SetScreen(const RECT& screen) {
    auto lock = Lock();
    m_desktop->rect = screen;
    // The client area counts from the window's own corner: a screen of {-1920, 0, 1920, 1080}
    // gives {0, 0, 3840, 1080}.
    m_desktop->client = RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
}

Window* WindowManager::Get(HWND hwnd) const {
    Window* window = GetQuiet(hwnd);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return window;
}

// Does not take the window out of an earlier parent's list, so a window that moves needs Unlink
// first.
void WindowManager::Link(Window& window, HWND parent, bool top) {
    Window* p = GetQuiet(parent);
    window.parent = parent;
    if (p == nullptr) {
        return;
    }
    if (top) {
        p->children.insert(p->children.begin() + static_cast<std::ptrdiff_t>(TopOfBand(*this, *p, window)),
                           window.handle);
    } else {
        p->children.push_back(window.handle);
    }
}

// Leaves window.parent set; Drop relies on that when it calls UncoverInParent afterwards.
void WindowManager::Unlink(Window& window) {
    if (Window* p = GetQuiet(window.parent)) {
        std::erase(p->children, window.handle);
    }
}

bool WindowManager::IsChildOf(const Window& ancestor, HWND hwnd) const {
    const Window* w = GetQuiet(hwnd);
    // The climb ends at the first window without WS_CHILD, so ownership does not count, and a
    // window is not its own child.
    while (w != nullptr && (w->style & WS_CHILD) != 0) {
        if (w->parent == ancestor.handle) {
            return true;
        }
        w = GetQuiet(w->parent);
    }
    return false;
}

void WindowManager::CollectDescendants(const Window& window, std::vector<HWND>& out) const {
    for (HWND child : window.children) {
        // Appends to what out already holds.
        out.push_back(child);
        if (const Window* c = GetQuiet(child)) {
            CollectDescendants(*c, out);
        }
    }
}

POINT WindowManager::ClientOrigin(const Window& window) const {
    POINT origin{window.rect.left + window.client.left, window.rect.top + window.client.top};
    // Stops short of the desktop, as top-level rectangles are in screen coordinates already. A
    // child at (10, 10) without a border, in a window at (100, 50) whose client area starts at (4,
    // 30), has its origin at (114, 90).
    for (const Window* p = GetQuiet(window.parent); p != nullptr && p != m_desktop.get();
         p = GetQuiet(p->parent)) {
        origin.x += p->rect.left + p->client.left;
        origin.y += p->rect.top + p->client.top;
    }
    return origin;
}

} // namespace platform::user
