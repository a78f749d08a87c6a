#pragma once
// Desktop bars: windows that dock at an edge of the screen, keep the strip they take from other
// windows, and may hide against their edge until the mouse comes. One table for each edge of the
// screen keeps the bars docked there and the one bar that hides there; the strip a bar sets is left
// out of the work area the system reports (ScreenEdges.h in the window system), and under a window
// server its window manager keeps other windows clear of it. Any thread may call; a bar hears of
// other bars' changes through its callback message, posted to its window.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

constexpr DWORD ABM_NEW = 0x00000000;
constexpr DWORD ABM_REMOVE = 0x00000001;
constexpr DWORD ABM_QUERYPOS = 0x00000002;
constexpr DWORD ABM_SETPOS = 0x00000003;
constexpr DWORD ABM_GETSTATE = 0x00000004;
constexpr DWORD ABM_ACTIVATE = 0x00000006;
constexpr DWORD ABM_GETAUTOHIDEBAR = 0x00000007;
constexpr DWORD ABM_SETAUTOHIDEBAR = 0x00000008;
constexpr DWORD ABM_WINDOWPOSCHANGED = 0x00000009;

// Notifications, in the callback message's wParam.
constexpr WPARAM ABN_STATECHANGE = 0x0000000;
constexpr WPARAM ABN_POSCHANGED = 0x0000001;
constexpr WPARAM ABN_FULLSCREENAPP = 0x0000002;
constexpr WPARAM ABN_WINDOWARRANGE = 0x0000003;

// ABM_GETSTATE: the desktop's own panel.
constexpr UINT ABS_AUTOHIDE = 0x0000001;
constexpr UINT ABS_ALWAYSONTOP = 0x0000002;

constexpr UINT ABE_LEFT = 0;
constexpr UINT ABE_TOP = 1;
constexpr UINT ABE_RIGHT = 2;
constexpr UINT ABE_BOTTOM = 3;

struct APPBARDATA {
    DWORD cbSize;
    HWND hWnd;
    UINT uCallbackMessage;
    UINT uEdge;
    RECT rc;
    LPARAM lParam;
};
using PAPPBARDATA = APPBARDATA*;

// ABM_NEW registers the window (pData->hWnd) with its callback message: FALSE when it already is.
// ABM_REMOVE unregisters it, giving back its strip and its place as an edge's hiding bar.
// ABM_QUERYPOS moves pData->rc off the desktop's panels and the strips of the bars registered
// before it, at the edge pData->uEdge: the side at the edge goes to the free area's edge, the span along it
// is cut to the free area, and the far side is the caller's to set again. ABM_SETPOS does the same and keeps
// the rectangle as the bar's strip (an empty one keeps none). ABM_GETSTATE answers the desktop panel's ABS_
// bits, which are not any bar's own. ABM_GETAUTOHIDEBAR answers the edge's hiding bar (as the result) or 0.
// ABM_SETAUTOHIDEBAR with lParam TRUE makes the bar the edge's hiding bar, FALSE when another bar already is;
// with FALSE it stops being it. ABM_ACTIVATE and ABM_WINDOWPOSCHANGED are heard and answer TRUE. Every call
// but ABM_NEW and the state and hiding-bar questions needs a registered window and answers FALSE for any
// other. A bar whose window is gone is forgotten at the next call.
UINT_PTR SHAppBarMessage(DWORD dwMessage, PAPPBARDATA pData);

namespace platform::shell {

// Where a bar goes at an edge: the proposed rectangle with its side at the edge moved to the free
// area's edge and its span along the edge cut to the free area.
RECT PlaceAtEdge(UINT edge, const RECT& proposed, const RECT& free);

} // namespace platform::shell
