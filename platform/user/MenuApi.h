#pragma once
// Menus as data: building, changing and reading HMENUs, and loading them from menu templates.
// Showing and tracking menus come with input. Calls on a destroyed or made-up handle fail with
// ERROR_INVALID_MENU_HANDLE, on a missing item with ERROR_MENU_ITEM_NOT_FOUND. MF_BYCOMMAND
// searches submenus depth first; MF_BYPOSITION counts from 0 in the menu given.

#include "platform/user/MenuTypes.h"

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the submenus too.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);

// MF_POPUP takes the submenu's handle as uIDNewItem and hands it to the menu, which destroys it
// with itself. MF_STRING with a null text makes a separator. A position past the end (or -1)
// appends; MF_BYCOMMAND inserts before the item with that command, wherever it lives.
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL InsertMenuItemW(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOW lpmi);
// Replaces the item; a submenu it held (unless kept by the new item) is destroyed.
BOOL ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
// RemoveMenu keeps the item's submenu alive for the caller; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);

int GetMenuItemCount(HMENU hMenu);
// -1 for a popup item or a position past the end.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Copies the text, cut to cchMax - 1 characters and terminated, and returns the number copied;
// a null lpString returns the text's length.
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags);
// The item's type and state bits; for a popup, the low byte of those (with MF_POPUP) and the
// submenu's item count in the high byte. -1 for a missing item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// cbSize must be sizeof(MENUITEMINFOW). MIIM_STRING (and MIIM_TYPE for text items) with a null
// dwTypeData returns the text's length in cch; otherwise copies at most cch - 1 characters and
// sets cch to the number copied.
BOOL GetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOW lpmii);
BOOL SetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOW lpmii);

// The previous MF_CHECKED (MF_GRAYED | MF_DISABLED) bits, or -1 for a missing item.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// Checks `check` as a radio item and unchecks the others from first to last, which must lie in
// one menu.
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
// -1 when the menu has no default item (or only a disabled one without GMDI_USEDISABLED).
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
// -1 clears the default. By command, only the menu's own items count.
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);

// A menu bar with its popups, from an RT_MENU resource or a standard (version 0) menu template.
// A template that breaks off fails with ERROR_INVALID_DATA and leaves no menu behind.
HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);
HMENU LoadMenuIndirectW(const void* lpMenuTemplate);
