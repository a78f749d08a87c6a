// Names in any script: characters the chosen face lacks drawn from a face that has them, right-to-left
// text in visual order, joined Arabic, emoji in their own colours, and measuring, drawing and
// shortening that agree.

#include "platform/base/TextCodec.h"
#include "platform/gdi/FontCache.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextRender.h"

#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

using gditest::Canvas;
using gditest::kWhitePx;

namespace {

struct ScriptName {
    const char* script;
    std::wstring name;
};

const std::vector<ScriptName>& Names() {
    static const std::vector<ScriptName> names{
        {"Latin", L"\u00dcn\u00efc\u00f8d\u00e9.mp3"},
        {"Cyrillic", L"\u041c\u043e\u0441\u043a\u0432\u0430.mp3"},
        {"Greek", L"\u0391\u03b8\u03ae\u03bd\u03b1.mp3"},
        {"CJK", L"\u6771\u4eac.mp3"},
        {"Hebrew", L"\u05e9\u05dc\u05d5\u05dd.mp3"},
        {"Arabic", L"\u0645\u0631\u062d\u0628\u0627.mp3"},
        {"Hebrew words", L"\u05e7\u05d5\u05d1\u05e5 \u05d8\u05e7\u05e1\u05d8.txt"},
        {"Arabic words", L"\u0645\u0644\u0641 \u0646\u0635\u064a.txt"},
        {"Emoji", L"\U0001F680rocket\U0001F600.png"},
    };
    return names;
}

// No installed face has this character: every face draws its missing shape for it.
constexpr wchar_t kUnassigned = 0x0378;

LOGFONTW Request(const wchar_t* face, LONG height) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A white canvas with black ink in a font of the name.
class ScriptPage : public Canvas {
public:
    ScriptPage(int w, int h, const wchar_t* face = L"Tahoma", LONG height = -16)
        : Canvas(w, h, kWhitePx), request(Request(face, height)) {
        font = CreateFontIndirectW(&request);
        oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    ~ScriptPage() {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    void Draw(const std::wstring& text, int x = 4, int y = 4, UINT options = 0) {
        Fill(kWhitePx);
        ExtTextOutW(dc, x, y, options, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
    // The bounding box of the ink, empty when there is none.
    RECT Ink() const {
        RECT box{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (bits[y * width + x] != kWhitePx) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
    int InkIn(int left, int right) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                n += bits[y * width + x] != kWhitePx;
        return n;
    }
    std::vector<std::uint32_t> Pixels() const { return {bits, bits + width * height}; }
    SIZE Extent(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }
    // The line as the DC's font lays it out.
    platform::gdi::TextRun Layout(const std::wstring& text, bool rtlReading = false) const {
        platform::gdi::TextRun run;
        platform::gdi::LayoutOptions options;
        options.rtlReading = rtlReading;
        platform::gdi::LayoutText(*platform::gdi::FontCache::Instance().Get(request), text, options, run);
        return run;
    }

    LOGFONTW request;
    HFONT font;
    HGDIOBJ oldFont;
};

// The x of the glyph that stands for the character at `index`.
int XOf(const platform::gdi::TextRun& run, int index) {
    for (const platform::gdi::PlacedGlyph& g : run.glyphs)
        if (g.cluster == index)
            return g.x;
    ADD_FAILURE() << "no glyph for character " << index;
    return -1;
}

} // namespace

// Each character of each name, drawn alone, shows ink and not the missing shape; in the whole
// name every glyph's room holds ink. The line's own face has no CJK, which comes from another.
TEST(GdiScripts, EveryScriptDrawsItsOwnGlyphsNotTheMissingShape) {
    ScriptPage p(400, 40);
    p.Draw(std::wstring(1, kUnassigned));
    const std::vector<std::uint32_t> missing = p.Pixels();
    ASSERT_GT(p.InkIn(0, p.width), 0) << "the missing shape shows as a box";
    for (const ScriptName& n : Names()) {
        SCOPED_TRACE(n.script);
        for (wchar_t ch : n.name) {
            if (ch == L'.' || ch == L' ')
                continue;
            p.Draw(std::wstring(1, ch));
            EXPECT_GT(p.InkIn(0, p.width), 0) << "U+" << std::hex << static_cast<int>(ch);
            EXPECT_NE(p.Pixels(), missing)
                << "U+" << std::hex << static_cast<int>(ch) << " drew the missing box";
        }
        p.Draw(n.name, 10, 4);
        for (const platform::gdi::PlacedGlyph& g : p.Layout(n.name).glyphs) {
            EXPECT_FALSE(g.glyph->missing) << "character " << g.cluster;
            const wchar_t ch = n.name[static_cast<std::size_t>(g.cluster)];
            if (ch == L'.' || ch == L' ')
                continue;
            EXPECT_GT(p.InkIn(10 + g.x, 10 + g.x + std::max(g.advance, 1)), 0) << "character " << g.cluster;
        }
    }
}

// How far a pixel is from grey: text in one colour on white has none to speak of, an emoji much.
int Chroma(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b});
}

// Emoji come in their own colours from a colour face, at the text's size, whatever the text's colour
// and though the line's own face has a plain glyph of one of them (a smiling face). Drawn with the
// rest of a name, on a picture of every script (build/gdi-scripts-emoji.png).
TEST(GdiScripts, EmojiShowInTheirOwnColoursAtTheTextsSize) {
    ScriptPage p(120, 40);
    for (const wchar_t* emoji : {L"\U0001F680", L"\U0001F600", L"\U0001F4C1"}) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(emoji[0]));
        SetTextColor(p.dc, RGB(0, 0, 0));
        p.Draw(emoji, 10, 4);
        const std::vector<std::uint32_t> inBlack = p.Pixels();
        EXPECT_GT(
            std::count_if(inBlack.begin(), inBlack.end(), [](std::uint32_t px) { return Chroma(px) > 80; }),
            40)
            << "the emoji shows in colour";
        const RECT ink = p.Ink();
        const SIZE extent = p.Extent(emoji);
        EXPECT_GE(ink.left, 10 - 1);
        EXPECT_LE(ink.right, 10 + extent.cx + 1) << "drawn where it is measured";
        EXPECT_GE(ink.bottom - ink.top, 16 * 3 / 4) << "about as tall as the text's size of 16";
        EXPECT_LE(ink.bottom - ink.top, 16 * 5 / 4);
        SetTextColor(p.dc, RGB(0, 0, 255));
        p.Draw(emoji, 10, 4);
        EXPECT_EQ(p.Pixels(), inBlack) << "the text's colour does not tint it";
    }

    Canvas page(360, 30 * static_cast<int>(Names().size()) + 10, kWhitePx);
    const LOGFONTW request = Request(L"Tahoma", -18);
    HFONT font = CreateFontIndirectW(&request);
    HGDIOBJ old = SelectObject(page.dc, font);
    SetBkMode(page.dc, TRANSPARENT);
    int y = 6;
    for (const ScriptName& n : Names()) {
        const std::wstring label = platform::text::Utf8ToWide(n.script) + L":  " + n.name;
        TextOutW(page.dc, 8, y, label.c_str(), static_cast<int>(label.size()));
        y += 30;
    }
    SelectObject(page.dc, old);
    DeleteObject(font);
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(page.bitmap, ORVANE_GDI_SCRIPTS_PAGE, &error)) << error;
}

// A Hebrew word followed by digits reads right to left: the first letter is rightmost, the digits
// keep their own order at the left. Only the first letter's pixels change when it is dropped.
TEST(GdiScripts, RightToLeftTextIsDrawnInVisualOrder) {
    ScriptPage p(300, 40);
    const std::wstring text = L"\u05e9\u05dc\u05d5\u05dd 123";
    const std::wstring without = text.substr(1);
    p.Draw(without);
    const RECT rest = p.Ink();
    const std::vector<std::uint32_t> restPixels = p.Pixels();
    p.Draw(text);
    int leftmostChange = p.width;
    for (int i = 0; i < p.width * p.height; ++i)
        if (p.bits[i] != restPixels[i])
            leftmostChange = std::min(leftmostChange, i % p.width);
    EXPECT_GE(leftmostChange + 1, rest.right) << "the first letter's ink is right of all the rest";

    const platform::gdi::TextRun run = p.Layout(text);
    EXPECT_LT(XOf(run, 5), XOf(run, 6));
    EXPECT_LT(XOf(run, 6), XOf(run, 7));
    EXPECT_LT(XOf(run, 7), XOf(run, 3)) << "the digits stand left of the word";
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(XOf(run, i - 1), XOf(run, i)) << "letter " << i;

    // Latin first reads left to right unless the call asks for right-to-left reading.
    const std::wstring mixed = L"abc \u05e9\u05dc\u05d5\u05dd";
    EXPECT_LT(XOf(p.Layout(mixed), 0), XOf(p.Layout(mixed), 4));
    EXPECT_GT(XOf(p.Layout(mixed, true), 0), XOf(p.Layout(mixed, true), 4));
    p.Draw(mixed, 4, 4, ETO_RTLREADING);
    const std::vector<std::uint32_t> rtl = p.Pixels();
    p.Draw(mixed, 4, 4, 0);
    EXPECT_NE(p.Pixels(), rtl);
}

// The leftmost column where two drawings of the page differ, the page's width when none does.
int LeftmostChange(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after,
                   int width) {
    int leftmost = width;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            leftmost = std::min(leftmost, static_cast<int>(i) % width);
    return leftmost;
}

// A left-to-right line holds a right-to-left name as a run turned round inside it: the name's
// extension stays on its right, as the list's Name column shows it. A call that asks for
// right-to-left reading puts the extension on the left. Drawing, DrawText as a control or a list
// cell calls it, shortening, measuring and carets all go by the same order.
TEST(GdiScripts, LeftToRightLinesKeepTheExtensionRightOfARightToLeftName) {
    ScriptPage p(400, 40);
    for (const ScriptName& n : Names()) {
        const std::wstring& name = n.name;
        if (name.size() < 5 || name.compare(name.size() - 4, 4, L".txt") != 0)
            continue;
        SCOPED_TRACE(n.script);
        const int words = static_cast<int>(name.size()) - 4; // the right-to-left part
        const platform::gdi::TextRun ltr = p.Layout(name);
        const platform::gdi::TextRun rtl = p.Layout(name, true);
        for (int i = 0; i < words; ++i) {
            if (name[static_cast<std::size_t>(i)] == L' ')
                continue;
            EXPECT_LT(XOf(ltr, i), XOf(ltr, words)) << "letter " << i << " left of the dot";
            EXPECT_GT(XOf(rtl, i), XOf(rtl, words + 3)) << "letter " << i << " right of the extension";
        }
        EXPECT_GT(XOf(ltr, 0), XOf(ltr, words - 1)) << "the name itself still reads right to left";
        for (int i = words + 1; i < static_cast<int>(name.size()); ++i)
            EXPECT_LT(XOf(ltr, i - 1), XOf(ltr, i));

        // The ink the extension adds lies right of all the name's ink, drawn by a plain call and
        // by DrawText in a cell.
        const std::wstring wordsOnly = name.substr(0, static_cast<std::size_t>(words));
        RECT cell{4, 4, 396, 36};
        const auto drawText = [&](const std::wstring& text, UINT format) {
            p.Fill(kWhitePx);
            RECT r = cell;
            DrawTextW(p.dc, text.c_str(), -1, &r, format | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        };
        for (const UINT format : {0u, static_cast<UINT>(DT_END_ELLIPSIS)}) {
            SCOPED_TRACE(format);
            drawText(wordsOnly, format);
            const RECT wordsInk = p.Ink();
            const std::vector<std::uint32_t> wordsPixels = p.Pixels();
            drawText(name, format);
            EXPECT_GE(LeftmostChange(wordsPixels, p.Pixels(), p.width) + 1, wordsInk.right);
        }
        p.Draw(wordsOnly);
        const RECT wordsInk = p.Ink();
        const std::vector<std::uint32_t> wordsPixels = p.Pixels();
        p.Draw(name);
        EXPECT_GE(LeftmostChange(wordsPixels, p.Pixels(), p.width) + 1, wordsInk.right);

        // Shortened to half its width, the name keeps its letters on the left and the ellipsis
        // goes on their right, where the cut was.
        std::wstring buffer = name + L"    ";
        RECT half{0, 0, p.Extent(name).cx / 2, 30};
        DrawTextW(p.dc, buffer.data(), static_cast<int>(name.size()), &half,
                  DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX);
        const std::wstring shown = buffer.c_str();
        ASSERT_EQ(shown.substr(shown.size() - 3), L"...");
        const platform::gdi::TextRun cut = p.Layout(shown);
        EXPECT_LT(XOf(cut, 0), XOf(cut, static_cast<int>(shown.size()) - 3));

        // Measuring agrees, and a caret before the first letter and one before the dot both
        // stand where the name's run ends and the extension starts.
        RECT calc{0, 0, 1000, 0};
        DrawTextW(p.dc, name.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(calc.right, p.Extent(name).cx);
        EXPECT_EQ(ltr.width, p.Extent(name).cx);
        std::vector<int> carets(name.size() + 1, -1);
        GCP_RESULTSW results{sizeof(GCP_RESULTSW),
                             nullptr,
                             nullptr,
                             nullptr,
                             carets.data(),
                             nullptr,
                             nullptr,
                             static_cast<UINT>(name.size()) + 1,
                             0};
        GetCharacterPlacementW(p.dc, name.c_str(), static_cast<int>(name.size()), 0, &results, 0);
        EXPECT_EQ(carets[0], XOf(ltr, words));
        EXPECT_EQ(carets[static_cast<std::size_t>(words)], XOf(ltr, words));
        EXPECT_EQ(carets[name.size()], ltr.width);
    }
}

// The letters of an Arabic word take their joining forms: other glyphs than the letters alone,
// and the word measures otherwise than its isolated letters side by side.
TEST(GdiScripts, ArabicLettersJoin) {
    ScriptPage p(300, 40);
    const std::wstring word = L"\u0645\u0631\u062d\u0628\u0627";
    const platform::gdi::TextRun joined = p.Layout(word);
    ASSERT_EQ(joined.glyphs.size(), word.size());
    int isolatedSum = 0;
    int differing = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const platform::gdi::TextRun alone = p.Layout(std::wstring(1, word[i]));
        isolatedSum += alone.width;
        for (const platform::gdi::PlacedGlyph& g : joined.glyphs)
            if (g.cluster == static_cast<int>(i))
                differing += g.glyph != alone.glyphs[0].glyph;
    }
    EXPECT_GE(differing, 3) << "meem, hah and beh join on both sides or one";
    EXPECT_NE(joined.width, isolatedSum);
    EXPECT_GT(XOf(joined, 0), XOf(joined, 4)) << "the first letter is rightmost";
}

// What GetTextExtentPoint32, GetTextExtentExPoint and DrawText's measuring say is where drawing
// puts the ink, in every script.
TEST(GdiScripts, MeasuringAgreesWithDrawing) {
    ScriptPage p(400, 40);
    for (const ScriptName& n : Names()) {
        SCOPED_TRACE(n.script);
        const SIZE extent = p.Extent(n.name);
        RECT calc{0, 0, 1000, 0};
        DrawTextW(p.dc, n.name.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(calc.right, extent.cx);
        std::vector<INT> dx(n.name.size());
        SIZE exExtent{};
        ASSERT_TRUE(GetTextExtentExPointW(p.dc, n.name.c_str(), static_cast<int>(n.name.size()), 0, nullptr,
                                          dx.data(), &exExtent));
        EXPECT_EQ(exExtent.cx, extent.cx);
        EXPECT_EQ(dx.back(), extent.cx);
        EXPECT_TRUE(std::is_sorted(dx.begin(), dx.end()));

        p.Draw(n.name, 20, 4);
        const RECT ink = p.Ink();
        EXPECT_GE(ink.left, 20 - 1);
        EXPECT_LE(ink.right, 20 + extent.cx + 1);
        EXPECT_GT(ink.right - ink.left, extent.cx * 3 / 4);

        p.Fill(kWhitePx);
        RECT box{0, 0, 300, 40};
        DrawTextW(p.dc, n.name.c_str(), -1, &box, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
        EXPECT_LE(p.Ink().right, 300 + 1);
        EXPECT_GE(p.Ink().left, 300 - extent.cx - 1);
    }
}

// Shortened text is cut between clusters, never between a letter and its marks or inside a
// surrogate pair, and what is drawn fits the width it was shortened for.
TEST(GdiScripts, EllipsisAndFittingCutBetweenClusters) {
    ScriptPage p(300, 40);
    std::wstring marked, pairs, arabic;
    for (int i = 0; i < 16; ++i) {
        marked += L"e\u0301";
        pairs += {static_cast<wchar_t>(0xD835), static_cast<wchar_t>(0xDC00)};
        arabic += L"\u0628\u064e";
    }
    for (const std::wstring& text : {marked, pairs, arabic}) {
        for (int width = 12; width < p.Extent(text).cx; width += 7) {
            SCOPED_TRACE(width);
            std::wstring buffer = text + L"    ";
            RECT r{0, 0, width, 30};
            DrawTextW(p.dc, buffer.data(), static_cast<int>(text.size()), &r,
                      DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX);
            const std::wstring shown = buffer.c_str();
            ASSERT_GE(shown.size(), 3u);
            ASSERT_EQ(shown.substr(shown.size() - 3), L"...");
            EXPECT_EQ((shown.size() - 3) % 2, 0u) << "cut inside a cluster";
            if (shown.size() > 3) {
                EXPECT_LE(p.Extent(shown).cx, width);
            }

            int fit = -1;
            std::vector<INT> dx(text.size());
            SIZE size{};
            GetTextExtentExPointW(p.dc, text.c_str(), static_cast<int>(text.size()), width, &fit, dx.data(),
                                  &size);
            EXPECT_EQ(fit % 2, 0) << "a fit that splits a cluster";
            if (fit > 0) {
                EXPECT_LE(dx[static_cast<std::size_t>(fit) - 1], width);
            }
            if (fit < static_cast<int>(text.size())) {
                EXPECT_GT(dx[static_cast<std::size_t>(fit)], width) << "a cluster more would have fitted";
            }
        }
    }
}

// A caret before a letter stands at the letter's leading edge: its left in Latin, its right in
// Hebrew, so an edit's caret follows the reading order.
TEST(GdiScripts, CaretPositionsFollowTheReadingOrder) {
    ScriptPage p(300, 40);
    struct Case {
        std::wstring text;
        std::vector<int> order; // the characters from left to right by their carets
        int atRightEnd;         // the character whose caret stands at the line's right end, or -1
    } cases[] = {
        {L"abcd", {0, 1, 2, 3}, -1},
        {L"\u05e9\u05dc\u05d5\u05dd", {3, 2, 1}, 0},
        {L"ab \u05e9\u05dc\u05d5", {0, 1, 2, 5, 4}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.order.size());
        std::vector<int> carets(k.text.size(), -1), dx(k.text.size(), -1);
        GCP_RESULTSW results{sizeof(GCP_RESULTSW),
                             nullptr,
                             nullptr,
                             dx.data(),
                             carets.data(),
                             nullptr,
                             nullptr,
                             static_cast<UINT>(k.text.size()),
                             0};
        const DWORD size =
            GetCharacterPlacementW(p.dc, k.text.c_str(), static_cast<int>(k.text.size()), 0, &results, 0);
        EXPECT_EQ(static_cast<int>(LOWORD(size)), p.Extent(k.text).cx);
        EXPECT_EQ(results.nGlyphs, k.text.size());
        for (std::size_t i = 1; i < k.order.size(); ++i)
            EXPECT_LT(carets[static_cast<std::size_t>(k.order[i - 1])],
                      carets[static_cast<std::size_t>(k.order[i])]);
        if (k.atRightEnd >= 0) {
            EXPECT_EQ(carets[static_cast<std::size_t>(k.atRightEnd)], p.Extent(k.text).cx);
        }
        int sum = 0;
        for (int advance : dx)
            sum += advance;
        EXPECT_EQ(sum, p.Extent(k.text).cx);
    }
}

TEST(GdiScripts, WordEllipsisKeepsWholeWords) {
    ScriptPage p(300, 40);
    const std::wstring text = L"Shared folders of the local network";
    for (int width : {80, 120, 160}) {
        std::wstring buffer = text + L"    ";
        RECT r{0, 0, width, 30};
        DrawTextW(p.dc, buffer.data(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_MODIFYSTRING);
        const std::wstring shown = buffer.c_str();
        const std::wstring kept = shown.substr(0, shown.size() - 3);
        SCOPED_TRACE(width);
        EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
        EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
        EXPECT_EQ(text[kept.size()], L' ') << "the cut falls where a word ends";
        EXPECT_LE(p.Extent(shown).cx, width);
    }
}

// Text without spaces in ideographs breaks between them; asked not to, it overflows as a word does.
TEST(GdiScripts, WordBreakGoesBetweenIdeographs) {
    ScriptPage p(300, 40);
    const std::wstring text = L"\u6771\u4eac\u90fd\u6e0b\u8c37\u533a\u795e\u5357\u4e00\u4e01\u76ee";
    const SIZE one = p.Extent(text);
    RECT r{0, 0, one.cx / 3, 0};
    const int height = DrawTextW(p.dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(height, 3 * one.cy);
    EXPECT_LE(r.right, one.cx / 3);
    r = RECT{0, 0, one.cx / 3, 0};
    EXPECT_EQ(DrawTextW(p.dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK),
              one.cy);
}

TEST(GdiScripts, ThreadsDrawEveryScriptAlike) {
    std::vector<std::vector<std::uint32_t>> results(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&results, t] {
            // A size no other test asks for, so that the threads look the fall-backs up together.
            ScriptPage p(900, 30, L"Verdana", -17);
            std::wstring all;
            for (const ScriptName& n : Names())
                all += n.name + L" ";
            p.Draw(all);
            results[t] = p.Pixels();
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, results[0]);
}

// Not a check: the six scripts drawn for people to look at, in two sizes, with a shortened and a
// right-aligned line of each.
TEST(GdiScripts, WritesAPageOfScriptsToLookAt) {
    Canvas page(560, 40 + static_cast<int>(Names().size()) * 44, kWhitePx);
    SetBkMode(page.dc, TRANSPARENT);
    HBRUSH frame = CreateSolidBrush(RGB(0, 128, 255));
    int y = 8;
    for (const ScriptName& n : Names()) {
        int x = 8;
        for (LONG height : {-13, -20}) {
            const LOGFONTW lf = Request(L"Tahoma", height);
            HFONT font = CreateFontIndirectW(&lf);
            HGDIOBJ old = SelectObject(page.dc, font);
            TextOutW(page.dc, x, y, n.name.c_str(), static_cast<int>(n.name.size()));
            SIZE size{};
            GetTextExtentPoint32W(page.dc, n.name.c_str(), static_cast<int>(n.name.size()), &size);
            x += size.cx + 16;
            SelectObject(page.dc, old);
            DeleteObject(font);
        }
        SelectObject(page.dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT shortened{300, y, 360, y + 18}, right{380, y, 550, y + 18};
        FrameRect(page.dc, &shortened, frame);
        FrameRect(page.dc, &right, frame);
        DrawTextW(page.dc, n.name.c_str(), -1, &shortened, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        DrawTextW(page.dc, n.name.c_str(), -1, &right, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
        y += 44;
    }
    DeleteObject(frame);
    const std::filesystem::path path =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path() /
        "gdi-scripts.png";
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(page.bitmap, path.string(), &error)) << error;
    std::cout << "scripts page: " << path.string() << "\n";
}
