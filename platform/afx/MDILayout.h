#pragma once
// Where the MDI client's arrangements put its children, as plain functions of the client's
// rectangle: cascade, tile and the row of minimised children along the bottom.

#include "platform/user/WinUser.h"

#include <vector>

namespace platform::afx {

// Windows stepped down and to the right by `step`, all of one size, the first at the top left.
// The steps take at most a quarter of the client's smaller side; the windows beyond that start
// again at the top left. The last window of the list ends up lowest, so a caller lists the
// active window last.
std::vector<RECT> CascadeRects(const RECT& client, int count, int step);

// The client shared among `count` windows without overlap. Side by side (vertical tiling):
// up to three windows in one row, more in rows of columns, the lower rows taking one window more
// when the count does not divide; one above the other (horizontal tiling) is the same turned by a
// quarter. The windows meet each other and the client's edges exactly.
std::vector<RECT> TileRects(const RECT& client, int count, bool sideBySide);

// The place of the index-th minimised window: rows of iconSize cells, spaced by `spacing`, filled
// from the bottom-left corner to the right and then upwards.
RECT IconRect(const RECT& client, int index, SIZE iconSize, SIZE spacing);

// How much of the client's bottom the rows of `count` minimised windows take.
int IconRowsHeight(const RECT& client, int count, SIZE spacing);

} // namespace platform::afx
