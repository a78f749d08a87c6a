/*
 * Keeps a row of tabs, works out where they lie and tells the parent what the user picks. Changes
 * to the items, font, sizes, padding or image list end in Layout, which stores a row and rectangle
 * in each item; HitTest and TCM_GETITEMRECT read those stored rectangles. Clicks, keys and
 * TCM_SETCURFOCUS select through SelectByUser, which lets the parent refuse, while TCM_SETCURSEL
 * selects silently. m_selected and m_focus are indexes into m_items, or -1 for none, and have to
 * be corrected whenever items come or go.
 */
#include "platform/controls/Tab.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

namespace {

// The selected tab stands this much proud of the others; the display area's edge is as thick.
constexpr int kRaise = 2;
constexpr int kEdge = 2;

} // namespace

Tab::Tab(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {}

LRESULT Tab::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_GETITEMCOUNT:
        return Count();
    case WM_NCHITTEST: {
        // Only the tabs take the mouse: what lies on the display area, such as a property
        // sheet's page, gets its clicks through the control.
        POINT pt = MousePoint(lParam);
        // This message carries screen coordinates, while the tab rectangles are in client ones.
        ScreenToClient(m_hwnd, &pt);
        return HitTest(pt, nullptr) >= 0 ? HTCLIENT : HTTRANSPARENT;
    }
    case TCM_INSERTITEMW:
        return InsertItem(static_cast<int>(wParam), reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM:
        return DeleteItem(static_cast<int>(wParam));
    case TCM_DELETEALLITEMS:
        m_items.clear();
        m_selected = m_focus = -1;
        Layout();
        return TRUE;
    case TCM_GETITEMW:
        return GetItem(static_cast<int>(wParam), reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW:
        return SetItem(static_cast<int>(wParam), reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETCURSEL:
        return m_selected;
    case TCM_SETCURSEL: {
        // Set by the program: no notifications.
        const int index = static_cast<int>(wParam);
        if (!Valid(index)) {
            return -1;
        }
        const int old = std::exchange(m_selected, index);
        m_focus = index;
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETCURFOCUS:
        return m_focus;
    // Unlike TCM_SETCURSEL this takes the user's path, so the parent gets its notifications and
    // can refuse. The answer is 0 either way.
    case TCM_SETCURFOCUS:
        if (Valid(static_cast<int>(wParam))) {
            SelectByUser(static_cast<int>(wParam));
        }
        return 0;
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!Valid(static_cast<int>(wParam)) || rect == nullptr) {
            return FALSE;
        }
        *rect = m_items[wParam].rect;
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        return info != nullptr ? HitTest(info->pt, &info->flags) : -1;
    }
    case TCM_ADJUSTRECT:
        return AdjustRect(wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TCM_SETITEMSIZE: {
        // The old size has to be taken before m_fixed changes, because TabHeight reads it. The
        // width reported is that of the first tab, or 0 without tabs.
        const LRESULT old =
            MAKELONG(static_cast<WORD>(m_items.empty() ? 0 : m_items[0].rect.right - m_items[0].rect.left),
                     static_cast<WORD>(TabHeight()));
        // Going through short keeps the sign: 0xFFFF becomes -1. TabHeight and TabWidth take a
        // value of zero or less as not set.
        m_fixed = SIZE{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        Layout();
        return old;
    }
    case TCM_SETPADDING:
        m_padding = SIZE{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        Layout();
        return 0;
    case TCM_GETROWCOUNT:
        return m_rows;
    case TCM_SETIMAGELIST: {
        // The image list stays the caller's: the old one is handed back, not destroyed.
        const auto old = std::exchange(m_images, reinterpret_cast<HIMAGELIST>(lParam));
        Layout();
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case WM_SETFONT:
        TakeFont(m_hwnd, m_font, wParam, lParam);
        Layout();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SIZE:
        // Tabs at the bottom hang from the client area's lower edge, and multiple rows wrap at its
        // right one, so a new size moves them.
        Layout();
        return 0;
    case WM_LBUTTONDOWN: {
        const int index = HitTest(MousePoint(lParam), nullptr);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
        // A click moves the keyboard focus just when TCS_FOCUSONBUTTONDOWN asks for it and
        // TCS_FOCUSNEVER does not forbid it; the tab is selected in any case.
        if (index >= 0 && (style & TCS_FOCUSONBUTTONDOWN) != 0 && (style & TCS_FOCUSNEVER) == 0) {
            SetFocus(m_hwnd);
        }
        if (index >= 0) {
            SelectByUser(index);
        }
        return 0;
    }
    case WM_LBUTTONUP:
        NotifyCode(NM_CLICK);
        return 0;
    case WM_RBUTTONUP:
        NotifyCode(NM_RCLICK);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

// Takes over the fields named in the mask and leaves the others as they were, so the same code
// fills a new item and changes an existing one.
void Tab::Apply(Item& target, const TCITEMW& source) {
    if ((source.mask & TCIF_TEXT) != 0) {
        // LPSTR_TEXTCALLBACKW is a marker, not the address of a string, and must not be read; such
        // an item gets an empty text.
        target.text =
            source.pszText != nullptr && source.pszText != LPSTR_TEXTCALLBACKW ? source.pszText : L"";
    }
    if ((source.mask & TCIF_IMAGE) != 0) {
        target.image = source.iImage;
    }
    if ((source.mask & TCIF_PARAM) != 0) {
        target.lParam = source.lParam;
    }
    if ((source.mask & TCIF_STATE) != 0) {
        // Bits outside dwStateMask survive: state 0011 with mask 0110 and new bits 0100 becomes
        // 0101.
        target.state = (target.state & ~source.dwStateMask) | (source.dwState & source.dwStateMask);
    }
}

LRESULT Tab::InsertItem(int index, const TCITEMW* item) {
    if (item == nullptr || index < 0) {
        return -1;
    }
    // An index past the end appends: 99 with three tabs becomes 3.
    index = std::min(index, Count());
    Item added;
    Apply(added, *item);
    m_items.insert(m_items.begin() + index, std::move(added));
    // Items from the index on have moved up by one, and the selection moves with its item. A value
    // of -1 stays, since index is not negative here.
    if (m_selected >= index) {
        ++m_selected;
    }
    if (m_focus >= index) {
        ++m_focus;
    }
    Layout();
    return index;
}

LRESULT Tab::DeleteItem(int index) {
    if (!Valid(index)) {
        return FALSE;
    }
    m_items.erase(m_items.begin() + index);
    // The selection goes with its item; later ones move down by one.
    auto follow = [index](int& which) { which = which == index ? -1 : which > index ? which - 1 : which; };
    // With tab 3 selected, deleting tab 1 makes it 2, and deleting tab 3 makes it -1. The parent
    // is not notified, and no other tab is chosen.
    follow(m_selected);
    follow(m_focus);
    Layout();
    return TRUE;
}

LRESULT Tab::GetItem(int index, TCITEMW* item) const {
    if (!Valid(index) || item == nullptr) {
        return FALSE;
    }
    const Item& source = m_items[index];
    // A longer text is cut to leave room for the terminator: "General" with cchTextMax 4 gives
    // "Gen". The test for a positive size matters, as 0 - 1 would wrap to a huge count.
    if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
        const size_t count = std::min<size_t>(source.text.size(), static_cast<size_t>(item->cchTextMax) - 1);
        std::copy_n(source.text.begin(), count, item->pszText);
        item->pszText[count] = L'\0';
    }
    if ((item->mask & TCIF_IMAGE) != 0) {
        item->iImage = source.image;
    }
    if ((item->mask & TCIF_PARAM) != 0) {
        item->lParam = source.lParam;
    }
    if ((item->mask & TCIF_STATE) != 0) {
        item->dwState = source.state & item->dwStateMask;
    }
    return TRUE;
}

LRESULT Tab::SetItem(int index, const TCITEMW* item) {
    if (!Valid(index) || item == nullptr) {
        return FALSE;
    }
    Apply(m_items[index], *item);
    Layout();
    return TRUE;
}

bool Tab::Bottom() const {
    return (GetWindowLongW(m_hwnd, GWL_STYLE) & TCS_BOTTOM) != 0;
}

LRESULT Tab::AdjustRect(bool larger, RECT* rect) const {
    if (rect == nullptr) {
        return 0;
    }
    // From the window to the display area: the tabs and the edge with a margin inside it.
    const int inset = kEdge + 2;
    // On the side of the tabs the rectangle moves by tabs + inset - kEdge, on the other sides by
    // inset. If TabsHeight is 20 and the tabs are at the top, (0, 0, 200, 100) becomes (4, 24,
    // 196, 96), and with larger set the same steps lead back.
    const int tabs = kRaise + TabsHeight();
    const int sign = larger ? -1 : 1;
    rect->left += sign * inset;
    rect->right -= sign * inset;
    if (Bottom()) {
        rect->top += sign * inset;
        rect->bottom -= sign * (tabs + inset - kEdge);
    } else {
        rect->top += sign * (tabs + inset - kEdge);
        rect->bottom -= sign * inset;
    }
    return 0;
}

// A fixed height wins over measuring. Otherwise text 13 high with images 16 high and a padding of
// 3 gives 16 + 6 + 1 = 23.
int Tab::TabHeight() const {
    if (m_fixed.cy > 0) {
        return m_fixed.cy;
    }
    int content = TextHeight(m_font);
    if (m_images != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        content = std::max(content, cy);
    }
    return content + 2 * m_padding.cy + 1;
}

// The DC must already have the control's font selected, as Layout does, or the text is measured in
// the wrong one. Text 40 wide with padding 6 and an image 16 wide gives 40 + 12 + 16 + 6 = 74.
int Tab::TabWidth(const Item& item, HDC dc) const {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
    if ((style & TCS_FIXEDWIDTH) != 0 && m_fixed.cx > 0) {
        return m_fixed.cx;
    }
    SIZE text{};
    GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
    int width = text.cx + 2 * m_padding.cx;
    if (m_images != nullptr && item.image >= 0) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        width += cx + m_padding.cx;
    }
    return width;
}

void Tab::Layout() {
    RECT client;
    GetClientRect(m_hwnd, &client);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    std::vector<int> widths;
    for (const Item& item : m_items) {
        widths.push_back(TabWidth(item, dc));
    }
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    // Fixed width without a given size makes the tabs as wide as the widest: 40, 74 and 55 all
    // become 74. The test for empty guards the dereference of max_element.
    if ((style & TCS_FIXEDWIDTH) != 0 && m_fixed.cx <= 0 && !widths.empty()) {
        std::fill(widths.begin(), widths.end(), *std::max_element(widths.begin(), widths.end()));
    }
    // Rows fill from the display area outwards; a single line runs on past the right edge.
    const bool multiline = (style & TCS_MULTILINE) != 0;
    const int left = kRaise;
    int x = left;
    int row = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        // With client.right 200 and tabs 80 wide, two fit from x = 2, and the third would end at
        // 242, past 198, so it starts row 1. The test x > left keeps a tab wider than the control
        // from leaving an empty row before it.
        if (multiline && x > left && x + widths[i] > client.right - kRaise) {
            ++row;
            x = left;
        }
        m_items[i].row = row;
        m_items[i].rect.left = x;
        m_items[i].rect.right = x + widths[i];
        x += widths[i];
    }
    // Counts one row even without tabs.
    m_rows = row + 1;
    const int height = TabHeight();
    // The vertical places need a second pass, because tops depend on the final number of rows.
    // With two rows 20 high and the tabs at the top, row 0 starts at 2 + 20 = 22 and row 1 at 2.
    for (Item& item : m_items) {
        item.rect.top = Bottom() ? client.bottom - kRaise - (item.row + 1) * height
                                 : kRaise + (m_rows - 1 - item.row) * height;
        item.rect.bottom = item.rect.top + height;
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

int Tab::HitTest(POINT pt, UINT* flags) const {
    for (int i = 0; i < Count(); ++i) {
        RECT rect = m_items[i].rect;
        // The selected tab is hit in its raised size and so overlaps its neighbours. The first
        // match wins: the strip it shares with the tab before it goes to that tab, the strip
        // shared with the one after it to the selected tab.
        if (i == m_selected) {
            InflateRect(&rect, kRaise, kRaise);
        }
        if (PtInRect(&rect, pt)) {
            if (flags != nullptr) {
                int cx = 0;
                int cy = 0;
                const bool image = m_images != nullptr && m_items[i].image >= 0 &&
                                   ImageList_GetIconSize(m_images, &cx, &cy) != FALSE;
                *flags = image && pt.x < rect.left + m_padding.cx + cx ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
            }
            return i;
        }
    }
    if (flags != nullptr) {
        *flags = TCHT_NOWHERE;
    }
    return -1;
}

LRESULT Tab::NotifyCode(UINT code) {
    NMHDR hdr{};
    return Notify(m_hwnd, code, hdr);
}

// Picking the tab that is already selected succeeds without any notification.
bool Tab::SelectByUser(int index) {
    if (index == m_selected) {
        return true;
    }
    // A nonzero answer is the parent's refusal, and nothing has changed yet at this point.
    if (NotifyCode(TCN_SELCHANGING) != 0) {
        return false;
    }
    // Set before TCN_SELCHANGE goes out, so that a parent asking TCM_GETCURSEL in its handler gets
    // the new tab.
    m_selected = m_focus = index;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    NotifyCode(TCN_SELCHANGE);
    return true;
}

void Tab::OnKeyDown(WPARAM vk) {
    NMTCKEYDOWN key{};
    key.wVKey = static_cast<WORD>(vk);
    // The parent hears about the key first, even when there are no tabs or the key means nothing
    // here.
    Notify(m_hwnd, TCN_KEYDOWN, key.hdr);
    // Without tabs the remainder by Count() below would divide by zero.
    if (m_items.empty()) {
        return;
    }
    // With nothing selected, movement starts from the first tab: Left then selects tab 0 and Right
    // tab 1.
    const int from = std::max(m_selected, 0);
    int to = from;
    switch (vk) {
    case VK_LEFT:
        // The arrow keys stop at the ends; going round is left to the Ctrl combinations.
        to = std::max(0, from - 1);
        break;
    case VK_RIGHT:
        to = std::min(Count() - 1, from + 1);
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = Count() - 1;
        break;
    case VK_TAB:
    case VK_NEXT:
    case VK_PRIOR:
        // Ctrl+Tab and Ctrl+Page Down go round to the next page, with Shift or Page Up back.
        if (GetKeyState(VK_CONTROL) >= 0) {
            return;
        }
        to = (vk == VK_PRIOR || (vk == VK_TAB && GetKeyState(VK_SHIFT) < 0)) ? from + Count() - 1 : from + 1;
        // Stepping back adds Count() - 1 so that the remainder never sees a negative number: with
        // four tabs, back from 0 gives 3 and forward from 3 gives 4, which becomes 0.
        to %= Count();
        break;
    default:
        return;
    }
    SelectByUser(to);
}

} // namespace platform::controls
