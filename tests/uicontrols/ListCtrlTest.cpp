// The framework's list: sorting by a clicked column heading (the header's mark and the list's own
// column and direction), Shift adding a mark where the header allows several, the tint of the
// sorted column, and a cell's own background and font, all as the mouse and the screen show them.

#include "platform/controls/CommCtrl.h"
#include "platform/gdi/Font.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uicontrols/HeaderTestList.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

#include <string>
#include <vector>

namespace {

using uicontrolstest::ClientOnScreen;
using uicontrolstest::CountScreenPixels;
using uicontrolstest::CTestList;
using uicontrolstest::IsDark;
namespace input = platform::user::input;

using Rows = std::vector<std::wstring>;

// A list whose one cell (row 1, column 0) has a background of its own, and whose cell (row 1,
// column `fontColumn`) is written in a large bold font.
class CStyledList : public CTestList {
public:
    static constexpr COLORREF kOwnBackground = RGB(255, 255, 200);
    int fontColumn = 0;
    CFont bigFont;

    COLORREF OnGetCellBkColor(int nRow, int nColumn) override {
        return nRow == 1 && nColumn == 0 ? kOwnBackground : CTestList::OnGetCellBkColor(nRow, nColumn);
    }
    HFONT OnGetCellFont(int nRow, int nColumn, DWORD_PTR) override {
        return nRow == 1 && nColumn == fontColumn ? static_cast<HFONT>(bigFont.GetSafeHandle()) : nullptr;
    }
};

class ListCtrlTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(m_list.Make(&m_parent, CRect(10, 10, 410, 250)));
        m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, L"Folder", LVCFMT_LEFT, 150);
        m_list.AddRows({L"beta", L"alpha", L"gamma", L"delta"});
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            m_list.SetItemText(row, 1, L"Wide text");
        input::PumpUntilIdle();
    }

    CPoint HeadingOnScreen(int iColumn) {
        CRect rect;
        m_list.header.GetItemRect(iColumn, rect);
        m_list.header.ClientToScreen(rect);
        return rect.CenterPoint();
    }
    void ShiftClickAt(CPoint point) {
        input::PressKey(VK_SHIFT);
        input::PumpUntilIdle();
        ClickAt(point);
        input::ReleaseKey(VK_SHIFT);
        input::PumpUntilIdle();
    }
    // How much of a sort arrow the heading shows where its arrow goes.
    int ArrowInk(int iColumn) {
        CRect rect;
        m_list.header.GetItemRect(iColumn, rect);
        m_list.header.ClientToScreen(rect);
        return CountScreenPixels(CQXVPHeaderCtrl::SortArrowRect(rect, FALSE),
                                 GlobalDataInstance().colorBarDarkShadow);
    }
    CRect CellOnScreen(int nRow, int nColumn) {
        CRect rect;
        m_list.GetSubItemRect(nRow, nColumn, LVIR_BOUNDS, rect);
        if (nColumn == 0)
            rect.right = rect.left + m_list.GetColumnWidth(0);
        m_list.ClientToScreen(rect);
        return rect;
    }

    CStyledList m_list;
};

TEST_F(ListCtrlTest, ClickingAHeadingSortsItDescendingFirstThenEachClickReverses) {
    ClickAt(HeadingOnScreen(0));
    EXPECT_EQ(m_list.RowTexts(), (Rows{L"gamma", L"delta", L"beta", L"alpha"})) << "Z to A first";
    EXPECT_EQ(m_list.GetSortColumn(), 0);
    EXPECT_FALSE(m_list.IsAscending());
    EXPECT_EQ(m_list.header.GetColumnState(0), -1);
    dockingtest::MoveTo(ClientOnScreen(m_list).CenterPoint());
    EXPECT_GT(ArrowInk(0), 0) << "the sorted heading shows its arrow";
    EXPECT_EQ(ArrowInk(1), 0);

    ClickAt(HeadingOnScreen(0));
    EXPECT_EQ(m_list.RowTexts(), (Rows{L"alpha", L"beta", L"delta", L"gamma"}));
    EXPECT_TRUE(m_list.IsAscending());
    EXPECT_EQ(m_list.header.GetColumnState(0), 1);

    ClickAt(HeadingOnScreen(0));
    EXPECT_EQ(m_list.header.GetColumnState(0), -1);
    EXPECT_EQ(m_list.RowTexts().front(), L"gamma");
}

TEST_F(ListCtrlTest, ShiftAddsASecondMarkOnlyWhereTheHeaderAllowsSeveralAndSortsByTheClickedColumn) {
    for (const BOOL multiple : {FALSE, TRUE}) {
        m_list.Sort(-1);
        m_list.header.EnableMultipleSort(multiple);
        ClickAt(HeadingOnScreen(0));
        m_list.comparedColumns.clear();
        ShiftClickAt(HeadingOnScreen(1));
        EXPECT_EQ(m_list.header.GetColumnState(0), multiple ? -1 : 0) << "multiple sort " << multiple;
        EXPECT_EQ(m_list.header.GetColumnState(1), -1);
        dockingtest::MoveTo(ClientOnScreen(m_list).CenterPoint());
        EXPECT_EQ(ArrowInk(0) > 0, multiple != FALSE) << "the first mark is shown only beside the second";
        EXPECT_GT(ArrowInk(1), 0);
        EXPECT_EQ(m_list.GetSortColumn(), 1);
        ASSERT_FALSE(m_list.comparedColumns.empty());
        EXPECT_EQ(m_list.comparedColumns, std::vector<int>(m_list.comparedColumns.size(), 1))
            << "the rows are compared by the clicked column alone";
    }
}

TEST_F(ListCtrlTest, ANegativeColumnDropsEveryMark) {
    m_list.header.EnableMultipleSort();
    m_list.Sort(0, TRUE);
    m_list.Sort(1, FALSE, TRUE);
    m_list.Sort(-1);
    EXPECT_EQ(m_list.header.GetColumnState(0), 0);
    EXPECT_EQ(m_list.header.GetColumnState(1), 0);
    EXPECT_EQ(m_list.GetSortColumn(), -1);
}

TEST_F(ListCtrlTest, TheMarkedColumnIsTintedWhereTheCellsKeepTheListsBackground) {
    ASSERT_EQ(m_list.GetBkColor(), RGB(255, 255, 255));
    m_list.Sort(0, TRUE);
    m_list.EnableMarkSortedColumn(TRUE);
    input::PumpUntilIdle();
    const COLORREF tint = RGB(247, 247, 247); // 97 % of each channel of white
    EXPECT_EQ(m_list.GetMarkedColumnColor(), tint);

    // Rows are now alpha, beta, delta, gamma; the styled cell is row 1 (beta).
    const auto cornerOf = [](const CRect& cell) { return cell.TopLeft() + CPoint(cell.Width() - 3, 2); };
    EXPECT_EQ(dockingtest::ScreenPixel(cornerOf(CellOnScreen(0, 0))), tint);
    EXPECT_EQ(dockingtest::ScreenPixel(cornerOf(CellOnScreen(1, 0))), CStyledList::kOwnBackground)
        << "a cell with a background of its own keeps it";
    EXPECT_EQ(dockingtest::ScreenPixel(cornerOf(CellOnScreen(0, 1))), RGB(255, 255, 255))
        << "other columns stay as they are";
    CRect below = CellOnScreen(3, 0);
    below.OffsetRect(0, 60);
    EXPECT_EQ(dockingtest::ScreenPixel(below.CenterPoint()), tint) << "the strip runs below the last row";

    m_list.EnableMarkSortedColumn(FALSE);
    input::PumpUntilIdle();
    EXPECT_EQ(dockingtest::ScreenPixel(cornerOf(CellOnScreen(0, 0))), RGB(255, 255, 255));
    EXPECT_EQ(dockingtest::ScreenPixel(below.CenterPoint()), RGB(255, 255, 255));
}

TEST_F(ListCtrlTest, TheTintFollowsTheListsBackgroundWhenTheSystemColoursChange) {
    m_list.SetBkColor(RGB(200, 100, 0));
    m_list.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_list.GetMarkedColumnColor(), RGB(194, 97, 0)) << "97 % of each channel, truncated";
}

// A list view made by the platform and taken over afterwards, as a dialog's list is: the header
// becomes the framework's and the tint is ready at once, with no creation message to do it.
TEST_F(ListCtrlTest, AListTakenOverAfterItsCreationGetsTheHeaderAndTheTint) {
    HWND hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 260, 300, 50,
                                   m_parent.GetSafeHwnd(), reinterpret_cast<HMENU>(1002), nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    CQXVPListCtrl list;
    ASSERT_TRUE(list.SubclassWindow(hList));
    ASSERT_NE(list.GetHeaderCtrl().GetSafeHwnd(), nullptr);
    EXPECT_EQ(list.GetHeaderCtrl().GetSafeHwnd(), ::GetDlgItem(hList, 0));
    EXPECT_EQ(list.GetMarkedColumnColor(), RGB(247, 247, 247));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    list.Sort(0, FALSE);
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(0), -1);
    list.DestroyWindow();
}

TEST_F(ListCtrlTest, ACellsOwnFontIsUsedForThatCellOnly) {
    ASSERT_TRUE(m_list.bigFont.CreateFont(-15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                          0, 0, L"DejaVu Sans"));
    // Every row says "Wide text" in column 1, so the ink of its cells compares the fonts.
    const auto ink = [&](int nRow, int nColumn) {
        return CountScreenPixels(CellOnScreen(nRow, nColumn), IsDark);
    };
    const auto repaint = [&](int fontColumn) {
        m_list.fontColumn = fontColumn;
        ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };
    repaint(1);
    const int plain = ink(0, 1);
    ASSERT_GT(plain, 0);
    EXPECT_GT(ink(1, 1), plain + plain / 3) << "the large bold font in its cell";
    EXPECT_EQ(ink(2, 1), plain) << "the next row is back to the list's font";

    repaint(0);
    EXPECT_EQ(ink(1, 1), plain) << "the cell after one with its own font starts with the list's font again";
}

} // namespace
