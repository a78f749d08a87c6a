/*
 * Wraps a list-view window: calls are packed into LVM_ messages, and the control keeps the rows,
 * columns, colours and selection. The overloads taking separate values fill an LVITEM or LVCOLUMN,
 * whose mask tells the control which fields count, and pass it to the overload that sends it. The
 * selection walk is built on GetNextItem, with the row index plus one as its position. The one
 * piece of state kept here is m_headerView, which GetHeaderCtrl points at the control's header
 * when no header object is attached. The window has to be created before the other calls are of
 * use.
 */
#include "platform/afx/ListCtrl.h"

#include "platform/gdi/ImageList.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// Accepts pointers to const as well, since the cast to an integer drops the qualifier; that is how
// SetItem and InsertColumn send structures they promise not to change.
template <class T> LPARAM PointerParam(T* p) {
    return reinterpret_cast<LPARAM>(p);
}

} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // Goes through the virtual CreateEx, so an override there also sees windows made with Create.
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // Registers the list-view class, which CWnd::CreateEx needs in order to find WC_LISTVIEWW.
    InitCommonControls();
    return CWnd::CreateEx(dwExStyle, WC_LISTVIEWW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

COLORREF CListCtrl::GetBkColor() const {
    return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
}

BOOL CListCtrl::SetBkColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, cr));
}

COLORREF CListCtrl::GetTextColor() const {
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR));
}

BOOL CListCtrl::SetTextColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, cr));
}

COLORREF CListCtrl::GetTextBkColor() const {
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR));
}

BOOL CListCtrl::SetTextBkColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, cr));
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, nImageList)));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // A null pImageList is sent as a null handle, which takes the list away; the answer wraps the
    // image list that was set before.
    const HIMAGELIST list = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, nImageListType, reinterpret_cast<LPARAM>(list))));
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    // The zero wParam is the mask, and zero means every bit is replaced: styles absent from
    // dwNewStyle are switched off. To add one, combine it with GetExtendedStyle().
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

void CListCtrl::SetItemCount(int nItems) {
    SendMessage(LVM_SETITEMCOUNT, nItems);
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, PointerParam(pItem)));
}

BOOL CListCtrl::SetItem(const LVITEM* pItem) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, PointerParam(pItem)));
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
    LVITEM item{};
    // Fields whose flag is missing from nMask are ignored, so callers may pass zeros or null for
    // them.
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.state = nState;
    item.stateMask = nStateMask;
    // LVITEM uses one non-const pointer for reading and writing text; LVM_SETITEM only reads
    // through it.
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return SetItem(&item);
}

int CListCtrl::InsertItem(const LVITEM* pItem) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, PointerParam(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    // With LVIF_TEXT alone the zeros for state, image and lParam are placeholders that the control
    // does not read.
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
    // iSubItem stays 0 because an insertion makes a whole row; the other columns are filled
    // afterwards, for instance with SetItemText. Use the returned index for that, since a sorted
    // list may place the row elsewhere than nItem.
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    // The row travels in wParam and the message is about text alone, so neither iItem nor mask is
    // filled in.
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, nItem, PointerParam(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // Grows the buffer until the text no longer fills it.
    std::vector<wchar_t> buffer(256);
    // A copy is cut to the buffer size less one for the terminator, so a result that long may be
    // incomplete. A text of 300 characters gives 255 in the 256 buffer, which is not below 255,
    // then 300 in the 512 buffer, which is below 511 and is returned. A text of exactly 255 takes
    // the second round too.
    for (;;) {
        const int length = GetItemText(nItem, nSubItem, buffer.data(), static_cast<int>(buffer.size()));
        if (length < static_cast<int>(buffer.size()) - 1) {
            return CString(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    // nLen counts the terminator, while the returned length does not.
    item.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, nItem, PointerParam(&item)));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    // LVIF_PARAM alone keeps the null text and zero state from touching the row. The value belongs
    // to the row as a whole, hence subitem 0.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 stands both for a failed read and for a stored 0; callers that must tell them apart should
    // use GetItem.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEM item{};
    item.state = nState;
    // Only bits in nMask change: LVIS_SELECTED in both arguments selects the row, while state 0
    // with that mask deselects it and leaves the focus alone.
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem) {
    // Row -1 applies the state to all rows; the cast keeps it as -1 at full width.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), PointerParam(pItem)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, nItem, nMask));
}

BOOL CListCtrl::DeleteItem(int nItem) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, nItem));
}

BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    // The search starts after nItem, so -1 includes row 0; -1 comes back when no row matches.
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(static_cast<WORD>(nFlags), 0)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // Adding one turns row 0 into position 1 and the "none" answer -1 into null.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    // pos must not be null here, or the returned row would be -1.
    const int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    // The following row is looked up before this one is returned. With rows 2 and 5 selected,
    // position 3 returns 2 and becomes 6, then 6 returns 5 and becomes null. Deleting row 2 in
    // between would move row 5 to 4 while pos still names 5, so collect the rows first and delete
    // from the highest.
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(item, LVNI_SELECTED) + 1));
    return item;
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

int CListCtrl::GetSelectionMark() const {
    return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK));
}

int CListCtrl::SetSelectionMark(int iIndex) {
    return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, iIndex));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    // pfnCompare receives the lParam values of the two rows, so they must have been set, for
    // instance with SetItemData; dwData is its third argument.
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    // Here pfnCompare receives the current row indexes instead of the lParam values.
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMSEX, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const {
    return static_cast<int>(SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(nStart), PointerParam(pFindInfo)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, nItem, bPartialOK));
}

BOOL CListCtrl::Scroll(CSize size) {
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}

int CListCtrl::GetTopIndex() const {
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    // The rectangle is input as well as output: left carries the code for the wanted part and must
    // be set before sending, as the answer overwrites it.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, nItem, PointerParam(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) {
    // The request travels in the rectangle itself, the column in top and the area in left;
    // whatever the caller had there is lost.
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, iItem, PointerParam(static_cast<RECT*>(&ref))));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, PointerParam(pHitTestInfo)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info{};
    info.pt = pt;
    const int item = HitTest(&info);
    // The flags are stored on a miss as well, when item is -1, and then tell where the point lay.
    if (pFlags != nullptr) {
        *pFlags = info.flags;
    }
    return item;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, PointerParam(pInfo)));
}

int CListCtrl::GetStringWidth(LPCTSTR lpsz) const {
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(lpsz)));
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, nFirst, nLast));
}

BOOL CListCtrl::Update(int nItem) {
    return static_cast<BOOL>(SendMessage(LVM_UPDATE, nItem));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
    const HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header == nullptr) {
        return nullptr;
    }
    // An attached header object is preferred, so the caller gets its own derived class; an object
    // of another type fails the cast and the view below is used.
    if (auto* attached = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header))) {
        return attached;
    }
    // The handle is set afresh on each such call, so a replaced header is followed. The returned
    // pointer is to a member: it must not be deleted or outlive this list.
    m_headerView.m_hWnd = header;
    return &m_headerView;
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, nCol, PointerParam(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 means "not given": the flag stays out of the mask and the control applies its default. A
    // width of 0 is a real width and is sent.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, nCol));
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, nCol, PointerParam(pColumn)));
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, nCol, PointerParam(pColumn)));
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, nCol));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    // The width goes in the low word, so the special value -1 (LVSCW_AUTOSIZE) travels as 0xFFFF.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(static_cast<WORD>(cx), 0)));
}

BOOL CListCtrl::GetColumnOrderArray(int* piArray, int iCount) {
    // A negative count, the default, takes the number of columns from the header; piArray must
    // have room for that many.
    const int count = iCount < 0 ? GetHeaderCtrl()->GetItemCount() : iCount;
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNORDERARRAY, count, PointerParam(piArray)));
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, int* piArray) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, iCount, PointerParam(piArray)));
}

CWnd* CListCtrl::EditLabel(int nItem) {
    // The edit window belongs to the control and goes away when editing ends, so the returned
    // object should not be kept.
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, nItem)));
}

CWnd* CListCtrl::GetEditControl() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)));
}
