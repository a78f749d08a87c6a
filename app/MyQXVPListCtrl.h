#pragma once
// CMyQXVPListCtrl: the result list. One row per found file, folder, computer or share, with the
// columns Name, Path, Size, Created, Modified and Accessed, sorted by a click on a heading; it owns
// the found-item records behind the rows, and a row's item data is its record's index.
//
// User-interface thread only: the engine's threads reach it through the batching result sink,
// which hands their rows over in order on this thread, so nothing here takes a lock.

#include "app/ShellList.h"
#include "engine/FoundItem.h"
#include "platform/controls/ListViewHugePages.h"
#include "ui/controls/ListCtrl.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

class CMyQXVPListCtrl : public CQXVPListCtrl {
public:
    enum Column { kName, kPath, kSize, kCreated, kModified, kAccessed, kColumnCount };

    CMyQXVPListCtrl();
    ~CMyQXVPListCtrl() override;

    // Once, after the control exists: icons, the six columns, colours and styles. The name and date
    // columns take their shares of the parent's width and the path the rest of the list's, and
    // keep taking them as the window is sized, until the user sizes a column by hand: the window
    // the columns are made in is seldom as large as the one the user then sees.
    void InitColumns();
    // Appends the record and shows it as the last row.
    void AddItem(CFoundItem item);
    // Appends the records (taking them) and shows them as the last rows, in one step.
    void AddItems(std::span<CFoundItem> items);
    // Takes the rows (indexes in ascending order) out of the list; their records stay.
    void DeleteRows(const std::vector<int>& rows);
    // Forgets every record and row, and the sort: no column shows a sort arrow.
    void ClearResults();
    // A folder's listing in place of every record and row. It holds no results until the next
    // clear (a search's, a loaded file's), though it shows rows.
    void ShowListing(std::span<const CFoundItem> rows);
    // Whether rows show that are not a folder's listing: a search's or a loaded file's.
    bool HoldsResults() const { return GetItemCount() > 0 && !m_bShowsListing; }
    // A copy of the row's record; throws CInvalidArgException for a row that does not exist.
    CFoundItem GetResultItem(int nRow) const;
    // After a rename or a move: the row's record takes the new path and its Name cell the new name.
    void SetItemPath(int nRow, const CString& strPath);
    // Records kept, rows deleted from the list included.
    int GetResultCount() const { return static_cast<int>(m_results.size()); }
    CShellList& GetShellList() { return m_shellList; }

    int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override;

    // The cell texts of a size and of a time; an unknown time gives an empty text.
    static CString FormatSize(std::int64_t nSize);
    static CString FormatDate(const CTime& time);

protected:
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // In the order OnCompareItems gives, by a key that each record gives once.
    void SortRows() override;
    DECLARE_MESSAGE_MAP()

private:
    // The widths of the columns for the parent's present width.
    void FitColumnsToParent();
    // Orders rows by index: those flagged in the vector<char> at `going` after the others.
    static int CompareGoing(LPARAM row1, LPARAM row2, LPARAM going);
    // Shows the records from `first` on as the last rows.
    void InsertRows(std::size_t first);
    const CFoundItem& Record(LPARAM lParam) const;
    static constexpr int kSizeTextLength = 50;
    // FormatSize's text, written into `text`.
    static std::wstring_view SizeText(std::int64_t nSize, wchar_t (&text)[kSizeTextLength]);
    // Every record's key for a sort by the column, in ascending order; by name or folder, the
    // rank of its text among all (see SortRanks.h).
    platform::controls::LargeVector<ULONGLONG> SortKeys(int iColumn) const;

    // The text FormatDate gives the time, in the zone read as the batch began. A time well inside
    // the day formatted last for its column reads that day's text at once, and any time of the
    // same local day takes the text without formatting it again: a search's files share few days,
    // each column its own, and formatting a time costs more than the rest of a row.
    struct DayText {
        std::int64_t from = 0; // the seconds that show as `text`, from `from` to before `to`
        std::int64_t to = 0;
        bool known = false; // whether `text` shows the local day of `year` and `yearDay`
        int year = 0;
        int yearDay = 0;
        std::wstring text;
    };
    std::wstring_view DateText(const CTime& time, DayText& day);
    // Forgets the days formatted when the zone changed since the last batch.
    void FollowZone();
    DayText m_days[3];  // created, modified, accessed
    std::string m_zone; // TZ as the days were formatted

    // The rows of one LVM_INSERTROWSW as InsertRows builds them.
    struct Slice {
        std::wstring texts;
        std::vector<int> images;
        std::vector<LPARAM> params;
    };
    Slice m_slice;

    CShellList m_shellList;
    // A deque, since rows come by the ten thousand: a vector moved every record to fresh memory
    // each time it grew and, at its size, kept room for as many again unused.
    std::deque<CFoundItem> m_results;
    bool m_bColumnsSizedByUser = false;
    bool m_bShowsListing = false;
};
