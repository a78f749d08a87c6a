/*
 * Turns window messages into changes and queries on a tree whose nodes sit in one array and link
 * to each other by index. Handles coming in from a message go through Find first, so a stale or
 * unknown one ends as a zero or FALSE result. Changes then relink nodes and call Changed, which
 * learns whether the rows are affected; queries about rows go through Rows or RowOf. Notify can
 * run code in the parent window that inserts or deletes items, so indexes must be checked with
 * Valid, and references into the array taken again, after it returns.
 */
#include "platform/controls/TreeView.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/StringFunctions.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

namespace {

template <class T> T* FromParam(LPARAM lParam) {
    return reinterpret_cast<T*>(lParam);
}

} // namespace

TreeView::TreeView(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {
    // Slot 0 is the invisible root, which holds the top-level items as its children. It is marked
    // expanded so that they count as in sight, and since Valid rejects it, it is never handed out
    // or deleted as an item.
    m_nodes.emplace_back();
    m_nodes[kRoot].state = TVIS_EXPANDED;
}

TreeView::~TreeView() {
    // The DC exists only if a text width was ever measured. Image lists are not destroyed here, as
    // the control only borrows them.
    if (m_measure != nullptr) {
        DeleteDC(m_measure);
    }
}

DWORD TreeView::Style() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
}

bool TreeView::HasFocus() const {
    return GetFocus() == m_hwnd;
}

TreeView::Index TreeView::Find(HTREEITEM item, bool rootAllowed) const {
    if (item == nullptr || item == TVI_ROOT) {
        return rootAllowed ? kRoot : kNone;
    }
    const auto index = reinterpret_cast<ULONG_PTR>(item);
    // The full pointer value is compared with the array size before it is narrowed to 32 bits, so
    // a large value cannot be cut down to an index that happens to exist. A deleted item still has
    // its slot, but Valid turns it away.
    return index < m_nodes.size() && Valid(static_cast<Index>(index)) ? static_cast<Index>(index) : kNone;
}

LRESULT TreeView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // Items go while the window still exists, so the parent hears of each one and can release
        // what it keeps in the item's param.
        DeleteChildren(kRoot);
        return 0;
    case WM_SIZE:
        Changed(false);
        SetTop(m_top);
        return 0;
    case WM_STYLECHANGED:
        Changed(true);
        return 0;
    case WM_SETFONT:
        TakeFont(m_hwnd, m_font, wParam, lParam);
        // Row height and text widths both come from the font, so the cached ones must be dropped.
        Remeasure();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(m_hwnd, &client);
        const HBRUSH brush = CreateSolidBrush(m_bkColor != CLR_NONE ? m_bkColor : GetSysColor(COLOR_WINDOW));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        // A nonzero result tells the system that the background is done.
        return 1;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        InvalidateRect(m_hwnd, nullptr, TRUE);
        NMHDR hdr{};
        controls::Notify(m_hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, hdr);
        return 0;
    }
    case WM_KEYDOWN:
        OnKeyDown(static_cast<BYTE>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    // In a dialog the arrows move through the tree, not to the next control.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        OnButtonDown(MousePoint(lParam), message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK,
                     message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK);
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // The division comes first, so only whole notches count: 240 / 120 * 3 moves six rows up,
        // -120 three rows down, and 60 none.
        SetTop(m_top - static_cast<short>(HIWORD(wParam)) / 120 * 3);
        return 0;

    case TVM_INSERTITEMW:
        return Insert(FromParam<const TVINSERTSTRUCTW>(lParam));
    case TVM_DELETEITEM:
        return Delete(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETITEMW:
        return GetItem(FromParam<TVITEMW>(lParam));
    case TVM_SETITEMW:
        return SetItem(FromParam<const TVITEMW>(lParam));
    case TVM_GETITEMSTATE: {
        const Index index = Find(reinterpret_cast<HTREEITEM>(wParam));
        return index != kNone ? m_nodes[index].state & static_cast<UINT>(lParam) : 0;
    }
    case TVM_GETNEXTITEM:
        // The root is allowed here, so TVGN_CHILD with a null handle finds the first top-level
        // item.
        return NextItem(Find(reinterpret_cast<HTREEITEM>(lParam), true), static_cast<UINT>(wParam));
    case TVM_EXPAND: {
        const Index index = Find(reinterpret_cast<HTREEITEM>(lParam));
        return index != kNone ? Expand(index, static_cast<UINT>(wParam)) : FALSE;
    }
    case TVM_SELECTITEM: {
        // A null handle is a valid request to clear the selection or highlight, while a handle
        // that names no item is refused and leaves both as they were.
        const Index index = lParam == 0 ? kNone : Find(reinterpret_cast<HTREEITEM>(lParam));
        if (lParam != 0 && index == kNone) {
            return FALSE;
        }
        switch (wParam) {
        case TVGN_CARET:
            return Select(index, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
            SetDropHighlight(index);
            return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (index == kNone) {
                return FALSE;
            }
            // An item under a collapsed ancestor has no row, so it is brought into sight before
            // its row is asked for.
            EnsureVisible(index);
            SetTop(RowOf(index));
            return TRUE;
        default:
            return FALSE;
        }
    }
    case TVM_SORTCHILDREN: {
        const Index index = Find(reinterpret_cast<HTREEITEM>(lParam), true);
        return index != kNone && SortChildren(index, wParam != 0, nullptr, 0);
    }
    case TVM_SORTCHILDRENCB: {
        const auto* sort = FromParam<const TVSORTCB>(lParam);
        const Index index = sort != nullptr ? Find(sort->hParent, true) : kNone;
        return index != kNone && SortChildren(index, wParam != 0, sort->lpfnCompare, sort->lParam);
    }
    case TVM_ENSUREVISIBLE: {
        const Index index = Find(reinterpret_cast<HTREEITEM>(lParam));
        if (index == kNone) {
            return FALSE;
        }
        EnsureVisible(index);
        return TRUE;
    }
    case TVM_HITTEST:
        if (const Index found = HitTest(FromParam<TVHITTESTINFO>(lParam)); found != kNone) {
            return reinterpret_cast<LRESULT>(Handle(found));
        }
        return 0;
    case TVM_GETITEMRECT:
        return ItemRect(FromParam<RECT>(lParam), wParam != 0);
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(m_count);
    case TVM_GETVISIBLECOUNT:
        return VisibleCount();
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE    ? m_state
                                         : wParam == TVSIL_NORMAL ? m_normal
                                                                  : nullptr);
    case TVM_SETIMAGELIST: {
        HIMAGELIST* slot = wParam == TVSIL_STATE ? &m_state : wParam == TVSIL_NORMAL ? &m_normal : nullptr;
        if (slot == nullptr) {
            return 0;
        }
        // The old list goes back to the caller, who has to destroy it if it is no longer needed.
        // The row height depends on the image height, hence the new measurement.
        const HIMAGELIST old = std::exchange(*slot, reinterpret_cast<HIMAGELIST>(lParam));
        Remeasure();
        Changed(false);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETINDENT:
        return m_indent;
    case TVM_SETINDENT:
        // Never narrower than the images, as the buttons and lines need the room.
        m_indent = std::max(static_cast<int>(wParam), ImageWidth(TVSIL_NORMAL) > 0 ? 16 : 8);
        Changed(false);
        return 0;
    case TVM_GETITEMHEIGHT:
        return ItemHeight();
    case TVM_SETITEMHEIGHT: {
        // Read before the fixed height changes, as the message answers with the previous height.
        const int old = ItemHeight();
        // The low word is taken as signed, so 0 and -1 (0xFFFF) both give -1 and return the tree
        // to the measured height.
        m_fixedHeight = static_cast<short>(LOWORD(wParam)) > 0 ? static_cast<short>(LOWORD(wParam)) : -1;
        Remeasure();
        Changed(false);
        return old;
    }
    case TVM_GETTEXTCOLOR:
        return m_textColor;
    case TVM_SETTEXTCOLOR:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return std::exchange(m_textColor, static_cast<COLORREF>(lParam));
    case TVM_GETBKCOLOR:
        return m_bkColor;
    case TVM_SETBKCOLOR:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return std::exchange(m_bkColor, static_cast<COLORREF>(lParam));
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

LRESULT TreeView::Insert(const TVINSERTSTRUCTW* insert) {
    if (insert == nullptr) {
        return 0;
    }
    const Index parent = Find(insert->hParent, true);
    if (parent == kNone) {
        return 0;
    }
    Node node;
    const TVITEMW& item = insert->item;
    // LPSTR_TEXTCALLBACKW is a marker and not an address, so it must be ruled out before the text
    // is read. Such an item starts with an empty text.
    if ((item.mask & TVIF_TEXT) != 0 && item.pszText != nullptr && item.pszText != LPSTR_TEXTCALLBACKW) {
        node.text = item.pszText;
    }
    node.image = (item.mask & TVIF_IMAGE) != 0 ? item.iImage : 0;
    node.selectedImage = (item.mask & TVIF_SELECTEDIMAGE) != 0 ? item.iSelectedImage : 0;
    node.param = (item.mask & TVIF_PARAM) != 0 ? item.lParam : 0;
    // Selection and expansion belong to the control; the rest may come with the item.
    const UINT settable = ~(TVIS_SELECTED | TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    // A bit must be in both state and stateMask to get in. With TVIS_BOLD and TVIS_EXPANDED in
    // both, only TVIS_BOLD is kept.
    node.state = (item.mask & TVIF_STATE) != 0 ? item.state & item.stateMask & settable : 0;
    if ((item.mask & TVIF_CHILDREN) != 0) {
        // Clamping also keeps a caller's number from matching kChildrenFromTree, which is -2 and
        // means that nothing was given. I_CHILDRENCALLBACK, -1, becomes 0.
        node.children = static_cast<std::int8_t>(std::clamp(item.cChildren, 0, 1));
    }
    Index after = kNone; // kNone: first
    if (insert->hInsertAfter == TVI_SORT) {
        after = SortedPlace(parent, node.text);
    } else if (insert->hInsertAfter == TVI_FIRST) {
        after = kNone;
    } else if (insert->hInsertAfter == TVI_LAST || insert->hInsertAfter == nullptr) {
        // This is kNone for a parent without children, which Link reads as the first place.
        after = m_nodes[parent].last;
    } else {
        after = Find(insert->hInsertAfter);
        // The item to follow must be a child of the same parent, or the links would join two
        // sibling lists. Otherwise the new item goes last.
        if (after == kNone || m_nodes[after].parent != parent) {
            after = m_nodes[parent].last;
        }
    }
    const auto index = static_cast<Index>(m_nodes.size());
    // kNone marks a missing link, so no item may have it as its index.
    if (index == kNone) {
        return 0;
    }
    // The node must be in the array before Link refers to it, and growing the array may move all
    // nodes, so no reference to a node is held across this line.
    m_nodes.push_back(std::move(node));
    Link(index, parent, after);
    ++m_count;
    // An item under a collapsed ancestor takes no row, so the list of rows can stay as it is.
    Changed(Shown(index));
    // The root occupies index 0, so a new item's handle is never null and cannot be mistaken for a
    // failure.
    return reinterpret_cast<LRESULT>(Handle(index));
}

// Puts a node that is in no list behind the sibling given, or first for kNone. With children A and
// B, linking X after A sets X's prev to A and next to B, then A's next and B's prev to X. At
// either end of the list the parent's first or last is set instead of a neighbour's link.
void TreeView::Link(Index index, Index parent, Index after) {
    Node& node = m_nodes[index];
    Node& up = m_nodes[parent];
    node.parent = parent;
    node.prev = after;
    // The old follower is read here because the next statement overwrites the field it comes from.
    node.next = after == kNone ? up.first : m_nodes[after].next;
    (after == kNone ? up.first : m_nodes[after].next) = index;
    (node.next == kNone ? up.last : m_nodes[node.next].prev) = index;
}

// Takes the node out of its sibling list only. Its parent index and its own children stay, which
// lets SortChildren move whole subtrees by relinking their top node.
void TreeView::Unlink(Index index) {
    Node& node = m_nodes[index];
    Node& up = m_nodes[node.parent];
    (node.prev == kNone ? up.first : m_nodes[node.prev].next) = node.next;
    (node.next == kNone ? up.last : m_nodes[node.next].prev) = node.prev;
    node.prev = node.next = kNone;
}

// Stops at the first larger sibling, so the place is right only if the siblings are already in
// order. For "fig" among "apple" and "Pear" it returns "apple"; for a text before them all, or an
// empty list, it returns kNone, the first place.
TreeView::Index TreeView::SortedPlace(Index parent, const std::wstring& text) const {
    // After the last sibling that does not sort after the text, so equal texts keep their order.
    Index after = kNone;
    for (Index each = m_nodes[parent].first; each != kNone; each = m_nodes[each].next) {
        if (lstrcmpiW(m_nodes[each].text.c_str(), text.c_str()) > 0) {
            break;
        }
        after = each;
    }
    return after;
}

LRESULT TreeView::Delete(HTREEITEM item) {
    // A null handle clears the whole tree just as TVI_ROOT does; the root node itself remains.
    if (item == nullptr || item == TVI_ROOT) {
        DeleteChildren(kRoot);
        return TRUE;
    }
    const Index index = Find(item);
    if (index == kNone) {
        return FALSE;
    }
    DeleteSubtree(index);
    return TRUE;
}

void TreeView::DeleteChildren(Index parent) {
    // The last child is read afresh each time, because the parent window may add or delete
    // siblings while it is told of a deletion.
    while (m_nodes[parent].last != kNone) {
        DeleteSubtree(m_nodes[parent].last);
    }
}

void TreeView::DeleteSubtree(Index top) {
    // Where the selection goes if it is in the subtree: the next sibling, else the previous one,
    // else the parent.
    const Node& topNode = m_nodes[top];
    // Chosen now, as the links that lead to it are gone once the item is unlinked.
    Index heir = topNode.next != kNone ? topNode.next : topNode.prev;
    if (heir == kNone && topNode.parent != kRoot) {
        heir = topNode.parent;
    }
    bool caretGone = false;
    // Children go before their parent, each told to the parent window while it still exists.
    std::vector<Index> order;
    for (std::vector<Index> pending{top}; !pending.empty();) {
        const Index each = pending.back();
        pending.pop_back();
        order.push_back(each);
        for (Index child = m_nodes[each].first; child != kNone; child = m_nodes[child].next) {
            pending.push_back(child);
        }
    }
    // The list has parents before children, so it is walked backwards. If 1 holds 2 and 3, and 2
    // holds 4, the list is 1, 3, 2, 4 and the items go as 4, 2, 3, 1.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Index each = *it;
        if (!Valid(each)) {
            continue; // the parent window deleted it while it was told about another
        }
        Notify(TVN_DELETEITEMW, 0, each, kNone);
        if (!Valid(each)) {
            continue;
        }
        while (m_nodes[each].first != kNone) {
            Unlink(m_nodes[each].first); // children the parent window added meanwhile go unnamed
        }
        Unlink(each);
        // Taken only after Notify, since an insertion by the parent window could have moved the
        // array.
        Node& node = m_nodes[each];
        node.alive = false;
        // The dead slot stays in the array for good, so the swap gives back the text's memory,
        // which clear() need not do.
        std::wstring().swap(node.text);
        caretGone |= each == m_caret;
        m_drop = each == m_drop ? kNone : m_drop;
        --m_count;
    }
    Changed(true);
    if (caretGone) {
        // The caret is emptied before Select runs, so the deleted item cannot be taken for the old
        // selection. The heir is checked because the parent window may have deleted it meanwhile;
        // with no heir, nothing is selected.
        m_caret = kNone;
        if (Valid(heir)) {
            Select(heir, TVC_UNKNOWN);
        }
    }
}

void TreeView::FillItem(Index index, TVITEMW& item) const {
    const Node& node = m_nodes[index];
    // The mask leaves out the text, so a parent window that wants it must ask with TVM_GETITEMW
    // and the handle.
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = Handle(index);
    item.state = node.state;
    item.stateMask = 0xFFFF;
    item.lParam = node.param;
    item.iImage = node.image;
    item.iSelectedImage = node.selectedImage;
}

LRESULT TreeView::GetItem(TVITEMW* item) const {
    const Index index = item != nullptr ? Find(item->hItem) : kNone;
    if (index == kNone) {
        return FALSE;
    }
    const Node& node = m_nodes[index];
    if ((item->mask & TVIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
        // One place is kept for the terminating null: with cchTextMax 5, "Documents" comes back as
        // "Docu".
        const size_t copied = std::min(node.text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::copy_n(node.text.data(), copied, item->pszText);
        item->pszText[copied] = L'\0';
    }
    if ((item->mask & TVIF_IMAGE) != 0) {
        item->iImage = node.image;
    }
    if ((item->mask & TVIF_SELECTEDIMAGE) != 0) {
        item->iSelectedImage = node.selectedImage;
    }
    if ((item->mask & TVIF_PARAM) != 0) {
        item->lParam = node.param;
    }
    if ((item->mask & TVIF_STATE) != 0) {
        item->state = node.state & item->stateMask;
    }
    if ((item->mask & TVIF_CHILDREN) != 0) {
        item->cChildren = HasChildren(index) ? 1 : 0;
    }
    return TRUE;
}

LRESULT TreeView::SetItem(const TVITEMW* item) {
    const Index index = item != nullptr ? Find(item->hItem) : kNone;
    if (index == kNone) {
        return FALSE;
    }
    Node& node = m_nodes[index];
    if ((item->mask & TVIF_TEXT) != 0) {
        // A null text and the callback marker both empty the item's text.
        node.text = item->pszText != nullptr && item->pszText != LPSTR_TEXTCALLBACKW ? item->pszText : L"";
    }
    if ((item->mask & TVIF_IMAGE) != 0) {
        node.image = item->iImage;
    }
    if ((item->mask & TVIF_SELECTEDIMAGE) != 0) {
        node.selectedImage = item->iSelectedImage;
    }
    if ((item->mask & TVIF_PARAM) != 0) {
        node.param = item->lParam;
    }
    if ((item->mask & TVIF_CHILDREN) != 0) {
        node.children = static_cast<std::int8_t>(std::clamp(item->cChildren, 0, 1));
    }
    if ((item->mask & TVIF_STATE) != 0) {
        // Selection goes through the caret, so that there is only ever one selected item.
        const UINT mask = item->stateMask & ~TVIS_SELECTED;
        // Bits outside the mask survive. With TVIS_BOLD and TVIS_CUT set, a mask of TVIS_CUT and a
        // state of 0 leave TVIS_BOLD.
        node.state = (node.state & ~mask) | (item->state & mask);
        if ((item->stateMask & TVIS_SELECTED) != 0) {
            const bool selected = (item->state & TVIS_SELECTED) != 0;
            node.state = selected ? node.state | TVIS_SELECTED : node.state & ~TVIS_SELECTED;
        }
        if ((mask & TVIS_EXPANDED) != 0) {
            Changed(true);
        }
    }
    Changed(false);
    return TRUE;
}

bool TreeView::HasChildren(Index index) const {
    const Node& node = m_nodes[index];
    // What the parent window declared wins over the links, so an item can count as having children
    // before any are inserted, and as having none although some are linked.
    return node.children == kChildrenFromTree ? node.first != kNone : node.children != 0;
}

LRESULT TreeView::SortChildren(Index parent, bool recurse, PFNTVCOMPARE compare, LPARAM lParam) {
    // The order is worked out on a copy, so the links stay whole while the compare function runs.
    // The stable sort leaves equal items in their present order.
    std::vector<Index> children;
    for (Index each = m_nodes[parent].first; each != kNone; each = m_nodes[each].next) {
        children.push_back(each);
    }
    std::stable_sort(children.begin(), children.end(), [&](Index a, Index b) {
        return compare != nullptr ? compare(m_nodes[a].param, m_nodes[b].param, lParam) < 0
                                  : lstrcmpiW(m_nodes[a].text.c_str(), m_nodes[b].text.c_str()) < 0;
    });
    Index after = kNone;
    for (const Index each : children) {
        // Each item moves behind the one placed before it, so the front of the list is sorted and
        // the rest still waits. C, A, B becomes A, C, B and then A, B, C.
        Unlink(each);
        Link(each, parent, after);
        after = each;
    }
    if (recurse) {
        for (const Index each : children) {
            SortChildren(each, true, compare, lParam);
        }
    }
    // The order of rows changes only if the parent is expanded and in sight itself. The root
    // counts as in sight without asking Shown.
    Changed((m_nodes[parent].state & TVIS_EXPANDED) != 0 && (parent == kRoot || Shown(parent)));
    return TRUE;
}

LRESULT TreeView::NextItem(Index from, UINT code) {
    Index found = kNone;
    // The root has no siblings, parent or row, so the codes that need one answer null for it, as
    // they do for a missing item.
    const bool item = from != kNone && from != kRoot;
    switch (code) {
    case TVGN_ROOT:
        found = m_nodes[kRoot].first;
        break;
    case TVGN_CARET:
        found = m_caret;
        break;
    case TVGN_DROPHILITE:
        found = m_drop;
        break;
    case TVGN_FIRSTVISIBLE: {
        const auto& rows = Rows();
        found = m_top < static_cast<int>(rows.size()) ? rows[m_top] : kNone;
        break;
    }
    case TVGN_LASTVISIBLE: {
        const auto& rows = Rows();
        // This is the last row of the whole expanded tree, which may lie below the window's edge.
        found = rows.empty() ? kNone : rows.back();
        break;
    }
    case TVGN_CHILD:
        found = from != kNone ? m_nodes[from].first : kNone;
        break;
    case TVGN_NEXT:
        found = item ? m_nodes[from].next : kNone;
        break;
    case TVGN_PREVIOUS:
        found = item ? m_nodes[from].prev : kNone;
        break;
    case TVGN_PARENT:
        // A top-level item answers null, which keeps the root hidden from callers.
        found = item && m_nodes[from].parent != kRoot ? m_nodes[from].parent : kNone;
        break;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const int row = item ? RowOf(from) : -1;
        const int step = code == TVGN_NEXTVISIBLE ? 1 : -1;
        const auto& rows = Rows();
        // No wrapping at the ends: from row 4 of 5 the next would be 5, so the answer is null. An
        // item out of sight has a negative row and gets null too.
        if (row >= 0 && row + step >= 0 && row + step < static_cast<int>(rows.size())) {
            found = rows[row + step];
        }
        break;
    }
    default:
        break;
    }
    return found != kNone ? reinterpret_cast<LRESULT>(Handle(found)) : 0;
}

LRESULT TreeView::Notify(UINT code, UINT action, Index oldItem, Index newItem, POINT pt) {
    NMTREEVIEWW nm{};
    nm.action = action;
    // An index that names no live item, such as kNone, leaves its half of the structure zeroed.
    if (Valid(oldItem)) {
        FillItem(oldItem, nm.itemOld);
    }
    if (Valid(newItem)) {
        FillItem(newItem, nm.itemNew);
    }
    nm.ptDrag = pt;
    return controls::Notify(m_hwnd, code, nm.hdr);
}

} // namespace platform::controls
