#pragma once
// The data behind an HMENU: its items in order. Menus live in a process-wide table, so a
// destroyed or made-up handle is recognised instead of followed; every menu call holds the
// table's lock for its duration.

#include "platform/user/MenuTypes.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::user {

// Deeper than any real menu; it stops a menu that was made its own submenu from looping.
constexpr int kMaxMenuDepth = 32;

struct MenuItem {
    UINT type = MFT_STRING; // MFT_* bits; a submenu makes it a popup item
    UINT state = 0;         // MFS_* bits
    UINT id = 0;
    HMENU submenu = nullptr;
    std::wstring text;
    ULONG_PTR data = 0;
    HBITMAP bitmap = nullptr;
    HBITMAP checkedBitmap = nullptr;
    HBITMAP uncheckedBitmap = nullptr;

    bool IsString() const { return (type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)) == 0; }
};

class Menu {
public:
    explicit Menu(bool popup) : m_popup(popup) {}
    bool IsPopup() const { return m_popup; }
    std::vector<MenuItem>& Items() { return m_items; }
    const std::vector<MenuItem>& Items() const { return m_items; }

private:
    bool m_popup;
    std::vector<MenuItem> m_items;
};

// Where an item lives: the menu that holds it (maybe a submenu of the one searched) and its index.
struct MenuItemRef {
    Menu* menu;
    size_t index;
    MenuItem& Item() const { return menu->Items()[index]; }
};

class MenuTable {
public:
    static std::unique_lock<std::recursive_mutex> Lock();
    static HMENU Create(bool popup);
    // Null, with ERROR_INVALID_MENU_HANDLE set, when the handle names no menu.
    static Menu* Get(HMENU handle);
    // Destroys the menu and, depth first, every submenu it still holds.
    static bool Destroy(HMENU handle);
    // By position in `menu` (MF_BYPOSITION), or by command (MF_BYCOMMAND) searching submenus
    // depth first: a popup's submenu is searched before the popup's own id is compared.
    static std::optional<MenuItemRef> Find(Menu& menu, UINT item, UINT flags);

private:
    static std::optional<MenuItemRef> FindCommand(Menu& menu, UINT id, int depth);
};

} // namespace platform::user
