#pragma once
// The default non-client area in the classic look: where the frame, caption, caption buttons,
// edges and scroll bars lie for a window's styles, and what DefWindowProcW does with it. Where a
// window manager frames the window (ManagerFrame.h), its frame takes the place of the caption and
// border, and the window draws neither.

#include "platform/user/WinUser.h"

#include <optional>

namespace platform::user {

// All rectangles in window coordinates; empty when the styles have no such part.
struct NonClientLayout {
    int border = 0;             // thickness of the outer frame
    bool managerFramed = false; // a window manager's frame lies where border and caption would
    bool sizable = false;
    RECT caption{};
    RECT sysMenu{};
    RECT minButton{};
    RECT maxButton{};
    RECT closeButton{};
    RECT helpButton{}; // WS_EX_CONTEXTHELP without minimize and maximize boxes
    RECT menuBar{};    // a top-level window's menu, below the caption
    RECT edge{};       // inside frame and caption, where a client or static edge is drawn
    RECT vScroll{};
    RECT hScroll{};
    RECT sizeBox{};
    RECT client{};
};

NonClientLayout LayoutNonClient(DWORD style, DWORD exStyle, int width, int height,
                                const std::optional<RECT>& managerFrame = std::nullopt);

LRESULT DefNcCalcSize(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT DefNcHitTest(HWND hwnd, POINT screen);
void DefNcPaint(HWND hwnd);
// Draws the caption in the active (wParam TRUE) or inactive colours at once.
LRESULT DefNcActivate(HWND hwnd, WPARAM active);

} // namespace platform::user
