/*
 * Keeps a list control of address ranges in step with an array owned elsewhere and held by
 * reference. Each row's item data is the index of its range in that array, so deleting a row only
 * marks the array's entry and leaves the other rows' indexes valid, until Compact rebuilds the
 * array without the gaps. RowRange leads from a row back to its range, and both the duplicate test
 * and the copying of ranges rest on it. Create has to succeed before the other methods are used,
 * because they work on its windows.
 */
#include "app/IPRangeList.h"

#include "app/Resource.h"
#include "platform/afx/MessageBox.h"
#include "platform/controls/CommCtrl.h"

namespace {

// Serves only until Place sets the width from the layout.
constexpr int kColumnWidth = 50;
constexpr int kSemiFlatBorder = CQXVPButton::BUTTONSTYLE_SEMIFLAT;

BOOL CreatePushButton(CQXVPButton& button, LPCWSTR lpszText, UINT nBitmap, CWnd* pParent, UINT nID) {
    if (!button.Create(lpszText, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, CRect(), pParent, nID))
        return FALSE;
    button.m_nFlatStyle = kSemiFlatBorder;
    // A picture missing from the program's resources leaves the text alone on the button.
    button.SetImage(nBitmap);
    return TRUE;
}

} // namespace

// Moves, sizes and shows or hides in one call; the z-order, and with it the tab order, stays as
// created.
void PlaceControl(CWnd& wnd, const CRect& rect, BOOL bShow) {
    wnd.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

CString FormatIPAddress(DWORD dwAddress) {
    CString text;
    text.Format(L"%d.%d.%d.%d", static_cast<int>((dwAddress >> 24) & 0xFF),
                static_cast<int>((dwAddress >> 16) & 0xFF), static_cast<int>((dwAddress >> 8) & 0xFF),
                static_cast<int>(dwAddress & 0xFF));
    return text;
}

std::optional<DWORD> ParseIPAddress(const CString& strText) {
    DWORD address = 0;
    int fields = 0;
    int value = -1; // -1 before the field's first digit
    for (const wchar_t ch : strText.View()) {
        if (ch >= L'0' && ch <= L'9') {
            value = (value < 0 ? 0 : value) * 10 + (ch - L'0');
            // Tested after each digit, so a long run of digits is refused before the value can
            // overflow.
            if (value > 255)
                return std::nullopt;
        } else if (ch == L'.' && value >= 0 && fields < 3) {
            address = (address << 8) | static_cast<DWORD>(value);
            ++fields;
            value = -1;
        } else {
            return std::nullopt;
        }
    }
    // The last field has no dot after it, so it is still in value here; "1.2.3." fails because no
    // digit followed the third dot.
    if (fields != 3 || value < 0)
        return std::nullopt;
    return (address << 8) | static_cast<DWORD>(value);
}

CIPRangeList::CIPRangeList(CArray<CIPRange>& ranges, LPCWSTR lpszCheckText, LPCWSTR lpszDuplicateText,
                           Ids ids)
    : m_ranges(ranges), m_strCheckText(lpszCheckText), m_strDuplicateText(lpszDuplicateText), m_ids(ids) {}

BOOL CIPRangeList::Create(CWnd* pParent) {
    const CRect empty;
    // Only the check box starts visible; the list and the buttons wait for Place to show them.
    if (!m_wndCheck.Create(m_strCheckText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, empty,
                           pParent, m_ids.nCheck))
        return FALSE;
    if (!m_wndList.Create(WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, empty, pParent,
                          m_ids.nList))
        return FALSE;
    m_wndList.InsertColumn(0, L"From", LVCFMT_LEFT, kColumnWidth);
    m_wndList.InsertColumn(1, L"To", LVCFMT_LEFT, kColumnWidth);
    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // The array outlives the windows; what an earlier view's rows left in it belongs to no row now.
    m_ranges.RemoveAll();
    return CreatePushButton(m_wndAdd, L"Add", IDB_IP_ADD, pParent, m_ids.nAdd) &&
           CreatePushButton(m_wndDelete, L"Delete", IDB_IP_DELETE, pParent, m_ids.nDelete);
}

BOOL CIPRangeList::IsOpen() const {
    return m_wndCheck.GetCheck() == BST_CHECKED;
}

void CIPRangeList::SetOpen(BOOL bOpen) {
    m_wndCheck.SetCheck(bOpen ? BST_CHECKED : BST_UNCHECKED);
}

CSize CIPRangeList::DeleteButtonSize() {
    return m_wndDelete.SizeToContent();
}

// The layout must have been computed for the check box's present state, as a closed list's layout
// has empty rectangles and a column width of 0.
void CIPRangeList::Place(const IPListLayout& layout) {
    const BOOL bOpen = IsOpen();
    PlaceControl(m_wndCheck, layout.check, TRUE);
    PlaceControl(m_wndList, layout.list, bOpen);
    PlaceControl(m_wndAdd, layout.add, bOpen);
    PlaceControl(m_wndDelete, layout.del, bOpen);
    if (bOpen) {
        m_wndList.SetColumnWidth(0, layout.nColumnWidth);
        m_wndList.SetColumnWidth(1, layout.nColumnWidth);
    }
}

// The comparison is with the rows and not with the array, so a range whose row was deleted can be
// added again.
BOOL CIPRangeList::Add(const CIPRange& range) {
    if (Holds(range)) {
        AfxMessageBox(m_strDuplicateText);
        return FALSE;
    }
    AppendRow(range);
    return TRUE;
}

void CIPRangeList::DeleteSelected() {
    if (m_wndList.GetSelectedCount() == 0) {
        AfxMessageBox(L"No items were selected!");
        return;
    }
    // The search starts from the top each time because a deletion moves the later rows up; it ends
    // because each pass removes one selected row.
    for (int row = m_wndList.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_wndList.GetNextItem(-1, LVNI_SELECTED)) {
        const auto index = static_cast<INT_PTR>(m_wndList.GetItemData(row));
        // Marked and not removed: removal would shift the entries behind it, and the item data of
        // other rows would point to the wrong ranges.
        if (index >= 0 && index < m_ranges.GetSize())
            m_ranges[index] = CIPRange(CIPRange::kDeleted, CIPRange::kDeleted);
        m_wndList.DeleteItem(row);
    }
}

BOOL CIPRangeList::Holds(const CIPRange& range) const {
    for (int row = 0; row < m_wndList.GetItemCount(); ++row) {
        if (RowRange(row) == range)
            return TRUE;
    }
    return FALSE;
}

std::vector<CIPRange> CIPRangeList::Ranges() const {
    std::vector<CIPRange> ranges;
    for (int row = 0; row < m_wndList.GetItemCount(); ++row)
        ranges.push_back(RowRange(row));
    return ranges;
}

// The ranges are copied first because RowRange reads the array that is about to be emptied. If
// entry 1 of three was deleted, the two rows hold 0 and 2 before and 0 and 1 after.
void CIPRangeList::Compact() {
    const std::vector<CIPRange> ranges = Ranges();
    m_ranges.RemoveAll();
    for (int row = 0; row < static_cast<int>(ranges.size()); ++row)
        m_wndList.SetItemData(row,
                              static_cast<DWORD_PTR>(m_ranges.Add(ranges[static_cast<std::size_t>(row)])));
}

// Replaces rows and array together, so the new indexes start at 0. Unlike Add, it does not look
// for duplicates.
void CIPRangeList::Load(const std::vector<CIPRange>& ranges) {
    m_wndList.DeleteAllItems();
    m_ranges.RemoveAll();
    for (const CIPRange& range : ranges)
        AppendRow(range);
}

// The array's entry counts first. If the index is out of range or the entry is marked deleted, the
// range is read back from the row's two texts, and if either does not parse the result is a
// deleted range.
CIPRange CIPRangeList::RowRange(int nRow) const {
    const auto index = static_cast<INT_PTR>(m_wndList.GetItemData(nRow));
    if (index >= 0 && index < m_ranges.GetSize() && !m_ranges[index].IsDeleted())
        return m_ranges[index];
    const std::optional<DWORD> start = ParseIPAddress(m_wndList.GetItemText(nRow, 0));
    const std::optional<DWORD> end = ParseIPAddress(m_wndList.GetItemText(nRow, 1));
    return start && end ? CIPRange(*start, *end) : CIPRange(CIPRange::kDeleted, CIPRange::kDeleted);
}

void CIPRangeList::AppendRow(const CIPRange& range) {
    const int row = m_wndList.InsertItem(m_wndList.GetItemCount(), FormatIPAddress(range.m_dwStart));
    m_wndList.SetItemText(row, 1, FormatIPAddress(range.m_dwEnd));
    // The index that the array's Add returns ties the row to its range; RowRange and
    // DeleteSelected depend on it.
    m_wndList.SetItemData(row, static_cast<DWORD_PTR>(m_ranges.Add(range)));
}
