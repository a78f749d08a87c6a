/*
 * Works out where the calculator's keys lie in a given client area and, the other way round, the
 * size and rows a set of keys asks for. The results depend on the arguments alone. Cells do not
 * shrink below a minimum size, so in a small area the grid can reach past the edge.
 */
#include "ui/controls/CalculatorLayout.h"

#include <algorithm>

namespace calclayout {

namespace {
constexpr int kMinKeySize = 25;
constexpr int kLargeArea = 150;
} // namespace

KeyLayout LayOutKeys(const CRect& client, int nTextHeight, int nColumns, int nRows, int nKeys) {
    KeyLayout layout;
    const int m = client.Width() >= kLargeArea && client.Height() >= kLargeArea ? 3 : 1;
    layout.margin = m;
    layout.keys.resize(static_cast<size_t>(std::max(nKeys, 0)));
    if (nKeys <= 0)
        return layout;

    CRect area = client;
    area.DeflateRect(m, m);
    // For a client width of 200 with margin 3 and 5 columns, the area is 194 wide and a cell 38,
    // which leaves 4 pixels over at the right.
    const int w = std::max(kMinKeySize, area.Width() / std::max(nColumns, 1));
    CRect display(area.left, area.top, area.right, area.top + nTextHeight + 4 * m + 2);
    display.DeflateRect(m, m);
    // This place is measured from the right edge and stays only if the grid fits on one line;
    // otherwise the loop below moves the key to line up with the last column.
    if (nKeys > 1) {
        layout.keys[1] = CRect(display.right - w + m, display.top, display.right - m, display.bottom);
        display.right -= w;
    }
    layout.keys[0] = display;

    int y = display.bottom + m;
    const int h = std::max(kMinKeySize, (area.bottom - y) / std::max(nRows, 1));
    int x = area.left;
    int nInLine = 0;
    for (int i = 2; i < nKeys; ++i) {
        if (nInLine == nColumns) {
            // A full line: the backspace key sits over its last column, the display up to it.
            layout.keys[1] = CRect(x - w + m, display.top, x - m, display.bottom);
            display.right = x - w - m;
            layout.keys[0] = display;
            x = area.left;
            y += h;
            nInLine = 0;
        }
        CRect key(x, y, x + w, y + h);
        key.DeflateRect(m, m);
        layout.keys[static_cast<size_t>(i)] = key;
        x += w;
        ++nInLine;
    }
    return layout;
}

CSize CalculatorSize(CSize sizeLargestText, int nColumns, int nRows, int nHorzMargin, int nVertMargin,
                     int nTextHeight) {
    const int cx = std::max(2 * nHorzMargin + kMinKeySize, sizeLargestText.cx + 2 * nHorzMargin + 8);
    const int cy = std::max(2 * nVertMargin + kMinKeySize, sizeLargestText.cy + 2 * nVertMargin + 8);
    return CSize(nColumns * cx + 2 * nHorzMargin, nRows * cy + nTextHeight + 6 * nVertMargin);
}

int CalculatorRows(int nKeys, bool bExtraKeys) {
    // One extra key makes 28 keys: 28 / 5.0 + 0.5 is 6.1, cut to 6 rows.
    return bExtraKeys ? static_cast<int>(nKeys / 5.0 + 0.5) : 5;
}

} // namespace calclayout
