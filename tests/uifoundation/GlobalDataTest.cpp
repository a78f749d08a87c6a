/*
 * Checks the global data that drawing code shares: system colours and their brushes, fonts and
 * text heights, screen depth, and the layered-window and accessibility hooks. Most tests change a
 * system setting, call UpdateSysColors or UpdateFonts, and then read the members, because the
 * members are copies that change only on such a refresh. The data is one instance for the whole
 * program, so a test has to restore what it changes, for colours through SysColorsGuard.
 */
#include "ui/foundation/GlobalData.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/SystemApi.h"
#include "platform/user/SystemSettings.h"
#include "tests/uifoundation/LookPixels.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// Puts the system colours back as they were when a test changes them.
class SysColorsGuard {
public:
    // Takes a copy of all the colour indexes, so a test may change any of them without saying
    // which.
    SysColorsGuard() {
        for (int i = 0; i < kCount; ++i)
            m_saved[i] = GetSysColor(i);
    }
    ~SysColorsGuard() {
        INT indexes[kCount];
        for (int i = 0; i < kCount; ++i)
            indexes[i] = i;
        SetSysColors(kCount, indexes, m_saved);
        // Restoring the system colours is not enough: the global data holds copies and brushes
        // made from them, which have to be rebuilt as well.
        GlobalDataInstance().UpdateSysColors();
    }
    SysColorsGuard(const SysColorsGuard&) = delete;
    SysColorsGuard& operator=(const SysColorsGuard&) = delete;

private:
    static constexpr int kCount = 31;
    COLORREF m_saved[kCount];
};

// Changes the system's colour only. The global data keeps the old one until UpdateSysColors is
// called.
void SetColor(int index, COLORREF color) {
    const INT indexes[] = {index};
    const COLORREF colors[] = {color};
    SetSysColors(1, indexes, colors);
}

// lbColor holds the brush colour only for a solid brush, so this does not suit the pattern brush
// used at 8 bits.
COLORREF SolidColorOf(const CBrush& brush) {
    LOGBRUSH logBrush{};
    brush.GetLogBrush(&logBrush);
    return logBrush.lbColor;
}

} // namespace

TEST(GlobalDataTest, GetColorAnswersFromTheButtonMembersAndAsksTheSystemForTheRest) {
    // No system colour is changed here; the guard is wanted for its final refresh, which reloads
    // the bar colour overwritten below.
    SysColorsGuard guard;
    QXVGlobalData& data = GlobalDataInstance();
    data.UpdateSysColors();
    // A look may paint the bars its own colours; GetColor still answers the button colour.
    data.colorBarFace = RGB(1, 2, 3);
    struct Case {
        int index;
        COLORREF expected;
    };
    const Case cases[] = {
        {COLOR_ACTIVECAPTION, data.colorActiveCaption},
        {COLOR_BTNFACE, data.colorBtnFace},
        {COLOR_3DLIGHT, data.colorBtnLight},
        {COLOR_3DDKSHADOW, data.colorBtnDarkShadow},
        {COLOR_INACTIVECAPTIONTEXT, data.colorInactiveCaptionText},
        {COLOR_BACKGROUND, GetSysColor(COLOR_BACKGROUND)},
        {COLOR_APPWORKSPACE, GetSysColor(COLOR_APPWORKSPACE)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.GetColor(c.index), c.expected) << "index " << c.index;
    // The system still has the old caption colour, so getting the new one proves that the answer
    // comes from the member.
    data.colorActiveCaption = RGB(9, 9, 9);
    EXPECT_EQ(data.GetColor(COLOR_ACTIVECAPTION), RGB(9, 9, 9));
}

TEST(GlobalDataTest, SystemColourChangeReachesColoursBrushesAndTheLightTone) {
    SysColorsGuard guard;
    SetColor(COLOR_BTNFACE, RGB(0xC0, 0xC0, 0xC0));
    SetColor(COLOR_BTNHIGHLIGHT, RGB(0xFF, 0xFF, 0xFF));
    SetColor(COLOR_HIGHLIGHT, RGB(0x10, 0x20, 0x30));
    QXVGlobalData& data = GlobalDataInstance();
    // Cleared beforehand, so that finding it set afterwards can only be the work of the refresh.
    smartDockingStale = FALSE;
    data.UpdateSysColors();

    EXPECT_EQ(data.colorBtnFace, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(data.colorBarFace, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(SolidColorOf(data.brushBarFace), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(SolidColorOf(data.brushHighlight), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(data.colorHotText, RGB(0, 0, 255));
    // With 8 bits or fewer the light brush is a pattern and has no single colour for the next line
    // to read.
    ASSERT_GT(data.bitsPerPixel, 8);
    // Half-way between face and highlight: (192 + 255) / 2 = 223 in whole numbers, which is 0xDF.
    EXPECT_EQ(SolidColorOf(data.brushLight), RGB(0xDF, 0xDF, 0xDF));
    EXPECT_TRUE(smartDockingStale);
    EXPECT_FALSE(data.highContrastBlack);

    // A white light edge on a black face is the combination that sets the flag. It is worked out
    // during the refresh, so it changes only after the next call.
    SetColor(COLOR_3DLIGHT, RGB(255, 255, 255));
    SetColor(COLOR_BTNFACE, RGB(0, 0, 0));
    data.UpdateSysColors();
    EXPECT_TRUE(data.highContrastBlack);
}

TEST(GlobalDataTest, FontsAndTextHeightsFollowTheMenuFont) {
    QXVGlobalData& data = GlobalDataInstance();
    data.UpdateFonts();
    LOGFONTW regular{}, bold{}, underline{}, vert{}, vertUp{}, glyph{};
    // Each font has to exist before its fields are compared, or the checks below would read the
    // zeroed structures.
    ASSERT_NE(data.fontRegular.GetLogFont(&regular), 0);
    ASSERT_NE(data.fontBold.GetLogFont(&bold), 0);
    ASSERT_NE(data.fontUnderline.GetLogFont(&underline), 0);
    ASSERT_NE(data.fontVert.GetLogFont(&vert), 0);
    ASSERT_NE(data.fontVertUp.GetLogFont(&vertUp), 0);
    ASSERT_NE(data.fontGlyph.GetLogFont(&glyph), 0);

    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_EQ(bold.lfHeight, regular.lfHeight);
    EXPECT_TRUE(underline.lfUnderline);
    EXPECT_STREQ(vert.lfFaceName, L"Arial");
    // Escapement counts tenths of a degree counter-clockwise: 2700 is 270 degrees, text running
    // down, and 900 is 90 degrees, text running up.
    EXPECT_EQ(vert.lfEscapement, 2700);
    EXPECT_EQ(vertUp.lfEscapement, 900);
    EXPECT_STREQ(glyph.lfFaceName, L"Marlett");
    EXPECT_EQ(glyph.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(glyph.lfHeight, GetSystemMetrics(SM_CYMENUCHECK) - 1);
    EXPECT_GT(data.textHeight, 2);
    EXPECT_GT(data.textHeightVert, 2);
    EXPECT_EQ(data.menuItemMinHeight, data.textHeight);
}

TEST(GlobalDataTest, LayeredWindowsAreTheWindowManagersAndAMissingHookStaysEmpty) {
    QXVGlobalData& data = GlobalDataInstance();
    EXPECT_NE(data.pfnSetLayeredWindowAttributes, nullptr);
    // A null window is no layered window.
    EXPECT_FALSE(data.SetLayeredAttrib(nullptr, 0, 255, 0));
    // Without a hook the call answers 0 and does not go through a null pointer.
    EXPECT_EQ(data.CallAccessibilityHook(nullptr, 0), 0);
    // Doubling the argument shows that it reaches the hook and that the result comes back: 21
    // gives 42.
    data.accessibilityHook = [](void*, LPARAM child) -> LRESULT { return child * 2; };
    EXPECT_EQ(data.CallAccessibilityHook(nullptr, 21), 42);
    // The instance is shared, so the hook must not stay set for later tests.
    data.accessibilityHook = nullptr;
    EXPECT_TRUE(data.canUseLayered);
    EXPECT_FALSE(data.isWindowsNT4);
    EXPECT_EQ(data.smallIconWidth, GetSystemMetrics(SM_CXSMICON));
}

TEST(GlobalDataTest, AtEightBitsTheLightToneIsACheckerboardOfFaceAndHighlight) {
    SysColorsGuard guard;
    SetColor(COLOR_BTNFACE, RGB(0xC0, 0xC0, 0xC0));
    SetColor(COLOR_BTNHIGHLIGHT, RGB(0xFF, 0xFF, 0xFF));
    // The depth is low only while the refresh reads it. The pattern brush and bitsPerPixel made
    // from it remain until the guard's final refresh, which then finds 32 bits again.
    platform::gdi::SetScreenBitsPerPixel(8);
    QXVGlobalData& data = GlobalDataInstance();
    data.UpdateSysColors();
    platform::gdi::SetScreenBitsPerPixel(32);
    EXPECT_EQ(data.bitsPerPixel, 8);

    looktest::LookCanvas canvas(4, 4, looktest::kUntouched);
    canvas.dc.FillRect(CRect(0, 0, 4, 4), &data.brushLight);
    // Every pixel has to differ from its right neighbour. The column wraps from 3 to 0, which
    // still fits because the pattern repeats every 2 pixels.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.At(x, y), canvas.At((x + 1) % 4, y) == RGB(0xC0, 0xC0, 0xC0)
                                           ? RGB(0xFF, 0xFF, 0xFF)
                                           : RGB(0xC0, 0xC0, 0xC0))
                << x << "," << y;
    // Half of the 16 pixels have the face colour, which also rules out a canvas left unpainted.
    EXPECT_EQ(canvas.Count(CRect(0, 0, 4, 4), RGB(0xC0, 0xC0, 0xC0)), 8);
}

TEST(GlobalDataTest, MenuFontOfAnotherCharacterSetKeepsItsFaceElseAnInstalledFaceIsChosen) {
    const NONCLIENTMETRICSW saved = platform::user::NonClientMetrics();
    struct Case {
        BYTE charSet;
        const wchar_t* expected;
    };
    // Tahoma is not among the installed families here, so the western sets fall back.
    const Case cases[] = {
        {ANSI_CHARSET, L"MS Sans Serif"}, {SYMBOL_CHARSET, L"MS Sans Serif"}, {204, L"Menu Face"}};
    QXVGlobalData& data = GlobalDataInstance();
    for (const Case& c : cases) {
        // Starts from the saved metrics in each round, so one case's character set does not carry
        // over to the next.
        NONCLIENTMETRICSW metrics = saved;
        metrics.lfMenuFont.lfCharSet = c.charSet;
        std::wcscpy(metrics.lfMenuFont.lfFaceName, L"Menu Face");
        platform::user::SetNonClientMetrics(metrics);
        // New metrics reach the fonts only when they are rebuilt.
        data.UpdateFonts();
        LOGFONTW regular{};
        data.fontRegular.GetLogFont(&regular);
        // The braces turn the BYTE into an int, so a failure prints the number and not a
        // character.
        EXPECT_STREQ(regular.lfFaceName, c.expected) << int{c.charSet};
    }
    // The checks in the loop do not stop the test, so this restore runs even after one has failed.
    // The fonts are then rebuilt from the saved metrics.
    platform::user::SetNonClientMetrics(saved);
    data.UpdateFonts();
}
