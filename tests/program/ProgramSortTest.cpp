// The result list's sort as the user meets it across searches: a column clicked sorts the rows and
// shows its arrow; a new search clears the list, and with it the arrow, since its rows come in the
// order they are found.

#include "tests/program/ProgramFixture.h"
#include "ui/controls/HeaderCtrl.h"

namespace programtest {
namespace {

using ProgramSortTest = ProgramTest;

TEST_F(ProgramSortTest, ANewSearchClearsTheSortArrowWithTheRows) {
    GeneratedTree tree(2, 6);
    TickFolder(tree.Music());
    TypeMask(L"*");
    StartAndWait();
    ASSERT_GT(List().GetItemCount(), 2);

    CQXVPHeaderCtrl& header = List().GetHeaderCtrl();
    CRect heading;
    header.GetItemRect(CMyQXVPListCtrl::kSize, heading);
    header.ClientToScreen(heading);
    Wait(::GetDoubleClickTime() + 1);
    input::Click(heading.CenterPoint());
    m_user.WaitForIdle();
    ASSERT_NE(header.GetColumnState(CMyQXVPListCtrl::kSize), 0) << "the click did not sort by size";

    StartAndWait();
    ASSERT_GT(List().GetItemCount(), 2);
    for (int iColumn = 0; iColumn < header.GetItemCount(); ++iColumn)
        EXPECT_EQ(header.GetColumnState(iColumn), 0) << "column " << iColumn << " still shows a sort";
    EXPECT_EQ(List().GetSortColumn(), -1);
}

} // namespace
} // namespace programtest
