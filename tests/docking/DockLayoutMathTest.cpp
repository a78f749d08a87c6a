/*
 * Checks the arithmetic of docking on plain numbers and rectangles, with no window made: how rows
 * stack, which row a point or a saved index leads to, when a bar leaves or nears a dock bar, how
 * the edges share a frame, and how rectangles are limited. The tests share no state and can run in
 * any order. Tests with many inputs walk a local table whose entries pair inputs with the expected
 * result, and several entries sit right at a limit, so a changed comparison shows up.
 */
#include "ui/docking/DockLayoutMath.h"
#include "tests/support/ui/RectPrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

using namespace docking;

TEST(DockLayoutMath, DockBarIsAsThickAsItsVisibleRows) {
    // The hidden row of 30 adds nothing: it gets offset 20, the same as the visible row after it,
    // and the thickness is 20 + 25 = 45.
    const DockRowExtent rows[] = {{20, true}, {30, false}, {25, true}};
    EXPECT_EQ((std::vector<int>{0, 20, 20}), CalcRowOffsets(rows));
    EXPECT_EQ(45, CalcDockBarThickness(rows));
    EXPECT_EQ(0, CalcDockBarThickness({}));
    EXPECT_TRUE(CalcRowOffsets({}).empty());
}

TEST(DockLayoutMath, DockBarRectanglesPerSide) {
    const CRect client(0, 0, 800, 600);
    struct Case {
        DWORD align;
        // Three stages at one edge: no thickness, then 30 added, then a row at offset 10 with
        // height 20 inside it. The outer edge stays put, so a bottom bar grows by moving its top
        // from 600 to 570, and its row runs from 570 + 10 = 580 to 600.
        CRect collapsed, grown, row;
    } cases[] = {
        {CBRS_ALIGN_TOP, {0, 0, 800, 0}, {0, 0, 800, 30}, {0, 10, 800, 30}},
        {CBRS_ALIGN_BOTTOM, {0, 600, 800, 600}, {0, 570, 800, 600}, {0, 580, 800, 600}},
        {CBRS_ALIGN_LEFT, {0, 0, 0, 600}, {0, 0, 30, 600}, {10, 0, 30, 600}},
        {CBRS_ALIGN_RIGHT, {800, 0, 800, 600}, {770, 0, 800, 600}, {780, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align 0x" << std::hex << c.align);
        CRect collapsed = CollapseRectToEdge(client, c.align);
        EXPECT_EQ(c.collapsed, collapsed);
        CRect grown = ResizeDockBarRect(collapsed, c.align, 30);
        EXPECT_EQ(c.grown, grown);
        EXPECT_EQ(collapsed, ResizeDockBarRect(grown, c.align, -30));
        EXPECT_EQ(c.row, CalcRowRect(grown, c.align, 10, 20));
    }
}

TEST(DockLayoutMath, RowUnderAPoint) {
    const RowBand rows[] = {{0, 25, true}, {25, 25, false}, {25, 25, true}};
    struct Case {
        DWORD align;
        CRect dockBar;
        CPoint point;
        int row;
        // Tells the two misses apart, as the row is -1 for both: true for a point before the first
        // row, such as 90 in a dock bar starting at 100, false for one past the last row or for an
        // empty dock bar.
        bool beforeAll;
    } cases[] = {
        {CBRS_ALIGN_TOP, {0, 0, 1280, 50}, {10, 5}, 0, false},
        {CBRS_ALIGN_TOP, {0, 0, 1280, 50}, {10, 30}, 2, false}, // the hidden row is passed over
        {CBRS_ALIGN_TOP, {0, 0, 1280, 50}, {10, -5}, -1, true},
        {CBRS_ALIGN_TOP, {0, 0, 1280, 50}, {10, 60}, -1, false},
        {CBRS_ALIGN_LEFT, {0, 50, 50, 900}, {40, 100}, 2, false},
        {CBRS_ALIGN_LEFT, {100, 50, 150, 900}, {90, 100}, -1, true},
        {CBRS_ALIGN_TOP, {0, 0, 0, 0}, {0, 0}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y);
        // Starts as the opposite of what is expected, so the check fails if the function leaves
        // the flag unwritten.
        bool beforeAll = !c.beforeAll;
        EXPECT_EQ(c.row, RowIndexFromPoint(c.dockBar, c.align, rows, c.point, beforeAll));
        EXPECT_EQ(c.beforeAll, beforeAll);
    }
}

TEST(DockLayoutMath, RecentRowIndexIsClampedToTheRowsThatExist) {
    struct Case {
        int index, rowCount;
        bool restoring;
        // When restoring, the index is held between 0 and the row count, and the count itself asks
        // for one more row: 3 of 3 gives row 3 with 1 appended, -7 gives row 0. When not
        // restoring, an index outside the rows gives -1 and nothing is appended.
        int row, append;
    } cases[] = {
        {1, 3, false, 1, 0},      {3, 3, false, -1, 0}, // beyond the rows: found by rectangle instead
        {-2, 3, false, -1, 0},    {1, 3, true, 1, 0},   {3, 3, true, 3, 1},
        {INT_MAX, 3, true, 3, 1}, // a damaged saved index makes one row, not billions
        {-7, 3, true, 0, 0},      {0, 0, true, 0, 1},   {5, 0, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " of " << c.rowCount);
        RecentRowChoice choice = ResolveRecentRowIndex(c.index, c.rowCount, c.restoring);
        EXPECT_EQ(c.row, choice.row);
        EXPECT_EQ(c.append, choice.rowsToAppend);
    }
}

TEST(DockLayoutMath, BarDraggedAcrossMoreThanTwoThirdsOfItsThicknessChangesRows) {
    const CRect row(0, 0, 1280, 26);
    struct Case {
        CRect bar;
        bool horizontal;
        // The row's start less the bar's, so a bar dragged to 18 in a row at 0 gives -18; the sign
        // does not matter for leaving. Two thirds of 26 is about 17.3, so 10 stays and 18 leaves.
        int displacement;
        bool offRow;
    } cases[] = {
        {{0, 10, 100, 36}, true, -10, false},
        {{0, 18, 100, 44}, true, -18, true},
        {{0, -18, 100, 8}, true, 18, true},
        {{0, 0, 100, 26}, true, 0, false},
        {{18, 0, 44, 100}, false, -18, true},
        {{0, 1, 100, 1}, true, -1, true}, // a bar with no thickness leaves at once, without a fault
    };
    for (const Case& c : cases) {
        int d = CalcAcrossDisplacement(row, c.bar, c.horizontal);
        EXPECT_EQ(c.displacement, d);
        EXPECT_EQ(c.offRow, IsDraggedOffRow(d, c.horizontal ? c.bar.Height() : c.bar.Width()));
    }
}

TEST(DockLayoutMath, DockedBarLeavesItsDockBar) {
    const CRect dockBar(0, 0, 1000, 30);
    struct Case {
        // The call below passes a sensitivity of 15, so a bar may stick out by 30 at either end.
        // At -31 it is one pixel over and leaves if the cursor is outside as well; 1031 against
        // 1000 is the same at the far end.
        CRect remembered;
        CPoint cursor;
        bool left;
    } cases[] = {
        {{100, 40, 200, 70}, {150, 50}, true},  // no longer meets the dock bar
        {{-31, 0, 69, 30}, {20, 50}, true},     // sticks out beyond twice the sensitivity, cursor outside
        {{-31, 0, 69, 30}, {20, 10}, false},    // the same with the cursor inside
        {{-30, 0, 70, 30}, {20, 50}, false},    // exactly twice the sensitivity
        {{931, 0, 1031, 30}, {990, 50}, true},  // at the far end
        {{100, 10, 200, 40}, {150, 50}, false}, // still meets it
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.left, HasLeftDockBar(dockBar, c.remembered, c.cursor, 15, true))
            << c.remembered.left << "," << c.remembered.top;
}

TEST(DockLayoutMath, FloatingBarNearADockBarDocks) {
    const CRect dockBar(100, 0, 400, 50);
    struct Case {
        // The sensitivity shrinks with the share of the bar on one side of the cursor: at 90, with
        // the bar from -10 to 190, that is 100 of 200, so 15 becomes about 7. The dock bar starts
        // at 100, so 10 away is too far and 5 away is near. With no width there is nothing to
        // divide by, and the full 15 holds.
        CPoint cursor;
        CRect bar;
        bool near;
    } cases[] = {
        {{90, 20}, {-10, 0, 190, 30}, false}, // 10 away, sensitivity scaled to 15 x 100 / 200
        {{95, 20}, {-5, 0, 195, 30}, true},
        {{200, 20}, {150, 0, 350, 30}, true},      // inside the dock bar
        {{405, 20}, {310, 0, 510, 30}, true},      // right of it
        {{200, 60}, {100, 40, 300, 60}, true},     // below it
        {{90, 20}, {90, 0, 90, 30}, true},         // a bar with no width: the plain sensitivity
        {{200, -10}, {100, -10, 300, -10}, true},  // a bar with no height above it
        {{200, -30}, {100, -30, 300, -30}, false}, // and too far
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.near, IsNearDockBar(c.cursor, dockBar, c.bar, 15)) << c.cursor.x << "," << c.cursor.y;
}

TEST(DockLayoutMath, DockBarsTakeTheCornersInTheOrderGivenAndTheViewTakesTheRest) {
    // Edge, size, then two flags: the first four entries are dock bars, the last a pane. Just the
    // size across the edge is given; the length comes from the room left, so the other number is
    // 0.
    const DockedEdgeBar dockBars[] = {
        {CBRS_ALIGN_TOP, {0, 26}, false, true},   {CBRS_ALIGN_BOTTOM, {0, 20}, false, true},
        {CBRS_ALIGN_LEFT, {30, 0}, false, true},  {CBRS_ALIGN_RIGHT, {40, 0}, false, true},
        {CBRS_ALIGN_LEFT, {200, 0}, true, false},
    };
    DockedEdgeLayout layout = LayoutDockedEdges(CRect(0, 0, 1280, 1024), dockBars);
    ASSERT_EQ(5u, layout.bars.size());
    EXPECT_EQ(CRect(0, 0, 1280, 26), layout.bars[0]);
    EXPECT_EQ(CRect(0, 1004, 1280, 1024), layout.bars[1]);
    EXPECT_EQ(CRect(0, 26, 30, 1004), layout.bars[2]);
    EXPECT_EQ(CRect(1240, 26, 1280, 1004), layout.bars[3]);
    EXPECT_EQ(CRect(30, 26, 230, 1004), layout.bars[4]);
    EXPECT_EQ(CRect(30, 26, 1240, 1004), layout.outer) << "the client area less the dock bars";
    EXPECT_EQ(CRect(230, 26, 1240, 1004), layout.inner) << "less the pane as well";

    DockedEdgeLayout none = LayoutDockedEdges(CRect(0, 0, 640, 480), {});
    EXPECT_EQ(CRect(0, 0, 640, 480), none.inner);
    EXPECT_EQ(CRect(0, 0, 640, 480), none.outer);

    const DockedEdgeBar onlyTop[] = {{CBRS_ALIGN_TOP, {0, 26}, false, true},
                                     {CBRS_ALIGN_LEFT, {200, 0}, true, false}};
    EXPECT_EQ(CRect(0, 26, 640, 480), LayoutDockedEdges(CRect(0, 0, 640, 480), onlyTop).outer)
        << "a single dock bar at the head of the list still bounds the outer rectangle";
}

TEST(DockLayoutMath, TooLittleRoomNeverTurnsTheViewInsideOut) {
    const DockedEdgeBar bars[] = {
        {CBRS_ALIGN_TOP, {0, 26}, false, true},
        {CBRS_ALIGN_BOTTOM, {0, 20}, false, true},
        {CBRS_ALIGN_LEFT, {300, 0}, true, false},
        {CBRS_ALIGN_RIGHT, {300, 0}, true, false},
    };
    // No room at all, less room than the bars want (26 + 20 against 30 high, 300 + 300 against 400
    // wide), and no width at a place other than 0, where a result counted from 0 would fall
    // outside the client.
    for (CRect client : {CRect(0, 0, 0, 0), CRect(0, 0, 400, 30), CRect(10, 10, 10, 500)}) {
        SCOPED_TRACE(testing::Message() << client.Width() << "x" << client.Height());
        DockedEdgeLayout layout = LayoutDockedEdges(client, bars);
        EXPECT_GE(layout.inner.Width(), 0);
        EXPECT_GE(layout.inner.Height(), 0);
        EXPECT_TRUE(layout.inner.left >= client.left && layout.inner.top >= client.top &&
                    layout.inner.right <= client.right && layout.inner.bottom <= client.bottom);
        for (std::size_t i = 2; i < 4; ++i)
            EXPECT_GE(layout.bars[i].Width(), 0) << "a pane is cut to the room left";
    }
    DockedEdgeLayout tight = LayoutDockedEdges(CRect(0, 0, 500, 600), bars);
    EXPECT_EQ(CRect(0, 26, 300, 580), tight.bars[2]);
    EXPECT_EQ(CRect(300, 26, 500, 580), tight.bars[3]) << "the second pane gets what the first left";
    // The panes use up 300 + 200 of the 500, so the view is left with no width, but its right edge
    // does not pass its left.
    EXPECT_EQ(CRect(300, 26, 300, 580), tight.inner);
}

TEST(DockLayoutMath, DockedRectangleIsLimitedToHalfTheInnerArea) {
    const CRect inner(0, 0, 1000, 800);
    struct Case {
        DWORD align;
        // Chooses the edge that stays when the width is cut to 500: normally that of the
        // alignment, in right-to-left the opposite one. A left pane from 0 to 600 becomes 0 to
        // 500, or 100 to 600 when mirrored.
        bool rightToLeft;
        CRect rect, limited;
        bool changed;
    } cases[] = {
        {CBRS_ALIGN_TOP, false, {0, 0, 1000, 500}, {0, 0, 1000, 400}, true},
        {CBRS_ALIGN_BOTTOM, false, {0, 100, 1000, 800}, {0, 400, 1000, 800}, true},
        {CBRS_ALIGN_TOP, false, {0, 0, 1000, 300}, {0, 0, 1000, 300}, false},
        {CBRS_ALIGN_LEFT, false, {0, 0, 600, 800}, {0, 0, 500, 800}, true},
        {CBRS_ALIGN_LEFT, true, {0, 0, 600, 800}, {100, 0, 600, 800}, true},
        {CBRS_ALIGN_RIGHT, false, {400, 0, 1000, 800}, {500, 0, 1000, 800}, true},
        {CBRS_ALIGN_RIGHT, true, {400, 0, 1000, 800}, {400, 0, 900, 800}, true},
        {CBRS_ALIGN_RIGHT, false, {700, 0, 1000, 800}, {700, 0, 1000, 800}, false},
    };
    for (const Case& c : cases) {
        // AlignRectToEdge edits its argument, so it works on a copy; the return value must say
        // whether that copy changed. The 50 is a percentage: of a height of 800 it allows 400.
        CRect rect = c.rect;
        EXPECT_EQ(c.changed, AlignRectToEdge(rect, c.align, inner, 50, c.rightToLeft));
        EXPECT_EQ(c.limited, rect);
    }
}

TEST(DockLayoutMath, EdgeBandsAroundARectangle) {
    const CRect r(100, 100, 300, 300);
    struct Case {
        CPoint point;
        bool outer;
        // Each widens one inner band of 15. With a caption of 20 the top band ends at 100 + 35 =
        // 135, so 130 hits; with tabs of 20 the bottom band starts at 300 - 35 = 265, so 270 hits.
        int caption, tab;
        DWORD enabled;
        DWORD align; // 0: no band
    } cases[] = {
        {{150, 90}, true, 0, 0, CBRS_ALIGN_ANY, CBRS_ALIGN_TOP},
        {{90, 150}, true, 0, 0, CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT},
        {{150, 310}, true, 0, 0, CBRS_ALIGN_ANY, CBRS_ALIGN_BOTTOM},
        {{310, 150}, true, 0, 0, CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT},
        {{150, 150}, true, 0, 0, CBRS_ALIGN_ANY, 0},
        {{150, 110}, false, 0, 0, CBRS_ALIGN_ANY, CBRS_ALIGN_TOP},
        {{150, 150}, false, 0, 0, CBRS_ALIGN_ANY, 0},
        {{90, 90}, true, 0, 0, CBRS_ALIGN_ANY, CBRS_ALIGN_TOP}, // a corner: top is tested first
        {{90, 90}, true, 0, 0, CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT},
        {{150, 130}, false, 20, 0, CBRS_ALIGN_ANY, CBRS_ALIGN_TOP}, // the caption widens the top band
        {{150, 270}, false, 0, 20, CBRS_ALIGN_ANY, CBRS_ALIGN_BOTTOM},
        {{150, 90}, true, 0, 0, CBRS_ALIGN_LEFT, 0},
        {{100, 100}, true, 0, 0, CBRS_ALIGN_ANY, 0}, // bands lie outside the rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << (c.outer ? " outer" : " inner"));
        DWORD align = 0;
        EXPECT_EQ(c.align != 0,
                  HitTestEdgeBands(c.point, r, 15, c.outer, c.caption, c.tab, c.enabled, align));
        EXPECT_EQ(c.align, align);
    }
}

TEST(DockLayoutMath, FloatingRectangleIsKeptWithinReachOfTheWorkArea) {
    const CRect work(0, 0, 1280, 994);
    const CRect caption(20, 20, 20, 20);
    struct Case {
        // The margins say how much must remain inside. With 20, a frame too far right has its left
        // edge put at 1280 - 20 = 1260, and one too far left has its right edge put at 20. The
        // size is kept, as the frame is moved and not cut.
        CRect rect, margins, fitted;
    } cases[] = {
        {{1400, 100, 1600, 300}, caption, {1260, 100, 1460, 300}},
        {{1400, 100, 1600, 300}, {}, {1280, 100, 1480, 300}},
        {{100, 100, 300, 300}, caption, {100, 100, 300, 300}},
        {{-300, 100, -100, 300}, caption, {-180, 100, 20, 300}},
        {{100, 1100, 300, 1300}, caption, {100, 974, 300, 1174}},
        {{100, -300, 300, -100}, caption, {100, -180, 300, 20}},
        {{1250, 970, 1450, 1170}, caption, {1250, 970, 1450, 1170}}, // a strip is still inside
        {{2000, 2000, 2000, 2000}, caption, {1260, 974, 1260, 974}}, // no extent
    };
    for (const Case& c : cases) {
        CRect rect = c.rect;
        AdjustRectToWorkArea(rect, work, c.margins);
        EXPECT_EQ(c.fitted, rect) << c.rect.left << "," << c.rect.top;
    }

    CRect shrunk(0, 0, 800, 600);
    CRect frame(900, 700, 1100, 900);
    AdjustRectToWorkArea(frame, shrunk, caption);
    EXPECT_EQ(CRect(780, 580, 980, 780), frame) << "a work area that shrank pulls the frame back";
}

TEST(DockLayoutMath, RowIsNeverMadeThinnerThanItsBarsNeed) {
    struct Case {
        // All or nothing: 40 to 20 with 26 needed gives 0, not -14. An empty row has no bars to
        // make room for and takes the full -20.
        int height, newHeight, needed;
        bool empty;
        int change;
    } cases[] = {
        {26, 40, 26, false, 14}, {40, 30, 26, false, -10}, {40, 20, 26, false, 0},
        {40, 20, 26, true, -20}, {26, 26, 26, false, 0},   {0, 26, 26, false, 26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.change, CalcRowHeightChange(c.height, c.newHeight, c.needed, c.empty))
            << c.height << " to " << c.newHeight;
}
