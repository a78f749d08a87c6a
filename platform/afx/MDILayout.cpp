/*
 * Computes rectangles for the cascade, tile and minimised arrangements from the client's rectangle
 * and a window count, without touching any window. The functions keep no state, so a caller
 * applies the results itself, in list order. Zero or negative counts give an empty list or no
 * height, and steps and spacings are held to values that cannot divide by zero.
 */
#include "platform/afx/MDILayout.h"

#include <algorithm>
#include <cmath>

namespace platform::afx {

namespace {

// The edge of the part-th of `parts` equal shares of [start, start + length): shares differ by at
// most a pixel, and the last ends exactly at the end.
LONG MDIShareEdge(LONG start, LONG length, int part, int parts) {
    // Multiplying before dividing spreads the remainder, and the 64-bit product cannot overflow: a
    // length of 100 in 3 parts has edges at 0, 33, 66 and 100.
    return start + static_cast<LONG>(static_cast<long long>(length) * part / parts);
}

} // namespace

std::vector<RECT> CascadeRects(const RECT& client, int count, int step) {
    std::vector<RECT> rects;
    if (count <= 0) {
        return rects;
    }
    const LONG width = client.right - client.left;
    const LONG height = client.bottom - client.top;
    // For 800 by 600 and a step of 20, 600 / 4 / 20 is 7, so up to 8 positions are used, but never
    // more than there are windows.
    const int slots =
        step > 0 ? std::clamp(1 + static_cast<int>(std::min(width, height) / 4 / step), 1, count) : 1;
    const LONG offset = static_cast<LONG>(slots - 1) * std::max(step, 0);
    // Every window gives up the full offset, so the one stepped furthest still ends at the
    // client's edge: 7 steps of 20 leave 660 by 460. The floor of 1 keeps tiny clients from giving
    // empty windows.
    const LONG cx = std::max<LONG>(width - offset, 1);
    const LONG cy = std::max<LONG>(height - offset, 1);
    rects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const LONG shift = static_cast<LONG>(i % slots) * std::max(step, 0);
        rects.push_back(
            RECT{client.left + shift, client.top + shift, client.left + shift + cx, client.top + shift + cy});
    }
    return rects;
}

std::vector<RECT> TileRects(const RECT& client, int count, bool sideBySide) {
    std::vector<RECT> rects;
    if (count <= 0) {
        return rects;
    }
    // Lines are rows when the windows stand side by side, columns when they are stacked.
    const int lines = count <= 3 ? 1 : static_cast<int>(std::sqrt(static_cast<double>(count)));
    // Seven windows make 2 lines (the root of 7, rounded down), with 3 in the first and 4 in the
    // second.
    const int perLine = count / lines;
    const int longer = count % lines; // the last lines hold one window more
    const LONG crossStart = sideBySide ? client.top : client.left;
    const LONG crossLength = sideBySide ? client.bottom - client.top : client.right - client.left;
    const LONG alongStart = sideBySide ? client.left : client.top;
    const LONG alongLength = sideBySide ? client.right - client.left : client.bottom - client.top;
    rects.reserve(static_cast<size_t>(count));
    for (int line = 0; line < lines; ++line) {
        const int inLine = perLine + (line >= lines - longer ? 1 : 0);
        // One line's end and the next line's start come from the same formula, so no gap or
        // overlap can arise from rounding.
        const LONG crossFrom = MDIShareEdge(crossStart, crossLength, line, lines);
        const LONG crossTo = MDIShareEdge(crossStart, crossLength, line + 1, lines);
        for (int i = 0; i < inLine; ++i) {
            const LONG alongFrom = MDIShareEdge(alongStart, alongLength, i, inLine);
            const LONG alongTo = MDIShareEdge(alongStart, alongLength, i + 1, inLine);
            rects.push_back(sideBySide ? RECT{alongFrom, crossFrom, alongTo, crossTo}
                                       : RECT{crossFrom, alongFrom, crossTo, alongTo});
        }
    }
    return rects;
}

RECT IconRect(const RECT& client, int index, SIZE iconSize, SIZE spacing) {
    const LONG cellX = std::max<LONG>(spacing.cx, 1);
    const LONG cellY = std::max<LONG>(spacing.cy, 1);
    // At least one cell per row, even when the client is narrower than a cell; otherwise the
    // remainder and division below would be by zero.
    const int perRow = std::max(1, static_cast<int>((client.right - client.left) / cellX));
    const LONG x = client.left + static_cast<LONG>(index % perRow) * cellX;
    // The row number counts up from the bottom: with 3 per row, index 4 is the second cell of the
    // second row, two cell heights above the bottom edge.
    const LONG y = client.bottom - static_cast<LONG>(index / perRow + 1) * cellY;
    return RECT{x, y, x + iconSize.cx, y + iconSize.cy};
}

int IconRowsHeight(const RECT& client, int count, SIZE spacing) {
    if (count <= 0) {
        return 0;
    }
    const LONG cellX = std::max<LONG>(spacing.cx, 1);
    const int perRow = std::max(1, static_cast<int>((client.right - client.left) / cellX));
    // Rounds up to whole rows: 7 windows at 3 per row take 3 rows.
    return ((count + perRow - 1) / perRow) * static_cast<int>(std::max<LONG>(spacing.cy, 1));
}

} // namespace platform::afx
