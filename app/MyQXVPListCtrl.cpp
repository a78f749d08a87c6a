#include "app/MyQXVPListCtrl.h"

#include "app/SortRanks.h"
#include "platform/afx/ClientDC.h"
#include "platform/base/Exception.h"
#include "platform/base/TextCodec.h"
#include "platform/controls/CommCtrl.h"
#include "platform/kernel/Path.h"
#include "platform/shell/ShlwApi.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr COLORREF kTextColor = RGB(0, 0, 255);
constexpr int kPathWidth = 100;
constexpr int kSizeWidth = 50;
constexpr int kSizeTextLength = 50;
// The widest text a size cell shows, and the room the list leaves around a cell's text.
constexpr LPCWSTR kWidestSize = L"1023 bytes";
constexpr int kCellMargins = 14;

// The path's last separator, or npos; read in place, since sorting asks for it millions of times.
std::size_t LastSeparator(std::wstring_view path) {
    return path.rfind(platform::path::SeparatorOf(path));
}

std::wstring_view NameOf(std::wstring_view path) {
    const std::size_t separator = LastSeparator(path);
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

std::wstring_view FolderOf(std::wstring_view path) {
    const std::size_t separator = LastSeparator(path);
    return separator == std::wstring_view::npos ? std::wstring_view() : path.substr(0, separator + 1);
}

template <typename T> int CompareValues(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

CMyQXVPListCtrl::CMyQXVPListCtrl() = default;
CMyQXVPListCtrl::~CMyQXVPListCtrl() = default;

BEGIN_MESSAGE_MAP(CMyQXVPListCtrl, CQXVPListCtrl)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CMyQXVPListCtrl::InitColumns() {
    m_shellList.Create();
    // Without shared image lists the control destroys them with itself, so the cache must not.
    m_shellList.SetListsShared((GetStyle() & LVS_SHAREIMAGELISTS) == 0);
    SetImageList(&m_shellList.GetSmallList(), LVSIL_SMALL);
    SetImageList(&m_shellList.GetLargeList(), LVSIL_NORMAL);

    const LPCWSTR headings[kColumnCount] = {L"Name", L"Path", L"Size", L"Created", L"Modified", L"Accessed"};
    for (int i = 0; i < kColumnCount; ++i)
        InsertColumn(i, headings[i], LVCFMT_LEFT, 0);
    FitColumnsToParent();

    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    SetTextColor(kTextColor);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP);
    EnableMarkSortedColumn(TRUE, TRUE);
}

void CMyQXVPListCtrl::FitColumnsToParent() {
    CRect parentRect;
    GetParent()->GetWindowRect(parentRect);
    const int width = parentRect.Width();
    // A size cell shows its whole text in the list's font, however wide that font draws.
    CClientDC dc(this);
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (font == nullptr)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(font));
    const int sizeWidth =
        std::max(kSizeWidth, static_cast<int>(dc.GetTextExtent(CString(kWidestSize)).cx) + kCellMargins);
    dc.SelectObject(pOldFont);

    int widths[kColumnCount] = {width / 4, kPathWidth, sizeWidth, width / 6, width / 6, width / 6};
    // The path, the longest text of a row, takes what the others leave of the list's width.
    CRect client;
    GetClientRect(client);
    int others = 0;
    for (int i = 0; i < kColumnCount; ++i)
        others += i == kPath ? 0 : widths[i];
    widths[kPath] = std::max(kPathWidth, client.Width() - others);
    for (int i = 0; i < kColumnCount; ++i)
        SetColumnWidth(i, widths[i]);
}

void CMyQXVPListCtrl::OnSize(UINT nType, int cx, int cy) {
    CQXVPListCtrl::OnSize(nType, cx, cy);
    if (!m_bColumnsSizedByUser && GetHeaderCtrl().GetItemCount() == kColumnCount)
        FitColumnsToParent();
}

BOOL CMyQXVPListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->hwndFrom == GetHeaderCtrl().GetSafeHwnd() &&
        (pHeader->code == HDN_ENDTRACKW || pHeader->code == HDN_DIVIDERDBLCLICKW))
        m_bColumnsSizedByUser = true;
    return CQXVPListCtrl::OnNotify(wParam, lParam, pResult);
}

void CMyQXVPListCtrl::AddItem(CFoundItem item) {
    m_results.push_back(std::move(item));
    InsertRow(static_cast<LPARAM>(m_results.size() - 1));
}

void CMyQXVPListCtrl::DeleteRows(const std::vector<int>& rows) {
    // Each deletion moves every row below it, which for thousands of rows out of many costs
    // seconds. Then a stable sort first puts the rows that go after the others, each keeping its
    // order, texts and states, and they go from the end, where a deletion moves nothing.
    constexpr std::size_t kRowsDeletedOneByOne = 64;
    if (rows.size() <= kRowsDeletedOneByOne) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            DeleteItem(*it);
        return;
    }
    const int nCount = GetItemCount();
    std::vector<char> going(static_cast<std::size_t>(nCount));
    for (const int row : rows) {
        if (row >= 0 && row < nCount)
            going[static_cast<std::size_t>(row)] = 1;
    }
    const auto nGoing = static_cast<int>(std::count(going.begin(), going.end(), 1));
    SendMessage(WM_SETREDRAW, FALSE);
    SortItemsEx(&CompareGoing, reinterpret_cast<DWORD_PTR>(&going));
    for (int row = nCount - 1; row >= nCount - nGoing; --row)
        DeleteItem(row);
    SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CMyQXVPListCtrl::CompareGoing(LPARAM row1, LPARAM row2, LPARAM going) {
    const auto& flags = *reinterpret_cast<const std::vector<char>*>(going);
    return flags[static_cast<std::size_t>(row1)] - flags[static_cast<std::size_t>(row2)];
}

int CMyQXVPListCtrl::InsertRow(LPARAM index) {
    const CFoundItem& record = m_results[static_cast<std::size_t>(index)];
    const bool folderLike = record.IsFolder() || record.IsNoDetails();
    const CString name = record.GetName();
    const int image = folderLike ? CShellList::kFolder : m_shellList.GetIconIndex(name);
    // The row carries its record's index from the start, so that no one ever sees a row without it.
    const int row = InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, GetItemCount(), name, 0, 0, image, index);
    if (row < 0)
        return row;
    if (!folderLike)
        SetItemText(row, kSize, FormatSize(record.GetSize()));
    SetItemText(row, kPath, record.GetFolder());
    if (!record.IsNoDetails()) {
        SetItemText(row, kCreated, FormatDate(record.GetCreated()));
        SetItemText(row, kModified, FormatDate(record.GetModified()));
        SetItemText(row, kAccessed, FormatDate(record.GetAccessed()));
    }
    return row;
}

void CMyQXVPListCtrl::ClearResults() {
    m_results.clear();
    m_results.shrink_to_fit();
    DeleteAllItems();
    // The rows that come next stand in the order they arrive: no column may claim to sort them.
    Sort(-1);
}

const CFoundItem& CMyQXVPListCtrl::Record(LPARAM lParam) const {
    if (lParam < 0 || static_cast<std::size_t>(lParam) >= m_results.size())
        AfxThrowInvalidArgException();
    return m_results[static_cast<std::size_t>(lParam)];
}

CFoundItem CMyQXVPListCtrl::GetResultItem(int nRow) const {
    if (nRow < 0 || nRow >= GetItemCount())
        AfxThrowInvalidArgException();
    return Record(static_cast<LPARAM>(GetItemData(nRow)));
}

void CMyQXVPListCtrl::SetItemPath(int nRow, const CString& strPath) {
    if (nRow < 0 || nRow >= GetItemCount())
        AfxThrowInvalidArgException();
    const auto index = static_cast<std::size_t>(GetItemData(nRow));
    Record(static_cast<LPARAM>(index));
    m_results[index].SetPath(strPath);
    SetItemText(nRow, kName, m_results[index].GetName());
}

void CMyQXVPListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd) {
    if (iColumn == kName || iColumn == kPath) {
        std::vector<std::wstring_view> texts;
        texts.reserve(m_results.size());
        for (const CFoundItem& record : m_results)
            texts.push_back(iColumn == kName ? NameOf(record.GetPathView()) : FolderOf(record.GetPathView()));
        m_sortRanks = sortranks::Rank(texts);
    }
    CQXVPListCtrl::Sort(iColumn, bAscending, bAdd);
    m_sortRanks = std::vector<std::uint32_t>();
}

int CMyQXVPListCtrl::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) {
    const CFoundItem& a = Record(lParam1);
    const CFoundItem& b = Record(lParam2);
    if (!m_sortRanks.empty() && (iColumn == kName || iColumn == kPath))
        return CompareValues(m_sortRanks[static_cast<std::size_t>(lParam1)],
                             m_sortRanks[static_cast<std::size_t>(lParam2)]);
    switch (iColumn) {
    case kName:
        return platform::text::CompareNoCase(NameOf(a.GetPathView()), NameOf(b.GetPathView()));
    case kPath:
        return platform::text::CompareNoCase(FolderOf(a.GetPathView()), FolderOf(b.GetPathView()));
    case kSize:
        return CompareValues(a.GetSize(), b.GetSize());
    case kCreated:
        return CompareValues(a.GetCreated().GetTime(), b.GetCreated().GetTime());
    case kModified:
        return CompareValues(a.GetModified().GetTime(), b.GetModified().GetTime());
    default:
        return CompareValues(a.GetAccessed().GetTime(), b.GetAccessed().GetTime());
    }
}

CString CMyQXVPListCtrl::FormatSize(std::int64_t nSize) {
    wchar_t text[kSizeTextLength];
    return ::StrFormatByteSizeW(nSize, text, kSizeTextLength) != nullptr ? CString(text) : CString();
}

CString CMyQXVPListCtrl::FormatDate(const CTime& time) {
    return CFoundItem::HasTime(time) ? time.Format(L"%b, %d, %Y") : CString();
}
