/*
 * Works out the colour bar's geometry from counts and sizes alone, with no state kept between
 * calls. QXVColorGridOf settles the column count, and QXVColorBarPlaces walks the items once to
 * give each a rectangle. QXVColorBarExtent measures by running the same walk from the origin, and
 * QXVColorCellToFit repeats that with trial cell sizes, so a change to the walk reaches size and
 * fit as well.
 */
#include "ui/controls/ColorBarMath.h"

#include <algorithm>
#include <cmath>

namespace {

int RoundedUp(int nCount, int nBy) {
    // 10 cells in rows of 4 give (10 + 3) / 4 = 3; a divisor of zero or less gives 0 instead of a
    // division by zero.
    return nBy > 0 ? (nCount + nBy - 1) / nBy : 0;
}

} // namespace

QXVColorGrid QXVColorGridOf(int nCells, int nColumns, int nHorzRows, int nVertColumns, BOOL bVertical) {
    const int nCount = std::max(0, nCells);
    QXVColorGrid grid;
    if (bVertical && nVertColumns > 0) {
        grid.nColumns = nVertColumns;
    } else if (!bVertical && nHorzRows > 0) {
        grid.nColumns = std::max(1, RoundedUp(nCount, nHorzRows));
    } else if (nColumns > 0) {
        grid.nColumns = nColumns;
    } else {
        // 40 cells give 6 + 1 = 7 columns and then 6 rows.
        grid.nColumns = static_cast<int>(std::sqrt(static_cast<double>(nCount))) + 1;
    }
    grid.nRows = RoundedUp(nCount, grid.nColumns);
    return grid;
}

std::vector<CRect> QXVColorBarPlaces(const std::vector<QXVColorItem>& items, const CRect& rectWork,
                                     CSize sizeCell, int nRowHeight, int nColumns) {
    const int nGridWidth = std::max(1, nColumns) * sizeCell.cx;
    std::vector<CRect> places;
    places.reserve(items.size());
    int y = rectWork.top;
    int iColumn = 0;
    // A row of cells begun is closed before anything that is not a cell.
    const auto endCellRow = [&] {
        if (iColumn > 0)
            y += sizeCell.cy;
        iColumn = 0;
    };
    for (const QXVColorItem item : items) {
        switch (item) {
        case QXVColorItem::Cell:
            // A full row is closed only when a further cell arrives, so a last row that is exactly
            // full leaves no blank row behind it.
            if (iColumn == std::max(1, nColumns))
                endCellRow();
            places.emplace_back(CPoint(rectWork.left + iColumn * sizeCell.cx, y), sizeCell);
            ++iColumn;
            break;
        case QXVColorItem::LabelRow:
            endCellRow();
            places.emplace_back(rectWork.left, y, rectWork.left + nGridWidth, y + nRowHeight);
            y += nRowHeight;
            break;
        case QXVColorItem::Separator:
            endCellRow();
            places.emplace_back(rectWork.left, y, rectWork.left + nGridWidth, y + kColorSeparatorHeight);
            y += kColorSeparatorHeight;
            break;
        // The label row has already moved y below itself, so the square reaches back up by
        // nRowHeight and y stays put. With a grid 144 wide and rows of 27, the swatch spans 117 to
        // 144 and the label's right edge drops to 117.
        case QXVColorItem::Swatch: {
            endCellRow();
            const int nRight = rectWork.left + nGridWidth;
            places.emplace_back(nRight - nRowHeight, y - nRowHeight, nRight, y);
            // The swatch is already in the list, so the item before it is at size() - 2.
            if (places.size() >= 2 && items[places.size() - 2] == QXVColorItem::LabelRow)
                places[places.size() - 2].right = nRight - nRowHeight;
            break;
        }
        case QXVColorItem::None:
            // An empty rectangle keeps places and items in step by index; a row of cells already
            // begun stays open.
            places.emplace_back(0, 0, 0, 0);
            break;
        }
    }
    return places;
}

CSize QXVColorBarExtent(const std::vector<QXVColorItem>& items, CSize sizeCell, int nRowHeight,
                        int nColumns) {
    const std::vector<CRect> places =
        QXVColorBarPlaces(items, CRect(0, 0, 0, 0), sizeCell, nRowHeight, nColumns);
    int nBottom = 0;
    for (const CRect& rect : places)
        nBottom = std::max(nBottom, static_cast<int>(rect.bottom));
    return CSize(std::max(1, nColumns) * sizeCell.cx, nBottom);
}

CSize QXVColorCellToFit(const std::vector<QXVColorItem>& items, CSize sizeCell, int nColumns,
                        CSize sizeRoom) {
    const auto fits = [&](int nCell) {
        const CSize extent = QXVColorBarExtent(items, CSize(nCell, nCell), nCell * 3 / 2, nColumns);
        return extent.cx <= sizeRoom.cx && extent.cy <= sizeRoom.cy;
    };
    int nCell = std::max<int>(1, std::min<int>(sizeCell.cx, sizeCell.cy));
    // Sixteen cells in 8 columns with 100 by 60 of room shrink from 18 to 12, as 8 * 13 = 104 is
    // too wide. At 1 the search stops even if the items do not fit.
    while (nCell > 1 && !fits(nCell))
        --nCell;
    // The room caps the growth: a cell never outgrows its side.
    while (nCell < std::max<int>(sizeRoom.cx, sizeRoom.cy) && fits(nCell + 1))
        ++nCell;
    return CSize(nCell, nCell);
}
