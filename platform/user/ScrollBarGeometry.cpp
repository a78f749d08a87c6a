/*
 * Turns a scroll bar's range, page and position into rectangles, and points or thumb offsets back
 * into parts and positions. ApplyScrollInfo brings the state into order; the layout, the hit test
 * and the drag conversion then rely on max not being below min. Both orientations share one
 * calculation along the bar, with Span, Start and End choosing the axis.
 */
#include "platform/user/ScrollBarGeometry.h"

#include <algorithm>
#include <cstdint>

namespace platform::user {
namespace {

// A rectangle across the bar from `from` to `to` along it.
RECT Span(const RECT& bar, bool vertical, int from, int to) {
    return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

int Start(const RECT& r, bool vertical) {
    return vertical ? r.top : r.left;
}

int End(const RECT& r, bool vertical) {
    return vertical ? r.bottom : r.right;
}

// a * b / c rounded to nearest, without overflowing on large ranges.
int Scale(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) {
        return 0;
    }
    // Half the divisor is added before the division truncates: 5 * 3 / 2 gives (15 + 1) / 2 = 8.
    // This rounds properly only for values that are not negative.
    return static_cast<int>((a * b + c / 2) / c);
}

} // namespace

int MaxScrollPos(const ScrollBarState& state) {
    // Pages of 0 and 1 both leave max reachable. With the range 0 to 99 and a page of 25 the
    // highest position is 75, where the page shows 75 to 99.
    const std::int64_t page = state.page > 0 ? static_cast<std::int64_t>(state.page) - 1 : 0;
    return static_cast<int>(std::max<std::int64_t>(state.min, std::int64_t{state.max} - page));
}

bool IsScrollNeeded(const ScrollBarState& state) {
    const std::int64_t span = std::int64_t{state.max} - state.min;
    // Both ends of the range count, so 0 to 9 holds ten units: a page of 10 leaves nothing to
    // scroll, a page of 9 leaves one step.
    return state.page == 0 ? span > 0 : static_cast<std::int64_t>(state.page) <= span;
}

void ApplyScrollInfo(ScrollBarState& state, const SCROLLINFO& si) {
    if ((si.fMask & SIF_RANGE) != 0) {
        state.min = si.nMin;
        state.max = si.nMax;
    }
    if ((si.fMask & SIF_PAGE) != 0) {
        state.page = si.nPage;
    }
    if ((si.fMask & SIF_POS) != 0) {
        state.pos = si.nPos;
    }
    // The order matters: the page limit needs the corrected range, and the position limit needs
    // the corrected page. A reversed range such as 10 to 5 collapses to 10 to 10, with a page of
    // at most 1 and the position at 10.
    state.max = std::max(state.max, state.min);
    const std::int64_t range = std::int64_t{state.max} - state.min + 1;
    state.page = static_cast<UINT>(std::min<std::int64_t>(state.page, range));
    state.pos = std::clamp(state.pos, state.min, MaxScrollPos(state));
}

void FillScrollInfo(const ScrollBarState& state, bool tracking, SCROLLINFO& si) {
    if ((si.fMask & SIF_RANGE) != 0) {
        si.nMin = state.min;
        si.nMax = state.max;
    }
    if ((si.fMask & SIF_PAGE) != 0) {
        si.nPage = state.page;
    }
    if ((si.fMask & SIF_POS) != 0) {
        si.nPos = state.pos;
    }
    if ((si.fMask & SIF_TRACKPOS) != 0) {
        si.nTrackPos = tracking ? state.trackPos : state.pos;
    }
}

int ThumbLength(const ScrollBarState& state, int trackLength, int thickness) {
    // A proportional thumb never gets shorter than half the bar's thickness, and without a page it
    // is square. A page of 25 in a range of 100 on a 200 pixel track gives 50 pixels.
    const int minimum = std::max(1, thickness / 2);
    int length = thickness;
    if (state.page > 0) {
        const std::int64_t range = std::int64_t{state.max} - state.min + 1;
        length = std::max(minimum, Scale(trackLength, state.page, range));
    }
    return length <= trackLength ? length : 0;
}

ScrollBarGeometry LayoutScrollBar(const RECT& bar, bool vertical, const ScrollBarState& state, int pos) {
    ScrollBarGeometry g;
    const int start = Start(bar, vertical);
    const int end = End(bar, vertical);
    const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // A bar too short for two square arrows shares its length between them and has no track.
    const int arrow = std::min(thickness, (end - start) / 2);
    g.lineUp = Span(bar, vertical, start, start + arrow);
    g.lineDown = Span(bar, vertical, end - arrow, end);
    g.track = Span(bar, vertical, start + arrow, end - arrow);
    const int trackLength = (end - arrow) - (start + arrow);
    // The thumb rectangle stays empty on these early returns, which drawing and hit testing take
    // as a bar without one. One disabled arrow alone does not remove the thumb.
    if (!IsScrollNeeded(state) || state.disabled == ESB_DISABLE_BOTH) {
        return g;
    }
    const int thumb = ThumbLength(state, trackLength, thickness);
    if (thumb == 0) {
        return g;
    }
    const int range = MaxScrollPos(state) - state.min;
    const int clamped = std::clamp(pos, state.min, MaxScrollPos(state));
    // The thumb's leading edge travels only the track less its own length. With track 200, thumb
    // 50 and positions 0 to 75, position 30 lies 150 * 30 / 75 = 60 pixels in.
    const int offset = range > 0 ? Scale(trackLength - thumb, std::int64_t{clamped} - state.min, range) : 0;
    g.thumb = Span(bar, vertical, start + arrow + offset, start + arrow + offset + thumb);
    return g;
}

int ScrollPosFromThumb(const ScrollBarGeometry& geometry, bool vertical, const ScrollBarState& state,
                       int offset) {
    const int free = (End(geometry.track, vertical) - Start(geometry.track, vertical)) -
                     (End(geometry.thumb, vertical) - Start(geometry.thumb, vertical));
    if (free <= 0) {
        return state.min;
    }
    const int range = MaxScrollPos(state) - state.min;
    // The inverse of the offset in LayoutScrollBar: 60 pixels of 150 free in the range 0 to 75
    // gives 30 again. Clamping pins a drag past either end to the first or last position.
    return state.min + Scale(std::clamp(offset, 0, free), range, free);
}

ScrollBarPart HitScrollBar(const ScrollBarGeometry& geometry, bool vertical, POINT pt) {
    if (PtInRect(&geometry.lineUp, pt)) {
        return ScrollBarPart::LineUp;
    }
    if (PtInRect(&geometry.lineDown, pt)) {
        return ScrollBarPart::LineDown;
    }
    if (!PtInRect(&geometry.track, pt)) {
        return ScrollBarPart::None;
    }
    if (IsRectEmpty(&geometry.thumb)) {
        // Without a thumb the track pages by the half it was clicked in.
        const int middle = (Start(geometry.track, vertical) + End(geometry.track, vertical)) / 2;
        return (vertical ? pt.y : pt.x) < middle ? ScrollBarPart::PageUp : ScrollBarPart::PageDown;
    }
    if (PtInRect(&geometry.thumb, pt)) {
        return ScrollBarPart::Thumb;
    }
    // The point is in the track but off the thumb, so comparing it with the thumb's start is
    // enough to tell the two sides apart.
    return (vertical ? pt.y : pt.x) < Start(geometry.thumb, vertical) ? ScrollBarPart::PageUp
                                                                      : ScrollBarPart::PageDown;
}

} // namespace platform::user
