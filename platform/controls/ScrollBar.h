#pragma once
// The scroll-bar control ("ScrollBar"): one bar, horizontal or vertical (SBS_VERT), that fills
// the control's client area. It lays out, draws and follows the mouse as the standard bars of
// windows do, and reports to its parent as WM_HSCROLL / WM_VSCROLL with its own handle; the
// parent moves the position. Its range starts empty (0 to 0).

#include "platform/user/ScrollBarTracking.h"
#include "platform/user/User.h"

namespace platform::controls {

class ScrollBar : private user::ScrollBarTrack {
public:
    ScrollBar(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool Vertical() const;
    // Where the thumb shows: where it is dragged to while it is.
    int ShownPos() const { return m_tracking ? m_state.trackPos : m_state.pos; }
    // Takes the information and shows it; returns the position after it.
    int SetInfo(const SCROLLINFO& si, bool redraw);
    // The arrows ESB_ flags disable; true when that changed them.
    bool EnableArrows(UINT arrows);
    void Show();
    // The keyboard's requests, which a focused bar reports as the mouse's.
    bool OnKey(WPARAM key, bool up);

    // What the tracking loop reads and does through.
    View Read() const override;
    POINT Origin() const override;
    void SetTracking(bool tracking, int pos) override;
    void Draw(const View& view, int pos, user::ScrollBarPart pressed) override;
    void Send(WORD request, int pos) override;

    HWND m_hwnd;
    user::ScrollBarState m_state;
    bool m_tracking = false;
};

} // namespace platform::controls
