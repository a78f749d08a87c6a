#include "app/MyQXVPListCtrl.h"

#include "app/SortRanks.h"
#include "platform/afx/ClientDC.h"
#include "platform/base/Exception.h"
#include "platform/base/TextCodec.h"
#include "platform/base/Time.h"
#include "platform/controls/ListViewBatch.h"
#include "platform/kernel/Path.h"
#include "platform/shell/ShlwApi.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr COLORREF kTextColor = RGB(0, 0, 255);
constexpr int kPathWidth = 100;
constexpr int kSizeWidth = 50;
// The day a date cell shows, as "Mar, 04, 2025".
constexpr LPCWSTR kDateFormat = L"%b, %d, %Y";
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

// What the icon of a file depends on: its name from the last dot, or the whole name without one.
std::wstring_view TypeOf(std::wstring_view name) {
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? name : name.substr(dot);
}

std::wstring_view FolderOf(std::wstring_view path) {
    const std::size_t separator = LastSeparator(path);
    return separator == std::wstring_view::npos ? std::wstring_view() : path.substr(0, separator + 1);
}

template <typename T> int CompareValues(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// What a column other than the name and the folder orders its rows by.
std::int64_t NumberOf(const CFoundItem& record, int iColumn) {
    switch (iColumn) {
    case CMyQXVPListCtrl::kSize:
        return record.GetSize();
    case CMyQXVPListCtrl::kCreated:
        return record.GetCreated().GetTime();
    case CMyQXVPListCtrl::kModified:
        return record.GetModified().GetTime();
    default:
        return record.GetAccessed().GetTime();
    }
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
    AddItems(std::span<CFoundItem>(&item, 1));
}

void CMyQXVPListCtrl::AddItems(std::span<CFoundItem> items) {
    const std::size_t first = m_results.size();
    for (CFoundItem& item : items)
        m_results.push_back(std::move(item));
    InsertRows(first);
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

void CMyQXVPListCtrl::InsertRows(std::size_t first) {
    // A slice of rows goes in one message, its six texts a row in one buffer, each text ended by
    // a NUL: a search hands over thousands of rows at a time, and a message and a string for each
    // cell cost more than the row itself. The slice keeps the buffer small enough to stay in the
    // processor's cache, and the same buffers serve every slice of every batch, since memory
    // touched for the first time costs more than the texts written into it. No cell's text is a
    // string of its own on the way: each is written into the buffer from where it is made.
    constexpr std::size_t kRowsAMessage = 1024;
    FollowZone();
    std::wstring& texts = m_slice.texts;
    std::vector<int>& images = m_slice.images;
    std::vector<LPARAM>& params = m_slice.params;
    const auto append = [&texts](std::wstring_view text) {
        texts.append(text.substr(0, text.find(L'\0'))); // a NUL would end the cell early
        texts.push_back(L'\0');
    };
    // A search's files mostly share a few types: the icon of the type met last is kept at hand
    // rather than its key made and looked up again for each row.
    std::wstring lastType;
    int lastImage = -1;
    wchar_t size[kSizeTextLength];
    for (std::size_t slice = first; slice < m_results.size(); slice += kRowsAMessage) {
        const std::size_t end = std::min(m_results.size(), slice + kRowsAMessage);
        texts.clear();
        images.clear();
        params.clear();
        for (std::size_t index = slice; index < end; ++index) {
            const CFoundItem& record = m_results[index];
            const bool folderLike = record.IsFolder() || record.IsNoDetails();
            const std::wstring_view name = NameOf(record.GetPathView());
            if (!folderLike && (lastImage < 0 || TypeOf(name) != lastType)) {
                lastImage = m_shellList.GetIconIndex(CString(name));
                lastType = TypeOf(name);
            }
            images.push_back(folderLike ? CShellList::kFolder : lastImage);
            params.push_back(static_cast<LPARAM>(index));
            append(name);
            append(FolderOf(record.GetPathView()));
            append(folderLike ? std::wstring_view() : SizeText(record.GetSize(), size));
            const CTime times[] = {record.GetCreated(), record.GetModified(), record.GetAccessed()};
            for (std::size_t column = 0; column < std::size(times); ++column)
                append(record.IsNoDetails() ? std::wstring_view() : DateText(times[column], m_days[column]));
        }
        LVROWSW rows{};
        rows.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        rows.iItem = GetItemCount();
        rows.cRows = static_cast<int>(end - slice);
        rows.cSubItems = kColumnCount;
        rows.pszTexts = texts.c_str();
        rows.piImages = images.data();
        rows.plParams = params.data();
        SendMessage(LVM_INSERTROWSW, 0, reinterpret_cast<LPARAM>(&rows));
    }
}

void CMyQXVPListCtrl::FollowZone() {
    // TZ cannot hold a NUL, which stands for a TZ not set.
    const char* zone = std::getenv("TZ");
    const std::string_view zoneNow = zone != nullptr ? std::string_view(zone) : std::string_view("", 1);
    if (zoneNow == m_zone)
        return;
    m_zone = zoneNow;
    std::fill(std::begin(m_days), std::end(m_days), DayText{});
}

std::wstring_view CMyQXVPListCtrl::DateText(const CTime& time, DayText& day) {
    const std::int64_t seconds = time.GetTime();
    if (seconds >= day.from && seconds < day.to)
        return day.text;
    std::tm local{};
    if (!CFoundItem::HasTime(time) || time.GetLocalTm(&local) == nullptr)
        return {};
    if (!day.known || local.tm_year != day.year || local.tm_yday != day.yearDay) {
        day.text = platform::FormatTm(kDateFormat, local).Str();
        day.known = true;
        day.year = local.tm_year;
        day.yearDay = local.tm_yday;
    }
    // Midnight as if the day had 24 hours; a day whose clock changes has 23 or 25, so the two
    // hours at either end are looked up each time.
    constexpr std::int64_t kHour = 3600;
    const std::int64_t midnight = seconds - (local.tm_hour * kHour + local.tm_min * 60 + local.tm_sec);
    day.from = midnight + 2 * kHour;
    day.to = midnight + 22 * kHour;
    return day.text;
}

void CMyQXVPListCtrl::ClearResults() {
    m_bShowsListing = false;
    m_results.clear();
    m_results.shrink_to_fit();
    // The next search formats its days afresh, in the zone of its time.
    std::fill(std::begin(m_days), std::end(m_days), DayText{});
    DeleteAllItems();
    // The rows that come next stand in the order they arrive: no column may claim to sort them.
    Sort(-1);
}

void CMyQXVPListCtrl::ShowListing(std::span<const CFoundItem> rows) {
    ClearResults();
    std::vector<CFoundItem> records(rows.begin(), rows.end());
    AddItems(records);
    m_bShowsListing = true;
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

void CMyQXVPListCtrl::SortRows() {
    if (m_iSortedColumn < 0)
        return;
    // A comparison for each pair would read two records a million rows apart twenty million
    // times; a key for each record is read once. Rows of equal keys keep their order both ways,
    // as with the comparison negated.
    platform::controls::LargeVector<ULONGLONG> keys = SortKeys(m_iSortedColumn);
    if (!m_bAscending)
        std::transform(keys.begin(), keys.end(), keys.begin(), [](ULONGLONG key) { return ~key; });
    SendMessage(LVM_SORTITEMSBYKEY, keys.size(), reinterpret_cast<LPARAM>(keys.data()));
}

platform::controls::LargeVector<ULONGLONG> CMyQXVPListCtrl::SortKeys(int iColumn) const {
    if (iColumn == kName || iColumn == kPath) {
        return sortranks::Rank(m_results.size(), [&](std::size_t i) {
            const std::wstring_view path = m_results[i].GetPathView();
            return iColumn == kName ? NameOf(path) : FolderOf(path);
        });
    }
    // Signed numbers in the order of unsigned ones: the sign bit turned over.
    constexpr ULONGLONG kSign = ULONGLONG{1} << 63;
    platform::controls::LargeVector<ULONGLONG> keys;
    keys.reserve(m_results.size());
    for (const CFoundItem& record : m_results)
        keys.push_back(static_cast<ULONGLONG>(NumberOf(record, iColumn)) ^ kSign);
    return keys;
}

int CMyQXVPListCtrl::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) {
    const CFoundItem& a = Record(lParam1);
    const CFoundItem& b = Record(lParam2);
    switch (iColumn) {
    case kName:
        return platform::text::CompareNoCase(NameOf(a.GetPathView()), NameOf(b.GetPathView()));
    case kPath:
        return platform::text::CompareNoCase(FolderOf(a.GetPathView()), FolderOf(b.GetPathView()));
    default:
        return CompareValues(NumberOf(a, iColumn), NumberOf(b, iColumn));
    }
}

CString CMyQXVPListCtrl::FormatSize(std::int64_t nSize) {
    wchar_t text[kSizeTextLength];
    return CString(SizeText(nSize, text));
}

std::wstring_view CMyQXVPListCtrl::SizeText(std::int64_t nSize, wchar_t (&text)[kSizeTextLength]) {
    return ::StrFormatByteSizeW(nSize, text, kSizeTextLength) != nullptr ? std::wstring_view(text)
                                                                         : std::wstring_view();
}

CString CMyQXVPListCtrl::FormatDate(const CTime& time) {
    return CFoundItem::HasTime(time) ? time.Format(kDateFormat) : CString();
}
