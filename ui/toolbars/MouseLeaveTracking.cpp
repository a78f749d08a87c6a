/*
 * Detects the mouse leaving a window with a repeating timer: TrackMouseLeave checks the record and
 * starts it, and the callback stops it before posting, so one request gives one message.
 */
#include "ui/toolbars/MouseLeaveTracking.h"

#include "platform/user/User.h"

namespace {

constexpr DWORD kSmallestRecord = 16;
constexpr UINT kLeavePollMs = 100;

} // namespace

BOOL TrackMouseLeave(LPTRACKMOUSEEVENT lpEventTrack) {
    if (lpEventTrack == nullptr || lpEventTrack->cbSize < kSmallestRecord ||
        !::IsWindow(lpEventTrack->hwndTrack) || (lpEventTrack->dwFlags & TME_LEAVE) == 0)
        return FALSE;
    return static_cast<BOOL>(
        ::SetTimer(lpEventTrack->hwndTrack, lpEventTrack->dwFlags, kLeavePollMs, TrackMouseLeaveTimerProc));
}

void TrackMouseLeaveTimerProc(HWND hwnd, UINT, UINT_PTR idEvent, DWORD) {
    // The client rectangle is mapped to screen coordinates as two corner points, because
    // GetCursorPos answers in screen coordinates.
    RECT rectClient{};
    ::GetClientRect(hwnd, &rectClient);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<LPPOINT>(&rectClient), 2);
    POINT ptCursor{};
    ::GetCursorPos(&ptCursor);
    if (::PtInRect(&rectClient, ptCursor) && ::WindowFromPoint(ptCursor) == hwnd)
        return;
    ::KillTimer(hwnd, idEvent);
    ::PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}
