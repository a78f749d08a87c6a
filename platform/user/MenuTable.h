#pragma once
// The process-wide table of menus behind HMENU handles, so that a destroyed or made-up handle is
// recognised instead of followed. Every menu call holds the table's lock for its duration.

#include "platform/user/Menu.h"

#include <mutex>
#include <optional>

namespace platform::user {

class MenuTable {
public:
    static std::unique_lock<std::recursive_mutex> Lock();
    // Menu bars and popup menus hold the same data; only showing them tells them apart.
    static HMENU Create();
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
