/*
 * Answers questions about the window tree: parents, owners, siblings, children, and searches by
 * class, title, id or thread. Most calls take the manager's lock, look the handle up and read the
 * links stored in the windows; SetParent is the one that changes them. Enumerations copy the
 * handles under the lock and release it before calling back, so the callback can use the window
 * functions itself. The order of a children list is the stacking order, and searches and sibling
 * steps follow it.
 */
#include "platform/user/WindowApi.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/user/PaintApi.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowManager.h"
#include "platform/user/WindowSurface.h"

#include <algorithm>
#include <unistd.h>
#include <vector>

using platform::user::Window;
using platform::user::WindowManager;

namespace {

// Runs the callback on a snapshot, so that it may create and destroy windows freely; windows
// gone by their turn are skipped.
BOOL Enumerate(const std::vector<HWND>& handles, WNDENUMPROC proc, LPARAM lParam) {
    if (proc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (HWND h : handles) {
        // Each handle is checked just before its turn, because an earlier callback may have
        // destroyed it. A callback returning zero ends the run with FALSE, while an empty list
        // gives TRUE.
        if (IsWindow(h) && !proc(h, lParam)) {
            return FALSE;
        }
    }
    return TRUE;
}

std::vector<HWND> TopLevelWindows() {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    // Returns a copy, completed before the lock is released, so later changes to the tree don't
    // disturb the caller.
    return manager.DesktopWindow().children;
}

bool TextMatches(const std::wstring& text, LPCWSTR wanted) {
    // A null title matches any window, whereas an empty one matches only windows without text.
    return wanted == nullptr || platform::text::CompareNoCase(text, wanted) == 0;
}

bool ClassMatches(const Window& window, LPCWSTR wanted) {
    if (wanted == nullptr) {
        return true;
    }
    if (!window.windowClass) {
        return false;
    }
    // A class may be given as an atom packed into the pointer's low 16 bits. This must be tested
    // before the pointer is read as a string, since such a value points to no text.
    if (IS_INTRESOURCE(wanted)) {
        return window.windowClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(wanted));
    }
    return platform::text::CompareNoCase(window.windowClass->name, wanted) == 0;
}

} // namespace

HWND GetDesktopWindow() {
    return WindowManager::Instance().Desktop();
}

HWND GetParent(HWND hWnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    if (w == nullptr) {
        return nullptr;
    }
    // WS_CHILD is tested first, so a window with both styles reports its parent. A window with
    // neither gives null even if it has an owner.
    if ((w->style & WS_CHILD) != 0) {
        return w->parent;
    }
    return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.Get(hWndChild);
    if (w == nullptr) {
        return nullptr;
    }
    // A null new parent means the desktop, which makes the window top-level.
    const HWND newParent = hWndNewParent != nullptr ? hWndNewParent : manager.Desktop();
    if (manager.Get(newParent) == nullptr) {
        return nullptr;
    }
    // A window cannot go inside itself or its own descendants.
    for (const Window* p = manager.GetQuiet(newParent); p != nullptr; p = manager.GetQuiet(p->parent)) {
        if (p == w) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    // Read before relinking, which replaces it.
    const HWND previous = w->parent;
    // A shown window leaves a hole in its old parent and shows whole in its new place.
    manager.UncoverInParent(*w);
    manager.Unlink(*w);
    manager.Link(*w, newParent, true);
    // Runs after Link, so the update is worked out at the window's new place. A hidden window has
    // nothing to repaint.
    if ((w->style & WS_VISIBLE) != 0) {
        platform::user::ChangeUpdate(manager, *w, platform::gdi::Region(platform::user::WindowBox(*w)),
                                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return previous;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    if (w == nullptr) {
        return nullptr;
    }
    // Child and owner are answered before the parent is looked up, so they also work for a window
    // that has no parent, such as the desktop.
    if (uCmd == GW_CHILD) {
        return w->children.empty() ? nullptr : w->children.front();
    }
    if (uCmd == GW_OWNER) {
        return w->owner;
    }
    const Window* parent = manager.GetQuiet(w->parent);
    if (parent == nullptr) {
        return nullptr;
    }
    const auto& siblings = parent->children;
    const auto self = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST:
        // The front of the list is the top of the stack and the back is the bottom, so GW_HWNDNEXT
        // moves down and GW_HWNDPREV up.
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        // Of three siblings, the second gives the third and the third gives null; there is no
        // wrapping round.
        return self + 1 < siblings.end() ? *(self + 1) : nullptr;
    case GW_HWNDPREV:
        return self != siblings.begin() ? *(self - 1) : nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hwnd);
    if (w == nullptr || hwnd == manager.Desktop()) {
        return nullptr;
    }
    switch (gaFlags) {
    case GA_PARENT:
        return w->parent;
    case GA_ROOT:
    case GA_ROOTOWNER: {
        // The climb goes by WS_CHILD rather than by comparing with the desktop, so it stops at the
        // first window without that style.
        while ((w->style & WS_CHILD) != 0) {
            w = manager.GetQuiet(w->parent);
        }
        if (gaFlags == GA_ROOTOWNER) {
            // Starts from the root found above and follows owners until one has none. A dialog
            // owned by a dialog owned by a main window ends at the main window.
            while (const Window* owner = manager.GetQuiet(w->owner)) {
                w = owner;
            }
        }
        return w->handle;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* parent = manager.GetQuiet(hWndParent);
    return parent != nullptr && manager.IsChildOf(*parent, hWnd);
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    if (hWndParent == nullptr) {
        // Without a parent this lists the top-level windows only, not their descendants.
        return EnumWindows(lpEnumFunc, lParam);
    }
    auto& manager = WindowManager::Instance();
    std::vector<HWND> handles;
    {
        auto lock = manager.Lock();
        const Window* parent = manager.Get(hWndParent);
        if (parent == nullptr) {
            return FALSE;
        }
        // Gathers the handles at all depths, not just the direct children. The block then ends the
        // lock before any callback runs.
        manager.CollectDescendants(*parent, handles);
    }
    return Enumerate(handles, lpEnumFunc, lParam);
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    return Enumerate(TopLevelWindows(), lpEnumFunc, lParam);
}

BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam) {
    auto& manager = WindowManager::Instance();
    std::vector<HWND> handles;
    {
        auto lock = manager.Lock();
        for (HWND h : manager.DesktopWindow().children) {
            // Only windows directly on the desktop are tested; a thread's child windows are not
            // reported.
            if (manager.GetQuiet(h)->threadId == dwThreadId) {
                handles.push_back(h);
            }
        }
    }
    return Enumerate(handles, lpfn, lParam);
}

HWND FindWindowExW(HWND hWndParent, HWND hWndChildAfter, LPCWSTR lpszClass, LPCWSTR lpszWindow) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* parent = manager.Get(hWndParent != nullptr ? hWndParent : manager.Desktop());
    if (parent == nullptr) {
        return nullptr;
    }
    auto it = parent->children.begin();
    if (hWndChildAfter != nullptr) {
        // The starting window must be a direct child of this parent; otherwise the search fails
        // instead of starting from the top.
        it = std::find(parent->children.begin(), parent->children.end(), hWndChildAfter);
        if (it == parent->children.end()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // Steps past the given child, so passing each result back in walks through all matches
        // without repeating one.
        ++it;
    }
    for (; it != parent->children.end(); ++it) {
        const Window* w = manager.GetQuiet(*it);
        // Both tests must hold, and a null class or title leaves that test out. With both null,
        // the next child in order is returned.
        if (ClassMatches(*w, lpszClass) && TextMatches(w->text, lpszWindow)) {
            return *it;
        }
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

HWND FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
    // The null parent stands for the desktop, so only top-level windows are searched, from the top
    // of the stack.
    return FindWindowExW(nullptr, nullptr, lpClassName, lpWindowName);
}

int GetDlgCtrlID(HWND hWnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    // Returns 0 both for a failed lookup and for a window without WS_CHILD, so 0 alone does not
    // tell these from a child whose id is 0.
    return w != nullptr && (w->style & WS_CHILD) != 0 ? static_cast<int>(w->id) : 0;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* dialog = manager.Get(hDlg);
    if (dialog == nullptr) {
        return nullptr;
    }
    // Looks at direct children only. If several share an id, the one highest in the stack is
    // returned.
    for (HWND h : dialog->children) {
        if (static_cast<int>(manager.GetQuiet(h)->id) == nIDDlgItem) {
            return h;
        }
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
    // Find gives a handle on the window that is held here while threadId is read, without taking
    // the lock in this function.
    const auto window = WindowManager::Instance().Find(hWnd);
    if (!window) {
        return 0;
    }
    // The process id is optional and is written only when the window was found. It is that of the
    // calling process.
    if (lpdwProcessId != nullptr) {
        *lpdwProcessId = static_cast<DWORD>(getpid());
    }
    return window->threadId;
}
