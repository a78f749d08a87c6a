/*
 * Wraps a tree-view control by turning each call into a TVM_ message. Items live in the control
 * and are named by HTREEITEM handles; this class keeps no copy of them. Navigation goes through
 * GetNextItem, selection through Select, and the short setters and inserters through the long
 * overloads, which build a structure whose mask says which fields count. Because of that mask,
 * unused arguments can be passed as zero or null. A handle is good until its item is deleted.
 */
#include "platform/afx/TreeCtrl.h"

#include "platform/gdi/ImageList.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

template <class T> LPARAM Param(T* p) {
    return reinterpret_cast<LPARAM>(p);
}

// HTREEITEM is itself a pointer type, so the template would match too; this plain overload is
// preferred. Both send the pointer's value, not the address of the argument.
LPARAM Param(HTREEITEM item) {
    return reinterpret_cast<LPARAM>(item);
}

} // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    InitCommonControls();
    // WS_CHILD is added whatever the caller passes, so the tree is created as a child of
    // pParentWnd.
    return CWnd::CreateEx(0, WC_TREEVIEWW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

UINT CTreeCtrl::GetCount() const {
    return static_cast<UINT>(SendMessage(TVM_GETCOUNT));
}

UINT CTreeCtrl::GetIndent() const {
    return static_cast<UINT>(SendMessage(TVM_GETINDENT));
}

void CTreeCtrl::SetIndent(UINT nIndent) {
    SendMessage(TVM_SETINDENT, nIndent);
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, nImageList)));
}

// Returns the list that was set before; a null pImageList removes the current one. The tree does
// not destroy its image lists, so whoever created a list must keep it alive while it is set and
// free it afterwards.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    const HIMAGELIST list = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, nImageListType, reinterpret_cast<LPARAM>(list))));
}

COLORREF CTreeCtrl::GetTextColor() const {
    return static_cast<COLORREF>(SendMessage(TVM_GETTEXTCOLOR));
}

// Returns the previous colour. Passing -1 as the colour puts the control back on the system
// colour.
COLORREF CTreeCtrl::SetTextColor(COLORREF clr) {
    return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, clr));
}

COLORREF CTreeCtrl::GetBkColor() const {
    return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR));
}

COLORREF CTreeCtrl::SetBkColor(COLORREF clr) {
    return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, clr));
}

SHORT CTreeCtrl::GetItemHeight() const {
    return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT));
}

// Returns the previous height. The control rounds an odd height down to an even one unless it has
// the TVS_NONEVENHEIGHT style, so 17 becomes 16.
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) {
    return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WORD>(cyHeight)));
}

UINT CTreeCtrl::GetVisibleCount() const {
    return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT));
}

// nCode is a TVGN_ relation. Codes such as root, caret and first visible do not depend on an item,
// which is why their callers pass null. The result is null when there is no such item, and that
// ends a walk over siblings.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, nCode, Param(hItem)));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    TVITEM item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = hItem;
    // This reads the item's child flag, not the actual children. An owner that fills branches on
    // demand can set the flag early, so TRUE may come back while GetChildItem still gives null. A
    // failed lookup counts as no children.
    return GetItem(&item) && item.cChildren != 0;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_CHILD);
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_NEXT);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PREVIOUS);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PARENT);
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
    return GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_NEXTVISIBLE);
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE);
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    return GetNextItem(nullptr, TVGN_CARET);
}

HTREEITEM CTreeCtrl::GetDropHilightItem() const {
    return GetNextItem(nullptr, TVGN_DROPHILITE);
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    return GetNextItem(nullptr, TVGN_ROOT);
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const {
    return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, Param(pItem)));
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem) {
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, Param(pItem)));
}

// nMask decides which arguments are used. A field left out of it keeps its present value in the
// control, whatever is passed here.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage,
                        UINT nState, UINT nStateMask, LPARAM lParam) {
    TVITEM item{};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    // Grows the buffer until the text no longer fills it.
    std::vector<wchar_t> buffer(256);
    // The control cuts text to the buffer without saying so, so a full buffer is taken as possibly
    // cut. With 256 places, 254 characters are returned at once, while 255 fill the buffer and are
    // read again with 512. A text of 600 takes three passes: 256, 512, 1024.
    for (;;) {
        TVITEM item{};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = hItem;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        // A failed read, for example for a null item, ends the loop with an empty string.
        if (!GetItem(&item)) {
            return CString();
        }
        const size_t length = std::wcslen(buffer.data());
        if (length < buffer.size() - 1) {
            return CString(buffer.data(), static_cast<int>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    TVITEM item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = hItem;
    // On failure both output arguments keep the values the caller gave them.
    if (!GetItem(&item)) {
        return FALSE;
    }
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    // Here the item goes in wParam and the mask in lParam, unlike the messages around it that
    // carry the item in lParam.
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}

// Just the bits in nStateMask change. TVIS_BOLD in both arguments makes the item bold; 0 with
// TVIS_BOLD in the mask clears it and leaves the selected and expanded bits alone.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    TVITEM item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    // A result of 0 means either that the read failed or that 0 is stored; the caller cannot tell
    // them apart.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    // The copy must come before the message. In a 64-bit build the handle covers left and top, 8
    // bytes of the 16. Copying bytes avoids writing a handle through a RECT pointer, which need
    // not have the alignment for it.
    std::memcpy(lpRect, &hItem, sizeof(hItem)); // the control reads the item from the rectangle
    // FALSE means the item is not visible, for instance under a collapsed parent, and lpRect then
    // holds no usable rectangle.
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, bTextOnly, Param(lpRect)));
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, Param(lpInsertStruct)));
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    // The mask covers the item fields alone; the parent and the position are used in every case.
    TVINSERTSTRUCT insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPTSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    // Both image bits are needed for the tree to show one image normally and another while the
    // item is selected.
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

// Takes the item's whole subtree with it, so handles to any of its descendants become invalid as
// well.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, Param(hItem)));
}

BOOL CTreeCtrl::DeleteAllItems() {
    // TVI_ROOT stands for the invisible root, and deleting it removes every item.
    return DeleteItem(TVI_ROOT);
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, Param(hItem)));
}

BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
    // A null item clears the selection or the drop highlight, depending on nCode.
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, nCode, Param(hItem)));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
    return Select(hItem, TVGN_CARET);
}

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) {
    return Select(hItem, TVGN_DROPHILITE);
}

BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) {
    return Select(hItem, TVGN_FIRSTVISIBLE);
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
    return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, Param(hItem)));
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
    // The zero in wParam limits the sort to the direct children of hItem; deeper levels keep their
    // order.
    return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, Param(hItem)));
}

BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort) {
    // The compare function receives the lParam values of two items, not their handles, so the
    // items must carry data that it can order by.
    return static_cast<BOOL>(SendMessage(TVM_SORTCHILDRENCB, 0, Param(pSort)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    TVHITTESTINFO info{};
    info.pt = pt;
    // The structure overload fills info.flags as well as returning the item, so the flags can tell
    // where the point fell even when the item is null.
    const HTREEITEM item = HitTest(&info);
    if (pFlags != nullptr) {
        *pFlags = info.flags;
    }
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, Param(pHitTestInfo)));
}
