#pragma once
// Window classes and windows: creation and destruction, the window tree, window data, text,
// properties, visibility and geometry. The window manager runs in memory and shows top-level
// windows through the display. Calls on a destroyed or made-up handle fail with
// ERROR_INVALID_WINDOW_HANDLE.

#include "platform/user/WinUser.h"

// Classes are registered per module (hInstance) by name, compared without case.
ATOM RegisterClassW(const WNDCLASSW* lpWndClass);
ATOM RegisterClassExW(const WNDCLASSEXW* lpWndClass);
// ERROR_CLASS_HAS_WINDOWS while windows of the class exist.
BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, WNDCLASSW* lpWndClass);
BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, WNDCLASSEXW* lpwcx);
int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);

// Sends WM_NCCREATE (FALSE aborts), WM_NCCALCSIZE, WM_CREATE (-1 aborts and destroys), WM_SIZE,
// WM_MOVE, then shows the window if WS_VISIBLE was given. A window destroyed during any of these
// makes the call return null. For a WS_CHILD window hWndParent is the parent and hMenu its id;
// otherwise hWndParent names the owner (its top-level window owns the new one).
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam);
inline HWND CreateWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                          int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    return CreateWindowExW(0, lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent, hMenu,
                           hInstance, lpParam);
}
// Owned windows go first; then WM_DESTROY reaches the window before its children and
// WM_NCDESTROY the children before the window. Only the owning thread may destroy a window
// (ERROR_ACCESS_DENIED otherwise). A window may destroy itself, or its parent, from any handler.
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

HWND GetDesktopWindow();
// The parent of a child window, the owner of a WS_POPUP window, otherwise null.
HWND GetParent(HWND hWnd);
// A null hWndNewParent makes the window top-level. Returns the previous parent.
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetAncestor(HWND hwnd, UINT gaFlags);
BOOL IsChild(HWND hWndParent, HWND hWnd);
// Every descendant, depth first in z-order. A null parent enumerates the top-level windows.
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam);
// Class and title compare without case; a null one matches anything.
HWND FindWindowExW(HWND hWndParent, HWND hWndChildAfter, LPCWSTR lpszClass, LPCWSTR lpszWindow);
HWND FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName);
int GetDlgCtrlID(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// Indexes from zero address the class's cbWndExtra bytes (ERROR_INVALID_INDEX past them).
// Setting GWL_STYLE or GWL_EXSTYLE sends WM_STYLECHANGING and WM_STYLECHANGED.
LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG GetWindowLongW(HWND hWnd, int nIndex);
LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// The owning thread asks the window procedure (WM_SETTEXT, WM_GETTEXT); another thread reads
// the stored text, so that it never waits on a busy user interface just to read a title.
BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);

// Property names compare without case; an atom made with MAKEINTATOM works as a name.
BOOL SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData);
HANDLE GetPropW(HWND hWnd, LPCWSTR lpString);
HANDLE RemovePropW(HWND hWnd, LPCWSTR lpString);

// Visible when the window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND hWnd);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowEnabled(HWND hWnd);
// Returns whether the window was disabled before.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);

// The frame keeps its thickness when the size changes; SWP_FRAMECHANGED asks WM_NCCALCSIZE again,
// after a change of style. Showing, sizing and moving invalidate what they uncover.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
