// Notification icons: the shell keeps each window's icons (their callback message, a copy of the
// picture, the tip) and has the display in use show them; a click comes back as the icon's
// callback message posted to its window.

#include "platform/shell/ShellApi.h"

#include "platform/base/WinError.h"
#include "platform/display/Display.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/LastError.h"
#include "platform/user/IconPicture.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

namespace display = platform::display;
namespace gdi = platform::gdi;

struct Notification {
    UINT callbackMessage = 0;
    HICON icon = nullptr; // our own copy
    std::wstring tip;
};

std::mutex g_mutex;
std::map<std::pair<HWND, UINT>, Notification> g_icons;

UINT MouseMessage(const display::TrayClick& click) {
    // Each button's release and double click follow its press, in the same order for all three.
    const UINT first = click.button == display::MouseButton::Left    ? WM_LBUTTONDOWN
                       : click.button == display::MouseButton::Right ? WM_RBUTTONDOWN
                                                                     : WM_MBUTTONDOWN;
    if (click.doubleClick)
        return first + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    return click.down ? first : first + (WM_LBUTTONUP - WM_LBUTTONDOWN);
}

// Lock held. Has the display show the icon as it now is.
bool Show(HWND hwnd, UINT id, const Notification& notification) {
    display::TrayIcon icon{hwnd, id, platform::user::IconPicture(notification.icon), notification.tip};
    const UINT message = notification.callbackMessage;
    // Posted, never sent: the display's thread must not wait for the window's.
    display::TrayClickHandler onClick = [hwnd, id, message](const display::TrayClick& click) {
        if (message != 0)
            PostMessageW(hwnd, message, id, static_cast<LPARAM>(MouseMessage(click)));
    };
    return display::Current().ShowTrayIcon(icon, std::move(onClick));
}

void Apply(const NOTIFYICONDATAW& data, Notification& notification) {
    if (data.uFlags & NIF_MESSAGE)
        notification.callbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) {
        if (notification.icon)
            DestroyIcon(notification.icon);
        notification.icon = data.hIcon ? CopyIcon(data.hIcon) : nullptr;
    }
    if (data.uFlags & NIF_TIP)
        notification.tip.assign(data.szTip, std::find(data.szTip, std::end(data.szTip), L'\0'));
}

} // namespace

BOOL Shell_NotifyIconW(DWORD dwMessage, NOTIFYICONDATAW* lpData) {
    // A window that is gone may still take its icons away, but gets no new one.
    if (!lpData || lpData->cbSize != sizeof(NOTIFYICONDATAW) ||
        (dwMessage == NIM_ADD && !IsWindow(lpData->hWnd))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::pair key{lpData->hWnd, lpData->uID};
    std::lock_guard lock(g_mutex);
    const auto found = g_icons.find(key);
    switch (dwMessage) {
    case NIM_ADD: {
        if (found != g_icons.end())
            return FALSE;
        Notification notification;
        Apply(*lpData, notification);
        if (!Show(key.first, key.second, notification)) {
            if (notification.icon)
                DestroyIcon(notification.icon);
            return FALSE;
        }
        g_icons.emplace(key, std::move(notification));
        return TRUE;
    }
    case NIM_MODIFY:
        if (found == g_icons.end())
            return FALSE;
        Apply(*lpData, found->second);
        Show(key.first, key.second, found->second);
        return TRUE;
    case NIM_DELETE:
        if (found == g_icons.end())
            return FALSE;
        display::Current().RemoveTrayIcon(key.first, key.second);
        if (found->second.icon)
            DestroyIcon(found->second.icon);
        g_icons.erase(found);
        return TRUE;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}
