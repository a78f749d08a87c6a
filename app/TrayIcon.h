#pragma once
// The notification-area icon of a top-level window, and the tray behaviour it gives that window: a
// click on the icon shows or hides the window, a right click opens the icon's menu and posts the
// chosen command to the window, and, by the style bits below, minimising or closing hides the
// window instead. The functions keep no state of their own: all of it lives in properties of the
// window served ("#TrayIconID#", "#TrayIconStyle#", "#TrayIconNotifyMsg#", "#TrayIconOldWndProc#",
// "#TrayIconMenuHandle#"), whose procedure TrayIconWindowProc replaces while it is served.
// User-interface thread only.

#include "platform/base/WinTypes.h"

// Style bits of TrayIconAdd.
constexpr UINT TRAYICON_HIDEMINIMIZED = 0x01;  // a minimised window hides when deactivated
constexpr UINT TRAYICON_CLOSEMINIMIZES = 0x02; // closing minimises, bar Alt+F4 and the system menu
constexpr UINT TRAYICON_TIPFROMTITLE = 0x04;   // the tip follows the window's title
constexpr UINT TRAYICON_ICONFROMWINDOW = 0x08; // the icon follows the window's icon
constexpr UINT TRAYICON_LEFTDBLCLK = 0x10;     // a left double click, not a press, toggles the window
constexpr UINT TRAYICON_RIGHTDBLCLK = 0x20;    // a right double click, not a release, opens the menu
constexpr UINT TRAYICON_STARTMINIMIZED = 0x40; // minimised at the process's first activation
constexpr UINT TRAYICON_KEEPMENU = 0x80;       // the menu stays when the icon goes

// Puts the icon (null: the window's own, its class's, else the system's application icon) with the
// tip (null: the window's title; cut to 63 characters) in the notification area and subclasses the
// window. TRUE when the icon is in place, also when the window was served already. FALSE for an
// invalid window, an id of 0, a window whose procedure another owner replaced, or when the icon
// could not be added: the window is then left as it was, so it never hides out of reach.
BOOL TrayIconAdd(HWND hWnd, UINT style, UINT id, LPCWSTR tip, HICON icon);
// Appends an item with the command id (a separator for 0) to the icon's menu, made on first use.
// FALSE unless the window is served.
BOOL TrayIconAppendMenu(HWND hWnd, UINT id, LPCWSTR text);
// Takes the icon away and gives the window its own procedure back. FALSE unless the window is
// served and still runs TrayIconWindowProc.
BOOL TrayIconRemove(HWND hWnd);
// The procedure of a served window: the icon's clicks and the style's behaviour; the rest, and
// everything once the window is no longer served, goes to the window's own procedure.
LRESULT TrayIconWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
