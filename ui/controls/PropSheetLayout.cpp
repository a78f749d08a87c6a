/*
 * Computes rectangles for a sheet with a navigation strip and for its buttons, without touching a
 * window.
 */
#include "ui/controls/PropSheetLayout.h"

namespace {
constexpr int kTabRowExtra = 5;
constexpr int kButtonRoom = 15;
constexpr int kTabBottomGap = 10;
constexpr int kButtonInset = 5;
} // namespace

QXVSheetNavigationLayout QXVLayOutSheetNavigation(CSize clientBefore, int nTabHeightBefore, int nNavWidth,
                                                  int nFirstTabHeight, bool bButtons) {
    // With a client of 300 x 200, a strip of 100 and a first tab 18 high, h is 23. With buttons
    // the client becomes 400 x 192 and the tab control runs from (100, -23) to (400, 159).
    const int h = nFirstTabHeight + kTabRowExtra;
    QXVSheetNavigationLayout layout;
    if (bButtons) {
        layout.client = CSize(clientBefore.cx + nNavWidth, clientBefore.cy - h + kButtonRoom);
        layout.tab = CRect(nNavWidth, -h, nNavWidth + clientBefore.cx, layout.client.cy - kTabBottomGap - h);
    } else {
        layout.tab = CRect(nNavWidth, -h, nNavWidth + clientBefore.cx, nTabHeightBefore - h);
        layout.client = CSize(layout.tab.right, layout.tab.bottom);
    }
    layout.navigate = CRect(0, 0, nNavWidth, layout.tab.bottom);
    layout.navigate.DeflateRect(1, 1);
    return layout;
}

std::vector<CRect> QXVLayOutSheetButtons(const std::vector<CRect>& buttons, CSize client) {
    std::vector<CRect> placed;
    for (const CRect& rect : buttons) {
        CRect moved = rect;
        // In a client 192 high, a button whose bottom is at 190 moves up 3, to 187.
        moved.OffsetRect(0, client.cy - kButtonInset - rect.bottom);
        placed.push_back(moved);
    }
    if (!placed.empty()) {
        // One shift for the whole row keeps the gaps between buttons; an empty row has no last
        // button to measure from.
        const int dx = client.cx - kButtonInset - placed.back().right;
        for (CRect& rect : placed)
            rect.OffsetRect(dx, 0);
    }
    return placed;
}
