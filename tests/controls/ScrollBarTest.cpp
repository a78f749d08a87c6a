// The scroll-bar control: its information through SetScrollInfo and its own messages, and the
// mouse and keys reported to the parent with the bar's handle.

#include "tests/controls/ScrollParent.h"

#include "platform/controls/BasicControls.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/ScrollBarGeometry.h"

namespace controlstest {
namespace {

using platform::kernel::Clock;
using platform::user::input::Click;
using platform::user::input::Drag;
using platform::user::input::PumpUntilIdle;
using platform::user::input::TypeKey;

// Each test makes a bar as a child of the fixture's parent window, drives it with calls, messages
// or injected input, pumps until the queue is quiet, and then takes what the parent wrote down.
// Taking the notes also empties them, so each check sees just what came since the last take. The
// parent records requests without acting on them, so a bar's position changes here only where a
// test sets it. Manual time is shared by the whole process, so it is switched on before any window
// exists and off after the last one is gone.
constexpr RECT kVertical{20, 20, 36, 170}; // arrows 16 high, a track of 118

class ScrollBarTest : public ScrollParentFixture {
protected:
    void SetUp() override {
        // The note lists below are exact, so time is put under manual control before any window
        // exists that could start a timer.
        Clock::SetManual(2'000'000);
        ScrollParentFixture::SetUp();
        platform::controls::RegisterBasicControls();
    }
    void TearDown() override {
        // The base destroys the windows and drains the queue while the clock is still manual.
        ScrollParentFixture::TearDown();
        Clock::SetAutomatic();
    }

    // Gives a bar with range 0 to 99 and page 10, so the last position is 99 - 10 + 1 = 90.
    // Whatever setting it up reported is thrown away, so a test starts with no notes and no
    // sources.
    HWND Bar(DWORD style, RECT r = kVertical) {
        HWND bar = Child(L"ScrollBar", style, r, 7);
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        PumpUntilIdle();
        TakeNotes();
        TakeSources();
        return bar;
    }
    // Takes client coordinates of the bar, since the injected click wants a screen point, and
    // returns once the resulting messages are handled.
    static void ClickAt(HWND bar, int x, int y) {
        POINT pt{x, y};
        ClientToScreen(bar, &pt);
        Click(pt);
        PumpUntilIdle();
    }
};

TEST_F(ScrollBarTest, InformationKeepsToTheRangeAndTheOlderCallsAgree) {
    HWND bar = Child(L"ScrollBar", SBS_VERT, kVertical);
    int min = -1;
    int max = -1;
    ASSERT_TRUE(GetScrollRange(bar, SB_CTL, &min, &max));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0) << "a control's range starts empty";

    // Position 95 is beyond the last one a page of 10 allows, so it is cut to 90, and the call
    // returns the position it really set.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 90);
    SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nPage, 10u);
    EXPECT_EQ(got.nPos, 90);
    EXPECT_EQ(got.nTrackPos, 90);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 30, TRUE), 90);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 30);
    // The page is still 10, so range 0 to 20 ends at 20 - 10 + 1 = 11. The message returns the old
    // position when it had to move it, and 0 when it did not, as for 0 to 50 below.
    EXPECT_EQ(SendMessageW(bar, SBM_SETRANGE, 0, 20), 30) << "the new range moved the position to 11";
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 11);
    EXPECT_EQ(SendMessageW(bar, SBM_SETRANGEREDRAW, 0, 50), 0) << "the position stayed";
    EXPECT_EQ(SendMessageW(bar, SBM_GETRANGE, 0, 0), 0) << "nowhere to write the range";

    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, nullptr, TRUE), 0);
    EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, nullptr));
    // An empty mask asks for nothing, which counts as failure even though the structure is valid.
    SCROLLINFO nothing{sizeof(nothing), 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&nothing)));
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH)) << "already so";
}

TEST_F(ScrollBarTest, TheMouseIsReportedToTheParentWithTheBarsHandle) {
    HWND bar = Bar(SBS_VERT);
    ClickAt(bar, 8, 145); // the lower arrow
    ClickAt(bar, 8, 100); // the track below the thumb
    // Notes compare their position too, and these leave it at 0: only the thumb codes carry one in
    // the high word.
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_VSCROLL, SB_LINEDOWN},
                                                    {WM_VSCROLL, SB_ENDSCROLL},
                                                    {WM_VSCROLL, SB_PAGEDOWN},
                                                    {WM_VSCROLL, SB_ENDSCROLL}}));
    for (HWND from : TakeSources()) {
        EXPECT_EQ(from, bar);
    }

    // At position 0 the thumb starts right under the 16-pixel arrow and is about 12 pixels high,
    // so 22 is near its middle. That leaves about 106 pixels of free track, and 53 is half of
    // them.
    POINT thumb{8, 22};
    ClientToScreen(bar, &thumb);
    Drag(thumb, POINT{thumb.x, thumb.y + 53}, 3);
    PumpUntilIdle();
    const std::vector<ScrollNote> drag = TakeNotes();
    // Stops the test here if notes are lacking, because the lines below index back to the third
    // from the end.
    ASSERT_GE(drag.size(), 3u);
    EXPECT_EQ(drag.front().code, SB_THUMBTRACK);
    const ScrollNote& position = drag[drag.size() - 2];
    EXPECT_EQ(position.code, SB_THUMBPOSITION);
    EXPECT_EQ(position.pos, drag[drag.size() - 3].pos) << "the drop is where the last track went";
    EXPECT_NEAR(position.pos, 45, 1) << "half the free track is half the positions";
    EXPECT_EQ(drag.back().code, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "the parent moves the position, the bar does not";

    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH);
    ClickAt(bar, 8, 145);
    EXPECT_TRUE(TakeNotes().empty()) << "a disabled bar does not answer";

    HWND across = Bar(SBS_HORZ, {40, 200, 240, 216});
    // This bar is 200 wide, so 195 falls on its right arrow. SB_LINERIGHT has the same value as
    // SB_LINEDOWN.
    ClickAt(across, 195, 8);
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_HSCROLL, SB_LINEDOWN}, {WM_HSCROLL, SB_ENDSCROLL}}));
}

TEST_F(ScrollBarTest, KeysOfAFocusedBarAskAsTheMouseDoes) {
    HWND bar = Bar(SBS_VERT | WS_TABSTOP);
    ClickAt(bar, 8, 145);
    ASSERT_EQ(GetFocus(), bar) << "a tab stop takes the focus when pressed";
    // Drops the notes of the click that gave the focus, leaving those of the keys.
    TakeNotes();
    for (BYTE key : {VK_DOWN, VK_HOME, VK_NEXT}) {
        TypeKey(key);
    }
    PumpUntilIdle();
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_VSCROLL, SB_LINEDOWN},
                                                    {WM_VSCROLL, SB_ENDSCROLL},
                                                    {WM_VSCROLL, SB_TOP},
                                                    {WM_VSCROLL, SB_ENDSCROLL},
                                                    {WM_VSCROLL, SB_PAGEDOWN},
                                                    {WM_VSCROLL, SB_ENDSCROLL}}));
}

TEST_F(ScrollBarTest, TheThumbShowsAtThePosition) {
    HWND bar = Bar(SBS_VERT);
    SetScrollPos(bar, SB_CTL, 60, TRUE);
    UpdateWindow(m_parent);
    // The same range and page as the real bar, laid out by the shared geometry code, so the test
    // knows where the thumb should be without measuring the screen.
    platform::user::ScrollBarState state;
    state.max = 99;
    state.page = 10;
    const RECT client{0, 0, 16, 150};
    const RECT thumb = platform::user::LayoutScrollBar(client, true, state, 60).thumb;
    ASSERT_FALSE(IsRectEmpty(&thumb));
    using platform::display::ScreenPixel;
    // The parent is a borderless popup at the screen's origin, so its client coordinates are also
    // screen coordinates.
    const int x = kVertical.left + 8;
    const int middle = kVertical.top + (thumb.top + thumb.bottom) / 2;
    EXPECT_EQ(ScreenPixel(x, middle), GetSysColor(COLOR_3DFACE));
    // Two neighbouring pixels must match, because one alone could be a face-coloured dot of the
    // checkered track.
    EXPECT_EQ(ScreenPixel(x + 1, middle), GetSysColor(COLOR_3DFACE));
    // 30 pixels down is below the upper arrow and well above the thumb, which at 60 of 90 starts
    // some 70 pixels below that arrow. Either neighbour may be the light dot of the pattern.
    const int track = kVertical.top + 30;
    EXPECT_TRUE(ScreenPixel(x, track) == GetSysColor(COLOR_3DHILIGHT) ||
                ScreenPixel(x + 1, track) == GetSysColor(COLOR_3DHILIGHT))
        << "the track's checkered pattern";
}

} // namespace
} // namespace controlstest
