#pragma once
// Where the calculator's keys lie, as plain functions of rectangles: the display across the top with
// the backspace key at its right end over the last column, the other keys in a grid of equal cells
// below it, left to right and top to bottom.

#include "platform/base/Rect.h"

#include <vector>

namespace calclayout {

struct KeyLayout {
    // The space around the keys and between them: 3 in a client area of at least 150 x 150, else 1.
    int margin = 1;
    // One rectangle per key: the display, the backspace key, then the grid keys.
    std::vector<CRect> keys;
};

// The keys of a calculator of the client size, whose display text is nTextHeight high.
KeyLayout LayOutKeys(const CRect& client, int nTextHeight, int nColumns, int nRows, int nKeys);

// The size a calculator asks for: nColumns x nRows cells big enough for the widest and the tallest
// key text, and the display line above them.
CSize CalculatorSize(CSize sizeLargestText, int nColumns, int nRows, int nHorzMargin, int nVertMargin,
                     int nTextHeight);

// The grid's rows: 5, or for a calculator with extra keys as many as its keys (display included)
// fill in 5 columns, rounded.
int CalculatorRows(int nKeys, bool bExtraKeys);

} // namespace calclayout
