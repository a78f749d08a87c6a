#pragma once
// Where the parts of a scroll bar lie, as plain functions of its rectangle and state, shared by
// the standard bars of a window and the scroll-bar control.

#include "platform/user/WinUser.h"

namespace platform::user {

// What a window keeps for one of its standard bars.
struct ScrollBarState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT disabled = ESB_ENABLE_BOTH;  // ESB_ bits
    bool disabledForNoScroll = false; // SIF_DISABLENOSCROLL disabled it, so a useful range enables it
};

enum class ScrollBarPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarGeometry {
    RECT lineUp{}; // the top (left) arrow
    RECT lineDown{};
    RECT track{}; // between the arrows
    RECT thumb{}; // empty when the bar shows no thumb
};

// The highest position the state allows: max less what a page beyond it would show.
int MaxScrollPos(const ScrollBarState& state);
// The bar has something to scroll: its range is larger than a page.
bool IsScrollNeeded(const ScrollBarState& state);

// Takes what the mask of `si` names (range, page, position), then keeps the page within the range
// and the position within [min, max - max(page - 1, 0)].
void ApplyScrollInfo(ScrollBarState& state, const SCROLLINFO& si);
// Fills what the mask of `si` asks for; the track position is the position unless tracking.
void FillScrollInfo(const ScrollBarState& state, bool tracking, SCROLLINFO& si);

// The length of the thumb along a track of `trackLength` pixels; 0 when it does not fit.
int ThumbLength(const ScrollBarState& state, int trackLength, int thickness);
// The geometry for the bar rectangle with the thumb at `pos`.
ScrollBarGeometry LayoutScrollBar(const RECT& bar, bool vertical, const ScrollBarState& state, int pos);
// The position that puts the thumb's leading edge `offset` pixels into the track.
int ScrollPosFromThumb(const ScrollBarGeometry& geometry, bool vertical, const ScrollBarState& state,
                       int offset);
ScrollBarPart HitScrollBar(const ScrollBarGeometry& geometry, bool vertical, POINT pt);

} // namespace platform::user
