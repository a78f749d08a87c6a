/*
 * Feeds mouse and key input into the window system and checks which windows hear of it, in what
 * order and with which parameters. As a rule a test makes windows through the recorder, queues
 * input with calls such as MoveMouse or Click, and then calls Take, which pumps the queue and
 * empties the record. A Take whose result is dropped therefore clears away what the setup caused.
 * The manual clock stands still between calls to Clock::Advance, so limits on double clicks and
 * hovering can be checked to the millisecond. A test that hooks a message itself calls Note where
 * the message should still be written down.
 */
#include "tests/user/MouseFixture.h"
#include "tests/user/UiThread.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/MouseInput.h"
#include "platform/user/NonClient.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

using platform::kernel::Clock;
using platform::user::MouseButton;
using namespace platform::user::input;
using usertest::Pt;
using usertest::ScreenOf;
using usertest::Seen;

namespace {

// Both forms of a move are listed, so a move that reaches a window in the wrong form shows up in
// the comparison instead of being filtered out.
constexpr std::initializer_list<UINT> kMoves{WM_MOUSEMOVE, WM_NCMOUSEMOVE};
constexpr std::initializer_list<UINT> kButtons{WM_LBUTTONDOWN, WM_LBUTTONUP,      WM_LBUTTONDBLCLK,
                                               WM_RBUTTONDOWN, WM_RBUTTONUP,      WM_NCLBUTTONDOWN,
                                               WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK};

class MouseTest : public usertest::MouseFixture {
protected:
    // The cast is to a reference, so it throws std::bad_cast when the current display is of
    // another type, and the test fails there.
    static platform::display::HeadlessDisplay& Headless() {
        return dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
    }
    // A visible top-level window with a bordered child (20,20 150x100) that has a child of its own
    // (10,10 40x30).
    void MakeNest() {
        top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // The border puts the child's client area one pixel inside its window rectangle, so client
        // x = -1 still lies on the child, in its non-client part.
        child = recorder.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, top, 1);
        MoveWindow(child, 20, 20, 150, 100, TRUE);
        inner = recorder.Create(WS_CHILD | WS_VISIBLE, child, 2);
        // The position is in the child's client coordinates, so inner covers x 10 to 49 and y 10
        // to 39 there. Tests that mean to hit the child itself use points outside that range, such
        // as (7, 8) or (100, 50).
        MoveWindow(inner, 10, 10, 40, 30, TRUE);
    }

    // The handles stay null until MakeNest or the test itself fills them; several tests create
    // just top.
    HWND top = nullptr;
    HWND child = nullptr;
    HWND inner = nullptr;
};

} // namespace

// Client moves carry the held keys and a point in the window's own client coordinates. Non-client
// moves carry the hit-test code and a point in screen coordinates, which is why the last two cases
// expect the very point that was fed in.
TEST_F(MouseTest, MovesGoToTheDeepestWindowInClientOrNonClientForm) {
    MakeNest();
    // Created without WS_VISIBLE and placed over x 200 to 249, y 10 to 59 of the parent, so the
    // case at (210, 20) falls inside it and must still reach top.
    const HWND hidden = recorder.Create(WS_CHILD, top, 3);
    MoveWindow(hidden, 200, 10, 50, 50, TRUE);
    RECT frame{};
    GetWindowRect(top, &frame);
    const POINT caption{frame.left + 60, frame.top + 10};
    const POINT childBorder = ScreenOf(child, -1, 5);
    const struct {
        POINT at;
        Seen expected;
    } cases[] = {
        {ScreenOf(top, 5, 5), {top, WM_MOUSEMOVE, 0, Pt(5, 5)}},
        {ScreenOf(child, 100, 50), {child, WM_MOUSEMOVE, 0, Pt(100, 50)}},
        {ScreenOf(inner, 3, 4), {inner, WM_MOUSEMOVE, 0, Pt(3, 4)}},
        {ScreenOf(top, 210, 20), {top, WM_MOUSEMOVE, 0, Pt(210, 20)}}, // the hidden child is passed over
        {caption, {top, WM_NCMOUSEMOVE, static_cast<WPARAM>(HTCAPTION), Pt(caption)}},
        {childBorder, {child, WM_NCMOUSEMOVE, static_cast<WPARAM>(HTBORDER), Pt(childBorder)}},
    };
    for (const auto& c : cases) {
        MoveMouse(c.at);
        // Comparing with a list of one also proves that no other recorded window heard of the
        // move.
        EXPECT_EQ(Take(kMoves), std::vector<Seen>{c.expected}) << "at " << c.at.x << ", " << c.at.y;
        POINT cursor{};
        EXPECT_TRUE(GetCursorPos(&cursor));
        EXPECT_EQ(Pt(cursor), Pt(c.at));
    }
    EXPECT_EQ(WindowFromPoint(ScreenOf(inner, 3, 4)), inner);
    // No window is expected at this point, so the answer is null and not some nearest window.
    EXPECT_EQ(WindowFromPoint(POINT{1200, 1000}), nullptr);
}

TEST_F(MouseTest, ButtonMessagesCarryTheButtonsAndKeysHeld) {
    MakeNest();
    const POINT at = ScreenOf(child, 7, 8);
    // Shift goes down before the first mouse input and up after the last, so MK_SHIFT must appear
    // in each message.
    PressKey(VK_SHIFT);
    Click(at);
    PressButton(MouseButton::Right);
    // One pixel to the right turns client x from 7 into 8, and the button still held must show up
    // in the move as MK_RBUTTON.
    MoveMouse(POINT{at.x + 1, at.y});
    ReleaseButton(MouseButton::Right);
    ReleaseKey(VK_SHIFT);
    // A press already counts its own button among those held, while a release no longer does:
    // MK_LBUTTON is set in the down message and gone from the up message.
    EXPECT_EQ(Take({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}),
              (std::vector<Seen>{{child, WM_MOUSEMOVE, MK_SHIFT, Pt(7, 8)},
                                 {child, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Pt(7, 8)},
                                 {child, WM_LBUTTONUP, MK_SHIFT, Pt(7, 8)},
                                 {child, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, Pt(7, 8)},
                                 {child, WM_MOUSEMOVE, MK_RBUTTON | MK_SHIFT, Pt(8, 8)},
                                 {child, WM_RBUTTONUP, MK_SHIFT, Pt(8, 8)}}));
    // The whole value is compared, so neither the bit for a key that is down nor the low bit for
    // an earlier press may be set.
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
}

TEST_F(MouseTest, TransparentWindowsPassThePointOnAndDisabledOnesToTheirParent) {
    top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND above = recorder.Create(WS_CHILD | WS_VISIBLE, top, 1); // first child: top of the z-order
    const HWND below = recorder.Create(WS_CHILD | WS_VISIBLE, top, 2);
    MoveWindow(above, 50, 50, 100, 100, TRUE);
    MoveWindow(below, 10, 10, 100, 100, TRUE);
    std::vector<HWND> asked;
    // Notes who is asked and lets one window call itself transparent; the others get the default
    // hit test.
    recorder.On(WM_NCHITTEST, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        asked.push_back(h);
        return h == above ? HTTRANSPARENT : DefWindowProcW(h, m, w, l);
    });
    // In the client coordinates of top, above covers 50 to 149 and below covers 10 to 109 on both
    // axes. So (60, 60) lies in both, and (130, 130) lies in above alone.
    const POINT overlap = ScreenOf(top, 60, 60);
    const POINT aboveOnly = ScreenOf(top, 130, 130);

    MoveMouse(overlap);
    // The point passes through above to the sibling under it, whose client origin is at (10, 10),
    // so 60 becomes 50.
    EXPECT_EQ(Take(kMoves), (std::vector<Seen>{{below, WM_MOUSEMOVE, 0, Pt(50, 50)}}));
    MoveMouse(aboveOnly);
    // With no sibling underneath, the transparent window's point ends up at the parent.
    EXPECT_EQ(Take(kMoves), (std::vector<Seen>{{top, WM_MOUSEMOVE, 0, Pt(130, 130)}}));
    EXPECT_EQ(WindowFromPoint(overlap), below);

    EnableWindow(below, FALSE);
    // Forgets the questions asked while below was enabled, so the count further down covers the
    // disabled state alone.
    asked.clear();
    MoveMouse(overlap);
    Click(overlap);
    // The click lands where the cursor already is, so one move is expected in front of the press,
    // and the points are now in the coordinates of top.
    EXPECT_EQ(Take({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<Seen>{{top, WM_MOUSEMOVE, 0, Pt(60, 60)},
                                 {top, WM_LBUTTONDOWN, MK_LBUTTON, Pt(60, 60)},
                                 {top, WM_LBUTTONUP, 0, Pt(60, 60)}}));
    EXPECT_EQ(std::count(asked.begin(), asked.end(), below), 0) << "the disabled window is never asked";
    EXPECT_EQ(WindowFromPoint(overlap), top);

    const POINT client{60, 60};
    // This lookup goes by the rectangles of the children and not by their hit tests, so the
    // transparent window is found here although WindowFromPoint passes it over.
    EXPECT_EQ(ChildWindowFromPoint(top, client), above);
    // Just below covers (20, 20). Skipping it because it is disabled leaves the parent itself as
    // the answer, not null.
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{20, 20}, CWP_SKIPDISABLED), top);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{20, 20}, CWP_ALL), below);
    ShowWindow(above, SW_HIDE);
    // The flag skips hidden windows and no others, so below is found although it is still
    // disabled.
    EXPECT_EQ(ChildWindowFromPointEx(top, client, CWP_SKIPINVISIBLE), below);
    // A point outside the parent's client area gives null, unlike a point inside it that hits no
    // child.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{-5, 5}), nullptr);
}

TEST_F(MouseTest, MovesCoalesceAndWaitBehindPostedMessages) {
    top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DWORD posAtMove = 0;
    LONG timeAtMove = 0;
    // Reads the position and time while the move is being handled, when they belong to that move.
    // Each later move overwrites them, so the last one is what remains.
    recorder.On(WM_MOUSEMOVE, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        posAtMove = GetMessagePos();
        timeAtMove = GetMessageTime();
        return Note(h, m, w, l);
    });
    // Posted before any input, and expected ahead of it.
    PostMessageW(top, WM_USER, 0, 0);
    MoveMouse(ScreenOf(top, 1, 1));
    MoveMouse(ScreenOf(top, 2, 2));
    Clock::Advance(7);
    // The third move in a row with nothing pumped between them. The three become one message at
    // the last place, (3, 3).
    MoveMouse(ScreenOf(top, 3, 3));
    // The press ends the run of moves: the pending move must arrive before it, and the move to (4,
    // 4) cannot merge with the earlier ones across it.
    PressButton();
    MoveMouse(ScreenOf(top, 4, 4));
    ReleaseButton();
    EXPECT_EQ(Take({WM_USER, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<Seen>{{top, WM_USER, 0, 0},
                                 {top, WM_MOUSEMOVE, 0, Pt(3, 3)},
                                 {top, WM_LBUTTONDOWN, MK_LBUTTON, Pt(3, 3)},
                                 {top, WM_MOUSEMOVE, MK_LBUTTON, Pt(4, 4)},
                                 {top, WM_LBUTTONUP, 0, Pt(4, 4)}}));
    const POINT last = ScreenOf(top, 4, 4);
    EXPECT_EQ(posAtMove, static_cast<DWORD>(Pt(last)));
    // The clock has not advanced since the last move, so the current tick count is still that
    // move's time.
    EXPECT_EQ(timeAtMove, static_cast<LONG>(GetTickCount()));
}

TEST_F(MouseTest, InputFromAnotherThreadWakesTheWindowsThread) {
    top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const POINT at = ScreenOf(top, 12, 13);
    // The point is copied into the thread. The input is fed from there, while the window and its
    // queue belong to the test's thread.
    std::thread display([at] {
        MouseButtonAt(at, MouseButton::Left, true);
        MouseButtonAt(at, MouseButton::Left, false);
    });
    MSG msg{};
    while (msg.message != WM_LBUTTONUP &&
           MsgWaitForMultipleObjects(0, nullptr, FALSE, usertest::kPatience, QS_ALLINPUT) == WAIT_OBJECT_0) {
        // The queue is emptied before the next wait, because MsgWaitForMultipleObjects wakes for
        // new input and not for messages that were already there to be seen.
        while (msg.message != WM_LBUTTONUP && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    // Joined ahead of the checks; a std::thread destroyed while still joinable would end the whole
    // program.
    display.join();
    EXPECT_EQ(msg.message, WM_LBUTTONUP);
    EXPECT_EQ(Take({WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<Seen>{{top, WM_LBUTTONDOWN, MK_LBUTTON, Pt(12, 13)},
                                 {top, WM_LBUTTONUP, 0, Pt(12, 13)}}));
}

// A second press counts as a double click up to and including 500 ms and 2 pixels, given a class
// that asks for double clicks. 501 ms or 3 pixels makes it a plain press again.
TEST_F(MouseTest, DoubleClicksNeedTheClassTheTimeAndTheDistance) {
    const struct {
        const char* what;
        LPCWSTR className;
        DWORD delay;
        int dx;
        UINT second;
    } cases[] = {
        {"quick", usertest::Recorder::kDoubleClickClassName, 100, 0, WM_LBUTTONDBLCLK},
        {"at the limit", usertest::Recorder::kDoubleClickClassName, 500, 2, WM_LBUTTONDBLCLK},
        {"too slow", usertest::Recorder::kDoubleClickClassName, 501, 0, WM_LBUTTONDOWN},
        {"too far", usertest::Recorder::kDoubleClickClassName, 100, 3, WM_LBUTTONDOWN},
        {"class without CS_DBLCLKS", usertest::Recorder::kClassName, 100, 0, WM_LBUTTONDOWN},
    };
    for (const auto& c : cases) {
        // Each case has a window of its own, since the class differs and no time passes between
        // one case and the next.
        const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, L"", c.className);
        const POINT at = ScreenOf(window, 30, 30);
        Click(at);
        Clock::Advance(c.delay);
        Click(POINT{at.x + c.dx, at.y});
        const auto downs = Take({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        // Stops here on a wrong count, because the next checks index both elements.
        ASSERT_EQ(downs.size(), 2u) << c.what;
        EXPECT_EQ(downs[0].message, WM_LBUTTONDOWN) << c.what;
        EXPECT_EQ(downs[1].message, c.second) << c.what;
        DestroyWindow(window);
    }

    const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, L"",
                                        usertest::Recorder::kDoubleClickClassName);
    const POINT at = ScreenOf(window, 30, 30);
    DoubleClick(at);
    Click(at); // a third click starts a new pair
    SetDoubleClickTime(200);
    // 300 ms would still pair under the default of 500, but not under the 200 just set, so the
    // last press must be a plain one.
    Clock::Advance(300);
    Click(at);
    std::vector<UINT> messages;
    for (const Seen& s : Take({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) {
        messages.push_back(s.message);
    }
    EXPECT_EQ(messages,
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    EXPECT_EQ(GetDoubleClickTime(), 200u);
    // Zero brings back the default, which also keeps the shortened time from reaching later tests.
    SetDoubleClickTime(0);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(MouseTest, CaptionDoubleClickMaximizesAndRestoresWithoutTheClassStyle) {
    top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // At the top of the screen the point stays on the caption once the window fills the screen.
    MoveWindow(top, 0, 0, 300, 200, TRUE);
    const POINT caption{60, 10};
    // The window sits at the screen's origin, so the caption point serves as a screen point as it
    // is. The messages expected are a press, a double click and a single release, the last one.
    DoubleClick(caption);
    EXPECT_EQ(Take({WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONUP}),
              (std::vector<Seen>{{top, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), Pt(caption)},
                                 {top, WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(HTCAPTION), Pt(caption)},
                                 {top, WM_NCLBUTTONUP, static_cast<WPARAM>(HTCAPTION), Pt(caption)}}));
    EXPECT_TRUE(IsZoomed(top));
    // Longer than the double click time, so the next press starts a new pair instead of following
    // on from the last one.
    Clock::Advance(1000);
    DoubleClick(caption);
    // Called for its pumping: the second double click takes effect while the messages are handled,
    // and the record is not needed.
    Take();
    EXPECT_FALSE(IsZoomed(top));
}

// The answer settles two things apart from each other: whether the window becomes active and
// whether the press is delivered. The four cases cover each combination.
TEST_F(MouseTest, ClickOnAnInactiveWindowAsksHowToActivate) {
    const struct {
        LRESULT answer;
        bool activates;
        bool delivered;
    } cases[] = {
        {MA_ACTIVATE, true, true},
        {MA_ACTIVATEANDEAT, true, false},
        {MA_NOACTIVATE, false, true},
        {MA_NOACTIVATEANDEAT, false, false},
    };
    for (const auto& c : cases) {
        const HWND first = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        const HWND second = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // Side by side, so that activating the first does not bury the second.
        SetWindowPos(second, nullptr, 400, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetActiveWindow(first);
        // Installed anew for each case, so that it gives that case's answer; Note keeps the
        // question itself on record.
        recorder.On(WM_MOUSEACTIVATE, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
            Note(h, m, w, l);
            return c.answer;
        });
        Click(ScreenOf(second, 5, 5));
        const auto taken = Take({WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
        // The question names the top-level window in wParam and packs the hit-test code and the
        // pressing message into lParam, low word first.
        std::vector<Seen> expected{{second, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(second),
                                    MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)}};
        if (c.delivered) {
            expected.push_back({second, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5)});
        }
        // The release arrives in all four cases, even when the answer swallowed the press before
        // it.
        expected.push_back({second, WM_LBUTTONUP, 0, Pt(5, 5)});
        EXPECT_EQ(taken, expected) << "answer " << c.answer;
        EXPECT_EQ(GetActiveWindow(), c.activates ? second : first) << "answer " << c.answer;
        DestroyWindow(second);
        DestroyWindow(first);
    }
}

TEST_F(MouseTest, ClickOnAChildActivatesThroughItsParentThenSetsTheCursor) {
    MakeNest();
    const HWND other = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Moved well away, so that the active window does not cover the child about to be clicked.
    MoveWindow(other, 500, 400, 300, 200, TRUE);
    SetActiveWindow(other);
    Take();
    MoveMouse(ScreenOf(child, 5, 5));
    // Drops the cursor messages of the move itself, leaving the press and the release to account
    // for what follows.
    Take();
    PressButton();
    ReleaseButton();
    const LPARAM down = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    const LPARAM up = MAKELPARAM(HTCLIENT, WM_LBUTTONUP);
    const auto childParam = reinterpret_cast<WPARAM>(child);
    // The child is asked first and its default handling passes the question to top. Then other
    // loses activation and top gains it, each naming the opposite window in lParam. The cursor
    // question climbs the same way, with wParam still naming the child, and just after that the
    // press arrives. The release is left out of the filter, but its cursor messages are not.
    EXPECT_EQ(Take({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN}),
              (std::vector<Seen>{{child, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), down},
                                 {top, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), down},
                                 {other, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top)},
                                 {top, WM_ACTIVATE, WA_CLICKACTIVE, reinterpret_cast<LPARAM>(other)},
                                 {child, WM_SETCURSOR, childParam, down},
                                 {top, WM_SETCURSOR, childParam, down},
                                 {child, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5)},
                                 {child, WM_SETCURSOR, childParam, up},
                                 {top, WM_SETCURSOR, childParam, up}}));
    EXPECT_EQ(GetActiveWindow(), top);
}

TEST_F(MouseTest, WithoutAClassCursorTheArrowShowsExceptOverTheSizingBorders) {
    using platform::display::DesktopCursor;
    top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RECT r{};
    GetWindowRect(top, &r);
    // The middles keep clear of the corners, which have hit codes of their own. The right and
    // bottom edges of a rectangle lie just outside the window, so the cases step back 2 pixels
    // from them.
    const LONG midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    const struct {
        POINT at;
        LRESULT hit;
        LPCWSTR cursor;
        DesktopCursor shown; // the desktop's cursor the display is told to show
    } cases[] = {
        {{midX, midY}, HTCLIENT, IDC_ARROW, DesktopCursor::Arrow},
        {{midX, r.top + 10}, HTCAPTION, IDC_ARROW, DesktopCursor::Arrow},
        {{r.left + 1, midY}, HTLEFT, IDC_SIZEWE, DesktopCursor::SizeWE},
        {{r.right - 2, midY}, HTRIGHT, IDC_SIZEWE, DesktopCursor::SizeWE},
        {{midX, r.top + 1}, HTTOP, IDC_SIZENS, DesktopCursor::SizeNS},
        {{midX, r.bottom - 2}, HTBOTTOM, IDC_SIZENS, DesktopCursor::SizeNS},
        {{r.left + 1, r.top + 1}, HTTOPLEFT, IDC_SIZENWSE, DesktopCursor::SizeNWSE},
        {{r.right - 2, r.bottom - 2}, HTBOTTOMRIGHT, IDC_SIZENWSE, DesktopCursor::SizeNWSE},
        {{r.right - 2, r.top + 1}, HTTOPRIGHT, IDC_SIZENESW, DesktopCursor::SizeNESW},
        {{r.left + 1, r.bottom - 2}, HTBOTTOMLEFT, IDC_SIZENESW, DesktopCursor::SizeNESW},
    };
    for (const auto& c : cases) {
        // Checks the hit code first, so a change in the frame's layout is not mistaken for a wrong
        // cursor.
        ASSERT_EQ(SendMessageW(top, WM_NCHITTEST, 0, Pt(c.at)), c.hit) << c.at.x << ", " << c.at.y;
        // Takes the cursor away, or the one left by the case before could satisfy the checks:
        // neighbouring cases often expect the same shape.
        SetCursor(nullptr);
        EXPECT_TRUE(Headless().Cursor().Hidden());
        MoveMouse(c.at);
        Take();
        // Without this a cursor that failed to load would compare null with null and pass.
        ASSERT_NE(LoadCursorW(nullptr, c.cursor), nullptr);
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor)) << "hit " << c.hit;
        EXPECT_EQ(Headless().Cursor().shape, c.shown) << "hit " << c.hit;
    }
}

// Help mode, started by the help button of a caption, shows the help cursor until it ends, by
// Escape or by the click that asks help; by the time help is asked the cursor is back as it was.
TEST_F(MouseTest, HelpModeShowsTheHelpCursorUntilItEnds) {
    using platform::display::DesktopCursor;
    top = recorder.Create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    // The style alone does not redo the frame; the SetWindowPos call after it, with
    // SWP_FRAMECHANGED, does.
    SetWindowLongW(top, GWL_EXSTYLE, WS_EX_CONTEXTHELP);
    SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    RECT frame{};
    GetWindowRect(top, &frame);
    // The layout is computed from styles and size and is relative to the window's corner, so the
    // frame's left and top are added to get a screen point.
    const platform::user::NonClientLayout layout =
        platform::user::LayoutNonClient(static_cast<DWORD>(GetWindowLongW(top, GWL_STYLE)),
                                        static_cast<DWORD>(GetWindowLongW(top, GWL_EXSTYLE)),
                                        frame.right - frame.left, frame.bottom - frame.top);
    ASSERT_FALSE(IsRectEmpty(&layout.helpButton));
    const POINT helpButton{frame.left + (layout.helpButton.left + layout.helpButton.right) / 2,
                           frame.top + (layout.helpButton.top + layout.helpButton.bottom) / 2};
    // In help mode the window hears a message of its own, which tells the cursor then.
    std::optional<DesktopCursor> inHelpMode, whenHelpAsked;
    recorder.On(WM_SYSCOMMAND, [](HWND h, UINT m, WPARAM w, LPARAM l) {
        // The low four bits of a system command's wParam are for the system's own use and must be
        // masked off before comparing. The message is posted, not sent, so that it is handled
        // after the default handling has taken up the command.
        if ((w & 0xFFF0) == SC_CONTEXTHELP)
            PostMessageW(h, WM_USER, 0, 0);
        return DefWindowProcW(h, m, w, l);
    });
    recorder.On(WM_USER, [&](HWND, UINT, WPARAM, LPARAM) {
        inHelpMode = Headless().Cursor().shape;
        return 0;
    });
    recorder.On(WM_HELP, [&](HWND, UINT, WPARAM, LPARAM) {
        whenHelpAsked = Headless().Cursor().shape;
        return TRUE;
    });
    const struct {
        const char* ending;
        std::function<void()> end;
        std::optional<DesktopCursor> whenHelpAsked;
    } cases[] = {
        {"Escape", [] { TypeKey(VK_ESCAPE); }, std::nullopt},
        {"a click in the window", [&] { Click(ScreenOf(top, 40, 40)); }, DesktopCursor::Arrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        inHelpMode.reset();
        whenHelpAsked.reset();
        Clock::Advance(1000); // no double click of the help button
        MoveMouse(helpButton);
        Take();
        ASSERT_EQ(Headless().Cursor().shape, DesktopCursor::Arrow);
        // The click, the move and the ending are all queued before Take pumps, so the ending
        // already waits when the mode begins.
        Click(helpButton);
        MoveMouse(ScreenOf(top, 30, 30));
        c.end();
        Take();
        EXPECT_EQ(inHelpMode, DesktopCursor::Help);
        EXPECT_EQ(whenHelpAsked, c.whenHelpAsked);
        EXPECT_EQ(Headless().Cursor().shape, DesktopCursor::Arrow) << "the mode has ended";
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// A cursor of the program's own reaches the display as its picture and hot spot, hidden while
// ShowCursor hides it.
TEST_F(MouseTest, TheDisplayShowsTheProgramsOwnCursorAsItsPicture) {
    std::vector<BYTE> bits(24 * 24 * 4, 0);
    // Four bytes a pixel in the order blue, green, red, alpha: an opaque green picture.
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        bits[i + 1] = 200; // green
        bits[i + 3] = 255;
    }
    HBITMAP color = CreateBitmap(24, 24, 1, 32, bits.data());
    // A one-bit bitmap's rows are padded to 16 bits: 24 pixels take 4 bytes a row.
    const std::vector<BYTE> opaque(24 * 4, 0);
    HBITMAP mask = CreateBitmap(24, 24, 1, 1, opaque.data());
    // FALSE asks for a cursor, not an icon, which makes the hot spot (3, 20) count. Its two
    // numbers differ, so swapped axes would be noticed.
    ICONINFO info{FALSE, 3, 20, mask, color};
    const HCURSOR own = CreateIconIndirect(&info);
    // CreateIconIndirect makes copies of both bitmaps, so they can go before the cursor is used.
    DeleteObject(mask);
    DeleteObject(color);
    ASSERT_NE(own, nullptr);
    top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Returning TRUE ends the handling, so no class or default cursor replaces this one.
    recorder.On(WM_SETCURSOR, [own](HWND, UINT, WPARAM, LPARAM) {
        SetCursor(own);
        return TRUE;
    });
    MoveMouse(ScreenOf(top, 30, 30));
    Take();
    platform::display::MouseCursor shown = Headless().Cursor();
    EXPECT_EQ(shown.handle, own);
    // A shape stands for one of the desktop's own cursors, so it is empty when the picture comes
    // from the program.
    EXPECT_FALSE(shown.shape);
    ASSERT_NE(shown.picture, nullptr);
    EXPECT_EQ(shown.picture->Width(), 24);
    // Pixel 12 of row 12 starts at byte 48, so byte 49 is its green and byte 51 its alpha.
    EXPECT_EQ(shown.picture->Row(12)[4 * 12 + 1], 200);
    EXPECT_EQ(shown.picture->Row(12)[4 * 12 + 3], 255);
    EXPECT_EQ(shown.hotSpot.x, 3);
    EXPECT_EQ(shown.hotSpot.y, 20);

    // Hiding leaves the chosen cursor in place, so showing it again brings back the same handle
    // without another SetCursor.
    ShowCursor(FALSE);
    EXPECT_TRUE(Headless().Cursor().Hidden());
    ShowCursor(TRUE);
    EXPECT_EQ(Headless().Cursor().handle, own);
    // Taken off the screen first, because a cursor must not be destroyed while it is in use.
    SetCursor(nullptr);
    DestroyCursor(own);
}

TEST_F(MouseTest, TheClassCursorShowsUnlessAParentChoosesFirst) {
    // This handle is just stored and compared; the test never draws or destroys it.
    const auto classCursor = reinterpret_cast<HCURSOR>(0x5150);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = classCursor;
    wc.lpszClassName = L"MouseTestCursorWindow";
    ASSERT_NE(RegisterClassW(&wc), 0);
    top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Created directly and not through the recorder, so its messages go straight to DefWindowProcW
    // and do not appear in the record.
    const HWND pointer = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top,
                                         nullptr, nullptr, nullptr);

    MoveMouse(ScreenOf(pointer, 5, 5));
    Take();
    EXPECT_EQ(GetCursor(), classCursor);

    // SetCursor returns the cursor it replaces. Clearing it here lets the later null check prove
    // that the class cursor was not set again.
    EXPECT_EQ(SetCursor(nullptr), classCursor);
    // The child's default handling asks the parent first, and TRUE from the parent stops it from
    // using the class cursor.
    recorder.On(WM_SETCURSOR, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        Note(h, m, w, l);
        return TRUE;
    });
    MoveMouse(ScreenOf(pointer, 6, 6));
    EXPECT_EQ(Take({WM_SETCURSOR}), (std::vector<Seen>{{top, WM_SETCURSOR, reinterpret_cast<WPARAM>(pointer),
                                                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)}}));
    EXPECT_EQ(GetCursor(), nullptr);

    SetCapture(top);
    MoveMouse(ScreenOf(pointer, 7, 7));
    EXPECT_EQ(Take({WM_SETCURSOR}), std::vector<Seen>{}) << "a capturing window sets its cursor itself";
    ReleaseCapture();

    // ShowCursor counts: two hides lead from 0 to -2, and two shows lead back to 0, which leaves
    // the cursor visible for later tests.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(MouseTest, WheelGoesToTheFocusAndUpToItsParents) {
    MakeNest();
    const HWND other = recorder.Create(WS_CHILD | WS_VISIBLE, top, 4);
    MoveWindow(other, 200, 10, 50, 50, TRUE);
    SetFocus(inner);
    // The cursor is over other while the focus is on inner, so the expected list shows that the
    // wheel follows the focus.
    const POINT at = ScreenOf(other, 5, 5);
    Wheel(at, -2 * WHEEL_DELTA);
    // The turn travels as a signed number in the high word: -240 is stored as 0xFF10 and reads
    // back as -240. The low word is 0 because no key or button is held.
    const WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA));
    // Default handling passes the message from window to parent, with the point left in screen
    // coordinates at each step.
    EXPECT_EQ(Take({WM_MOUSEWHEEL}), (std::vector<Seen>{{inner, WM_MOUSEWHEEL, wParam, Pt(at)},
                                                        {child, WM_MOUSEWHEEL, wParam, Pt(at)},
                                                        {top, WM_MOUSEWHEEL, wParam, Pt(at)}}));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wParam), -240);
}

TEST_F(MouseTest, ActivationMovingBetweenThreadsTellsBothApplications) {
    std::mutex mutex;
    std::vector<Seen> apps;
    // Runs on both threads, as each window's messages are handled by the thread that made it, so
    // the list needs the mutex. It is installed before the other thread starts.
    recorder.On(WM_ACTIVATEAPP, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        std::lock_guard lock(mutex);
        apps.push_back({h, m, w, l});
        return 0;
    });
    usertest::UiThread other(recorder);
    const auto otherId = static_cast<LPARAM>(other.Id());
    const auto ownId = static_cast<LPARAM>(GetCurrentThreadId());
    EXPECT_TRUE(SetForegroundWindow(other.Window()));
    const HWND own = recorder.Create(WS_OVERLAPPEDWINDOW);
    const HWND hidden = recorder.Create(WS_OVERLAPPEDWINDOW);
    // Shown without being activated, so that the SetActiveWindow call below is what moves
    // activation between the threads.
    ShowWindow(own, SW_SHOWNA);
    SetActiveWindow(own);
    SendMessageW(other.Window(), WM_NULL, 0, 0); // the other thread has handled what it was told
    // Taken after the send, since a handler waiting for the mutex on the other thread would keep
    // that send from returning. Declared after other, it is also released before other is
    // destroyed.
    std::lock_guard lock(mutex);
    // Each thread hears in order; the two threads run side by side.
    std::vector<Seen> otherThread;
    std::vector<Seen> ownThread;
    for (const Seen& s : apps) {
        (s.hwnd == other.Window() ? otherThread : ownThread).push_back(s);
    }
    // The other thread first gains activation from nobody, hence 0, then loses it to this thread
    // and is told this thread's id.
    EXPECT_EQ(otherThread, (std::vector<Seen>{{other.Window(), WM_ACTIVATEAPP, TRUE, 0},
                                              {other.Window(), WM_ACTIVATEAPP, FALSE, ownId}}));
    // Both top-level windows of this thread are told, the one never shown included.
    EXPECT_EQ(ownThread, (std::vector<Seen>{{hidden, WM_ACTIVATEAPP, TRUE, otherId},
                                            {own, WM_ACTIVATEAPP, TRUE, otherId}}));
}

TEST_F(MouseTest, ATrackedWindowHearsOfHoverOnTheClockAndOfLeavingOnce) {
    MakeNest();
    const POINT start = ScreenOf(child, 100, 60);
    MoveMouse(start);
    Take();
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE | TME_HOVER, child, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    // A query fills in what is being tracked, with HOVER_DEFAULT already turned into its 400 ms.
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.dwFlags, TME_LEAVE | TME_HOVER);
    EXPECT_EQ(query.hwndTrack, child);
    EXPECT_EQ(query.dwHoverTime, 400u);

    Clock::Advance(300);
    MoveMouse(POINT{start.x + 2, start.y + 1}); // within the hover rectangle: the wait goes on
    Take();
    // 300 and 99 make 399 ms since tracking began, one short of the limit. The next millisecond
    // brings the hover, at the place the cursor moved to: 100 + 2 and 60 + 1.
    Clock::Advance(99);
    EXPECT_EQ(Take({WM_MOUSEHOVER}), std::vector<Seen>{});
    Clock::Advance(1);
    EXPECT_EQ(Take({WM_MOUSEHOVER}), (std::vector<Seen>{{child, WM_MOUSEHOVER, 0, Pt(102, 61)}}));
    Clock::Advance(1000);
    EXPECT_EQ(Take({WM_MOUSEHOVER}), std::vector<Seen>{}) << "hover is reported once";

    MoveMouse(ScreenOf(inner, 1, 1)); // a child's area is not the tracked client area
    EXPECT_EQ(Take({WM_MOUSELEAVE}), (std::vector<Seen>{{child, WM_MOUSELEAVE, 0, 0}}));
    MoveMouse(start);
    MoveMouse(ScreenOf(top, 1, 1));
    EXPECT_EQ(Take({WM_MOUSELEAVE}), std::vector<Seen>{}) << "leaving ended the tracking";
}

TEST_F(MouseTest, HoverStartsOverWhenTheCursorMovesOutOfTheHoverRectangle) {
    MakeNest();
    const POINT start = ScreenOf(child, 100, 60);
    MoveMouse(start);
    Take();
    TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER, child, 100};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    Clock::Advance(80);
    // 3 pixels leave the hover rectangle, where 2 stayed inside, so the 100 ms start again at 80.
    // The hover is due at 180: nothing at 179, and without the restart it would have come at 100.
    MoveMouse(POINT{start.x + 3, start.y});
    Take();
    Clock::Advance(99);
    EXPECT_EQ(Take({WM_MOUSEHOVER}), std::vector<Seen>{});
    Clock::Advance(1);
    EXPECT_EQ(Take({WM_MOUSEHOVER}), (std::vector<Seen>{{child, WM_MOUSEHOVER, 0, Pt(103, 60)}}));
}

TEST_F(MouseTest, TrackingCanBeCancelledAndReportsALeaveThatAlreadyHappened) {
    MakeNest();
    MoveMouse(ScreenOf(child, 100, 60));
    Take();
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, child, 0};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    // Cancelling names the kind of tracking to end along with TME_CANCEL, so moving off the child
    // then reports nothing.
    TRACKMOUSEEVENT cancel{sizeof(cancel), TME_LEAVE | TME_CANCEL, child, 0};
    ASSERT_TRUE(TrackMouseEvent(&cancel));
    MoveMouse(ScreenOf(top, 1, 1));
    EXPECT_EQ(Take({WM_MOUSELEAVE}), std::vector<Seen>{});

    // The cursor is still over top from the move before, so the leave is reported at once, without
    // any further move.
    ASSERT_TRUE(TrackMouseEvent(&tme)); // the cursor is not over the child
    EXPECT_EQ(Take({WM_MOUSELEAVE}), (std::vector<Seen>{{child, WM_MOUSELEAVE, 0, 0}}));

    RECT frame{};
    GetWindowRect(top, &frame);
    MoveMouse(POINT{frame.left + 60, frame.top + 10});
    Take();
    // With TME_NONCLIENT the tracked area is the frame, so moving from the caption into the client
    // area counts as leaving.
    TRACKMOUSEEVENT caption{sizeof(caption), TME_LEAVE | TME_NONCLIENT, top, 0};
    ASSERT_TRUE(TrackMouseEvent(&caption));
    MoveMouse(POINT{frame.left + 61, frame.top + 10});
    EXPECT_EQ(Take({WM_NCMOUSELEAVE}), std::vector<Seen>{}) << "still in the non-client area";
    MoveMouse(ScreenOf(top, 1, 1));
    EXPECT_EQ(Take({WM_NCMOUSELEAVE}), (std::vector<Seen>{{top, WM_NCMOUSELEAVE, 0, 0}}));

    // A structure size that is off by one byte must be refused.
    TRACKMOUSEEVENT wrong{sizeof(wrong) - 1, TME_LEAVE, top, 0};
    EXPECT_FALSE(TrackMouseEvent(&wrong));
}
