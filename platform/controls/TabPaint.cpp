/*
 * Draws the tab control in layers: the display area's frame first, then the unselected tabs, then
 * the selected one on top. The rectangles come ready from the items, so the layout has to be up to
 * date before a paint. Paint and DrawTab both ask Bottom() which side the tabs lie on, and the
 * frame and the open side of each tab follow from that answer.
 */
#include "platform/controls/Tab.h"

#include "platform/gdi/Text.h"

namespace platform::controls {

void Tab::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
    RECT area = client;
    // Two rows of 20 pixels push the area in by 42; the extra 2 equal the distance DrawTab extends
    // the selected tab outwards.
    const int tabs = 2 + TabsHeight();
    if (Bottom()) {
        area.bottom -= tabs;
    } else {
        area.top += tabs;
    }
    // Clipping affects only later drawing, so this has to come before the first fill.
    ExcludeWindowsOnArea(dc, area);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &area, EDGE_RAISED, BF_RECT | BF_SOFT);
    HGDIOBJ old = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < Count(); ++i) {
        if (i != m_selected) {
            DrawTab(dc, m_items[i], false);
        }
    }
    // The selected tab last, over its neighbours and the display area's edge.
    if (Valid(m_selected)) {
        DrawTab(dc, m_items[m_selected], true);
    }
    SelectObject(dc, old);
    EndPaint(m_hwnd, &ps);
}

void Tab::ExcludeWindowsOnArea(HDC dc, const RECT& area) const {
    // A property sheet's page lies on the display area below the control in the z-order; painted over,
    // it would vanish whenever the control is drawn again after it.
    for (HWND hwnd = GetWindow(m_hwnd, GW_HWNDNEXT); hwnd != nullptr; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        if (!IsWindowVisible(hwnd)) {
            continue;
        }
        RECT rect;
        GetWindowRect(hwnd, &rect);
        // Two points make one rectangle here, turned from screen to client coordinates to compare
        // with the area.
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
        // Only a window wholly inside the area is spared; one that crosses its edge is painted
        // over.
        if (rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
            rect.bottom <= area.bottom) {
            ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        }
    }
}

void Tab::DrawTab(HDC dc, const Item& item, bool selected) const {
    RECT rect = item.rect;
    const bool bottom = Bottom();
    if (selected) {
        InflateRect(&rect, 2, 0);
        if (bottom) {
            rect.top -= 1;
            rect.bottom += 2;
        } else {
            // Two pixels outwards make the tab stand out, and one towards the display area covers
            // the frame's line there.
            rect.top -= 2;
            rect.bottom += 1;
        }
    }
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = rect;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_SOFT | BF_LEFT | BF_RIGHT | (bottom ? BF_BOTTOM : BF_TOP));
    RECT content = item.rect;
    InflateRect(&content, -m_padding.cx, 0);
    if (selected) {
        OffsetRect(&content, 0, bottom ? 1 : -1);
    }
    if (m_images != nullptr && item.image >= 0) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        ImageList_Draw(m_images, item.image, dc, content.left, (content.top + content.bottom - cy) / 2,
                       ILD_TRANSPARENT);
        // The text is centred in what remains beside the image, not in the whole tab.
        content.left += cx + m_padding.cx;
    }
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &content,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
    if (selected && GetFocus() == m_hwnd) {
        RECT focus = item.rect;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

} // namespace platform::controls
