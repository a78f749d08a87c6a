#pragma once
// Multiple documents in one frame: the MDI client window class ("MDICLIENT"), the messages that
// work it, and the default procedures of the frame and of its document windows.
//
// The client is a child of the frame that holds the document windows (MDI children). It keeps
// which child is active and whether the children are maximised: activating another child while
// the active one is maximised maximises the new one and restores the old, so the frame keeps one
// maximised document across changes. A click anywhere in a child activates it (DefMDIChildProcW
// answers WM_MOUSEACTIVATE); Ctrl+F6 and Ctrl+Shift+F6 go to the next and previous child and
// Ctrl+F4 closes the active one (TranslateMDISysAccel, from the frame's PreTranslateMessage).
// The Window menu given at creation or with WM_MDISETMENU lists the first nine visible children
// after a separator, "&1 title" and on, with ids from idFirstChild and the active one checked; a
// tenth child and beyond are reached with Ctrl+F6 only, there is no "More Windows..." entry.
// Everything runs on the thread that owns the client.

#include "platform/user/WinUser.h"

constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_MDIREFRESHMENU = 0x0234;

// WM_MDITILE's wParam: MDITILE_VERTICAL puts the children side by side, MDITILE_HORIZONTAL one
// above the other; MDITILE_SKIPDISABLED (also for WM_MDICASCADE) leaves disabled children alone.
constexpr UINT MDITILE_VERTICAL = 0x0000;
constexpr UINT MDITILE_HORIZONTAL = 0x0001;
constexpr UINT MDITILE_SKIPDISABLED = 0x0002;

// A client of this style gives its children the styles they ask for; otherwise every child has
// a caption, a sizing frame and the three caption buttons.
constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;

constexpr LPCWSTR kMDIClientClassName = L"MDICLIENT";

// lpCreateParams of the client's CreateWindowExW.
struct CLIENTCREATESTRUCT {
    HANDLE hWindowMenu;
    UINT idFirstChild;
};

// WM_MDICREATE's lParam; the child's CREATESTRUCT carries a pointer to it in lpCreateParams.
// CW_USEDEFAULT in x or cx takes the next cascade place or size.
struct MDICREATESTRUCTW {
    LPCWSTR szClass;
    LPCWSTR szTitle;
    HANDLE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};

namespace platform::afx {
// Registers the client's window class once for the whole program; FALSE when that failed.
BOOL RegisterMDIClientClass();
// Holds (TRUE) or releases (FALSE) the client's Window menu list: while held, children that come,
// go, become active or change their titles leave the list as it was, and the release rebuilds it
// once. For a frame that closes and opens many documents in one go. Holds do not nest.
void HoldMDIWindowMenu(HWND hWndClient, BOOL bHold);
} // namespace platform::afx

// What a frame's procedure leaves: the Window menu's commands activate their child, system
// commands reach a maximised active child, activation and focus pass on to the active child, and
// the client fills the frame's client area when the frame is sized.
LRESULT DefFrameProcW(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
// What a child's procedure leaves: activation by click, closing through the client, next and
// previous window, one maximised child, icons at the bottom, the Window menu after a new title.
LRESULT DefMDIChildProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Ctrl+F4, Ctrl+F6 and Ctrl+Shift+F6 as system commands to the client's active child; TRUE when
// the message was one of them.
BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
