// The box at the end that tells of settings another running instance kept from being saved, on an
// X server of the test's own without a window manager and under openbox: shown once the main window
// has gone, it has the server's keyboard, and Return, Space and Escape typed there answer it.

#include "platform/controls/MessageBox.h"
#include "platform/display/X11Display.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/registry/StoreLockHolder.h"
#include "tests/support/xvfb/X11Typist.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <X11/Xlib.h>

namespace programtest {
namespace {

namespace keycode = displaytest::keycode;

// The user at the server's keyboard, for the one box the program shows next: the box has no owner
// to hear that its loop waits, so a message posted as it shows is handled by that loop once the
// box is up; then the user waits until the server's keyboard is the box's (10 s at most on the
// real clock: the server and the manager take their own time) and types the key.
class HandAtTheBox {
public:
    HandAtTheBox(displaytest::X11Typist& typist, _XDisplay* probe, unsigned key)
        : m_typist(typist), m_probe(probe), m_key(key) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &HandAtTheBox::HandProc;
        wc.lpszClassName = L"HandAtTheBox";
        ::RegisterClassW(&wc); // a later case finds it registered
        m_hand = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr);
        s_self = this;
        m_previous = platform::controls::SetMessageBoxHook(
            [this](HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
                platform::controls::SetMessageBoxHook(m_previous);
                caption_ = caption != nullptr ? caption : L"";
                ::PostMessageW(m_hand, WM_APP, 0, 0);
                answer = ::MessageBoxW(owner, text, caption, type);
                return *answer;
            });
    }
    ~HandAtTheBox() {
        platform::controls::SetMessageBoxHook(m_previous);
        ::DestroyWindow(m_hand);
        s_self = nullptr;
    }
    HandAtTheBox(const HandAtTheBox&) = delete;
    HandAtTheBox& operator=(const HandAtTheBox&) = delete;

    std::wstring caption_;
    bool hadTheKeyboard = false;
    std::optional<int> answer;

private:
    static LRESULT HandProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_APP || s_self == nullptr)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        s_self->TypeAtTheBox(::GetActiveWindow());
        return 0;
    }

    void TypeAtTheBox(HWND box) {
        const auto native = static_cast<::Window>(
            dynamic_cast<platform::display::X11Display&>(platform::display::Current()).NativeWindow(box));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!hadTheKeyboard && std::chrono::steady_clock::now() < deadline) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            displaytest::Sync(m_probe);
            ::Window focus = 0;
            int revert = 0;
            XGetInputFocus(m_probe, &focus, &revert);
            hadTheKeyboard = native != 0 && focus == native;
            if (!hadTheKeyboard)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (hadTheKeyboard)
            m_typist.Type(m_key);
        else
            ::PostMessageW(box, WM_COMMAND, IDOK, 0); // no hang: the fault is told by the test
    }

    static inline HandAtTheBox* s_self = nullptr;
    displaytest::X11Typist& m_typist;
    _XDisplay* m_probe;
    unsigned m_key;
    HWND m_hand = nullptr;
    platform::controls::MessageBoxHook m_previous;
};

using ProgramExitBoxX11Test = ProgramScreenX11Test;

TEST_P(ProgramExitBoxX11Test, TheUnsavedSettingsBoxHasTheServersKeyboardAndAnswersItsKeys) {
    displaytest::X11Typist typist(m_x->Probe(), m_x->ServerName());
    ASSERT_EQ(typist.Failure(), "");
    // The first close writes every setting; a close shut out then leaves only those it changes.
    Close();
    const struct {
        const char* name;
        unsigned key;
    } keys[] = {{"Return", keycode::kReturn}, {"Space", keycode::kSpace}, {"Escape", keycode::kEscape}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        Start();
        registrytest::StoreLockHolder holder(platform::registry::StoreFile());
        ASSERT_TRUE(holder.Hold());
        HandAtTheBox hand(typist, m_x->Probe(), key.key);
        Close();
        holder.Die();
        EXPECT_EQ(hand.caption_, L"Orvane") << "no box at the end";
        EXPECT_TRUE(hand.hadTheKeyboard) << "the server's keyboard was not the box's";
        EXPECT_EQ(hand.answer, std::optional<int>(IDOK)) << "the key did not answer the box";
    }
    Start();
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramExitBoxX11Test,
                         testing::Values(ScreenCase{1366, 768, false}, ScreenCase{1366, 768, true}),
                         ScreenTestName);

} // namespace
} // namespace programtest
