/*
 * Checks the palette and the fixed settings of the XP look, and its rules for growing a menu
 * button and for choosing a caption glyph. PinnedColors supplies the system colours, and a look
 * built after it derives its colours, brushes and pens from them. On a screen of 8 bits per pixel
 * and in black high contrast it takes plain system colours instead of blends. A test that changes
 * a colour therefore builds a new look or calls OnUpdateSystemColors before it reads the results.
 */
#include "ui/foundation/VisualManagerXP.h"

#include "platform/user/SystemApi.h"
#include "tests/uifoundation/LookPixels.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

using looktest::PinnedColors;

namespace {

TEST(VisualManagerXPColorsTest, AGreyBarFaceGivesTheFlatLooksPalette) {
    PinnedColors colors;
    // The look takes its colours while it is built, so the system colours have to be pinned before
    // this line.
    CQXVPVisualManagerXP look(TRUE);
    const QXVGlobalData& data = GlobalDataInstance();

    struct Case {
        const char* name;
        COLORREF actual;
        COLORREF expected;
    };
    // The menu shadow base is -1, which as a COLORREF is 0xFFFFFFFF. RGB leaves the top byte zero,
    // so no real colour can equal it.
    const Case cases[] = {
        {"tab strip, half-way to white", BrushColor(look.brushTabBack), RGB(223, 223, 223)},
        {"toolbar background", look.colorBarBkgnd, RGB(197, 197, 197)},
        {"rarely used band", look.colorMenuRarelyUsed, RGB(185, 185, 185)},
        {"dark bar face", look.colorDarkBarFace, RGB(76, 76, 76)},
        {"menu", look.colorMenuLight, RGB(249, 248, 247)},
        {"highlight face", look.colorHighlightFace, RGB(177, 185, 210)},
        {"pressed face", look.colorPressedFace, RGB(154, 161, 183)},
        {"checked face", look.colorCheckedFace, RGB(209, 212, 223)},
        {"separator", PenColor(look.penSeparator), RGB(165, 165, 165)},
        {"menu border", look.colorMenuBorder, RGB(105, 105, 105)},
        {"floating border", BrushColor(look.brushFloatBorder), RGB(109, 109, 109)},
        {"gripper", look.colorGripper, RGB(140, 140, 140)},
        {"pane border", look.colorPaneBorder, data.colorBarShadow},
        {"highlight border", look.colorHighlightBorder, data.colorHighlight},
        {"menu shadow base", look.colorMenuShadowBase, static_cast<COLORREF>(-1)},
        {"toolbar brush", BrushColor(look.brushBarBkgnd), RGB(197, 197, 197)},
        {"menu brush", BrushColor(look.brushMenuLight), RGB(249, 248, 247)},
        {"highlight brush", BrushColor(look.brushHighlightFace), RGB(177, 185, 210)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST(VisualManagerXPColorsTest, TheTabStripSaturationAndTheLightFaceRule) {
    PinnedColors colors;
    struct Case {
        COLORREF face;
        // Saturation expected of the tab strip. For RGB(196, 192, 192) the channels lie 4 apart
        // and the lightness is above one half, so the face has 4 / (510 - 388) = 0.0328, and
        // lifted by 0.1 that gives 0.1328. Pure grey stays at 0 and is not lifted.
        double tabSaturation;
        bool faceIsToolbarBackground;
    };
    // Saturations: 0.0328 (lifted by 0.1), 0.2488 (doubled), 0.8 (capped at 1); the last face is lighter
    // than 0.9 and serves unchanged.
    const Case cases[] = {
        {RGB(196, 192, 192), 0.1328, false},
        {RGB(178, 127, 127), 0.4976, false},
        {RGB(229, 25, 25), 1.0, false},
        {RGB(240, 240, 240), 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.face);
        colors.Set(COLOR_BTNFACE, c.face);
        CQXVPVisualManagerXP look(TRUE);
        double h = 0, s = 0, l = 0;
        CQXVPDrawManager::RGBtoHLS(BrushColor(look.brushTabBack), &h, &s, &l);
        // Brush channels are whole numbers, so the saturation read back is slightly off. The
        // margin still tells the rules apart: the second face would give 0.3488 if it were lifted
        // instead of doubled, against the 0.4976 expected.
        EXPECT_NEAR(s, c.tabSaturation, 0.03);
        EXPECT_EQ(look.colorBarBkgnd == c.face, c.faceIsToolbarBackground);
    }
}

TEST(VisualManagerXPColorsTest, OnA256ColourScreenOrInBlackHighContrastThePlainSystemColoursServe) {
    PinnedColors colors;
    // Eight bits per pixel make 256 colours. The block below ends this look before the depth
    // changes again.
    colors.SetBitsPerPixel(8);
    {
        CQXVPVisualManagerXP look(TRUE);
        const QXVGlobalData& data = GlobalDataInstance();
        EXPECT_EQ(look.colorMenuLight, data.colorWindow);
        EXPECT_EQ(look.colorBarBkgnd, data.colorBtnFace);
        EXPECT_EQ(look.colorHighlightFace, data.colorBtnFace);
        EXPECT_EQ(look.colorPressedFace, data.colorBtnFace);
        EXPECT_EQ(look.colorCheckedFace, data.colorWindow);
        EXPECT_EQ(look.colorMenuRarelyUsed, data.colorBarLight);
        EXPECT_EQ(look.colorDarkBarFace, data.colorBtnDarkShadow);
        EXPECT_EQ(look.colorMenuBorder, data.colorBtnDarkShadow);
        EXPECT_EQ(look.colorGripper, data.colorBtnShadow);
        EXPECT_EQ(look.colorPaneBorder, data.colorBtnShadow);
        EXPECT_EQ(PenColor(look.penSeparator), data.colorBtnShadow);
        EXPECT_EQ(BrushColor(look.brushFloatBorder), data.colorBtnShadow);
        EXPECT_EQ(BrushColor(look.brushTabBack), data.colorBtnFace);
        EXPECT_EQ(look.colorHighlightBorder, data.colorHighlight);
    }

    // Back to full colour, so that what follows comes from the high contrast scheme and not from
    // the colour depth.
    colors.SetBitsPerPixel(32);
    colors.Set(COLOR_3DLIGHT, RGB(255, 255, 255));
    colors.Set(COLOR_BTNFACE, RGB(0, 0, 0));
    // The test stops here if the white light edge over a black face did not switch the mode on, as
    // the checks below would then say nothing about it.
    ASSERT_TRUE(GlobalDataInstance().highContrastBlack);
    CQXVPVisualManagerXP look(TRUE);
    const QXVGlobalData& data = GlobalDataInstance();
    EXPECT_EQ(look.colorHighlightFace, data.colorHighlight);
    EXPECT_EQ(look.colorPressedFace, data.colorHighlight);
    EXPECT_EQ(look.colorCheckedFace, data.colorHighlight);
    EXPECT_EQ(look.colorMenuRarelyUsed, data.colorBtnFace);
    // The faces are already colorHighlight here, so a border in that colour, as on the 256-colour
    // screen, would not stand out from them.
    EXPECT_EQ(look.colorHighlightBorder, data.colorBtnDarkShadow);
}

TEST(VisualManagerXPColorsTest, ASystemColourChangeReachesTheLookAtItsNextRefresh) {
    PinnedColors colors;
    CQXVPVisualManagerXP look(TRUE);
    const COLORREF before = look.colorBarBkgnd;
    colors.Set(COLOR_BTNFACE, RGB(212, 208, 200));
    look.OnUpdateSystemColors();
    EXPECT_NE(look.colorBarBkgnd, before);
    // The brush is a separate object made from the colour and has to be renewed with it, or fills
    // would keep the old shade.
    EXPECT_EQ(BrushColor(look.brushBarBkgnd), look.colorBarBkgnd);
}

TEST(VisualManagerXPColorsTest, TheLooksOwnMembersAndSwitches) {
    PinnedColors colors;
    CQXVPVisualManagerXP look(TRUE);
    EXPECT_TRUE(look.look2000);
    // The base look has 6 here. It also answers 2 for the button padding and TRUE for
    // IsLook2000Allowed, so the values below show the XP look's own answers at work.
    EXPECT_EQ(look.menuShadowDepth, 4);
    EXPECT_TRUE(look.flatButtonLook);
    EXPECT_TRUE(look.shadowHotImages);
    EXPECT_FALSE(look.embossDisabledImages);
    EXPECT_TRUE(look.fadeInactiveImages);
    EXPECT_EQ(look.tasksPaneVertMargin, 4);
    EXPECT_EQ(look.tasksGroupCaptionHeight, 0);
    EXPECT_EQ(look.tasksHorzOffset, 12);
    EXPECT_TRUE(look.joinMenuToButton);
    EXPECT_EQ(look.menuGlyphMargin, 1);
    EXPECT_TRUE(look.connectMenuToButton);
    EXPECT_TRUE(look.shadowDroppedButton);
    EXPECT_EQ(look.GetMenuButtonPadding(), 3);
    // look2000 is TRUE above while this answers FALSE, so the member and the permission must not
    // be taken for one another.
    EXPECT_FALSE(look.IsLook2000Allowed());
    EXPECT_TRUE(look.IsKindOf(RUNTIME_CLASS(CQXVPVisualManager)));
}

TEST(VisualManagerXPColorsTest, AMenuButtonGrowsTowardItsPopup) {
    struct Case {
        int direction;
        // A narrower extension adds 1 pixel instead of 4. Direction 1 moves the bottom from 30 to
        // 34, or to 31 when narrower; 2 moves the top up, 3 the right edge out and 4 the left edge
        // out, while 0 changes nothing.
        BOOL narrower;
        CRect expected;
    };
    const CRect button(10, 10, 50, 30);
    const Case cases[] = {
        {1, FALSE, CRect(10, 10, 50, 34)}, {1, TRUE, CRect(10, 10, 50, 31)}, {2, FALSE, CRect(10, 6, 50, 30)},
        {3, FALSE, CRect(10, 10, 54, 30)}, {4, TRUE, CRect(9, 10, 50, 30)},  {0, FALSE, button},
    };
    for (const Case& c : cases) {
        CRect rect = button;
        CQXVPVisualManagerXP::ExtendRectTowardPopup(rect, c.direction, c.narrower);
        EXPECT_EQ(rect, c.expected) << "direction " << c.direction;
    }
}

TEST(VisualManagerXPColorsTest, CaptionGlyphsAreLightOnDarkFacesAndDarkOnLightOnes) {
    struct Case {
        const char* name;
        BOOL disabled, pushed, focused;
        COLORREF ownText;
        BOOL active;
        COLORREF pressedFace, highlightFace;
        int state;
    };
    const COLORREF none = static_cast<COLORREF>(-1);
    // The two shades lie on either side of the limit, 192 itself still counting as dark. The
    // pushed and focused rows give the face that is not in use the opposite shade, so reading the
    // wrong one would change the answer.
    const COLORREF light = RGB(200, 200, 200), dark = RGB(192, 192, 192);
    // Disabled wins over pushed and focused and gives 1; otherwise 3 is the light glyph and 0 the
    // dark one. A plain button follows its own text colour if it has one, and else whether the
    // caption is active. Text with a single channel at 192 is already dark, as RGB(193, 192, 255)
    // shows, while a face with a single channel above 192 is already light, as RGB(193, 100, 100)
    // shows.
    const Case cases[] = {
        {"disabled", TRUE, TRUE, TRUE, none, TRUE, dark, dark, 1},
        {"plain, own light text", FALSE, FALSE, FALSE, RGB(193, 193, 193), FALSE, light, light, 3},
        {"plain, own dark text", FALSE, FALSE, FALSE, RGB(193, 192, 255), TRUE, light, light, 0},
        {"plain, active caption", FALSE, FALSE, FALSE, none, TRUE, light, light, 3},
        {"plain, inactive caption", FALSE, FALSE, FALSE, none, FALSE, light, light, 0},
        {"pushed on a face of 192", FALSE, TRUE, FALSE, none, FALSE, dark, light, 3},
        {"pushed on a lighter face", FALSE, TRUE, FALSE, none, FALSE, RGB(193, 100, 100), dark, 0},
        {"focused on the highlight face", FALSE, FALSE, TRUE, none, FALSE, light, dark, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CQXVPVisualManagerXP::CaptionGlyphState(c.disabled, c.pushed, c.focused, c.ownText,
                                                          c.active, c.pressedFace, c.highlightFace),
                  c.state)
            << c.name;
    }
}

} // namespace
