/*
 * Keeps the header's items and their display order, and answers the messages that read or change
 * them. Handle sends each message to its method; mouse and paint messages go on to methods defined
 * elsewhere in the class. Items stay at their index while m_order lists those indexes from left to
 * right, and it must stay a permutation of them, so inserting and deleting adjust both together.
 * Rectangles and hit tests are worked out from m_order and the widths on each call, so a change
 * needs no more than a repaint.
 */
#include "platform/controls/Header.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::controls {

namespace {} // namespace

Header::Header(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {}

int Header::PreferredHeight(HFONT font) {
    // Room for the text and the raised edge above and below it.
    return TextHeight(font) + 2 * GetSystemMetrics(SM_CYEDGE) + 3;
}

LRESULT Header::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case HDM_GETITEMCOUNT:
        return Count();
    case HDM_INSERTITEMW:
        return InsertItem(static_cast<int>(wParam), reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
        return DeleteItem(static_cast<int>(wParam));
    case HDM_GETITEMW:
        return GetItem(static_cast<int>(wParam), reinterpret_cast<HDITEMW*>(lParam));
    case HDM_SETITEMW:
        return SetItem(static_cast<int>(wParam), reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_LAYOUT:
        return Layout(reinterpret_cast<HDLAYOUT*>(lParam));
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (info == nullptr) {
            return -1;
        }
        info->iItem = HitTest(info->pt, &info->flags);
        return info->iItem;
    }
    case HDM_GETITEMRECT:
        return GetItemRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
    case HDM_SETIMAGELIST:
        // The caller gets the previous list back; the header does not destroy it.
        return reinterpret_cast<LRESULT>(std::exchange(m_images, reinterpret_cast<HIMAGELIST>(lParam)));
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case HDM_ORDERTOINDEX:
        // A position past the end is returned unchanged.
        return wParam < m_order.size() ? m_order[wParam] : static_cast<LRESULT>(wParam);
    case HDM_GETORDERARRAY:
        return GetOrderArray(static_cast<int>(wParam), reinterpret_cast<int*>(lParam));
    case HDM_SETORDERARRAY:
        return SetOrderArray(static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
    case WM_SETFONT:
        TakeFont(m_hwnd, m_font, wParam, lParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ERASEBKGND:
        return TRUE; // painting covers the whole client area
    case WM_PAINT:
        Paint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(MousePoint(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(MousePoint(lParam));
        return 0;
    case WM_RBUTTONUP:
        OnRightButtonUp(MousePoint(lParam));
        return 0;
    case WM_CANCELMODE:
        // Releasing the capture sends WM_CAPTURECHANGED, which cancels the gesture already. The
        // call after it then finds nothing in progress and returns.
        if (GetCapture() == m_hwnd) {
            ReleaseCapture();
        }
        CancelDrag();
        return 0;
    case WM_CAPTURECHANGED:
        // This also arrives when OnButtonUp releases the capture. By then the gesture is marked as
        // ended, so a finished drag is not undone.
        CancelDrag();
        return 0;
    case WM_SETCURSOR: {
        // The message carries no position, so the pointer is asked for and converted to client
        // coordinates for HitTest.
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(m_hwnd, &pt);
        UINT flags = 0;
        // A divider being tracked keeps the sizing cursor even where the pointer is no longer over
        // it.
        if (reinterpret_cast<HWND>(wParam) == m_hwnd &&
            (m_drag == Drag::Track || (HitTest(pt, &flags) >= 0 && (flags & HHT_ONDIVIDER) != 0))) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

// Copies just the fields named by the mask. HDI_ORDER is left to the callers, since the order
// lives in m_order and not in the item.
void Header::Apply(Item& target, const HDITEMW& source, UINT mask) {
    if ((mask & HDI_TEXT) != 0) {
        // The callback value is a marker and not a string to read, so it is stored as empty text,
        // as null is.
        target.text =
            source.pszText != nullptr && source.pszText != LPSTR_TEXTCALLBACKW ? source.pszText : L"";
    }
    if ((mask & HDI_WIDTH) != 0) {
        // A negative width would make the next item start left of this one, so zero is the least.
        target.width = std::max(0, source.cxy);
    }
    if ((mask & HDI_FORMAT) != 0) {
        target.format = source.fmt;
    }
    if ((mask & HDI_LPARAM) != 0) {
        target.lParam = source.lParam;
    }
    if ((mask & HDI_IMAGE) != 0) {
        target.image = source.iImage;
    }
    if ((mask & HDI_BITMAP) != 0) {
        target.bitmap = source.hbm;
    }
}

LRESULT Header::InsertItem(int index, const HDITEMW* item) {
    if (item == nullptr || index < 0) {
        return -1;
    }
    // An index past the end appends.
    index = std::min(index, Count());
    Item added;
    Apply(added, *item, item->mask);
    m_items.insert(m_items.begin() + index, std::move(added));
    // Items at or after the new one have moved up by one, so their entries follow. This comes
    // before the new index is put in, or that would be raised too. Inserting at 0 turns the order
    // {1, 0} into {2, 1}, and then into {2, 1, 0} when no order is given.
    for (int& shown : m_order) {
        shown += shown >= index ? 1 : 0;
    }
    // Without a requested order the item is shown last, whatever its index.
    const int position = (item->mask & HDI_ORDER) != 0 && item->iOrder >= 0
                             ? std::min(item->iOrder, static_cast<int>(m_order.size()))
                             : static_cast<int>(m_order.size());
    m_order.insert(m_order.begin() + position, index);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return index;
}

LRESULT Header::DeleteItem(int index) {
    if (!Valid(index)) {
        return FALSE;
    }
    m_items.erase(m_items.begin() + index);
    std::erase(m_order, index);
    // Closes the gap in the numbering: deleting item 0 from the order {2, 0, 1} leaves {2, 1},
    // which becomes {1, 0}.
    for (int& shown : m_order) {
        shown -= shown > index ? 1 : 0;
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT Header::GetItem(int index, HDITEMW* item) const {
    if (item == nullptr || !Valid(index)) {
        return FALSE;
    }
    const Item& source = m_items[index];
    if ((item->mask & HDI_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
        // cchTextMax includes the terminator, so a buffer of 4 takes at most three characters and
        // longer text is cut.
        const size_t n = std::min(source.text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::wmemcpy(item->pszText, source.text.data(), n);
        item->pszText[n] = L'\0';
    }
    if ((item->mask & HDI_WIDTH) != 0) {
        item->cxy = source.width;
    }
    if ((item->mask & HDI_FORMAT) != 0) {
        item->fmt = source.format;
    }
    if ((item->mask & HDI_LPARAM) != 0) {
        item->lParam = source.lParam;
    }
    if ((item->mask & HDI_IMAGE) != 0) {
        item->iImage = source.image;
    }
    if ((item->mask & HDI_BITMAP) != 0) {
        item->hbm = source.bitmap;
    }
    if ((item->mask & HDI_ORDER) != 0) {
        // The distance to the index in m_order is the display position. The index is found because
        // the order holds every item once.
        item->iOrder = static_cast<int>(std::find(m_order.begin(), m_order.end(), index) - m_order.begin());
    }
    return TRUE;
}

// The parent is asked before anything changes, and a nonzero answer leaves the item as it was.
// Width and order changes made with the mouse come through here too, so they can be refused in the
// same way.
LRESULT Header::SetItem(int index, const HDITEMW* item) {
    if (item == nullptr || !Valid(index)) {
        return FALSE;
    }
    // The notification needs a structure the parent can write to, so it gets a copy. What is
    // applied is the caller's own request, not the parent's edits.
    HDITEMW asked = *item;
    if (NotifyItem(HDN_ITEMCHANGINGW, index, 0, &asked) != 0) {
        return FALSE;
    }
    Apply(m_items[index], *item, item->mask);
    if ((item->mask & HDI_ORDER) != 0 && item->iOrder >= 0) {
        // The item is taken out first, so the position counts the other items alone. Moving item 0
        // of {0, 1, 2} to position 2 gives {1, 2} and then {1, 2, 0}. DropOrder counts in the same
        // way.
        std::erase(m_order, index);
        const int position = std::min(item->iOrder, static_cast<int>(m_order.size()));
        m_order.insert(m_order.begin() + position, index);
    }
    NotifyItem(HDN_ITEMCHANGEDW, index, 0, &asked);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT Header::Layout(HDLAYOUT* layout) const {
    if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr) {
        return FALSE;
    }
    RECT& area = *layout->prc;
    const bool hidden = (GetWindowLongW(m_hwnd, GWL_STYLE) & HDS_HIDDEN) != 0;
    // The header takes no more than the area's height, and none at all when it is hidden.
    const int height = hidden ? 0 : std::min<int>(PreferredHeight(m_font), area.bottom - area.top);
    *layout->pwpos = WINDOWPOS{m_hwnd, nullptr, area.left, area.top, area.right - area.left, height, 0};
    // What is left of the area is for the content below. The top moves after the window position
    // was filled in, since that needs the old top.
    area.top += height;
    return TRUE;
}

// Adds up the widths of the items shown before this one. With widths {50, 30} and the order {1,
// 0}, item 0 spans 30 to 80. An index that is not in the order gives an empty rectangle.
RECT Header::ItemRect(int index) const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    int left = 0;
    for (int shown : m_order) {
        if (shown == index) {
            return RECT{left, 0, left + m_items[shown].width, client.bottom};
        }
        left += m_items[shown].width;
    }
    return RECT{};
}

LRESULT Header::GetItemRect(int index, RECT* rect) const {
    if (rect == nullptr || !Valid(index)) {
        return FALSE;
    }
    *rect = ItemRect(index);
    return TRUE;
}

LRESULT Header::SetOrderArray(int count, const int* order) {
    if (order == nullptr || count != Count()) {
        return FALSE;
    }
    std::vector<int> next(order, order + count);
    // A sorted copy must read 0, 1, 2 and so on, which rules out duplicates and indexes out of
    // range in one pass: {2, 0, 0} sorts to {0, 0, 2} and fails at position 1. The present order
    // stays until the check has passed.
    std::vector<int> sorted = next;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < count; ++i) {
        if (sorted[i] != i) {
            return FALSE; // not a permutation of the items
        }
    }
    m_order = std::move(next);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT Header::GetOrderArray(int count, int* order) const {
    if (order == nullptr || count != Count()) {
        return FALSE;
    }
    // The caller's array needs room for count entries, which the test above has matched to the
    // number of items.
    std::copy(m_order.begin(), m_order.end(), order);
    return TRUE;
}

// Returns the item at the point, or -1, and says through flags, which must not be null, which part
// was hit. On a divider it is the item to the left, the one whose width the divider changes.
int Header::HitTest(POINT pt, UINT* flags) const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    UINT where = 0;
    if (pt.y < client.top) {
        where |= HHT_ABOVE;
    } else if (pt.y >= client.bottom) {
        where |= HHT_BELOW;
    }
    if (pt.x < client.left) {
        where |= HHT_TOLEFT;
    } else if (pt.x >= client.right) {
        where |= HHT_TORIGHT;
    }
    // Outside the client area the directions can combine, such as above and to the left, and no
    // item is looked for.
    if (where != 0) {
        *flags = where;
        return -1;
    }
    // The divider grabs a few pixels either side of an item's right edge; the rightmost item
    // whose divider is near wins, so a column dragged to zero width can be pulled open again.
    const int grip = GetSystemMetrics(SM_CXEDGE) + 2;
    int left = 0;
    int onDivider = -1;
    int onItem = -1;
    for (int shown : m_order) {
        const int right = left + m_items[shown].width;
        // With a grip of 4 and a right edge at 100, points from 96 to 103 are on the divider. A
        // later match replaces an earlier one, so of two dividers at the same place the one
        // further right is taken.
        if (pt.x >= right - grip && pt.x < right + grip) {
            onDivider = shown;
        }
        if (pt.x >= left && pt.x < right) {
            onItem = shown;
        }
        left = right;
    }
    // The divider goes before the item's face, since the grip overlaps the faces on both sides.
    if (onDivider >= 0) {
        *flags = HHT_ONDIVIDER;
        return onDivider;
    }
    *flags = onItem >= 0 ? HHT_ONHEADER : HHT_NOWHERE;
    return onItem;
}

// Returns the parent's answer. Callers that ask permission take nonzero as a refusal; for plain
// reports it is ignored.
LRESULT Header::NotifyItem(UINT code, int index, int button, HDITEMW* item) {
    NMHEADERW nm{};
    nm.iItem = index;
    nm.iButton = button;
    nm.pitem = item;
    return Notify(m_hwnd, code, nm.hdr);
}

} // namespace platform::controls
