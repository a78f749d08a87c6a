/*
 * Drives a captioned window with simulated mouse gestures on its buttons, caption and borders,
 * then checks the recorded messages and the resulting window state. The fixture computes where the
 * parts lie, and the tests turn them into screen points to click or drag. That layout is a
 * snapshot: after the window moves or changes size it must be refreshed before new points are
 * taken from it. Separate gestures on the same window are spaced in time so that they do not merge
 * into a double click.
 */
#include "tests/user/MouseFixture.h"
#include "tests/user/RectPrinter.h"

#include "platform/user/NonClient.h"

using namespace platform::user::input;
using usertest::Pt;
using usertest::Seen;

namespace {

// A sizable captioned window and where its parts lie on the screen.
class CaptionTest : public usertest::MouseFixture {
protected:
    void SetUp() override {
        MouseFixture::SetUp();
        window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        Relayout();
    }

    // Where the parts lie now.
    void Relayout() {
        GetWindowRect(window, &frame);
        // Only the width and height go in, so the part rectangles are relative to the window's top
        // left corner and not to the screen.
        layout = platform::user::LayoutNonClient(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), 0,
                                                 frame.right - frame.left, frame.bottom - frame.top);
    }

    // Adds the frame's origin to the middle of the part. With the frame at x 100 and a part from
    // 10 to 30, the result is x 120.
    POINT CenterOf(const RECT& part) const {
        return POINT{frame.left + (part.left + part.right) / 2, frame.top + (part.top + part.bottom) / 2};
    }

    // Far enough in time from the last click that the next one is no double click.
    static void NextGesture() { platform::kernel::Clock::Advance(GetDoubleClickTime() + 1); }

    // Keeps the order of the messages but drops window and parameters, for tests where only the
    // sequence matters.
    std::vector<UINT> Messages(std::initializer_list<UINT> only) {
        std::vector<UINT> messages;
        for (const Seen& s : Take(only)) {
            messages.push_back(s.message);
        }
        return messages;
    }

    HWND window = nullptr;
    RECT frame{};
    platform::user::NonClientLayout layout;
};

} // namespace

TEST_F(CaptionTest, TheCloseButtonClosesOnlyWhenReleasedOverIt) {
    const POINT close = CenterOf(layout.closeButton);
    // The press lands on the close button and the release on the caption, so the click must be
    // abandoned without any command.
    Drag(close, CenterOf(layout.caption));
    EXPECT_EQ(Messages({WM_SYSCOMMAND, WM_CLOSE}), std::vector<UINT>{});
    EXPECT_TRUE(IsWindow(window));

    NextGesture();
    Click(close);
    // The press reports the hit-test code, and the release turns it into a system command that
    // leads to close and then destroy. The first two carry the point in screen coordinates.
    EXPECT_EQ(Take({WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
              (std::vector<Seen>{{window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCLOSE), Pt(close)},
                                 {window, WM_SYSCOMMAND, SC_CLOSE, Pt(close)},
                                 {window, WM_CLOSE, 0, 0},
                                 {window, WM_DESTROY, 0, 0}}));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(CaptionTest, MinimizeAndMaximizeButtonsSendTheirCommands) {
    const RECT normal = frame;
    Click(CenterOf(layout.maxButton));
    Take();
    EXPECT_TRUE(IsZoomed(window));
    Relayout(); // the buttons moved with the frame
    NextGesture();
    Click(CenterOf(layout.maxButton));
    Take();
    EXPECT_FALSE(IsZoomed(window));
    Relayout();
    EXPECT_EQ(frame, normal);
    NextGesture();
    Click(CenterOf(layout.minButton));
    // Using at() makes a missing command fail with an exception instead of reading past an empty
    // vector.
    EXPECT_EQ(Take({WM_SYSCOMMAND}).at(0).wParam, SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
}

TEST_F(CaptionTest, DraggingTheCaptionMovesTheWindow) {
    const POINT grip = CenterOf(layout.caption);
    Click(grip);
    EXPECT_EQ(Messages({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}), std::vector<UINT>{}) << "a click is no drag";

    NextGesture();
    Drag(grip, POINT{grip.x + 40, grip.y + 30});
    // The filter only selects messages; the expected list gives their order. Capture is given up
    // before WM_EXITSIZEMOVE arrives.
    EXPECT_EQ(
        Messages({WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE, WM_CAPTURECHANGED}),
        (std::vector<UINT>{WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_CAPTURECHANGED, WM_EXITSIZEMOVE}));
    RECT moved{};
    GetWindowRect(window, &moved);
    // The frame still holds the position from before the drag. All four edges shift by the same 40
    // and 30, so the size is unchanged.
    EXPECT_EQ(moved, (RECT{frame.left + 40, frame.top + 30, frame.right + 40, frame.bottom + 30}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CaptionTest, DraggingACornerSizesWithinTheTrackLimits) {
    WPARAM edge = 0;
    // Remembers the edge code and still passes the message on to be recorded.
    recorder.On(WM_SIZING, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        edge = w;
        return Note(h, m, w, l);
    });
    recorder.On(WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l) {
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = POINT{250, 180};
        return 0;
    });
    // The right and bottom of a RECT lie just outside the window, so the last pixel of the corner
    // is one less in each direction.
    const POINT corner{frame.right - 1, frame.bottom - 1};
    Drag(corner, POINT{corner.x + 25, corner.y + 10});
    Take();
    RECT sized{};
    GetWindowRect(window, &sized);
    EXPECT_EQ(sized, (RECT{frame.left, frame.top, frame.right + 25, frame.bottom + 10}));
    EXPECT_EQ(edge, WMSZ_BOTTOMRIGHT);

    NextGesture();
    // Sizing from the bottom right left the top and left edges in place, so the old frame still
    // gives a valid grip here.
    const POINT left{frame.left, frame.top + 100};
    Drag(left, POINT{left.x + 200, left.y});
    Take();
    GetWindowRect(window, &sized);
    // Moving the left edge 200 to the right would make the window too narrow, so the width stops
    // at 250. The limit holds back the dragged edge and must not push the opposite one.
    EXPECT_EQ(sized.right - sized.left, 250) << "no narrower than the minimum";
    EXPECT_EQ(sized.right, frame.right + 25) << "the right edge stays";
    EXPECT_EQ(edge, WMSZ_LEFT);
}
