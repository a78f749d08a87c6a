// The single-line edit with Hebrew and mixed text: the caret, the mouse and the selection go by
// where the letters stand on screen, which for right-to-left text is not where the widths of the
// text's beginnings would put them. The arrow keys move through the text in its own order.

#include "tests/controls/BasicControlFixture.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Text.h"
#include "platform/user/InputDriver.h"

#include <filesystem>
#include <functional>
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
    void MakeEdit(DWORD style, DWORD exStyle = 0, RECT r = {10, 10, 250, 34}) {
        m_edit = CreateWindowExW(exStyle, L"Edit", L"",
                                 WS_CHILD | WS_VISIBLE | style | ES_AUTOHSCROLL | WS_BORDER, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, Parent(), nullptr, nullptr, nullptr);
        ASSERT_NE(m_edit, nullptr);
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
    // The key, with Shift or Ctrl held around it when `held` names one.
    void Key(BYTE key, BYTE held = 0) const {
        if (held != 0) {
            PressKey(held);
        }
        TypeKey(key);
        if (held != 0) {
            ReleaseKey(held);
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

// The line as a box lays it out: its two ends in client coordinates and the widths of pieces of
// its text in the box's font, as the text layer measures them alone.
struct Line {
    int left;
    int right;
    std::function<int(const std::wstring&)> width;
};
using Place = int (*)(const Line&);

// A key (with Shift or Ctrl held when `held` names one), or a click where `click` says when the
// key is 0; then the selection and where the caret stands.
struct Step {
    BYTE key;
    BYTE held;
    Place click;
    std::pair<DWORD, DWORD> sel;
    Place caret;
};

struct ReadingCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    const wchar_t* text;
    std::vector<Step> steps;
    std::vector<std::pair<Place, Place>> ink; // the stretches of the line that letters stand in
};

constexpr const wchar_t* kSalam = L"\u0633\u0644\u0627\u0645";

const ReadingCase kReadingCases[] = {
    {"Latin, left to right",
     0,
     0,
     L"abcd",
     {{VK_HOME, 0, nullptr, {0, 0}, [](const Line& l) { return l.left; }},
      {VK_RIGHT, 0, nullptr, {1, 1}, [](const Line& l) { return l.left + l.width(L"a"); }},
      {0,
       0,
       [](const Line& l) { return l.left + l.width(L"ab") + 1; },
       {2, 2},
       [](const Line& l) { return l.left + l.width(L"ab"); }},
      {VK_END, 0, nullptr, {4, 4}, [](const Line& l) { return l.right; }}},
     {{[](const Line& l) { return l.left; }, [](const Line& l) { return l.right; }}}},
    // Home is at the right, where the first letter stands, and Left reads on.
    {"Hebrew, right to left",
     ES_RIGHT,
     WS_EX_RTLREADING,
     kShalom,
     {{VK_HOME, 0, nullptr, {0, 0}, [](const Line& l) { return l.right; }},
      {VK_LEFT, 0, nullptr, {1, 1}, [](const Line& l) { return l.right - l.width(L"\u05E9"); }},
      {VK_LEFT, VK_SHIFT, nullptr, {1, 2}, [](const Line& l) { return l.right - l.width(L"\u05E9\u05DC"); }},
      {VK_RIGHT, 0, nullptr, {1, 1}, [](const Line& l) { return l.right - l.width(L"\u05E9"); }},
      {VK_RIGHT, 0, nullptr, {0, 0}, [](const Line& l) { return l.right; }},
      {0,
       0,
       [](const Line& l) { return l.right - l.width(L"\u05E9\u05DC\u05D5") - 1; },
       {3, 3},
       [](const Line& l) { return l.right - l.width(L"\u05E9\u05DC\u05D5"); }},
      {VK_END, 0, nullptr, {4, 4}, [](const Line& l) { return l.left; }}},
     {{[](const Line& l) { return l.left; }, [](const Line& l) { return l.right; }}}},
    // The Latin word read last stands at the left; the caret after it ends the line's text.
    {"Hebrew then Latin, right to left",
     0,
     WS_EX_RIGHT | WS_EX_RTLREADING,
     L"\u05E9\u05DC\u05D5\u05DD abc",
     {{VK_HOME, 0, nullptr, {0, 0}, [](const Line& l) { return l.right; }},
      {VK_LEFT, 0, nullptr, {1, 1}, [](const Line& l) { return l.right - l.width(L"\u05E9"); }},
      {VK_LEFT, VK_CONTROL, nullptr, {5, 5}, [](const Line& l) { return l.left; }},
      {VK_RIGHT, VK_CONTROL, nullptr, {0, 0}, [](const Line& l) { return l.right; }},
      {0,
       0,
       [](const Line& l) { return l.left + l.width(L"a") + 1; },
       {6, 6},
       [](const Line& l) { return l.left + l.width(L"a"); }},
      {VK_LEFT, VK_SHIFT, nullptr, {6, 7}, [](const Line& l) { return l.left + l.width(L"ab"); }},
      {VK_END, 0, nullptr, {8, 8}, [](const Line& l) { return l.left + l.width(L"abc"); }}},
     {{[](const Line& l) { return l.left; }, [](const Line& l) { return l.left + l.width(L"abc"); }},
      {[](const Line& l) { return l.right - l.width(kShalom); }, [](const Line& l) { return l.right; }}}},
    // The Latin word read first stands at the right, turned neither way; Left reads on through it.
    {"Latin then Hebrew, right to left",
     ES_RIGHT,
     WS_EX_RTLREADING,
     kMixed,
     {{VK_HOME, 0, nullptr, {0, 0}, [](const Line& l) { return l.right - l.width(L"abc"); }},
      {VK_LEFT, 0, nullptr, {1, 1}, [](const Line& l) { return l.right - l.width(L"abc") + l.width(L"a"); }},
      {0,
       0,
       [](const Line& l) { return l.left + l.width(kShalom) - 1; },
       {4, 4},
       [](const Line& l) { return l.left + l.width(kShalom); }},
      {VK_END, 0, nullptr, {8, 8}, [](const Line& l) { return l.left; }}},
     {{[](const Line& l) { return l.left; }, [](const Line& l) { return l.left + l.width(kShalom); }},
      {[](const Line& l) { return l.right - l.width(L"abc"); }, [](const Line& l) { return l.right; }}}},
    // A left-to-right box keeps its order whatever letter comes first.
    {"Hebrew then Latin, left to right",
     0,
     0,
     L"\u05E9\u05DC\u05D5\u05DD abc",
     {{VK_HOME, 0, nullptr, {0, 0}, [](const Line& l) { return l.left + l.width(kShalom); }},
      {VK_RIGHT,
       0,
       nullptr,
       {1, 1},
       [](const Line& l) { return l.left + l.width(kShalom) - l.width(L"\u05E9"); }},
      {0,
       0,
       [](const Line& l) { return l.left + l.width(L"\u05DD") - 1; },
       {3, 3},
       [](const Line& l) { return l.left + l.width(L"\u05DD"); }},
      {VK_END, 0, nullptr, {8, 8}, [](const Line& l) { return l.right; }}},
     {{[](const Line& l) { return l.left; }, [](const Line& l) { return l.left + l.width(kShalom); }},
      {[](const Line& l) { return l.right - l.width(L"abc"); }, [](const Line& l) { return l.right; }}}},
    {"Latin then Arabic, left to right",
     0,
     0,
     L"abc \u0633\u0644\u0627\u0645",
     {{VK_HOME, 0, nullptr, {0, 0}, [](const Line& l) { return l.left; }},
      {VK_RIGHT, 0, nullptr, {1, 1}, [](const Line& l) { return l.left + l.width(L"a"); }},
      {0, 0, [](const Line& l) { return l.right - 1; }, {4, 4}, [](const Line& l) { return l.right; }},
      {VK_END, 0, nullptr, {8, 8}, [](const Line& l) { return l.left + l.width(L"abc "); }}},
     {{[](const Line& l) { return l.left; }, [](const Line& l) { return l.left + l.width(L"abc"); }},
      {[](const Line& l) { return l.left + l.width(L"abc "); }, [](const Line& l) { return l.right; }}}},
    {"Arabic then Latin, right to left",
     ES_RIGHT,
     WS_EX_RTLREADING,
     L"\u0633\u0644\u0627\u0645 abc",
     {{VK_HOME, 0, nullptr, {0, 0}, [](const Line& l) { return l.right; }},
      {0,
       0,
       [](const Line& l) { return l.left + l.width(L"ab") - 1; },
       {7, 7},
       [](const Line& l) { return l.left + l.width(L"ab"); }},
      {VK_RIGHT, 0, nullptr, {6, 6}, [](const Line& l) { return l.left + l.width(L"a"); }},
      {VK_RIGHT, VK_SHIFT, nullptr, {5, 6}, [](const Line& l) { return l.left; }},
      {VK_END, 0, nullptr, {8, 8}, [](const Line& l) { return l.left + l.width(L"abc"); }}},
     {{[](const Line& l) { return l.left; }, [](const Line& l) { return l.left + l.width(L"abc"); }},
      {[](const Line& l) { return l.right - l.width(kSalam); }, [](const Line& l) { return l.right; }}}},
};

TEST_F(EditRightToLeftTest, CaretAndInkStandWhereTheBoxsReadingOrderPutsTheLetters) {
    for (const ReadingCase& c : kReadingCases) {
        SCOPED_TRACE(c.name);
        MakeEdit(c.style, c.exStyle);
        TypeText(c.text);
        PumpUntilIdle();
        RECT client;
        GetClientRect(m_edit, &client);
        const int width = Width(c.text);
        // A line aligned right ends a pixel inside the box, so that the caret after it shows.
        const bool alignedRight = (c.style & ES_RIGHT) != 0 || (c.exStyle & WS_EX_RIGHT) != 0;
        const int left = alignedRight ? client.right - 1 - width : client.left;
        const Line line{left, left + width, [this](const std::wstring& text) { return Width(text); }};
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.key != 0) {
                Key(step.key, step.held);
            } else {
                Click(ScreenPoint(m_edit, step.click(line), 8));
                PumpUntilIdle();
            }
            EXPECT_EQ(Sel(), step.sel) << "step " << i;
            EXPECT_EQ(CaretX(), step.caret(line)) << "step " << i;
        }
        // The letters' ink lies in the stretches the order gives them, and only there; the
        // selection's highlight and the caret's line are not ink.
        SendMessageW(m_edit, EM_SETSEL, 0, 0);
        UpdateWindow(m_edit);
        HideCaret(m_edit);
        std::vector<bool> inked(static_cast<std::size_t>(client.right), false);
        for (const auto& [from, to] : c.ink) {
            const int start = from(line);
            const int end = to(line);
            EXPECT_GT(DarkPixels(m_edit, {start, client.top, end, client.bottom}), 0) << start << "-" << end;
            for (int x = std::max(start, 0); x < std::min<int>(end, client.right); ++x) {
                inked[static_cast<std::size_t>(x)] = true;
            }
        }
        for (int x = client.left; x < client.right; ++x) {
            if (!inked[static_cast<std::size_t>(x)]) {
                EXPECT_EQ(DarkPixels(m_edit, {x, client.top, x + 1, client.bottom}), 0) << "ink at x " << x;
            }
        }
        DestroyWindow(m_edit);
    }
}

TEST_F(EditRightToLeftTest, PictureOfAHebrewNameWithACaretAndASelection) {
    MakeEdit(0);
    TypeText(L"\u05E9\u05DC\u05D5\u05DD.txt");
    PumpUntilIdle();
    // Selects the middle letters with the keys, from the caret after the first letter.
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT, VK_SHIFT);
    Key(VK_RIGHT, VK_SHIFT);
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{1, 3}));
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    ASSERT_TRUE(platform::display::SaveWindowPng(Parent(), (build / "edit-hebrew.png").string(), &error))
        << error;
}

TEST_F(EditRightToLeftTest, ALongRightToLeftLineScrollsToKeepTheCaretInTheBox) {
    MakeEdit(ES_RIGHT, WS_EX_RTLREADING);
    std::wstring text;
    for (int i = 0; i < 12; ++i) {
        text += std::wstring(kShalom) + L" ";
    }
    RECT client;
    GetClientRect(m_edit, &client);
    ASSERT_GT(Width(text), client.right - client.left);
    TypeText(text.c_str());
    PumpUntilIdle();
    // The text's end is at the line's left end, its start a pixel inside the box's right edge.
    EXPECT_EQ(CaretX(), client.left);
    Key(VK_HOME);
    EXPECT_EQ(CaretX(), client.right - 1);
    EXPECT_GT(
        DarkPixels(m_edit, {client.right - 1 - Width(kShalom), client.top, client.right - 1, client.bottom}),
        0);
    for (std::size_t i = 1; i <= text.size(); ++i) {
        Key(VK_LEFT);
        EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{i, i}));
        EXPECT_GE(CaretX(), client.left) << "at " << i;
        EXPECT_LT(CaretX(), client.right) << "at " << i;
    }
    Key(VK_END);
    EXPECT_EQ(CaretX(), client.left);
}

TEST_F(EditRightToLeftTest, PictureOfARightToLeftBoxAndAMixedBoxWithSelections) {
    // A Hebrew name read from the right, its first word selected from Home by the keys.
    const std::wstring firstWord = L"\u05D3\u05D5\u05D7";
    MakeEdit(ES_RIGHT | ES_NOHIDESEL, WS_EX_RTLREADING);
    const HWND rightToLeft = m_edit;
    TypeText((firstWord + L" \u05E9\u05E0\u05EA\u05D9.txt").c_str());
    PumpUntilIdle();
    Key(VK_HOME);
    for (int i = 0; i < 3; ++i) {
        Key(VK_LEFT, VK_SHIFT);
    }
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{0, 3}));
    // A Latin name with an Arabic word read from the left, selected across the change of direction.
    MakeEdit(ES_NOHIDESEL, 0, {10, 44, 250, 68});
    TypeText(L"report \u0633\u0644\u0627\u0645.txt");
    PumpUntilIdle();
    Key(VK_HOME);
    for (int i = 0; i < 5; ++i) {
        Key(VK_RIGHT);
    }
    for (int i = 0; i < 4; ++i) {
        Key(VK_RIGHT, VK_SHIFT);
    }
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{5, 9}));
    // Back in the right-to-left box, the caret ends its selection at the first word's left; the
    // word's highlight stands at the right end of the box.
    m_edit = rightToLeft;
    SetFocus(m_edit);
    PumpUntilIdle();
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{0, 3}));
    RECT client;
    GetClientRect(m_edit, &client);
    const int right = client.right - 1;
    EXPECT_EQ(CaretX(), right - Width(firstWord));
    const int top = 1;
    HideCaret(m_edit);
    for (int x = client.left; x < client.right; ++x) {
        const bool inside = x >= right - Width(firstWord) && x < right;
        EXPECT_EQ(Highlighted(PixelOf(m_edit, x, top)), inside) << "x " << x;
    }
    ShowCaret(m_edit);
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    ASSERT_TRUE(
        platform::display::SaveWindowPng(Parent(), (build / "edit-reading-order.png").string(), &error))
        << error;
}

} // namespace
} // namespace controlstest
