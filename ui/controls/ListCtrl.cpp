/*
 * Ties a report list's header, sort state and drawing together. A header click becomes a call to
 * Sort, which marks the header, stores the column and direction, and then reorders the rows
 * through a static callback that reads those stored values back. Erasing and custom drawing read
 * the same stored column to tint it. The header and the tint are set up at creation or at
 * subclassing, and the tint is taken again when the system colours change.
 */
#include "ui/controls/ListCtrl.h"

#include "platform/afx/WaitCursor.h"
#include "platform/user/Keyboard.h"
#include "ui/foundation/DrawManager.h"

IMPLEMENT_DYNAMIC(CQXVPListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CQXVPListCtrl, CListCtrl)
ON_WM_CREATE()
ON_WM_STYLECHANGED()
ON_WM_SIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_ERASEBKGND()
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CQXVPListCtrl::OnColumnClick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CQXVPListCtrl::OnCustomDraw)
END_MESSAGE_MAP()

namespace {
// The sorted column's tint keeps this much of each channel of the list's background.
constexpr double kSortedColumnShade = 0.97;
} // namespace

CQXVPListCtrl::CQXVPListCtrl() = default;
CQXVPListCtrl::~CQXVPListCtrl() = default;

int CQXVPListCtrl::OnCompareItems(LPARAM, LPARAM, int) {
    return 0;
}

COLORREF CQXVPListCtrl::OnGetCellTextColor(int, int) {
    return GetTextColor();
}

COLORREF CQXVPListCtrl::OnGetCellBkColor(int, int) {
    return GetBkColor();
}

// Null makes OnCustomDraw leave the device context's font alone and ask for no post-paint stage
// for the cell.
HFONT CQXVPListCtrl::OnGetCellFont(int, int, DWORD_PTR) {
    return nullptr;
}

void CQXVPListCtrl::InitHeader() {
    // The list view's header is its child window with control ID 0, the same ID the existence
    // checks look up.
    m_wndHeader.SubclassDlgItem(0, this);
}

void CQXVPListCtrl::InitHeaderOnce() {
    // Does nothing when the header is already subclassed or does not exist yet, so creation,
    // subclassing and a style change can each call it in whatever order they come.
    if (GetHeaderCtrl().GetSafeHwnd() == nullptr && ::GetDlgItem(GetSafeHwnd(), 0) != nullptr)
        InitHeader();
}

void CQXVPListCtrl::InitColors() {
    // The tint is computed from the background at this moment: a channel of 255 becomes about 247.
    m_clrSortedColumn = CQXVPDrawManager::LightenColor(GetBkColor(), kSortedColumnShade, kSortedColumnShade,
                                                       kSortedColumnShade);
}

void CQXVPListCtrl::RedrawNow() {
    ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQXVPListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    // A list made by the framework's own class is still being created here: its header does
    // not exist yet, and WM_CREATE takes both steps. A list subclassed after its creation gets
    // them now, the colours too, or its marked column would be painted with no colour at all.
    if (::GetDlgItem(GetSafeHwnd(), 0) != nullptr) {
        InitHeaderOnce();
        InitColors();
    }
}

int CQXVPListCtrl::OnCreate(LPCREATESTRUCT) {
    // The platform's own creation has to run first, since the header can exist only after it.
    if (Default() == -1)
        return -1;
    InitHeaderOnce();
    InitColors();
    return 0;
}

void CQXVPListCtrl::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
    Default();
    // The mask isolates the view type from the other style bits. A list created in another view
    // may get its header only on entering report view, so that change is the one that matters
    // here.
    if (nStyleType == GWL_STYLE && (lpStyleStruct->styleOld & LVS_TYPEMASK) != LVS_REPORT &&
        (lpStyleStruct->styleNew & LVS_TYPEMASK) == LVS_REPORT)
        InitHeaderOnce();
}

void CQXVPListCtrl::OnSize(UINT, int, int) {
    Default();
    if (GetHeaderCtrl().GetSafeHwnd() != nullptr)
        ::RedrawWindow(GetHeaderCtrl().GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CQXVPListCtrl::OnSysColorChange() {
    Default();
    InitColors();
    RedrawNow();
}

BOOL CQXVPListCtrl::OnEraseBkgnd(CDC* pDC) {
    // The default erase covers the whole background, so it goes first; the tint painted before it
    // would be wiped out.
    const BOOL bErased = static_cast<BOOL>(Default());
    CQXVPHeaderCtrl& header = GetHeaderCtrl();
    if (m_iSortedColumn < 0 || !m_bMarkSortedColumn || header.GetSafeHwnd() == nullptr)
        return bErased;
    CRect rectColumn;
    if (!header.GetItemRect(m_iSortedColumn, rectColumn))
        return bErased;
    // The item rectangle is in the header's coordinates. Going through the screen brings it into
    // the list's, including any shift of the header from horizontal scrolling.
    header.ClientToScreen(rectColumn);
    ScreenToClient(rectColumn);
    CRect rectClient;
    GetClientRect(rectClient);
    // Stretched to the full client height, so the tint also fills the space below the last row.
    rectColumn.top = rectClient.top;
    rectColumn.bottom = rectClient.bottom;
    CBrush brush(m_clrSortedColumn);
    pDC->FillRect(rectColumn, &brush);
    return bErased;
}

void CQXVPListCtrl::EnableMarkSortedColumn(BOOL bMark, BOOL bRedraw) {
    m_bMarkSortedColumn = bMark;
    if (GetSafeHwnd() != nullptr && bRedraw)
        RedrawNow();
}

void CQXVPListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pListView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    const int iColumn = pListView->iSubItem;
    const BOOL bAdd = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0 && GetHeaderCtrl().IsMultipleSort();
    // An unsorted column sorts descending first; each further click reverses it.
    const BOOL bAscending = GetHeaderCtrl().GetColumnState(iColumn) == -1;
    Sort(iColumn, bAscending, bAdd);
    *pResult = 0;
}

int CQXVPListCtrl::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    auto* pList = reinterpret_cast<CQXVPListCtrl*>(lParamSort);
    // The list arrives through lParamSort because the callback is static. Descending order negates
    // the result: -1 becomes 1 and the row moves behind, while 0 stays a tie. Only the last sorted
    // column is compared, not the header's other marks.
    const int nResult = pList->OnCompareItems(lParam1, lParam2, pList->m_iSortedColumn);
    return pList->m_bAscending ? nResult : -nResult;
}

void CQXVPListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd) {
    CWaitCursor wait;
    // The column and direction must be stored before SortRows, because CompareProc reads them. A
    // negative column still goes through SortRows, so an OnCompareItems override can receive -1.
    GetHeaderCtrl().SetSortColumn(iColumn, bAscending, bAdd);
    m_iSortedColumn = iColumn;
    m_bAscending = bAscending;
    SortRows();
}

void CQXVPListCtrl::SortRows() {
    SortItems(&CQXVPListCtrl::CompareProc, reinterpret_cast<DWORD_PTR>(this));
}

void CQXVPListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Each stage's answer asks for the next finer one: the list, then its items, then their cells.
    // Without either answer the cell stage would not arrive.
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: {
        const int nRow = static_cast<int>(pDraw->nmcd.dwItemSpec);
        const int nColumn = pDraw->iSubItem;
        pDraw->clrTextBk = OnGetCellBkColor(nRow, nColumn);
        pDraw->clrText = OnGetCellTextColor(nRow, nColumn);
        // The tint replaces just the plain background; a cell colour chosen by a derived class
        // that differs from it wins over the mark.
        if (nColumn == m_iSortedColumn && m_bMarkSortedColumn && pDraw->clrTextBk == GetBkColor())
            pDraw->clrTextBk = m_clrSortedColumn;
        HFONT hFont = OnGetCellFont(nRow, nColumn, static_cast<DWORD_PTR>(pDraw->nmcd.lItemlParam));
        if (hFont != nullptr) {
            // The previous font is kept until the cell's post-paint stage, requested by
            // CDRF_NOTIFYPOSTPAINT, selects it back; CDRF_NEWFONT tells the list that the font
            // changed.
            m_hOldFont = static_cast<HFONT>(::SelectObject(pDraw->nmcd.hdc, hFont));
            *pResult = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
        break;
    }
    case CDDS_SUBITEM | CDDS_ITEMPOSTPAINT:
        if (m_hOldFont != nullptr) {
            ::SelectObject(pDraw->nmcd.hdc, m_hOldFont);
            m_hOldFont = nullptr;
        }
        break;
    default:
        break;
    }
}
