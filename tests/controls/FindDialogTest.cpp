// The modeless find dialog driven by keys and clicks: what its owner hears through the registered
// message, in order, with the flags and text written into the caller's structure; and a
// screenshot in build/find-dialog.png.

#include "platform/controls/FindDialog.h"
#include "tests/controls/ScriptedUser.h"

#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

namespace controlstest {
namespace {

using namespace platform::controls;
using platform::user::input::Click;
using platform::user::input::PressKey;
using platform::user::input::ReleaseKey;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// Checks the modeless find dialog by recording what its owner is told. Open starts the dialog and
// returns at once, so a test injects input and then calls Pump, which plays the owner's message
// loop; the effects are checked after that. OwnerProc receives the registered find message,
// reaches the running fixture through s_current and appends a copy of the flags and text to
// m_heard. The copy matters because the dialog reuses the one m_fr and m_text for each message.
struct Heard {
    DWORD flags;
    std::wstring text;
    bool dialogAlive;
    bool operator==(const Heard&) const = default;
};

// Lets a failed comparison print the flags in hex, the form they are defined in. The text is
// narrowed character by character, which suits the plain ASCII used here.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{0x" << std::hex << h.flags << std::dec << ", "
               << std::string(h.text.begin(), h.text.end()) << ", " << h.dialogAlive << "}";
}

class FindDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OwnerProc is static and has no other way to the fixture, so this is set before the owner
        // window exists.
        s_current = this;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &FindDialogTest::OwnerProc;
        wc.lpszClassName = L"FindDialogTestOwner";
        RegisterClassW(&wc);
        m_owner = CreateWindowExW(0, L"FindDialogTestOwner", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  400, 300, nullptr, nullptr, nullptr, nullptr);
        m_fr.lStructSize = sizeof(m_fr);
        m_fr.hwndOwner = m_owner;
        m_fr.lpstrFindWhat = m_text;
        // Counted in characters and equal to the size of m_text; the two must change together.
        m_fr.wFindWhatLen = 128;
    }
    void TearDown() override {
        DestroyWindow(m_owner);
        // Handles what the destruction left in the queue while s_current still points to a live
        // fixture.
        Pump();
        s_current = nullptr;
    }

    // The owner's loop: the dialog's keys go through the dialog manager first.
    void Pump() const {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // m_dialog keeps its old value after the dialog ends, hence the IsWindow check: from
            // then on messages are dispatched in the ordinary way.
            if (!IsWindow(m_dialog) || !IsDialogMessageW(m_dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    void Open(const wchar_t* text, DWORD flags) {
        wcscpy(m_text, text);
        m_fr.Flags = flags;
        // The dialog goes on using m_fr and m_text after this returns, so both are members and not
        // locals.
        m_dialog = FindTextW(&m_fr);
        ASSERT_NE(m_dialog, nullptr);
        Pump();
    }
    bool Shown(int id) const { return IsWindowVisible(GetDlgItem(m_dialog, id)) != FALSE; }

    static LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // A registered message gets its number at run time, so it cannot be a case label; it is
        // looked up once and kept.
        static const UINT findMessage = RegisterWindowMessageW(FINDMSGSTRINGW);
        if (message == findMessage && s_current != nullptr) {
            const auto* fr = reinterpret_cast<const FINDREPLACEW*>(lParam);
            EXPECT_EQ(fr, &s_current->m_fr);
            // Whether the dialog exists is sampled during the message, which is how the test knows
            // that the final notice arrives before the window is gone.
            s_current->m_heard.push_back(
                {fr->Flags, fr->lpstrFindWhat, IsWindow(s_current->m_dialog) != FALSE});
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static inline FindDialogTest* s_current = nullptr;
    HWND m_owner = nullptr;
    HWND m_dialog = nullptr;
    wchar_t m_text[128] = {};
    FINDREPLACEW m_fr{};
    std::vector<Heard> m_heard;
};

TEST_F(FindDialogTest, FindOnlyWithHiddenOptionsTellsEachFindNextThenItsEnd) {
    Open(L"al", FR_DOWN | FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD);
    EXPECT_TRUE(IsWindowVisible(m_dialog));
    EXPECT_EQ(GetFocus(), GetDlgItem(m_dialog, kFindWhatId));
    EXPECT_EQ(ScriptedUser::ItemText(m_dialog, kFindWhatId), L"al");
    for (const int id : {kFindWholeWordId, kFindMatchCaseId, kFindDirectionId, kFindUpId, kFindDownId}) {
        EXPECT_FALSE(Shown(id)) << id;
    }

    TypeKey(VK_RETURN);
    Pump();
    // Moves the caret behind "al" so that the typed "pha" extends it to "alpha" instead of
    // replacing selected text.
    TypeKey(VK_END);
    TypeText(L"pha");
    Click(ScriptedUser::CentreOf(GetDlgItem(m_dialog, IDOK)));
    Pump();
    // The click left the focus on the button, so the mnemonic has to bring it back before
    // Backspace can reach the text.
    PressKey(VK_MENU);
    TypeKey('N'); // back to the text
    ReleaseKey(VK_MENU);
    Pump();
    // Five presses, one for each letter of "alpha".
    for (int i = 0; i < 5; ++i) {
        TypeKey(VK_BACK);
    }
    Pump();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_dialog, IDOK))) << "nothing to find";
    // With the button disabled Enter must tell the owner nothing, so the expected list goes
    // straight from "alpha" to the closing message.
    TypeKey(VK_RETURN);
    TypeKey(VK_ESCAPE);
    Pump();

    constexpr DWORD kKept = FR_DOWN | FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD;
    // The last entry still says "alpha" although the field was emptied: the caller's text is as
    // the last search left it, and FR_FINDNEXT has given way to FR_DIALOGTERM.
    EXPECT_EQ(m_heard, (std::vector<Heard>{{kKept | FR_FINDNEXT, L"al", true},
                                           {kKept | FR_FINDNEXT, L"alpha", true},
                                           {kKept | FR_DIALOGTERM, L"alpha", true}}));
    EXPECT_FALSE(IsWindow(m_dialog)) << "the dialog ends after telling its owner";
}

TEST_F(FindDialogTest, TheOptionsTheUserSetsComeInTheFlags) {
    m_fr.lpstrFindWhat = nullptr;
    EXPECT_EQ(FindTextW(&m_fr), nullptr) << "no buffer for the text";
    m_fr.lpstrFindWhat = m_text;

    Open(L"Beta", FR_MATCHCASE | FR_NOWHOLEWORD);
    // FR_NOWHOLEWORD leaves the box in place but disabled, unlike the FR_HIDE flags of the other
    // test.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_dialog, kFindWholeWordId)));
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, kFindMatchCaseId), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, kFindUpId), BST_CHECKED) << "without FR_DOWN the search goes up";
    Click(ScriptedUser::CentreOf(GetDlgItem(m_dialog, kFindMatchCaseId)));
    Click(ScriptedUser::CentreOf(GetDlgItem(m_dialog, kFindDownId)));
    Pump();
    TypeKey(VK_RETURN);
    Pump();
    ASSERT_EQ(m_heard.size(), 1u);
    // The two clicks cleared FR_MATCHCASE and set FR_DOWN, while FR_NOWHOLEWORD came through
    // unchanged.
    EXPECT_EQ(m_heard[0].flags, FR_DOWN | FR_NOWHOLEWORD | FR_FINDNEXT);

    ScriptedUser::SaveScreenshot(m_dialog, "find-dialog.png");

    // Closing from the caption is the end too.
    SendMessageW(m_dialog, WM_CLOSE, 0, 0);
    Pump();
    ASSERT_EQ(m_heard.size(), 2u);
    EXPECT_EQ(m_heard[1].flags & (FR_FINDNEXT | FR_DIALOGTERM), FR_DIALOGTERM);
    EXPECT_FALSE(IsWindow(m_dialog));
}

} // namespace
} // namespace controlstest
