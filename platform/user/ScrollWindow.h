#pragma once
// Scrolling what a window or DC already shows: the pixels move, and what nothing valid moved
// into is reported (and, for a window, invalidated) instead of being painted here.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/WinUser.h"

// Rectangles in the DC's logical coordinates. prcScroll null scrolls all the DC may draw on; only
// pixels inside prcClip (when given) change. The uncovered area goes to hrgnUpdate and its bounds
// to lprcUpdate, either of them optional.
BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate);
// Client coordinates; null rectangles mean the whole client area. The window's pending update
// region moves along with its pixels, and the caret is hidden while the pixels move. SW_INVALIDATE
// (with SW_ERASE) makes the uncovered area invalid; SW_SCROLLCHILDREN moves the children that lie
// in the scrolled rectangle. Returns the kind of the uncovered region, ERROR on failure.
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags);
// ScrollWindowEx with SW_INVALIDATE | SW_ERASE, and every child moved when lpRect is null.
BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);
