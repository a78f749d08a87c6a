// Standard scroll bars: the geometry of their parts, their state and its clamping, how showing them
// changes the client area, how they look, and what clicking and dragging them reports.

#include "tests/user/RectPrinter.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using platform::kernel::Clock;
using platform::user::HitScrollBar;
using platform::user::LayoutScrollBar;
using platform::user::ScrollBarPart;
using platform::user::ScrollBarState;
using platform::user::ScrollPosFromThumb;

namespace {

// Only min, max and page shape the thumb; the position is passed to the layout separately, so one
// state can serve many positions.
ScrollBarState State(int min, int max, UINT page, UINT disabled = ESB_ENABLE_BOTH) {
    ScrollBarState s;
    s.min = min;
    s.max = max;
    s.page = page;
    s.disabled = disabled;
    return s;
}

// A vertical bar of 16 x 116: arrows of 16, a track of 84 from 16 to 100.
constexpr RECT kBar{0, 0, 16, 116};

// With a page, the thumb takes page / (max - min + 1) of the track: 84 * 50 / 100 = 42. The
// position then runs over the free 42 pixels up to the last one, 99 - 50 + 1 = 50. Without a page
// the thumb is 16 long, so 50 of 100 lies at 16 + 68 / 2 = 50.
TEST(ScrollBarGeometryTest, ThumbFollowsPageAndPosition) {
    const struct {
        ScrollBarState state;
        int pos;
        RECT thumb;
    } cases[] = {
        {State(0, 100, 0), 0, {0, 16, 16, 32}},      // no page: a square thumb
        {State(0, 100, 0), 100, {0, 84, 16, 100}},   // at the end of the track
        {State(0, 100, 0), 50, {0, 50, 16, 66}},     // halfway
        {State(0, 99, 50), 0, {0, 16, 16, 58}},      // half the range in a page: half the track
        {State(0, 99, 50), 50, {0, 58, 16, 100}},    // 50 is the last position with a page of 50
        {State(0, 99, 50), 500, {0, 58, 16, 100}},   // clamped
        {State(0, 9999, 1), 0, {0, 16, 16, 24}},     // never thinner than half the bar
        {State(0, 99, 100), 0, {}},                  // nothing to scroll
        {State(0, 100, 0, ESB_DISABLE_BOTH), 0, {}}, // disabled
    };
    for (const auto& c : cases) {
        const auto g = LayoutScrollBar(kBar, true, c.state, c.pos);
        EXPECT_EQ(g.thumb, c.thumb) << "page " << c.state.page << " pos " << c.pos;
        // The arrows and the track are the same in every row, even where there is no thumb.
        EXPECT_EQ(g.lineUp, (RECT{0, 0, 16, 16}));
        EXPECT_EQ(g.lineDown, (RECT{0, 100, 16, 116}));
        EXPECT_EQ(g.track, (RECT{0, 16, 16, 100}));
    }
}

TEST(ScrollBarGeometryTest, ShortAndHorizontalBars) {
    // Twenty pixels cannot hold two arrows of 16, so they share the length at 10 each and no room
    // is left for a thumb.
    const auto shortBar = LayoutScrollBar(RECT{0, 0, 16, 20}, true, State(0, 100, 0), 0);
    EXPECT_EQ(shortBar.lineUp, (RECT{0, 0, 16, 10}));
    EXPECT_EQ(shortBar.lineDown, (RECT{0, 10, 16, 20}));
    EXPECT_TRUE(IsRectEmpty(&shortBar.thumb));

    // Same proportions turned on their side, with an origin other than 0: the track runs from 26
    // to 110, and a thumb of 42 at its end starts at 68.
    const auto horizontal = LayoutScrollBar(RECT{10, 50, 126, 66}, false, State(0, 99, 50), 50);
    EXPECT_EQ(horizontal.lineUp, (RECT{10, 50, 26, 66}));
    EXPECT_EQ(horizontal.lineDown, (RECT{110, 50, 126, 66}));
    EXPECT_EQ(horizontal.thumb, (RECT{68, 50, 110, 66}));
}

TEST(ScrollBarGeometryTest, DraggedThumbGivesBackItsPosition) {
    // The steps grow with the distance from min (0, 1, 2, 3, 5, 7, 10...), which covers small
    // positions closely and large ranges in few rounds.
    for (const ScrollBarState& state : {State(0, 99, 50), State(-20, 1000, 0), State(5, 60000, 700)}) {
        for (int pos = state.min; pos <= platform::user::MaxScrollPos(state);
             pos += 1 + (pos - state.min) / 3) {
            const auto g = LayoutScrollBar(kBar, true, state, pos);
            const int offset = g.thumb.top - g.track.top;
            // One pixel stands for several positions when the range is larger than the track.
            const int back = ScrollPosFromThumb(g, true, state, offset);
            // The thumbs are compared, not the positions: with 59297 positions on fewer than 84
            // pixels the exact one cannot come back, but the picture must.
            EXPECT_EQ(LayoutScrollBar(kBar, true, state, back).thumb, g.thumb) << pos;
        }
    }
    const auto g = LayoutScrollBar(kBar, true, State(0, 99, 50), 0);
    // The offset is measured from the track's start. Below 0 it gives the first position, past the
    // end the last, and 21 of the 42 free pixels is half of 50.
    EXPECT_EQ(ScrollPosFromThumb(g, true, State(0, 99, 50), -30), 0);
    EXPECT_EQ(ScrollPosFromThumb(g, true, State(0, 99, 50), 21), 25);
    EXPECT_EQ(ScrollPosFromThumb(g, true, State(0, 99, 50), 500), 50);
}

TEST(ScrollBarGeometryTest, HitsTheParts) {
    const auto g = LayoutScrollBar(kBar, true, State(0, 99, 50), 25); // thumb 37..79
    // Pairs of neighbouring pixels pin the borders: a part owns its first pixel but not its end,
    // so 78 is still thumb and 79 is not. x = 16 is already beside the bar.
    const struct {
        POINT pt;
        ScrollBarPart part;
    } cases[] = {
        {{8, 0}, ScrollBarPart::LineUp},    {{8, 15}, ScrollBarPart::LineUp},
        {{8, 16}, ScrollBarPart::PageUp},   {{8, 36}, ScrollBarPart::PageUp},
        {{8, 37}, ScrollBarPart::Thumb},    {{8, 78}, ScrollBarPart::Thumb},
        {{8, 79}, ScrollBarPart::PageDown}, {{8, 100}, ScrollBarPart::LineDown},
        {{16, 50}, ScrollBarPart::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitScrollBar(g, true, c.pt), c.part) << c.pt.y;
    }
}

// A window with a vertical bar at (100, 100), 116 x 116 with a client area of 100 x 116; it
// records the scroll requests it gets and moves nothing unless told to.
class ScrollBarTest : public ::testing::Test {
public:
    // One WM_VSCROLL as it arrived; time is the manual clock's reading and lets a test measure the
    // repeat intervals.
    struct Request {
        WORD code;
        int pos;
        ULONGLONG time;
    };

protected:
    void SetUp() override {
        // Set before the window is created, because Proc already receives messages during
        // CreateWindowExW.
        s_current = this;
        // Time stands still unless a test moves it, so repeat timers fire only when a test wants
        // them to.
        Clock::SetManual(5'000'000);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ScrollBarTest::Proc;
        wc.lpszClassName = L"ScrollBarTestWindow";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        // From the second test in a process on, the class already exists and this call fails. That
        // does not matter, since Proc finds the current fixture through s_current.
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 116,
                                 116, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        // Delivers what creation left in the queue, including the first paint, so tests start with
        // nothing to update.
        Pump();
    }
    void TearDown() override {
        DestroyWindow(m_hwnd);
        Pump();
        // Cleared only after the window is gone; Proc checks for null and leaves later messages to
        // the default procedure.
        s_current = nullptr;
        Clock::SetAutomatic();
    }

    static void Pump() {
        MSG msg;
        // Bounded, so a message that keeps coming back cannot hang a test.
        for (int i = 0; i < 200 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            DispatchMessageW(&msg);
        }
    }

    int ClientWidth() const {
        RECT r{};
        GetClientRect(m_hwnd, &r);
        return r.right;
    }

    // A press on the bar at window coordinates; what is posted before runs inside the loop.
    void Press(int x, int y) {
        // This message carries screen coordinates, hence the 100 of the window's origin. The call
        // returns only when the bar's own mouse loop ends, so the release has to be posted first
        // or come from a handler or timer.
        SendMessageW(m_hwnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(100 + x, 100 + y));
    }
    // Mouse messages carry client coordinates, which equal window ones for this frameless window.
    void PostMouse(UINT message, int x, int y) { PostMessageW(m_hwnd, message, 0, MAKELPARAM(x, y)); }

    std::vector<WORD> Codes() const {
        std::vector<WORD> codes;
        for (const auto& r : m_requests) {
            codes.push_back(r.code);
        }
        return codes;
    }

    HWND m_hwnd = nullptr;
    std::vector<Request> m_requests;
    // Counts WM_NCCALCSIZE, which shows whether the frame was measured again.
    int m_ncCalcSize = 0;
    SIZE m_lastSize{};
    // Runs inside the bar's mouse loop after each request is recorded, so a test can move the
    // position, the clock or the capture in mid-drag.
    std::function<void(const Request&)> m_onScroll;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        ScrollBarTest* self = s_current;
        if (self != nullptr && message == WM_VSCROLL) {
            // HIWORD is unsigned, so the cast to short restores the sign of a negative position.
            self->m_requests.push_back(
                Request{LOWORD(wParam), static_cast<short>(HIWORD(wParam)), Clock::NowMs()});
            if (self->m_onScroll) {
                self->m_onScroll(self->m_requests.back());
            }
            // Ends here without moving the bar: the position changes only if m_onScroll does it.
            return 0;
        }
        if (self != nullptr && message == WM_NCCALCSIZE) {
            ++self->m_ncCalcSize;
        }
        if (self != nullptr && message == WM_SIZE) {
            self->m_lastSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
        }
        // The counted and measured messages also come here, since the default procedure does the
        // actual frame work.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // A window procedure has no object of its own, so the running fixture is found through this
    // pointer. It allows one fixture at a time.
    static inline ScrollBarTest* s_current = nullptr;
};

// The last position is max - page + 1, so 95 with a page of 10 becomes 100 - 10 + 1 = 91. A page
// larger than the range shrinks to it, 101, and leaves only position 0. A max below min collapses
// to min.
TEST_F(ScrollBarTest, InfoIsClampedToRangeAndPage) {
    const struct {
        int min, max;
        UINT page;
        int pos;
        UINT wantPage;
        int wantPos;
    } cases[] = {
        {0, 100, 10, 95, 10, 91}, {0, 100, 0, 100, 0, 100},  {0, 100, 200, 50, 101, 0},
        {0, 100, 10, -5, 10, 0},  {-50, 50, 1, -60, 1, -50}, {10, 5, 0, 7, 0, 10},
    };
    for (const auto& c : cases) {
        // SIF_DISABLENOSCROLL keeps the bar in place for the rows that leave nothing to scroll;
        // otherwise it would be hidden.
        SCROLLINFO si{
            sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, c.min, c.max, c.page, c.pos, 0};
        // SetScrollInfo returns the position after clamping, whereas SetScrollPos below returns
        // the one before the change.
        EXPECT_EQ(SetScrollInfo(m_hwnd, SB_VERT, &si, FALSE), c.wantPos);
        SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(m_hwnd, SB_VERT, &got));
        EXPECT_EQ(got.nPage, c.wantPage) << c.min << ".." << c.max;
        EXPECT_EQ(got.nPos, c.wantPos);
        EXPECT_EQ(got.nTrackPos, c.wantPos);
    }
    EXPECT_TRUE(SetScrollRange(m_hwnd, SB_VERT, 0, 40, FALSE));
    EXPECT_EQ(SetScrollPos(m_hwnd, SB_VERT, 30, FALSE), 10) << "the last case left it at its minimum";
    // 60 is beyond the range and is stored as 40, but the result is still the former 30.
    EXPECT_EQ(SetScrollPos(m_hwnd, SB_VERT, 60, FALSE), 30);
    EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), 40);
    int min = -1, max = -1;
    EXPECT_TRUE(GetScrollRange(m_hwnd, SB_VERT, &min, &max));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 40);
}

TEST_F(ScrollBarTest, BarShowsOnlyWhileThereIsSomethingToScroll) {
    EXPECT_EQ(ClientWidth(), 100) << "the default range 0..100 needs the bar";
    const int calcs = m_ncCalcSize;
    // An empty range takes the style away, and the client area gains the bar's 16 pixels.
    SetScrollRange(m_hwnd, SB_VERT, 0, 0, TRUE);
    EXPECT_EQ(GetWindowLongW(m_hwnd, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(ClientWidth(), 116);
    EXPECT_GT(m_ncCalcSize, calcs) << "the frame is measured again";

    // A page of 10 over ten positions leaves nothing to scroll; the flag asks for a disabled bar
    // instead of a hidden one.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
    SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    EXPECT_EQ(ClientWidth(), 100) << "kept, grayed";
    // EnableScrollBar returns TRUE only if it changed something, so its result tells which state
    // the bar was in.
    EXPECT_FALSE(EnableScrollBar(m_hwnd, SB_VERT, ESB_DISABLE_BOTH)) << "already disabled";

    si.nPage = 5;
    SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    EXPECT_TRUE(EnableScrollBar(m_hwnd, SB_VERT, ESB_DISABLE_BOTH)) << "a useful range enabled it";

    EXPECT_TRUE(ShowScrollBar(m_hwnd, SB_BOTH, TRUE));
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // Both bars take 16 pixels from the 116 of the window.
    EXPECT_EQ(client, (RECT{0, 0, 100, 100}));
    EXPECT_TRUE(ShowScrollBar(m_hwnd, SB_HORZ, FALSE));
    EXPECT_EQ(ClientWidth(), 100);
    // Screen x = 208 is 108 in the window, inside the bar's strip of 100..116, which must still
    // answer after the other bar went.
    EXPECT_EQ(SendMessageW(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(208, 150)), HTVSCROLL);
}

TEST_F(ScrollBarTest, ABarHiddenGivesItsWindowTheNewSizeAndItsStripToPaint) {
    RECT update{};
    // SetUp pumped the first paint, so anything found after hiding the bar comes from hiding it.
    EXPECT_FALSE(GetUpdateRect(m_hwnd, &update, FALSE)) << "painted after its start";
    ASSERT_TRUE(ShowScrollBar(m_hwnd, SB_VERT, FALSE));
    ASSERT_EQ(ClientWidth(), 116);
    // Hiding the bar leaves the window's outer size alone, yet WM_SIZE must arrive because the
    // client area grew.
    EXPECT_EQ(m_lastSize.cx, 116) << "the window hears of its wider client area";
    EXPECT_EQ(m_lastSize.cy, 116);
    ASSERT_TRUE(GetUpdateRect(m_hwnd, &update, FALSE));
    // Only the uncovered strip is invalid; the rest keeps its pixels. Checked before Pump, which
    // paints and so empties the update region.
    EXPECT_EQ(update, (RECT{100, 0, 116, 116})) << "where the bar was is client area nobody drew";
    Pump();
    EXPECT_FALSE(GetUpdateRect(m_hwnd, &update, FALSE));
}

TEST_F(ScrollBarTest, DrawsArrowsTrackAndThumb) {
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 0, 0};
    SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    // Takes coordinates within the bar: its left edge is at screen x = 100 + 100 and its top at y
    // = 100.
    const auto screen = [](int x, int y) { return platform::display::ScreenPixel(200 + x, 100 + y); };
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    // The thumb covers 16..58 of the bar; the track below it is checkered.
    EXPECT_EQ(screen(8, 40), face);
    // Neighbours in a checkered row differ, and the next row starts with the other colour. Which
    // of the two comes first is left open.
    const COLORREF a = screen(8, 80), b = screen(9, 80);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == light && b == GetSysColor(COLOR_SCROLLBAR)) ||
                (b == light && a == GetSysColor(COLOR_SCROLLBAR)));
    EXPECT_EQ(screen(8, 81), b);

    // The thumb moves to 58..100, so y = 40 turns from thumb into track and y = 80 from track into
    // thumb.
    SetScrollPos(m_hwnd, SB_VERT, 50, TRUE);
    EXPECT_NE(screen(8, 40), screen(9, 40)) << "the track shows where the thumb was";
    EXPECT_EQ(screen(8, 80), face);

    // Without the redraw the bar keeps its old look until the frame paints.
    SetScrollPos(m_hwnd, SB_VERT, 0, FALSE);
    EXPECT_EQ(screen(8, 80), face);
    // The bar belongs to the frame, so RDW_FRAME is needed for it to be drawn with the new
    // position.
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(screen(8, 40), face);
    EXPECT_NE(screen(8, 80), face);
}

TEST_F(ScrollBarTest, ClicksReportTheirPart) {
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 25, 0}; // thumb 37..79
    SetScrollInfo(m_hwnd, SB_VERT, &si, FALSE);
    // The handler moves nothing, so the thumb stays at 37..79 and every row meets the same layout.
    // A thumb pressed and released without a move reports its position but no tracking.
    const struct {
        int y;
        std::vector<WORD> codes;
    } cases[] = {
        {5, {SB_LINEUP, SB_ENDSCROLL}},         {110, {SB_LINEDOWN, SB_ENDSCROLL}},
        {20, {SB_PAGEUP, SB_ENDSCROLL}},        {90, {SB_PAGEDOWN, SB_ENDSCROLL}},
        {50, {SB_THUMBPOSITION, SB_ENDSCROLL}},
    };
    for (const auto& c : cases) {
        m_requests.clear();
        // Posted first, so the loop that Press starts finds the release and ends after one
        // request.
        PostMouse(WM_LBUTTONUP, 108, c.y);
        Press(108, c.y);
        EXPECT_EQ(Codes(), c.codes) << c.y;
    }
    EnableScrollBar(m_hwnd, SB_VERT, ESB_DISABLE_UP);
    m_requests.clear();
    PostMouse(WM_LBUTTONUP, 108, 5);
    Press(108, 5);
    // Not even SB_ENDSCROLL is reported.
    EXPECT_TRUE(m_requests.empty()) << "a disabled arrow does nothing";
    // Clears any release still queued, since a disabled arrow has no use for it.
    Pump();
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 0, 0}; // thumb 16..58
    SetScrollInfo(m_hwnd, SB_VERT, &si, FALSE);
    SCROLLINFO during{sizeof(during), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
    // Overwritten at every tracking request, so it ends up with the values of the last one.
    m_onScroll = [&](const Request& r) {
        if (r.code == SB_THUMBTRACK) {
            GetScrollInfo(m_hwnd, SB_VERT, &during);
        }
    };
    // The press at 20 grabs the thumb 4 pixels below its top. 41 is 21 further down, half of the
    // 42 free pixels, and so gives 25 of the 50 positions.
    PostMouse(WM_MOUSEMOVE, 108, 41);  // 21 pixels down: a quarter of the free track
    PostMouse(WM_MOUSEMOVE, 108, 200); // far below: the end
    PostMouse(WM_LBUTTONUP, 108, 200);
    // Runs the whole drag, as the moves and the release are already queued.
    Press(108, 20);
    ASSERT_EQ(Codes(), (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(m_requests[0].pos, 25);
    EXPECT_EQ(m_requests[1].pos, 50);
    EXPECT_EQ(m_requests[2].pos, 50);
    EXPECT_EQ(during.nPos, 0) << "the window's handler moves the position, not the bar";
    EXPECT_EQ(during.nTrackPos, 50);
    // The handler ignored every request, so the position is still 0 and the thumb lies at 16..58
    // again after the drag, with pixel 20 inside it.
    EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), 0);
    // While dragged the thumb is drawn where the mouse took it.
    EXPECT_EQ(platform::display::ScreenPixel(208, 100 + 20), GetSysColor(COLOR_3DFACE));
}

// Real mouse input: the drag leaves the window to the right, which only the capture lets the bar see.
TEST_F(ScrollBarTest, ThumbDragHoldsTheCaptureUntilReleasedOrTakenAway) {
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 0, 0}; // thumb 16..58
    SetScrollInfo(m_hwnd, SB_VERT, &si, FALSE);
    const struct {
        // When set, the handler gives up the capture during tracking. The drag must then end
        // without SB_THUMBPOSITION, so that an interrupted drag sets nothing.
        bool takeAway;
        std::vector<WORD> codes;
        std::vector<int> positions;
    } cases[] = {
        {false, {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}, {25, 25, 0}},
        {true, {SB_THUMBTRACK, SB_ENDSCROLL}, {25, 0}},
    };
    for (const auto& c : cases) {
        m_requests.clear();
        std::vector<HWND> captureDuring;
        m_onScroll = [&](const Request& r) {
            // Asked during each request, because the capture is gone again by the time the drag
            // returns.
            captureDuring.push_back(GetCapture());
            if (c.takeAway && r.code == SB_THUMBTRACK) {
                ReleaseCapture();
            }
        };
        Clock::Advance(1000); // two drags, not a double click
        // Grabbed 4 pixels below the thumb's top; 21 pixels down is a quarter of the free track.
        platform::user::input::Drag(POINT{208, 120}, POINT{400, 141}, 1);
        platform::user::input::PumpUntilIdle();
        EXPECT_EQ(Codes(), c.codes) << c.takeAway;
        std::vector<int> positions;
        for (const auto& r : m_requests) {
            positions.push_back(r.pos);
        }
        // Goes with the codes one by one; the closing SB_ENDSCROLL carries 0.
        EXPECT_EQ(positions, c.positions) << c.takeAway;
        ASSERT_FALSE(captureDuring.empty());
        EXPECT_EQ(captureDuring.front(), m_hwnd);
        EXPECT_EQ(GetCapture(), nullptr) << c.takeAway;
    }
}

// Time moves only inside the handler, in steps, until the next repeat falls due.
TEST_F(ScrollBarTest, HeldArrowRepeatsAfterTheDelayThenEveryFiftyMilliseconds) {
    m_onScroll = [&](const Request&) {
        // The fourth request queues the release, which lets the loop end after exactly three
        // repeats.
        if (m_requests.size() == 4) {
            PostMouse(WM_LBUTTONUP, 108, 110);
            return;
        }
        MSG msg;
        // Only looks for the timer message and leaves it for the bar's loop to handle. The limit
        // of 200 steps, 2000 ms, keeps the handler from spinning when no timer falls due.
        for (int i = 0; i < 200 && !PeekMessageW(&msg, m_hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE); ++i) {
            Clock::Advance(10);
        }
    };
    Press(108, 110);
    ASSERT_EQ(Codes(), (std::vector<WORD>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
    // The times are read when the requests arrive, and the clock moves in steps of 10 ms, so the
    // differences come out exact.
    EXPECT_EQ(m_requests[1].time - m_requests[0].time, 500u) << "the keyboard's repeat delay";
    EXPECT_EQ(m_requests[2].time - m_requests[1].time, 50u);
    EXPECT_EQ(m_requests[3].time - m_requests[2].time, 50u);
}

// Timer callback that lets go of the mouse button. It stops its timer first, so the release is
// posted once.
void PostButtonUp(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(108, 60));
}

TEST_F(ScrollBarTest, HeldTrackStopsPagingWhenTheThumbReachesTheMouse) {
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(m_hwnd, SB_VERT, &si, FALSE);
    m_onScroll = [&](const Request& r) {
        // Reacts to paging only. The count of 20 stops the clock if paging fails to end by itself,
        // so a failure shows in the codes.
        if (r.code != SB_PAGEDOWN || m_requests.size() > 20) {
            return;
        }
        // Does what a real window would do, one page of 10 for each request, so the thumb travels
        // towards the mouse.
        const int pos = GetScrollPos(m_hwnd, SB_VERT) + 10;
        SetScrollPos(m_hwnd, SB_VERT, pos, FALSE);
        if (pos == 50) {
            // The next repeats fall due first and find the thumb under the mouse.
            SetTimer(m_hwnd, 77, 300, &PostButtonUp);
            // Long enough for more repeats of 50 ms and for the release timer, so that paging
            // beyond 50 would show up as further codes.
            Clock::Advance(300);
        } else {
            // Covers the first delay of 500 ms as well as the shorter ones after it, so each
            // request is followed by another.
            Clock::Advance(500);
        }
    };
    // No release is queued here; it comes from the timer set at position 50.
    Press(108, 60);
    // A thumb of 8 on a track of 84 for positions 0..90: at 50 it covers the mouse at 60.
    EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), 50);
    // Five pages from 0 to 50. At 40 the thumb still ends above 60; at 50 it starts at about 16 +
    // 76 * 50 / 90 = 58 and covers the mouse.
    EXPECT_EQ(Codes(), (std::vector<WORD>{SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN,
                                          SB_ENDSCROLL}));
}

} // namespace
