/*
 * Checks the drawing and measuring of text through GDI calls by reading back the pixels they
 * leave. A test typically builds a Page, measures a string with Extent or the font's metrics,
 * draws it, and compares the ink found by Ink or the canvas's counting methods with positions
 * worked out from those measurements. Ink piles up on a page, so tests refill it with paper before
 * a drawing that must be judged alone. Several tests use an opaque red background, which makes the
 * whole character cell visible and not just the letter strokes. One test writes a PNG to be judged
 * by eye.
 */
#include "platform/gdi/Text.h"

#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

using gditest::Canvas;
using gditest::kBlackPx;
using gditest::kRedPx;
using gditest::kWhitePx;
using gditest::Px;

namespace {

// The caller owns the returned font; handing it to a Page passes that duty on. A negative height
// asks for the character height, a positive one for the cell height including internal leading.
// Escapement counts tenths of a degree counterclockwise. The structure starts zeroed and at most
// LF_FACESIZE - 1 characters are copied, so the face name stays terminated even when it is cut.
HFONT MakeFont(const wchar_t* face, LONG height, LONG escapement = 0, BYTE underline = 0) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfUnderline = underline;
    lf.lfWeight = FW_NORMAL;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

// A canvas with a font selected into it; white paper, black ink, transparent background.
class Page : public Canvas {
public:
    // Takes ownership of the font and keeps the object that was selected before, which the
    // destructor has to put back.
    Page(int w, int h, HFONT font) : Canvas(w, h, kWhitePx), font(font) {
        oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    Page(int w, int h, const wchar_t* face = L"Tahoma", LONG height = -13)
        : Page(w, h, MakeFont(face, height)) {}
    // The order matters: a font should not be deleted while it is selected into a device context,
    // so the old object goes back first. The base class is destroyed after this body, which is why
    // dc can still be used here.
    ~Page() {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    // The bounding box of every pixel that is no longer the paper.
    RECT Ink(std::uint32_t paper = kWhitePx) {
        // Starts inside out so that the first inked pixel sets all four sides. Right and bottom
        // are exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}. A blank page keeps {width,
        // height, 0, 0}, so left is then greater than right.
        RECT box{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) != paper) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
    // Returns a copy, so the pixels can still be compared after the page itself is gone.
    std::vector<std::uint32_t> Pixels() const { return {bits, bits + width * height}; }
    SIZE Extent(const std::wstring& text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }
    // The rectangle is taken by value, so whatever DrawTextW writes into it never reaches the
    // caller. Tests that need the calculated rectangle call DrawTextW directly.
    int Draw(std::wstring text, RECT rect, UINT format) {
        return DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    }

    HFONT font;
    HGDIOBJ oldFont;
};

// Exactly 14 characters, the count passed to the TextOutW and ExtTextOutW calls that draw it.
// Changing the text means changing those counts too.
constexpr const wchar_t* kLabel = L"Shared folders";

} // namespace

TEST(GdiText, TransparentTextStaysInsideItsCellAndOpaqueFillsIt) {
    Page p(200, 40);
    const SIZE cell = p.Extent(kLabel);
    // Red is set while the mode is still transparent, so a single red pixel would show that the
    // background was painted when it should not be.
    SetBkColor(p.dc, RGB(255, 0, 0));
    ASSERT_TRUE(TextOutW(p.dc, 10, 5, kLabel, 14));
    const RECT ink = p.Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 5);
    // One column past the measured width is allowed for a last letter that overhangs its advance.
    EXPECT_LE(ink.right, 10 + cell.cx + 1);
    EXPECT_LE(ink.bottom, 5 + cell.cy);
    EXPECT_EQ(p.CountInside(0, 0, 200, 40, kRedPx), 0);
    EXPECT_GT(p.CountInkInside(0, 0, 200, 40, kBlackPx, kWhitePx), 10) << "ink in the stems";

    p.Fill(kWhitePx);
    SetBkMode(p.dc, OPAQUE);
    ASSERT_TRUE(TextOutW(p.dc, 10, 5, kLabel, 14));
    EXPECT_EQ(p.CountInside(10, 5, 10 + cell.cx, 5 + cell.cy, kWhitePx), 0);
    // Together with the line above, this pins the filled area to exactly the cell: no paper left
    // inside, and nothing but paper outside. It relies on the cell fitting on the page.
    EXPECT_EQ(p.CountOutside(10, 5, 10 + cell.cx, 5 + cell.cy, kWhitePx), 200 * 40 - cell.cx * cell.cy);
}

TEST(GdiText, ClipRegionAndClippedRectangleBoundEveryPixel) {
    // The larger font makes the label start left of the clip region, at x = 5, and run on into it,
    // so the clip really has something to cut.
    Page p(200, 40, L"Tahoma", -20);
    HRGN clip = CreateRectRgn(30, 0, 70, 40);
    SelectClipRgn(p.dc, clip);
    SetBkMode(p.dc, OPAQUE);
    SetBkColor(p.dc, RGB(255, 0, 0));
    ASSERT_TRUE(TextOutW(p.dc, 5, 5, kLabel, 14));
    // The region covers 40 by 40 pixels, so 8000 - 1600 = 6400 pixels must still be paper.
    EXPECT_EQ(p.CountOutside(30, 0, 70, 40, kWhitePx), 200 * 40 - 40 * 40);
    EXPECT_GT(p.CountInside(30, 0, 70, 40, kRedPx), 0);
    // Passing null removes the clipping, which would otherwise also cut the drawing below. The
    // device context works with its own copy of the region, so the handle remains the test's to
    // delete.
    SelectClipRgn(p.dc, nullptr);
    DeleteObject(clip);

    p.Fill(kWhitePx);
    // The box is 50 by 10 and the text starts above and to the left of it at (5, 5). Outside it
    // 8000 - 500 = 7500 pixels have to stay paper.
    const RECT box{40, 10, 90, 20};
    ASSERT_TRUE(ExtTextOutW(p.dc, 5, 5, ETO_CLIPPED | ETO_OPAQUE, &box, kLabel, 14, nullptr));
    EXPECT_EQ(p.CountOutside(40, 10, 90, 20, kWhitePx), 200 * 40 - 50 * 10);
    EXPECT_EQ(p.CountInside(40, 10, 90, 20, kWhitePx), 0)
        << "the rectangle is filled, the text drawn over it";

    p.Fill(kWhitePx);
    ASSERT_TRUE(TextOutW(p.dc, -30, -8, kLabel, 14)) << "text hanging off the surface is cut, not refused";
    ASSERT_TRUE(TextOutW(p.dc, 150, 30, kLabel, 14));
}

TEST(GdiText, AlignmentPlacesTheReferencePoint) {
    Page p(240, 60);
    const SIZE cell = p.Extent(L"HHH");
    TEXTMETRICW tm{};
    // The ascent is the distance from the top of the cell to the baseline, needed for the
    // TA_BASELINE case.
    GetTextMetricsW(p.dc, &tm);
    // The expected corner is the reference point moved back by the part of the cell that lies
    // before it. With a cell 30 wide, TA_RIGHT would start at 120 - 30 = 90 and TA_CENTER at 120 -
    // 15 = 105.
    struct Case {
        UINT align;
        LONG left, top; // where the cell should start for the point (120, 30)
    } cases[] = {
        {TA_LEFT | TA_TOP, 120, 30},
        {TA_RIGHT | TA_TOP, 120 - cell.cx, 30},
        {TA_CENTER | TA_TOP, 120 - cell.cx / 2, 30},
        {TA_LEFT | TA_BASELINE, 120, 30 - tm.tmAscent},
        {TA_LEFT | TA_BOTTOM, 120, 30 - cell.cy},
    };
    for (const Case& k : cases) {
        p.Fill(kWhitePx);
        // With the background filled, the ink box equals the cell, not the outline of the letters.
        // That is what allows exact comparisons below.
        SetBkMode(p.dc, OPAQUE);
        SetBkColor(p.dc, RGB(255, 0, 0));
        SetTextAlign(p.dc, k.align);
        EXPECT_EQ(GetTextAlign(p.dc), k.align);
        TextOutW(p.dc, 120, 30, L"HHH", 3);
        const RECT ink = p.Ink();
        EXPECT_EQ(ink.left, k.left) << k.align;
        EXPECT_EQ(ink.top, k.top) << k.align;
        EXPECT_EQ(ink.right - ink.left, cell.cx) << k.align;
    }
}

TEST(GdiText, VerticalTextTurnsItsExtent) {
    for (LONG escapement : {900, 2700}) {
        Page p(80, 200, MakeFont(L"Tahoma", -13, escapement));
        // The extent is not turned with the font: cx still measures along the line of text, so it
        // is compared with the height of the ink, and cy with its width.
        const SIZE cell = p.Extent(kLabel);
        ASSERT_TRUE(TextOutW(p.dc, 40, 100, kLabel, 14));
        const RECT ink = p.Ink();
        SCOPED_TRACE(escapement);
        EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
        // Three pixels of slack cover the blank margins before the first letter and after the last
        // one.
        EXPECT_GE(ink.bottom - ink.top, cell.cx - 3);
        if (escapement == 900) {
            // Reading upward from the point, the tops of the letters to the left.
            EXPECT_GE(ink.left, 40);
            EXPECT_LE(ink.right, 40 + cell.cy);
            EXPECT_LE(ink.bottom, 100);
            EXPECT_GE(ink.top, 100 - cell.cx);
        } else {
            // At 270 degrees the text reads downward with the tops of the letters to the right.
            // The reference point is the cell's top left corner, so the cell extends left from x =
            // 40 and down from y = 100.
            EXPECT_LE(ink.right, 40);
            EXPECT_GE(ink.left, 40 - cell.cy);
            EXPECT_GE(ink.top, 100);
            EXPECT_LE(ink.bottom, 100 + cell.cx);
        }
    }
}

TEST(GdiText, TheSameRequestDrawsTheSamePixels) {
    std::vector<std::uint32_t> first;
    for (int round = 0; round < 2; ++round) {
        // Page and font are built anew in each round, so equal pixels cannot come from ink left
        // behind by the first one.
        Page p(200, 30, L"Arial", -12);
        SetTextColor(p.dc, RGB(0, 0, 128));
        TextOutW(p.dc, 3, 3, L"\\\\server\\share", 14);
        if (round == 0)
            first = p.Pixels();
        else
            EXPECT_EQ(p.Pixels(), first);
    }
}

TEST(GdiText, UnderlineRunsUnderTheWholeText) {
    Page p(200, 30, MakeFont(L"Tahoma", -13, 0, TRUE));
    const SIZE cell = p.Extent(L"a b c");
    TEXTMETRICW tm{};
    GetTextMetricsW(p.dc, &tm);
    TextOutW(p.dc, 10, 5, L"a b c", 5);
    int fullRows = 0;
    // Looks at the rows from the baseline down to the bottom of the cell, one at a time, and
    // counts those that are black across the full width. The spaces in the text leave gaps that
    // letters cannot fill, so only an unbroken underline makes such a row.
    for (int y = 5 + tm.tmAscent; y < 5 + cell.cy; ++y)
        fullRows += p.CountInside(10, y, 10 + cell.cx, y + 1, Px(0)) == cell.cx;
    EXPECT_GE(fullRows, 1);
}

TEST(GdiDrawText, CalcRectMeasuresAndWrapsAtTheWidth) {
    // DT_CALCRECT measures without drawing, so the page can be far smaller than the text.
    Page p(10, 10);
    const std::wstring text = L"Finds files in the shared folders of the local network";
    const SIZE one = p.Extent(text);
    // The rectangle starts away from the origin to show that only right and bottom are adjusted:
    // the differences below have to be the plain extent, whatever the offset.
    RECT r{5, 7, 5 + 1000, 7};
    EXPECT_EQ(DrawTextW(p.dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE), one.cy);
    EXPECT_EQ(r.right - r.left, one.cx);
    EXPECT_EQ(r.bottom - r.top, one.cy);

    // At 120 pixels the sentence needs more than two lines. The height must be a whole number of
    // lines, and the width that of the widest line, which should use more than half of the room
    // offered.
    r = RECT{5, 7, 5 + 120, 7};
    const int height = DrawTextW(p.dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(height, 2 * one.cy);
    EXPECT_EQ(height % one.cy, 0);
    EXPECT_EQ(r.bottom - r.top, height);
    EXPECT_LE(r.right - r.left, 120);
    EXPECT_GT(r.right - r.left, 60);

    // A carriage return with a line feed counts as one break, like a line feed alone, giving three
    // lines and not four. Left is 0, so right is directly the width of the widest line.
    r = RECT{0, 0, 100, 0};
    EXPECT_EQ(DrawTextW(p.dc, L"one\r\ntwo\nthree", -1, &r, DT_CALCRECT), 3 * one.cy);
    EXPECT_EQ(r.right, p.Extent(L"three").cx);
}

TEST(GdiDrawText, EllipsesFitTheWidth) {
    Page p(300, 40);
    struct Case {
        UINT flag;
        const wchar_t* text;
        const wchar_t* keeps; // what must survive at the end
    } cases[] = {
        {DT_END_ELLIPSIS, L"A rather long share description", L"..."},
        {DT_PATH_ELLIPSIS, L"\\\\fileserver\\public\\documents\\reports\\summary.txt", L"...\\summary.txt"},
    };
    for (const Case& k : cases) {
        std::wstring buffer = k.text;
        // DT_MODIFYSTRING writes the shortened text back and may add up to four characters, so the
        // buffer needs that much spare room. The call gets the length of the original text, not of
        // the enlarged buffer.
        buffer.resize(buffer.size() + 4);
        const RECT rect{0, 0, 150, 20};
        RECT r = rect;
        DrawTextW(p.dc, buffer.data(), static_cast<int>(std::wcslen(k.text)), &r,
                  DT_SINGLELINE | k.flag | DT_MODIFYSTRING);
        // Going through c_str() stops at the first terminator and so drops the unused tail of the
        // buffer.
        const std::wstring shown = buffer.c_str();
        EXPECT_LE(p.Extent(shown).cx, 150) << shown.size();
        EXPECT_GT(p.Extent(shown).cx, 100) << "no more was cut than needed";
        EXPECT_EQ(shown.substr(shown.size() - std::wcslen(k.keeps)), k.keeps);
        // The page is not refilled between the cases, so this bounds the ink of everything drawn
        // so far.
        EXPECT_LE(p.Ink().right, 150);
    }
    // Text that already fits must come back unchanged, even though modifying it is permitted.
    std::wstring fits = L"Short";
    fits.resize(10);
    RECT r{0, 0, 150, 20};
    DrawTextW(p.dc, fits.data(), 5, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    EXPECT_STREQ(fits.c_str(), L"Short");
}

TEST(GdiDrawText, PrefixUnderlinesTheMarkedLetterAndDoubledAmpersandIsLiteral) {
    const RECT rect{0, 0, 100, 30};
    Page plain(100, 30), marked(100, 30);
    plain.Draw(L"File", rect, DT_SINGLELINE);
    marked.Draw(L"&File", rect, DT_SINGLELINE);
    TEXTMETRICW tm{};
    GetTextMetricsW(marked.dc, &tm);
    // The prefix character takes no room of its own, so the underline may only cover the columns
    // of the first letter, from 0 up to its width.
    const int f = marked.Extent(L"F").cx;
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (plain.At(x, y) != marked.At(x, y)) {
                // The two pages may differ by the underline alone: below the baseline and under
                // the F. A shifted letter or a drawn ampersand would cause differences elsewhere.
                ++differing;
                EXPECT_LT(x, f);
                EXPECT_GE(y, tm.tmAscent);
            }
    // The underline must be nearly as wide as the letter; one missing column is tolerated.
    EXPECT_GE(differing, f - 1);

    Page literal(100, 30), escaped(100, 30);
    literal.Draw(L"A&B", rect, DT_SINGLELINE | DT_NOPREFIX);
    escaped.Draw(L"A&&B", rect, DT_SINGLELINE);
    EXPECT_EQ(literal.Pixels(), escaped.Pixels());
    Page raw(100, 30);
    raw.Draw(L"&File", rect, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_NE(raw.Pixels(), plain.Pixels()) << "with DT_NOPREFIX the ampersand is drawn";
}

TEST(GdiDrawText, PlacesTheTextInTheRectangleAndClipsToIt) {
    const RECT rect{20, 10, 180, 70};
    struct Case {
        UINT format;
        bool right, vcenter, bottom, center;
    } cases[] = {
        {DT_SINGLELINE | DT_RIGHT, true, false, false, false},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, false, true, false, true},
        {DT_SINGLELINE | DT_BOTTOM, false, false, true, false},
    };
    for (const Case& k : cases) {
        // A new page for each case keeps the ink of one placement out of the next one's box.
        Page p(200, 80);
        SetBkMode(p.dc, OPAQUE);
        SetBkColor(p.dc, RGB(255, 0, 0));
        const SIZE cell = p.Extent(L"Drive");
        p.Draw(L"Drive", rect, k.format);
        const RECT ink = p.Ink();
        SCOPED_TRACE(k.format);
        if (k.right) {
            EXPECT_EQ(ink.right, rect.right);
        }
        if (k.center) {
            // The middle of the rectangle is x = (20 + 180) / 2 = 100 and y = (10 + 70) / 2 = 40.
            // One pixel of tolerance absorbs the rounding when the cell has an odd size.
            EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 1.0);
        }
        if (k.vcenter) {
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 40.0, 1.0);
        }
        if (k.bottom) {
            EXPECT_EQ(ink.bottom, rect.bottom);
        }
        EXPECT_EQ(ink.bottom - ink.top, cell.cy);
    }
    Page p(200, 80, L"Tahoma", -30);
    // At 50 by 20 the rectangle is too small for the label in both directions. Clipped, it leaves
    // 16000 - 1000 = 15000 paper pixels outside; with DT_NOCLIP some of those must be inked.
    const RECT small{10, 10, 60, 30};
    p.Draw(kLabel, small, DT_SINGLELINE);
    EXPECT_EQ(p.CountOutside(10, 10, 60, 30, kWhitePx), 0 + 200 * 80 - 50 * 20);
    p.Fill(kWhitePx);
    p.Draw(kLabel, small, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_LT(p.CountOutside(10, 10, 60, 30, kWhitePx), 200 * 80 - 50 * 20);
}

// Rectangles and advances at the ends of the integer range are clamped to the device's
// coordinate space instead of overflowing: the line centred in the whole plane lands at 0.
TEST(GdiDrawText, ExtremeRectanglesAndAdvancesStayInTheCoordinateSpace) {
    Page p(60, 30);
    const RECT plane{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    const SIZE cell = p.Extent(L"Drive");
    EXPECT_EQ(p.Draw(L"Drive", plane, DT_SINGLELINE | DT_CENTER | DT_VCENTER), cell.cy);
    const RECT ink = p.Ink();
    EXPECT_GT(ink.right, 0);
    EXPECT_LT(ink.right, cell.cx) << "only the lower right quarter of the line shows";
    EXPECT_LT(ink.bottom, cell.cy);
    // The left margin is INT_MAX and the right one INT_MIN, so plain int arithmetic on them would
    // overflow.
    DRAWTEXTPARAMS margins{sizeof(DRAWTEXTPARAMS), 0, INT_MAX, INT_MIN, 0};
    RECT box{0, 0, 10, 10};
    // The cast is acceptable because the text is written to only when DT_MODIFYSTRING is given.
    EXPECT_GT(DrawTextExW(p.dc, const_cast<wchar_t*>(L"Drive"), 5, &box, DT_CALCRECT, &margins), 0);

    p.Fill(kWhitePx);
    // One advance per letter. The first letter is drawn at 0 and the next would start INT_MAX
    // further on, so just the D can leave ink.
    const INT far[] = {INT_MAX, INT_MAX, INT_MAX};
    ASSERT_TRUE(ExtTextOutW(p.dc, 0, 0, 0, nullptr, L"Dri", 3, far));
    EXPECT_LE(p.Ink().right, p.Extent(L"D").cx + 1) << "the second letter is beyond the surface";
}

TEST(GdiDrawText, TabsExpandToEightAverageCharacters) {
    Page p(10, 10, L"Courier New", -12);
    TEXTMETRICW tm{};
    GetTextMetricsW(p.dc, &tm);
    RECT r{0, 0, 1000, 0};
    DrawTextW(p.dc, L"a\tb", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    // The tab moves to the next stop, not by a fixed distance: the "a" lies within the first eight
    // columns, so "b" starts at column eight. With characters 7 wide this gives 56 + 7 = 63.
    EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + p.Extent(L"b").cx);
}

TEST(GdiText, SymbolFaceDrawsItsShapesInsideTheCell) {
    Page p(40, 40, L"Marlett", -16);
    SetTextColor(p.dc, RGB(0, 0, 0));
    for (wchar_t ch : std::wstring(L"0123456789abhinopqrstuvwxy")) {
        p.Fill(kWhitePx);
        TextOutW(p.dc, 10, 10, &ch, 1);
        const RECT ink = p.Ink();
        SCOPED_TRACE(static_cast<char>(ch));
        // A blank page would satisfy the four bounds below, because its box is {40, 40, 0, 0}.
        // This check has to come first.
        ASSERT_LT(ink.left, ink.right) << "the symbol draws something";
        EXPECT_GE(ink.left, 10);
        EXPECT_GE(ink.top, 10);
        // The font is 16 high and drawn at (10, 10), so a symbol has the square from 10 up to 26
        // to itself.
        EXPECT_LE(ink.right, 26);
        EXPECT_LE(ink.bottom, 26);
    }
    p.Fill(kWhitePx);
    TextOutW(p.dc, 10, 10, L"r", 1);
    // The close cross is symmetric about both diagonals.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(p.At(10 + x, 10 + y), p.At(10 + y, 10 + x));
}

// Not a check: a page of text for people to look at.
TEST(GdiText, WritesATextPageToLookAt) {
    Canvas page(720, 420, kWhitePx);
    HDC dc = page.dc;
    SetBkMode(dc, TRANSPARENT);
    int y = 8;
    for (const wchar_t* face : {L"Tahoma", L"MS Sans Serif", L"Arial", L"Courier New", L"Times New Roman"}) {
        for (LONG weight : {FW_NORMAL, FW_BOLD}) {
            LOGFONTW lf{};
            lf.lfHeight = -13;
            lf.lfWeight = weight;
            lf.lfItalic = weight == FW_BOLD;
            std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
            HFONT font = CreateFontIndirectW(&lf);
            HGDIOBJ old = SelectObject(dc, font);
            std::wstring line = std::wstring(face) + (weight == FW_BOLD ? L" bold italic" : L"") +
                                L": \\\\server\\share 0123456789 \u00e4\u00f6\u00fc";
            TextOutW(dc, 8, y, line.c_str(), static_cast<int>(line.size()));
            y += 18;
            SelectObject(dc, old);
            DeleteObject(font);
        }
    }
    for (LONG height : {-8, -11, -16, -24}) {
        // The two comparisons fill the underline and strike-out arguments: size 16 is underlined
        // and size 24 struck out.
        HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, height == -16, height == -24, 0, 0, 0, 0,
                                 0, L"Tahoma");
        HGDIOBJ old = SelectObject(dc, font);
        TextOutW(dc, 8, y, L"Sizes, underline and strike-out", 31);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        // Line spacing follows the height of the font just used, so this must be read before the
        // font is deselected.
        y += tm.tmHeight + 2;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    for (LONG escapement : {900, 2700}) {
        HFONT font =
            CreateFontW(-13, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
        HGDIOBJ old = SelectObject(dc, font);
        // The upward text starts low, at y = 200, and the downward text high, at y = 20, so that
        // both run along the same stretch of the page.
        TextOutW(dc, escapement == 900 ? 480 : 520, escapement == 900 ? 200 : 20, L"Vertical text", 13);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // This keeps the canvas's original font until the end. The stock font is not the test's to
    // delete, and the result of selecting marlett further down can be ignored, as old is what must
    // be restored.
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    HBRUSH frame = CreateSolidBrush(RGB(0, 128, 255));
    const struct {
        RECT rect;
        UINT format;
        const wchar_t* text;
    } boxes[] = {
        {{540, 10, 710, 60}, DT_WORDBREAK, L"Word break wraps this text inside the box at its width"},
        {{540, 70, 710, 90}, DT_SINGLELINE | DT_END_ELLIPSIS, L"An end ellipsis cuts this long text short"},
        {{540, 100, 710, 120},
         DT_SINGLELINE | DT_PATH_ELLIPSIS,
         L"\\\\server\\public\\docs\\reports\\summary.txt"},
        {{540, 130, 710, 170}, DT_SINGLELINE | DT_CENTER | DT_VCENTER, L"&Centred with prefix"},
        {{540, 180, 710, 200}, DT_SINGLELINE | DT_RIGHT | DT_EXPANDTABS, L"Right\taligned"},
    };
    for (const auto& box : boxes) {
        // A copy is needed because DrawTextW takes a rectangle it may change, and the table is
        // const.
        RECT r = box.rect;
        FrameRect(dc, &r, frame);
        DrawTextW(dc, box.text, -1, &r, box.format);
    }
    DeleteObject(frame);
    HFONT marlett = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, L"Marlett");
    SelectObject(dc, marlett);
    TextOutW(dc, 8, 390, L"0123456789abhinopqrstuvwxy", 26);
    SelectObject(dc, old);
    DeleteObject(marlett);
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(page.bitmap, ORVANE_GDI_TEXT_PAGE, &error)) << error;
    std::cout << "text page: " << ORVANE_GDI_TEXT_PAGE << "\n";
}

TEST(GdiText, ThreadsShareFontsAndGlyphs) {
    HFONT shared = MakeFont(L"Verdana", -15);
    // Sized before the threads start, so each one writes only its own element without a lock and
    // the vector never reallocates under them.
    std::vector<std::vector<std::uint32_t>> results(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            // Every thread draws on its own canvas; the font handle is what they share. Repeating
            // the same drawing gives the threads a chance to overlap.
            Canvas c(160, 24, kWhitePx);
            HGDIOBJ old = SelectObject(c.dc, shared);
            for (int i = 0; i < 20; ++i)
                TextOutW(c.dc, 2, 2, L"Concurrent \u00e9\u00e8 labels", 19);
            results[t].assign(c.bits, c.bits + c.width * c.height);
            SelectObject(c.dc, old);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, results[0]);
    // Only after all threads have joined is the font deselected everywhere and free to be deleted.
    DeleteObject(shared);
}

TEST(GdiDrawText, ExMarginsNarrowTheRectangle) {
    Page p(200, 30);
    std::wstring text = L"Margins";
    const SIZE cell = p.Extent(text);
    // The left margin is 7 and the right one 5. They differ so that the right-aligned drawing
    // below would show them being swapped.
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 0, 7, 5, 0};
    RECT r{10, 0, 10, 0};
    EXPECT_EQ(DrawTextExW(p.dc, text.data(), -1, &r, DT_CALCRECT | DT_SINGLELINE, &params), cell.cy);
    // A calculated rectangle includes both margins around the text, counted here in pixels.
    EXPECT_EQ(r.right, 10 + 7 + cell.cx + 5);
    EXPECT_EQ(params.uiLengthDrawn, text.size());
    r = RECT{0, 0, 200, 30};
    SetBkMode(p.dc, OPAQUE);
    DrawTextExW(p.dc, text.data(), -1, &r, DT_SINGLELINE | DT_RIGHT, &params);
    // Right-aligned text ends at the edge of the rectangle less the right margin: 200 - 5 = 195.
    EXPECT_EQ(p.Ink().right, 195);
}
