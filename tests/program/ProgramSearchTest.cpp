// Searches as the user runs them: a folder ticked in the network tree, Start, the progress bar,
// "Search completed" and the item count, rows exactly those `find` lists; sorting by each column
// both ways; the options pane's text, size and date conditions; Stop in the middle of a search.

#include "app/ExtendedOptionsPanel.h"
#include "engine/Search.h"
#include "platform/afx/ComboBox.h"
#include "tests/program/GatedSink.h"
#include "tests/program/ProgramFixture.h"
#include "ui/controls/DateTimeCtrl.h"

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

namespace programtest {
namespace {

class ProgramSearchTest : public ProgramTest {
protected:
    // The search of the ticked music folder with the mask box as it opens ("*.mp3").
    void SearchMusic() {
        TickFolder(m_tree.Music());
        ClickCommand(ID_START);
        // Start turns the progress pane into a bar at 0 before any time passes.
        const QXVP_STATUSPANE* pProgress = CMainFrame::pStatusBar->GetPane(2);
        ASSERT_NE(pProgress, nullptr);
        EXPECT_EQ(pProgress->nProgressTotal, 100);
        m_progressAtStart = pProgress->nProgressCurr;
        WaitForSearchEnd();
    }

    // The user clicks the heading of the column.
    void ClickHeading(int column) {
        CRect heading;
        List().GetHeaderCtrl().GetItemRect(column, heading);
        List().GetHeaderCtrl().ClientToScreen(heading);
        Wait(::GetDoubleClickTime() + 1);
        input::Click(heading.CenterPoint());
        m_user.WaitForIdle();
    }

    CWnd& OptionControl(int id) {
        CWnd* pControl = Frame().GetOptionsPane().GetDlgItem(id);
        EXPECT_NE(pControl, nullptr) << "no control " << id << " in the options pane";
        return *pControl;
    }

    GeneratedTree m_tree;
    long m_progressAtStart = -1;
};

TEST_F(ProgramSearchTest, ATickedFolderShowsExactlyWhatFindListsWithProgressAndCount) {
    SearchMusic();
    const std::vector<std::string> expected = GeneratedTree::Find(m_tree.Music(), "*.mp3");
    ASSERT_GT(expected.size(), 50u);
    EXPECT_EQ(RowPaths(), expected);
    EXPECT_EQ(m_statusAtEnd, L"Search completed");
    EXPECT_EQ(PaneText(3), std::to_wstring(expected.size()) + L" items");
    EXPECT_EQ(m_progressAtStart, 0);
    ASSERT_FALSE(m_progressSeen.empty());
    EXPECT_EQ(m_progressSeen.back(), 100);
    EXPECT_TRUE(CMainFrame::bIdle);
    EXPECT_FALSE(CMainFrame::bRunning);
}

// The order a column's sort must give, by the records the rows show: negative when a goes first.
int Compare(const CFoundItem& a, const CFoundItem& b, int column) {
    const auto lower = [](CString text) {
        std::wstring s = text.Str();
        std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return std::towlower(c); });
        return s;
    };
    const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case CMyQXVPListCtrl::kName:
        return lower(a.GetName()).compare(lower(b.GetName()));
    case CMyQXVPListCtrl::kPath:
        return lower(a.GetFolder()).compare(lower(b.GetFolder()));
    case CMyQXVPListCtrl::kSize:
        return order(a.GetSize(), b.GetSize());
    case CMyQXVPListCtrl::kCreated:
        return order(a.GetCreated().GetTime(), b.GetCreated().GetTime());
    case CMyQXVPListCtrl::kModified:
        return order(a.GetModified().GetTime(), b.GetModified().GetTime());
    default:
        return order(a.GetAccessed().GetTime(), b.GetAccessed().GetTime());
    }
}

TEST_F(ProgramSearchTest, EachHeadingSortsTheRowsOneWayThenTheOther) {
    SearchMusic();
    const std::vector<std::string> found = RowPaths();
    CMyQXVPListCtrl& list = List();
    for (int column = 0; column < CMyQXVPListCtrl::kColumnCount; ++column) {
        std::set<bool> directions;
        for (int click = 0; click < 2; ++click) {
            ClickHeading(column);
            ASSERT_EQ(list.GetSortColumn(), column);
            const bool ascending = list.IsAscending() != FALSE;
            directions.insert(ascending);
            for (int row = 1; row < list.GetItemCount(); ++row) {
                const int order = Compare(list.GetResultItem(row - 1), list.GetResultItem(row), column);
                ASSERT_LE(ascending ? order : -order, 0)
                    << "column " << column << (ascending ? " ascending" : " descending") << ", rows "
                    << row - 1 << " and " << row << ": " << Narrow(list.GetItemText(row - 1, column)) << " / "
                    << Narrow(list.GetItemText(row, column));
            }
        }
        EXPECT_EQ(directions.size(), 2u)
            << "the second click on column " << column << " did not turn the order";
    }
    EXPECT_EQ(RowPaths(), found) << "sorting changed the rows";
}

TEST_F(ProgramSearchTest, TheOptionsGroupsAddTextSizeAndDateConditions) {
    SearchMusic();
    for (const wchar_t* group : {L"Containing Text", L"File Size", L"Date"})
        ClickGroupCaption(group);
    ASSERT_TRUE(m_user.TypeInto(Frame().GetOptionsPane().m_hWnd, IDC_CONTAINING_TEXT, Wide(kWord)));
    // At least 8 KiloBytes (the unit the pane starts with).
    ASSERT_TRUE(m_user.TypeInto(Frame().GetOptionsPane().m_hWnd, IDC_SIZE_NUMBER, L"8"));
    // Files modified from 3 to 5 March 2020: the dates are set on the pickers, whose own input
    // their tests cover; the kind of date the user picks in its box.
    auto& kind = static_cast<CComboBox&>(OptionControl(IDC_DATE_KIND));
    ASSERT_TRUE(m_user.Click(kind.m_hWnd));
    m_user.WaitForIdle();
    input::TypeKey(VK_UP);
    input::TypeKey(VK_RETURN);
    m_user.WaitForIdle();
    ASSERT_EQ(kind.GetCurSel(), 0) << "\"files Modified\" was not picked";
    static_cast<CQXVPDateTimeCtrl&>(OptionControl(IDC_DATE_FROM))
        .SetDate(COleDateTime(2020, 3, 3, 12, 0, 0).m_dt);
    static_cast<CQXVPDateTimeCtrl&>(OptionControl(IDC_DATE_TO))
        .SetDate(COleDateTime(2020, 3, 5, 12, 0, 0).m_dt);

    StartAndWait();
    const std::vector<std::string> expected =
        GeneratedTree::Find(m_tree.Music(), "*.mp3",
                            {"-size", "+8191c", "-newermt", "2020-03-03 00:00:00", "!", "-newermt",
                             "2020-03-05 23:59:59", "-exec", "grep", "-l", kWord, "{}", "+"});
    ASSERT_GT(expected.size(), 3u);
    EXPECT_EQ(RowPaths(), expected);

    // Folded again, the groups' conditions are off: the next search finds every mask's file.
    for (const wchar_t* group : {L"Containing Text", L"File Size", L"Date"})
        ClickGroupCaption(group);
    StartAndWait();
    EXPECT_EQ(RowPaths(), GeneratedTree::Find(m_tree.Music(), "*.mp3"));
}

TEST_F(ProgramSearchTest, StopInTheMiddleEndsWithOnlyRealRows) {
    // The search is held after its first 100 rows, so that Stop comes in the middle of it.
    TickFolder(m_tree.Root());
    CResultSink& windowSink = *COrvane::pResultList;
    GatedSink gate(windowSink, 100);
    ASSERT_TRUE(StartHeldAt(gate)) << "the search found too few rows to hold it";
    ClickCommand(ID_STOP);
    // Stop returns with the search over.
    EXPECT_EQ(StatusText(), L"Search completed");
    EXPECT_FALSE(engine::Searching());
    EXPECT_TRUE(CMainFrame::bIdle);
    EXPECT_FALSE(CMainFrame::bRunning);

    // Nothing comes after it; every row is a real file or folder of the mask, none twice, and the
    // search did not run to its end.
    Wait(200);
    const std::vector<std::string> rows = RowPaths();
    for (int i = 0; i < 5; ++i)
        Wait(200);
    COrvane::SetListCtrl(&windowSink);
    EXPECT_EQ(RowPaths(), rows);
    EXPECT_EQ(PaneText(3), std::to_wstring(rows.size()) + L" items");
    const std::vector<std::string> all = GeneratedTree::Find(m_tree.Root(), "*.mp3");
    EXPECT_TRUE(std::includes(all.begin(), all.end(), rows.begin(), rows.end()));
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size());
    EXPECT_GE(rows.size(), 100u);
    EXPECT_LT(rows.size(), all.size());
}

} // namespace
} // namespace programtest
