#pragma once
// The progress bar ("msctls_progress32"): a position within a range, shown as a row of blocks
// (or one smooth bar) from the left, or from the bottom when vertical.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

namespace platform::controls {

class Progress {
public:
    Progress(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Sets the position, kept within the range, and repaints when it moved; returns the old one.
    int SetPos(int pos);
    LRESULT SetRange(int low, int high);
    void Paint();

    HWND m_hwnd;
    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
    COLORREF m_bar = CLR_DEFAULT;
    COLORREF m_bk = CLR_DEFAULT;
};

} // namespace platform::controls
