/*
 * Checks who receives mouse messages while a window holds the capture, and how that capture ends.
 * The fixture supplies a top-level window with a child inside it, and the tests compare the
 * complete order of recorded messages. Capture is taken and released either directly or from
 * within message handlers, so the position of WM_CAPTURECHANGED among the other messages is part
 * of what is verified.
 */
#include "tests/user/MouseFixture.h"

#include <algorithm>
#include <functional>
#include <thread>

using namespace platform::user::input;
using usertest::Pt;
using usertest::ScreenOf;
using usertest::Seen;

namespace {

class CaptureTest : public usertest::MouseFixture {
protected:
    void SetUp() override {
        MouseFixture::SetUp();
        top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        child = recorder.Create(WS_CHILD | WS_VISIBLE, top, 1);
        // The child covers 20 to 70 in both directions of the parent's client area, so client
        // point 5, 5 of the child is 25, 25 in the parent.
        MoveWindow(child, 20, 20, 50, 50, TRUE);
    }

    HWND top = nullptr;
    HWND child = nullptr;
};

} // namespace

TEST_F(CaptureTest, TheCaptureWindowGetsEveryMouseMessageInClientCoordinates) {
    recorder.On(WM_LBUTTONDOWN, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        SetCapture(h);
        return Note(h, m, w, l);
    });
    // Releasing before the message is noted puts WM_CAPTURECHANGED ahead of WM_LBUTTONUP in the
    // record, as the expected list shows.
    recorder.On(WM_LBUTTONUP, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        ReleaseCapture();
        return Note(h, m, w, l);
    });
    RECT frame{};
    GetWindowRect(top, &frame);
    const POINT outside{frame.right + 100, frame.bottom + 50};
    // This point lies on the top window's caption and would normally produce non-client messages
    // for that window. Under capture it must reach the child as a plain WM_MOUSEMOVE, with a
    // negative y because it is above the child.
    const POINT caption{frame.left + 60, frame.top + 10};
    const POINT start = ScreenOf(child, 5, 5);
    const POINT origin = ScreenOf(child, 0, 0);
    MoveMouse(start);
    PressButton();
    MoveMouse(outside);
    PressButton(platform::user::MouseButton::Right);
    MoveMouse(caption);
    ReleaseButton(platform::user::MouseButton::Right);
    ReleaseButton();
    MoveMouse(ScreenOf(top, 1, 1));
    const POINT o = origin;
    // Before capture, each mouse message is preceded by WM_SETCURSOR to the child and then to its
    // parent. During capture there is none, and it returns with the last move. The key flags show
    // the state after each change: the right button's release still reports MK_LBUTTON, and the
    // left button's release reports 0.
    EXPECT_EQ(
        Take({WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
              WM_CAPTURECHANGED, WM_SETCURSOR}),
        (std::vector<Seen>{
            {child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
            {top, WM_SETCURSOR, reinterpret_cast<WPARAM>(child), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
            {child, WM_MOUSEMOVE, 0, Pt(5, 5)},
            {child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
            {top, WM_SETCURSOR, reinterpret_cast<WPARAM>(child), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
            {child, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5)},
            {child, WM_MOUSEMOVE, MK_LBUTTON, Pt(outside.x - o.x, outside.y - o.y)},
            {child, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, Pt(outside.x - o.x, outside.y - o.y)},
            {child, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, Pt(caption.x - o.x, caption.y - o.y)},
            {child, WM_RBUTTONUP, MK_LBUTTON, Pt(caption.x - o.x, caption.y - o.y)},
            {child, WM_CAPTURECHANGED, 0, 0},
            {child, WM_LBUTTONUP, 0, Pt(caption.x - o.x, caption.y - o.y)},
            {top, WM_SETCURSOR, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
            {top, WM_MOUSEMOVE, 0, Pt(1, 1)}}));
}

TEST_F(CaptureTest, TakingCaptureTellsTheLoserAndOnlyTheOwningThreadSeesIt) {
    EXPECT_EQ(SetCapture(top), nullptr);
    EXPECT_EQ(SetCapture(child), top);
    EXPECT_EQ(GetCapture(), child);
    // Capture belongs to a thread, so the new thread sees no owner and cannot release it. Joining
    // first ensures that the checks below run after that attempt.
    std::thread([] {
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(ReleaseCapture());
    }).join();
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_FALSE(ReleaseCapture());
    // The message goes to the window that loses the capture, and its last parameter names the new
    // owner: the child in the first case, and none after the release.
    EXPECT_EQ(Take({WM_CAPTURECHANGED}),
              (std::vector<Seen>{{top, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(child)},
                                 {child, WM_CAPTURECHANGED, 0, 0}}));
}

TEST_F(CaptureTest, CaptureEndsWhenItsWindowGoesAwayHidesOrIsDisabled) {
    const struct {
        const char* what;
        std::function<void(HWND capture, HWND parent)> end;
    } cases[] = {
        {"destroyed", [](HWND c, HWND) { DestroyWindow(c); }},
        {"parent destroyed", [](HWND, HWND p) { DestroyWindow(p); }},
        {"hidden", [](HWND c, HWND) { ShowWindow(c, SW_HIDE); }},
        {"disabled", [](HWND c, HWND) { EnableWindow(c, FALSE); }},
        {"mode cancelled", [](HWND c, HWND) { SendMessageW(c, WM_CANCELMODE, 0, 0); }},
    };
    for (const auto& c : cases) {
        // Each case gets its own pair of windows, since some of the endings destroy them.
        const HWND parent = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        const HWND capture = recorder.Create(WS_CHILD | WS_VISIBLE, parent, 1);
        SetCapture(capture);
        // Drops the messages from creating the windows and taking capture, so that the record
        // starts with the ending itself.
        Take();
        c.end(capture, parent);
        EXPECT_EQ(GetCapture(), nullptr) << c.what;
        const auto taken = Take({WM_CAPTURECHANGED, WM_DESTROY});
        ASSERT_FALSE(taken.empty()) << c.what;
        // The loss must be reported before WM_DESTROY, while the window can still react to it. The
        // count below rules out a second report from a later stage of the teardown.
        EXPECT_EQ(taken.front(), (Seen{capture, WM_CAPTURECHANGED, 0, 0}))
            << c.what << ": before anything else";
        EXPECT_EQ(std::count_if(taken.begin(), taken.end(),
                                [](const Seen& s) { return s.message == WM_CAPTURECHANGED; }),
                  1)
            << c.what;
        // Destroying the parent also removes a child that was only hidden, disabled or cancelled.
        // Where the case already destroyed the parent, nothing is left to remove.
        DestroyWindow(parent);
        Take();
    }
}

TEST_F(CaptureTest, AWindowDestroyingItselfInItsButtonHandlerLosesTheRestOfTheClick) {
    recorder.On(WM_LBUTTONDOWN, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        Note(h, m, w, l);
        // The handler also runs for the top window, so the check limits the destruction to the
        // child. The message is noted first, which places it before the WM_CAPTURECHANGED that the
        // destruction causes.
        if (h == child) {
            SetCapture(child);
            DestroyWindow(child);
        }
        return 0;
    });
    // The screen point has to be taken while the child still exists.
    const POINT at = ScreenOf(child, 5, 5);
    Click(at);
    MoveMouse(POINT{at.x + 1, at.y});
    const POINT inTop = ScreenOf(top, 0, 0);
    // With the child gone, the release at the same screen point falls to the window beneath, in
    // that window's own coordinates: 25, 25, followed by the move to 26, 25.
    EXPECT_EQ(Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_CAPTURECHANGED}),
              (std::vector<Seen>{{child, WM_MOUSEMOVE, 0, Pt(5, 5)},
                                 {child, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5)},
                                 {child, WM_CAPTURECHANGED, 0, 0},
                                 {top, WM_LBUTTONUP, 0, Pt(at.x - inTop.x, at.y - inTop.y)},
                                 {top, WM_MOUSEMOVE, 0, Pt(at.x + 1 - inTop.x, at.y - inTop.y)}}));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetCapture(), nullptr);
}
