/*
 * Checks the palette a 2003 look works out when it is built or refreshed, and the fixed settings
 * it reports. The order within a test matters: pinned colours come first, then the fake theme and
 * its settings, then the look, which reads them at construction and again in OnUpdateSystemColors.
 * Part of the palette shows in the look's own members and part in the shared data behind
 * GlobalDataInstance. Many expected values are mixed with the draw manager's own functions, so
 * those cases settle which inputs and factors are used, not the arithmetic of mixing.
 */
#include "ui/foundation/VisualManager2003.h"

#include "platform/user/SystemApi.h"
#include "tests/uifoundation/FakeThemeLibrary.h"
#include "tests/uifoundation/LookPixels.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

using looktest::PinnedColors;
using looktest::ScopedFakeTheme;
using DM = CQXVPDrawManager;

namespace {

// Every colour member of the look, so a test can see that none was left behind.
std::vector<COLORREF> AllColors(const CQXVPVisualManager2003& look) {
    // The order is fixed, so two results can be compared position by position. The list is kept by
    // hand: a colour left out of it is not covered by the comparison of palettes at 8 bits.
    return {look.colorDockFirst,
            look.colorDockSecond,
            look.colorBarFirst,
            look.colorBarSecond,
            look.colorBarVertFirst,
            look.colorBarVertSecond,
            look.colorButtonFaceFirst,
            look.colorButtonFaceSecond,
            look.colorToolBarBorder,
            look.colorToolBarCorner,
            look.colorToolBarCornerInner,
            look.colorMenuItemHighlight,
            look.colorHighlightFirst,
            look.colorHighlightSecond,
            look.colorHighlightDnFirst,
            look.colorHighlightDnSecond,
            look.colorHighlightCheckedFirst,
            look.colorHighlightCheckedSecond,
            look.colorGripperDots,
            look.colorCaptionBarFirst,
            look.colorCaptionBarSecond,
            look.colorTasksPaneFirst,
            look.colorTasksPaneSecond,
            look.colorTasksCaptionFirst,
            look.colorTasksCaptionSecond,
            look.colorTasksSpecialCaptionFirst,
            look.colorTasksSpecialCaptionSecond,
            look.colorTasksInteriorFirst,
            look.colorTasksInteriorSecond,
            look.colorTasksSpecialInteriorFirst,
            look.colorTasksSpecialInteriorSecond,
            look.colorTasksBorder};
}

// No fake theme is installed here, so the mixes start from the pinned system colours, with the bar
// face of 192, 192, 192 as the main input.
TEST(VisualManager2003ColorsTest, WithoutAThemeTheRichPaletteComesFromTheSystemColours) {
    PinnedColors colors;
    CQXVPVisualManager2003 look;
    const QXVGlobalData& data = GlobalDataInstance();

    // The scheme number tells the cases apart: -1 is no theme at all, 0 a theme other than the
    // standard one, and 1 to 3 the standard style's colour schemes.
    EXPECT_EQ(look.colorScheme, -1);
    EXPECT_FALSE(look.isThemedLook);
    EXPECT_FALSE(look.IsThemeActive());
    EXPECT_EQ(data.colorBarFace, RGB(192, 192, 192)) << "bar colours are the system's";
    EXPECT_EQ(data.colorBarShadow, RGB(128, 128, 128));

    const COLORREF face = data.colorBarFace;
    struct Case {
        const char* name;
        COLORREF actual;
        COLORREF expected;
    };
    // Several rows compare one member with another, and so lean on the row that checks the other.
    // Dock second must equal bar second, for example, and bar second is itself compared with a mix
    // of the face and white. When a base colour is wrong, the rows built on it can still pass, so
    // read the first failure in the list first.
    const Case cases[] = {
        {"bar first", look.colorBarFirst, DM::SmartMixColors(face, face, 0.93, 2, 1)},
        {"dock first", look.colorDockFirst, DM::SmartMixColors(face, RGB(223, 223, 223), 0.99, 2, 1)},
        {"bar second", look.colorBarSecond, DM::SmartMixColors(face, RGB(255, 255, 255), 1.03, 1, 1)},
        {"dock second", look.colorDockSecond, look.colorBarSecond},
        {"vertical first", look.colorBarVertFirst, look.colorBarSecond},
        {"vertical second", look.colorBarVertSecond, DM::ScaleColor(look.colorBarFirst, 98)},
        {"menu item highlight", look.colorMenuItemHighlight, static_cast<COLORREF>(-1)},
        {"hot first", look.colorHighlightFirst, look.colorHighlightFace},
        {"hot second", look.colorHighlightSecond, look.colorPressedFace},
        {"pressed first", look.colorHighlightDnFirst, DM::ScaleColor(look.colorHighlightFace, 120)},
        {"pressed second", look.colorHighlightDnSecond, look.colorPressedFace},
        {"checked first", look.colorHighlightCheckedFirst, look.colorPressedFace},
        {"checked second", look.colorHighlightCheckedSecond,
         DM::ScaleColor(DM::ScaleColor(look.colorHighlightFace, 120), 120)},
        {"customize face", look.colorButtonFaceFirst, RGB(128, 128, 128)},
        {"customize face, second", look.colorButtonFaceSecond, RGB(160, 160, 160)},
        {"toolbar outline", look.colorToolBarBorder, DM::ScaleColor(look.colorBarFirst, 70)},
        {"toolbar corner", look.colorToolBarCorner, RGB(223, 223, 223)},
        {"gripper dots", look.colorGripperDots, RGB(128, 128, 128)},
        {"separator", PenColor(look.penSeparator), RGB(128, 128, 128)},
        {"light separator", PenColor(look.penSeparatorLight), RGB(255, 255, 255)},
        {"caption bar", look.colorCaptionBarSecond, RGB(64, 64, 64)},
        {"tab strip", BrushColor(look.brushTabBack), look.colorBarSecond},
        {"menu shadow base", look.colorMenuShadowBase, face},
        {"tasks pane", look.colorTasksPaneFirst, look.colorDockFirst},
        {"tasks caption", look.colorTasksCaptionSecond, look.colorBarSecond},
        {"special caption", look.colorTasksSpecialCaptionFirst,
         DM::SmartMixColors(RGB(128, 128, 128), RGB(160, 160, 160), 1.0, 1, 1)},
        {"tasks border", PenColor(look.penTasksBorder), look.colorBarSecond},
        {"shared bar face brush", BrushColor(data.brushBarFace), face},
    };
    // EXPECT rather than ASSERT lets one run report all the rows that differ, each by its name.
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST(VisualManager2003ColorsTest, At8BitsEveryColourIsFlatAndNoneKeepsAnEarlierPalette) {
    PinnedColors colors;
    CQXVPVisualManager2003 look;
    // The rich palette has to be copied now, because the refresh below overwrites the members in
    // place.
    const std::vector<COLORREF> rich = AllColors(look);

    // Changing the depth does not by itself rework the stored colours. OnUpdateSystemColors does
    // that, and it works on the same look object, which is what could leave old values behind.
    colors.SetBitsPerPixel(8);
    look.OnUpdateSystemColors();
    const QXVGlobalData& data = GlobalDataInstance();
    EXPECT_EQ(data.colorBarFace, RGB(192, 192, 192));
    EXPECT_EQ(look.colorTasksPaneFirst, data.colorWindow);
    EXPECT_EQ(look.colorTasksPaneSecond, data.colorWindow);
    EXPECT_EQ(look.colorTasksCaptionFirst, data.colorBarFace);
    EXPECT_EQ(look.colorTasksSpecialCaptionSecond, data.colorBarFace);
    EXPECT_EQ(look.colorTasksInteriorFirst, data.colorWindow);
    EXPECT_EQ(look.colorTasksBorder, data.colorBtnShadow);
    EXPECT_EQ(PenColor(look.penTasksBorder), data.colorBtnShadow);
    EXPECT_EQ(look.colorBarSecond, data.colorBarLight);
    EXPECT_EQ(look.colorDockSecond, data.colorBarLight);

    // The flat palette is what a fresh look on this screen gets: nothing is left from the rich one.
    CQXVPVisualManager2003 fresh;
    EXPECT_EQ(AllColors(look), AllColors(fresh));
    // Guards the comparison above: if both depths gave the same palette, a look that had not been
    // refreshed at all would also match the fresh one.
    EXPECT_NE(AllColors(look), rich);
}

TEST(VisualManager2003ColorsTest, TheStandardStylesBlueSchemeGivesTheThemedPalette) {
    PinnedColors colors;
    ScopedFakeTheme fake;
    // The colours must be in the fake theme before the look is built, or the look would have
    // nothing to read from it.
    looktest::AddLunaColors(*fake);
    CQXVPVisualManager2003 look;
    const QXVGlobalData& data = GlobalDataInstance();

    // A fatal check, since the themed formulas below mean nothing under another scheme.
    ASSERT_EQ(look.colorScheme, 1);
    EXPECT_TRUE(look.isThemedLook);
    EXPECT_TRUE(look.IsThemeActive());

    // The inputs of the themed formulas. The bar face comes from base and the window colour; c1 to
    // c3 feed the highlights, while c4 and c5 are mixed with base for the dark shadow, the
    // floating border and the bar shadow.
    const COLORREF base = RGB(0, 84, 227);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF face = DM::SmartMixColors(base, window, 1.0, 1, 1);
    const COLORREF c1 = RGB(255, 176, 80), c2 = RGB(248, 179, 48), c3 = RGB(255, 244, 204);
    const COLORREF c4 = RGB(0, 45, 150), c5 = RGB(196, 211, 255);
    struct Case {
        const char* name;
        COLORREF actual;
        COLORREF expected;
    };
    // The bar colours are read from the shared data and the rest from the look. Some rows form a
    // chain: the highlight border equals the gripper dots, which are the second vertical bar
    // colour scaled by 40. The tasks pane rows are plain literals, as those colours are not mixed
    // from base.
    const Case cases[] = {
        {"bar face", data.colorBarFace, face},
        {"bar highlight", data.colorBarHighlight, DM::ScaleColor(face, 130)},
        {"bar light", data.colorBarLight, DM::ScaleColor(face, 110)},
        {"bar dark shadow, the customize face", data.colorBarDarkShadow,
         DM::SmartMixColors(c4, base, 0.63, 1, 3)},
        {"bar shadow", data.colorBarShadow, DM::SmartMixColors(c5, base, 1.4, 1, 3)},
        {"menu item highlight", look.colorMenuItemHighlight, DM::SmartMixColors(c1, c2, 1.3, 1, 1)},
        {"hot first", look.colorHighlightFirst, DM::SmartMixColors(c1, c3, 1.55, 2, 1)},
        {"hot second", look.colorHighlightSecond, DM::SmartMixColors(c1, c2, 1.03, 2, 1)},
        {"pressed first", look.colorHighlightDnFirst, DM::SmartMixColors(c1, c3, 1.03, 1, 2)},
        {"floating border", BrushColor(look.brushFloatBorder), DM::SmartMixColors(c4, base, 0.84, 1, 4)},
        {"gripper dots", look.colorGripperDots, DM::ScaleColor(look.colorBarVertSecond, 40)},
        {"highlight border", look.colorHighlightBorder, look.colorGripperDots},
        {"menu border", look.colorMenuBorder, DM::ScaleColor(base, 80)},
        {"separator", PenColor(look.penSeparator), DM::ScaleColor(look.colorBarVertSecond, 81)},
        {"caption bar first", look.colorCaptionBarFirst, look.colorButtonFaceSecond},
        {"tasks pane first", look.colorTasksPaneFirst, RGB(99, 117, 214)},
        {"tasks pane second", look.colorTasksPaneSecond, RGB(123, 162, 231)},
        {"tasks caption first", look.colorTasksCaptionFirst, RGB(214, 223, 247)},
        {"special caption first", look.colorTasksSpecialCaptionFirst, RGB(33, 93, 198)},
        {"special caption second", look.colorTasksSpecialCaptionSecond, RGB(214, 223, 247)},
        {"special interior", look.colorTasksSpecialInteriorFirst, RGB(239, 243, 255)},
        {"tasks border", look.colorTasksBorder, RGB(255, 255, 255)},
        {"tasks caption second", look.colorTasksCaptionSecond, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

// Runs the three colour schemes of the standard style through one loop. They share the same base
// colour, so a difference in the bar face comes from the formula chosen by the scheme and not from
// the input.
TEST(VisualManager2003ColorsTest, EachSchemeDerivesItsOwnBarFace) {
    const COLORREF base = RGB(0, 84, 227);
    struct Case {
        const wchar_t* colorName;
        int scheme;
        COLORREF highlight;
    };
    // The highlights are written as COLORREF numbers, with blue in the high byte and red in the
    // low one: 0xF17B3D is RGB(61, 123, 241).
    for (const Case& c : {Case{L"NormalColor", 1, 0xF17B3D}, Case{L"HomeStead", 2, 0x6D92BE},
                          Case{L"Metallic", 3, 0xA98286}}) {
        SCOPED_TRACE(c.scheme);
        // Pinned colours, theme and look are all built anew in each round. The depth of 8 set at
        // the end of a round would otherwise still hold when the next scheme expects rich colour.
        PinnedColors colors;
        ScopedFakeTheme fake;
        looktest::AddLunaColors(*fake);
        // Set after AddLunaColors and before the look is built, so that this name is the one the
        // look finds.
        fake->colorName = c.colorName;
        CQXVPVisualManager2003 look;
        ASSERT_EQ(look.colorScheme, c.scheme);
        const COLORREF T5 = GetSysColor(COLOR_WINDOW), T15 = GetSysColor(COLOR_BTNFACE);
        // Scheme 2 mixes a scaled base with a blend of base and the window colour. Scheme 3 blends
        // base with the button face and with the window colour, mixes the two results and scales
        // them by 95. Scheme 1 is the plain mix of base and the window colour.
        const COLORREF face =
            c.scheme == 2 ? DM::SmartMixColors(DM::ScaleColor(base, 120),
                                               DM::SmartMixColors(base, T5, 1.0, 2, 1), 1.0, 2, 1)
            : c.scheme == 3
                ? DM::ScaleColor(DM::SmartMixColors(DM::SmartMixColors(base, T15, 0.75, 2, 1),
                                                    DM::SmartMixColors(base, T5, 1.03, 1, 1), 1.0, 1, 1),
                                 95)
                : DM::SmartMixColors(base, T5, 1.0, 1, 1);
        EXPECT_EQ(GlobalDataInstance().colorBarFace, face);
        EXPECT_EQ(look.GetSmartDockingHighlightColor(), static_cast<COLORREF>(c.highlight));

        // No refresh follows this change, yet the next answer already differs: the docking
        // highlight is chosen by the depth at the time of the call, unlike the stored palette.
        colors.SetBitsPerPixel(8);
        // From here to the end of the round base names this look and hides the colour of the same
        // name, which the bar face above has already used.
        CQXVPVisualManager base(TRUE);
        EXPECT_EQ(look.GetSmartDockingHighlightColor(), base.GetSmartDockingHighlightColor())
            << "the base look's answer";
    }
}

TEST(VisualManager2003ColorsTest, AnotherThemeOrNoneFallsBackToTheSystemPalette) {
    PinnedColors colors;
    ScopedFakeTheme fake;
    looktest::AddLunaColors(*fake);
    // The colours of the standard style stay in the fake; the file name is what differs. The look
    // must therefore go by the theme's file and not by the colours it can read.
    fake->themeFile = L"C:\\Themes\\Royale.msstyles";
    CQXVPVisualManager2003 look;
    EXPECT_EQ(look.colorScheme, 0);
    EXPECT_FALSE(look.isThemedLook);
    EXPECT_TRUE(look.IsThemeActive()) << "the theme is there, only not the standard one";
    // The value -1 marks that there is no solid menu highlight, the same as in the case without
    // any theme.
    EXPECT_EQ(look.colorMenuItemHighlight, static_cast<COLORREF>(-1));
    EXPECT_EQ(look.colorTasksPaneSecond, look.colorBarSecond) << "no explorer-bar colours without the scheme";
}

// Follows one look through two theme changes, from scheme 1 to 3 and then to none. The object is
// kept throughout, so the refresh has to replace what it took from the earlier theme.
TEST(VisualManager2003ColorsTest, ThemeChangesReachTheHandlesAtTheNextRefresh) {
    PinnedColors colors;
    ScopedFakeTheme fake;
    looktest::AddLunaColors(*fake);
    CQXVPVisualManager2003 look;
    ASSERT_EQ(look.colorScheme, 1);
    fake->colorName = L"Metallic";
    look.OnUpdateSystemColors();
    EXPECT_EQ(look.colorScheme, 3);
    // Both switches are turned off, so that neither an active style nor a theme name is left to
    // find. The scheme then drops to -1, not to the 0 given for a foreign theme.
    fake->stylesOn = false;
    fake->nameAvailable = false;
    look.OnUpdateSystemColors();
    EXPECT_EQ(look.colorScheme, -1);
    EXPECT_FALSE(look.IsThemeActive());
}

// Pins the values that do not come from mixing colours. Layout depends on the margins and heights,
// so a change here moves what is drawn elsewhere.
TEST(VisualManager2003ColorsTest, TheLooksSwitchesAndSimpleAnswers) {
    PinnedColors colors;
    CQXVPVisualManager2003 look;
    EXPECT_EQ(look.menuShadowDepth, 3);
    EXPECT_FALSE(look.shadowHotImages);
    EXPECT_FALSE(look.fadeInactiveImages);
    EXPECT_EQ(look.tasksPaneVertMargin, 8);
    EXPECT_EQ(look.tasksGroupSpacing, 8);
    EXPECT_EQ(look.tasksGroupCaptionHeight, 18);
    EXPECT_EQ(look.tasksGroupCaptionHorzOffset, 3);
    EXPECT_EQ(look.tasksHorzOffset, 8);
    EXPECT_EQ(look.GetMenuButtonPadding(), 3);
    EXPECT_EQ(look.GetCustomizeButtonMargin(), 1);
    EXPECT_FALSE(look.IsOffsetPressedImage());
    EXPECT_FALSE(look.IsOffsetPressedButton());
    EXPECT_TRUE(look.IsHighlightTabsAllowed());
    EXPECT_FALSE(look.IsLook2000Allowed());
    EXPECT_TRUE(look.IsKindOf(RUNTIME_CLASS(CQXVPVisualManagerXP)));

    // Both start at 0, which is neither of the expected colours, so an output left unset would be
    // noticed.
    COLORREF background = 0, border = 0;
    look.GetSmartDockingMarkerColors(background, border);
    // Again a COLORREF with red in the low byte, so 0xEEEEF5 is RGB(245, 238, 238). The u suffix
    // keeps the comparison with the unsigned COLORREF free of mixed signs.
    EXPECT_EQ(background, 0xEEEEF5u);
    EXPECT_EQ(border, 0xB1B1B1u);
    // The marker colours also follow the depth at the time of the call: without a refresh they
    // switch to the shared bar face and shadow.
    colors.SetBitsPerPixel(8);
    look.GetSmartDockingMarkerColors(background, border);
    EXPECT_EQ(background, GlobalDataInstance().colorBarFace);
    EXPECT_EQ(border, GlobalDataInstance().colorBarShadow);

    // What counts here is the rectangle, which is changed in place: it loses one pixel on each
    // side, from 10 x 10 to 8 x 8, leaving the caller the area inside the frame.
    CRect rect(0, 0, 10, 10);
    EXPECT_TRUE(look.OnDrawToolBoxFrame(nullptr, rect));
    EXPECT_EQ(rect, CRect(1, 1, 9, 9));
}

} // namespace
