/*
 * Draws the visible items, either itself or by sending WM_DRAWITEM to the owner. Paint walks down
 * from m_top and fills what is left below the last item, while RedrawItem handles a change to one
 * item between paints. Both reach PaintItem, directly or through an invalidated rectangle, and it
 * takes selection, caret, focus and enabled state from the list as they are at that moment, so
 * those must be updated before a redraw is asked for.
 */
#include "platform/controls/ListBox.h"

namespace platform::controls {

void ListBox::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
    // Stays 0 for an empty list, so the fill below covers the whole client area.
    int bottom = 0;
    for (int i = m_top; i < Count() && bottom < client.bottom; ++i) {
        PaintItem(dc, i, ODA_DRAWENTIRE);
        bottom = ItemRect(i).bottom;
    }
    const bool disabled = IsWindowEnabled(m_hwnd) == 0;
    RECT rest{0, bottom, client.right, client.bottom};
    FillRect(dc, &rest, GetSysColorBrush(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    // With no caret item to carry the focus rectangle, it goes where the first item would be.
    if (Count() == 0 && m_focused && !OwnerDraw()) {
        RECT first{0, 0, client.right, m_itemHeight};
        DrawFocusRect(dc, &first);
    }
    EndPaint(m_hwnd, &ps);
}

void ListBox::PaintItem(HDC dc, int index, UINT action) {
    const Item& item = m_items[index];
    const RECT rect = ItemRect(index);
    const bool focus = m_focused && index == m_caret;
    const bool disabled = IsWindowEnabled(m_hwnd) == 0;
    if (OwnerDraw()) {
        // The 0 holds the place of itemState, which is filled in next. The structure lives on the
        // stack, so the message has to be sent, not posted.
        DRAWITEMSTRUCT dis{OwnerType(), OwnerId(), static_cast<UINT>(index), action, 0, OwnerItemWindow(), dc,
                           rect,        item.data};
        dis.itemState =
            (item.selected ? ODS_SELECTED : 0U) | (focus ? ODS_FOCUS : 0U) | (disabled ? ODS_DISABLED : 0U);
        SendMessageW(Owner(), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    const HGDIOBJ oldFont = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    // A disabled list shows no highlight, though the items keep their selected flags; an owner is
    // told of both states and decides for itself.
    const bool selected = item.selected && !disabled;
    FillRect(dc, &rect,
             GetSysColorBrush(selected   ? COLOR_HIGHLIGHT
                              : disabled ? COLOR_BTNFACE
                                         : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected   ? COLOR_HIGHLIGHTTEXT
                                 : disabled ? COLOR_GRAYTEXT
                                            : COLOR_WINDOWTEXT));
    RECT text = rect;
    text.left += 2;
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    // DrawFocusRect inverts pixels, so a second call on the same spot would erase the first. The
    // fill above gives it a fresh background each time.
    if (focus) {
        DrawFocusRect(dc, &rect);
    }
    SelectObject(dc, oldFont);
}

// A change of one item's state draws it at once; an owner-drawn list tells its owner which change
// it was, so it can draw just that.
void ListBox::RedrawItem(int index, UINT action) {
    // An index of -1, which stands for no selection, is simply ignored.
    if (!Valid(index) || IsWindowVisible(m_hwnd) == 0) {
        return;
    }
    RECT client;
    GetClientRect(m_hwnd, &client);
    const RECT rect = ItemRect(index);
    if (rect.bottom <= 0 || rect.top >= client.bottom) {
        return;
    }
    if (!OwnerDraw()) {
        // No erase is needed, since PaintItem fills the whole rectangle, and skipping it avoids
        // flicker.
        InvalidateRect(m_hwnd, &rect, FALSE);
        return;
    }
    // Drawn at once and not by invalidating, because Paint passes ODA_DRAWENTIRE and the owner
    // would not learn which change it was.
    HDC dc = GetDC(m_hwnd);
    PaintItem(dc, index, action);
    ReleaseDC(m_hwnd, dc);
}

} // namespace platform::controls
