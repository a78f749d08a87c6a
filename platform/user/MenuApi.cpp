/*
 * Implements the menu calls on top of MenuTable, which maps handles to menus. Calls that read or
 * change items hold the table's lock, find their place with Locate or InsertionPoint, and then
 * work on the item vector directly. A MenuItemRef is a menu pointer and an index, so it holds good
 * only under that lock and until items are inserted or erased. New content comes either from MF_*
 * flags through ItemFromFlags or from a MENUITEMINFOW through ApplyInfo. DeleteMenu calls IsMenu
 * with the lock held, so the lock has to allow nesting on one thread.
 */
#include "platform/user/MenuApi.h"

#include "platform/kernel/LastError.h"
#include "platform/user/MenuTable.h"

#include <algorithm>
#include <cwchar>

using platform::user::kMaxMenuDepth;
using platform::user::Menu;
using platform::user::MenuItem;
using platform::user::MenuItemRef;
using platform::user::MenuTable;

namespace {

// These two masks split a single MF_* word into the item's type and state. MF_POPUP and
// MF_BYPOSITION are in neither, so they steer the call but are not stored.
constexpr UINT kTypeFlags = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK |
                            MF_RIGHTJUSTIFY | MFT_RIGHTORDER;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

// An unknown menu and an unknown item both come back as no result.
std::optional<MenuItemRef> Locate(HMENU hMenu, UINT item, UINT flags) {
    Menu* menu = MenuTable::Get(hMenu);
    return menu ? MenuTable::Find(*menu, item, flags) : std::nullopt;
}

// The item that the MF_* flags of InsertMenuW and ModifyMenuW describe.
std::optional<MenuItem> ItemFromFlags(UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    MenuItem item;
    item.type = flags & kTypeFlags;
    item.state = flags & kStateFlags;
    // For a popup this argument is the submenu's handle, so the ID is the low 32 bits of that
    // handle.
    item.id = static_cast<UINT>(idNewItem);
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idNewItem);
        if (!MenuTable::Get(item.submenu))
            return std::nullopt;
    }
    // The meaning of newItem depends on the flags, tested in this order: a bitmap handle, the
    // owner's data, or text. With none of these flags a null pointer makes the item a separator.
    if (flags & MF_BITMAP)
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<LPWSTR>(newItem));
    else if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(newItem);
    else if (!(flags & MF_SEPARATOR) && newItem == nullptr)
        item.type |= MFT_SEPARATOR;
    else if (!(flags & MF_SEPARATOR))
        item.text = newItem;
    return item;
}

// Where a new item goes: the menu and the index before which it is inserted.
std::optional<MenuItemRef> InsertionPoint(HMENU hMenu, UINT position, bool byPosition) {
    Menu* menu = MenuTable::Get(hMenu);
    if (!menu)
        return std::nullopt;
    // A position past the end is cut to the end: 0xFFFFFFFF in a menu of three items becomes index
    // 3, which is how AppendMenuW appends.
    if (byPosition)
        return MenuItemRef{menu, std::min<size_t>(position, menu->Items().size())};
    // Tried before the test for -1, so an item that really has that ID is found and -1 appends
    // only when there is none.
    if (auto found = MenuTable::Find(*menu, position, MF_BYCOMMAND))
        return found;
    if (position == static_cast<UINT>(-1))
        return MenuItemRef{menu, menu->Items().size()};
    return std::nullopt;
}

// The index may equal the item count, which appends. Inserting can move the whole vector, so
// references to its items taken earlier must not be used afterwards.
BOOL Insert(const MenuItemRef& at, MenuItem item) {
    auto& items = at.menu->Items();
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at.index), std::move(item));
    return TRUE;
}

// Copies up to cch - 1 characters and a terminator; returns the number copied.
UINT CopyText(const std::wstring& text, LPWSTR buffer, UINT cch) {
    // Without this test cch - 1 would wrap round to a huge count.
    if (cch == 0)
        return 0;
    const size_t copied = std::min<size_t>(text.size(), cch - 1);
    std::wmemcpy(buffer, text.data(), copied);
    buffer[copied] = L'\0';
    return static_cast<UINT>(copied);
}

bool ValidInfo(LPCMENUITEMINFOW info) {
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// What SetMenuItemInfoW and InsertMenuItemW change, mask by mask.
bool ApplyInfo(MenuItem& item, const MENUITEMINFOW& info) {
    // Checked before anything is written, so a failed call leaves the item as it was. A null
    // handle passes, and takes the submenu off the item.
    if ((info.fMask & MIIM_SUBMENU) && info.hSubMenu && !MenuTable::Get(info.hSubMenu))
        return false;
    // MIIM_TYPE sets type and content together, and the new type decides whether dwTypeData is a
    // bitmap handle or text. Null text becomes an empty string.
    if (info.fMask & MIIM_TYPE) {
        item.type = info.fType;
        if (info.fType & MFT_BITMAP)
            item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
        else if (item.IsString())
            item.text = info.dwTypeData ? info.dwTypeData : L"";
    }
    // MIIM_FTYPE can neither set nor clear the bitmap bit: a bitmap item (0x004) given
    // MFT_SEPARATOR (0x800) ends up as 0x804.
    if (info.fMask & MIIM_FTYPE)
        item.type = (info.fType & ~MFT_BITMAP) | (item.type & MFT_BITMAP);
    if (info.fMask & MIIM_STRING)
        item.text = info.dwTypeData ? info.dwTypeData : L"";
    if (info.fMask & MIIM_STATE)
        item.state = info.fState;
    if (info.fMask & MIIM_ID)
        item.id = info.wID;
    if (info.fMask & MIIM_SUBMENU)
        item.submenu = info.hSubMenu;
    if (info.fMask & MIIM_CHECKMARKS) {
        item.checkedBitmap = info.hbmpChecked;
        item.uncheckedBitmap = info.hbmpUnchecked;
    }
    if (info.fMask & MIIM_DATA)
        item.data = info.dwItemData;
    if (info.fMask & MIIM_BITMAP)
        item.bitmap = info.hbmpItem;
    return true;
}

// Finds the default item and, if asked to, follows it down through submenus. The result is -1 for
// a bad menu, for a menu without a default, and beyond the depth limit.
UINT DefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags, int depth) {
    Menu* menu = MenuTable::Get(hMenu);
    if (!menu || depth > kMaxMenuDepth)
        return static_cast<UINT>(-1);
    auto& items = menu->Items();
    const auto found =
        std::find_if(items.begin(), items.end(), [](const MenuItem& i) { return i.state & MFS_DEFAULT; });
    // A disabled default counts as none unless GMDI_USEDISABLED is given.
    if (found == items.end() || ((found->state & MFS_DISABLED) && !(gmdiFlags & GMDI_USEDISABLED)))
        return static_cast<UINT>(-1);
    if (found->submenu && (gmdiFlags & GMDI_GOINTOPOPUPS)) {
        // If the submenu has no usable default, the popup item itself is the answer. A position
        // found inside counts within that submenu, not within the menu first asked about.
        const UINT inner = DefaultItem(found->submenu, fByPos, gmdiFlags, depth + 1);
        if (inner != static_cast<UINT>(-1))
            return inner;
    }
    return fByPos ? static_cast<UINT>(found - items.begin()) : found->id;
}

} // namespace

HMENU CreateMenu() {
    return MenuTable::Create();
}

HMENU CreatePopupMenu() {
    return MenuTable::Create();
}

BOOL DestroyMenu(HMENU hMenu) {
    return MenuTable::Destroy(hMenu);
}

BOOL IsMenu(HMENU hMenu) {
    const auto lock = MenuTable::Lock();
    // The last error is put back, so asking about a bad handle leaves no trace in it.
    const DWORD saved = GetLastError();
    const bool valid = MenuTable::Get(hMenu) != nullptr;
    SetLastError(saved);
    return valid;
}

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    return InsertMenuW(hMenu, static_cast<UINT>(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    const auto lock = MenuTable::Lock();
    const auto at = InsertionPoint(hMenu, uPosition, uFlags & MF_BYPOSITION);
    if (!at)
        return FALSE;
    // Both the place and the new item are settled before the menu is touched, so a bad submenu
    // handle changes nothing.
    auto item = ItemFromFlags(uFlags, uIDNewItem, lpNewItem);
    return item ? Insert(*at, std::move(*item)) : FALSE;
}

BOOL InsertMenuItemW(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOW lpmi) {
    if (!ValidInfo(lpmi))
        return FALSE;
    const auto lock = MenuTable::Lock();
    const auto at = InsertionPoint(hmenu, item, fByPosition);
    if (!at)
        return FALSE;
    // Starts from the defaults, so whatever the mask leaves out stays that of an enabled string
    // item with no text and ID 0.
    MenuItem newItem;
    if (!ApplyInfo(newItem, *lpmi))
        return FALSE;
    return Insert(*at, std::move(newItem));
}

BOOL ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMnu, uPosition, uFlags);
    if (!found)
        return FALSE;
    auto item = ItemFromFlags(uFlags, uIDNewItem, lpNewItem);
    if (!item)
        return FALSE;
    MenuItem& old = found->Item();
    // Kept now because the assignment below overwrites the item.
    const HMENU oldSubmenu = old.submenu;
    // The new item replaces the old one completely, except for the check mark bitmaps and, unless
    // it is owner-drawn, the data value.
    item->data = (uFlags & MF_OWNERDRAW) ? item->data : old.data;
    item->checkedBitmap = old.checkedBitmap;
    item->uncheckedBitmap = old.uncheckedBitmap;
    old = std::move(*item);
    // The replaced submenu goes with its item, but passing the same handle again keeps it alive.
    if (oldSubmenu && oldSubmenu != old.submenu)
        MenuTable::Destroy(oldSubmenu);
    return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMenu, uPosition, uFlags);
    if (!found)
        return FALSE;
    auto& items = found->menu->Items();
    // The submenu of the item is only detached: its handle stays valid, whereas DeleteMenu
    // destroys it.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(found->index));
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMenu, uPosition, uFlags);
    if (!found)
        return FALSE;
    // Read before erasing, since afterwards the same index names the next item or none.
    const HMENU submenu = found->Item().submenu;
    auto& items = found->menu->Items();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(found->index));
    // A submenu that was already destroyed on its own is skipped.
    if (submenu && IsMenu(submenu))
        MenuTable::Destroy(submenu);
    return TRUE;
}

int GetMenuItemCount(HMENU hMenu) {
    const auto lock = MenuTable::Lock();
    Menu* menu = MenuTable::Get(hMenu);
    // An empty menu gives 0, so -1 is left to mean a bad handle.
    return menu ? static_cast<int>(menu->Items().size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // An item that opens a submenu reports -1, just as a missing item does.
    if (!found || found->Item().submenu)
        return static_cast<UINT>(-1);
    return found->Item().id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // Null stands both for a missing item and for one without a submenu.
    return found ? found->Item().submenu : nullptr;
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMenu, uIDItem, flags);
    if (!found)
        return 0;
    const MenuItem& item = found->Item();
    const std::wstring text = item.IsString() ? item.text : std::wstring();
    // A null buffer asks for the length, without the terminator.
    if (lpString == nullptr)
        return static_cast<int>(text.size());
    // A negative cchMax becomes 0 and copies nothing; converted to unsigned directly it would pass
    // for a huge buffer.
    return static_cast<int>(CopyText(text, lpString, static_cast<UINT>(std::max(cchMax, 0))));
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMenu, uId, uFlags);
    if (!found)
        return static_cast<UINT>(-1);
    const MenuItem& item = found->Item();
    if (item.submenu) {
        const Menu* submenu = MenuTable::Get(item.submenu);
        const UINT count = submenu ? static_cast<UINT>(submenu->Items().size()) : 0;
        // The item count goes above the low byte, so a plain popup with three items gives 0x310.
        // The mask keeps higher type and state bits from mixing with the count.
        return (count << 8) | ((item.type | item.state | MF_POPUP) & 0xFF);
    }
    return item.type | item.state;
}

BOOL GetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOW lpmii) {
    if (!ValidInfo(lpmii))
        return FALSE;
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hmenu, item, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found)
        return FALSE;
    const MenuItem& source = found->Item();
    MENUITEMINFOW& info = *lpmii;
    if (info.fMask & (MIIM_TYPE | MIIM_FTYPE))
        info.fType = source.type;
    if (info.fMask & MIIM_STATE)
        info.fState = source.state;
    if (info.fMask & MIIM_ID)
        info.wID = source.id;
    if (info.fMask & MIIM_SUBMENU)
        info.hSubMenu = source.submenu;
    if (info.fMask & MIIM_CHECKMARKS) {
        info.hbmpChecked = source.checkedBitmap;
        info.hbmpUnchecked = source.uncheckedBitmap;
    }
    if (info.fMask & MIIM_DATA)
        info.dwItemData = source.data;
    if (info.fMask & MIIM_BITMAP)
        info.hbmpItem = source.bitmap;
    // For a bitmap item MIIM_TYPE puts the handle itself into dwTypeData, replacing the caller's
    // buffer pointer.
    if ((info.fMask & MIIM_TYPE) && (source.type & MFT_BITMAP)) {
        info.dwTypeData = reinterpret_cast<LPWSTR>(source.bitmap);
    } else if (info.fMask & (MIIM_STRING | MIIM_TYPE)) {
        const std::wstring text = source.IsString() ? source.text : std::wstring();
        // On entry cch is the size of the buffer, on return the number of characters copied. With
        // no buffer it is the full length: "Open" gives 4, and the caller then needs room for 5.
        if (info.dwTypeData == nullptr)
            info.cch = static_cast<UINT>(text.size());
        else
            info.cch = CopyText(text, info.dwTypeData, info.cch);
    }
    return TRUE;
}

BOOL SetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOW lpmii) {
    if (!ValidInfo(lpmii))
        return FALSE;
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hmenu, item, fByPositon ? MF_BYPOSITION : MF_BYCOMMAND);
    return found && ApplyInfo(found->Item(), *lpmii);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMenu, uIDCheckItem, uCheck);
    if (!found)
        return static_cast<DWORD>(-1);
    MenuItem& item = found->Item();
    // uCheck carries both the way to look up the item and the new state. The old state returned is
    // MF_CHECKED or 0, which -1 for a missing item cannot be confused with.
    const DWORD previous = item.state & MF_CHECKED;
    item.state = (item.state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    const auto lock = MenuTable::Lock();
    const auto found = Locate(hMenu, uIDEnableItem, uEnable);
    if (!found)
        return -1;
    MenuItem& item = found->Item();
    const UINT previous = item.state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears them both.
    item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
    const auto lock = MenuTable::Lock();
    const auto from = Locate(hmenu, first, flags);
    const auto to = Locate(hmenu, last, flags);
    // Looked up by ID, the two ends may turn up in different submenus, and a range has to lie
    // within one menu and run forwards.
    if (!from || !to || from->menu != to->menu || from->index > to->index)
        return FALSE;
    const bool byPosition = flags & MF_BYPOSITION;
    auto& items = from->menu->Items();
    for (size_t i = from->index; i <= to->index; ++i) {
        MenuItem& item = items[i];
        // With IDs 100 to 102 and check 101, only the middle item ends up checked. If check is
        // outside the range, all its items are unchecked and the call still succeeds.
        if (byPosition ? i == check : item.id == check) {
            item.type |= MFT_RADIOCHECK;
            item.state |= MFS_CHECKED;
        } else {
            item.state &= ~MFS_CHECKED;
        }
    }
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags) {
    const auto lock = MenuTable::Lock();
    return DefaultItem(hMenu, fByPos, gmdiFlags, 0);
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos) {
    const auto lock = MenuTable::Lock();
    Menu* menu = MenuTable::Get(hMenu);
    if (!menu)
        return FALSE;
    auto& items = menu->Items();
    // With uItem -1 this stays at the end, which the loop below never reaches, so every item loses
    // its default mark.
    auto chosen = items.end();
    if (uItem != static_cast<UINT>(-1)) {
        // Only this menu's own items are considered. The position is tested before an iterator is
        // made from it, and of several items with the same ID the first is taken.
        chosen = fByPos ? (uItem < items.size() ? items.begin() + uItem : items.end())
                        : std::find_if(items.begin(), items.end(),
                                       [&](const MenuItem& i) { return i.id == uItem; });
        if (chosen == items.end()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
    }
    // Going through all items keeps at most one default in the menu.
    for (auto it = items.begin(); it != items.end(); ++it)
        it->state = it == chosen ? it->state | MFS_DEFAULT : it->state & ~MFS_DEFAULT;
    return TRUE;
}
