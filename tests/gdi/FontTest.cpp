/*
 * Checks how fonts are created, selected, measured, enumerated and deleted, both through plain GDI
 * handles and through the CFont wrapper. No text is drawn: a Canvas only supplies a device context
 * to select fonts into, so its tiny size does not matter. Font builds a request, WithFont keeps
 * the resulting font selected for the length of a scope, and Extent and Metrics measure with
 * whatever font is selected at that moment, so they have to run inside that scope. Enumeration
 * hands an Enumerated to the Collect callback through the LPARAM argument.
 */
#include "platform/gdi/Font.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/StringFunctions.h"

#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

using gditest::Canvas;

namespace {

LOGFONTW Font(const wchar_t* face, LONG height, LONG weight = FW_NORMAL) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // Copies at most LF_FACESIZE - 1 characters; since lf was zeroed, the last element stays a
    // terminator even for a name that is too long.
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A DC with a font selected, restored and deleted at the end.
class WithFont {
public:
    // The device context must outlive this object, because the destructor selects into it again.
    // The tests declare the Canvas first, so it is destroyed last.
    WithFont(HDC dc, const LOGFONTW& lf) : m_dc(dc), m_font(CreateFontIndirectW(&lf)) {
        m_old = SelectObject(dc, m_font);
    }
    ~WithFont() {
        // Deselecting comes first: DeleteObject refuses a font that is still selected, and the
        // handle would leak.
        SelectObject(m_dc, m_old);
        DeleteObject(m_font);
    }
    HFONT font() const { return m_font; }

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_old;
};

// A failed call is recorded as a test failure and the zeroed size is returned, so the calling test
// goes on.
SIZE Extent(HDC dc, const wchar_t* text) {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size));
    return size;
}

TEXTMETRICW Metrics(HDC dc) {
    TEXTMETRICW tm{};
    EXPECT_TRUE(GetTextMetricsW(dc, &tm));
    return tm;
}

} // namespace

TEST(GdiFont, GetObjectGivesBackTheRequestAndCreateFontFillsItIn) {
    HFONT font = CreateFontW(-13, 0, 900, 900, FW_BOLD, TRUE, TRUE, FALSE, ANSI_CHARSET, 0, 0, 0,
                             VARIABLE_PITCH | FF_SWISS, L"Tahoma");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    LOGFONTW lf{};
    // The result is the number of bytes copied. With size 0 and no buffer, as further down, it is
    // the size a buffer would need.
    EXPECT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
    EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof lf));
    EXPECT_TRUE(DeleteObject(font));
    // Type 0 means the handle no longer names an object.
    EXPECT_EQ(GetObjectType(font), 0u);
}

TEST(GdiFont, StockGuiFontsAreTheEightPointDialogFace) {
    for (int index : {DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_VAR_FONT}) {
        HGDIOBJ font = GetStockObject(index);
        ASSERT_EQ(GetObjectType(font), OBJ_FONT) << index;
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
        // Eight points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the
        // minus sign marks an em size.
        EXPECT_EQ(lf.lfHeight, -11);
        EXPECT_TRUE(DeleteObject(font)) << "stock objects ignore deletion";
        EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    }
    Canvas c(4, 4);
    // A new device context starts with the system font selected.
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    // The cell is taller than the 11 pixel em because it also holds the internal leading.
    EXPECT_GT(Metrics(c.dc).tmHeight, 11);
}

TEST(GdiFont, SelectedFontCannotBeDeletedUntilDeselected) {
    Canvas c(4, 4);
    LOGFONTW lf = Font(L"Arial", -12);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(c.dc, font);
    EXPECT_EQ(old, GetStockObject(SYSTEM_FONT));
    EXPECT_FALSE(DeleteObject(font));
    // Saves the state while `font` is selected, so RestoreDC has to bring that handle back in
    // place of the stock font chosen in between.
    const int saved = SaveDC(c.dc);
    SelectObject(c.dc, GetStockObject(DEFAULT_GUI_FONT));
    RestoreDC(c.dc, saved);
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), font);
    SelectObject(c.dc, old);
    EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiFont, MetricsAddUpAndFollowTheHeightRequest) {
    Canvas c(4, 4);
    struct Case {
        const wchar_t* face;
        LONG height;
    } cases[] = {{L"Tahoma", -11}, {L"MS Sans Serif", -13},      {L"Courier New", -16},
                 {L"Arial", 20},   {L"Microsoft Sans Serif", 0}, {L"Marlett", -14}};
    for (const Case& k : cases) {
        // Made anew in each pass, so the previous font is deselected and deleted before the next
        // case begins.
        WithFont f(c.dc, Font(k.face, k.height));
        const TEXTMETRICW tm = Metrics(c.dc);
        SCOPED_TRACE(testing::Message() << std::wstring(k.face).size() << " chars, height " << k.height);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_GE(tm.tmInternalLeading, 0);
        // For -11, the cell height less the internal leading must be 11. A height of 0 asks for a
        // default size, so neither this branch nor the next applies and only the general relations
        // are checked.
        if (k.height < 0) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -k.height) << "a negative height is the em size";
        }
        if (k.height > 0) {
            EXPECT_EQ(tm.tmHeight, k.height) << "a positive height is the cell";
        }
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        // The height of an extent is that of the font's cell, whatever letters the text has.
        EXPECT_EQ(Extent(c.dc, L"Hg").cy, tm.tmHeight);
    }
}

TEST(GdiFont, PitchFamilyAndCharSetDescribeTheFace) {
    Canvas c(4, 4);
    {
        WithFont f(c.dc, Font(L"Courier New", -12));
        const TEXTMETRICW tm = Metrics(c.dc);
        EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the bit is clear for a fixed pitch";
        // Narrow and wide letters take the same room in a fixed pitch font; the Tahoma block below
        // expects the opposite.
        EXPECT_EQ(Extent(c.dc, L"iiii").cx, Extent(c.dc, L"WWWW").cx);
        EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    }
    {
        WithFont f(c.dc, Font(L"Tahoma", -12));
        const TEXTMETRICW tm = Metrics(c.dc);
        EXPECT_NE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
        EXPECT_LT(Extent(c.dc, L"iiii").cx, Extent(c.dc, L"WWWW").cx);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    }
    {
        WithFont f(c.dc, Font(L"Marlett", -12));
        EXPECT_EQ(Metrics(c.dc).tmCharSet, SYMBOL_CHARSET);
    }
}

TEST(GdiFont, ExtentsGrowWithTheTextTheSizeAndTheWeight) {
    Canvas c(4, 4);
    int previousWidth = 0, previousHeight = 0;
    // The em size grows with each pass, so width and height must both exceed those of the pass
    // before; starting from 0 makes the first pass demand a non-empty extent.
    for (LONG height : {-8, -11, -16, -24}) {
        WithFont f(c.dc, Font(L"Tahoma", height));
        const SIZE size = Extent(c.dc, L"Shared folders");
        EXPECT_GT(size.cx, previousWidth);
        EXPECT_GT(size.cy, previousHeight);
        previousWidth = size.cx;
        previousHeight = size.cy;
        EXPECT_LT(Extent(c.dc, L"Shared").cx, size.cx);
        EXPECT_EQ(Extent(c.dc, L"").cx, 0);
    }
    int regular = 0;
    {
        // The inner scope ends the regular font's selection before the bold one of the same height
        // is measured.
        WithFont f(c.dc, Font(L"Tahoma", -13));
        regular = Extent(c.dc, L"Network neighbourhood").cx;
    }
    WithFont f(c.dc, Font(L"Tahoma", -13, FW_BOLD));
    EXPECT_GT(Extent(c.dc, L"Network neighbourhood").cx, regular);
    EXPECT_EQ(Metrics(c.dc).tmWeight, FW_BOLD);
}

TEST(GdiFont, CharWidthsAddUpToTheExtent) {
    Canvas c(4, 4);
    WithFont f(c.dc, Font(L"Arial", -14));
    INT widths[3] = {};
    // The range includes both ends, so 'a' to 'c' fills three entries. Their sum equals the extent
    // only as long as text measuring adds no kerning or rounding between characters.
    ASSERT_TRUE(GetCharWidth32W(c.dc, L'a', L'c', widths));
    EXPECT_EQ(widths[0] + widths[1] + widths[2], Extent(c.dc, L"abc").cx);
    INT one = 0;
    ASSERT_TRUE(GetCharWidthW(c.dc, L'b', L'b', &one));
    EXPECT_EQ(one, widths[1]);
    // A range whose first character lies after its last is refused.
    EXPECT_FALSE(GetCharWidth32W(c.dc, L'c', L'a', widths));
}

TEST(GdiFont, TextFaceIsTheNameAskedFor) {
    Canvas c(4, 4);
    WithFont f(c.dc, Font(L"Microsoft Sans Serif", -11));
    wchar_t name[LF_FACESIZE] = {};
    // The count includes the terminator: 20 characters and one more. Without a buffer the same
    // number comes back as the size needed.
    EXPECT_EQ(GetTextFaceW(c.dc, LF_FACESIZE, name), 21);
    EXPECT_STREQ(name, L"Microsoft Sans Serif");
    EXPECT_EQ(GetTextFaceW(c.dc, 0, nullptr), 21);
    wchar_t small[5] = {};
    // Room for five holds four characters and the terminator, and the result is what was written,
    // not the full length.
    EXPECT_EQ(GetTextFaceW(c.dc, 5, small), 5);
    EXPECT_STREQ(small, L"Micr");
}

namespace {

// What Collect has seen. Both vectors grow together, so an index into one fits the other; stopAt
// names the family that ends the walk.
struct Enumerated {
    std::vector<std::wstring> names;
    std::vector<BYTE> charSets;
    std::wstring stopAt;
};

// Records the family before deciding, so the one that stops the walk is still the last in the
// list. The value returned here last becomes the result of EnumFontFamiliesW: 1 after a full walk,
// 0 after a stop. `data` must point to an Enumerated that lives through the call.
int Collect(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data) {
    auto& seen = *reinterpret_cast<Enumerated*>(data);
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(font->lfCharSet, metrics->tmCharSet);
    seen.names.emplace_back(font->lfFaceName);
    seen.charSets.push_back(font->lfCharSet);
    return seen.names.back() == seen.stopAt ? 0 : 1;
}

} // namespace

// The installed families, each once and in order, our symbol face among them; the callback can
// stop the walk, as a search for one face does.
TEST(GdiFont, EnumerationListsEachInstalledFamilyOnce) {
    Canvas c(4, 4);
    Enumerated all;
    EXPECT_EQ(EnumFontFamiliesW(c.dc, nullptr, Collect, reinterpret_cast<LPARAM>(&all)), 1);
    ASSERT_GE(all.names.size(), 2u);
    // Compares without regard to case, as the order of the list is. Equal neighbours pass this
    // check, so the search for adjacent equals after it rules out duplicates; looking at
    // neighbours is enough once the list is sorted.
    EXPECT_TRUE(std::is_sorted(all.names.begin(), all.names.end(), [](const auto& a, const auto& b) {
        return lstrcmpiW(a.c_str(), b.c_str()) < 0;
    }));
    EXPECT_EQ(
        std::adjacent_find(all.names.begin(), all.names.end(),
                           [](const auto& a, const auto& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }),
        all.names.end());
    const auto marlett = std::find(all.names.begin(), all.names.end(), L"Marlett");
    ASSERT_NE(marlett, all.names.end());
    EXPECT_EQ(all.charSets[static_cast<std::size_t>(marlett - all.names.begin())], SYMBOL_CHARSET);
    // Needs the DejaVu Sans family to be installed on the machine running the tests.
    EXPECT_NE(std::find(all.names.begin(), all.names.end(), L"DejaVu Sans"), all.names.end());

    Enumerated stopped;
    stopped.stopAt = L"Marlett";
    EXPECT_EQ(EnumFontFamiliesW(c.dc, nullptr, Collect, reinterpret_cast<LPARAM>(&stopped)), 0);
    EXPECT_EQ(stopped.names.back(), L"Marlett");

    Enumerated one, none;
    // The face is matched without regard to case, but the callback gets the family's own spelling.
    EXPECT_EQ(EnumFontFamiliesW(c.dc, L"dejavu SANS", Collect, reinterpret_cast<LPARAM>(&one)), 1);
    EXPECT_EQ(one.names, std::vector<std::wstring>{L"DejaVu Sans"});
    // An unknown face is no failure: the callback is not run and the result stays 1.
    EXPECT_EQ(EnumFontFamiliesW(c.dc, L"No Such Face", Collect, reinterpret_cast<LPARAM>(&none)), 1);
    EXPECT_TRUE(none.names.empty());
    // Without a device context the call must fail before any callback, since Collect would
    // dereference the null data.
    EXPECT_EQ(EnumFontFamiliesW(nullptr, nullptr, Collect, 0), 0);
}

TEST(GdiFont, FrameworkFontOwnsAndDeletesItsHandle) {
    // Kept outside the scope so the handle can still be examined after the CFont is gone; copying
    // it out does not take ownership.
    HFONT handle = nullptr;
    {
        CFont font;
        // The size is in tenths of a point, so 80 is 8 points.
        ASSERT_TRUE(font.CreatePointFont(80, L"MS Sans Serif"));
        handle = font;
        LOGFONTW lf{};
        ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof lf));
        EXPECT_EQ(lf.lfHeight, -11) << "8 points at 96 dots per inch";
        EXPECT_STREQ(lf.lfFaceName, L"MS Sans Serif");
        EXPECT_FALSE(font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial"))
            << "a font object holds one font";
        // The refused second creation must leave the first font intact.
        EXPECT_EQ(GetObjectType(handle), OBJ_FONT);
    }
    EXPECT_EQ(GetObjectType(handle), 0u);

    CFont bold;
    LOGFONTW lf = Font(L"Arial", -12, FW_BOLD);
    ASSERT_TRUE(bold.CreateFontIndirect(&lf));
    // Deleting by hand also clears the stored handle, so a second call has nothing to delete and
    // returns FALSE.
    EXPECT_TRUE(bold.DeleteObject());
    EXPECT_EQ(bold.GetSafeHandle(), nullptr);
    EXPECT_FALSE(bold.DeleteObject());
}
