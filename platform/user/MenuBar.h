#pragma once
// A top-level window's menu bar: the calls that attach and redraw it, and the pieces of the
// non-client area that lay it out, draw it and find its items. The bar lies between the caption
// and the client area, in rows of SM_CYMENU; items that do not fit on a row wrap to the next.

#include "platform/user/MenuTypes.h"
#include "platform/user/NonClient.h"

#include <string>
#include <vector>

// Fails for a child window or a handle that names no menu. The old menu is left to the caller.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
// Lays the bar out again for changed items and repaints it.
BOOL DrawMenuBar(HWND hWnd);
// The item's rectangle in screen coordinates: on the window's bar, or in a popup open on this thread.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
// The index of the bar item under the screen point, or -1.
int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen);
// Shows the bar item highlighted (MF_HILITE) or not (MF_UNHILITE), by position or command.
BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite);
// The window's own system menu, made on the first call and destroyed with the window: Restore,
// Move, Size, Minimize, Maximize and Close as SC_ commands, enabled as the window's style and
// state allow each time it is asked for (Close keeps what the class or the program made of it).
// Null for a window without WS_SYSMENU. bRevert destroys the window's copy and returns null.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);

namespace platform::user {

// The items' rectangles relative to the bar's top-left corner, for items of the given widths on
// a bar `barWidth` wide. An item wider than the bar gets a row of its own.
std::vector<RECT> LayoutMenuBarRows(const std::vector<int>& widths, int barWidth, int rowHeight);
// How wide an item of that text is on the bar, in the menu font.
int MenuBarItemWidth(const std::wstring& text);

// Lays out the window's bar below the caption and moves what lies below it down by its height.
// Nothing changes for a window without a menu.
void PlaceMenuBar(NonClientLayout& layout, HMENU menu, int windowWidth);
// The window's bar, or null: only top-level windows have one.
HMENU WindowMenu(HWND hwnd);
void DrawMenuBarItems(HDC dc, const NonClientLayout& layout, HMENU menu);
// The item's rectangle in window coordinates; empty when it is not on the bar.
RECT MenuBarItemRect(const NonClientLayout& layout, HMENU menu, int index);
// The index of the item under a point in window coordinates, or -1.
int MenuBarItemAt(const NonClientLayout& layout, HMENU menu, POINT pt);

// The character after a single '&' in an item's text, lowered; 0 when it has none.
wchar_t MenuMnemonic(const std::wstring& text);

// What DefWindowProcW does to enter the menu bar: Alt pressed and released alone or F10 send
// WM_SYSCOMMAND SC_KEYMENU (Alt with a key sends it with the character), a click on the bar
// (WM_NCLBUTTONDOWN HTMENU) sends SC_MOUSEMENU, and those two track the top-level window's bar.
// Alt+Space and a click on the caption's icon track the system menu instead.
LRESULT DefMenuBarMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the window's system menu below its caption's icon and sends the command chosen.
void TrackSystemMenu(HWND root);

} // namespace platform::user
