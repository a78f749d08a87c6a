// The dock bars of a frame and their rows: bars docked into rows, rows added and removed, the dock
// bar as thick as its visible rows, the frame's layout around them, and rows fitting their bars when
// the frame is resized.

#include "DockSiteFixture.h"
#include "tests/user/RectPrinter.h"

#include <gtest/gtest.h>

#include "platform/user/MouseApi.h"

#include <memory>

namespace {

using namespace docktest;

// Gives each test its own 800 by 600 frame and a pointer to its top dock bar. The bars a test
// makes belong to m_bars, a member, which is destroyed after TearDown has destroyed the frame
// window. The bar objects therefore outlive the frame, and a test can keep plain references to
// them until its end.
class DockBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFrame = MakeFrame(800, 600);
        ASSERT_NE(m_pFrame, nullptr);
        m_pTop = Manager().FindDockBar(CBRS_ALIGN_TOP, TRUE);
        ASSERT_NE(m_pTop, nullptr);
    }
    void TearDown() override { m_pFrame->DestroyWindow(); }

    CQXVPDockManager& Manager() { return m_pFrame->m_dockManager; }

    // The vector holds pointers, so a reference returned here stays valid when a later call makes
    // the vector grow; several tests create all their bars first and dock them afterwards.
    SizedBar& NewBar(int length = 100, int thickness = 24, int minLength = 1) {
        m_bars.push_back(std::make_unique<SizedBar>(length, thickness, minLength));
        SizedBar& bar = *m_bars.back();
        EXPECT_TRUE(bar.CreateIn(m_pFrame, 200 + static_cast<UINT>(m_bars.size()), L"bar"));
        return bar;
    }

    // Docks the bar into the top dock bar at the given place in the dock bar's client area.
    void DockAt(SizedBar& bar, const CRect& rectInDockBar, CQXVPDockBar* pDockBar = nullptr) {
        DockInto(pDockBar != nullptr ? pDockBar : m_pTop, bar, 4, &rectInDockBar);
    }

    // Reads the window rather than the rows, so comparing it with SumOfVisibleRows tells whether
    // the real window followed the row heights.
    int Thickness(CQXVPDockBar* pDockBar) {
        const CRect rect = WindowRectOf(*pDockBar);
        return pDockBar->IsHorizontal() ? rect.Height() : rect.Width();
    }

    // A hidden row keeps a height of its own and has to be skipped here: with a hidden row of 40
    // and a visible one of 30 the dock bar is to be 30 thick, not 70.
    int SumOfVisibleRows(CQXVPDockBar* pDockBar) {
        int sum = 0;
        for (int i = 0; i < RowCount(pDockBar); ++i) {
            if (RowAt(pDockBar, i)->IsVisible()) {
                sum += RowAt(pDockBar, i)->GetRowHeight();
            }
        }
        return sum;
    }

    CTestDockFrame* m_pFrame = nullptr;
    CQXVPDockBar* m_pTop = nullptr;
    std::vector<std::unique_ptr<SizedBar>> m_bars;
};

TEST_F(DockBarTest, EnablingDockingMakesOneHiddenEmptyDockBarPerSideInOrder) {
    const DWORD sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    const UINT ids[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                        AFX_IDW_DOCKBAR_RIGHT};
    const CObList& bars = Manager().GetControlBars();
    ASSERT_EQ(bars.GetCount(), 4);
    POSITION pos = bars.GetHeadPosition();
    for (int i = 0; i < 4; ++i) {
        auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, bars.GetNext(pos));
        ASSERT_NE(pDockBar, nullptr);
        EXPECT_EQ(pDockBar->GetCurrentAlignment(), sides[i]);
        EXPECT_EQ(pDockBar->GetDockBarID(), ids[i]);
        EXPECT_EQ(static_cast<UINT>(pDockBar->GetDlgCtrlID()), ids[i]);
        EXPECT_EQ(Thickness(pDockBar), 0);
        EXPECT_FALSE(pDockBar->IsWindowVisible());
        EXPECT_EQ(Manager().FindDockBar(sides[i] | CBRS_BORDER_ANY, FALSE), pDockBar);
    }
    // Enabling a side again adds nothing.
    EXPECT_TRUE(Manager().EnableDocking(CBRS_ALIGN_TOP));
    EXPECT_EQ(bars.GetCount(), 4);
    EXPECT_EQ(Manager().GetClientAreaBounds(), CRect(0, 0, 800, 600));
}

TEST_F(DockBarTest, TheFirstBarMakesARowAndTheDockBarGrowsByItsThickness) {
    SizedBar& bar = NewBar(120, 26);
    DockInto(m_pTop, bar);

    ASSERT_EQ(RowCount(m_pTop), 1);
    EXPECT_EQ(RowAt(m_pTop, 0)->GetRowOffset(), 0);
    EXPECT_EQ(RowAt(m_pTop, 0)->GetRowHeight(), 26);
    EXPECT_EQ(Thickness(m_pTop), 26);
    EXPECT_TRUE(m_pTop->IsWindowVisible());
    EXPECT_EQ(bar.GetDockBarRow(), RowAt(m_pTop, 0));
    EXPECT_EQ(RectInFrame(bar, *m_pFrame), CRect(0, 0, 120, 26));
    // The frame laid itself out: the view gets what the top dock bar leaves.
    EXPECT_EQ(RectInFrame(*m_pTop, *m_pFrame), CRect(0, 0, 800, 26));
    EXPECT_EQ(Manager().GetClientAreaBounds(), CRect(0, 26, 800, 600));
    // Docking the same bar again changes nothing.
    m_pTop->DockControlBar(&bar, 4, nullptr);
    EXPECT_EQ(RowCount(m_pTop), 1);
}

TEST_F(DockBarTest, BarsWithoutARectangleTakeRowsOfTheirOwnAndBarsWithOneShareTheRow) {
    SizedBar& first = NewBar(120, 24);
    SizedBar& second = NewBar(100, 30);
    SizedBar& beside = NewBar(90, 24);
    DockInto(m_pTop, first);
    DockInto(m_pTop, second);
    ASSERT_EQ(RowCount(m_pTop), 2);
    EXPECT_EQ(RowAt(m_pTop, 1)->GetRowOffset(), 24);
    EXPECT_EQ(Thickness(m_pTop), 54);
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(0, 24, 100, 54));

    // A rectangle in the first row puts the bar there, at its place along the row.
    DockAt(beside, CRect(300, 2, 390, 26));
    EXPECT_EQ(RowCount(m_pTop), 2);
    EXPECT_EQ(beside.GetDockBarRow(), RowAt(m_pTop, 0));
    // The asked top of 2 is dropped: a bar sits at its row's top, so 2 to 26 becomes 0 to 24,
    // while 300 to 390 along the row is kept. The first bar ends at 120, so nothing has to move.
    EXPECT_EQ(RectInFrame(beside, *m_pFrame), CRect(300, 0, 390, 24));
    EXPECT_EQ(RowAt(m_pTop, 0)->GetControlBarList().GetTail(), &beside);
    EXPECT_EQ(Thickness(m_pTop), SumOfVisibleRows(m_pTop));
}

TEST_F(DockBarTest, TheDockedEdgesTakeTheCornersInListOrderAndTheViewGetsTheRest) {
    SizedBar& top = NewBar(100, 24);
    SizedBar& bottom = NewBar(100, 20);
    SizedBar& left = NewBar(100, 30);
    SizedBar& right = NewBar(100, 40);
    DockInto(m_pTop, top);
    DockInto(Manager().FindDockBar(CBRS_ALIGN_BOTTOM, TRUE), bottom);
    DockInto(Manager().FindDockBar(CBRS_ALIGN_LEFT, TRUE), left);
    DockInto(Manager().FindDockBar(CBRS_ALIGN_RIGHT, TRUE), right);

    // Top and bottom come first in the list and take the full width of 800. Left and right share
    // what remains between 24 and 600 - 20 = 580, and the right one starts at 800 - 40 = 760.
    EXPECT_EQ(RectInFrame(*m_pTop, *m_pFrame), CRect(0, 0, 800, 24));
    EXPECT_EQ(RectInFrame(*Manager().FindDockBar(CBRS_ALIGN_BOTTOM, TRUE), *m_pFrame),
              CRect(0, 580, 800, 600));
    EXPECT_EQ(RectInFrame(*Manager().FindDockBar(CBRS_ALIGN_LEFT, TRUE), *m_pFrame), CRect(0, 24, 30, 580));
    EXPECT_EQ(RectInFrame(*Manager().FindDockBar(CBRS_ALIGN_RIGHT, TRUE), *m_pFrame),
              CRect(760, 24, 800, 580));
    EXPECT_EQ(Manager().GetClientAreaBounds(), CRect(30, 24, 760, 580));
    // A vertical dock bar holds its bars turned.
    EXPECT_EQ(RectInFrame(left, *m_pFrame), CRect(0, 24, 30, 124));

    // Resizing the frame lays the edges out again.
    ResizeClient(*m_pFrame, 640, 480);
    EXPECT_EQ(RectInFrame(*Manager().FindDockBar(CBRS_ALIGN_RIGHT, TRUE), *m_pFrame),
              CRect(600, 24, 640, 460));
    EXPECT_EQ(Manager().GetClientAreaBounds(), CRect(30, 24, 600, 460));
}

TEST_F(DockBarTest, APaneAfterTheDockBarsIsLaidOutInsideTheOuterRectangle) {
    // A resizable bar stands for a docking pane: it is listed after the dock bars and keeps its width.
    class Pane : public SizedBar {
    public:
        Pane() : SizedBar(200, 200) {}
        BOOL IsResizable() const override { return TRUE; }
    };
    SizedBar& top = NewBar(100, 24);
    DockInto(m_pTop, top);
    Pane pane;
    ASSERT_TRUE(pane.CreateIn(m_pFrame, 300, L"pane"));
    pane.SetCurrentAlignment(CBRS_ALIGN_LEFT);
    ASSERT_TRUE(Manager().AddControlBar(&pane));
    Manager().AdjustDockingLayout();

    // The pane starts under the top dock bar at 24 and reaches the frame's bottom, since the
    // bottom dock bar is empty. The view then begins at the pane's right edge, 200.
    EXPECT_EQ(RectInFrame(pane, *m_pFrame), CRect(0, 24, 200, 600));
    EXPECT_EQ(Manager().GetClientAreaBounds(), CRect(200, 24, 800, 600));
}

TEST_F(DockBarTest, RemovingTheLastBarOfARowDeletesItAndThinsTheDockBar) {
    SizedBar& first = NewBar(100, 24);
    SizedBar& second = NewBar(100, 30);
    DockInto(m_pTop, first);
    DockInto(m_pTop, second);
    ASSERT_EQ(Thickness(m_pTop), 54);

    m_pTop->RemoveControlBar(&first);
    EXPECT_EQ(RowCount(m_pTop), 1);
    // The row has been deleted, so a pointer left in the bar would dangle. The bar itself still
    // exists, owned by m_bars.
    EXPECT_EQ(first.GetDockBarRow(), nullptr);
    // The row behind moved up into the place the removed row left.
    EXPECT_EQ(RowAt(m_pTop, 0)->GetRowOffset(), 0);
    EXPECT_EQ(RectInFrame(second, *m_pFrame).top, 0);
    EXPECT_EQ(Thickness(m_pTop), 30);
    EXPECT_EQ(Manager().GetClientAreaBounds().top, 30);
}

TEST_F(DockBarTest, AHiddenRowTakesNoRoomAndComesBackWhenShown) {
    SizedBar& first = NewBar(100, 24);
    SizedBar& second = NewBar(100, 30);
    DockInto(m_pTop, first);
    DockInto(m_pTop, second);

    ASSERT_TRUE(m_pTop->ShowControlBarInRow(&first, FALSE, FALSE));
    EXPECT_FALSE(RowAt(m_pTop, 0)->IsVisible());
    // The hidden row still counts as a row, so the second keeps index 1, but it adds nothing to
    // the offsets: both rows now start at 0 and the dock bar is 54 - 24 = 30 thick.
    EXPECT_EQ(Thickness(m_pTop), 30);
    EXPECT_EQ(RowAt(m_pTop, 1)->GetRowOffset(), 0);
    EXPECT_EQ(RectInFrame(second, *m_pFrame).top, 0);
    EXPECT_EQ(Manager().GetClientAreaBounds().top, 30);
    // Changing the hidden row's height leaves the dock bar as it is.
    EXPECT_EQ(m_pTop->ResizeRowTo(RowAt(m_pTop, 0), 40), 16);
    EXPECT_EQ(Thickness(m_pTop), SumOfVisibleRows(m_pTop));

    // Shown again, the row takes its bar's thickness at the next layout.
    ASSERT_TRUE(m_pTop->ShowControlBarInRow(&first, TRUE, FALSE));
    // 24 + 30, not 40 + 30: the height given while the row was hidden does not survive the layout.
    EXPECT_EQ(Thickness(m_pTop), 54);
    EXPECT_EQ(RowAt(m_pTop, 1)->GetRowOffset(), 24);
    EXPECT_EQ(Thickness(m_pTop), SumOfVisibleRows(m_pTop));
}

TEST_F(DockBarTest, ARowIsNeverMadeThinnerThanItsBarsAndTakesTheirThicknessAtTheNextLayout) {
    SizedBar& bar = NewBar(100, 24);
    DockInto(m_pTop, bar);
    CQXVPDockBarRow* pRow = RowAt(m_pTop, 0);

    EXPECT_EQ(m_pTop->ResizeRowTo(pRow, 10), 0);
    EXPECT_EQ(pRow->GetRowHeight(), 24);
    // A thicker row is accepted, and the return value is the change, 30 - 24 = 6. It lasts until
    // the next layout, which fits the row to its bar again.
    EXPECT_EQ(m_pTop->ResizeRowTo(pRow, 30, FALSE), 6);
    EXPECT_EQ(Thickness(m_pTop), 30);
    Manager().AdjustDockingLayout();
    EXPECT_EQ(pRow->GetRowHeight(), 24);
    EXPECT_EQ(Thickness(m_pTop), 24);
    EXPECT_EQ(Manager().GetClientAreaBounds().top, 24);
}

TEST_F(DockBarTest, ARowThatCannotBeMadeLeavesTheDockBarAsThickAsItsRows) {
    class RowlessDockBar : public CQXVPDockBar {
    public:
        std::unique_ptr<CQXVPDockBarRow> CreateRow(int, int) override { return nullptr; }
    };
    auto* pDockBar = new RowlessDockBar;
    ASSERT_TRUE(pDockBar->Create(CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), m_pFrame, 0));
    ASSERT_TRUE(Manager().AddControlBar(pDockBar));

    // AddRow has to report the failure with null and must not count the 24 in the thickness, or
    // the dock bar would show an empty strip with no row behind it.
    EXPECT_EQ(pDockBar->AddRow(CQXVPDockBar::kNoRow, 24), nullptr);
    EXPECT_EQ(Thickness(pDockBar), 0);
    SizedBar& bar = NewBar();
    // Docking meets the same failure. It must come back without using a null row, and the dock bar
    // stays at no rows and no thickness.
    DockInto(pDockBar, bar);
    EXPECT_EQ(RowCount(pDockBar), 0);
    EXPECT_EQ(Thickness(pDockBar), 0);
}

TEST_F(DockBarTest, ARecentRowIndexNeverMakesRowsWithoutBound) {
    struct Case {
        const char* what;
        int recentIndex;
        BOOL restoring;
        CRect recentDocked; // where the bar was last docked, in the dock bar's client area
        int rowsAfter;
        int barRow;
    };
    // Each case starts with one row. While restoring, 100000 is cut to the next free index, 1, and
    // -5 to 0. When not restoring, an index beyond the rows is given up and the remembered
    // rectangle decides: 200 to 300 by 0 to 24 meets the first row, so the bar joins it, while an
    // empty rectangle leads to a new row.
    const Case cases[] = {
        {"restoring, an index far beyond the rows", 100000, TRUE, CRect(), 2, 1},
        {"restoring, a negative index", -5, TRUE, CRect(), 1, 0},
        {"restoring, an existing row", 0, TRUE, CRect(), 1, 0},
        {"not restoring, beyond the rows", 100000, FALSE, CRect(), 2, 1},
        {"not restoring, beyond the rows, last docked in the first row", 100000, FALSE,
         CRect(200, 0, 300, 24), 1, 0},
        {"not restoring, an existing row", 0, FALSE, CRect(), 1, 0},
    };
    // The cases share one dock bar, so each has to leave it empty; a row left over would shift the
    // indexes of the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SizedBar& first = NewBar(100, 24);
        DockInto(m_pTop, first);
        ASSERT_EQ(RowCount(m_pTop), 1);
        SizedBar& bar = NewBar(100, 24);
        bar.m_recentDockInfo.m_nRecentRowIndex = c.recentIndex;
        *bar.m_recentDockInfo.GetRecentContainerRect(TRUE) = c.recentDocked;
        // A static flag, not one of this frame's manager alone. It is put back right after the
        // docking, before the checks, so neither later cases nor later tests run as if a layout
        // were being restored.
        CQXVPDockManager::s_restoringLayout = c.restoring;
        DockInto(m_pTop, bar, 2);
        CQXVPDockManager::s_restoringLayout = FALSE;

        EXPECT_EQ(RowCount(m_pTop), c.rowsAfter);
        EXPECT_EQ(m_pTop->GetRowIndex(bar.GetDockBarRow()), c.barRow);
        EXPECT_EQ(Thickness(m_pTop), SumOfVisibleRows(m_pTop));
        m_pTop->RemoveControlBar(&bar);
        m_pTop->RemoveControlBar(&first);
        EXPECT_EQ(RowCount(m_pTop), 0);
        EXPECT_EQ(Thickness(m_pTop), 0);
    }
}

TEST_F(DockBarTest, ANarrowerFrameSqueezesTheRowFromItsLastBarAndAWiderOneGivesTheLengthBack) {
    // The minimum of 50 leaves slack: the second bar gets as short as 150 here, so the first never
    // has to give up length.
    SizedBar& first = NewBar(300, 24, 50);
    SizedBar& second = NewBar(300, 24, 50);
    DockAt(first, CRect(0, 0, 300, 24));
    DockAt(second, CRect(300, 0, 600, 24));
    ASSERT_EQ(RowCount(m_pTop), 1);

    ResizeClient(*m_pFrame, 500, 400);
    EXPECT_EQ(RectInFrame(first, *m_pFrame), CRect(0, 0, 300, 24));
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(300, 0, 500, 24));

    ResizeClient(*m_pFrame, 450, 400);
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(300, 0, 450, 24));

    // The second bar goes back to 300 although it was last laid out at 150, so a squeeze must not
    // overwrite the length the bar wants.
    ResizeClient(*m_pFrame, 800, 400);
    EXPECT_EQ(RectInFrame(first, *m_pFrame), CRect(0, 0, 300, 24));
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(300, 0, 600, 24));
}

TEST_F(DockBarTest, ABarDraggedAlongItsRowPushesItsNeighbour) {
    SizedBar& first = NewBar(100, 24);
    SizedBar& second = NewBar(100, 24);
    DockAt(first, CRect(0, 0, 100, 24));
    DockAt(second, CRect(150, 0, 250, 24));
    CQXVPDockBarRow* pRow = RowAt(m_pTop, 0);

    // The first bar's end reaches 180 and overlaps the second's start at 150 by 30, so the second
    // is pushed to 180.
    pRow->MoveControlBar(&first, 80, 0);
    EXPECT_EQ(RectInFrame(first, *m_pFrame), CRect(80, 0, 180, 24));
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(180, 0, 280, 24));

    // Dragged back, the neighbour returns towards where it settled.
    pRow->MoveControlBar(&first, -80, 0);
    EXPECT_EQ(RectInFrame(first, *m_pFrame), CRect(0, 0, 100, 24));
    // It goes back to 150 rather than staying at 180, so a push must leave the settled place
    // alone.
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(150, 0, 250, 24));
}

TEST_F(DockBarTest, ABarDroppedBeforeTheDockBarTakesANewFirstRowAndTheRowsBehindMoveOn) {
    SizedBar& first = NewBar(100, 24);
    SizedBar& dropped = NewBar(100, 30);
    DockInto(m_pTop, first);
    // Measured after the first bar is docked, so the cursor set below is 5 pixels above a dock bar
    // that already has a row, which means before its first row.
    const CRect rectTop = WindowRectOf(*m_pTop);
    ::SetCursorPos(rectTop.left + 200, rectTop.top - 5);
    CRect rectDropped = WindowRectOf(dropped);
    DockInto(m_pTop, dropped, 1, &rectDropped);

    ASSERT_EQ(RowCount(m_pTop), 2);
    EXPECT_EQ(dropped.GetDockBarRow(), RowAt(m_pTop, 0));
    EXPECT_EQ(RowAt(m_pTop, 1)->GetRowOffset(), 30);
    EXPECT_EQ(RectInFrame(first, *m_pFrame).top, 30);
    EXPECT_EQ(RectInFrame(dropped, *m_pFrame).top, 0);
    EXPECT_EQ(Thickness(m_pTop), 54);
}

TEST_F(DockBarTest, ABarDraggedAcrossItsRowTakesANewRowAndGoesBackToTheOldOne) {
    SizedBar& first = NewBar(100, 24);
    SizedBar& second = NewBar(100, 24);
    DockAt(first, CRect(0, 0, 100, 24));
    DockAt(second, CRect(150, 0, 250, 24));
    ASSERT_EQ(RowCount(m_pTop), 1);
    // The bar is held 10 pixels into its client area; the cursor keeps that place on the bar.
    second.m_ptClientHotSpot = CPoint(10, 5);
    // Puts the cursor where it would be if the bar stood at the given place in the dock bar. The
    // hot spot of 10 and 5 is counted from the bar's client area, so the width of its left border
    // is added. The sum is in the dock bar's client coordinates and has to become screen
    // coordinates before the cursor is set.
    auto holdAt = [&](int along, int across) {
        CRect rectClient;
        second.GetClientRect(&rectClient);
        second.ClientToScreen(&rectClient);
        const int inset = rectClient.left - WindowRectOf(second).left;
        CPoint pt(along + 10 + inset, across + 5);
        m_pTop->ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
    };

    // Down by more than two thirds of its thickness: the bar leaves its row for a new one.
    holdAt(150, 20);
    // Two thirds of 24 is 16, so moving 20 is enough. The cursor is then at 20 + 5 = 25 across,
    // past the row's end at 24, and no row lies there, so a new one is made.
    EXPECT_FALSE(m_pTop->MoveControlBar(&second, 0, 0, 20));
    ASSERT_EQ(RowCount(m_pTop), 2);
    EXPECT_EQ(second.GetDockBarRow(), RowAt(m_pTop, 1));
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(150, 24, 250, 48));
    EXPECT_EQ(Thickness(m_pTop), 48);

    // Up onto the first row again: the row it leaves goes away.
    holdAt(150, 0);
    EXPECT_FALSE(m_pTop->MoveControlBar(&second, 0, 0, -24));
    ASSERT_EQ(RowCount(m_pTop), 1);
    EXPECT_EQ(second.GetDockBarRow(), RowAt(m_pTop, 0));
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(150, 0, 250, 24));
    EXPECT_EQ(Thickness(m_pTop), 24);

    // Along the row, it pushes its neighbour.
    EXPECT_FALSE(m_pTop->MoveControlBar(&first, 0, 90, 0));
    EXPECT_EQ(RectInFrame(first, *m_pFrame), CRect(90, 0, 190, 24));
    EXPECT_EQ(RectInFrame(second, *m_pFrame), CRect(190, 0, 290, 24));
}

} // namespace
