#pragma once
// The docking layout as plain functions of rectangles: the rows of a dock bar and its thickness, the
// bars around a frame's client area and what is left for the view, the edge bands a dragged bar is
// tested against, and keeping a floating rectangle within reach in the work area. The dock bars,
// the dock manager and the floating frames call these and move their windows to the answers.
//
// Sides are the CBRS_ALIGN_* bits. Rows of a dock bar are measured from its top (horizontal dock
// bar) or left (vertical) side in its own client coordinates.

#include "platform/afx/ControlBarStyles.h"
#include "platform/base/Rect.h"

#include <span>
#include <vector>

namespace docking {

bool IsHorizontalAlign(DWORD align);

// ---- Dock bar rows ----

struct DockRowExtent {
    int height = 0;
    bool visible = true;
};

// Each row's offset: the sum of the heights of the visible rows in front of it. A hidden row keeps
// its place in the sequence but takes no room.
std::vector<int> CalcRowOffsets(std::span<const DockRowExtent> rows);

// A dock bar is exactly as thick as its visible rows.
int CalcDockBarThickness(std::span<const DockRowExtent> rows);

// The height change a row takes when asked for a new height: none when that would make a row that
// holds bars thinner than they need.
int CalcRowHeightChange(int height, int newHeight, int neededHeight, bool empty);

// A new dock bar lies on its edge of the parent's client area with no thickness.
CRect CollapseRectToEdge(const CRect& parentClient, DWORD align);

// The dock bar's rectangle grown (or shrunk, for a negative delta) on its inner side.
CRect ResizeDockBarRect(const CRect& dockBar, DWORD align, int delta);

// The band of a row inside the dock bar's rectangle, across [offset, offset + height).
CRect CalcRowRect(const CRect& dockBar, DWORD align, int offset, int height);

// The first visible row whose band holds the point, or -1; then beforeAll tells whether the point
// lies above (horizontal) or left of (vertical) the whole dock bar.
struct RowBand {
    int offset = 0;
    int height = 0;
    bool visible = true;
};
int RowIndexFromPoint(const CRect& dockBar, DWORD align, std::span<const RowBand> rows, CPoint point,
                      bool& beforeAll);

// Which row a bar goes back to, from the row index it remembers (saved in the registry or taken
// before its row went away). While a saved layout is applied the index may ask for a row that does
// not exist yet: it is clamped to the rows that exist plus one new row, so a damaged index never
// makes rows without bound. Otherwise an index outside the rows gives -1: the caller finds the row
// by rectangle instead.
struct RecentRowChoice {
    int row = -1;         // the row to take, or -1
    int rowsToAppend = 0; // empty rows to append first
};
RecentRowChoice ResolveRecentRowIndex(int recentIndex, int rowCount, bool restoringLayout);

// A bar dragged across its row: how far its rectangle has left the row's band (the smaller of the
// two edge differences), and whether that is far enough (more than two thirds of its thickness) for
// it to change rows.
int CalcAcrossDisplacement(const CRect& row, const CRect& bar, bool horizontal);
bool IsDraggedOffRow(int displacement, int thickness);

// ---- Dragging a bar towards or out of a dock bar ----

// A docked bar has left its dock bar when its remembered rectangle no longer meets the dock bar, or
// sticks out at either end by more than twice the sensitivity while the cursor is outside.
bool HasLeftDockBar(const CRect& dockBar, const CRect& remembered, CPoint cursor, int sensitivity,
                    bool horizontalDockBar);

// A floating bar docks when the cursor is inside the dock bar or nearer to it than the sensitivity
// scaled by the part of the bar lying beyond the cursor. A bar with no extent on the axis concerned
// is judged by the unscaled sensitivity.
bool IsNearDockBar(CPoint cursor, const CRect& dockBar, const CRect& bar, int sensitivity);

// ---- The frame's docked edges ----

// A bar placed at its side of the working rectangle: full width at the top or bottom, full height at
// the left or right, its own thickness. A resizable pane is cut so that it reaches no further into
// the working rectangle than the working rectangle's own extent.
CRect AlignBarRect(const CRect& working, DWORD align, CSize size, bool resizablePane);

struct DockedEdgeBar {
    DWORD align = CBRS_ALIGN_TOP;
    CSize size;                 // its fixed size; only the thickness counts
    bool resizablePane = false; // a docking pane, rather than a dock bar or a fixed bar
    bool dockBar = false;       // a dock bar: the outer rectangle is taken after the last one
};

struct DockedEdgeLayout {
    std::vector<CRect> bars; // each bar's rectangle, in the order given
    CRect outer;             // the client area less the dock bars
    CRect inner;             // what is left for the view
};

// Places the bars, in the order given, around the client area: each takes its side of what the bars
// before it left, so the first bars take the corners. The rectangle left over never turns inside
// out: bars thicker than the room left cover it instead.
DockedEdgeLayout LayoutDockedEdges(const CRect& client, std::span<const DockedEdgeBar> bars);

// Limits a rectangle docked at a side to maxPercent of the inner rectangle across; answers whether
// it was limited. In a right-to-left frame left and right keep the opposite edge.
bool AlignRectToEdge(CRect& rect, DWORD align, const CRect& inner, int maxPercent, bool rightToLeft);

// ---- Edge bands and the work area ----

// The bands around (outerEdge) or straddling the edges of rect that a point is tested against, in the
// order top, left, bottom, right; the first enabled band holding the point sets align. The caption
// height widens the inner top band and the tab height the inner bottom band.
bool HitTestEdgeBands(CPoint point, const CRect& rect, int sensitivity, bool outerEdge, int captionHeight,
                      int tabHeight, DWORD enabledAlign, DWORD& align);

// Shifts the rectangle, never resizing it, so that at least a margin-wide strip of it lies inside
// the work area on each axis it had left.
void AdjustRectToWorkArea(CRect& rect, const CRect& workArea, const CRect& margins);

} // namespace docking
