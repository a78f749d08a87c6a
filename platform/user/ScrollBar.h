#pragma once
// The standard scroll bars of windows with WS_HSCROLL and WS_VSCROLL. A window's bar starts with
// the range 0 to 100; the styles say whether it shows, and a range that leaves nothing to scroll
// hides it (or, with SIF_DISABLENOSCROLL, grays it), which changes the client area. The window's
// own WM_HSCROLL / WM_VSCROLL handler moves the position: the bar only reports what was clicked.
// With SB_CTL the calls go to a scroll-bar control through its SBM_ messages.

#include "platform/user/WinUser.h"

// Returns the position after clamping: pos stays within [min, max - max(page - 1, 0)] and the page
// within [0, max - min + 1].
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
// SIF_TRACKPOS gives the position the thumb is being dragged to, else the position.
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
// Returns the previous position.
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos);
// wBar is SB_HORZ, SB_VERT, SB_BOTH or SB_CTL (the control window itself).
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
// wArrows: ESB_ flags. FALSE when the arrows already were in that state.
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);

namespace platform::user {

// DefWindowProcW's part of WM_NCPAINT: draws the window's bar (SB_HORZ or SB_VERT) at `bar`,
// window coordinates of the DC.
void DrawWindowScrollBar(HWND hwnd, HDC dc, const RECT& bar, int which);
// DefWindowProcW's part of WM_NCLBUTTONDOWN on a bar and of WM_SYSCOMMAND SC_HSCROLL / SC_VSCROLL:
// follows the mouse from the press at `screen` until the button is released.
void TrackScrollBar(HWND hwnd, int which, POINT screen);

} // namespace platform::user
