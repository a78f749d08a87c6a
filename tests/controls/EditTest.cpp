// The single-line edit control: typing, keys and the mouse on the selection, the clipboard and
// undo, the limits and the styles that refuse or hide characters, and the order of what it tells.

#include "tests/controls/BasicControlFixture.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/user/Clipboard.h"
#include "platform/user/InputDriver.h"

#include <string>

namespace controlstest {
namespace {

using platform::user::input::Click;
using platform::user::input::DoubleClick;
using platform::user::input::Drag;
using platform::user::input::PressKey;
using platform::user::input::PumpUntilIdle;
using platform::user::input::ReleaseKey;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// Holds the edit under test in m_edit and gives the tests a way to drive it and read it back.
// MakeEdit creates and focuses the control, Type and Chord feed it input, and Text, Sel and Codes
// read the text, the selection and the notifications recorded by the base fixture. Type and Chord
// pump until idle before they return, so an expectation that follows sees the input already
// handled.
class EditTest : public BasicControlFixture {
protected:
    HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, RECT r = {10, 10, 210, 30}) {
        m_edit = Make(L"Edit", L"", style | WS_BORDER, r, 8);
        SetFocus(m_edit);
        PumpUntilIdle();
        // Taking the focus makes the control send EN_SETFOCUS. Clearing after the pump drops it,
        // so Codes starts with what the test itself causes.
        ClearCommands();
        return m_edit;
    }
    std::wstring Text() const {
        wchar_t buffer[256]{};
        GetWindowTextW(m_edit, buffer, 256);
        return buffer;
    }
    // The pointer form of EM_GETSEL gives full 32-bit positions, where the return value packs them
    // into 16 bits each. The end is exclusive, and equal values mean a bare caret. Which end the
    // caret is at does not show.
    std::pair<DWORD, DWORD> Sel() const {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // Presses the held keys in list order, types the key while they are down, then releases them.
    // An empty list types the key alone.
    void Chord(std::initializer_list<BYTE> held, BYTE key) const {
        for (BYTE k : held) {
            PressKey(k);
        }
        TypeKey(key);
        for (BYTE k : held) {
            ReleaseKey(k);
        }
        PumpUntilIdle();
    }
    void Type(const wchar_t* text) const {
        TypeText(text);
        PumpUntilIdle();
    }
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Command& c : Commands()) {
            codes.push_back(c.code);
        }
        return codes;
    }

    // Each MakeEdit overwrites this without destroying the earlier window, so a test that makes
    // several edits in a row destroys them itself.
    HWND m_edit = nullptr;
};

TEST_F(EditTest, KeysMoveAndExtendTheSelection) {
    MakeEdit();
    Type(L"one two three");
    struct Step {
        // An initializer_list does not own its elements. They live as long as the steps array
        // because it is initialized in place; a Step copied somewhere that outlives the array
        // would dangle.
        std::initializer_list<BYTE> held;
        BYTE key;
        std::pair<DWORD, DWORD> sel;
    };
    // Each step starts from the selection the one before left, so the order matters. The words
    // start at 0, 4 and 8 and the text ends at 13. Ctrl+Shift+Right extends 4 to 8, Shift+Left
    // pulls the moving end back to 7 while 4 stays fixed, and plain Right collapses to the right
    // end, 7. Ctrl+Left then runs from the caret at 13 to 8.
    const Step steps[] = {
        {{}, VK_HOME, {0, 0}},
        {{VK_CONTROL}, VK_RIGHT, {4, 4}},
        {{VK_CONTROL, VK_SHIFT}, VK_RIGHT, {4, 8}},
        {{VK_SHIFT}, VK_LEFT, {4, 7}},
        {{}, VK_RIGHT, {7, 7}},
        {{VK_SHIFT}, VK_END, {7, 13}},
        {{VK_CONTROL}, VK_LEFT, {8, 8}},
        {{VK_SHIFT}, VK_HOME, {0, 8}},
    };
    for (const Step& s : steps) {
        Chord(s.held, s.key);
        EXPECT_EQ(Sel(), s.sel) << "key " << int(s.key);
    }
    // The last step left 0 to 8 selected, so X replaces "one two " and the caret stands at 1.
    // Backspace then takes the X and Delete the t after it.
    Type(L"X");
    EXPECT_EQ(Text(), L"Xthree");
    TypeKey(VK_BACK);
    TypeKey(VK_DELETE);
    PumpUntilIdle();
    EXPECT_EQ(Text(), L"hree");
}

TEST_F(EditTest, ClipboardAndUndoWorkThroughTheirMessagesAndShortcuts) {
    MakeEdit();
    Type(L"alpha beta");
    SendMessageW(m_edit, EM_SETSEL, 0, 5);
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(Text(), L" beta");
    // The cut leaves the caret at 0, so without End the paste would just restore "alpha beta".
    Chord({}, VK_END);
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(Text(), L" betaalpha");
    EXPECT_TRUE(SendMessageW(m_edit, EM_CANUNDO, 0, 0));
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(Text(), L" beta");
    SendMessageW(m_edit, WM_UNDO, 0, 0);
    EXPECT_EQ(Text(), L" betaalpha") << "a second undo undoes the undo";
    Chord({VK_CONTROL}, 'A');
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{0, 10}));
    // Positions 1 to 5 of " betaalpha" are "beta". WM_CLEAR deletes them without touching the
    // clipboard, leaving " alpha", and the paste at 0 puts the copied word in front.
    SendMessageW(m_edit, EM_SETSEL, 1, 5);
    SendMessageW(m_edit, WM_COPY, 0, 0);
    SendMessageW(m_edit, WM_CLEAR, 0, 0);
    SendMessageW(m_edit, EM_SETSEL, 0, 0);
    SendMessageW(m_edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), L"beta alpha");
    SendMessageW(m_edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessageW(m_edit, EM_CANUNDO, 0, 0));

    SendMessageW(m_edit, EM_SETREADONLY, TRUE, 0);
    Type(L"zz");
    SendMessageW(m_edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(), L"beta alpha") << "read-only";
}

TEST_F(EditTest, StylesAndLimitsRefuseCharacters) {
    // A limit of 0 leaves the control's default in place. A null text means the result depends on
    // the font, so it is checked by measure instead.
    struct Case {
        DWORD style;
        int limit;
        const wchar_t* typed;
        const wchar_t* text;
        bool maxText;
        int beeps; // a refused non-digit beeps
    };
    const Case cases[] = {
        {ES_AUTOHSCROLL, 0, L"abc", L"abc", false, 0},
        {ES_AUTOHSCROLL, 4, L"abcdef", L"abcd", true, 0},
        {ES_AUTOHSCROLL | ES_NUMBER, 0, L"1a2-3", L"123", false, 2},
        {ES_AUTOHSCROLL | ES_UPPERCASE, 0, L"MiXed", L"MIXED", false, 0},
        {ES_AUTOHSCROLL | ES_LOWERCASE, 0, L"MiXed", L"mixed", false, 0},
        // Without scrolling the box is full after a handful of characters.
        {0, 0, L"wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww", nullptr, true, 0},
    };
    // The cast to a reference throws std::bad_cast when the current display is not the headless
    // one, which is needed here for its beep count.
    auto& display = dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
    for (const Case& c : cases) {
        // The count runs on across cases, so each case compares the difference.
        const int beepsBefore = display.Beeps();
        MakeEdit(c.style, {10, 10, 110, 30});
        if (c.limit != 0) {
            SendMessageW(m_edit, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
            EXPECT_EQ(SendMessageW(m_edit, EM_GETLIMITTEXT, 0, 0), c.limit);
        }
        Type(c.typed);
        if (c.text != nullptr) {
            EXPECT_EQ(Text(), c.text) << c.typed;
        } else {
            // How many characters fit depends on the font, so the test asks that some were refused
            // and that the last one kept starts within the box's 100 pixels. The x coordinate is a
            // signed 16-bit value, hence the cast to short.
            EXPECT_LT(Text().size(), std::wstring(c.typed).size());
            const LRESULT last = SendMessageW(m_edit, EM_POSFROMCHAR, Text().size() - 1, 0);
            EXPECT_LT(static_cast<short>(LOWORD(last)), 100);
        }
        const auto codes = Codes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT) > 0, c.maxText) << c.typed;
        EXPECT_EQ(display.Beeps() - beepsBefore, c.beeps) << c.typed;
        DestroyWindow(m_edit);
    }
}

TEST_F(EditTest, PasswordsShowTheMaskAndDoNotCopy) {
    MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD);
    EXPECT_EQ(SendMessageW(m_edit, EM_GETPASSWORDCHAR, 0, 0), L'*');
    Type(L"secret");
    EXPECT_EQ(Text(), L"secret");
    // Text left on the clipboard by an earlier copy would make the format available and hide
    // whether this WM_COPY put anything there.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    // 0 to -1 selects the whole text. With nothing selected, the copy would have nothing to take
    // and the check would prove nothing.
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
    SendMessageW(m_edit, WM_COPY, 0, 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Every masked character is as wide as the next.
    const LRESULT second = SendMessageW(m_edit, EM_POSFROMCHAR, 2, 0);
    const LRESULT first = SendMessageW(m_edit, EM_POSFROMCHAR, 1, 0);
    const LRESULT zero = SendMessageW(m_edit, EM_POSFROMCHAR, 0, 0);
    EXPECT_EQ(LOWORD(second) - LOWORD(first), LOWORD(first) - LOWORD(zero));
}

TEST_F(EditTest, TellsUpdateBeforeChangeAndTheFocusAround) {
    // Created without MakeEdit, which would clear the EN_SETFOCUS expected first in the list
    // below.
    m_edit = Make(L"Edit", L"", ES_AUTOHSCROLL, {10, 10, 210, 30}, 8);
    SetFocus(m_edit);
    Type(L"ab");
    SendMessageW(m_edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"cd"));
    SetWindowTextW(m_edit, L"new");
    EXPECT_FALSE(SendMessageW(m_edit, EM_GETMODIFY, 0, 0)) << "setting the text is not the user's change";
    SetFocus(Parent());
    PumpUntilIdle();
    // Four changes give four pairs: one each for the typed a and b, one for EM_REPLACESEL and one
    // for SetWindowTextW.
    EXPECT_EQ(Codes(), (std::vector<UINT>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                          EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
    EXPECT_EQ(SendMessageW(m_edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, MousePlacesTheCaretDragsASelectionAndDoubleClickTakesAWord) {
    MakeEdit();
    Type(L"first second");
    // Asks the control where a character starts and turns that into a screen point 5 pixels down,
    // so the test holds for any font width.
    const auto at = [&](int index) {
        const LRESULT pos = SendMessageW(m_edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
        return ScreenPoint(m_edit, static_cast<short>(LOWORD(pos)), 5);
    };
    Click(at(3));
    PumpUntilIdle();
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{3, 3}));
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, static_cast<short>(LOWORD(SendMessageW(m_edit, EM_POSFROMCHAR, 3, 0))));
    Drag(at(1), at(8));
    PumpUntilIdle();
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{1, 8}));
    EXPECT_EQ(GetCapture(), nullptr);
    // Index 8 lies inside "second", which spans 6 to 12. The word replaces the dragged selection
    // rather than extending it.
    DoubleClick(at(8));
    PumpUntilIdle();
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{6, 12}));
}

TEST_F(EditTest, AutoScrollKeepsTheCaretInsideTheBox) {
    MakeEdit(ES_AUTOHSCROLL, {10, 10, 60, 30});
    // Far wider than the 50-pixel box, so the caret at the end stays visible if the text scrolls
    // left. Home has to scroll it back for the caret to reach 0.
    Type(L"a rather long line that cannot fit");
    POINT caret{};
    GetCaretPos(&caret);
    RECT client;
    GetClientRect(m_edit, &client);
    EXPECT_GT(caret.x, 0);
    EXPECT_LT(caret.x, client.right);
    Chord({}, VK_HOME);
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 0);
}

} // namespace
} // namespace controlstest
