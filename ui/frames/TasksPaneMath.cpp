/*
 * Converts heights, wheel turns and elapsed times into whole rows or lines, with guards against a
 * row height of zero.
 */
#include "ui/frames/TasksPaneMath.h"

#include <algorithm>
#include <cstdlib>

namespace taskspane {

ScrollRange RangeFor(int nAvailable, int nRowHeight, int nContent) {
    if (nRowHeight <= 0 || nContent == 0 || nContent <= nAvailable)
        return {};
    // With 100 available, rows of 10 and content of 250, the page is 9 and the last row 24.
    return {nAvailable / nRowHeight - 1, nContent / nRowHeight - 1};
}

int ClampScrollPos(int nPos, int nMax, int nPage) {
    return std::max(0, std::min(nPos, nMax - nPage + 1));
}

int WheelLines(int nDelta) {
    return (std::abs(nDelta) + 119) / 120;
}

int AnimationStep(ULONGLONG nElapsed, int nRemaining, int nRowHeight) {
    if (nRowHeight <= 0)
        return 0;
    int nRows = static_cast<int>(static_cast<double>(nElapsed) / 30.0 + 0.5);
    const int nGroupRows = static_cast<int>(static_cast<double>(nRemaining) / nRowHeight + 0.5);
    // For 18 rows after 30 ms, nRows goes from 1 to 18 * 1 / 9 + 1 = 3.
    if (nGroupRows > 9)
        nRows = nGroupRows * nRows / 9 + 1;
    return nRowHeight * nRows;
}

} // namespace taskspane
