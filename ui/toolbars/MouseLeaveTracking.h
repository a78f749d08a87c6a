#pragma once
// Mouse-leave tracking for the framework's hot-tracking windows: the window hears WM_MOUSELEAVE once
// the cursor is no longer over its own client area, found by polling the cursor every 100 ms.
// The caller asks again on its first WM_MOUSEMOVE after each leave.
//
// A window counts as left as soon as the cursor is outside its client area or another window lies
// under the cursor, a child of its own too. The poll runs as the window's timer with the flags word
// as its id (TME_LEAVE, 2), so asking again while it runs restarts it.

#include "platform/user/WinUser.h"

// Non-zero (the poll timer's id) when polling started; FALSE, starting nothing, for a record
// smaller than 16 bytes, one naming no window or one without TME_LEAVE. Other flags and the hover
// time are not used.
BOOL TrackMouseLeave(LPTRACKMOUSEEVENT lpEventTrack);

// The poll: ends itself and posts WM_MOUSELEAVE (0, 0) once the cursor has left the window.
void TrackMouseLeaveTimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
