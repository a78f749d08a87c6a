/*
 * Turns a pointer position into an insertion index and a marker rectangle, using only the
 * rectangles and flags it is handed. FindDropPlace first cuts off the chevron and settles the
 * empty bar, then hands the remaining items to AlongRow or AlongColumn. Both compare the point
 * with the button edges in display order and let MarkerAt build the marker on the chosen edge. No
 * state is kept between calls, and a result with index -1 means there is no place for the drop.
 */
#include "ui/toolbars/ToolBarCustomizeMath.h"

#include <algorithm>

namespace toolbars {
namespace {

// A marker across the line at `edge`, centred on it and kept inside the client rectangle.
CRect MarkerAt(int edge, int from, int to, bool horizontal, const CRect& client) {
    // Half of 6 is 3, so an edge at 100 gives a marker from 97 to 103.
    constexpr int kHalf = kDropMarkerThickness / 2;
    CRect marker = horizontal ? CRect(edge - kHalf, from, edge + kHalf, to)
                              : CRect(from, edge - kHalf, to, edge + kHalf);
    // The marker is shifted whole, which keeps its thickness: in a client from 0 to 200, an edge
    // at 0 gives 0 to 6 and an edge at 200 gives 194 to 200.
    if (horizontal) {
        marker.OffsetRect(std::max<LONG>(0, client.left - marker.left), 0);
        marker.OffsetRect(std::min<LONG>(0, client.right - marker.right), 0);
    } else {
        marker.OffsetRect(0, std::max<LONG>(0, client.top - marker.top));
        marker.OffsetRect(0, std::min<LONG>(0, client.bottom - marker.bottom));
    }
    return marker;
}

DropPlace AlongColumn(std::span<const DropItem> items, const CRect& client, CPoint point) {
    const int y = std::max<LONG>(0, point.y);
    for (size_t i = 0; i < items.size(); ++i) {
        const CRect& rect = items[i].rect;
        const int index = static_cast<int>(i);
        if (rect.top > y)
            return {index, MarkerAt(rect.top, rect.left, rect.right, false, client)};
        // For a button from 20 to 40, y = 30 is a tie and lands before it, while y = 31 lands
        // after it.
        if (rect.bottom >= y) {
            const bool before = y - rect.top <= rect.bottom - y;
            return {before ? index : index + 1,
                    MarkerAt(before ? rect.top : rect.bottom, rect.left, rect.right, false, client)};
        }
    }
    return {};
}

DropPlace AlongRow(std::span<const DropItem> items, const CRect& client, CPoint point) {
    // The row under the point is the last whose top is at or above it; rows start after a wrap.
    size_t rowFirst = 0;
    size_t rowEnd = items.size();
    for (size_t first = 0; first < items.size();) {
        size_t end = first;
        while (end < items.size() && !items[end].wrap)
            ++end;
        // The wrapping button belongs to the row it ends, hence the + 1. The last row may end
        // without a wrap, and the minimum then holds end at the item count.
        end = std::min(end + 1, items.size());
        // The first row is taken unconditionally, so a point above every row still gets one. Later
        // rows replace it as long as their top is not below the point.
        if (first == 0 || items[first].rect.top <= point.y) {
            rowFirst = first;
            rowEnd = end;
        }
        first = end;
    }
    // Index of the last visible button passed in this row, or -1 while there has been none; a row
    // of hidden buttons only yields no place.
    int last = -1;
    for (size_t i = rowFirst; i < rowEnd; ++i) {
        const DropItem& item = items[i];
        if (item.hidden)
            continue;
        const int index = static_cast<int>(i);
        const CRect& rect = item.rect;
        if (point.x < rect.left && last < 0)
            return {index, MarkerAt(rect.left, rect.top, rect.bottom, true, client)};
        if (point.x >= rect.left && point.x < rect.right) {
            const bool before = point.x - rect.left <= rect.right - point.x;
            return {before ? index : index + 1,
                    MarkerAt(before ? rect.left : rect.right, rect.top, rect.bottom, true, client)};
        }
        last = index;
    }
    if (last < 0)
        return {};
    const CRect& rect = items[static_cast<size_t>(last)].rect;
    return {last + 1, MarkerAt(rect.right, rect.top, rect.bottom, true, client)};
}

} // namespace

DropPlace FindDropPlace(std::span<const DropItem> items, const CRect& client, CPoint point, bool horizontal,
                        int chevron) {
    const size_t buttons = chevron >= 0 ? static_cast<size_t>(chevron) : items.size();
    // A chevron at index 0 leaves no buttons, so a bar holding only its chevron counts as empty.
    if (buttons == 0)
        return {0, client};
    // The chevron is left out, so the place after the last button is the chevron's own index.
    return horizontal ? AlongRow(items.first(buttons), client, point)
                      : AlongColumn(items.first(buttons), client, point);
}

} // namespace toolbars
