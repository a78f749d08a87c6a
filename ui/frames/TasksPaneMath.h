#pragma once
// The arithmetic of a tasks pane's scrolling and collapse animation, as plain functions of
// heights and times. A tasks pane scrolls in whole rows of its row height.

#include "platform/base/WinTypes.h"

namespace taskspane {

struct ScrollRange {
    int nPage = 0; // whole rows that fit, less one
    int nMax = 0;  // the last row of the content; 0 when nothing needs scrolling
};

// The rows of content nContent pixels high in an area nAvailable high.
ScrollRange RangeFor(int nAvailable, int nRowHeight, int nContent);

// A position kept within 0 .. max - page + 1.
int ClampScrollPos(int nPos, int nMax, int nPage);

// Lines a wheel turn scrolls: one for every started 120 units of its magnitude; 0 for none.
int WheelLines(int nDelta);

// The pixels an animation step moves a group's height: whole rows, one for every 30 ms since
// the last step (rounded), sped up for a tall group (nRemaining pixels still to show or hide) so
// that it takes about nine steps.
int AnimationStep(ULONGLONG nElapsed, int nRemaining, int nRowHeight);

} // namespace taskspane
