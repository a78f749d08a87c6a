// The result list: what a row shows for files, folders and shares known by name, sorting by a
// clicked heading both ways through the mouse, the records behind the rows, and rows that the
// engine's threads hand over through the batching sink arriving in order on this thread.

#include "app/MyQXVPListCtrl.h"
#include "app/BatchingResultSink.h"
#include "app/OutFile.h"
#include "platform/afx/ClientDC.h"
#include "platform/controls/CommCtrl.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/Picture.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using resulttest::Found;
using resulttest::Names;
using Rows = std::vector<std::wstring>;
namespace input = platform::user::input;

// Each test gets a list of its own inside the base fixture's window. The helpers read back what
// the control holds (image, cell text, heading rectangle) and not the records, so a check on them
// covers the way from record to row as well.
class MyQXVPListCtrlTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The width of 520 is what the column expectations are worked out from, so a change here
        // moves them too. A failed assertion in SetUp makes the test framework skip the test's
        // body, so no test runs on a list without a window.
        ASSERT_TRUE(
            m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 520, 320), &m_parent, 1001));
        m_list.InitColumns();
        input::PumpUntilIdle();
    }

    // Only the image index is asked for through the mask. The result of GetItem is not looked at,
    // so the row has to exist for the answer to mean anything.
    int ImageOf(int nRow) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = nRow;
        m_list.GetItem(&item);
        return item.iImage;
    }
    // The cells come in the order of the column indices, which stays the same when headings are
    // dragged to another place, so tests can index the result with the list's column constants.
    Rows Cells(int nRow) {
        Rows cells;
        for (int column = 0; column < CMyQXVPListCtrl::kColumnCount; ++column)
            cells.emplace_back(m_list.GetItemText(nRow, column).GetString());
        return cells;
    }
    // GetItemRect answers in the header's own client coordinates while mouse input takes screen
    // coordinates, hence the conversion. The rectangle is read anew on each call, so it follows
    // widths that have changed in the meantime.
    CPoint Heading(int iColumn) {
        CRect rect;
        m_list.GetHeaderCtrl().GetItemRect(iColumn, rect);
        m_list.GetHeaderCtrl().ClientToScreen(rect);
        return rect.CenterPoint();
    }

    CMyQXVPListCtrl m_list;
};

TEST_F(MyQXVPListCtrlTest, ColumnsStylesAndTextColourOfTheResultList) {
    const wchar_t* headings[] = {L"Name", L"Path", L"Size", L"Created", L"Modified", L"Accessed"};
    for (int column = 0; column < CMyQXVPListCtrl::kColumnCount; ++column) {
        wchar_t text[32] = {};
        LVCOLUMN info{};
        info.mask = LVCF_TEXT | LVCF_FMT;
        info.pszText = text;
        info.cchTextMax = 32;
        ASSERT_TRUE(m_list.GetColumn(column, &info));
        EXPECT_STREQ(text, headings[column]);
        // The mask leaves just the alignment bits, so other format flags on a heading, such as a
        // sort arrow, would not disturb the comparison.
        EXPECT_EQ(info.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    }
    // The shares are whole-number divisions of the list's width: 520 / 4 = 130 for the name and
    // 520 / 6 = 86 for a date column.
    EXPECT_EQ(m_list.GetColumnWidth(0), 520 / 4);
    // If the three date columns are alike, the others take 130 + 3 * 86 + at least 50 = 438 pixels
    // and leave at most 82. The path is wider than that here, so the row runs past the window
    // instead of squeezing the path; the next test gives it room to grow.
    EXPECT_EQ(m_list.GetColumnWidth(1), 100);
    EXPECT_GE(m_list.GetColumnWidth(2), 50);
    {
        CClientDC dc(&m_list);
        CFont* pOld =
            dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        EXPECT_GT(m_list.GetColumnWidth(2), dc.GetTextExtent(CString(L"1023 bytes")).cx)
            << "the widest size text fits its column";
        dc.SelectObject(pOld);
    }
    EXPECT_EQ(m_list.GetColumnWidth(3), 520 / 6);
    EXPECT_EQ(m_list.GetTextColor(), RGB(0, 0, 255));
    // The comparison asks that these three styles are set and lets the list carry others besides.
    const DWORD wanted = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP;
    EXPECT_EQ(m_list.GetExtendedStyle() & wanted, wanted);
    // The addresses are compared: the list has to use the shell list's own image lists, since the
    // icon indices kept in the rows are positions in them.
    EXPECT_EQ(m_list.GetImageList(LVSIL_SMALL), &m_list.GetShellList().GetSmallList());
    EXPECT_EQ(m_list.GetImageList(LVSIL_NORMAL), &m_list.GetShellList().GetLargeList());
}

TEST_F(MyQXVPListCtrlTest, ColumnsKeepTheirSharesOfTheWindowUntilTheUserSizesOne) {
    // The parent is sized along with the list so that it does not cut the list off, and the pump
    // lets messages that the new size has posted be handled before widths are read.
    const auto resize = [&](int width) {
        m_parent.SetWindowPos(nullptr, 0, 0, width, 400, SWP_NOMOVE | SWP_NOZORDER);
        m_list.MoveWindow(0, 0, width, 320);
        input::PumpUntilIdle();
    };
    const auto totalWidth = [&] {
        int total = 0;
        for (int column = 0; column < CMyQXVPListCtrl::kColumnCount; ++column)
            total += m_list.GetColumnWidth(column);
        return total;
    };
    resize(900);
    // At 900 the shares are 225 for the name and 150 for a date column.
    EXPECT_EQ(m_list.GetColumnWidth(CMyQXVPListCtrl::kName), 900 / 4);
    EXPECT_EQ(m_list.GetColumnWidth(CMyQXVPListCtrl::kAccessed), 900 / 6);
    CRect client;
    m_list.GetClientRect(client);
    EXPECT_EQ(totalWidth(), client.Width()) << "the path takes the rest of the row";
    EXPECT_GT(m_list.GetColumnWidth(CMyQXVPListCtrl::kPath), 100);

    // The user drags the divider after Name 40 pixels to the right.
    CRect rectName;
    m_list.GetHeaderCtrl().GetItemRect(CMyQXVPListCtrl::kName, rectName);
    m_list.GetHeaderCtrl().ClientToScreen(rectName);
    // The right edge of a rectangle lies just outside it, so right - 1 is the last pixel of the
    // Name heading, close enough to the divider to take hold of it.
    const CPoint divider(rectName.right - 1, rectName.CenterPoint().y);
    input::Drag(divider, divider + CSize(40, 0));
    input::PumpUntilIdle();
    // The width is read back and not assumed to be 225 + 40, because the check that follows needs
    // whatever width the drag really left.
    const int dragged = m_list.GetColumnWidth(CMyQXVPListCtrl::kName);
    EXPECT_GT(dragged, 900 / 4);

    resize(700);
    EXPECT_EQ(m_list.GetColumnWidth(CMyQXVPListCtrl::kName), dragged) << "what the user set stays";
    // A share of 700 would be 116, yet the column stays at 150: once the user has sized one
    // column, the others stop following the window too.
    EXPECT_EQ(m_list.GetColumnWidth(CMyQXVPListCtrl::kAccessed), 900 / 6);
}

TEST_F(MyQXVPListCtrlTest, RowsDeletedTogetherLeaveTheOthersInOrderWithTheirSelection) {
    for (const int taken : {3, 150}) { // one by one, and so many that the list is made again
        SCOPED_TRACE(taken);
        // Clearing drops the records of the round before as well; without it the second round
        // would count 600 records, and sizes would no longer match record indices.
        m_list.ClearResults();
        for (int i = 0; i < 300; ++i)
            m_list.AddItem(Found(L"/data/", (L"file" + std::to_wstring(i) + L".txt").c_str(), i));
        // The even rows go: 0, 2, 4 in the first round and 0 to 298 in the second. The rows marked
        // below are odd, so they survive both rounds.
        std::vector<int> rows;
        for (int row = 0; row < 2 * taken; row += 2)
            rows.push_back(row);
        m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        m_list.SetItemState(299, LVIS_SELECTED, LVIS_SELECTED);
        // Rows 0, 2 and 4 above this one are deleted in both rounds, so row 5 becomes row 5 - 3 =
        // 2 either way.
        m_list.SetItemState(5, LVIS_FOCUSED, LVIS_FOCUSED);
        m_list.DeleteRows(rows);

        ASSERT_EQ(m_list.GetItemCount(), 300 - taken);
        EXPECT_EQ(m_list.GetResultCount(), 300) << "the records stay";
        EXPECT_EQ(m_list.GetItemText(0, CMyQXVPListCtrl::kName), CString(L"file1.txt"));
        EXPECT_EQ(m_list.GetItemText(1, CMyQXVPListCtrl::kName), CString(L"file3.txt"));
        // Record i was given the size i, so the size tells which record a row leads to. Row 1 now
        // leads to record 3, which shows that the way to a record is not the row's position.
        EXPECT_EQ(m_list.GetResultItem(1).GetSize(), 3);
        EXPECT_EQ(m_list.GetItemState(0, LVIS_SELECTED), UINT{LVIS_SELECTED});
        EXPECT_EQ(m_list.GetItemState(1, LVIS_SELECTED), 0u);
        // The old row 299 is now the last one: row 296 after three deletions, row 149 after 150.
        EXPECT_EQ(m_list.GetItemState(m_list.GetItemCount() - 1, LVIS_SELECTED), UINT{LVIS_SELECTED});
        EXPECT_EQ(m_list.GetSelectedCount(), 2u);
        EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 2) << "the focus stays with file5.txt";
    }
}

TEST_F(MyQXVPListCtrlTest, RowsOfFilesFoldersAndSharesShowWhatTheirRecordsHold) {
    const CTime moment(1'700'000'000);
    // The expected text comes from the list's own formatter, so the test does not depend on the
    // date format or time zone of the machine. An empty text would make the date checks below
    // prove nothing, hence the assertion.
    const std::wstring date = CMyQXVPListCtrl::FormatDate(moment).GetString();
    ASSERT_FALSE(date.empty());
    m_list.AddItem(Found(L"/srv/music/", L"song.MP3", 1536));
    // The path is given without its closing slash, and the row is expected to show it with one.
    // The size of 4096 is in the record although the cell stays empty.
    m_list.AddItem(Found(L"/srv/music", L"albums", 4096, 1'700'000'000, true));
    m_list.AddItem(CFoundItem(L"public", L"\\\\host"));
    m_list.AddItem(Found(L"/srv/music/", L"empty.txt", 0));
    m_list.AddItem(Found(L"/srv/music/", L"other.mp3", 900));

    ASSERT_EQ(m_list.GetItemCount(), 5);
    EXPECT_EQ(Cells(0), (Rows{L"song.MP3", L"/srv/music/", L"1.50 KB", date, date, date}));
    EXPECT_EQ(Cells(1), (Rows{L"albums", L"/srv/music/", L"", date, date, date})) << "a folder has no size";
    EXPECT_EQ(Cells(2), (Rows{L"public", L"\\\\host\\", L"", L"", L"", L""})) << "a share has no details";
    EXPECT_EQ(Cells(3)[2], L"0 bytes");
    // The item data of a row is the index of its record; with nothing sorted or deleted yet it
    // equals the row number.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(m_list.GetItemData(row), static_cast<DWORD_PTR>(row)) << "rows keep the order of the calls";
    EXPECT_EQ(ImageOf(1), CShellList::kFolder);
    EXPECT_EQ(ImageOf(2), CShellList::kFolder);
    EXPECT_EQ(ImageOf(0), ImageOf(4)) << ".MP3 and .mp3 share one icon";
    EXPECT_NE(ImageOf(0), CShellList::kFolder);
    EXPECT_EQ(m_list.GetResultItem(2).GetPath(), L"\\\\host\\public");
}

TEST_F(MyQXVPListCtrlTest, AFileOfTheEpochShowsItsDateInTheListAndInEveryExportAndAnUnknownTimeNone) {
    // In a zone west of Greenwich second 0 still falls on 31 December 1969, so the check for 1970
    // needs a fixed zone.
    testsupport::ScopedTimeZone zone("UTC");
    const std::wstring epoch = CMyQXVPListCtrl::FormatDate(CTime(0)).GetString();
    EXPECT_NE(epoch.find(L"1970"), std::wstring::npos) << "the epoch is a date";
    m_list.AddItem(Found(L"/srv/", L"epoch.txt", 1, 0));
    m_list.AddItem(Found(L"/srv/", L"old.txt", 1, -2'300'000'000)); // 1897: no time the list holds
    EXPECT_EQ(Cells(0), (Rows{L"epoch.txt", L"/srv/", L"1 bytes", epoch, epoch, epoch}));
    EXPECT_EQ(Cells(1), (Rows{L"old.txt", L"/srv/", L"1 bytes", L"", L"", L""}));

    testsupport::TempDir dir;
    const std::string date = platform::text::WideToUtf8(epoch);
    // One expected piece of text per format for each of the two files. The exports give the size
    // as the bare number 1, where the list's cell says "1 bytes".
    const struct {
        const char* file;
        std::string epochLine;
        std::string unknownLine;
    } exports[] = {
        {"results.txt", "epoch.txt\t/srv/\t1\t" + date + "\t" + date + "\t" + date,
         "old.txt\t/srv/\t1\t\t\t"},
        {"results.xml", "\t\t<CREATED>" + date + "</CREATED>", "\t\t<CREATED></CREATED>"},
        {"results.html", "<td>" + date + "</td><td>" + date + "</td><td>" + date + "</td></tr>",
         "<td></td><td></td><td></td></tr>"},
    };
    for (const auto& format : exports) {
        const std::filesystem::path path = dir.Path() / format.file;
        COutFile::Export(m_list, resulttest::Wide(path));
        std::ifstream in(path);
        // Stream buffer iterators hand over every character, whitespace included, so the tabs that
        // the expected lines contain are kept.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t epochAt = text.find(format.epochLine);
        EXPECT_NE(epochAt, std::string::npos) << format.file << ":\n" << text;
        // The search starts at the first file's text, so the empty dates must come after it. If
        // that text was not found, the start is npos and this check fails as well.
        EXPECT_NE(text.find(format.unknownLine, epochAt), std::string::npos) << format.file << ":\n" << text;
    }
}

TEST_F(MyQXVPListCtrlTest, HeadingClicksSortEachColumnBothWaysByWhatTheRecordsHold) {
    m_list.AddItem(Found(L"/b/", L"beta.txt", 1024, 1'600'000'000));
    m_list.AddItem(Found(L"/a/", L"Alpha.txt", 900, 1'700'000'000));
    m_list.AddItem(Found(L"/c/", L"gamma.txt", 5'000'000, 1'500'000'000));
    m_list.AddItem(Found(L"/d/", L"DELTA", 4096, 1'650'000'000, true));
    input::PumpUntilIdle();

    struct Case {
        int column;
        Rows descending; // the first click sorts the column from the top down
    };
    // The rows differ in each column tried, so the ascending order is exactly the reverse. The
    // names also show that case is ignored: by character code "DELTA" would sort below "beta.txt",
    // but here it stands above it in the descending order.
    const Case cases[] = {
        {CMyQXVPListCtrl::kName, {L"gamma.txt", L"DELTA", L"beta.txt", L"Alpha.txt"}},
        {CMyQXVPListCtrl::kPath, {L"DELTA", L"gamma.txt", L"beta.txt", L"Alpha.txt"}},
        // by number, not text: 900 bytes below 1 KB, the folder's own size counted
        {CMyQXVPListCtrl::kSize, {L"gamma.txt", L"DELTA", L"beta.txt", L"Alpha.txt"}},
        {CMyQXVPListCtrl::kModified, {L"Alpha.txt", L"DELTA", L"beta.txt", L"gamma.txt"}},
    };
    for (const Case& c : cases) {
        // Every round begins with the list ascending by another column or not sorted at all, and
        // the first click on a new heading has to give the descending order regardless.
        ClickAt(Heading(c.column));
        EXPECT_EQ(Names(m_list), c.descending) << "column " << c.column;
        EXPECT_FALSE(m_list.IsAscending());
        ClickAt(Heading(c.column));
        EXPECT_EQ(Names(m_list), Rows(c.descending.rbegin(), c.descending.rend())) << "column " << c.column;
        EXPECT_TRUE(m_list.IsAscending());
        EXPECT_EQ(m_list.GetSortColumn(), c.column);
    }
    // The last case left the rows ascending by modification time, so gamma.txt with 1'500'000'000
    // is on top, although record 0 is beta.txt.
    EXPECT_EQ(m_list.GetResultItem(0).GetName(), L"gamma.txt") << "a row keeps its own record when sorted";
}

TEST_F(MyQXVPListCtrlTest, EverySortGivesTheComparisonsOrderEqualRowsAndRowlessRecordsIncluded) {
    // Rows alike in one column and apart in the next, names that differ only in case, a share
    // without size or times, and records whose rows were deleted, all added in one batch.
    std::vector<CFoundItem> items;
    for (int i = 0; i < 60; ++i) {
        // For example i = 3 gives "N3" and i = 10 gives "n3", which differ in case alone, while
        // every fourth record is called "Same.txt". The remainders by 5, 6 and 4 for path, size
        // and time make ties in one column that other columns break.
        const std::wstring name =
            i % 4 == 0 ? L"Same.txt" : (i % 3 != 0 ? L"n" : L"N") + std::to_wstring(i % 7);
        items.push_back(Found(L"/f" + std::to_wstring(i % 5) + L"/", name, (i % 6) * 1000,
                              1'600'000'000 + (i % 4) * 86'400, i % 9 == 0));
    }
    items.push_back(CFoundItem(L"share", L"\\\\host"));
    m_list.AddItems(items);
    ASSERT_EQ(m_list.GetItemCount(), 61);
    // From here on 58 rows stand for 61 records, so row numbers and record indices no longer
    // agree, and a sort that mixed them up would show.
    m_list.DeleteRows({1, 2, 30});
    // Record indices identify the rows exactly, where names would not, since many rows share a
    // name.
    const auto rowData = [&] {
        std::vector<LPARAM> data;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            data.push_back(static_cast<LPARAM>(m_list.GetItemData(row)));
        return data;
    };
    for (int column = 0; column < CMyQXVPListCtrl::kColumnCount; ++column) {
        for (const BOOL ascending : {TRUE, FALSE}) {
            SCOPED_TRACE(testing::Message() << "column " << column << (ascending ? " up" : " down"));
            // What a stable sort by the comparison makes of the rows as they stand.
            std::vector<LPARAM> wanted = rowData();
            std::stable_sort(wanted.begin(), wanted.end(), [&](LPARAM a, LPARAM b) {
                // The comparison takes item data, that is record indices, and not row numbers.
                const int order = m_list.OnCompareItems(a, b, column);
                // Descending turns the sign of the comparison instead of reversing the finished
                // order, so equal rows keep their present order in both directions.
                return (ascending ? order : -order) < 0;
            });
            // The wanted order has to be taken before this call, because equal rows keep the order
            // they have now, which is the one the sort before left behind.
            m_list.Sort(column, ascending);
            EXPECT_EQ(rowData(), wanted);
            EXPECT_EQ(m_list.GetSortColumn(), column);
            EXPECT_EQ(m_list.IsAscending(), ascending);
        }
    }
}

TEST_F(MyQXVPListCtrlTest, DateCellsReadAsEachTimeFormattedOnItsOwnAcrossMidnightsClockAndZoneChanges) {
    // A zone whose clocks change, around the days they change on, every hour and a second either
    // side of it, in one batch, so that rows of the same day follow each other; then the same
    // times again after the zone changed while the program runs. The three date columns of a row
    // lie hours apart, so that each column meets days the others do not.
    constexpr std::int64_t kSpringMidnight = 1'679'785'200; // 2023-03-26 00:00 in Berlin
    constexpr std::int64_t kAutumnMidnight = 1'698'530'400; // 2023-10-29 00:00 in Berlin
    constexpr std::int64_t kColumnOffsets[] = {0, -9 * 3600 - 1, 14 * 3600 + 1};
    std::vector<std::int64_t> times;
    for (const std::int64_t midnight : {kSpringMidnight, kAutumnMidnight}) {
        // The spring day has 23 hours and the autumn day 25, so the second midnight after the
        // start comes at hour 47 or 49. Running to hour 50 passes it in both cases, and starting
        // at -3 takes in the evening before.
        for (std::int64_t hour = -3; hour <= 50; ++hour) {
            for (const std::int64_t second : {-1, 0, 1})
                times.push_back(midnight + hour * 3600 + second);
        }
    }
    // Last in the one zone and first in the other: its day there is a day later than here.
    const std::int64_t evening = kAutumnMidnight + 67 * 3600; // 2023-10-31 18:00 in Berlin
    // Both batches begin and end with this time, so the first row after the zone change holds the
    // same second as the last row before it. It is 17:00 UTC: 31 October in Berlin, but 02:00 on 1
    // November in Tokyo.
    times.insert(times.begin(), evening);
    times.push_back(evening);
    std::vector<Rows> wanted;
    for (const char* zone : {"Europe/Berlin", "Asia/Tokyo"}) {
        // The zone has to hold while the expected dates are formatted and until the batch has been
        // added. The cells are read after both zones are gone, so the first batch must still show
        // its Berlin dates then.
        testsupport::ScopedTimeZone scoped(zone);
        std::vector<CFoundItem> items;
        for (const std::int64_t time : times) {
            // The find data is filled in by hand because the three times of a record have to
            // differ here.
            WIN32_FIND_DATAW data{};
            data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
            data.ftCreationTime = resulttest::FileTimeOf(time + kColumnOffsets[0]);
            data.ftLastWriteTime = resulttest::FileTimeOf(time + kColumnOffsets[1]);
            data.ftLastAccessTime = resulttest::FileTimeOf(time + kColumnOffsets[2]);
            std::wcsncpy(data.cFileName, L"f", MAX_PATH - 1);
            items.emplace_back(data, CString(L"/d/"));
            Rows dates;
            for (const std::int64_t offset : kColumnOffsets)
                dates.emplace_back(CMyQXVPListCtrl::FormatDate(CTime(time + offset)).GetString());
            wanted.push_back(dates);
        }
        m_list.AddItems(items);
    }
    std::vector<Rows> shown;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const Rows cells = Cells(row);
        // The date columns are the last ones, so the cells from the creation date to the end are
        // the three dates, in the order of the offsets.
        shown.push_back(Rows(cells.begin() + CMyQXVPListCtrl::kCreated, cells.end()));
    }
    EXPECT_EQ(shown, wanted);
}

TEST_F(MyQXVPListCtrlTest, RowsOfABatchShowTheIconsOfTheirTypesAsRowsAddedOneByOne) {
    // Types come back both next to each other and after others, beside names with no extension or
    // with two and a folder, so an icon carried over from the row before would show up as a
    // difference.
    const std::vector<std::wstring> names = {L"a.mp3",    L"b.MP3",    L"c.txt", L"d.mp3", L"Makefile",
                                             L"Makefile", L"e.tar.gz", L"f.gz",  L"g.mp3", L"sub"};
    std::vector<int> alone;
    for (const std::wstring& name : names) {
        m_list.AddItem(Found(L"/m/", name, 1, 1'700'000'000, name == L"sub"));
        // The icon is read right after its row is added, so it comes from the single-row way in,
        // before the batch is tried.
        alone.push_back(ImageOf(m_list.GetItemCount() - 1));
    }
    m_list.ClearResults();
    std::vector<CFoundItem> batch;
    for (const std::wstring& name : names)
        batch.push_back(Found(L"/m/", name, 1, 1'700'000'000, name == L"sub"));
    m_list.AddItems(batch);
    std::vector<int> batched;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        batched.push_back(ImageOf(row));
    EXPECT_EQ(batched, alone);
    EXPECT_EQ(alone[0], alone[1]) << "a type's icon does not depend on its case";
}

TEST_F(MyQXVPListCtrlTest, ClearingForgetsRecordsAndRowsAndARowMustExistToBeRead) {
    m_list.AddItem(Found(L"/x/", L"one.txt"));
    m_list.AddItem(Found(L"/x/", L"two.txt"));
    m_list.ClearResults();
    EXPECT_EQ(m_list.GetItemCount(), 0);
    EXPECT_EQ(m_list.GetResultCount(), 0);
    m_list.AddItem(Found(L"/x/", L"three.txt"));
    EXPECT_EQ(m_list.GetItemData(0), 0u) << "the next record is index 0 again";
    // With one row in the list, 1 is the first index past the end and -1 the first before the
    // start.
    EXPECT_THROW(m_list.GetResultItem(1), CInvalidArgException);
    EXPECT_THROW(m_list.GetResultItem(-1), CInvalidArgException);
}

TEST_F(MyQXVPListCtrlTest, SettingARowsPathRenamesItsRecordAndNameCellOnly) {
    m_list.AddItem(Found(L"/x/", L"old.txt", 10));
    // The new path stays in the same folder, so the path cell has nothing to change.
    m_list.SetItemPath(0, L"/x/new.txt");
    EXPECT_EQ(m_list.GetResultItem(0).GetPath(), L"/x/new.txt");
    EXPECT_EQ(Cells(0)[0], L"new.txt");
    EXPECT_EQ(Cells(0)[1], L"/x/");
}

// The engine's way in: the wrapped sink is told of the rows on the thread that owns the list.
class ListSink : public CResultSink {
public:
    // The list is held by reference and has to outlive the sink.
    explicit ListSink(CMyQXVPListCtrl& list) : m_list(list) {}
    void AddItem(const CFoundItem& item) override {
        // The vector has no lock of its own: it relies on the calls coming on a single thread,
        // which is what the test goes on to check.
        threads.push_back(std::this_thread::get_id());
        m_list.AddItem(item);
    }
    void ClearResults() override { m_list.ClearResults(); }
    // The test looks at rows alone, so status, progress and export calls end here.
    void SetStatusText(const CString&) override {}
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL) override {}
    void ExportResults() override {}

    std::vector<std::thread::id> threads;

private:
    CMyQXVPListCtrl& m_list;
};

TEST_F(MyQXVPListCtrlTest, RowsFromAWorkerThreadArriveInOrderOnTheListsThread) {
    constexpr int kRows = 2000;
    ListSink target(m_list);
    CBatchingResultSink sink(target, 64, 20);
    // The flag is written by the worker and read by the list's thread at the same time, so it has
    // to be atomic.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kRows; ++i)
            sink.AddItem(Found(L"/w/", L"file" + std::to_wstring(i) + L".dat", i));
        done = true;
    });
    // The list's thread keeps handling its messages while the worker adds, as a running search needs.
    for (int round = 0; round < 100'000 && !done; ++round) {
        // The clock is moved on by hand before each pump, so work that waits for time to pass can
        // come due without the test sleeping.
        platform::kernel::Clock::Advance(5);
        input::PumpUntilIdle();
    }
    worker.join();
    // After the join no further row can arrive, so this flush, made on the list's thread, hands
    // over whatever is still held back. Flushed before the join, rows added later could be left
    // out of the count.
    sink.Flush();
    ASSERT_EQ(m_list.GetItemCount(), kRows);
    for (int row = 0; row < kRows; ++row)
        ASSERT_EQ(m_list.GetResultItem(row).GetSize(), row) << "row " << row;
    for (const std::thread::id& id : target.threads)
        ASSERT_EQ(id, std::this_thread::get_id());
}

TEST_F(MyQXVPListCtrlTest, PictureOfTheListWithIconsSortedBySize) {
    resulttest::AddPictureRows(m_list);
    input::PumpUntilIdle();
    ClickAt(Heading(CMyQXVPListCtrl::kSize));
    // The pointer leaves the heading it has just clicked, so the picture does not show that
    // heading as it looks under the mouse.
    dockingtest::MoveTo(uicontrolstest::ClientOnScreen(m_list).BottomRight() - CSize(5, 5));
    input::PumpUntilIdle();
    // The first click sorts downwards, so the largest file has to be on top.
    EXPECT_EQ(Names(m_list).front(), L"track02.mp3");
    CRect area = uicontrolstest::ClientOnScreen(m_parent);
    EXPECT_TRUE(uitest::SavePicture("app-resultlist.png", area));
}

} // namespace
