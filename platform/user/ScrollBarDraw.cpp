/*
 * Paints a whole scroll bar from the given state and keeps nothing between calls. LayoutScrollBar
 * supplies the rectangles, the same ones the tracking loop hit-tests, so what is drawn is what can
 * be pressed. The arrows are drawn first, then the track on either side of the thumb, then the
 * thumb.
 */
#include "platform/user/ScrollBarDraw.h"

#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/user/SystemApi.h"

#include <array>
#include <cstdint>

namespace platform::user {
namespace {

// The classic track: the highlight checkered with the scroll-bar colour.
HBRUSH CreateTrackBrush(COLORREF even, COLORREF odd) {
    using gdi::PixelFromColor;
    // The rows are even, odd and then odd, even, so the 2 by 2 tile repeats as a checkerboard.
    const std::array<std::uint32_t, 4> bits{PixelFromColor(even), PixelFromColor(odd), PixelFromColor(odd),
                                            PixelFromColor(even)};
    const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, bits.data());
    const HBRUSH brush = CreatePatternBrush(bitmap);
    // The brush does not own the bitmap, so it is deleted here; the caller deletes the brush.
    DeleteObject(bitmap);
    return brush;
}

void DrawArrow(HDC dc, RECT box, UINT kind, bool inactive, bool pressed) {
    if (IsRectEmpty(&box)) {
        return;
    }
    DrawFrameControl(dc, &box, DFC_SCROLL,
                     kind | (inactive ? DFCS_INACTIVE : 0) | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
}

void DrawTrack(HDC dc, const RECT& area, bool pressed) {
    if (IsRectEmpty(&area)) {
        return;
    }
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF face = GetSysColor(COLOR_SCROLLBAR);
    // A pressed part of the track shows the pattern's colours swapped to dark.
    const HBRUSH brush =
        pressed ? CreateTrackBrush(GetSysColor(COLOR_3DDKSHADOW), face) : CreateTrackBrush(light, face);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

} // namespace

void DrawScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollBarState& state, int pos,
                   ScrollBarPart pressed) {
    if (IsRectEmpty(&bar)) {
        return;
    }
    const ScrollBarGeometry g = LayoutScrollBar(bar, vertical, state, pos);
    // A bar that cannot scroll shows both arrows grayed.
    const bool off = !IsScrollNeeded(state);
    DrawArrow(dc, g.lineUp, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT,
              off || (state.disabled & ESB_DISABLE_LTUP) != 0, pressed == ScrollBarPart::LineUp);
    DrawArrow(dc, g.lineDown, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT,
              off || (state.disabled & ESB_DISABLE_RTDN) != 0, pressed == ScrollBarPart::LineDown);
    // Without a thumb there is nothing to split the track, so it is drawn whole and unpressed,
    // even when a page part is pressed.
    if (IsRectEmpty(&g.thumb)) {
        DrawTrack(dc, g.track, false);
        return;
    }
    // For a vertical track from 16 to 184 with the thumb at 16 to 50, the piece before is empty,
    // which DrawTrack skips, and the piece after runs from 50 to 184.
    RECT before = g.track;
    RECT after = g.track;
    if (vertical) {
        before.bottom = g.thumb.top;
        after.top = g.thumb.bottom;
    } else {
        before.right = g.thumb.left;
        after.left = g.thumb.right;
    }
    DrawTrack(dc, before, pressed == ScrollBarPart::PageUp);
    DrawTrack(dc, after, pressed == ScrollBarPart::PageDown);
    RECT thumb = g.thumb;
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
}

} // namespace platform::user
