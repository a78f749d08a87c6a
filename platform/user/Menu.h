#pragma once
// The data behind an HMENU: its items in order.

#include "platform/user/MenuTypes.h"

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
    std::vector<MenuItem>& Items() { return m_items; }
    const std::vector<MenuItem>& Items() const { return m_items; }

private:
    std::vector<MenuItem> m_items;
};

// Where an item lives: the menu that holds it (maybe a submenu of the one searched) and its index.
struct MenuItemRef {
    Menu* menu;
    size_t index;
    MenuItem& Item() const { return menu->Items()[index]; }
};

} // namespace platform::user
