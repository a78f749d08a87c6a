// Pixel tests of the base look: the colours and rectangles each drawing operation gives.

#include "platform/afx/BarStyles.h"
#include "platform/user/WinUser.h"
#include "tests/uifoundation/LookPixels.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"

#include <gtest/gtest.h>

using looktest::kUntouched;
using looktest::LookCanvas;

namespace {

// Each test draws on a small canvas filled with kUntouched and reads single pixels back, so a
// pixel that still has that colour was not drawn on. The test library builds a new fixture for
// each test, so flags set on the look don't reach the next one.
class BaseLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The colours must be current before a test fills its table of expected values from them,
        // and the glyphs must be loaded before a button or arrow is drawn.
        GlobalDataInstance().UpdateSysColors();
        CQXVPGlyphImages::Load();
    }
    // A reference to the shared data and not a copy, so it shows the colours that SetUp refreshes
    // after this member is bound.
    const QXVGlobalData& data = GlobalDataInstance();
    CQXVPVisualManager look{TRUE};
};

// Each side whose style bit is set takes one pixel off the rectangle; a floating bar or one
// without border bits keeps its rectangle and gets no drawing.
TEST_F(BaseLookTest, BarBorderFollowsTheStyleBitsAndShrinksTheRectangle) {
    struct Case {
        const char* name;
        DWORD style;
        BOOL floating;
        BOOL canFloat;
        CRect shrunk;
    };
    // The last row has only the left bit, so just the left edge moves, to 1. The line that a bar
    // which cannot float gets across its top takes no room: the top stays 0.
    const Case cases[] = {
        {"no border bits", 0, FALSE, TRUE, CRect(0, 0, 20, 10)},
        {"floating", CBRS_BORDER_ANY, TRUE, TRUE, CRect(0, 0, 20, 10)},
        {"all sides", CBRS_BORDER_ANY, FALSE, TRUE, CRect(1, 1, 19, 9)},
        {"top and bottom", CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM, FALSE, TRUE, CRect(0, 1, 20, 9)},
        {"cannot float", CBRS_BORDER_LEFT, FALSE, FALSE, CRect(1, 0, 20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookCanvas canvas(20, 10, kUntouched);
        QXVBarFacts bar;
        bar.barStyle = c.style;
        bar.isFloating = c.floating;
        bar.canFloat = c.canFloat;
        // Passed to the drawing call and changed by it: with all sides set, 20 by 10 comes back as
        // (1, 1)-(19, 9).
        CRect rect(0, 0, 20, 10);
        look.DrawBarBorder(&canvas.dc, bar, rect);
        EXPECT_EQ(rect, c.shrunk);
        if (c.floating || c.style == 0) {
            EXPECT_TRUE(canvas.Untouched());
            continue;
        }
        // The sides are sampled halfway along, at row 5 or column 10, away from the corners where
        // two sides meet.
        if (c.style & CBRS_BORDER_LEFT) {
            EXPECT_EQ(canvas.At(0, 5), data.colorBarHighlight);
        }
        if (c.style & CBRS_BORDER_RIGHT) {
            EXPECT_EQ(canvas.At(19, 5), data.colorBarShadow);
        }
        if (c.style & CBRS_BORDER_BOTTOM) {
            EXPECT_EQ(canvas.At(10, 9), data.colorBarShadow);
        }
        // Rows 0 and 1 are dark over light, and they are drawn even though this case does not have
        // the top border bit.
        if (!c.canFloat) {
            // The etched line across the top.
            EXPECT_EQ(canvas.At(10, 0), data.colorBarShadow);
            EXPECT_EQ(canvas.At(10, 1), data.colorBarHighlight);
        }
    }
}

// A ridge is a light line with a shadow line two pixels further on. In the 10 pixel square the
// normal look has them at 3 and 5 and again at 7 and 9; look2000 has one ridge, at 4 and 6.
TEST_F(BaseLookTest, GripperHasTwoRidgesOrOneInTheLook2000) {
    struct Case {
        BOOL look2000;
        BOOL horizontal;
        std::vector<int> lightLines; // columns (horizontal bar) or rows (vertical bar) that start a ridge
    };
    const Case cases[] = {
        {FALSE, TRUE, {3, 7}},
        {TRUE, TRUE, {4}},
        {FALSE, FALSE, {3, 7}},
        {TRUE, FALSE, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "look2000 " << c.look2000 << " horizontal " << c.horizontal);
        look.look2000 = c.look2000;
        LookCanvas canvas(10, 10, kUntouched);
        look.DrawBarGripper(&canvas.dc, CRect(0, 0, 10, 10), c.horizontal, QXVBarFacts{});
        constexpr int mid = 5;
        for (int line : c.lightLines) {
            // A horizontal bar has upright ridges, so the line number is a column there and a row
            // on a vertical bar; mid is the other coordinate.
            EXPECT_EQ(c.horizontal ? canvas.At(line, mid) : canvas.At(mid, line), data.colorBarHighlight);
            EXPECT_EQ(c.horizontal ? canvas.At(line + 2, mid) : canvas.At(mid, line + 2),
                      data.colorBarShadow);
        }
        // Nothing beyond the ridges: the look2000 gripper leaves the second ridge's place empty.
        const int beyond = c.lightLines.back() + 4;
        // With two ridges the place to check is 7 + 4 = 11, outside the canvas, so it is skipped.
        // With one it is 4 + 4 = 8, which must be untouched.
        if (beyond < 10) {
            EXPECT_EQ(c.horizontal ? canvas.At(beyond, mid) : canvas.At(mid, beyond), kUntouched);
        }
    }
    look.look2000 = FALSE;
}

TEST_F(BaseLookTest, CaptionButtonGlyphIsWhiteFromChannels193Up) {
    struct Case {
        COLORREF foreground;
        BOOL active;
        BOOL disabled;
        BOOL whiteGlyph;
    };
    // The button's own foreground decides first: white needs each channel above 192, so a single
    // 192 gives a black glyph even on an active caption. A foreground of -1 means none is set, and
    // then active gives white and inactive black.
    const Case cases[] = {
        {RGB(193, 193, 193), FALSE, FALSE, TRUE},
        {RGB(193, 192, 193), TRUE, FALSE, FALSE},
        {static_cast<COLORREF>(-1), TRUE, FALSE, TRUE},
        {static_cast<COLORREF>(-1), FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.foreground << " active " << c.active);
        LookCanvas canvas(16, 14, kUntouched);
        // Navy is neither black nor white, so whatever the counts below find of those two colours
        // was put there by the drawing.
        canvas.dc.FillSolidRect(0, 0, 16, 14, RGB(0, 0, 128));
        QXVCaptionButtonFacts button;
        button.rect = CRect(0, 0, 16, 14);
        button.foreground = c.foreground;
        look.DrawCaptionButton(&canvas.dc, button, c.active, c.disabled, 5);
        // Three pixels in from each edge, to keep the frame out of the counts.
        const CRect inside(3, 3, 13, 11);
        // Both colours are checked, so a glyph that mixes black and white would fail as well as
        // one in the wrong colour.
        EXPECT_EQ(canvas.Count(inside, RGB(255, 255, 255)) > 0, c.whiteGlyph);
        EXPECT_EQ(canvas.Count(inside, RGB(0, 0, 0)) > 0, !c.whiteGlyph);
        // The raised frame of a button at rest.
        EXPECT_EQ(canvas.At(0, 0), data.colorBarLight);
        EXPECT_EQ(canvas.At(15, 13), data.colorBarDarkShadow);
    }
}

TEST_F(BaseLookTest, CaptionButtonFrameByState) {
    struct Case {
        const char* name;
        BOOL look2000, pushed, focused, disabled;
        COLORREF topLeft, bottomRight;
    };
    // Pushing swaps the light and dark corners of the resting frame. Look2000 frames a button only
    // while it is hot, with the highlight and shadow pair instead, and a disabled button gets no
    // frame.
    const Case cases[] = {
        {"pushed and hot", FALSE, TRUE, TRUE, FALSE, data.colorBarDarkShadow, data.colorBarLight},
        {"at rest", FALSE, FALSE, FALSE, FALSE, data.colorBarLight, data.colorBarDarkShadow},
        {"look2000 hot", TRUE, FALSE, TRUE, FALSE, data.colorBarHighlight, data.colorBarShadow},
        {"look2000 at rest", TRUE, FALSE, FALSE, FALSE, kUntouched, kUntouched},
        {"disabled", FALSE, FALSE, FALSE, TRUE, kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        look.look2000 = c.look2000;
        LookCanvas canvas(16, 14, kUntouched);
        QXVCaptionButtonFacts button;
        button.rect = CRect(0, 0, 16, 14);
        button.isPushed = c.pushed;
        button.isFocused = c.focused;
        look.DrawCaptionButton(&canvas.dc, button, FALSE, c.disabled, 5);
        EXPECT_EQ(canvas.At(0, 0), c.topLeft);
        EXPECT_EQ(canvas.At(15, 13), c.bottomRight);
    }
    look.look2000 = FALSE;
}

// The interior and the border are separate calls that a caller pairs with the same facts and
// state; the corners show what the border did and the centre what the interior did.
TEST_F(BaseLookTest, ButtonBordersAndInteriorsByState) {
    using State = CQXVPVisualManager::QXVButtonState;
    struct Case {
        const char* name;
        QXVButtonFacts::Kind kind;
        UINT style;
        State state;
        COLORREF topLeft, bottomRight, inside;
    };
    // A checked button is expected to show the average of face and highlight, channel by channel
    // with the fraction dropped: 192 and 255 would give 447 / 2 = 223.
    const COLORREF dither = RGB((GetRValue(data.colorBtnFace) + GetRValue(data.colorBtnHighlight)) / 2,
                                (GetGValue(data.colorBtnFace) + GetGValue(data.colorBtnHighlight)) / 2,
                                (GetBValue(data.colorBtnFace) + GetBValue(data.colorBtnHighlight)) / 2);
    // Pressed is sunken, with shadow at the top left, and hot is raised. The dither needs a
    // checked plain button that is not hot: the hot row and the Outlook row are checked too and
    // keep an empty centre. The Outlook button also sinks deeper, with the dark shadow colour.
    const Case cases[] = {
        {"normal", QXVButtonFacts::Kind::Plain, 0, State::ButtonsIsRegular, kUntouched, kUntouched,
         kUntouched},
        {"pressed", QXVButtonFacts::Kind::Plain, 0, State::ButtonsIsPressed, data.colorBarShadow,
         data.colorBarHighlight, kUntouched},
        {"hot", QXVButtonFacts::Kind::Plain, 0, State::ButtonsIsHighlighted, data.colorBarHighlight,
         data.colorBarShadow, kUntouched},
        {"checked", QXVButtonFacts::Kind::Plain, TBBS_CHECKED, State::ButtonsIsPressed, data.colorBarShadow,
         data.colorBarHighlight, dither},
        {"checked and hot", QXVButtonFacts::Kind::Plain, TBBS_CHECKED, State::ButtonsIsHighlighted,
         data.colorBarHighlight, data.colorBarShadow, kUntouched},
        {"outlook pressed", QXVButtonFacts::Kind::Outlook, TBBS_CHECKED, State::ButtonsIsPressed,
         data.colorBarDarkShadow, data.colorBarHighlight, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookCanvas canvas(20, 20, kUntouched);
        QXVButtonFacts button;
        button.kind = c.kind;
        button.style = c.style;
        CRect rect(0, 0, 20, 20);
        // The interior goes first, so the border would lie on top if the two ever met.
        look.FillButtonInterior(&canvas.dc, button, rect, c.state);
        look.DrawButtonBorder(&canvas.dc, button, rect, c.state);
        EXPECT_EQ(canvas.At(0, 0), c.topLeft);
        EXPECT_EQ(canvas.At(19, 19), c.bottomRight);
        EXPECT_EQ(canvas.At(10, 10), c.inside);
        // The dither keeps clear of the border by twice the system border.
        if (c.inside != kUntouched) {
            EXPECT_EQ(canvas.At(1, 1), kUntouched);
        }
    }
}

TEST_F(BaseLookTest, ButtonTextColours) {
    using State = CQXVPVisualManager::QXVButtonState;
    struct Case {
        const char* name;
        QXVButtonFacts facts;
        State state;
        COLORREF expected;
    };
    QXVButtonFacts disabled;
    disabled.style = TBBS_DISABLED;
    // Copied from the disabled button so that customize mode is the only difference: it alone must
    // bring the normal text colour back.
    QXVButtonFacts storableInCustomize = disabled;
    storableInCustomize.customizeMode = TRUE;
    QXVButtonFacts outlookDisabled = disabled;
    outlookDisabled.kind = QXVButtonFacts::Kind::Outlook;
    // This button has no disabled bit, so its grey can come only from the day lying outside the
    // current month.
    QXVButtonFacts otherMonth;
    otherMonth.kind = QXVButtonFacts::Kind::Calendar;
    otherMonth.inCurrentMonth = FALSE;
    QXVButtonFacts hot;
    hot.hotTextColor = RGB(0, 0, 200);
    // Disabled text is grey on a plain button but takes the bar's face colour on an Outlook one. A
    // hot button uses the colour it carries itself.
    const Case cases[] = {
        {"plain", QXVButtonFacts{}, State::ButtonsIsRegular, data.colorBarText},
        {"disabled", disabled, State::ButtonsIsRegular, data.colorGrayText},
        {"disabled but storable while customizing", storableInCustomize, State::ButtonsIsRegular,
         data.colorBarText},
        {"outlook disabled", outlookDisabled, State::ButtonsIsRegular, data.colorBarFace},
        {"calendar day of another month", otherMonth, State::ButtonsIsRegular, data.colorGrayText},
        {"hot", hot, State::ButtonsIsHighlighted, RGB(0, 0, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(look.ToolbarButtonTextColor(c.facts, c.state), c.expected) << c.name;
}

TEST_F(BaseLookTest, ComboBorderOnlyWhenDroppedOrHighlighted) {
    struct Case {
        BOOL flat, dropped, highlighted;
        COLORREF topLeft, bottomRight;
    };
    // The flat look alone draws nothing; a border needs a dropped or highlighted combo. Dropped
    // without the flat look is sunken, shadow over highlight, while highlighted in the flat look
    // has the same dark shadow at both corners.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, kUntouched, kUntouched},
        {TRUE, FALSE, FALSE, kUntouched, kUntouched},
        {FALSE, TRUE, FALSE, data.colorBarShadow, data.colorBarHighlight},
        {TRUE, FALSE, TRUE, data.colorBarDarkShadow, data.colorBarDarkShadow},
    };
    for (const Case& c : cases) {
        look.flatButtonLook = c.flat;
        LookCanvas canvas(30, 12, kUntouched);
        look.OnDrawComboBorder(&canvas.dc, CRect(0, 0, 30, 12), FALSE, c.dropped, c.highlighted, nullptr);
        EXPECT_EQ(canvas.At(0, 0), c.topLeft);
        EXPECT_EQ(canvas.At(29, 11), c.bottomRight);
    }
    look.flatButtonLook = FALSE;
}

TEST_F(BaseLookTest, ComboDropButtonIsFilledFramedAndHasTheArrow) {
    LookCanvas canvas(16, 16, kUntouched);
    look.OnDrawComboDropButton(&canvas.dc, CRect(0, 0, 16, 16), FALSE, FALSE, TRUE, nullptr);
    EXPECT_EQ(canvas.At(0, 0), data.colorBarHighlight);
    EXPECT_EQ(canvas.At(15, 15), data.colorBarShadow);
    // The black pixels are looked for in the inner 9 by 9 square, clear of the frame. The next
    // check then requires that the fill reached all 256 pixels of the button.
    EXPECT_GT(canvas.Count(CRect(4, 4, 13, 13), RGB(0, 0, 0)), 0);
    EXPECT_EQ(canvas.Count(CRect(0, 0, 16, 16), kUntouched), 0);
}

TEST_F(BaseLookTest, MenuSystemButtonsDrawOnlyTheirThreeCommands) {
    struct Case {
        WPARAM command;
        BOOL draws;
    };
    // Maximize is the odd one out: the call must leave the canvas wholly untouched, without even a
    // background or a frame.
    const Case cases[] = {{SC_CLOSE, TRUE}, {SC_MINIMIZE, TRUE}, {SC_RESTORE, TRUE}, {SC_MAXIMIZE, FALSE}};
    for (const Case& c : cases) {
        LookCanvas canvas(16, 14, kUntouched);
        look.OnDrawMenuSystemButton(&canvas.dc, CRect(0, 0, 16, 14), static_cast<UINT>(c.command), 0, FALSE);
        EXPECT_EQ(!canvas.Untouched(), c.draws) << std::hex << c.command;
    }
}

TEST_F(BaseLookTest, MenuBorderAndTearOffCaption) {
    LookCanvas canvas(40, 30, kUntouched);
    look.OnDrawMenuBorder(&canvas.dc, nullptr, CRect(0, 0, 40, 30));
    // Two nested bevels: light and dark shadow on the outermost pixels, highlight and shadow one
    // pixel further in. The centre must stay untouched, because the border call does not paint the
    // menu's inside.
    EXPECT_EQ(canvas.At(0, 0), data.colorBarLight);
    EXPECT_EQ(canvas.At(39, 29), data.colorBarDarkShadow);
    EXPECT_EQ(canvas.At(1, 1), data.colorBarHighlight);
    EXPECT_EQ(canvas.At(38, 28), data.colorBarShadow);
    EXPECT_EQ(canvas.At(20, 15), kUntouched);

    LookCanvas strip(40, 8, kUntouched);
    look.OnDrawTearOffCaption(&strip.dc, CRect(0, 0, 40, 8), TRUE);
    // The caption colour begins at column 2 and row 1; the pixel to its left and the one above it
    // keep the bar's face colour.
    EXPECT_EQ(strip.At(1, 4), data.colorBarFace);
    EXPECT_EQ(strip.At(2, 1), data.colorActiveCaption);
    EXPECT_EQ(strip.At(2, 0), data.colorBarFace);
}

TEST_F(BaseLookTest, ProgressFillsItsShareAndPrintsThePercentage) {
    struct Case {
        int total, current;
        int filledRight; // exclusive
    };
    // The filled width is the rectangle's width times current over total: 100 * 50 / 200 = 25
    // columns. A total of 0 has no share to work out, and nothing at all is drawn.
    const Case cases[] = {{0, 0, 0}, {200, 50, 25}, {100, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.total);
        LookCanvas canvas(100, 16, kUntouched);
        // The two colours given as -1 are left to the look: the bar is then one plain blue, and
        // the text drawn further down takes the bar text colour.
        look.OnDrawStatusBarProgress(&canvas.dc, nullptr, CRect(0, 0, 100, 16), c.total, c.current,
                                     RGB(0, 0, 255), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1),
                                     FALSE);
        if (c.total == 0) {
            EXPECT_TRUE(canvas.Untouched());
            continue;
        }
        // Counted over the whole canvas, so blue outside the share would show up too: 25 columns
        // of 16 rows are 400 pixels, the full bar 1600.
        EXPECT_EQ(canvas.Count(CRect(0, 0, 100, 16), RGB(0, 0, 255)), c.filledRight * 16);
    }

    // With the text: "25%" sits in the middle, drawn over both parts.
    LookCanvas canvas(100, 16, kUntouched);
    look.OnDrawStatusBarProgress(&canvas.dc, nullptr, CRect(0, 0, 100, 16), 200, 50, RGB(0, 0, 255),
                                 static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), TRUE);
    // Columns 30 to 69 lie beyond the 25 filled ones, so the text there stands on paper that is
    // still untouched. The next check makes sure that no text colour falls on the filled part.
    EXPECT_GT(canvas.CountInk(CRect(30, 0, 70, 16), data.colorBarText, kUntouched), 0);
    EXPECT_EQ(canvas.Count(CRect(0, 0, 25, 16), data.colorBarText), 0);
}

TEST_F(BaseLookTest, StatusPaneBorders) {
    struct Case {
        UINT style;
        COLORREF topLeft, bottomRight;
    };
    // A style of 0 is not the same as no borders: it gives the sunken frame, the reverse of the
    // raised one for a pop-out pane.
    const Case cases[] = {{SBPS_NOBORDERS, kUntouched, kUntouched},
                          {SBPS_POPOUT, data.colorBarHighlight, data.colorBarShadow},
                          {0, data.colorBarShadow, data.colorBarHighlight}};
    for (const Case& c : cases) {
        LookCanvas canvas(30, 16, kUntouched);
        look.OnDrawStatusBarPaneBorder(&canvas.dc, nullptr, CRect(0, 0, 30, 16), 0, c.style);
        EXPECT_EQ(canvas.At(0, 0), c.topLeft);
        EXPECT_EQ(canvas.At(29, 15), c.bottomRight);
    }
}

TEST_F(BaseLookTest, SpinButtonShowsThePressedHalfAndGreyArrows) {
    struct Case {
        int state;
        BOOL firstSunken, secondSunken;
        COLORREF arrow;
    };
    // State 0x12 sinks the second half and turns both arrows grey, so a disabled button still
    // shows which half is pressed. State 0x01 sinks the first half and leaves both arrows black.
    const Case cases[] = {{0x12, FALSE, TRUE, RGB(0x80, 0x80, 0x80)},
                          {0x01, TRUE, FALSE, RGB(0, 0, 0)},
                          {0x00, FALSE, FALSE, RGB(0, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        LookCanvas canvas(18, 30, kUntouched);
        // No control is passed: the halves and arrows must come from the rectangle, the state and
        // the orientation alone.
        look.OnDrawSpinButton(&canvas.dc, CRect(0, 0, 18, 30), c.state, FALSE, nullptr);
        // Halves are (1,1)-(17,15) and (1,15)-(17,29).
        EXPECT_EQ(canvas.At(1, 1), c.firstSunken ? data.colorBarShadow : data.colorBarHighlight);
        EXPECT_EQ(canvas.At(1, 15), c.secondSunken ? data.colorBarShadow : data.colorBarHighlight);
        // The counted areas are one pixel inside each half, so a frame pixel cannot be taken for
        // part of a grey or black arrow.
        EXPECT_GT(canvas.Count(CRect(2, 2, 16, 14), c.arrow), 0);
        EXPECT_GT(canvas.Count(CRect(2, 16, 16, 28), c.arrow), 0);
    }
}

TEST_F(BaseLookTest, ATabWithLessThanTenPixelsInTheStripIsNotDrawn) {
    struct Case {
        CRect tab;
        BOOL drawn;
    };
    // What counts is the part of the tab inside the strip, which ends at 105. The first three show
    // 28 - 20 = 8, 9 - 0 = 9 and 105 - 96 = 9 pixels, each under ten; the last shows 40.
    const Case cases[] = {
        {CRect(20, 0, 28, 20), FALSE},  // narrower than the margins
        {CRect(-40, 0, 9, 20), FALSE},  // scrolled out at the left
        {CRect(96, 0, 160, 20), FALSE}, // scrolled out at the right
        {CRect(20, 0, 60, 20), TRUE},
    };
    for (const Case& c : cases) {
        LookCanvas canvas(110, 20, kUntouched);
        QXVTabFacts tab;
        // The strip is narrower than the canvas on purpose for the third case: measured to the
        // canvas edge at 110, that tab would have 14 pixels and be drawn.
        tab.tabsRect = CRect(0, 0, 105, 20);
        tab.label = L"Tab";
        look.DrawTab(
            &canvas.dc, tab, c.tab, FALSE,
            {data.colorBarShadow, data.colorBarText, data.colorBarHighlight, data.colorBarDarkShadow});
        EXPECT_EQ(!canvas.Untouched(), c.drawn) << c.tab.left << ".." << c.tab.right;
    }
}

TEST_F(BaseLookTest, ActiveModernTabIsWhiteUnlessItHasAColour) {
    struct Case {
        QXVTabFacts::Shape shape;
        COLORREF background;
        BOOL active;
        COLORREF expected;
    };
    const COLORREF brushColor = RGB(200, 10, 10);
    // White needs three things at once: a modern shape, an active tab and no background colour of
    // its own. Each of the other rows lacks one of them and gets the caller's brush.
    const Case cases[] = {
        {QXVTabFacts::Shape::Style4, static_cast<COLORREF>(-1), TRUE, RGB(255, 255, 255)},
        {QXVTabFacts::Shape::Style6, RGB(1, 2, 3), TRUE, brushColor},
        {QXVTabFacts::Shape::Style5, static_cast<COLORREF>(-1), FALSE, brushColor},
        {QXVTabFacts::Shape::ThreeD, static_cast<COLORREF>(-1), TRUE, brushColor},
    };
    // The brush differs from white and from the tab's own RGB(1, 2, 3), so the pixel tells which
    // one was used. A tab with its own colour is filled with the brush, not with that colour
    // directly.
    CBrush brush(brushColor);
    for (const Case& c : cases) {
        LookCanvas canvas(10, 10, kUntouched);
        QXVTabFacts tab;
        tab.shape = c.shape;
        tab.tabBackground = c.background;
        look.FillTab(&canvas.dc, tab, CRect(0, 0, 10, 10), &brush, c.active);
        EXPECT_EQ(canvas.At(5, 5), c.expected);
    }
}

TEST_F(BaseLookTest, AutoHideBorderPaintsEachSideItsWidth) {
    LookCanvas canvas(30, 20, kUntouched);
    canvas.dc.SetTextColor(RGB(1, 2, 3));
    // The second rectangle is not a place but four widths: left 2, top 0, right 0, bottom 1. The
    // left strip is thus 2 * 20 = 40 pixels and the bottom one 30 * 1 = 30, sharing the corner.
    look.OnDrawAutoHideButtonBorder(&canvas.dc, CRect(0, 0, 30, 20), CRect(2, 0, 0, 1), nullptr);
    EXPECT_EQ(canvas.Count(CRect(0, 0, 2, 20), data.colorBarShadow), 40);
    EXPECT_EQ(canvas.Count(CRect(0, 19, 30, 20), data.colorBarShadow), 30);
    // The right and top sides have width 0 and must get no line.
    EXPECT_EQ(canvas.At(29, 5), kUntouched);
    EXPECT_EQ(canvas.At(10, 0), kUntouched);
    // The text colour set before the call has to survive it, since the caller goes on using the
    // same device context.
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(1, 2, 3));
}

TEST_F(BaseLookTest, SliderLineSitsOnTheSideItsAlignmentNames) {
    struct Case {
        DWORD alignment;
        CPoint point;
        COLORREF color;
    };
    // The line lies on the edge opposite the one the bar is aligned to: aligned left it is at x 9,
    // aligned top at y 19. Those two are dark and the right and bottom alignments light. Without
    // an alignment there is only the face colour.
    const Case cases[] = {
        {CBRS_ALIGN_LEFT, CPoint(9, 10), data.colorBarDarkShadow},
        {CBRS_ALIGN_RIGHT, CPoint(0, 10), data.colorBarHighlight},
        {CBRS_ALIGN_TOP, CPoint(5, 19), data.colorBarDarkShadow},
        {CBRS_ALIGN_BOTTOM, CPoint(5, 0), data.colorBarHighlight},
        {0, CPoint(0, 0), data.colorBarFace},
    };
    for (const Case& c : cases) {
        LookCanvas canvas(10, 20, kUntouched);
        look.DrawSlider(&canvas.dc, c.alignment, CRect(0, 0, 10, 20), TRUE);
        EXPECT_EQ(canvas.At(c.point.x, c.point.y), c.color) << std::hex << c.alignment;
        // The middle has the face colour whatever the alignment, so the line must stay at the
        // edge.
        EXPECT_EQ(canvas.At(5, 10), data.colorBarFace);
    }
}

TEST_F(BaseLookTest, CheckBoxFramesAndChecks) {
    LookCanvas canvas(13, 13, kUntouched);
    look.OnDrawCheckBox(&canvas.dc, CRect(0, 0, 13, 13), FALSE, TRUE, TRUE);
    // The frame starts one pixel inside the rectangle and is two pixels deep at the top left: dark
    // shadow at 1, shadow at 2. At the bottom right the highlight is at 11, not at the last pixel,
    // 12.
    EXPECT_EQ(canvas.At(1, 1), data.colorBarDarkShadow);
    EXPECT_EQ(canvas.At(11, 11), data.colorBarHighlight);
    EXPECT_EQ(canvas.At(2, 2), data.colorBarShadow);
    // The check mark is searched for in the 7 by 7 middle, inside both frame lines.
    EXPECT_GT(canvas.Count(CRect(3, 3, 10, 10), RGB(0, 0, 0)), 0);

    LookCanvas disabled(13, 13, kUntouched);
    look.OnDrawCheckBox(&disabled.dc, CRect(0, 0, 13, 13), FALSE, FALSE, FALSE);
    // With the last two flags off, the centre shows the face colour and no mark.
    EXPECT_EQ(disabled.At(6, 6), data.colorBarFace);
}

} // namespace
