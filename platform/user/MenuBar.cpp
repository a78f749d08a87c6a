/*
 * Lays out, draws and hit-tests a window's menu bar, and answers the API calls on it. Nothing
 * about the layout is cached: drawing, item rectangles and hit tests each measure the items again
 * through BarRows, so they agree as long as the menu and its font settings do not change. Layout
 * starts from the frame computed by LayoutNonClient, to which PlaceMenuBar adds the bar. Item
 * positions are then relative to the bar, next in window coordinates, and in screen coordinates
 * only in the API calls at the end. The menu handle lives in the window's id field, read by
 * WindowMenu and written by SetMenu.
 */
#include "platform/user/MenuBar.h"

#include "platform/base/TextCodec.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/LastError.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTable.h"
#include "platform/user/PaintApi.h"
#include "platform/user/PopupMenuTracker.h"
#include "platform/user/SystemSettings.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

#include <algorithm>

namespace platform::user {
namespace {

// Space on either side of an item's text.
constexpr int kBarItemPadding = 6;

// A copy of what the bar needs from an item, usable after the menu table's lock is released.
struct BarItem {
    std::wstring text;
    UINT state = 0;
};

// Items without text stay in the list with an empty string, so an index here is also the item's
// position in the menu. An unknown handle gives an empty list.
std::vector<BarItem> ReadBarItems(HMENU menu) {
    auto lock = MenuTable::Lock();
    std::vector<BarItem> items;
    if (const Menu* m = MenuTable::Get(menu)) {
        for (const MenuItem& item : m->Items()) {
            items.push_back(BarItem{item.IsString() ? item.text : std::wstring(), item.state});
        }
    }
    return items;
}

// A DC with the menu font selected, for measuring and drawing; it restores the DC when done.
class MenuFont {
public:
    explicit MenuFont(HDC dc) : m_dc(dc) {
        const NONCLIENTMETRICSW metrics = NonClientMetrics();
        m_font = CreateFontIndirectW(&metrics.lfMenuFont);
        m_previous = SelectObject(dc, m_font);
    }
    // The old font goes back first, because a GDI object must not be deleted while it is selected
    // into a DC.
    ~MenuFont() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_font);
    }
    MenuFont(const MenuFont&) = delete;
    MenuFont& operator=(const MenuFont&) = delete;

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous;
};

int TextWidth(HDC dc, const std::wstring& text) {
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT only sizes the rectangle and draws nothing. Without DT_NOPREFIX a single '&' is
    // taken as the underline mark and adds no width, just as when the item is drawn.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

std::vector<RECT> BarRows(HMENU menu, int barWidth) {
    std::vector<int> widths;
    for (const BarItem& item : ReadBarItems(menu)) {
        widths.push_back(MenuBarItemWidth(item.text));
    }
    return LayoutMenuBarRows(widths, barWidth, GetSystemMetrics(SM_CYMENU));
}

RECT Offset(RECT r, const RECT& by) {
    OffsetRect(&r, by.left, by.top);
    return r;
}

} // namespace

// Goes left to right and starts a new row when the next item would cross the right edge. Widths
// 50, 60 and 40 on a bar 120 wide with rows of 20 give x ranges 0-50 and 50-110 on the first row;
// 110 + 40 is too much, so the third item gets 0-40 at y 20.
std::vector<RECT> LayoutMenuBarRows(const std::vector<int>& widths, int barWidth, int rowHeight) {
    std::vector<RECT> rects;
    int x = 0;
    int y = 0;
    for (const int width : widths) {
        // Without the x > 0 test, a first item wider than the bar would leave an empty row above
        // it.
        if (x > 0 && x + width > barWidth) {
            x = 0;
            y += rowHeight;
        }
        rects.push_back(RECT{x, y, x + width, y + rowHeight});
        x += width;
    }
    return rects;
}

int MenuBarItemWidth(const std::wstring& text) {
    const HDC dc = CreateCompatibleDC(nullptr);
    int width = 0;
    {
        // The inner scope makes MenuFont restore the DC before DeleteDC destroys it.
        MenuFont font(dc);
        width = TextWidth(dc, text);
    }
    DeleteDC(dc);
    return width + 2 * kBarItemPadding;
}

// "A && B&c" gives 'c': the doubled '&' stands for a literal one and is skipped as a pair. An '&'
// at the very end has no character after it and is ignored.
wchar_t MenuMnemonic(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'&') {
            if (text[i + 1] != L'&') {
                return text::ToLower(text[i + 1]);
            }
            ++i;
        }
    }
    return 0;
}

HMENU WindowMenu(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hwnd);
    // The id field holds a menu only for windows without WS_CHILD; for a child it is not a menu
    // handle, so it must not be cast to one.
    return w != nullptr && (w->style & WS_CHILD) == 0 ? reinterpret_cast<HMENU>(w->id) : nullptr;
}

// Expects a layout fresh from LayoutNonClient, as a second call would move everything down again.
// With border 4, width 200, an edge from 30 to 150 and two rows of 20, the bar becomes 4, 30, 196,
// 70 and the client top moves down by 40.
void PlaceMenuBar(NonClientLayout& layout, HMENU menu, int windowWidth) {
    if (menu == nullptr) {
        return;
    }
    const int barWidth = windowWidth - 2 * layout.border;
    const std::vector<RECT> rows = BarRows(menu, barWidth);
    const int rowHeight = GetSystemMetrics(SM_CYMENU);
    // A menu with no items still takes up one row.
    const int height = rows.empty() ? rowHeight : static_cast<int>(rows.back().bottom);
    const int top = layout.edge.top;
    // In a window too short for all rows the bar is cut at the edge's bottom, and max keeps its
    // height from going negative.
    const int bottom = std::max(top, static_cast<int>(layout.edge.bottom));
    layout.menuBar = RECT{layout.border, top, layout.border + barWidth, std::min(top + height, bottom)};
    const int shift = layout.menuBar.bottom - top;
    for (RECT* r : {&layout.edge, &layout.client, &layout.vScroll}) {
        // An empty edge or scroll bar stays as it is, but the client area moves even when empty.
        // Its top stops at its bottom, so no rectangle turns inside out.
        if (!IsRectEmpty(r) || r == &layout.client) {
            r->top = std::min(r->top + shift, r->bottom);
        }
    }
}

void DrawMenuBarItems(HDC dc, const NonClientLayout& layout, HMENU menu) {
    if (menu == nullptr || IsRectEmpty(&layout.menuBar)) {
        return;
    }
    FillRect(dc, &layout.menuBar, GetSysColorBrush(COLOR_MENU));
    const std::vector<BarItem> items = ReadBarItems(menu);
    const std::vector<RECT> rows = BarRows(menu, layout.menuBar.right - layout.menuBar.left);
    MenuFont font(dc);
    SetBkMode(dc, TRANSPARENT);
    // The items and their rectangles come from two separate reads of the menu, so the loop stops
    // at the shorter list.
    for (size_t i = 0; i < items.size() && i < rows.size(); ++i) {
        RECT box = Offset(rows[i], layout.menuBar);
        // Tops never decrease from item to item, so once one lies below a cut-off bar the rest do
        // too.
        if (box.top >= layout.menuBar.bottom) {
            break;
        }
        if ((items[i].state & MFS_HILITE) != 0) {
            DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
            // Moving the box by one pixel shifts the text as well, which makes the item look
            // pressed.
            OffsetRect(&box, 1, 1);
        }
        const bool grayed = (items[i].state & MF_GRAYED) != 0;
        SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        DrawTextW(dc, items[i].text.c_str(), static_cast<int>(items[i].text.size()), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

RECT MenuBarItemRect(const NonClientLayout& layout, HMENU menu, int index) {
    const std::vector<RECT> rows = BarRows(menu, layout.menuBar.right - layout.menuBar.left);
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        return RECT{};
    }
    RECT r = Offset(rows[static_cast<size_t>(index)], layout.menuBar);
    // An item on a partly visible row is cut at the bar's bottom; one wholly below it comes back
    // empty.
    r.bottom = std::min(r.bottom, layout.menuBar.bottom);
    return r.top < r.bottom ? r : RECT{};
}

int MenuBarItemAt(const NonClientLayout& layout, HMENU menu, POINT pt) {
    // This test also rules out items on rows that were cut off, since BarRows still returns their
    // rectangles.
    if (!PtInRect(&layout.menuBar, pt)) {
        return -1;
    }
    const std::vector<RECT> rows = BarRows(menu, layout.menuBar.right - layout.menuBar.left);
    for (size_t i = 0; i < rows.size(); ++i) {
        const RECT r = Offset(rows[i], layout.menuBar);
        if (PtInRect(&r, pt)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace platform::user

using platform::user::WindowManager;

namespace {

// Asks the window to lay out its frame again, which repaints it.
void RefreshFrame(HWND hwnd) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The window's layout with its bar, in window coordinates.
platform::user::NonClientLayout BarLayout(HWND hwnd, HMENU menu) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int width = window.right - window.left;
    // The layout uses the window's own top-left corner as origin, so only its size goes in, and
    // callers add or subtract the window's screen position themselves.
    platform::user::NonClientLayout layout = platform::user::LayoutNonClient(
        static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)),
        static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), width, window.bottom - window.top);
    platform::user::PlaceMenuBar(layout, menu, width);
    return layout;
}

} // namespace

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
    if (hMenu != nullptr && !IsMenu(hMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        platform::user::Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return FALSE;
        }
        if ((w->style & WS_CHILD) != 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // A null menu is allowed and takes the bar away. The lock ends with this block, before
        // RefreshFrame calls into the window.
        w->id = reinterpret_cast<LONG_PTR>(hMenu);
    }
    RefreshFrame(hWnd);
    return TRUE;
}

HMENU GetMenu(HWND hWnd) {
    return platform::user::WindowMenu(hWnd);
}

BOOL DrawMenuBar(HWND hWnd) {
    if (!IsWindow(hWnd)) {
        return FALSE;
    }
    RefreshFrame(hWnd);
    return TRUE;
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem) {
    if (lprcItem == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An open popup is found by its menu alone, whatever window is named.
    if (const auto* tracker = platform::user::PopupMenuTracker::Current(); tracker != nullptr) {
        // An empty rectangle means the open popup has no such item, and the search goes on to the
        // window's bar.
        if (const RECT r = tracker->ItemScreenRect(hMenu, static_cast<int>(uItem)); !IsRectEmpty(&r)) {
            *lprcItem = r;
            return TRUE;
        }
    }
    if (hWnd == nullptr || hMenu != GetMenu(hWnd)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An index too large for an int, such as 0xFFFFFFFF, turns negative here and yields an empty
    // rectangle, so the call returns FALSE.
    RECT r = platform::user::MenuBarItemRect(BarLayout(hWnd, hMenu), hMenu, static_cast<int>(uItem));
    if (IsRectEmpty(&r)) {
        return FALSE;
    }
    RECT window{};
    GetWindowRect(hWnd, &window);
    OffsetRect(&r, window.left, window.top);
    *lprcItem = r;
    return TRUE;
}

int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen) {
    if (hWnd == nullptr || hMenu != GetMenu(hWnd)) {
        return -1;
    }
    RECT window{};
    GetWindowRect(hWnd, &window);
    // For a window at 100, 50 the screen point 130, 75 becomes 30, 25.
    const POINT pt{ptScreen.x - window.left, ptScreen.y - window.top};
    return platform::user::MenuBarItemAt(BarLayout(hWnd, hMenu), hMenu, pt);
}

BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite) {
    {
        auto lock = platform::user::MenuTable::Lock();
        platform::user::Menu* menu = platform::user::MenuTable::Get(hMenu);
        if (menu == nullptr) {
            return FALSE;
        }
        const auto ref = platform::user::MenuTable::Find(*menu, uIDHiliteItem, uHilite & MF_BYPOSITION);
        if (!ref) {
            return FALSE;
        }
        // This refers to the item inside the menu table, so it may be used only while the lock is
        // held.
        UINT& state = ref->Item().state;
        // MF_UNHILITE is zero and cannot be tested for, so a call without MF_HILITE clears the
        // highlight.
        state = (uHilite & MF_HILITE) != 0 ? (state | MFS_HILITE) : (state & ~MFS_HILITE);
    }
    // The state changes for whichever menu was given, but the frame is repainted only if that menu
    // is this window's bar.
    if (GetMenu(hWnd) == hMenu) {
        RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    return TRUE;
}
