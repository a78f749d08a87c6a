#pragma once
// The tab control ("SysTabControl32"): a row (or rows) of labelled tabs above a display area,
// one of them selected. Selecting by mouse or keyboard asks the parent first (TCN_SELCHANGING)
// and tells it after (TCN_SELCHANGE); property sheets switch their pages on these.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace platform::controls {

class Tab {
public:
    Tab(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Item {
        std::wstring text;
        int image = -1;
        LPARAM lParam = 0;
        DWORD state = 0;
        RECT rect{}; // in the client area, from Layout
        int row = 0;
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    LRESULT InsertItem(int index, const TCITEMW* item);
    LRESULT DeleteItem(int index);
    LRESULT GetItem(int index, TCITEMW* item) const;
    LRESULT SetItem(int index, const TCITEMW* item);
    void Apply(Item& target, const TCITEMW& source);
    LRESULT AdjustRect(bool larger, RECT* rect) const;
    int HitTest(POINT pt, UINT* flags) const;

    // Places the tabs in rows from the font, the images and the fixed sizes.
    void Layout();
    int TabHeight() const;
    int TabWidth(const Item& item, HDC dc) const;
    int TabsHeight() const { return m_rows * TabHeight(); }
    bool Bottom() const;

    // Selection through the user, asking the parent first; false when it refused.
    bool SelectByUser(int index);
    void OnKeyDown(WPARAM vk);
    LRESULT NotifyCode(UINT code);

    void Paint();
    // Leaves out of the painting the visible windows below the control that lie on the display area.
    void ExcludeWindowsOnArea(HDC dc, const RECT& area) const;
    void DrawTab(HDC dc, const Item& item, bool selected) const;

    HWND m_hwnd;
    std::vector<Item> m_items;
    int m_selected = -1;
    int m_focus = -1;
    int m_rows = 1;
    SIZE m_fixed{}; // TCM_SETITEMSIZE; 0 means from the content
    SIZE m_padding{6, 3};
    HFONT m_font = nullptr;
    HIMAGELIST m_images = nullptr;
};

} // namespace platform::controls
