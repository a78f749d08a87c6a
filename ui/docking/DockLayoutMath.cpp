/*
 * Computes docking geometry on plain values: callers pass rectangles, row extents and side flags
 * and get back rectangles, indexes or yes/no answers. No state is kept between calls and no window
 * is touched, so the results depend on the arguments alone. Offsets from the row functions feed
 * the band test that finds a row under a point. The edge layout runs a working rectangle through
 * the bars in turn, aligning one to its side and then cutting its thickness off before the next.
 * The remaining functions judge drags against thresholds or bring a rectangle back within limits.
 */
#include "ui/docking/DockLayoutMath.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace docking {

bool IsHorizontalAlign(DWORD align) {
    // The mask holds the top and bottom bits, so a value with neither of them counts as vertical,
    // even one that names no side.
    return (align & CBRS_ORIENT_HORZ) != 0;
}

std::vector<int> CalcRowOffsets(std::span<const DockRowExtent> rows) {
    std::vector<int> offsets;
    offsets.reserve(rows.size());
    int offset = 0;
    for (const DockRowExtent& row : rows) {
        // The offset is stored before the row's own height is added, so a hidden row shares its
        // offset with the row after it. Heights 20, 30 (hidden) and 25 give offsets 0, 20 and 20.
        offsets.push_back(offset);
        if (row.visible)
            offset += row.height;
    }
    return offsets;
}

int CalcDockBarThickness(std::span<const DockRowExtent> rows) {
    int thickness = 0;
    for (const DockRowExtent& row : rows)
        if (row.visible)
            thickness += row.height;
    return thickness;
}

int CalcRowHeightChange(int height, int newHeight, int neededHeight, bool empty) {
    // A shrink below the needed height is refused whole, not cut to what would fit: from 40 to 20
    // with 25 needed gives 0, while an empty row gives -20. Growth passes even if the row stays
    // below the needed height.
    if (newHeight < height && !empty && newHeight < neededHeight)
        return 0;
    return newHeight - height;
}

CRect CollapseRectToEdge(const CRect& parentClient, DWORD align) {
    CRect rect = parentClient;
    // The switch matches a single side bit; with none or several set the rectangle comes back
    // unchanged. The other switches on this mask work the same way.
    switch (align & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top;
        break;
    case CBRS_ALIGN_LEFT:
        rect.right = rect.left;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left = rect.right;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom;
        break;
    }
    return rect;
}

CRect ResizeDockBarRect(const CRect& dockBar, DWORD align, int delta) {
    CRect rect = dockBar;
    // The edge on the frame's side stays put, so right and bottom bars subtract the delta from
    // their near edge: a bottom bar with top 500 and delta 10 gets top 490.
    switch (align & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        rect.bottom += delta;
        break;
    case CBRS_ALIGN_LEFT:
        rect.right += delta;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left -= delta;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top -= delta;
        break;
    }
    return rect;
}

CRect CalcRowRect(const CRect& dockBar, DWORD align, int offset, int height) {
    CRect rect = dockBar;
    if (IsHorizontalAlign(align)) {
        rect.top = dockBar.top + offset;
        rect.bottom = rect.top + height;
    } else {
        rect.left = dockBar.left + offset;
        rect.right = rect.left + height;
    }
    return rect;
}

int RowIndexFromPoint(const CRect& dockBar, DWORD align, std::span<const RowBand> rows, CPoint point,
                      bool& beforeAll) {
    beforeAll = false;
    // PtInRect leaves out the right and bottom edges, so a point on the border of two rows belongs
    // to the later one. With bands 0 to 20 and 20 to 45, position 20 gives the second row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].visible && CalcRowRect(dockBar, align, rows[i].offset, rows[i].height).PtInRect(point))
            return static_cast<int>(i);
    beforeAll = IsHorizontalAlign(align) ? point.y < dockBar.top : point.x < dockBar.left;
    return -1;
}

RecentRowChoice ResolveRecentRowIndex(int recentIndex, int rowCount, bool restoringLayout) {
    // std::clamp needs its upper bound to be no less than its lower one, so a negative count is
    // raised to zero first.
    rowCount = std::max(rowCount, 0);
    if (restoringLayout) {
        // With 3 rows, index 7 becomes row 3 with one row to append, and index -1 becomes row 0
        // with none. With no rows the answer is row 0 and one to append.
        int row = std::clamp(recentIndex, 0, rowCount);
        return {row, row == rowCount ? 1 : 0};
    }
    if (recentIndex >= 0 && recentIndex < rowCount)
        return {recentIndex, 0};
    return {};
}

int CalcAcrossDisplacement(const CRect& row, const CRect& bar, bool horizontal) {
    // The minimum is signed, not by magnitude: a row from 100 to 130 and a bar from 105 to 125
    // give -5 and 5, so the result is -5.
    return horizontal ? std::min(row.top - bar.top, row.bottom - bar.bottom)
                      : std::min(row.left - bar.left, row.right - bar.right);
}

bool IsDraggedOffRow(int displacement, int thickness) {
    // Multiplying before the integer division keeps precision: thickness 25 gives a limit of 16,
    // so a displacement of 17 in either direction is enough.
    return std::abs(displacement) > 2 * thickness / 3;
}

bool HasLeftDockBar(const CRect& dockBar, const CRect& remembered, CPoint cursor, int sensitivity,
                    bool horizontalDockBar) {
    CRect common;
    // IntersectRect also fails when either rectangle is empty, so a dock bar without thickness
    // counts as left.
    if (!common.IntersectRect(dockBar, remembered))
        return true;
    int beforeStart = horizontalDockBar ? dockBar.left - remembered.left : dockBar.top - remembered.top;
    int beyondEnd = horizontalDockBar ? remembered.right - dockBar.right : remembered.bottom - dockBar.bottom;
    if (beforeStart > 2 * sensitivity || beyondEnd > 2 * sensitivity)
        return !dockBar.PtInRect(cursor);
    return false;
}

namespace {

// The sensitivity scaled by the share of the bar's extent that lies beyond the cursor.
double ScaledSensitivity(int sensitivity, int beyondCursor, int extent) {
    if (extent == 0)
        return sensitivity;
    // The cast comes before the division so that the share keeps its fraction. The share passes 1
    // when the cursor lies outside the bar on the far side, and turns negative on the other.
    return static_cast<double>(sensitivity) * beyondCursor / extent;
}

} // namespace

bool IsNearDockBar(CPoint cursor, const CRect& dockBar, const CRect& bar, int sensitivity) {
    if (dockBar.PtInRect(cursor))
        return true;
    int distance = 0;
    // These starting values hold when no branch below applies, as for a cursor exactly on the
    // right or bottom edge, which PtInRect excludes: distance 0 then passes for a sensitivity of
    // zero or more.
    double scaled = sensitivity;
    if (cursor.x < dockBar.left) {
        distance = dockBar.left - cursor.x;
        // With the dock bar's left at 100, the cursor at 95, a bar from 45 to 145 and sensitivity
        // 20, half the bar lies beyond the cursor. The limit is 10 and the distance 5, so the bar
        // is near.
        scaled = ScaledSensitivity(sensitivity, bar.right - cursor.x, bar.Width());
    } else if (cursor.x > dockBar.right) {
        distance = cursor.x - dockBar.right;
        scaled = ScaledSensitivity(sensitivity, cursor.x - bar.left, bar.Width());
    } else if (cursor.y < dockBar.top) {
        distance = dockBar.top - cursor.y;
        scaled = ScaledSensitivity(sensitivity, bar.bottom - cursor.y, bar.Height());
    } else if (cursor.y > dockBar.bottom) {
        distance = cursor.y - dockBar.bottom;
        scaled = ScaledSensitivity(sensitivity, cursor.y - bar.top, bar.Height());
    }
    return distance <= scaled;
}

CRect AlignBarRect(const CRect& working, DWORD align, CSize size, bool resizablePane) {
    CRect rect = working;
    int thickness = IsHorizontalAlign(align) ? size.cy : size.cx;
    // Other bars keep their full thickness here and may reach past the working rectangle;
    // TakeThickness then stops the working rectangle at its opposite edge.
    if (resizablePane)
        thickness = std::min(thickness, IsHorizontalAlign(align) ? working.Height() : working.Width());
    switch (align & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top + thickness;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom - thickness;
        break;
    case CBRS_ALIGN_LEFT:
        rect.right = rect.left + thickness;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left = rect.right - thickness;
        break;
    }
    return rect;
}

namespace {

// Takes the bar's thickness off its side of the working rectangle, stopping at the opposite edge.
void TakeThickness(CRect& working, const CRect& bar, DWORD align) {
    switch (align & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        working.top = std::min(working.top + bar.Height(), working.bottom);
        break;
    case CBRS_ALIGN_BOTTOM:
        working.bottom = std::max(working.bottom - bar.Height(), working.top);
        break;
    case CBRS_ALIGN_LEFT:
        working.left = std::min(working.left + bar.Width(), working.right);
        break;
    case CBRS_ALIGN_RIGHT:
        working.right = std::max(working.right - bar.Width(), working.left);
        break;
    }
}

} // namespace

DockedEdgeLayout LayoutDockedEdges(const CRect& client, std::span<const DockedEdgeBar> bars) {
    DockedEdgeLayout layout;
    layout.bars.reserve(bars.size());
    // Searching from the back finds the last dock bar. Its address is compared in the loop, which
    // therefore has to iterate by reference.
    auto lastDockBar = std::find_if(bars.rbegin(), bars.rend(), [](auto& b) { return b.dockBar; });
    const DockedEdgeBar* outerAfter = lastDockBar == bars.rend() ? nullptr : &*lastDockBar;
    CRect working = client;
    for (const DockedEdgeBar& bar : bars) {
        CRect rect = AlignBarRect(working, bar.align, bar.size, bar.resizablePane);
        layout.bars.push_back(rect);
        TakeThickness(working, rect, bar.align);
        // The snapshot is taken after this bar's thickness is gone, so other bars listed earlier
        // reduce it too. In an 800 by 600 client, a 30 high top dock bar followed by a 200 wide
        // left pane gives outer (0, 30, 800, 600) and inner (200, 30, 800, 600).
        if (&bar == outerAfter)
            layout.outer = working;
    }
    layout.inner = working;
    if (layout.outer.IsRectEmpty())
        layout.outer = working;
    return layout;
}

bool AlignRectToEdge(CRect& rect, DWORD align, const CRect& inner, int maxPercent, bool rightToLeft) {
    int maxHeight = inner.Height() * maxPercent / 100;
    int maxWidth = inner.Width() * maxPercent / 100;
    switch (align & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
    case CBRS_ALIGN_BOTTOM:
        // A rectangle exactly at the limit passes this test, so the answer is true although its
        // size stays the same.
        if (rect.Height() < maxHeight)
            return false;
        if (align & CBRS_ALIGN_TOP)
            rect.bottom = rect.top + maxHeight;
        else
            rect.top = rect.bottom - maxHeight;
        return true;
    case CBRS_ALIGN_LEFT:
    case CBRS_ALIGN_RIGHT: {
        if (rect.Width() < maxWidth)
            return false;
        // The comparison flips the kept edge in a right-to-left frame: a left bar keeps its left
        // edge in a left-to-right frame and its right edge otherwise, and a right bar does the
        // opposite.
        bool keepLeft = ((align & CBRS_ALIGN_LEFT) != 0) != rightToLeft;
        if (keepLeft)
            rect.right = rect.left + maxWidth;
        else
            rect.left = rect.right - maxWidth;
        return true;
    }
    }
    return false;
}

bool HitTestEdgeBands(CPoint point, const CRect& rect, int sensitivity, bool outerEdge, int captionHeight,
                      int tabHeight, DWORD enabledAlign, DWORD& align) {
    const CRect& r = rect;
    int s = sensitivity;
    struct Band {
        DWORD side;
        CRect rect;
    };
    const std::array<Band, 4> outer = {{
        {CBRS_ALIGN_TOP, CRect(r.left - s, r.top - s, r.right + s, r.top)},
        {CBRS_ALIGN_LEFT, CRect(r.left - s, r.top - s, r.left, r.bottom + s)},
        {CBRS_ALIGN_BOTTOM, CRect(r.left - s, r.bottom, r.right + s, r.bottom + s)},
        {CBRS_ALIGN_RIGHT, CRect(r.right, r.top - s, r.right + s, r.bottom + s)},
    }};
    const std::array<Band, 4> inner = {{
        {CBRS_ALIGN_TOP, CRect(r.left - s, r.top - s, r.right + s, r.top + captionHeight + s)},
        {CBRS_ALIGN_LEFT, CRect(r.left - s, r.top - s, r.left + s, r.bottom + s)},
        {CBRS_ALIGN_BOTTOM, CRect(r.left - s, r.bottom - tabHeight - s, r.right + s, r.bottom + s)},
        {CBRS_ALIGN_RIGHT, CRect(r.right - s, r.top - s, r.right + s, r.bottom + s)},
    }};
    // Bands overlap at the corners, so their order decides: a point in the top left corner gives
    // top, or left when top is not enabled. If no band matches, align keeps the caller's value.
    for (const Band& band : outerEdge ? outer : inner) {
        if ((band.side & enabledAlign) != 0 && band.rect.PtInRect(point)) {
            align = band.side;
            return true;
        }
    }
    return false;
}

void AdjustRectToWorkArea(CRect& rect, const CRect& workArea, const CRect& margins) {
    // The margins are four distances, not a position. With the work area's left at 0 and a margin
    // of 20, a rectangle from -300 to -100 moves by 120 to end at 20. The later tests see the
    // rectangle already moved.
    if (rect.right <= workArea.left + margins.left)
        rect.OffsetRect(workArea.left + margins.left - rect.right, 0);
    if (rect.left >= workArea.right - margins.right)
        rect.OffsetRect(workArea.right - margins.right - rect.left, 0);
    if (rect.top >= workArea.bottom - margins.bottom)
        rect.OffsetRect(0, workArea.bottom - margins.bottom - rect.top);
    if (rect.bottom < workArea.top + margins.top)
        rect.OffsetRect(0, workArea.top + margins.top - rect.bottom);
}

} // namespace docking
