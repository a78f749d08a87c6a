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
// The window's class as registered (GCLP_ and GCL_ indexes); a class's extra bytes are not kept.
ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex);
DWORD GetClassLongW(HWND hWnd, int nIndex);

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
BOOL IsWindowEnabled(HWND hWnd);
// Returns whether the window was disabled before.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);

// A new size, or SWP_FRAMECHANGED after a change of style, asks WM_NCCALCSIZE for the client
// area before the window takes its new rectangle; a window smaller than its frame has an empty one.
// Showing, sizing and moving invalidate what they uncover. Without SWP_NOACTIVATE a visible
// top-level window of the calling thread is activated, which brings it to the top of its band;
// HWND_TOPMOST and HWND_NOTOPMOST move it between the bands.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
// The top of the z-order; a top-level window is activated too.
BOOL BringWindowToTop(HWND hWnd);
// Positions gathered and applied together at EndDeferWindowPos, in the order given; a window
// named twice is placed once, as the later call amends the earlier. A DeferWindowPos naming no
// live window ends the deferral, applying what it held, and returns null.
HDWP BeginDeferWindowPos(int nNumWindows);
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags);
BOOL EndDeferWindowPos(HDWP hWinPosInfo);
// Every SW_ command: minimised and maximised windows remember their normal place, which
// SW_RESTORE (SW_SHOWNORMAL) gives back; a maximised window fills what QueryMinMaxInfo
// (Placement.h) says, a minimised top-level window lies off the screen. The commands that show
// with activation activate a top-level window of the calling thread.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
// rcNormalPosition is in workspace coordinates for top-level windows other than tool windows:
// relative to the primary monitor's work area.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);

// The region (window coordinates) becomes the window's shape and belongs to it from then on;
// null gives the window its whole rectangle back. Points outside the shape pass to what lies
// below, and nothing of the window is drawn or shown outside it.
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw);
// Copies the shape into hRgn; ERROR for a window without one.
int GetWindowRgn(HWND hWnd, HRGN hRgn);
// For a WS_EX_LAYERED window: pixels of crKey (LWA_COLORKEY) are left out of the screen and let
// the mouse through; the rest shows blended at bAlpha (LWA_ALPHA). On child windows the values
// are kept and change nothing.
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
// Moves the points from one window's client coordinates to another's (null: the screen). The low
// word of the answer is the horizontal shift, the high word the vertical one.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
