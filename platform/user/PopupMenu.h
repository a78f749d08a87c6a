#pragma once
// Popup menus shown and tracked in a modal loop of their own, in windows of class "#32768". The
// owner hears, in order: WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP (again for each submenu
// opened), WM_MENUSELECT as the selection moves, WM_ENTERIDLE (MSGF_MENU, the popup window) when
// the loop has nothing to do, WM_UNINITMENUPOPUP as each popup closes, WM_MENUSELECT with 0xFFFF
// and no menu, WM_EXITMENULOOP; then the chosen command arrives as a posted WM_COMMAND, unless
// TPM_RETURNCMD returns it instead. TPM_NONOTIFY keeps all of them from the owner.
//
// Keys: Up and Down move the selection, Right opens a submenu, Left and Escape close one, Enter
// or an item's mnemonic chooses it, Alt or F10 ends the menu. Mouse messages at a popup window
// (client coordinates) move the selection and choose on button up (the right button too with
// TPM_RIGHTBUTTON); a button pressed anywhere else ends the menu.

#include "platform/user/MenuTypes.h"

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_HORIZONTAL = 0x0000;
constexpr UINT TPM_VERTICAL = 0x0040;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// WM_SYSCOMMAND.
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_MOUSEMENU = 0xF090;

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};
using LPTPMPARAMS = TPMPARAMS*;

// The popup lies at (x, y) as the alignment flags say, moved to stay inside the work area of the
// monitor it is on. With TPM_RETURNCMD the result is the chosen command (0 for none); otherwise
// nonzero when the menu was shown. Fails with ERROR_POPUP_ALREADY_ACTIVE while the thread tracks
// another menu.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
// lptpm's rcExclude is accepted and not avoided.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm);
// Ends the thread's menu as if Escape had closed every popup.
BOOL EndMenu();
