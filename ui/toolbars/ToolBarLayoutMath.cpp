/*
 * Works on plain lists of measured items and keeps no state between calls. WrapItems writes the
 * wrap flags that MeasureItems and PlaceItems read, so wrapping has to come first. The two width
 * searches see no items: they try widths through a callback, and when that callback wraps the bar,
 * the last width tried decides the rows left behind.
 */
#include "ui/toolbars/ToolBarLayoutMath.h"

#include <algorithm>

namespace toolbars {

int WrapItems(std::span<ToolItem> items, int width, int height, int rowTop) {
    int x = 0;
    int y = rowTop;
    int rows = 0;
    ToolItem* pPrevious = nullptr;
    for (ToolItem& item : items) {
        item.wrap = false;
        if (!item.visible)
            continue;
        const CSize size = item.separator && x == 0 ? CSize(0, 0) : item.size;
        // The break goes on the previous visible item. Three items 25 wide at a width of 60: the
        // third would end at 75, so the second gets the flag and the answer is 2 rows. Separators
        // do not start a row, and the first visible item has nothing to break after.
        if (x + size.cx > width && y + size.cy < height && !item.separator && pPrevious != nullptr) {
            pPrevious->wrap = true;
            y += size.cy + kRowGap;
            x = 0;
            ++rows;
        }
        x += size.cx;
        pPrevious = &item;
    }
    return rows + 1;
}

CSize MeasureItems(std::span<const ToolItem> items, bool vertical, int columnWidth, int rowHeight) {
    CSize result(columnWidth, rowHeight);
    if (vertical) {
        int y = 1;
        for (const ToolItem& item : items) {
            result.cx = std::max<int>(result.cx, item.size.cx);
            y += item.size.cy;
            result.cy = std::max<int>(result.cy, y);
        }
        return result;
    }
    constexpr int kStart = 1;
    int x = kStart;
    int y = 0;
    for (const ToolItem& item : items) {
        // Three items of 23 by 22 with a break after the second and rows of 22 measure 47 by 49: 1
        // + 23 + 23 across, and 22 + 5 + 22 down.
        const CSize size = item.separator && (x == kStart || item.wrap) ? CSize(0, 0) : item.size;
        x += size.cx;
        result.cx = std::max<int>(result.cx, x);
        result.cy = std::max<int>(result.cy, y + size.cy);
        if (item.wrap) {
            y += rowHeight + kRowGap;
            x = kStart;
        }
    }
    return result;
}

void SearchNarrowestWrap(int length, const std::function<int(int)>& wrapAt) {
    const int nMaxRows = wrapAt(0);
    const int nTarget = wrapAt(length);
    if (nMaxRows == nTarget || length <= 0)
        return;
    // nMax gives the target row count throughout and nMin does not; this relies on row counts not
    // rising as the width grows. Three items 25 wide with a length of 60 narrow down to 50.
    int nMin = 0;
    int nMax = length;
    while (nMin < nMax) {
        const int nMid = (nMin + nMax) / 2;
        if (wrapAt(nMid) == nTarget) {
            nMax = nMid;
        } else if (nMin == nMid) {
            // The last trial was one too narrow, so the bar is wrapped once more at the width
            // found.
            wrapAt(nMax);
            break;
        } else {
            nMin = nMid;
        }
    }
}

int WidthForHeight(int height, int step, const std::function<CSize(int)>& measure) {
    CSize size = measure(kNoLimit);
    // If one row is already as tall as the height, no wrapping can help and the one-row width is
    // answered.
    if (height > size.cy) {
        // One row is lower than the height, so the growing width reaches it at the latest there.
        const int nStep = std::max(step, 1);
        int nWidth = 0;
        do {
            nWidth += nStep;
            size = measure(nWidth);
        } while (size.cy > height);
    }
    return size.cx;
}

void PlaceItems(std::span<const ToolItem> items, const PlaceInput& in, std::span<Placed> out) {
    const int nStart = (in.horizontal ? in.client.left : in.client.top) + 1;
    int nPos = nStart;
    int nRowTop = in.client.top;
    size_t nRowFirst = 0;
    bool bPrevShownSeparator = false;
    int nHidden = 0;
    const int nEnd = in.horizontal ? in.client.right : in.client.bottom;
    for (size_t i = 0; i < items.size(); ++i) {
        const ToolItem& item = items[i];
        CSize size = item.size;
        if (in.horizontal && in.textLabels && !item.separator)
            size.cy = in.rowHeight;
        // A gap at the start of a row, or right after another gap, would only widen the bar.
        const bool bSuppressed = item.separator && (nPos == nStart || bPrevShownSeparator);
        if (bSuppressed)
            size = CSize(0, 0);
        Placed& placed = out[i];
        const int nLength = in.horizontal ? size.cx : size.cy;
        const bool bChevronRoomFree = i + 1 == items.size() && !in.chevronHasCommand && nHidden == 0;
        // With the end at 100, a chevron of 12 and items of 23, the fourth item ends at 93. As the
        // last one it may run to 100 and stays; with a fifth behind it the limit is 88 and it is
        // hidden.
        placed.hidden = in.overflow && nPos + nLength > nEnd - (bChevronRoomFree ? 0 : in.chevronExtent);
        if (in.horizontal)
            placed.rect.SetRect(nPos, nRowTop, nPos + size.cx, nRowTop + size.cy);
        else
            placed.rect.SetRect(in.client.left, nPos, in.client.left + size.cx, nPos + size.cy);
        // A hidden button leaves its room to the next one.
        if (placed.hidden)
            ++nHidden;
        else
            nPos += nLength;
        placed.shown = item.visible && !bSuppressed && !placed.hidden;
        // Items that are not shown leave this alone, so two separators with only hidden buttons
        // between them count as adjacent.
        if (placed.shown)
            bPrevShownSeparator = item.separator;
        if (!in.horizontal || (!item.wrap && i + 1 != items.size()))
            continue;
        // Half of what the row leaves free: a client right of 100 and 46 of buttons from 1 give an
        // offset of 26.
        const int nOffset = (in.client.right - (nPos - nStart) - nStart) / 2;
        if (in.centreRows && nOffset > 0) {
            for (size_t j = nRowFirst; j <= i; ++j)
                out[j].rect.OffsetRect(nOffset, 0);
        }
        nRowTop += in.rowHeight + kRowGap;
        nPos = nStart;
        nRowFirst = i + 1;
    }
    // A gap whose buttons all went into the chevron would end the bar with nothing after it.
    if (nHidden == 0)
        return;
    // Goes backwards past items not shown and hides separators until it meets a shown button.
    for (size_t i = items.size(); i-- > 0;) {
        if (out[i].hidden || !out[i].shown)
            continue;
        if (!items[i].separator)
            break;
        out[i].hidden = true;
        out[i].shown = false;
    }
}

} // namespace toolbars
