/*
 * Checks how a theme wrapper opens its class handles, works out the colour scheme and draws themed
 * parts, and how it answers when theming is unavailable. Where a theme is needed, the fake library
 * is set up and configured before the wrapper is constructed, because construction already opens
 * the handles. The fake records opens, closes and draws, while a small canvas shows which pixels
 * really changed. The draw record is cleared before it is read again by index, so entry 0 belongs
 * to the call under test.
 */
#include "ui/foundation/WinXPThemeManager.h"

#include "tests/support/Printers.h"
#include "tests/uifoundation/FakeThemeLibrary.h"
#include "tests/uifoundation/LookPixels.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

using looktest::LookCanvas;
using looktest::PartColor;
using looktest::ScopedFakeTheme;

namespace {

using Wrapper = CQXVPWinXPThemeManager;

// Every drawing operation of the wrapper, called on a small rectangle; the answer says whether the
// theme drew.
std::vector<BOOL> DrawEverything(Wrapper& wrapper, CDC& dc) {
    const CRect rect(0, 0, 20, 10);
    // With a total of 10, a current value of 5 and the text flag on, the progress call would have
    // a bar, a chunk and a text to draw. The braced list runs the three calls from left to right,
    // so the answers keep this order.
    return {wrapper.DrawStatusBarProgress(&dc, nullptr, rect, 10, 5, 0, 0, 0, TRUE),
            wrapper.DrawComboDropButton(&dc, rect, FALSE, FALSE, TRUE),
            wrapper.DrawControlBorder(&dc, rect, FALSE, TRUE, FALSE)};
}

TEST(WinXPThemeManagerTest, WithoutTheLibraryNothingIsThemedAndThereIsNoScheme) {
    LookCanvas canvas(20, 10);
    Wrapper wrapper;
    for (int i = 0; i < Wrapper::ThemeClassCount; i++) {
        EXPECT_EQ(wrapper.GetThemeHandle(static_cast<Wrapper::ThemeClass>(i)), nullptr);
    }
    EXPECT_EQ(DrawEverything(wrapper, canvas.dc), std::vector<BOOL>(3, FALSE));
    EXPECT_EQ(wrapper.GetThemeColorScheme(), -1);
    // The canvas starts out magenta, so any other colour would come from an operation that drew
    // and still answered FALSE.
    EXPECT_TRUE(canvas.All(CRect(0, 0, 20, 10), RGB(255, 0, 255))) << "a refused operation drew";
}

TEST(WinXPThemeManagerTest, OpensTheSixteenClassesInOrderAndClosesThemAtTheEnd) {
    ScopedFakeTheme fake;
    {
        // The inner scope ends the wrapper's life while the fake still exists, so the closes made
        // by the destructor can be counted after the brace.
        Wrapper wrapper;
        const std::vector<std::wstring> order = {L"TOOLBAR",   L"REBAR",       L"BUTTON",   L"STATUS",
                                                 L"WINDOW",    L"COMBOBOX",    L"PROGRESS", L"HEADER",
                                                 L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL",
                                                 L"TASKBAND",  L"TASKBAR",     L"SPIN",     L"TAB"};
        EXPECT_EQ(fake->opened, order);
        EXPECT_NE(wrapper.GetThemeHandle(Wrapper::ThemeTab), nullptr);

        // A refresh closes what was open before it opens again, so no handle leaks.
        wrapper.OpenThemeHandles();
        // The constructor opened 16 handles; the refresh closes those and opens 16 more, giving 16
        // closed and 32 opened. The destructor then closes the second set, which brings the closes
        // to 32.
        EXPECT_EQ(fake->closed.size(), 16u);
        EXPECT_EQ(fake->opened.size(), 32u);
    }
    EXPECT_EQ(fake->closed.size(), 32u);
}

TEST(WinXPThemeManagerTest, WithVisualStylesOffOrAnEntryPointMissingEveryOperationFallsBack) {
    struct Case {
        const char* name;
        bool stylesOn;
        const char* missingProc;
    };
    // Each case breaks a single condition: either the styles are off, or they are on and one entry
    // point cannot be found. One missing function is enough to turn off all three operations, even
    // those that would not call it themselves.
    for (const Case& c : {Case{"styles off", false, ""}, Case{"no OpenThemeData", true, "OpenThemeData"},
                          Case{"no CloseThemeData", true, "CloseThemeData"},
                          Case{"no DrawThemeBackground", true, "DrawThemeBackground"}}) {
        SCOPED_TRACE(c.name);
        ScopedFakeTheme fake;
        // These settings must be in place before the wrapper is constructed, since it opens its
        // handles at that point.
        fake->stylesOn = c.stylesOn;
        fake->missingProcs = {c.missingProc};
        LookCanvas canvas(20, 10);
        Wrapper wrapper;
        EXPECT_EQ(DrawEverything(wrapper, canvas.dc), std::vector<BOOL>(3, FALSE));
        EXPECT_TRUE(fake->draws.empty());
    }
}

TEST(WinXPThemeManagerTest, TheColourSchemeComesFromTheThemeFileAndColourNames) {
    struct Case {
        const wchar_t* file;
        const wchar_t* color;
        bool accentReadable;
        COLORREF accent;
        bool nameAvailable;
        int scheme;
    };
    // The file must be Luna.msstyles, in any folder and any letter case, and the colour name then
    // picks 1, 2 or 3. An unknown colour name, another theme file, an accent colour of 1 or an
    // unreadable accent gives 0. Only a failure to get the names at all gives -1, the same answer
    // as without the library.
    const Case cases[] = {
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColor", true, RGB(1, 2, 3), true, 1},
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"HomeStead", true, RGB(1, 2, 3), true, 2},
        {L"D:\\THEMES\\LUNA.MSSTYLES", L"Metallic", true, RGB(1, 2, 3), true, 3},
        {L"C:\\Themes\\Luna.msstyles", L"Turquoise", true, RGB(1, 2, 3), true, 0},
        {L"C:\\Themes\\Royale.msstyles", L"NormalColor", true, RGB(1, 2, 3), true, 0},
        {L"C:\\Themes\\Luna.msstyles", L"NormalColor", true, 0x000001, true, 0},
        {L"C:\\Themes\\Luna.msstyles", L"NormalColor", false, 0, true, 0},
        {L"C:\\Themes\\Luna.msstyles", L"NormalColor", true, RGB(1, 2, 3), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(CString(c.file)) + " " +
                     testing::PrintToString(CString(c.color)));
        ScopedFakeTheme fake;
        fake->themeFile = c.file;
        fake->colorName = c.color;
        fake->nameAvailable = c.nameAvailable;
        // Leaving the entry out makes the accent colour unreadable, which is a different path from
        // a colour that can be read but has the value 1. Both must end in scheme 0.
        if (c.accentReadable) {
            fake->colors[{L"BUTTON", BP_PUSHBUTTON, 0, TMT_ACCENTCOLORHINT}] = c.accent;
        }
        Wrapper wrapper;
        EXPECT_EQ(wrapper.GetThemeColorScheme(), c.scheme);
    }
}

TEST(WinXPThemeManagerTest, PushButtonStatesFollowTheButtonsFacts) {
    struct Case {
        BOOL disabled, pushed, highlighted, checked, focused;
        int state;
    };
    // The rows fix the precedence. Disabled beats everything, then checked, or pushed together
    // with highlighted, gives pressed. Pushed without highlighted stays normal, as when the
    // pointer has slid off a held button. Highlighted beats focused, and focus counts only when
    // nothing else applies. The function is static and needs neither a wrapper nor a theme.
    const Case cases[] = {
        {TRUE, TRUE, TRUE, TRUE, TRUE, PBS_DISABLED},    {FALSE, TRUE, TRUE, FALSE, FALSE, PBS_PRESSED},
        {FALSE, FALSE, FALSE, TRUE, FALSE, PBS_PRESSED}, {FALSE, TRUE, FALSE, FALSE, FALSE, PBS_NORMAL},
        {FALSE, FALSE, TRUE, FALSE, TRUE, PBS_HOT},      {FALSE, FALSE, FALSE, FALSE, TRUE, PBS_DEFAULTED},
        {FALSE, FALSE, FALSE, FALSE, FALSE, PBS_NORMAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wrapper::PushButtonThemeState(c.disabled, c.pushed, c.highlighted, c.checked, c.focused),
                  c.state)
            << c.disabled << c.pushed << c.highlighted << c.checked << c.focused;
    }
}

TEST(WinXPThemeManagerTest, TheProgressBarDrawsItsChunkToTheCurrentShareAndThePercentage) {
    ScopedFakeTheme fake;
    LookCanvas canvas(106, 20);
    Wrapper wrapper;
    const CRect rect(0, 0, 106, 20);

    ASSERT_TRUE(wrapper.DrawStatusBarProgress(&canvas.dc, nullptr, rect, 0, 0, 0, 0, 0, TRUE));
    // The assertion stops the test here on a wrong count, because the next line indexes the
    // vector. The text flag is TRUE in this call, so it is the zero total that suppresses both
    // chunk and percentage.
    ASSERT_EQ(fake->draws.size(), 1u) << "a total of 0 draws only the bar";
    EXPECT_EQ(fake->draws[0].part, PP_BAR);
    EXPECT_TRUE(canvas.All(rect, PartColor(PP_BAR, 0))) << "no text either";

    fake->draws.clear();
    ASSERT_TRUE(wrapper.DrawStatusBarProgress(&canvas.dc, nullptr, rect, 200, 50, 0, 0, 0, FALSE));
    ASSERT_EQ(fake->draws.size(), 2u);
    EXPECT_EQ(fake->draws[1].part, PP_CHUNK);
    // The chunk area is the bar less 3 pixels on every side, so it runs from 3 to 103 across and 3
    // to 17 down. A share of 50 out of 200 takes 25 of the 100 pixels, which puts the right edge
    // at 28.
    EXPECT_EQ(CRect(fake->draws[1].rect), CRect(3, 3, 28, 17)) << "a quarter of the 100 pixels inside";

    fake->draws.clear();
    // Repainting removes the pixels of the two earlier draws, so the text count below sees this
    // call alone.
    canvas.Fill(RGB(255, 0, 255));
    ASSERT_TRUE(wrapper.DrawStatusBarProgress(&canvas.dc, nullptr, rect, 200, 150, 0, 0, 0, TRUE));
    const COLORREF text = GlobalDataInstance().colorBtnText;
    EXPECT_GT(canvas.CountNear(rect, text, 48), 10) << "the \"75%\" text";
    // The band from 30 to 76 leaves 30 pixels free on both sides of the 106. Equal counts mean
    // that no text-coloured pixel lies outside it.
    EXPECT_EQ(canvas.CountNear(rect, text, 48), canvas.CountNear(CRect(30, 0, 76, 20), text, 48))
        << "the text is centred";
}

TEST(WinXPThemeManagerTest, ComboDropButtonAndBorderDrawByState) {
    ScopedFakeTheme fake;
    LookCanvas canvas(20, 20);
    Wrapper wrapper;
    struct Case {
        BOOL disabled, dropped, highlighted;
        int state;
    };
    // Each row leaves the weaker flags set, so the order is tested too: disabled wins over
    // dropped, and dropped wins over highlighted.
    for (const Case& c : {Case{TRUE, TRUE, TRUE, CBXS_DISABLED}, Case{FALSE, TRUE, TRUE, CBXS_PRESSED},
                          Case{FALSE, FALSE, TRUE, CBXS_HOT}, Case{FALSE, FALSE, FALSE, CBXS_NORMAL}}) {
        fake->draws.clear();
        ASSERT_TRUE(wrapper.DrawComboDropButton(&canvas.dc, CRect(0, 0, 20, 20), c.disabled, c.dropped,
                                                c.highlighted));
        ASSERT_EQ(fake->draws.size(), 1u);
        EXPECT_EQ(fake->draws[0].themeClass, L"COMBOBOX");
        EXPECT_EQ(fake->draws[0].part, CP_DROPDOWNBUTTON);
        EXPECT_EQ(fake->draws[0].state, c.state);
    }

    const COLORREF highlight = GlobalDataInstance().colorHighlight;
    for (BOOL hot : {FALSE, TRUE}) {
        canvas.Fill(RGB(255, 0, 255));
        ASSERT_TRUE(wrapper.DrawControlBorder(&canvas.dc, CRect(0, 0, 20, 20), FALSE, hot, FALSE));
        // The inner rectangle is 18 by 18, and a frame one pixel wide along its edge has 18 * 18 -
        // 16 * 16 = 68 pixels, which is 4 * 17. The comparison must be true when hot and false
        // otherwise.
        EXPECT_EQ(canvas.Count(CRect(1, 1, 19, 19), highlight) == 4 * 17, bool(hot))
            << "frame one pixel inside";
        // The outermost pixel keeps the magenta fill in both passes, so the frame does not start
        // at the edge of the given rectangle.
        EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 255));
    }
}

} // namespace
