#pragma once
// The loop that follows the mouse over a pressed scroll bar: arrows and track repeat on a timer
// while the button stays down over them, and the thumb follows the mouse. A window's standard bar
// and the scroll-bar control keep their state, draw and report in different places, so the loop
// reaches its bar through this interface.

#include "platform/user/ScrollBarGeometry.h"

namespace platform::user {

class ScrollBarTrack {
public:
    struct View {
        RECT bar{}; // in the coordinates Draw uses
        ScrollBarState state;
        bool live = false; // the bar is there and shows
    };

    virtual ~ScrollBarTrack() = default;
    // The bar now; read afresh after every message the loop handled.
    virtual View Read() const = 0;
    // Where the origin of the bar's coordinates lies on the screen.
    virtual POINT Origin() const = 0;
    // The thumb is being dragged to pos, or (tracking false) no longer.
    virtual void SetTracking(bool tracking, int pos) = 0;
    virtual void Draw(const View& view, int pos, ScrollBarPart pressed) = 0;
    // Reports a request (an SB_ code; pos for the thumb's).
    virtual void Send(WORD request, int pos) = 0;
};

// Follows the mouse from the press at `screen` until the button is released; `window` holds the
// capture and the repeat timer meanwhile.
void TrackScrollBar(HWND window, bool vertical, ScrollBarTrack& bar, POINT screen);

} // namespace platform::user
