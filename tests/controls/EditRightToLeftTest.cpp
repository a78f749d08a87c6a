// The single-line edit with Hebrew and mixed text: the caret, the mouse and the selection go by
// where the letters stand on screen, which for right-to-left text is not where the widths of the
// text's beginnings would put them. The arrow keys move through the text in its own order.

#include "tests/controls/BasicControlFixture.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Text.h"
#include "platform/user/InputDriver.h"

#include <filesystem>
#include <string>
#include <vector>

namespace controlstest {
namespace {

using platform::user::input::Click;
using platform::user::input::PressKey;
using platform::user::input::PumpUntilIdle;
using platform::user::input::ReleaseKey;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

constexpr const wchar_t* kShalom = L"\u05E9\u05DC\u05D5\u05DD";
constexpr const wchar_t* kMixed = L"abc \u05E9\u05DC\u05D5\u05DD";

class EditRightToLeftTest : public BasicControlFixture {
protected:
    void MakeEdit(DWORD style) {
        m_edit = Make(L"Edit", L"", style | ES_AUTOHSCROLL | WS_BORDER, {10, 10, 250, 34}, 8);
        SetFocus(m_edit);
        PumpUntilIdle();
    }
    // The text's extent in the edit's font, as the text layer lays it out alone.
    SIZE Extent(const std::wstring& text) const {
        HDC dc = GetDC(m_edit);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(m_edit, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(m_edit, dc);
        return size;
    }
    int Width(const std::wstring& text) const { return Extent(text).cx; }
    int CaretX() const {
        POINT caret{};
        GetCaretPos(&caret);
        return caret.x;
    }
    void Key(BYTE key, bool shift = false) const {
        if (shift) {
            PressKey(VK_SHIFT);
        }
        TypeKey(key);
        if (shift) {
            ReleaseKey(VK_SHIFT);
        }
        PumpUntilIdle();
    }
    std::pair<DWORD, DWORD> Sel() const {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // Where the caret before the character stands, in client coordinates.
    int PosOf(int index) const { return LOWORD(SendMessageW(m_edit, EM_POSFROMCHAR, index, 0)); }
    static bool Highlighted(COLORREF c) { return c == GetSysColor(COLOR_HIGHLIGHT); }
    static int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

    HWND m_edit = nullptr;
};

TEST_F(EditRightToLeftTest, TypedHebrewPutsTheCaretLeftOfEachNewLetter) {
    MakeEdit(ES_RIGHT);
    const std::wstring word = kShalom;
    int previous = CaretX();
    RECT client;
    GetClientRect(m_edit, &client);
    for (std::size_t i = 0; i < word.size(); ++i) {
        TypeText(word.substr(i, 1).c_str());
        PumpUntilIdle();
        const int x = CaretX();
        EXPECT_LT(x, previous) << "after letter " << i;
        // The text ends at the caret: its letters are all to the right of it.
        EXPECT_EQ(DarkPixels(m_edit, {client.left, client.top, x, client.bottom}), 0) << "after letter " << i;
        EXPECT_GT(DarkPixels(m_edit, {x + 1, client.top, client.right, client.bottom}), 0);
        previous = x;
    }
}

TEST_F(EditRightToLeftTest, AClickOnAHebrewWordsEndsPutsTheCaretAtTheTextsEnds) {
    MakeEdit(0);
    TypeText(kShalom);
    PumpUntilIdle();
    // The caret before the first letter stands at the word's right end.
    const int left = PosOf(0) - Width(kShalom);
    const int right = left + Width(kShalom);
    struct Case {
        int x;
        DWORD caret;
    };
    // The leftmost glyph is the last letter: its left part is after it, the text's end, and its
    // right part before it. The rightmost glyph is the first letter.
    const Case cases[] = {{left + 1, 4}, {right - 1, 0}, {left + Width(L"\u05DD") - 1, 3}};
    for (const Case& c : cases) {
        Click(ScreenPoint(m_edit, c.x, 8));
        PumpUntilIdle();
        EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{c.caret, c.caret})) << "click at " << c.x;
    }
}

TEST_F(EditRightToLeftTest, ArrowsWalkMixedTextInReadingOrder) {
    MakeEdit(0);
    TypeText(kMixed);
    PumpUntilIdle();
    Key(VK_HOME);
    const int origin = CaretX();
    const int latin = Width(L"abc ");
    const int hebrew = Width(kShalom);
    // The Hebrew word's caret positions stand at its letters' right edges, its first letter
    // rightmost; after its last letter the caret is at the word's left, where the space ends.
    const int expected[] = {
        origin,
        origin + Width(L"a"),
        origin + Width(L"ab"),
        origin + Width(L"abc"),
        origin + latin + hebrew,
        origin + latin + hebrew - Width(L"\u05E9"),
        origin + latin + hebrew - Width(L"\u05E9\u05DC"),
        origin + latin + hebrew - Width(L"\u05E9\u05DC\u05D5"),
        origin + latin,
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{i, i}));
        EXPECT_EQ(CaretX(), expected[i]) << "at " << i;
        Key(VK_RIGHT);
    }
    Key(VK_END);
    EXPECT_EQ(CaretX(), expected[8]);
}

TEST_F(EditRightToLeftTest, SelectionsCoverTheSelectedLettersWhereTheyStand) {
    MakeEdit(0);
    TypeText(kMixed);
    PumpUntilIdle();
    const int origin = PosOf(0);
    const int latin = Width(L"abc ");
    const int hebrewRight = origin + latin + Width(kShalom);
    struct Case {
        DWORD from, to;
        std::vector<std::pair<int, int>> bands; // left and right, in client coordinates
    };
    const Case cases[] = {
        {4, 8, {{origin + latin, hebrewRight}}},
        {4, 6, {{hebrewRight - Width(L"\u05E9\u05DC"), hebrewRight}}},
        {2, 5, {{origin + Width(L"ab"), origin + latin}, {hebrewRight - Width(L"\u05E9"), hebrewRight}}},
    };
    const int top = 1; // the text's top row in the client area
    RECT client;
    GetClientRect(m_edit, &client);
    for (const Case& c : cases) {
        SendMessageW(m_edit, EM_SETSEL, c.from, c.to);
        UpdateWindow(m_edit);
        // The caret's line, drawn inverted over the glyphs, is no part of the selection.
        HideCaret(m_edit);
        for (int x = client.left; x < client.right; ++x) {
            bool inside = false;
            for (const auto& [left, right] : c.bands) {
                inside = inside || (x >= left && x < right);
            }
            EXPECT_EQ(Highlighted(PixelOf(m_edit, x, top)), inside)
                << "x " << x << " of " << c.from << "-" << c.to;
        }
        // The selected letters show in the highlight's text colour: nothing in the bands is as
        // dark as unselected ink on the highlight, and the letters' ink is there.
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        for (const auto& [left, right] : c.bands) {
            int ink = 0;
            for (int y = top; y < top + Extent(L"a").cy; ++y) {
                for (int x = left; x < right; ++x) {
                    const COLORREF p = PixelOf(m_edit, x, y);
                    EXPECT_GE(Brightness(p), Brightness(highlight))
                        << x << "," << y << " of " << c.from << "-" << c.to;
                    ink += p != highlight ? 1 : 0;
                }
            }
            EXPECT_GT(ink, 0) << c.from << "-" << c.to;
        }
        ShowCaret(m_edit);
    }
}

TEST_F(EditRightToLeftTest, PictureOfAHebrewNameWithACaretAndASelection) {
    MakeEdit(0);
    TypeText(L"\u05E9\u05DC\u05D5\u05DD.txt");
    PumpUntilIdle();
    // Selects the middle letters with the keys, from the caret after the first letter.
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT, true);
    Key(VK_RIGHT, true);
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{1, 3}));
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    ASSERT_TRUE(platform::display::SaveWindowPng(Parent(), (build / "edit-hebrew.png").string(), &error))
        << error;
}

} // namespace
} // namespace controlstest
