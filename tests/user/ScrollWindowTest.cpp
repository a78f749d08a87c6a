// Scrolling a window's pixels: where they go, what is reported and invalidated as uncovered, how
// a pending update moves along, and children moved with the pixels.

#include "tests/user/PaintFixture.h"
#include "tests/user/RectPrinter.h"

#include "platform/user/ScrollWindow.h"

using usertest::PaintFixture;

namespace {

// The client area at (100, 100), 100 x 100, in cells of 10 x 10 of a colour each.
COLORREF Cell(int x, int y) {
    // Integer division gives all the pixels of a cell one colour, with the column in red and the
    // row in green: Cell(15, 25) is RGB(20, 40, 77). The largest step is 9 * 20 = 180, so both
    // stay within a byte for points inside the window.
    return RGB((x / 10) * 20, (y / 10) * 20, 77);
}

class ScrollWindowTest : public PaintFixture {
protected:
    // Messages are pumped before drawing, so that painting still due from the creation of the
    // window neither covers the pattern later nor shows up as a pending update in the tests.
    HWND MakePatterned(DWORD style = WS_POPUP | WS_VISIBLE) {
        HWND hwnd = Make({100, 100, 200, 200}, kNoColour, style);
        Pump();
        DrawPattern(hwnd);
        return hwnd;
    }

    // Draws through GetDC, outside WM_PAINT, so the update region is not involved and a test can
    // call it again at will.
    static void DrawPattern(HWND hwnd) {
        const HDC dc = GetDC(hwnd);
        for (int y = 0; y < 100; y += 10) {
            for (int x = 0; x < 100; x += 10) {
                const RECT cell{x, y, x + 10, y + 10};
                const HBRUSH brush = CreateSolidBrush(Cell(x, y));
                FillRect(dc, &cell, brush);
                DeleteObject(brush);
            }
        }
        ReleaseDC(hwnd, dc);
    }

    static bool InRegion(HRGN rgn, int x, int y) { return PtInRegion(rgn, x, y) != FALSE; }
};

TEST_F(ScrollWindowTest, PixelsMoveAndTheUncoveredAreaIsReported) {
    const RECT left{0, 0, 50, 100};
    const RECT top{0, 0, 100, 50};
    const struct {
        int dx, dy;
        const RECT* scroll;
        const RECT* clip;
        RECT uncovered;
        int kind;
    } cases[] = {
        {0, -10, nullptr, nullptr, {0, 90, 100, 100}, SIMPLEREGION},
        {0, 20, nullptr, nullptr, {0, 0, 100, 20}, SIMPLEREGION},
        {-30, 0, nullptr, nullptr, {70, 0, 100, 100}, SIMPLEREGION},
        {10, 10, nullptr, nullptr, {0, 0, 100, 100}, COMPLEXREGION}, // an L: bounds only
        {0, -10, &left, nullptr, {0, 90, 50, 100}, SIMPLEREGION},
        {0, -10, nullptr, &top, {}, NULLREGION}, // what comes into the clip comes from outside it
    };
    HWND hwnd = MakePatterned();
    // The pattern is drawn anew for each case because the case before has moved the pixels.
    for (const auto& c : cases) {
        DrawPattern(hwnd);
        const HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        // The starting value matches no expected bounds, so even the empty rectangle of the last
        // case must have been written by the call.
        RECT update{-1, -1, -1, -1};
        EXPECT_EQ(ScrollWindowEx(hwnd, c.dx, c.dy, c.scroll, c.clip, rgn, &update, 0), c.kind);
        EXPECT_EQ(update, c.uncovered) << c.dx << "," << c.dy;
        // Only pixels inside this area may change. The clip limits where pixels land, not where
        // they come from: with the clip at 0..50 and dy -10, row 45 takes its colour from row 55.
        const RECT area = c.scroll != nullptr ? *c.scroll
                          : c.clip != nullptr ? *c.clip
                                              : RECT{0, 0, 100, 100};
        for (int y = 5; y < 100; y += 10) {
            for (int x = 5; x < 100; x += 10) {
                const POINT pt{x, y};
                // A point that is in the area but not reported as uncovered must show the colour
                // from (x - dx, y - dy). With dy -10, (5, 85) shows Cell(5, 95), while (5, 95) is
                // uncovered and keeps its old colour, since no flag asks for erasing.
                const bool moved = PtInRect(&area, pt) && !InRegion(rgn, x, y);
                EXPECT_EQ(Screen(100 + x, 100 + y), moved ? Cell(x - c.dx, y - c.dy) : Cell(x, y))
                    << "(" << x << "," << y << ") after " << c.dx << "," << c.dy;
            }
        }
        RECT pending{};
        EXPECT_FALSE(GetUpdateRect(hwnd, &pending, FALSE)) << "nothing invalidated without SW_INVALIDATE";
        DeleteObject(rgn);
    }
}

TEST_F(ScrollWindowTest, PendingUpdateMovesAlongAndTheUncoveredPartIsInvalidated) {
    HWND hwnd = MakePatterned();
    // Rows 50..60 are dirty before the scroll and must be dirty at 40..50 after it, joined by the
    // uncovered rows 90..100 over the full width.
    const RECT dirty{0, 50, 10, 60};
    InvalidateRect(hwnd, &dirty, FALSE);
    ScrollWindowEx(hwnd, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    const HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, rgn, FALSE);
    EXPECT_TRUE(InRegion(rgn, 5, 45));
    EXPECT_FALSE(InRegion(rgn, 5, 55));
    EXPECT_TRUE(InRegion(rgn, 50, 95));
    EXPECT_FALSE(InRegion(rgn, 50, 85));
    DeleteObject(rgn);
    // Drops what was recorded so far, so that the erase message found below comes from this Pump,
    // as SW_ERASE asked.
    TakeMessages();
    Pump();
    const auto messages = TakeMessages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), std::pair{hwnd, WM_ERASEBKGND}), messages.end());
}

TEST_F(ScrollWindowTest, PixelsHiddenUnderAClippedChildCountAsUncovered) {
    HWND parent = MakePatterned(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    // The child covers rows 20..30. Moving up by 10, rows 10..20 would need those hidden pixels
    // and rows 90..100 have no source, so two separate bands are reported.
    Make({0, 20, 100, 30}, RGB(1, 2, 3), WS_CHILD | WS_VISIBLE, parent);
    Pump();
    const HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ScrollWindowEx(parent, 0, -10, nullptr, nullptr, rgn, nullptr, 0), COMPLEXREGION);
    EXPECT_TRUE(InRegion(rgn, 5, 15)) << "its source lies under the child";
    EXPECT_TRUE(InRegion(rgn, 5, 95));
    EXPECT_FALSE(InRegion(rgn, 5, 25)) << "the child is not the parent's to draw";
    EXPECT_FALSE(InRegion(rgn, 5, 5));
    EXPECT_EQ(Screen(105, 105), Cell(5, 15));
    EXPECT_EQ(Screen(105, 125), RGB(1, 2, 3));
    DeleteObject(rgn);
}

TEST_F(ScrollWindowTest, ChildrenMoveWithTheirArea) {
    HWND parent = MakePatterned();
    HWND inside = Make({20, 20, 40, 40}, kNoColour, WS_CHILD | WS_VISIBLE, parent);
    HWND outside = Make({70, 20, 90, 40}, kNoColour, WS_CHILD | WS_VISIBLE, parent);
    // The area ends at x = 50: the child at 20..40 lies in it and goes up by 10, the one at 70..90
    // does not and stays.
    const RECT area{0, 0, 50, 100};
    ScrollWindowEx(parent, 0, -10, &area, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
    RECT r{};
    GetWindowRect(inside, &r);
    EXPECT_EQ(r, (RECT{120, 110, 140, 130}));
    GetWindowRect(outside, &r);
    EXPECT_EQ(r, (RECT{170, 120, 190, 140})) << "outside the scrolled rectangle";

    EXPECT_TRUE(ScrollWindow(parent, 5, 0, nullptr, nullptr));
    GetWindowRect(outside, &r);
    EXPECT_EQ(r, (RECT{175, 120, 195, 140})) << "ScrollWindow moves every child";
}

TEST_F(ScrollWindowTest, ScrollDCWorksInLogicalCoordinates) {
    HWND hwnd = MakePatterned();
    const HDC dc = GetDC(hwnd);
    // Logical x = 0 is now device x = 10. The update rectangle must come back in logical units, as
    // 0..40 and not 10..50.
    SetViewportOrgEx(dc, 10, 0, nullptr);
    const RECT scroll{0, 0, 40, 100}; // device 10..50
    RECT update{};
    EXPECT_TRUE(ScrollDC(dc, 0, 10, &scroll, nullptr, nullptr, &update));
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(update, (RECT{0, 0, 40, 10}));
    // Client point (15, 25) took its colour from (15, 15), ten rows up. Columns 5 and 55 lie on
    // either side of device 10..50 and keep theirs.
    EXPECT_EQ(Screen(115, 125), Cell(15, 15));
    EXPECT_EQ(Screen(105, 125), Cell(5, 25));
    EXPECT_EQ(Screen(155, 125), Cell(55, 25));
}

} // namespace
