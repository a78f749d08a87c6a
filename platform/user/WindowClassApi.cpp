/*
 * Serves the Win32 window-class calls as a thin layer over WindowManager, which holds the
 * registered classes. Both registration calls end in RegisterClassExW, so the structure size is
 * checked in one place before the manager sees it. The information calls go the other way and copy
 * a registered class into the caller's structure, GetClassInfoW by way of GetClassInfoExW. The
 * remaining queries start from a window handle and read the class that window refers to.
 */
#include "platform/user/WindowApi.h"

#include "platform/kernel/LastError.h"
#include "platform/user/WindowManager.h"

#include <algorithm>

using platform::user::WindowClass;
using platform::user::WindowManager;

namespace {

// A class names its menu either by string or by resource identifier. An empty string means the
// identifier is the one to hand out, which may itself be null.
LPCWSTR MenuName(const WindowClass& wc) {
    return wc.menuName.empty() ? wc.menuId : wc.menuName.c_str();
}

} // namespace

ATOM RegisterClassW(const WNDCLASSW* lpWndClass) {
    if (lpWndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WNDCLASSW& wc = *lpWndClass;
    // The plain structure has no small icon, so the extended one gets null there. The initializer
    // is positional and must follow the member order of WNDCLASSEXW.
    const WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc.style,        wc.lpfnWndProc,   wc.cbClsExtra,
                         wc.cbWndExtra,       wc.hInstance,    wc.hIcon,         wc.hCursor,
                         wc.hbrBackground,    wc.lpszMenuName, wc.lpszClassName, nullptr};
    return RegisterClassExW(&ex);
}

ATOM RegisterClassExW(const WNDCLASSEXW* lpWndClass) {
    if (lpWndClass == nullptr || lpWndClass->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WindowManager::Instance().RegisterClass(*lpWndClass);
}

BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
    return WindowManager::Instance().UnregisterClass(lpClassName, hInstance);
}

BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, WNDCLASSEXW* lpwcx) {
    if (lpwcx == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto wc = WindowManager::Instance().FindClass(lpszClass, hInstance);
    if (!wc) {
        return FALSE;
    }
    // The names point into the registered class and stay valid while it stays registered.
    *lpwcx = WNDCLASSEXW{sizeof(WNDCLASSEXW), wc->style,     wc->proc,         wc->classExtra,
                         wc->windowExtra,     wc->instance,  wc->icon,         wc->cursor,
                         wc->background,      MenuName(*wc), wc->name.c_str(), wc->iconSmall};
    // The atom doubles as the success value, since it is nonzero for a registered class.
    return wc->atom;
}

BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, WNDCLASSW* lpWndClass) {
    WNDCLASSEXW ex{};
    if (lpWndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const BOOL found = GetClassInfoExW(hInstance, lpClassName, &ex);
    if (found) {
        *lpWndClass =
            WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                      ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    }
    return found;
}

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
    const auto window = WindowManager::Instance().Find(hWnd);
    if (!window || lpClassName == nullptr || nMaxCount <= 0) {
        if (window) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
        }
        return 0;
    }
    // The conditional yields a temporary string in either case, and binding it to the reference
    // keeps it alive until the function returns.
    const std::wstring& name = window->windowClass ? window->windowClass->name : std::wstring();
    // One place is kept for the terminator: "Button" with nMaxCount 5 gives "Butt" and returns 4.
    const auto count = std::min<std::size_t>(name.size(), static_cast<std::size_t>(nMaxCount) - 1);
    std::copy_n(name.begin(), count, lpClassName);
    lpClassName[count] = L'\0';
    return static_cast<int>(count);
}

ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex) {
    const auto window = WindowManager::Instance().Find(hWnd);
    if (!window || !window->windowClass) {
        return 0;
    }
    const WindowClass& wc = *window->windowClass;
    switch (nIndex) {
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(wc.icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(wc.iconSmall);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(wc.cursor);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(wc.background);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(wc.instance);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(wc.proc);
    case GCLP_MENUNAME:
        // The pointer may lead into the class's own string, so it must not outlive the class.
        return reinterpret_cast<ULONG_PTR>(MenuName(wc));
    case GCL_STYLE:
        return wc.style;
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(wc.windowExtra);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(wc.classExtra);
    case GCW_ATOM:
        return wc.atom;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

DWORD GetClassLongW(HWND hWnd, int nIndex) {
    // Only the low 32 bits survive, which suits styles, sizes and the atom; handles and pointers
    // need the Ptr form on 64-bit builds.
    return static_cast<DWORD>(GetClassLongPtrW(hWnd, nIndex));
}
