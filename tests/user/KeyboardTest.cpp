/*
 * Checks how focus, activation, key messages, key state, accelerators and key names behave, by
 * making windows, feeding synthetic keys and comparing what the windows received. Keys fed with
 * PressKey, ReleaseKey, TypeKey or TypeText wait in the thread's queue, so a test has to pump
 * before it reads results. The recorder notes messages for the focus tests, while KeyboardTest
 * keeps its own lists of messages and lParams.
 */
#include "tests/user/Recorder.h"

#include "platform/user/AcceleratorApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using usertest::Entry;
using usertest::Recorder;

namespace {

const std::set<UINT> kFocusMessages{WM_SETFOCUS, WM_KILLFOCUS, WM_NCACTIVATE, WM_ACTIVATE};

// Records which window each focus message named as the other one.
struct Named {
    HWND hwnd;
    UINT message;
    HWND other;
    bool operator==(const Named&) const = default;
};

} // namespace

TEST(FocusTest, FocusMovesWithKillBeforeSetAndNamesTheOther) {
    std::vector<Named> seen; // outlives the windows, which are told of focus leaving them
    Recorder recorder({});
    const auto note = [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        // For both messages wParam holds the other window: the one gaining focus for WM_KILLFOCUS,
        // the one losing it for WM_SETFOCUS.
        seen.push_back({h, m, reinterpret_cast<HWND>(w)});
        return DefWindowProcW(h, m, w, l);
    };
    recorder.On(WM_SETFOCUS, note);
    recorder.On(WM_KILLFOCUS, note);
    const HWND top = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND a = recorder.Create(WS_CHILD | WS_VISIBLE, top, 1);
    const HWND b = recorder.Create(WS_CHILD | WS_VISIBLE, top, 2);

    EXPECT_EQ(GetActiveWindow(), top); // shown with activation, which gave it the focus
    EXPECT_EQ(SetFocus(a), top);
    EXPECT_EQ(GetFocus(), a);
    seen.clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(seen, (std::vector<Named>{{a, WM_KILLFOCUS, b}, {b, WM_SETFOCUS, a}}));

    EnableWindow(a, FALSE);
    // A disabled window cannot take the focus: the call returns null and b keeps it.
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), b);
}

TEST(FocusTest, FocusAndActivationLeaveADestroyedWindow) {
    Recorder recorder(kFocusMessages);
    const HWND first = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND second = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = recorder.Create(WS_CHILD | WS_VISIBLE, second, 1);
    SetFocus(child);
    ASSERT_EQ(GetActiveWindow(), second);

    DestroyWindow(child);
    // The focus does not fall back to the parent when a focused child goes, though the parent
    // stays active.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), second);

    recorder.Take();
    DestroyWindow(second);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first); // its WM_ACTIVATE went to DefWindowProcW
    EXPECT_EQ(GetForegroundWindow(), first);

    // No other visible window is left to take over, so both activation and focus end up null.
    ShowWindow(first, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST(FocusTest, ActivationDeactivatesTheOldWindowFirst) {
    Recorder recorder(kFocusMessages);
    const HWND first = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND second = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Creating second made it active, so first is activated again and the messages of that are
    // thrown away, to start from a known state.
    SetActiveWindow(first);
    recorder.Take();

    EXPECT_EQ(SetActiveWindow(second), first);
    // Both windows hear of the activation change before the focus moves. The focus pair comes last
    // because it follows from second handling its WM_ACTIVATE.
    EXPECT_EQ(recorder.Take(), (std::vector<Entry>{{first, WM_NCACTIVATE},
                                                   {first, WM_ACTIVATE},
                                                   {second, WM_NCACTIVATE},
                                                   {second, WM_ACTIVATE},
                                                   {first, WM_KILLFOCUS},
                                                   {second, WM_SETFOCUS}}));
    EXPECT_EQ(GetFocus(), second);
    EXPECT_TRUE(SetForegroundWindow(first));
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetForegroundWindow(), first);
}

namespace {

using platform::user::input::PressKey;
using platform::user::input::PumpUntilIdle;
using platform::user::input::ReleaseKey;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// A focused window that keeps what its key messages carried.
class KeyboardTest : public ::testing::Test {
protected:
    struct Seen {
        UINT message;
        WPARAM wParam;
        bool operator==(const Seen&) const = default;
    };

    void SetUp() override {
        // The thread's key state outlives a test, and a key's low bit flips with each press: a test
        // that pressed Shift once left it toggled for the next, which read its toggle bit.
        BYTE none[256]{};
        ASSERT_TRUE(SetKeyboardState(none));
        // Each message adds one entry to seen and one to lParams, so the same index in both means
        // the same message. Returning 0 without DefWindowProcW keeps Alt and other system keys
        // from having default effects.
        const auto note = [this](HWND, UINT m, WPARAM w, LPARAM l) {
            seen.push_back({m, w});
            lParams.push_back(l);
            return 0;
        };
        for (UINT m : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_COMMAND}) {
            recorder.On(m, note);
        }
        window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetFocus(window);
    }

    // Joins the WM_CHAR messages only, so a letter typed with Alt, which comes as WM_SYSCHAR, is
    // left out.
    std::wstring Typed() const {
        std::wstring text;
        for (const Seen& s : seen) {
            if (s.message == WM_CHAR) {
                text += static_cast<wchar_t>(s.wParam);
            }
        }
        return text;
    }

    // Both lists are declared before recorder and so destroyed after it, which keeps them valid
    // for handlers that run while it goes away.
    std::vector<Seen> seen;
    std::vector<LPARAM> lParams;
    Recorder recorder{{}};
    HWND window = nullptr;
};

} // namespace

TEST_F(KeyboardTest, TranslateMessageTypesWhatTheShiftStateMakes) {
    TypeText(L"Hi, 5% [x]\t\r\u00E9");
    TypeKey(VK_ESCAPE);
    TypeKey(VK_BACK);
    PumpUntilIdle();
    EXPECT_EQ(Typed(), L"Hi, 5% [x]\t\r\u00E9\x1B\x08"); // é has no key: it comes as WM_CHAR alone

    seen.clear();
    // Caps Lock turns the plain a into A, and Shift with B then gives b.
    TypeKey(VK_CAPITAL);
    TypeText(L"a");
    PressKey(VK_SHIFT);
    TypeKey('B');
    ReleaseKey(VK_SHIFT);
    PumpUntilIdle();
    EXPECT_EQ(Typed(), L"Ab"); // Shift undoes Caps Lock for letters
    // The second press turns Caps Lock off again, and the pump is needed for the key state to take
    // it in.
    TypeKey(VK_CAPITAL);
    PumpUntilIdle();
}

TEST_F(KeyboardTest, KeyMessagesCarryScanRepeatAndTransitionBits) {
    // All typed before any is handled: each WM_CHAR still comes right after its key.
    PressKey('A');
    PressKey('A');
    ReleaseKey('A');
    PressKey(VK_MENU);
    TypeKey('F');
    ReleaseKey(VK_MENU);
    PumpUntilIdle();

    EXPECT_EQ(seen, (std::vector<Seen>{{WM_KEYDOWN, 'A'},
                                       {WM_CHAR, 'a'},
                                       {WM_KEYDOWN, 'A'},
                                       {WM_CHAR, 'a'},
                                       {WM_KEYUP, 'A'},
                                       {WM_SYSKEYDOWN, VK_MENU},
                                       {WM_SYSKEYDOWN, 'F'},
                                       {WM_SYSCHAR, 'f'},
                                       {WM_SYSKEYUP, 'F'},
                                       {WM_SYSKEYUP, VK_MENU}}));
    // The indexes below count the WM_CHAR entries too: 0 and 2 are the two presses of A, 4 its
    // release and 6 the press of F. A differing size would make them meaningless, so the test
    // stops here.
    ASSERT_EQ(lParams.size(), seen.size());
    // The low 16 bits hold the repeat count and bits 16 to 23 the scan code, here 0x1E. Bit 29
    // means Alt is held, bit 30 that the key was already down and bit 31 that it is being
    // released, so 0xC01E0001 has both top bits set.
    EXPECT_EQ(lParams[0], 0x001E0001);                      // scan code of A, one repeat
    EXPECT_EQ(lParams[2], 0x401E0001);                      // it was down already
    EXPECT_EQ(lParams[4], static_cast<LPARAM>(0xC01E0001)); // going up
    EXPECT_EQ(lParams[6], 0x20210001);                      // Alt held
}

TEST_F(KeyboardTest, KeyStateFollowsRetrievedMessagesNotTheKeyboard) {
    PressKey(VK_SHIFT);
    // The press is still in the queue, so GetKeyState does not know of it, while GetAsyncKeyState
    // sees it at once.
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);

    SHORT duringKey = 0;
    recorder.On(WM_KEYDOWN, [&](HWND, UINT, WPARAM, LPARAM) {
        // Read inside the handler, when the Shift press has just been retrieved.
        duringKey = GetKeyState(VK_SHIFT);
        return 0;
    });
    PumpUntilIdle();
    EXPECT_EQ(duringKey & 0x8000, 0x8000);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1); // one press toggles

    ReleaseKey(VK_SHIFT);
    PumpUntilIdle();
    // The whole value is compared: the down bit is clear again and only the toggle bit from the
    // single press remains.
    EXPECT_EQ(GetKeyState(VK_SHIFT), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);

    BYTE keys[256]{};
    // The high bit of the byte means down, and GetKeyState reports it as 0x8000.
    keys[VK_CONTROL] = 0x80;
    EXPECT_TRUE(SetKeyboardState(keys));
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0x8000);
    BYTE back[256];
    EXPECT_TRUE(GetKeyboardState(back));
    EXPECT_EQ(back[VK_CONTROL], 0x80);
    // SetKeyboardState replaces the whole table, so the toggle left by Shift is gone as well.
    EXPECT_EQ(back[VK_SHIFT], 0);
}

TEST_F(KeyboardTest, AcceleratorsSendCommandsForExactModifiers) {
    // Entries with FVIRTKEY match a key press and its exact modifiers. The last has no such flag
    // and matches the character, so it can only fire on the WM_CHAR that TranslateMessage makes.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'O', 100}, {FVIRTKEY, VK_F1 + 4, 101}, {0, L'?', 102}};
    const HACCEL table = CreateAcceleratorTableW(entries, 3);
    std::vector<WPARAM> commands;
    recorder.On(WM_COMMAND, [&](HWND, UINT, WPARAM w, LPARAM) {
        commands.push_back(w);
        return 0;
    });
    const auto pump = [&] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message that became a command is neither translated nor dispatched; otherwise
            // Ctrl+O would also type its control character.
            if (!TranslateAcceleratorW(window, table, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    };

    PressKey(VK_CONTROL);
    TypeKey('O');
    ReleaseKey(VK_CONTROL);
    TypeKey(VK_F1 + 4);
    TypeKey('O'); // no Ctrl: no command
    PressKey(VK_CONTROL);
    PressKey(VK_SHIFT);
    TypeKey('O'); // Shift too many
    ReleaseKey(VK_SHIFT);
    ReleaseKey(VK_CONTROL);
    TypeText(L"?");
    pump();
    // The high word 1 marks a command that came from an accelerator, so the first is 100 + 65536 =
    // 65636.
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(100, 1), MAKEWPARAM(101, 1), MAKEWPARAM(102, 1)}));
    // O is the 15th letter, hence 0x0F. The question mark is absent because its WM_CHAR became
    // command 102.
    EXPECT_EQ(Typed(), L"o\x0F"); // the plain O, and Ctrl+Shift+O as a control character

    MSG msg{window, WM_KEYDOWN, 'O', 0, 0, {}};
    DestroyAcceleratorTable(table);
    EXPECT_FALSE(TranslateAcceleratorW(window, table, &msg));
}

TEST(KeyNameTest, NamesFollowTheScanCodeAndTheExtendedBit) {
    const auto name = [](UINT vk, bool extended) {
        wchar_t text[50] = L"?";
        // Builds the lParam of a key message: scan code from bit 16 up, extended flag in bit 24.
        // Page Up has scan code 0x49, which gives 0x01490000 when extended and 0x00490000 for the
        // same code on the number pad.
        const auto lParam =
            static_cast<LONG>((MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16) | (extended ? 1u << 24 : 0u));
        GetKeyNameTextW(lParam, text, 50);
        return std::wstring(text);
    };
    const struct {
        UINT vk;
        bool extended;
        const wchar_t* name;
    } cases[] = {
        {VK_PRIOR, true, L"Page Up"},
        {VK_PRIOR, false, L"Num 9"},
        {VK_DELETE, true, L"Delete"},
        {VK_CONTROL, false, L"Ctrl"},
        {VK_CONTROL, true, L"Right Ctrl"},
        {VK_F1 + 4, false, L"F5"},
        {VK_F12, false, L"F12"},
        {'A', false, L"A"},
        {'7', false, L"7"},
        {VK_OEM_1, false, L";"},
        {VK_SPACE, false, L"Space"},
        {VK_ESCAPE, false, L"Esc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name(c.vk, c.extended), c.name) << "key " << c.vk;
    }
    // Room for four characters and the terminator: "Page Down" is cut to "Page", and the returned
    // 4 leaves out the terminator.
    wchar_t shortBuffer[5];
    EXPECT_EQ(GetKeyNameTextW(static_cast<LONG>(MapVirtualKeyW(VK_NEXT, MAPVK_VK_TO_VSC) << 16 | 1 << 24),
                              shortBuffer, 5),
              4);
    EXPECT_STREQ(shortBuffer, L"Page");
    EXPECT_EQ(GetKeyNameTextW(0, shortBuffer, 5), 0) << "no key has scan code 0";
    // Failure also empties the buffer, which still held "Page".
    EXPECT_STREQ(shortBuffer, L"");
}
