#pragma once
// The trackbar ("msctls_trackbar32"): a thumb on a channel, moved by dragging, by clicks on the
// channel (a page at a time) and by keys; every move goes to the parent as WM_HSCROLL (or
// WM_VSCROLL when vertical) with a TB_ code, and the gesture ends with TB_ENDTRACK.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <cstdint>
#include <vector>

namespace platform::controls {

class Trackbar {
public:
    Trackbar(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool Vertical() const;
    DWORD Style() const;
    void SetRange(int low, int high, bool redraw);
    // Keeps the position within the range; true when it moved.
    bool SetPos(long long wanted);
    // Ticks every frequency from the minimum, counted rather than kept: a wide range has billions.
    void MakeAutoTicks();
    std::int64_t AutoTickCount() const;
    // The automatic ticks first, then those set one by one; -1 past the last.
    LRESULT TickAt(WPARAM index) const;
    void Scroll(WORD code, int pos);

    // Geometry: the channel and the thumb in the client area, and the position a point means.
    RECT ChannelRect() const;
    RECT ThumbRect() const;
    int Offset(int pos) const; // along the channel from its start
    int PosAt(POINT pt) const;

    void OnKeyDown(WPARAM vk);
    void OnButtonDown(POINT pt);
    void OnMouseMove(POINT pt);
    void OnButtonUp();
    void Paint();

    HWND m_hwnd;
    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_line = 1;
    int m_page = 20;
    int m_freq = 1;
    std::vector<int> m_tics; // set one by one, between the ends, which always have one
    bool m_autoTicks;
    bool m_dragging = false;
    bool m_paging = false;
    int m_grab = 0; // from the thumb's centre to the pointer when the drag began
};

} // namespace platform::controls
