#pragma once
// The mouse as the program sees it: the cursor position, windows under a point, double clicks
// and mouse tracking.

#include "platform/user/WinUser.h"

BOOL GetCursorPos(LPPOINT lpPoint);
// Moves the cursor; the window under it gets the move as input, as if the mouse had moved there.
BOOL SetCursorPos(int X, int Y);
// Where the cursor was when the last retrieved message was queued, x in the low word.
DWORD GetMessagePos();

// The deepest visible window under the point. A window of the calling thread answering
// WM_NCHITTEST with HTTRANSPARENT lets the point through to what lies below it; a disabled
// child gives its parent.
HWND WindowFromPoint(POINT Point);
// The child of hWndParent under a point in its client coordinates, hidden and disabled children
// included; hWndParent itself when no child is there, null when the point is outside it.
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);
// The same, leaving out the children that the CWP_ flags skip.
HWND ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags);

// Two downs of a button on the same window within this time (on the program's clock) and
// within SM_CXDOUBLECLK x SM_CYDOUBLECLK make a double click.
UINT GetDoubleClickTime();
// 0 restores the default of 500 ms.
BOOL SetDoubleClickTime(UINT uInterval);

// One window of the thread is tracked at a time. TME_LEAVE posts WM_MOUSELEAVE (WM_NCMOUSELEAVE
// with TME_NONCLIENT) once the cursor leaves the client area (non-client area); TME_HOVER posts
// WM_MOUSEHOVER once the cursor rests for the hover time within the hover rectangle. Either ends
// its own tracking.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
