// The colour bar's layout arithmetic: the grid's columns and rows for a count of cells and the
// counts a bar fixes, and the places of a popup's items from the automatic button to the swatch.

#include "ui/controls/ColorBarMath.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorBarMathTest, TheGridOfNCells) {
    const struct {
        int cells, columns, horzRows, vertColumns;
        BOOL vertical;
        int wantColumns, wantRows;
    } cases[] = {
        {40, 0, 0, 0, FALSE, 7, 6},   // the square root's integer part plus one
        {40, -1, -1, -1, TRUE, 7, 6}, // -1 computes, as 0 does
        {16, 0, 0, 0, FALSE, 5, 4},   // a perfect square still takes one more column
        {1, 0, 0, 0, FALSE, 2, 1},    //
        {0, 0, 0, 0, FALSE, 1, 0},    // no cells: one column, no rows
        {40, 8, 0, 0, FALSE, 8, 5},   // a column count for every bar
        {40, 8, 2, 0, FALSE, 20, 2},  // a horizontal bar's own row count comes first
        {40, 8, 2, 0, TRUE, 8, 5},    // and means nothing to a vertical bar
        {40, 8, 0, 3, TRUE, 3, 14},   // a vertical bar's own column count
        {41, 0, 0, 0, FALSE, 7, 6},   //
        {43, 0, 0, 0, FALSE, 7, 7},   // rounded up
    };
    for (const auto& c : cases) {
        const QXVColorGrid grid = QXVColorGridOf(c.cells, c.columns, c.horzRows, c.vertColumns, c.vertical);
        EXPECT_EQ(grid.nColumns, c.wantColumns) << c.cells << " cells, " << c.columns << " columns";
        EXPECT_EQ(grid.nRows, c.wantRows) << c.cells << " cells, " << c.columns << " columns";
    }
}

TEST(ColorBarMathTest, APopupsItemsFromTheAutomaticButtonToTheSwatch) {
    using Item = QXVColorItem;
    // Automatic, 9 cells in rows of 4, a gap, the other button with its swatch.
    std::vector<Item> items{Item::LabelRow};
    items.insert(items.end(), 9, Item::Cell);
    items.insert(items.end(), {Item::Separator, Item::LabelRow, Item::Swatch});
    const CSize cell(17, 16);
    const int rowHeight = 24;
    const std::vector<CRect> places = QXVColorBarPlaces(items, CRect(4, 4, 200, 200), cell, rowHeight, 4);
    ASSERT_EQ(places.size(), items.size());
    EXPECT_EQ(places[0], CRect(4, 4, 72, 28)) << "the automatic row as wide as the grid";
    EXPECT_EQ(places[1], CRect(CPoint(4, 28), cell)) << "the first cell under it";
    EXPECT_EQ(places[4], CRect(CPoint(55, 28), cell)) << "the fourth ends the row";
    EXPECT_EQ(places[5], CRect(CPoint(4, 44), cell)) << "the fifth starts the next";
    EXPECT_EQ(places[9], CRect(CPoint(4, 60), cell)) << "the ninth alone in the third row";
    EXPECT_EQ(places[10], CRect(4, 76, 72, 76 + kColorSeparatorHeight)) << "the gap after a row begun";
    EXPECT_EQ(places[11], CRect(4, 80, 72 - rowHeight, 104)) << "the other button leaves room for the swatch";
    EXPECT_EQ(places[12], CRect(72 - rowHeight, 80, 72, 104)) << "a square at the row's right";
    EXPECT_EQ(QXVColorBarExtent(items, cell, rowHeight, 4), CSize(68, 100));

    items.back() = Item::None;
    const std::vector<CRect> withoutSwatch =
        QXVColorBarPlaces(items, CRect(4, 4, 200, 200), cell, rowHeight, 4);
    EXPECT_EQ(withoutSwatch[11], CRect(4, 80, 72, 104)) << "without the swatch the row is whole";
    EXPECT_TRUE(withoutSwatch[12].IsRectEmpty());
}

TEST(ColorBarMathTest, FortyCellsUnderAnAutomaticRowAndOverAnOtherRow) {
    using Item = QXVColorItem;
    std::vector<Item> items{Item::LabelRow};
    items.insert(items.end(), 40, Item::Cell);
    items.insert(items.end(), {Item::Separator, Item::LabelRow, Item::None});
    const QXVColorGrid grid = QXVColorGridOf(40, 0, 0, 0, TRUE);
    // Six rows of cells, two label rows and the gap.
    EXPECT_EQ(QXVColorBarExtent(items, CSize(17, 16), 24, grid.nColumns),
              CSize(7 * 17, 6 * 16 + 2 * 24 + kColorSeparatorHeight));
}

TEST(ColorBarMathTest, TheCellThatFillsAControlsRoomFromEitherSide) {
    using Item = QXVColorItem;
    // Twenty cells in five columns over a separator and the other button's row, as a dialog has it:
    // 5 c wide and 4 c + 4 + 1.5 c high.
    std::vector<Item> items(20, Item::Cell);
    items.insert(items.end(), {Item::Separator, Item::LabelRow, Item::None});
    const struct {
        CSize start, room, want;
    } cases[] = {
        {CSize(17, 17), CSize(108, 93), CSize(16, 16)}, // the height binds: 4 x 16 + 4 + 24 = 92
        {CSize(1, 1), CSize(108, 93), CSize(16, 16)},   // grown from the smallest
        {CSize(40, 40), CSize(108, 93), CSize(16, 16)}, // shrunk from too large
        {CSize(17, 17), CSize(52, 200), CSize(10, 10)}, // the width binds: 5 x 10
        {CSize(17, 17), CSize(0, 0), CSize(1, 1)},      // no room: never below a pixel
    };
    for (const auto& c : cases)
        EXPECT_EQ(QXVColorCellToFit(items, c.start, 5, c.room), c.want) << c.room.cx << " x " << c.room.cy;
}

} // namespace
