/*
 * Puts mouse, keyboard, message and send hooks on a thread, feeds it input and messages, and
 * checks both what the hooks saw and what still reached the window. The hook procedures are plain
 * functions that write to g_log, which SetUp clears before each test. The handles must be stored
 * there before input arrives, because OlderMouseHook reads its own handle from it. Each test
 * unhooks what it set.
 */
#include "tests/user/MouseFixture.h"
#include "tests/user/UiThread.h"

#include "platform/kernel/LastError.h"

#include <string>
#include <vector>

using namespace platform::user::input;
using usertest::Pt;
using usertest::ScreenOf;
using usertest::Seen;

namespace {

// Hook procedures are plain functions, so what they see goes through these.
struct HookLog {
    std::vector<std::string> calls;
    std::vector<MOUSEHOOKSTRUCT> mice;
    HHOOK older = nullptr;
    HHOOK newer = nullptr;
    UINT discard = 0; // the mouse message the newer hook discards
};
HookLog g_log;

LRESULT OlderMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    g_log.calls.push_back("older " + std::to_string(wParam));
    return CallNextHookEx(g_log.older, code, wParam, lParam);
}

// The struct behind lParam belongs to the call, so it is copied. The copy comes before the discard
// check, so a discarded press still leaves an entry in mice.
LRESULT NewerMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    g_log.calls.push_back("newer " + std::to_string(wParam));
    g_log.mice.push_back(*reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam));
    // A nonzero result drops the message, and returning without CallNextHookEx keeps the older
    // hook from hearing of it.
    if (wParam == g_log.discard) {
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam); // the running hook knows its place in the chain
}

LRESULT KeyHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == 'A') {
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Edits the message in place as it leaves the queue, so the caller that retrieves it gets WM_USER
// with 42. A peek that leaves the message queued does not change it.
LRESULT MessageHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (wParam == PM_REMOVE && msg->message == WM_USER + 1) {
        msg->message = WM_USER;
        msg->wParam = 42;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT SendHook(int, WPARAM, LPARAM lParam) {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // Other sent messages pass here too, so only this one is logged.
    if (cwp->message == WM_USER + 2) {
        g_log.calls.push_back("sent " + std::to_string(cwp->wParam) + " " + std::to_string(cwp->lParam));
    }
    return 0;
}

class HookTest : public usertest::MouseFixture {
protected:
    void SetUp() override {
        MouseFixture::SetUp();
        g_log = HookLog{};
        window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }

    HWND window = nullptr;
};

} // namespace

TEST_F(HookTest, MouseHooksRunNewestFirstAndMayDiscard) {
    g_log.older = SetWindowsHookExW(WH_MOUSE, OlderMouseHook, nullptr, GetCurrentThreadId());
    // Thread id 0 is accepted with a null module, and this hook gets the same input as the one
    // that names the thread.
    g_log.newer = SetWindowsHookExW(WH_MOUSE, NewerMouseHook, nullptr, 0);
    ASSERT_NE(g_log.older, nullptr);
    ASSERT_NE(g_log.newer, nullptr);
    g_log.discard = WM_LBUTTONDOWN;
    const POINT at = ScreenOf(window, 8, 9);
    Click(at);
    EXPECT_EQ(Take({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<Seen>{{window, WM_MOUSEMOVE, 0, Pt(8, 9)}, {window, WM_LBUTTONUP, 0, Pt(8, 9)}}));
    // The numbers are WM_MOUSEMOVE 512, WM_LBUTTONDOWN 513 and WM_LBUTTONUP 514. There is no
    // "older 513" because the newer hook stopped the press.
    EXPECT_EQ(g_log.calls,
              (std::vector<std::string>{"newer 512", "older 512", "newer 513", "newer 514", "older 514"}));
    ASSERT_EQ(g_log.mice.size(), 3u);
    EXPECT_EQ(g_log.mice[1].hwnd, window);
    EXPECT_EQ(g_log.mice[1].wHitTestCode, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(Pt(g_log.mice[1].pt), Pt(at)); // screen coordinates

    EXPECT_TRUE(UnhookWindowsHookEx(g_log.newer));
    EXPECT_FALSE(UnhookWindowsHookEx(g_log.newer));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
    g_log.calls.clear();
    Click(at);
    // The discard value is still set, but with its hook gone the press gets through.
    EXPECT_EQ(Take({WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"older 512", "older 513", "older 514"}));
    EXPECT_TRUE(UnhookWindowsHookEx(g_log.older));
}

TEST_F(HookTest, KeyboardMessageAndSendHooksSeeWhatTheirThreadHandles) {
    std::vector<WPARAM> keys;
    recorder.On(WM_KEYDOWN, [&](HWND, UINT, WPARAM w, LPARAM) {
        keys.push_back(w);
        return 0;
    });
    SetFocus(window);
    const HHOOK key = SetWindowsHookExW(WH_KEYBOARD, KeyHook, nullptr, 0);
    const HHOOK message = SetWindowsHookExW(WH_GETMESSAGE, MessageHook, nullptr, 0);
    const HHOOK send = SetWindowsHookExW(WH_CALLWNDPROC, SendHook, nullptr, 0);
    TypeKey('A');
    TypeKey('B');
    PostMessageW(window, WM_USER + 1, 7, 0);
    EXPECT_EQ(Take({WM_USER}), (std::vector<Seen>{{window, WM_USER, 42, 0}}));
    // KeyHook swallowed A before the window's handler could note it.
    EXPECT_EQ(keys, std::vector<WPARAM>{'B'});

    SendMessageW(window, WM_USER + 2, 3, 4);
    EXPECT_EQ(g_log.calls, std::vector<std::string>{"sent 3 4"});

    // A hook set on another thread runs only there.
    usertest::UiThread other(recorder);
    const HHOOK elsewhere = SetWindowsHookExW(WH_CALLWNDPROC, SendHook, nullptr, other.Id());
    // With this thread's send hook gone, a log line can only come from the hook on the other
    // thread.
    UnhookWindowsHookEx(send);
    g_log.calls.clear();
    SendMessageW(window, WM_USER + 2, 5, 6);
    EXPECT_EQ(g_log.calls, std::vector<std::string>{});
    // A send to another thread's window returns once that thread has handled it, so the log can be
    // read straight after.
    SendMessageW(other.Window(), WM_USER + 2, 8, 9);
    EXPECT_EQ(g_log.calls, std::vector<std::string>{"sent 8 9"});

    // An unsupported filter gives a null handle, with the reason in the last error.
    EXPECT_EQ(SetWindowsHookExW(13, KeyHook, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_FILTER));
    for (HHOOK h : {key, message, elsewhere}) {
        EXPECT_TRUE(UnhookWindowsHookEx(h));
    }
}
