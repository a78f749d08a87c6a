#include "platform/user/MenuTable.h"

#include "platform/kernel/LastError.h"

#include <cstdint>
#include <map>
#include <memory>

namespace platform::user {
namespace {

struct State {
    std::recursive_mutex mutex;
    std::map<std::uintptr_t, std::unique_ptr<Menu>> menus;
    // Handles are never reused, so a stale one stays invalid.
    std::uintptr_t next = 0x10000;
};

// The table lives as long as the process, as the system's does: objects with static lifetime (the
// application object and the menus it keeps) destroy their menus while the program exits, after
// every function's own static has gone.
State& TheState() {
    static State* const s_state = new State;
    return *s_state;
}

} // namespace

std::unique_lock<std::recursive_mutex> MenuTable::Lock() {
    return std::unique_lock(TheState().mutex);
}

HMENU MenuTable::Create() {
    State& state = TheState();
    const auto lock = Lock();
    const std::uintptr_t handle = state.next++;
    state.menus.emplace(handle, std::make_unique<Menu>());
    return reinterpret_cast<HMENU>(handle);
}

Menu* MenuTable::Get(HMENU handle) {
    State& state = TheState();
    const auto lock = Lock();
    const auto found = state.menus.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == state.menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return found->second.get();
}

bool MenuTable::Destroy(HMENU handle) {
    State& state = TheState();
    const auto lock = Lock();
    const auto found = state.menus.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == state.menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    // Out of the table first, so that a menu reachable twice is destroyed once.
    const std::unique_ptr<Menu> menu = std::move(found->second);
    state.menus.erase(found);
    for (const MenuItem& item : menu->Items())
        if (item.submenu && state.menus.contains(reinterpret_cast<std::uintptr_t>(item.submenu)))
            Destroy(item.submenu);
    return true;
}

std::optional<MenuItemRef> MenuTable::Find(Menu& menu, UINT item, UINT flags) {
    std::optional<MenuItemRef> found;
    if (flags & MF_BYPOSITION) {
        if (item < menu.Items().size())
            found = MenuItemRef{&menu, item};
    } else {
        found = FindCommand(menu, item, 0);
    }
    if (!found)
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return found;
}

std::optional<MenuItemRef> MenuTable::FindCommand(Menu& menu, UINT id, int depth) {
    if (depth > kMaxMenuDepth)
        return std::nullopt;
    std::vector<MenuItem>& items = menu.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].submenu) {
            const auto lock = Lock();
            const auto sub = TheState().menus.find(reinterpret_cast<std::uintptr_t>(items[i].submenu));
            if (sub != TheState().menus.end())
                if (auto inner = FindCommand(*sub->second, id, depth + 1))
                    return inner;
        }
        if (items[i].id == id)
            return MenuItemRef{&menu, i};
    }
    return std::nullopt;
}

} // namespace platform::user
