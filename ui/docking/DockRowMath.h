#pragma once
// The arithmetic of one dock bar row: bars side by side along a band parallel to the frame edge.
//
// Everything here works on the bars' extents along the row only (x in a row of a top or bottom dock
// bar, y in a left or right one); the across extent of a bar never changes while it moves inside its
// row. The row class projects its bars' window and remembered rectangles onto RowBarSpan values,
// runs one of these functions and moves the windows whose spans changed. All coordinates are in one
// system (the row's screen coordinates); nothing here touches a window.
//
// A bar grows back at most to its remembered length and shrinks at most to its minimum length, both
// at its far edge; that is the stretching a control bar answers for its own length.

#include "platform/afx/ControlBarStyles.h"
#include "platform/base/Rect.h"

#include <cstddef>
#include <span>
#include <vector>

namespace docking {

// The row's band along: [start, end).
struct RowSpan {
    int start = 0;
    int end = 0;
    int Length() const { return end - start; }
};

// One bar of a row, along the row.
struct RowBarSpan {
    int start = 0;           // near edge of the window
    int length = 0;          // length of the window
    int rememberedStart = 0; // where the bar last settled
    int rememberedLength = 0;
    int minLength = 0; // the shortest the bar may be squeezed to
    bool visible = true;
    // The caller's own reference to the bar; it travels with the bar when bars change places.
    std::size_t tag = 0;
    int End() const { return start + length; }
    bool IsAtRememberedPlace() const { return start == rememberedStart && length == rememberedLength; }
};

// Says "no bar" where a function takes a bar index: walks start at the head or the tail.
constexpr std::size_t kNoBar = static_cast<std::size_t>(-1);

// The extent of a rectangle along a row and how to write it back.
RowSpan SpanAlong(const CRect& rect, bool horizontal);
void SetSpanAlong(CRect& rect, bool horizontal, int start, int length);

// Grows (delta > 0) or shrinks (delta < 0) the bar at its far edge within its remembered and minimum
// lengths; answers the amount applied.
int StretchBarSpan(RowBarSpan& bar, int delta);

// The row's length minus the lengths of its visible bars (their remembered lengths when asked);
// negative when the bars overflow.
int GetAvailableLength(const RowSpan& row, std::span<const RowBarSpan> bars, bool useRemembered);

// Where a bar docking into the row goes: before the first bar whose near edge lies after its own, so
// that bars with the same near edge keep the order they came in.
std::size_t FindInsertIndex(std::span<const RowBarSpan> bars, int nearEdge);

// The along position of a bar docked without a rectangle: the row's start, or after the far edge of
// the last bar plus the spacing when appending to bars that end beyond the start.
int CalcDockAlongPosition(const RowSpan& row, std::span<const RowBarSpan> bars, bool append, int spacing);

// The room between the bar and the row's end (forwards, positive when there is room) or start
// (backwards, negative when there is room), less the lengths of the other visible bars on that side.
int CalcSpaceBeside(const RowSpan& row, std::span<const RowBarSpan> bars, std::size_t bar, bool forwards);

// Moves the visible bars from the bar (or the head or tail) in the direction by a signed amount that
// each gap in front of a bar uses up; the walk stops where nothing is left to move.
void ShiftBars(std::span<RowBarSpan> bars, std::size_t from, int amount, bool forwards);

// Moves each following visible bar out of the one before it, walking from the bar in the direction.
void ResolveOverlaps(std::span<RowBarSpan> bars, std::size_t from, bool forwards);

// Makes the bars fit the row after one of them (or none) changed: overlaps resolved, bars moved back
// inside the row, and, when they are too long together, squeezed from the tail.
void ExpandStretchedBars(const RowSpan& row, std::span<RowBarSpan> bars, std::size_t changed);

// Offers the row's free length to the visible bars in order, then fits them.
void DistributeFreeLength(const RowSpan& row, std::span<RowBarSpan> bars);

// A bar dragged along its row by a signed step: it takes no more than the room beside it, pushes the
// neighbours it meets ahead or, dragged by the user past a neighbour's remembered place, lets that
// neighbour jump to its other side; bars left behind follow back towards their remembered places.
// The list order may change when a bar jumps: answers the dragged bar's new index.
std::size_t MoveBarAlongRow(const RowSpan& row, std::span<RowBarSpan> bars, std::size_t bar, int step,
                            bool byUser);

// Moves the bar back inside the band when it sticks out at either end.
void KeepBarInside(const RowSpan& row, std::span<RowBarSpan> bars, std::size_t bar);

// The row's band changes from present to resized because the dock bar's edge on the given side
// moved (WMSZ_LEFT, WMSZ_RIGHT, WMSZ_TOP, WMSZ_BOTTOM or -1). A shrinking row squeezes its bars from
// the tail; a growing one gives them their length back in order and moves them by no more than
// amount towards their remembered places. An exclusive row's single bar takes the whole new length.
struct RowResize {
    RowSpan present;
    RowSpan resized;
    int side = -1;
    bool grow = false;
    int amount = 0;
    bool horizontal = true;
    bool exclusive = false;
};
void RepositionBars(const RowResize& resize, std::span<RowBarSpan> bars);

// The row resizes a dock bar's client area asks of each of its rows, from the client rectangles
// before and after (in screen coordinates): one for a change of width (its right edge moved), one
// for a change of height (its bottom edge moved); none when the size is the same.
std::vector<RowResize> CalcRowResizes(const CRect& present, const CRect& resized, DWORD align);

} // namespace docking
