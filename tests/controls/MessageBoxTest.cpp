// The message box: its layout, the dialog it is (text, icon, buttons, default button, owner
// disabled), the answers of keys and clicks for each button set, any text on the screen, and the
// hook and recorder that answer in tests. The box itself is driven by a window of the test whose
// posted message the box's own modal loop hands out once the box is up.

#include "platform/controls/MessageBox.h"
#include "platform/controls/BasicControls.h"
#include "platform/controls/MessageBoxLayout.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace controlstest {
namespace {

using platform::controls::LayoutMessageBox;
using platform::controls::MessageBoxRecorder;
using platform::user::input::Click;
using platform::user::input::PumpUntilIdle;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// Checks the message box from its arithmetic up to the running dialog. The layout tests compare
// plain rectangles. The fixture's tests store an action, post a message to a helper window and
// call MessageBoxW, which blocks; the box's loop then delivers the message, and the helper runs
// the action with the active window, so the action can inspect the box and give the input that
// ends it. The last test shows no dialog: recorders answer in its place and are checked for what
// they noted and for restoring the hook.
std::array<LONG, 4> Edges(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

TEST(MessageBoxLayoutTest, TheTextSitsBesideTheIconAndTheButtonsCentreBelow) {
    // With a margin of 12 and an icon of 32 the text starts at 12 + 32 + 12 = 56 and ends at 356,
    // and another 12 gives the width of 368. Downwards, the text ends at 92, the buttons start 14
    // lower at 106, are 23 high and leave 12 below.
    const auto tall = LayoutMessageBox(SIZE{300, 80}, true, 3, 100, 1000);
    EXPECT_EQ(Edges(tall.icon), (std::array<LONG, 4>{12, 12, 44, 44}));
    EXPECT_EQ(Edges(tall.text), (std::array<LONG, 4>{56, 12, 356, 92}));
    ASSERT_EQ(tall.buttons.size(), 3u);
    EXPECT_EQ(tall.buttons[0].top, 92 + 14);
    EXPECT_EQ(tall.buttons[1].left - tall.buttons[0].right, 6);
    // Three buttons of 75 with two gaps of 6 take 237 of the 368 pixels. The 131 left over cannot
    // be halved evenly, hence the tolerance of 1.
    EXPECT_NEAR(tall.buttons[0].left, tall.client.cx - tall.buttons[2].right, 1) << "the row is centred";
    EXPECT_EQ(tall.client.cx, 368);
    EXPECT_EQ(tall.client.cy, 106 + 23 + 12);

    // Icon and text need 12 + 32 + 12 + 20 + 12 = 88 pixels, less than the 75 + 24 = 99 of one
    // button with its margins, so the button decides the width. The 14 high line moves down by 9
    // to sit at the icon's middle.
    const auto shortText = LayoutMessageBox(SIZE{20, 14}, true, 1, 0, 1000);
    EXPECT_EQ(shortText.text.top, 12 + (32 - 14) / 2) << "a line is centred on the icon";
    EXPECT_EQ(shortText.client.cx, 75 + 24) << "a single button is wider than icon and text";
    EXPECT_EQ(LayoutMessageBox(SIZE{40, 14}, false, 1, 400, 1000).client.cx, 400) << "the title shows";

    // Without an icon the text starts at the left margin, and the last argument limits the height
    // of the client area.
    const auto cut = LayoutMessageBox(SIZE{300, 5000}, false, 1, 0, 600);
    EXPECT_EQ(cut.client.cy, 600) << "a text higher than the screen is cut";
    EXPECT_EQ(cut.text.left, 12);
    EXPECT_TRUE(IsRectEmpty(&cut.icon));
}

// What the box showed, read while it was up.
struct Seen {
    std::wstring className;
    std::wstring caption;
    std::vector<std::wstring> buttons;
    std::wstring text;
    bool icon = false;
    // The caption of the control with the focus, which shows which button was made the default.
    std::wstring focused;
    bool ownerEnabled = true;
    // In screen coordinates, so it can be compared with the work area.
    RECT rect{};
};

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::controls::RegisterBasicControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &MessageBoxTest::UserProc;
        wc.lpszClassName = L"MessageBoxTestUser";
        // The result is not checked: when several tests share a process, the class is already
        // registered after the first.
        RegisterClassW(&wc);
        // A window apart from the owner, since the box disables the owner. It is never shown;
        // posted messages reach it all the same.
        m_user = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        m_owner = CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                  200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_owner, nullptr);
        PumpUntilIdle();
    }
    void TearDown() override {
        DestroyWindow(m_owner);
        DestroyWindow(m_user);
        // The action is static and outlives the fixture. It may hold references to a test's
        // locals, so one that did not run must not be left for the next test.
        s_act = nullptr;
        PumpUntilIdle();
    }

    // Shows the box; `act` runs once it is up and waiting for the user, and must answer it.
    int Show(UINT type, std::function<void(HWND box)> act, LPCWSTR text = L"Delete the file?",
             LPCWSTR caption = L"Orvane") {
        // Both steps come before MessageBoxW, which returns only after the box is answered. The
        // message waits in the queue until the box's loop takes it out.
        s_act = std::move(act);
        PostMessageW(m_user, WM_APP, 0, 0);
        return MessageBoxW(m_owner, text, caption, type);
    }

    // Reads the box through ordinary window calls, telling its children apart by class and static
    // style. It has to run while the box is up, because the focus and the owner's enabled state
    // change when the box closes.
    Seen Look(HWND box) const {
        Seen seen;
        // Longer texts are cut to 255 characters and the terminator, so a very long message is
        // seen here by its beginning.
        wchar_t buffer[256] = {};
        GetClassNameW(box, buffer, 256);
        seen.className = buffer;
        GetWindowTextW(box, buffer, 256);
        seen.caption = buffer;
        // Follows the sibling order of the children, so the buttons are listed in that order and a
        // test can compare the whole row at once.
        for (HWND h = GetWindow(box, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            GetClassNameW(h, buffer, 256);
            const std::wstring className = buffer;
            GetWindowTextW(h, buffer, 256);
            if (className == L"Button") {
                seen.buttons.emplace_back(buffer);
            } else if ((GetWindowLongW(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                seen.icon = true;
            } else {
                seen.text = buffer;
            }
        }
        GetWindowTextW(GetFocus(), buffer, 256);
        seen.focused = buffer;
        seen.ownerEnabled = IsWindowEnabled(m_owner) != FALSE;
        GetWindowRect(box, &seen.rect);
        return seen;
    }

    HWND m_owner = nullptr;

private:
    static LRESULT UserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP && s_act) {
            // Taken out of the static before it runs, so a second WM_APP arriving meanwhile finds
            // nothing to run and goes to the default procedure.
            const auto act = std::exchange(s_act, nullptr);
            act(GetActiveWindow());
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static inline std::function<void(HWND)> s_act;
    HWND m_user = nullptr;
};

TEST_F(MessageBoxTest, TheBoxIsADialogWithTheTextIconAndButtonsOfItsStyle) {
    auto& display = dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
    // The display counts beeps from before this test too, so the difference is what gets checked.
    const int beeps = display.Beeps();
    Seen seen;
    HWND shown = nullptr;
    const int answer = Show(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, [&](HWND box) {
        // Kept so that the window can be shown to be gone after the answer.
        shown = box;
        seen = Look(box);
        // Paints what is still pending before the picture is taken.
        UpdateWindow(box);
        // Drops the program's name and two directories: /out/a/b/test gives /out.
        const auto build =
            std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
        std::string error;
        EXPECT_TRUE(platform::display::SaveWindowPng(box, (build / "messagebox.png").string(), &error))
            << error;
        TypeKey(VK_RETURN);
    });
    EXPECT_EQ(answer, IDNO) << "Enter presses the default button";
    EXPECT_EQ(seen.className, L"#32770");
    EXPECT_EQ(seen.caption, L"Orvane");
    EXPECT_EQ(seen.text, L"Delete the file?");
    EXPECT_TRUE(seen.icon);
    EXPECT_EQ(seen.buttons, (std::vector<std::wstring>{L"&Yes", L"&No", L"Cancel"}));
    EXPECT_EQ(seen.focused, L"&No");
    EXPECT_FALSE(seen.ownerEnabled) << "the owner waits while the box is up";
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(display.Beeps() - beeps, 1);

    Show(MB_OK, [&](HWND box) {
        // Look starts from a fresh Seen, so the icon found in the first box cannot carry over.
        seen = Look(box);
        TypeKey(VK_RETURN);
    });
    EXPECT_FALSE(seen.icon);
    EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"OK"});
}

TEST_F(MessageBoxTest, KeysAnswerAsTheButtonSetAllows) {
    struct Case {
        UINT type;
        std::vector<BYTE> keys; // the last one answers
        int answer;
    };
    // A default button beyond the set falls back to the first: Yes/No has no third button, so
    // Enter answers Yes. In the Abort/Retry/Ignore row Escape has to leave the box open, as R then
    // answers Retry. In the last row Tab moves from Retry to Cancel before Enter presses it.
    const Case cases[] = {
        {MB_OK, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_OKCANCEL, {VK_RETURN}, IDOK},
        {MB_YESNO, {VK_ESCAPE, 'N'}, IDNO},
        {MB_YESNO, {VK_ESCAPE}, IDNO},                      // the box's way out
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {VK_SPACE}, IDNO}, // Space presses the focused button
        {MB_OKCANCEL | MB_DEFBUTTON2, {VK_SPACE}, IDCANCEL},
        {MB_OK, {VK_SPACE}, IDOK},
        {MB_YESNO | MB_DEFBUTTON3, {VK_RETURN}, IDYES},
        {MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {VK_ESCAPE, 'R'}, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {VK_RETURN}, IDIGNORE},
        {MB_RETRYCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
    };
    for (const Case& c : cases) {
        const int answer = Show(c.type, [&](HWND) {
            for (BYTE key : c.keys) {
                // Letter key codes equal the capital letters, so 'R' is typed as the text "r",
                // which must work as a mnemonic without Alt. The codes of Escape, Enter, Tab and
                // Space lie below 'A' and go in as keys.
                if (key >= 'A' && key <= 'Z') {
                    const wchar_t text[2] = {static_cast<wchar_t>(key - 'A' + 'a'), 0};
                    TypeText(text);
                } else {
                    TypeKey(key);
                }
            }
        });
        EXPECT_EQ(answer, c.answer) << "type 0x" << std::hex << c.type;
    }
    // The typed y comes after the close request. Had the request ended the box, the answer could
    // not be Yes.
    const int closed = Show(MB_YESNO, [](HWND box) {
        PostMessageW(box, WM_CLOSE, 0, 0);
        TypeText(L"y");
    });
    EXPECT_EQ(closed, IDYES) << "closing a box without Cancel does nothing";
}

TEST_F(MessageBoxTest, AClickAnswersWithTheButtonClicked) {
    const int answer = Show(MB_ABORTRETRYIGNORE | MB_ICONHAND, [](HWND box) {
        // The buttons carry their answers as control ids, so the answer finds the button.
        HWND ignore = GetDlgItem(box, IDIGNORE);
        RECT r{};
        GetWindowRect(ignore, &r);
        // GetWindowRect already gives screen coordinates, so the middle is clicked without
        // conversion.
        Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    });
    EXPECT_EQ(answer, IDIGNORE);
}

TEST_F(MessageBoxTest, AnyTextFitsOnTheScreenAndNullsAreTolerated) {
    std::wstring longText;
    // Makes 100,000 characters that can wrap at spaces, followed by 5,000 without a space to wrap
    // at, to strain both height and width.
    for (int i = 0; i < 20000; ++i) {
        longText += L"word ";
    }
    longText += std::wstring(5000, L'x');
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    Seen seen;
    Show(
        MB_OK | MB_ICONEXCLAMATION,
        [&](HWND box) {
            seen = Look(box);
            TypeKey(VK_RETURN);
        },
        longText.c_str());
    EXPECT_GE(seen.rect.left, work.left);
    EXPECT_GE(seen.rect.top, work.top);
    EXPECT_LE(seen.rect.right, work.right);
    EXPECT_LE(seen.rect.bottom, work.bottom);

    Show(
        MB_OK,
        [&](HWND box) {
            seen = Look(box);
            TypeKey(VK_RETURN);
        },
        nullptr, nullptr);
    EXPECT_EQ(seen.caption, L"Error");
    EXPECT_EQ(seen.text, L"");
    // No action is set here, so the call has to return without putting up a box, as nothing would
    // answer it.
    EXPECT_EQ(MessageBoxW(m_owner, L"text", L"caption", 7), 0) << "no such button set";
}

TEST(MessageBoxHookTest, TheRecorderAnswersAndWritesDownEveryBox) {
    {
        MessageBoxRecorder recorder(IDNO);
        EXPECT_EQ(MessageBoxW(nullptr, L"Replace it?", L"Orvane", MB_YESNO | MB_ICONQUESTION), IDNO);
        recorder.SetAnswer(IDCANCEL);
        // The null caption is noted as "Error" and the null text as an empty string, the same as a
        // shown box would have them.
        EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OKCANCEL), IDCANCEL);
        const auto boxes = recorder.Boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, L"Replace it?");
        EXPECT_EQ(boxes[0].caption, L"Orvane");
        EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(boxes[1].caption, L"Error");
        EXPECT_EQ(recorder.Texts(), (std::vector<std::wstring>{L"Replace it?", L""}));
        // While it lives, this recorder gets the boxes and the outer one's list stays at two.
        // Locals are destroyed in reverse order, so it gives the hook back to the outer recorder
        // before that one goes.
        MessageBoxRecorder inner;
        EXPECT_EQ(MessageBoxW(nullptr, L"inner", L"", MB_OK), IDOK);
        EXPECT_EQ(recorder.Boxes().size(), 2u) << "the newest recorder answers";
    }
    // The call returns the hook that was set until now, which must be none once both recorders are
    // gone.
    EXPECT_FALSE(platform::controls::SetMessageBoxHook(nullptr))
        << "each recorder put back the hook before it";
}

} // namespace
} // namespace controlstest
