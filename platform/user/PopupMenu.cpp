/*
 * Shows a popup menu for a thread and reports what was chosen. TrackPopupMenuEx checks its
 * arguments, records the call for LastPopupMenu, then hands the menu to a PopupMenuTracker that
 * lives on its stack. An answer set beforehand on the same thread replaces the tracking call.
 */
#include "platform/user/PopupMenu.h"

#include "platform/kernel/LastError.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PopupMenuTesting.h"
#include "platform/user/PopupMenuTracker.h"
#include "platform/user/WindowApi.h"

#include <optional>
#include <utility>

namespace platform::user {
namespace {

thread_local std::optional<UINT> t_answer;
thread_local ShownPopupMenu t_lastShown;

} // namespace

void SetPopupMenuAnswer(UINT id) {
    t_answer = id;
}

ShownPopupMenu LastPopupMenu() {
    return t_lastShown;
}

} // namespace platform::user

using platform::user::PopupMenuTracker;

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS) {
    if (!IsMenu(hMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (PopupMenuTracker::Current() != nullptr) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return FALSE;
    }
    // Recorded only once the checks have passed, so a refused call leaves the previous record, and
    // a waiting answer, as they were.
    platform::user::t_lastShown = platform::user::ShownPopupMenu{hMenu, uFlags, POINT{x, y}, hwnd};
    PopupMenuTracker tracker(hwnd, uFlags);
    UINT chosen = 0;
    // The exchange empties the answer as it takes it, so it serves one menu and the next is
    // tracked normally.
    if (const auto answer = std::exchange(platform::user::t_answer, std::nullopt)) {
        chosen = tracker.Answer(hMenu, *answer);
    } else {
        chosen = tracker.TrackPopup(hMenu, RECT{x, y, x, y});
    }
    // Without TPM_RETURNCMD the result is TRUE even when nothing was chosen.
    return (uFlags & TPM_RETURNCMD) != 0 ? static_cast<BOOL>(chosen) : TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL EndMenu() {
    PopupMenuTracker* tracker = PopupMenuTracker::Current();
    if (tracker == nullptr) {
        return FALSE;
    }
    tracker->End();
    return TRUE;
}
