#pragma once
// The arithmetic of groups of docked panes: how a split node shares a new size between its two
// parts, how far an edge may move before a part falls below its minimum, the limits of a slider
// drag and where a pane docked beside another goes. Plain functions of sizes and rectangles, so
// that they are tested without windows; the containers, the container manager and the slider
// read their windows, call these and move the windows.
//
// "Along" is the axis across the node's slider: widths for a vertical slider (parts side by side),
// heights for a horizontal one (parts one above the other).

#include "platform/afx/ControlBarStyles.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/Size.h"

namespace docking {

// A stored share of 0 or 100 (a part that was alone) says nothing about a split: it counts as 50.
int UsablePercent(int nPercent);

// The share, in percent, of a part of the given size in a total; 50 for a total of zero.
double ShareOf(int nSize, int nTotal);

// Whether a share, in percent, gives a first part of that size in the total: a share kept from an
// earlier layout still describes the split that stands.
bool ShareGives(double dRatio, int nLeft, int nTotal);

struct SplitSize {
    int leftSize = 0;  // the first part's new size along the axis
    double ratio = 50; // the first part's share, in percent: the kept one, else that of the old size
};

// A split node of old size total (both parts and the slider) whose parts measure left and right
// is laid out in newTotal. When the parts do not fit the old size or one of them has just been
// shown again (its rectangle empty), the first part is first taken from the stored percentages.
// The first part keeps its share of the total: keptRatio when there is one (between 0 and 100
// exclusive; anything else means none), else its present share. The result leaves room for the
// slider and is never negative, whatever the sizes (zero included).
SplitSize ResizeSplit(int nTotal, int nLeft, int nRight, bool bPartJustShown, int nLeftPercent,
                      int nRightPercent, int nNewTotal, int nSliderThickness, double dKeptRatio = -1);

// How far one edge of a node that now measures present may move by request, the move making it
// newSize: the request itself when newSize keeps the minimum, else the room left above the
// minimum (never below zero), with the request's sign.
int AvailableChange(int nPresent, int nMinimum, int nNewSize, int nRequest);

// Where a slider dragged to the cursor goes: thickness wide across its own axis, centred on the
// cursor, pushed back inside the limit rectangle. A vertical slider moves left and right.
CRect SliderDragRect(CPoint ptCursor, const CRect& rectWindow, const CRect& rectLimit, bool bVertical,
                     int nThickness);

struct SliderLimits {
    int minimum = 0;
    int maximum = 0;
};

// The offsets a group's default slider may move by: the group keeps its minimum size (rectGroup
// shrunk by it is given as rectGroupInner) and the frame's remaining client area (rectFree, already
// shrunk by the margin) stays free. Screen coordinates.
SliderLimits DefaultSliderLimits(DWORD dwAlign, const CRect& rectSlider, const CRect& rectGroupInner,
                                 const CRect& rectFree);

// The offsets a slider between two parts may move by, each part keeping its minimum size.
SliderLimits InnerSliderLimits(bool bHorizontal, const CRect& rectSlider, const CRect& rectNode,
                               CSize sizeLeftMin, CSize sizeRightMin);

// A pane docked beside a target: the target's rectangle is split into the new pane's part (at most
// half of the target along the split), a slider of the given thickness and what the target keeps.
struct BesidePlacement {
    CRect rectNew;
    CRect rectSlider;
    CRect rectTarget;
    bool newIsLeft = false;        // the new pane becomes the node's first part
    bool horizontalSlider = false; // the parts lie one above the other
};

// FALSE for an alignment that is not one of the four sides.
bool PlaceBeside(const CRect& rectTarget, CSize sizeNew, DWORD dwAlign, bool bRightToLeft, int nThickness,
                 BesidePlacement& placement);

} // namespace docking
