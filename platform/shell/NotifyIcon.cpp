// Notification icons: the shell keeps each window's icons (their callback message, a copy of the
// picture, the tip) and has the display in use show them; a click comes back as the icon's
// callback message posted to its window.

#include "platform/shell/ShellApi.h"

#include "platform/base/WinError.h"
#include "platform/display/Display.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/LastError.h"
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

// The icon's picture as the display shows it: its colours, opaque where the mask says so unless
// the icon has an alpha of its own; a monochrome icon in black and white.
std::shared_ptr<const gdi::Surface> Picture(HICON handle) {
    const gdi::IconObject* icon = gdi::IconFrom(handle);
    if (!icon)
        return nullptr;
    const int width = icon->Width(), height = icon->Height();
    std::shared_ptr<gdi::Surface> picture = gdi::Surface::Create(width, height, gdi::PixelFormat::Bgra32);
    if (!picture)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        const BYTE* mask = icon->mask->Row(y);
        BYTE* to = picture->Row(y);
        for (int x = 0; x < width; ++x, to += 4) {
            if (icon->color) {
                std::copy_n(icon->color->Row(y) + 4 * x, 4, to);
                if (!icon->alpha)
                    to[3] = mask[x] ? 0 : 255;
            } else {
                // The lower half of a monochrome icon's mask is its image.
                const BYTE ink = icon->mask->Row(y + height)[x];
                std::fill_n(to, 3, ink);
                to[3] = mask[x] ? 0 : 255;
            }
        }
    }
    return picture;
}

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
    display::TrayIcon icon{hwnd, id, Picture(notification.icon), notification.tip};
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
