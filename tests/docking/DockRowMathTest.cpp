/*
 * Checks the arithmetic that places bars along one row of a dock bar, on plain numbers and without
 * creating a window. Settled builds the bars, a test runs one or more functions that change them
 * in place, and Windows turns the result into pairs to compare. Steps within a test build on each
 * other: later moves start from the places earlier ones left, while the remembered values say
 * where a bar may return to and how far it may grow back. The last tests convert between
 * rectangles and spans.
 */
#include "ui/docking/DockRowMath.h"

#include "platform/user/WinUser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

using namespace docking;

namespace {

// Bars that have settled where they are: remembered place and length equal the window's.
std::vector<RowBarSpan> Settled(std::initializer_list<std::pair<int, int>> spans, int minLength = 0) {
    std::vector<RowBarSpan> bars;
    for (auto [start, length] : spans)
        bars.push_back({start, length, start, length, minLength, true});
    return bars;
}

// Gives the start and the end of each bar, not its length, in the order of the vector, so a
// changed order shows in a comparison as well.
std::vector<std::pair<int, int>> Windows(const std::vector<RowBarSpan>& bars) {
    std::vector<std::pair<int, int>> windows;
    for (const RowBarSpan& bar : bars)
        windows.emplace_back(bar.start, bar.End());
    return windows;
}

using Windows_t = std::vector<std::pair<int, int>>;

} // namespace

TEST(DockRowMath, StretchStaysWithinRememberedAndMinimumLengths) {
    struct Case {
        int length, remembered, minimum, delta, applied;
    } cases[] = {
        {100, 120, 0, 30, 20},                       // grows only back to its remembered length
        {100, 120, 80, -50, -20},                    // shrinks only to its minimum
        {100, 100, 0, 5, 0},                         // already at full length
        {100, 100, 0, -30, -30},  {0, 0, 0, -10, 0}, // a bar with no length gives nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " delta " << c.delta);
        // The fourth field is the remembered length, which limits growth. StretchBarSpan returns
        // the change it really made: 30 asked of a bar of 100 that remembers 120 gives 20.
        RowBarSpan bar{10, c.length, 10, c.remembered, c.minimum, true};
        EXPECT_EQ(c.applied, StretchBarSpan(bar, c.delta));
        EXPECT_EQ(c.length + c.applied, bar.length);
        EXPECT_EQ(10, bar.start) << "a bar stretches at its far edge";
    }
}

TEST(DockRowMath, DockingPositionAndInsertionOrder) {
    // The index is the number of bars that start at or before the position: 50 is past one start,
    // 100 reaches the second.
    auto bars = Settled({{0, 100}, {100, 50}, {200, 50}});
    EXPECT_EQ(0u, FindInsertIndex(bars, -5));
    EXPECT_EQ(1u, FindInsertIndex(bars, 50));
    EXPECT_EQ(2u, FindInsertIndex(bars, 100)) << "a bar with the same near edge goes after";
    EXPECT_EQ(3u, FindInsertIndex(bars, 300));

    RowSpan row{0, 1000};
    EXPECT_EQ(0, CalcDockAlongPosition(row, {}, true, 2));
    EXPECT_EQ(0, CalcDockAlongPosition(row, bars, false, 2));
    EXPECT_EQ(252, CalcDockAlongPosition(row, bars, true, 2)) << "after the last bar plus the spacing";
    EXPECT_EQ(0, CalcDockAlongPosition(row, Settled({{-50, 50}}), true, 2))
        << "a last bar ending at the start";
}

TEST(DockRowMath, SpaceBesideCountsTheOtherBarsOnThatSide) {
    RowSpan row{0, 500};
    auto bars = Settled({{0, 100}, {150, 100}, {300, 100}});
    // Behind bar 1 there are 250 to the row's end, less the 100 of bar 2: 150 left. Towards the
    // start the room is a negative number, the largest move back: 100 - 150 = -50.
    EXPECT_EQ(500 - 250 - 100, CalcSpaceBeside(row, bars, 1, true));
    EXPECT_EQ(0 - 150 + 100, CalcSpaceBeside(row, bars, 1, false));
    bars[2].visible = false;
    EXPECT_EQ(500 - 250, CalcSpaceBeside(row, bars, 1, true)) << "hidden bars take no room";
}

TEST(DockRowMath, ShiftBarsStopsWhereTheGapsUseUpTheAmount) {
    auto bars = Settled({{0, 50}, {60, 50}, {200, 50}});
    // The gaps take up the move. Bar 0 moves 20, closes the gap of 10 and pushes bar 1 by the
    // other 10; the next gap of 90 absorbs that, so bar 2 stays.
    ShiftBars(bars, kNoBar, 20, true);
    EXPECT_EQ((Windows_t{{20, 70}, {70, 120}, {200, 250}}), Windows(bars));

    ShiftBars(bars, kNoBar, -60, false);
    EXPECT_EQ((Windows_t{{20, 70}, {70, 120}, {140, 190}}), Windows(bars)) << "only the tail bar had room";
}

TEST(DockRowMath, DraggedBarPushesItsNeighbourWhichFollowsItBack) {
    RowSpan row{0, 500};
    auto bars = Settled({{0, 100}, {100, 100}, {300, 100}});
    // The neighbour is pushed 50 beyond its remembered start of 100, and goes back there when the
    // dragged bar makes room. The result is the index of the dragged bar after the move.
    EXPECT_EQ(0u, MoveBarAlongRow(row, bars, 0, 50, true));
    EXPECT_EQ((Windows_t{{50, 150}, {150, 250}, {300, 400}}), Windows(bars));

    EXPECT_EQ(0u, MoveBarAlongRow(row, bars, 0, -50, true));
    EXPECT_EQ((Windows_t{{0, 100}, {100, 200}, {300, 400}}), Windows(bars)) << "back at its remembered place";
}

TEST(DockRowMath, DragNeverPushesBarsPastTheRowEnd) {
    RowSpan row{0, 300};
    auto bars = Settled({{0, 100}, {100, 100}});
    // Both bars together need 200 of the 300, so of the 200 asked for, 100 is done.
    MoveBarAlongRow(row, bars, 0, 200, true);
    EXPECT_EQ((Windows_t{{100, 200}, {200, 300}}), Windows(bars));
    MoveBarAlongRow(row, bars, 0, 50, true);
    EXPECT_EQ((Windows_t{{100, 200}, {200, 300}}), Windows(bars));
    MoveBarAlongRow(row, bars, 0, -500, true);
    EXPECT_EQ(0, bars[0].start) << "nor before its start";
}

TEST(DockRowMath, NeighbourJumpsOverABarDraggedPastItsRememberedPlace) {
    RowSpan row{0, 1000};
    auto bars = Settled({{0, 100}, {100, 100}});
    std::size_t dragged = MoveBarAlongRow(row, bars, 0, 120, true);
    EXPECT_EQ((Windows_t{{120, 220}, {220, 320}}), Windows(bars));

    // Bar 0 is already past its neighbour's remembered start of 100. As it moves on to 130, the
    // neighbour jumps behind it to 130 - 100 = 30. The vector is reordered, so a further move must
    // use the returned index.
    dragged = MoveBarAlongRow(row, bars, dragged, 10, true);
    EXPECT_EQ(1u, dragged) << "the neighbour now comes first in the row";
    EXPECT_EQ((Windows_t{{30, 130}, {130, 230}}), Windows(bars));

    auto backwards = Settled({{300, 100}, {400, 100}});
    dragged = MoveBarAlongRow(row, backwards, 1, -120, true);
    EXPECT_EQ((Windows_t{{180, 280}, {280, 380}}), Windows(backwards));
    EXPECT_EQ(0u, MoveBarAlongRow(row, backwards, dragged, -10, true)) << "the same jump the other way";
    EXPECT_EQ((Windows_t{{270, 370}, {370, 470}}), Windows(backwards));

    auto pushed = Settled({{0, 100}, {100, 100}});
    MoveBarAlongRow(row, pushed, 0, 120, false);
    EXPECT_EQ(0u, MoveBarAlongRow(row, pushed, 0, 10, false)) << "a bar moved by the program only pushes";
    EXPECT_EQ((Windows_t{{130, 230}, {230, 330}}), Windows(pushed));
}

TEST(DockRowMath, ShrinkingRowSqueezesFromTheTailAndGrowingGivesLengthBackInOrder) {
    auto bars = Settled({{0, 100}, {100, 100}, {200, 100}}, 50);
    // The row loses 60. The last bar gives 50, down to its minimum, the middle one the other 10,
    // and the first stays whole. Growing by 60 then refills the middle bar before the last, up to
    // their remembered 100.
    RowResize shrink{{0, 300}, {0, 240}, static_cast<int>(WMSZ_RIGHT), false, 60, true, false};
    RepositionBars(shrink, bars);
    EXPECT_EQ((Windows_t{{0, 100}, {100, 190}, {190, 240}}), Windows(bars));

    RowResize grow{{0, 240}, {0, 300}, static_cast<int>(WMSZ_RIGHT), true, 60, true, false};
    RepositionBars(grow, bars);
    EXPECT_EQ((Windows_t{{0, 100}, {100, 200}, {200, 300}}), Windows(bars));
}

TEST(DockRowMath, SingleBarLongerThanItsRowShrinksToTheRowStart) {
    auto bars = Settled({{20, 100}}, 50);
    ExpandStretchedBars({0, 80}, bars, kNoBar);
    EXPECT_EQ((Windows_t{{0, 80}}), Windows(bars));
}

TEST(DockRowMath, FreeLengthGoesToTheBarsInOrder) {
    auto bars = Settled({{0, 100}, {100, 100}});
    // Both bars are 20 short of their remembered 100. The first grows and pushes the second to
    // 100, which then grows too; the last 100 of the row stays free, since neither bar grows past
    // what it remembers.
    bars[0].length = 80;
    bars[1].start = 80;
    bars[1].length = 80;
    DistributeFreeLength({0, 300}, bars);
    EXPECT_EQ((Windows_t{{0, 100}, {100, 200}}), Windows(bars));
}

TEST(DockRowMath, ExclusiveRowGivesItsBarTheWholeLength) {
    auto bars = Settled({{0, 600}});
    // The last field marks the exclusive row, where the bar may exceed its remembered length of
    // 600.
    RepositionBars({{0, 600}, {0, 800}, static_cast<int>(WMSZ_RIGHT), true, 200, true, true}, bars);
    EXPECT_EQ((Windows_t{{0, 800}}), Windows(bars));
}

TEST(DockRowMath, ZeroExtentsAndHiddenBarsAreSafe) {
    auto bars = Settled({{0, 0}, {0, 0}});
    ExpandStretchedBars({0, 0}, bars, kNoBar);
    DistributeFreeLength({0, 0}, bars);
    RepositionBars({{0, 100}, {0, 0}, static_cast<int>(WMSZ_RIGHT), false, 100, true, false}, bars);
    MoveBarAlongRow({0, 0}, bars, 0, 10, true);
    EXPECT_EQ((Windows_t{{0, 0}, {0, 0}}), Windows(bars));

    std::vector<RowBarSpan> none;
    ExpandStretchedBars({0, 100}, none, kNoBar);
    DistributeFreeLength({0, 100}, none);
    RepositionBars({{0, 100}, {0, 50}, -1, false, 50, true, false}, none);

    auto hidden = Settled({{0, 100}, {50, 100}});
    hidden[1].visible = false;
    ExpandStretchedBars({0, 200}, hidden, 0);
    EXPECT_EQ((Windows_t{{0, 100}, {50, 150}}), Windows(hidden)) << "a hidden bar is not pushed";
}

TEST(DockRowMath, VerticalRowWorksOnTheBarsTopsAndBottoms) {
    CRect windows[] = {{0, 100, 26, 200}, {0, 200, 26, 260}};
    const CRect dockBar(0, 100, 26, 700);
    std::vector<RowBarSpan> bars;
    for (const CRect& w : windows) {
        RowSpan span = SpanAlong(w, false);
        bars.push_back({span.start, span.Length(), span.start, span.Length(), 0, true});
    }
    MoveBarAlongRow(SpanAlong(dockBar, false), bars, 0, 30, true);
    // SetSpanAlong writes the place along the row and keeps the left and right sides, here 0 and
    // 26.
    for (std::size_t i = 0; i < bars.size(); ++i)
        SetSpanAlong(windows[i], false, bars[i].start, bars[i].length);
    EXPECT_EQ(CRect(0, 130, 26, 230), windows[0]);
    EXPECT_EQ(CRect(0, 230, 26, 290), windows[1]) << "pushed down, its width untouched";
}

TEST(DockRowMath, DockBarClientChangesBecomeRowResizes) {
    struct Case {
        DWORD align;
        CRect present, resized;
        std::vector<int> sides;
        bool grow;
    } cases[] = {
        {CBRS_ALIGN_TOP, {0, 0, 1280, 26}, {0, 0, 1024, 26}, {static_cast<int>(WMSZ_RIGHT)}, false},
        {CBRS_ALIGN_LEFT, {0, 26, 30, 700}, {0, 26, 30, 900}, {static_cast<int>(WMSZ_BOTTOM)}, true},
        {CBRS_ALIGN_TOP,
         {0, 0, 800, 26},
         {0, 0, 900, 52},
         {static_cast<int>(WMSZ_RIGHT), static_cast<int>(WMSZ_BOTTOM)},
         true},
        {CBRS_ALIGN_BOTTOM, {0, 0, 800, 26}, {0, 10, 800, 36}, {}, false}, // moved, not resized
    };
    for (const Case& c : cases) {
        std::vector<RowResize> resizes = CalcRowResizes(c.present, c.resized, c.align);
        ASSERT_EQ(c.sides.size(), resizes.size());
        for (std::size_t i = 0; i < resizes.size(); ++i) {
            EXPECT_EQ(c.sides[i], resizes[i].side);
            EXPECT_EQ(c.grow, resizes[i].grow);
            bool horizontal = (c.align & CBRS_ORIENT_HORZ) != 0;
            // A change of thickness is reported with the length along the dock bar too: in the
            // third case both entries have a resized span of 900.
            EXPECT_EQ(SpanAlong(c.resized, horizontal).Length(), resizes[i].resized.Length());
        }
    }

    // The row loses 300, and the last bar alone can give it, from 400 down to its minimum of 100.
    auto bars = Settled({{0, 400}, {400, 400}}, 100);
    for (const RowResize& resize : CalcRowResizes({0, 0, 800, 26}, {0, 0, 500, 26}, CBRS_ALIGN_TOP))
        RepositionBars(resize, bars);
    EXPECT_EQ((Windows_t{{0, 400}, {400, 500}}), Windows(bars)) << "the frame got narrower than the row";
}
