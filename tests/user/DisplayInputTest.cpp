#include "tests/user/Recorder.h"

#include "platform/user/DisplayInput.h"
#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using usertest::Recorder;

namespace {

struct Reached {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    bool operator==(const Reached&) const = default;
};

} // namespace

// A display reports from a thread of its own; what it reports reaches the windows through their
// own thread's queue.
TEST(DisplayInputTest, ReportsFromTheDisplayThreadReachTheWindows) {
    std::vector<Reached> seen;
    Recorder recorder({});
    const auto note = [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        seen.push_back({h, m, w});
        return m == WM_CLOSE ? 0 : DefWindowProcW(h, m, w, l);
    };
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_CLOSE}) {
        recorder.On(message, note);
    }
    const HWND frame = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND edit = recorder.Create(WS_CHILD | WS_VISIBLE, frame, 1);
    SetFocus(edit);

    std::thread([frame] {
        auto& sink = platform::user::DisplayInputSink();
        sink.KeyEvent('A', true, L"a");
        sink.KeyEvent('A', false, L"");
        sink.KeyEvent(0, true, L"\u00fc"); // a key the layout lacks still types
        sink.Moved(frame, RECT{70, 80, 470, 380});
        sink.CloseRequested(frame);
    }).join();
    platform::user::input::PumpUntilIdle();

    // Posted messages come before keyboard input, as they do from a real keyboard.
    EXPECT_EQ(seen, (std::vector<Reached>{{frame, WM_CLOSE, 0},
                                          {edit, WM_KEYDOWN, 'A'},
                                          {edit, WM_CHAR, L'a'},
                                          {edit, WM_KEYUP, 'A'},
                                          {edit, WM_CHAR, L'\u00fc'}}));
    RECT rect{};
    GetWindowRect(frame, &rect);
    EXPECT_EQ(rect.left, 70);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right, 470);
    EXPECT_EQ(rect.bottom, 380);
}

// The server's word that one of the program's windows has the keyboard activates that window, as a
// click on it would; word that comes late, of a window a modal dialog has disabled since or of one
// hidden since, leaves the keyboard where the program put it.
TEST(DisplayInputTest, TheServersWordOfTheKeyboardActivatesOnlyAWindowShownAndEnabled) {
    Recorder recorder({});
    const HWND main = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND other = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND hidden = recorder.Create(WS_OVERLAPPEDWINDOW);
    const HWND dialog = recorder.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, main);
    const HWND button = recorder.Create(WS_CHILD | WS_VISIBLE, dialog, 1);
    EnableWindow(main, FALSE);
    SetActiveWindow(dialog);
    SetFocus(button);

    struct Case {
        const char* name;
        HWND told;
        HWND active;
    };
    for (const Case& c : {Case{"the owner a modal dialog disabled", main, dialog},
                          Case{"a window hidden", hidden, dialog}, Case{"another window", other, other}}) {
        SCOPED_TRACE(c.name);
        std::thread([told = c.told] { platform::user::DisplayInputSink().FocusChanged(told, true); }).join();
        platform::user::input::PumpUntilIdle();
        EXPECT_EQ(GetActiveWindow(), c.active);
        if (c.active == dialog) {
            EXPECT_EQ(GetFocus(), button);
        }
    }
}
