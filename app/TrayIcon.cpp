/*
 * Gives a window a notification-area icon by subclassing it: adding puts up the icon, records the
 * id, style, callback message and former procedure as window properties, then swaps in
 * TrayIconWindowProc. That procedure reads the properties back as messages arrive, routes the
 * icon's mouse messages to OnIconMessage, applies the style bits to activation, title, icon and
 * close messages, and hands what it does not consume to PassOn. Removal and WM_DESTROY share
 * TakeIconAway, which clears the properties, so the former procedure has to be read before it
 * runs. Only g_bFirstActivation is shared by the whole process.
 */
#include "app/TrayIcon.h"

#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/shell/ShellApi.h"
#include "platform/user/Focus.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MouseApi.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

// Doubles as the mark of a served window: the functions below test for it before they trust the
// other properties.
constexpr LPCWSTR kPropId = L"#TrayIconID#";
constexpr LPCWSTR kPropStyle = L"#TrayIconStyle#";
constexpr LPCWSTR kPropNotifyMsg = L"#TrayIconNotifyMsg#";
constexpr LPCWSTR kPropOldWndProc = L"#TrayIconOldWndProc#";
constexpr LPCWSTR kPropMenu = L"#TrayIconMenuHandle#";
// Every property a served window may carry, which the icon's removal clears.
constexpr LPCWSTR kAllProps[] = {kPropId,
                                 kPropStyle,
                                 kPropNotifyMsg,
                                 kPropOldWndProc,
                                 kPropMenu,
                                 L"#TrayIconMenuMessage#",
                                 L"#TrayIconHideFlag#"};
// Counted without the terminating zero, so a buffer size is one more, 64.
constexpr size_t kMaxTip = 63;

// The process's first activation of a served window has not come yet.
bool g_bFirstActivation = true;

// An absent property reads as null or 0, so a stored 0 cannot be told from none; a style of 0
// loses nothing by that.
template <typename T> T Prop(HWND hWnd, LPCWSTR name) {
    return reinterpret_cast<T>(::GetPropW(hWnd, name));
}

template <typename T> void SetProp(HWND hWnd, LPCWSTR name, T value) {
    ::SetPropW(hWnd, name, reinterpret_cast<HANDLE>(value));
}

UINT Style(HWND hWnd) {
    return static_cast<UINT>(Prop<UINT_PTR>(hWnd, kPropStyle));
}

WNDPROC OldWndProc(HWND hWnd) {
    return Prop<WNDPROC>(hWnd, kPropOldWndProc);
}

// The icon's data for a change: the window, its id and the flags.
NOTIFYICONDATAW IconData(HWND hWnd, UINT flags) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = hWnd;
    // The shell finds an icon by its window and id together, so this must run while the id
    // property is still set.
    data.uID = Prop<UINT_PTR>(hWnd, kPropId);
    data.uFlags = flags;
    return data;
}

void CopyTip(NOTIFYICONDATAW& data, LPCWSTR tip) {
    // A tip of 70 characters keeps its first 63, and the zero goes to index 63.
    const size_t length = std::min(std::wcslen(tip), kMaxTip);
    std::copy_n(tip, length, data.szTip);
    data.szTip[length] = L'\0';
}

void ModifyTip(HWND hWnd, LPCWSTR tip) {
    NOTIFYICONDATAW data = IconData(hWnd, NIF_TIP);
    CopyTip(data, tip);
    ::Shell_NotifyIconW(NIM_MODIFY, &data);
}

void ModifyIcon(HWND hWnd, HICON icon) {
    NOTIFYICONDATAW data = IconData(hWnd, NIF_ICON);
    data.hIcon = icon;
    ::Shell_NotifyIconW(NIM_MODIFY, &data);
}

// The first handle that is not null wins, from the window's small icon to the system's. The window
// or its class keeps owning what it lent, so nothing here destroys it.
HICON WindowIcon(HWND hWnd) {
    if (auto icon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0)))
        return icon;
    if (auto icon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0)))
        return icon;
    if (auto icon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM)))
        return icon;
    if (auto icon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON)))
        return icon;
    return ::LoadIconW(nullptr, IDI_APPLICATION);
}

// The icon leaves the notification area, its menu goes unless the style keeps it, and the window
// loses every property of its service.
void TakeIconAway(HWND hWnd) {
    NOTIFYICONDATAW data = IconData(hWnd, 0);
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    // The menu and the style are both read from properties, so this comes before the loop that
    // clears them.
    if (HMENU menu = Prop<HMENU>(hWnd, kPropMenu); menu != nullptr && (Style(hWnd) & TRAYICON_KEEPMENU) == 0)
        ::DestroyMenu(menu);
    for (LPCWSTR name : kAllProps)
        ::RemovePropW(hWnd, name);
}

// Minimised without taking the activation, and told so, as a deactivation would tell it.
void MinimizeQuietly(HWND hWnd) {
    ::ShowWindow(hWnd, SW_SHOWMINNOACTIVE);
    ::PostMessageW(hWnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE), 0);
}

void ToggleWindow(HWND hWnd) {
    // A minimised window still counts as visible, so a click on the icon hides it rather than
    // restoring it.
    if (!::IsWindowVisible(hWnd)) {
        ::ShowWindow(hWnd, SW_SHOWMINNOACTIVE);
        ::ShowWindow(hWnd, SW_RESTORE);
        ::SetForegroundWindow(hWnd);
    } else {
        ::ShowWindow(hWnd, SW_SHOWMINNOACTIVE);
        ::ShowWindow(hWnd, SW_HIDE);
    }
}

// The icon's menu at the cursor. Its owner is a hidden window of its own, in front while the menu
// shows, so that a click anywhere else closes the menu; the choice (0 for none) is posted to the
// window served.
void ShowMenu(HWND hWnd) {
    const HMENU menu = Prop<HMENU>(hWnd, kPropMenu);
    if (menu == nullptr)
        return;
    POINT pt{};
    ::GetCursorPos(&pt);
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(hWnd, GWLP_HINSTANCE));
    const HWND hBase = ::CreateWindowExW(0, L"STATIC", L"HideTrayMenuBase", WS_CHILD, 0, 0, 100, 100,
                                         ::GetDesktopWindow(), nullptr, instance, nullptr);
    ::SetForegroundWindow(hBase);
    // TPM_RETURNCMD holds the call until the menu closes and returns the chosen id; with
    // TPM_NONOTIFY the helper window hears nothing of it, so the post below is the only way the
    // choice reaches the served window.
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, 0, hBase, nullptr));
    ::SetForegroundWindow(hBase);
    ::DestroyWindow(hBase);
    ::PostMessageW(hWnd, WM_COMMAND, command, 0);
}

void OnIconMessage(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    if (static_cast<UINT>(wParam) != Prop<UINT_PTR>(hWnd, kPropId))
        return;
    const UINT style = Style(hWnd);
    const auto mouse = static_cast<UINT>(lParam);
    // A double click arrives as press, release, double click, release, so whichever of the two
    // messages the style picks, it toggles the window once.
    if (mouse == ((style & TRAYICON_LEFTDBLCLK) != 0 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN))
        ToggleWindow(hWnd);
    else if (mouse == ((style & TRAYICON_RIGHTDBLCLK) != 0 ? WM_RBUTTONDBLCLK : WM_RBUTTONUP))
        ShowMenu(hWnd);
}

// Whether the point of a close command lies in the window's top-right fifth, where its close box is.
bool InCloseCorner(HWND hWnd, LPARAM lParam) {
    RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // Four fifths, rounded up, are cut from the left and from the bottom. For a window 1000 wide
    // and 500 high that is 800 and 400, which leaves a corner of 200 by 100.
    rect.left += (4 * width + 4) / 5;
    rect.bottom -= (4 * height + 4) / 5;
    // The point is in screen coordinates, as the window's rectangle is, and is read as signed
    // because a monitor left of or above the main one has negative ones.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return ::PtInRect(&rect, pt) != FALSE;
}

LRESULT PassOn(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC oldProc = OldWndProc(hWnd);
    return oldProc != nullptr ? ::CallWindowProcW(oldProc, hWnd, message, wParam, lParam)
                              : ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

BOOL TrayIconAdd(HWND hWnd, UINT style, UINT id, LPCWSTR tip, HICON icon) {
    // An id of 0 would be stored as a null property and read back as a window not served.
    if (!::IsWindow(hWnd) || id == 0)
        return FALSE;
    // A second call changes nothing: its style, id, tip and icon are ignored.
    if (::GetPropW(hWnd, kPropId) != nullptr)
        return TRUE;
    if (::GetPropW(hWnd, kPropOldWndProc) != nullptr)
        return FALSE;

    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = hWnd;
    data.uID = id;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.hIcon = icon != nullptr ? icon : WindowIcon(hWnd);
    if (tip != nullptr) {
        CopyTip(data, tip);
    } else {
        ::GetWindowTextW(hWnd, data.szTip, static_cast<int>(kMaxTip + 1));
    }
    // The system gives out registered messages from 0xC000 up, clear of the WM_USER and WM_APP
    // numbers a window may use for itself.
    data.uCallbackMessage = ::RegisterWindowMessageW(L"TrayIconWindowMsg");
    if (data.uCallbackMessage == 0)
        return FALSE;
    // Without an icon the window keeps its own behaviour: hidden, it could never be brought back.
    if (!::Shell_NotifyIconW(NIM_ADD, &data))
        return FALSE;

    // Written only once the icon is up, so the failure returns above leave no property behind.
    SetProp(hWnd, kPropId, static_cast<UINT_PTR>(id));
    SetProp(hWnd, kPropStyle, static_cast<UINT_PTR>(style));
    SetProp(hWnd, kPropNotifyMsg, static_cast<UINT_PTR>(data.uCallbackMessage));
    // The old procedure is in place before the new one can be called.
    SetProp(hWnd, kPropOldWndProc, ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayIconWindowProc));
    return TRUE;
}

BOOL TrayIconAppendMenu(HWND hWnd, UINT id, LPCWSTR text) {
    if (!::IsWindow(hWnd) || ::GetPropW(hWnd, kPropId) == nullptr)
        return FALSE;
    HMENU menu = Prop<HMENU>(hWnd, kPropMenu);
    if (menu == nullptr) {
        menu = ::CreatePopupMenu();
        if (menu == nullptr)
            return FALSE;
        // The property is what ties the menu to the window: ShowMenu and TakeIconAway find it
        // there.
        SetProp(hWnd, kPropMenu, menu);
    }
    return id == 0 ? ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) : ::AppendMenuW(menu, MF_STRING, id, text);
}

BOOL TrayIconRemove(HWND hWnd) {
    // If someone else has subclassed the window since, putting the old procedure back would cut
    // theirs out of the chain, so the removal is refused.
    if (!::IsWindow(hWnd) ||
        ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&TrayIconWindowProc))
        return FALSE;
    const WNDPROC oldProc = OldWndProc(hWnd);
    if (oldProc == nullptr || ::GetPropW(hWnd, kPropId) == nullptr)
        return FALSE;
    TakeIconAway(hWnd);
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
    return TRUE;
}

LRESULT TrayIconWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (::GetPropW(hWnd, kPropId) == nullptr)
        return PassOn(hWnd, message, wParam, lParam);
    const UINT style = Style(hWnd);

    // The number is known only at run time, so it cannot be a case of the switch.
    if (message == Prop<UINT_PTR>(hWnd, kPropNotifyMsg)) {
        OnIconMessage(hWnd, wParam, lParam);
        return 0;
    }
    switch (message) {
    case WM_DESTROY: {
        // The window's own procedure takes the rest of its destruction (WM_NCDESTROY included),
        // which the framework's windows need to let go of their objects.
        const WNDPROC oldProc = OldWndProc(hWnd);
        TakeIconAway(hWnd);
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
        // Called through the local copy, since PassOn would no longer find the property.
        return ::CallWindowProcW(oldProc, hWnd, message, wParam, lParam);
    }
    case WM_ACTIVATE:
        // The exchange comes first so that the first WM_ACTIVATE of any served window uses up the
        // flag, whether or not that window's style asks for a minimised start.
        if (std::exchange(g_bFirstActivation, false) && (style & TRAYICON_STARTMINIMIZED) != 0)
            MinimizeQuietly(hWnd);
        // Also catches the window just minimised above, and the WM_ACTIVATE that MinimizeQuietly
        // posts, which is how closing ends in hiding when both bits are set.
        if ((style & TRAYICON_HIDEMINIMIZED) != 0 && ::IsIconic(hWnd))
            ::ShowWindow(hWnd, SW_HIDE);
        break;
    case WM_SETTEXT:
        if ((style & TRAYICON_TIPFROMTITLE) != 0 && lParam != 0)
            ModifyTip(hWnd, reinterpret_cast<LPCWSTR>(lParam));
        break;
    case WM_CLOSE:
        if ((style & TRAYICON_CLOSEMINIMIZES) != 0) {
            MinimizeQuietly(hWnd);
            return 0;
        }
        break;
    case WM_SETICON:
        if ((style & TRAYICON_ICONFROMWINDOW) != 0 && lParam != 0) {
            auto icon = reinterpret_cast<HICON>(lParam);
            // A big icon would have to be shrunk, so the class's small one is preferred when there
            // is one.
            if (wParam == ICON_BIG) {
                if (auto classIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM)))
                    icon = classIcon;
            }
            ModifyIcon(hWnd, icon);
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits for itself, so 0xF063 is masked to 0xF060, SC_CLOSE.
        // Outside the corner the window is destroyed directly, because a WM_CLOSE would only
        // minimise it under this same style bit.
        if ((style & TRAYICON_CLOSEMINIMIZES) != 0 && (wParam & 0xFFF0) == SC_CLOSE) {
            if (InCloseCorner(hWnd, lParam))
                MinimizeQuietly(hWnd);
            else
                ::DestroyWindow(hWnd);
            return 0;
        }
        break;
    default:
        break;
    }
    return PassOn(hWnd, message, wParam, lParam);
}
