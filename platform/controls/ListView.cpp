/*
 * Runs a list of rows and columns under a header child window. Handle receives the window messages
 * and the LVM_ requests, answers the simple ones from its fields and passes the rest to a method
 * each. WM_CREATE has to come first, as it makes the header and sets the first font, which fixes
 * the row height. Changes of size, style, font, extended style or small image list then meet in
 * Layout, which measures the client area, places the header and brings the top row and scroll bars
 * up to date.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

namespace {

// This is 67,108,864 rows. A larger wParam in LVM_SETITEMCOUNT, such as a -1 turned into a huge
// unsigned number, reserves nothing and still returns TRUE.
constexpr WPARAM kMostRowsReserved = 64 * 1024 * 1024;

// Checks nothing: a zero lParam becomes a null pointer, and the pointed-to type is whatever the
// message promises.
template <class T> T* As(LPARAM lParam) {
    return reinterpret_cast<T*>(lParam);
}

} // namespace

ListView::ListView(HWND hwnd, const CREATESTRUCTW&)
    : m_hwnd(hwnd), m_bkColor(GetSysColor(COLOR_WINDOW)), m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_textBkColor(GetSysColor(COLOR_WINDOW)) {}

// The list owns its image lists unless LVS_SHAREIMAGELISTS is set. That style is read from the
// window, so the object has to go while m_hwnd still exists: a failed read gives 0, and shared
// lists would be destroyed too.
ListView::~ListView() {
    if ((Style() & LVS_SHAREIMAGELISTS) == 0) {
        for (HIMAGELIST list : m_images) {
            if (list != nullptr) {
                ImageList_Destroy(list);
            }
        }
    }
}

// Read from the window each time, because a program may change the style with SetWindowLongW at
// any moment.
DWORD ListView::Style() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
}

bool ListView::HasFocus() const {
    return GetFocus() == m_hwnd;
}

LRESULT ListView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        EndLabelEdit(false);
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    // Layout reads LVS_NOCOLUMNHEADER, so a style change can show or hide the header and shift the
    // rows.
    case WM_STYLECHANGED:
        Layout();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ERASEBKGND:
        if (m_bkColor != CLR_NONE) {
            // Around the header, which paints itself and may have done so already.
            const RECT area = ListArea();
            const HBRUSH brush = CreateSolidBrush(m_bkColor);
            FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
            DeleteObject(brush);
        }
        // Returned for CLR_NONE as well: it tells the system that the background is dealt with, so
        // what lies there stays as it is.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        InvalidateRect(m_hwnd, nullptr, TRUE);
        NMHDR hdr{};
        Notify(m_hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, hdr);
        return 0;
    }
    case WM_KEYDOWN:
        OnKeyDown(static_cast<BYTE>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        // The parent is told, but the key still goes to DefWindowProcW, which Alt combinations
        // such as menu keys depend on.
        NotifyKeyDown(static_cast<BYTE>(wParam));
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        OnButtonDown(MousePoint(lParam), message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK,
                     message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(MousePoint(lParam), message == WM_RBUTTONUP);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from taking arrows and typed characters for its own navigation. Tab,
        // Enter and Escape are not claimed, so they still work the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CANCELMODE:
        m_press.active = false;
        return 0;
    case WM_MOUSEWHEEL:
        // A wheel notch is 120 and moves three rows. Turning away from the user gives a positive
        // delta and must scroll up, hence the minus sign: a delta of -240 with rows 18 pixels high
        // scrolls down 2 * 3 * 18 = 108 pixels.
        ScrollBy(0, -static_cast<short>(HIWORD(wParam)) / 120 * 3 * RowHeight());
        return 0;
    case WM_NOTIFY:
        return OnHeaderNotify(As<NMHDR>(lParam));

    case LVM_GETBKCOLOR:
        return m_bkColor;
    case LVM_SETBKCOLOR:
        m_bkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return m_textColor;
    case LVM_SETTEXTCOLOR:
        m_textColor = static_cast<COLORREF>(lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return m_textBkColor;
    case LVM_SETTEXTBKCOLOR:
        m_textBkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(ImageList(static_cast<int>(wParam)));
    case LVM_SETIMAGELIST:
        return SetImageList(static_cast<int>(wParam), reinterpret_cast<HIMAGELIST>(lParam));
    case LVM_GETITEMCOUNT:
        return Count();
    case LVM_SETITEMCOUNT:
        // Only a hint: a count beyond any real list reserves nothing.
        if (wParam <= kMostRowsReserved) {
            m_rows.Reserve(wParam);
        }
        return TRUE;
    case LVM_INSERTITEMW:
        return InsertItem(As<const LVITEMW>(lParam));
    case LVM_INSERTROWSW:
        return InsertRows(As<const LVROWSW>(lParam));
    case LVM_SETITEMW:
        return SetItem(As<const LVITEMW>(lParam));
    case LVM_GETITEMW:
        return GetItem(As<LVITEMW>(lParam));
    case LVM_GETITEMTEXTW:
        return GetItemText(static_cast<int>(wParam), As<LVITEMW>(lParam));
    case LVM_SETITEMTEXTW:
        return SetItemText(static_cast<int>(wParam), As<const LVITEMW>(lParam));
    case LVM_DELETEITEM:
        return DeleteItem(static_cast<int>(wParam));
    case LVM_DELETEALLITEMS:
        return DeleteAllItems();
    case LVM_SETITEMSTATE: {
        const auto* item = As<const LVITEMW>(lParam);
        // A null pointer answers FALSE and changes nothing.
        return item != nullptr && SetState(static_cast<int>(wParam), item->state, item->stateMask);
    }
    case LVM_GETITEMSTATE:
        return GetState(static_cast<int>(wParam), static_cast<UINT>(lParam));
    case LVM_GETNEXTITEM:
        return GetNextItem(static_cast<int>(wParam), LOWORD(lParam));
    case LVM_GETSELECTEDCOUNT:
        return m_selected;
    case LVM_GETSELECTIONMARK:
        return m_mark;
    case LVM_SETSELECTIONMARK:
        // Answers with the previous mark; the new one is stored without checking that such a row
        // exists.
        return std::exchange(m_mark, static_cast<int>(lParam));
    case LVM_SORTITEMS:
        return SortItems(static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam), false);
    case LVM_SORTITEMSEX:
        // The last argument tells the two forms apart: this compare function is given row indexes,
        // while that of LVM_SORTITEMS is given the rows' own lParam values.
        return SortItems(static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam), true);
    case LVM_SORTITEMSBYKEY:
        return SortItemsByKey(static_cast<size_t>(wParam), reinterpret_cast<const ULONGLONG*>(lParam));
    case LVM_FINDITEMW:
        return FindItem(static_cast<int>(wParam), As<const LVFINDINFOW>(lParam));
    case LVM_ENSUREVISIBLE:
        if (!Valid(static_cast<int>(wParam))) {
            return FALSE;
        }
        EnsureVisible(static_cast<int>(wParam), lParam != 0);
        return TRUE;
    case LVM_SCROLL:
        ScrollBy(static_cast<int>(wParam), static_cast<int>(lParam));
        return TRUE;
    case LVM_GETTOPINDEX:
        return m_top;
    case LVM_GETCOUNTPERPAGE:
        return CountPerPage();
    case LVM_GETITEMRECT: {
        // The rectangle is input as well as output: on entry, left holds the code for the part of
        // the row that is wanted.
        auto* rect = As<RECT>(lParam);
        return rect != nullptr && ItemRect(static_cast<int>(wParam), rect->left, rect);
    }
    case LVM_GETSUBITEMRECT: {
        // On entry, top holds the column and left the code of the part wanted; both are replaced
        // by the result.
        auto* rect = As<RECT>(lParam);
        return rect != nullptr && SubItemRect(static_cast<int>(wParam), rect->top, rect->left, rect);
    }
    case LVM_HITTEST:
        return HitTest(As<LVHITTESTINFO>(lParam), false);
    case LVM_SUBITEMHITTEST:
        return HitTest(As<LVHITTESTINFO>(lParam), true);
    case LVM_GETSTRINGWIDTHW:
        return lParam != 0 ? TextWidth(As<const wchar_t>(lParam)) : 0;
    case LVM_REDRAWITEMS:
        // The range is cut to the rows that exist, so a last index far beyond the end costs
        // nothing.
        for (int item = std::max(0, static_cast<int>(wParam));
             item <= static_cast<int>(lParam) && item < Count(); ++item) {
            InvalidateItem(item);
        }
        return TRUE;
    case LVM_UPDATE:
        InvalidateItem(static_cast<int>(wParam));
        return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        // A mask of 0 means that all bits are replaced. With wParam 0 and lParam 0x20 the style
        // becomes exactly 0x20, while with wParam 0x20 and lParam 0 just that bit is cleared.
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : ~DWORD{0};
        const DWORD old = m_exStyle;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if (m_header != nullptr) {
            // Dragging columns is done by the header, so the bit is copied into the header's own
            // style, leaving its other bits as they were.
            const DWORD dragDrop = (m_exStyle & LVS_EX_HEADERDRAGDROP) != 0 ? HDS_DRAGDROP : 0;
            SetWindowLongW(
                m_header, GWL_STYLE,
                static_cast<LONG>((GetWindowLongW(m_header, GWL_STYLE) & ~HDS_DRAGDROP) | dragDrop));
        }
        Layout();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_exStyle;
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);
    case LVM_INSERTCOLUMNW:
        return InsertColumn(static_cast<int>(wParam), As<const LVCOLUMNW>(lParam));
    case LVM_SETCOLUMNW:
        return SetColumn(static_cast<int>(wParam), As<const LVCOLUMNW>(lParam));
    case LVM_GETCOLUMNW:
        return GetColumn(static_cast<int>(wParam), As<LVCOLUMNW>(lParam));
    case LVM_DELETECOLUMN:
        return DeleteColumn(static_cast<int>(wParam));
    case LVM_SETCOLUMNWIDTH:
        // The width is the signed low word, so the special negative widths survive: -1 packed by
        // MAKELPARAM arrives as 0xFFFF and becomes -1 again.
        return SetColumnWidth(static_cast<int>(wParam), static_cast<short>(LOWORD(lParam)));
    case LVM_GETCOLUMNWIDTH:
        return GetColumnWidth(static_cast<int>(wParam));
    case LVM_SETCOLUMNORDERARRAY: {
        // The header keeps the column order; the list passes the array on and then brings itself
        // in line with the result.
        const LRESULT done = SendMessageW(m_header, HDM_SETORDERARRAY, wParam, lParam);
        ColumnsChanged();
        return done;
    }
    case LVM_GETCOLUMNORDERARRAY:
        return SendMessageW(m_header, HDM_GETORDERARRAY, wParam, lParam);
    case LVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(EditLabel(static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_edit);
    default:
        // This number comes from a function call and is compared here instead of in a case label.
        if (message == UpdateBarsMessage()) {
            UpdateScrollBars();
            return 0;
        }
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

LRESULT ListView::OnCreate() {
    DWORD headerStyle = WS_CHILD | WS_VISIBLE | HDS_HORZ;
    // Without HDS_BUTTONS the header's items don't act as buttons, so clicking a column title does
    // nothing.
    headerStyle |= (Style() & LVS_NOSORTHEADER) == 0 ? HDS_BUTTONS : 0;
    m_header =
        CreateWindowExW(0, WC_HEADERW, L"", headerStyle, 0, 0, 0, 0, m_hwnd, nullptr, nullptr, nullptr);
    if (m_header == nullptr) {
        // An answer of -1 to WM_CREATE makes the creation of the list window fail, so no list goes
        // on without its header.
        return -1;
    }
    // Called for its side effects: it works out the row height and runs Layout, which gives the
    // header, created with no size, its place. The header must therefore exist by now.
    SetFont(nullptr, false);
    return 0;
}

// Also the place where the row height is worked out, which is why SetImageList calls it with the
// unchanged font. The destructor does not delete the font, which stays the caller's.
void ListView::SetFont(HFONT font, bool redraw) {
    m_font = font;
    int iconHeight = 0;
    int iconWidth = 0;
    if (m_images[LVSIL_SMALL] != nullptr) {
        ImageList_GetIconSize(m_images[LVSIL_SMALL], &iconWidth, &iconHeight);
    }
    // The taller of text and small icon, plus 2 pixels: text of 15 with icons of 16 gives 18. It
    // must be set before Layout, which goes on to position rows and scroll bars.
    m_rowHeight = std::max(TextHeight(font), iconHeight) + 2;
    if (m_header != nullptr) {
        SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    }
    Layout();
    if (redraw) {
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

void ListView::Layout() {
    GetClientRect(m_hwnd, &m_client);
    // Until OnCreate has made the header there is nothing to place, but m_client is already up to
    // date.
    if (m_header == nullptr) {
        return;
    }
    const bool hidden = (Style() & LVS_NOCOLUMNHEADER) != 0;
    RECT area = m_client;
    // Widened by as much as the header is moved left below, so that it still reaches the right
    // edge: a client area 300 wide scrolled by 50 gives a header 350 wide at -50.
    area.right += m_scrollX; // the header scrolls with the rows
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    // HDM_LAYOUT moves nothing; it only fills pos with the size and place the header wants inside
    // the area.
    SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // A hidden header takes up no height, whatever size it asked for.
    m_headerHeight = hidden ? 0 : pos.cy;
    SetWindowPos(m_header, nullptr, -m_scrollX, 0, pos.cx, pos.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (hidden ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    // The room for rows may have changed, so the top row is set again before the scroll bars are
    // brought up to date.
    SetTopIndex(m_top);
    UpdateScrollBars();
}

// Hands back the list that was in the slot without destroying it, so the caller has to dispose of
// it. A slot number out of range gives 0, the same answer as for a slot that was empty.
LRESULT ListView::SetImageList(int which, HIMAGELIST list) {
    if (which < LVSIL_NORMAL || which > LVSIL_STATE) {
        return 0;
    }
    HIMAGELIST old = std::exchange(m_images[which], list);
    // Only the small icons count towards the row height. SetFont is told not to redraw, since the
    // call below repaints for all three slots.
    if (which == LVSIL_SMALL) {
        SetFont(m_font, false);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

HIMAGELIST ListView::ImageList(int which) const {
    return which >= LVSIL_NORMAL && which <= LVSIL_STATE ? m_images[which] : nullptr;
}

} // namespace platform::controls
