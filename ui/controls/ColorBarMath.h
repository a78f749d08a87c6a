#pragma once
// The colour bar's layout as plain functions of counts and rectangles: how many columns and rows a
// grid of colour cells takes, and where each item of the bar goes. The bar's size and the places
// of its buttons both come from here, so that what the bar asks for is what it lays out.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <vector>

struct QXVColorGrid {
    int nColumns = 0;
    int nRows = 0;
};

// The grid of nCells colour cells. A vertical bar with a column count of its own (nVertColumns > 0)
// takes it, a horizontal bar with a row count of its own (nHorzRows > 0) takes that, else a column
// count given for every bar (nColumns > 0); without any, the integer part of the square root of
// nCells plus one. The rows follow, rounded up. Never fewer than one column.
QXVColorGrid QXVColorGridOf(int nCells, int nColumns, int nHorzRows, int nVertColumns, BOOL bVertical);

// What an item of the bar is for the layout: a colour cell of the grid; a row of its own as wide
// as the grid (the automatic and other buttons, the document colours' title); a thin gap between
// groups; the swatch of a colour chosen through the other button, a square at the right of the
// other button's row; or an item that takes no room (a hidden swatch, a second gap in a row).
enum class QXVColorItem { Cell, LabelRow, Separator, Swatch, None };

// The places of the items, in order, from the top-left of rectWork: cells run in rows of nColumns
// cells of sizeCell; a label row is nRowHeight high, a separator kColorSeparatorHeight; a row,
// gap or swatch ends a row of cells begun before it. A swatch takes its square (nRowHeight wide)
// off the right of the label row before it.
std::vector<CRect> QXVColorBarPlaces(const std::vector<QXVColorItem>& items, const CRect& rectWork,
                                     CSize sizeCell, int nRowHeight, int nColumns);

constexpr int kColorSeparatorHeight = 4;

// The width and height the items take laid out as above (the margins not included).
CSize QXVColorBarExtent(const std::vector<QXVColorItem>& items, CSize sizeCell, int nRowHeight, int nColumns);

// The square cell with which the items, laid out as above in nColumns columns with label rows one
// and a half cells high, fill sizeRoom best: grown from sizeCell a pixel at a time while they still
// fit, shrunk while they do not, never below one pixel.
CSize QXVColorCellToFit(const std::vector<QXVColorItem>& items, CSize sizeCell, int nColumns, CSize sizeRoom);
