/*
 * Computes the rectangles the layout and drag code applies to tab groups. The functions keep no
 * state; the one value that lives between calls is the carry the caller hands to ShareGroupSpace.
 * A marker from OfferNewGroup, once dropped and converted to client coordinates, becomes the
 * rectangle SplitGroup splits off.
 */
#include "ui/frames/MainClientAreaWndMath.h"

#include <cstdlib>

namespace frames::mditabs {

std::vector<GroupSpan> ShareGroupSpace(std::span<const int> sizes, int total, int& carry) {
    std::vector<GroupSpan> spans;
    if (sizes.empty())
        return spans;
    const int count = static_cast<int>(sizes.size());
    int sum = 0;
    for (const int size : sizes)
        sum += size;
    // Three groups of 100 in a total of 305 leave 5: the share is 1, the carry grows by 2, and
    // from a carry of 0 the spans end at 101, 202 and 305.
    int share = (total - sum) / count;
    carry += (total - sum) % count;
    if (std::abs(carry) >= count) {
        share += carry > 0 ? 1 : -1;
        carry = 0;
    }
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int end = i == count - 1 ? total : start + sizes[i] + share;
        spans.push_back({start, end});
        start = end;
    }
    return spans;
}

CRect DragBounds(const CRect& group, const CRect& next, bool sideBySide, int margin) {
    CRect bounds;
    bounds.UnionRect(group, next);
    if (sideBySide)
        bounds.DeflateRect(margin, 0);
    else
        bounds.DeflateRect(0, margin);
    return bounds;
}

SplitRects SplitGroup(const CRect& existing, const CRect& added, bool sideBySide) {
    SplitRects rects{existing, existing};
    if (sideBySide) {
        rects.existing.right -= added.Width();
        rects.added.left = added.left;
        rects.added.right = added.right;
    } else {
        rects.existing.bottom -= added.Height();
        rects.added.top = added.top;
        rects.added.bottom = added.bottom;
    }
    return rects;
}

NewGroupOffer OfferNewGroup(const CRect& group, CPoint cursor, int orientation, int zoneWidth) {
    NewGroupOffer offer;
    // Without an orientation, a cursor 10 from the right and 30 from the bottom gives side by
    // side; equal distances give stacked.
    offer.sideBySide = orientation == 0 ? group.right - cursor.x < group.bottom - cursor.y : orientation == 1;
    CRect zone = group;
    offer.marker = group;
    if (offer.sideBySide) {
        zone.left = zone.right - zoneWidth;
        offer.marker.left = group.left + group.Width() / 2;
    } else {
        zone.top = zone.bottom - zoneWidth;
        offer.marker.top = group.top + group.Height() / 2;
    }
    offer.inZone = zone.PtInRect(cursor) != FALSE;
    return offer;
}

unsigned AllowedMenuItems(int index, int count, int tabs, int orientation) {
    unsigned items = 0;
    // A single tab has nothing to split off. The middle of three side-by-side groups, with two
    // tabs, gets 1 + 4 + 8 = 13.
    if (tabs > 1)
        items = count >= 2 ? (orientation == 1 ? 1u : 2u) : 3u;
    if (index > 0)
        items |= 4;
    if (index < count - 1)
        items |= 8;
    return items;
}

} // namespace frames::mditabs
