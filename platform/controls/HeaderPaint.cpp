/*
 * Draws a header control: the background, the headings in m_order, a raised blank heading over any
 * space left, and, during a move, a second copy of the dragged item with a bar at its landing
 * place. Paint selects the font, text colour and background mode once, and DrawItem relies on them
 * for resting and moving headings alike. Within DrawItem, the image and the bitmap each take their
 * width out of one content rectangle, and the text gets what remains.
 */
#include "platform/controls/Header.h"

#include "platform/gdi/Text.h"

namespace platform::controls {

namespace {

constexpr int kTextMargin = 6;

UINT Justify(int format) {
    switch (format & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        return DT_RIGHT;
    case HDF_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// Narrows content by the bitmap's width on the side it was drawn, so the caller's text lands
// beside it. If GetObjectW can't describe the bitmap, content stays as it was and the text uses
// the full width.
void DrawBitmap(HDC dc, HBITMAP bitmap, RECT& content, bool onRight) {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof(info), &info) == 0) {
        return;
    }
    // Centres the bitmap but never starts above the content: in a 0 to 20 rectangle a height of 10
    // starts at 5, while a height of 30 would start at -5 and is moved to 0.
    const int top = std::max<int>(content.top, (content.top + content.bottom - info.bmHeight) / 2);
    const int left = onRight ? content.right - info.bmWidth : content.left;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, left, top, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    // A bitmap can't be selected into two DCs at once, so it is released before its DC is deleted.
    SelectObject(source, old);
    DeleteDC(source);
    if (onRight) {
        content.right = left;
    } else {
        content.left = left + info.bmWidth;
    }
}

} // namespace

void Header::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int right = 0;
    for (int index : m_order) {
        const RECT rect = ItemRect(index);
        const bool pressed = m_drag == Drag::Press && m_dragItem == index && m_pressedInside;
        DrawItem(dc, index, rect, pressed);
        right = rect.right;
    }
    // The space right of the last item looks like an empty heading.
    RECT rest{right, 0, client.right, client.bottom};
    if (rest.left < rest.right) {
        DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    if (m_drag == Drag::Move) {
        // Drawn after all the resting headings so that the moving copy lies over them.
        DrawMovingItem(dc);
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hwnd, &ps);
}

void Header::DrawMovingItem(HDC dc) const {
    // The item rides with the pointer, pressed; a bar marks where it would land.
    RECT moving = ItemRect(m_dragItem);
    OffsetRect(&moving, m_moveX - m_pressAt.x, 0);
    FillRect(dc, &moving, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawItem(dc, m_dragItem, moving, true);
    const int target = DropOrder(m_moveX);
    int x = 0;
    int placed = 0;
    for (int shown : m_order) {
        if (shown == m_dragItem) {
            continue;
        }
        // The target counts positions without the dragged item. With three items 50 wide, item 0
        // dragged and a target of 1, item 1 adds 50, item 2 stops the loop, and the bar spans 49
        // to 51.
        if (placed++ == target) {
            break;
        }
        x += m_items[shown].width;
    }
    const RECT bar{x - 1, 0, x + 1, moving.bottom};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
}

void Header::DrawItem(HDC dc, int index, const RECT& rect, bool pressed) const {
    const Item& item = m_items[index];
    RECT edge = rect;
    if (pressed) {
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    } else {
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    // The saved state confines the clip to this heading; RestoreDC lifts it before the next one is
    // drawn.
    SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    RECT content{rect.left + kTextMargin, rect.top, rect.right - kTextMargin, rect.bottom};
    if (pressed) {
        OffsetRect(&content, 1, 1);
    }
    if ((item.format & HDF_IMAGE) != 0 && item.image >= 0 && m_images != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        ImageList_Draw(m_images, item.image, dc, content.left, (content.top + content.bottom - cy) / 2,
                       ILD_TRANSPARENT);
        content.left += cx + 2;
    }
    if ((item.format & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) != 0 && item.bitmap != nullptr) {
        DrawBitmap(dc, item.bitmap, content, (item.format & HDF_BITMAP_ON_RIGHT) != 0);
    }
    if ((item.format & HDF_STRING) != 0 && !item.text.empty()) {
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &content,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | Justify(item.format));
    }
    RestoreDC(dc, -1);
}

} // namespace platform::controls
