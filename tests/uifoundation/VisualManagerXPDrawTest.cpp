/*
 * Checks what the XP look really paints for combo boxes, buttons, menu items, spin buttons, menus,
 * status panes, captions and grippers. Each test calls the look's drawing methods on a small
 * canvas filled with a known colour and then reads single pixels, frames or whole areas back.
 * Expected colours come from the look's own palette and from the shared global data, so these
 * tests are about where each colour goes and not about its value. A test that draws several cases
 * refills the canvas in between, or keeps the drawings apart.
 */
#include "ui/foundation/VisualManagerXP.h"

#include "platform/user/SystemApi.h"
#include "tests/uifoundation/LookPixels.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

using looktest::LookCanvas;
using looktest::PinnedColors;

namespace {

class VisualManagerXPDrawTest : public ::testing::Test {
protected:
    // Members are constructed in the order they are declared, and the look takes its palette while
    // it is built, so the pinned colours must stay in front of it.
    PinnedColors colors;
    CQXVPVisualManagerXP look{TRUE};
    LookCanvas canvas{60, 40, kBack};
    const QXVGlobalData& data = GlobalDataInstance();
};

TEST_F(VisualManagerXPDrawTest, TheComboDropButtonIsFilledAndFramedWhileTheBorderIsOnlyAFrame) {
    const CRect button(40, 5, 54, 25);
    const CRect box(5, 5, 55, 25);
    struct Case {
        const char* name;
        BOOL dropped, highlighted;
        COLORREF face;    // at the drop button's left edge + 3, top + 2
        COLORREF left;    // the drop button's left column
        bool borderFrame; // the box's border framed one pixel inside
    };
    const Case cases[] = {
        {"plain", FALSE, FALSE, data.colorBarFace, data.colorControlWindow, false},
        {"hot", FALSE, TRUE, look.colorHighlightFace, look.colorHighlightBorder, true},
        {"dropped", TRUE, FALSE, look.colorPressedFace, look.colorHighlightBorder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kBack);
        look.OnDrawComboBorder(&canvas.dc, box, FALSE, c.dropped, c.highlighted, nullptr);
        // The border has to be checked before the drop button is drawn: the button covers x 40 to
        // 53 of the box and would paint over the right side of this frame.
        EXPECT_EQ(canvas.Framed(CRect(6, 6, 54, 24), look.colorHighlightBorder), c.borderFrame);
        if (!c.borderFrame) {
            EXPECT_TRUE(canvas.All(box, kBack)) << "a plain box gets no border";
        }
        look.OnDrawComboDropButton(&canvas.dc, button, FALSE, c.dropped, c.highlighted, nullptr);
        // Pixel (43, 7) lies inside the button's edge, so it shows the face and not the frame.
        EXPECT_EQ(canvas.At(button.left + 3, button.top + 2), c.face);
        EXPECT_TRUE(canvas.All(CRect(button.left, button.top, button.left + 1, button.bottom), c.left));
    }
}

TEST_F(VisualManagerXPDrawTest, ButtonsShowTheirStateInsideAFrameOnePixelShortOfTheirRightAndBottom) {
    struct Case {
        CQXVPVisualManager::QXVButtonState state;
        COLORREF face;
    };
    for (const Case& c : {Case{CQXVPVisualManager::ButtonsIsHighlighted, look.colorHighlightFace},
                          Case{CQXVPVisualManager::ButtonsIsPressed, look.colorPressedFace}}) {
        canvas.Fill(kBack);
        CRect rect(10, 10, 33, 32);
        look.OnFillButtonInterior(&canvas.dc, nullptr, rect, c.state);
        look.OnDrawButtonBorder(&canvas.dc, nullptr, rect, c.state);
        EXPECT_EQ(rect, CRect(10, 10, 32, 31)) << "the border gives the caller the rectangle it framed";
        EXPECT_TRUE(canvas.Framed(CRect(10, 10, 32, 31), look.colorHighlightBorder));
        EXPECT_TRUE(canvas.All(CRect(11, 11, 31, 30), c.face));
        // The column at x 32 belongs to the rectangle passed in but not to the framed one, so
        // neither the fill nor the border may touch it.
        EXPECT_TRUE(canvas.All(CRect(32, 10, 33, 32), kBack));
    }
    canvas.Fill(kBack);
    CRect rect(10, 10, 33, 32);
    look.OnFillButtonInterior(&canvas.dc, nullptr, rect, CQXVPVisualManager::ButtonsIsRegular);
    look.OnDrawButtonBorder(&canvas.dc, nullptr, rect, CQXVPVisualManager::ButtonsIsRegular);
    EXPECT_TRUE(canvas.All(CRect(0, 0, 60, 40), kBack)) << "a regular button shows the bar behind it";
}

TEST_F(VisualManagerXPDrawTest, HighlightedMenuTextIsBlackOnALightFaceAndWhiteOnADarkOne) {
    // The face is mostly the menu colour, so a dark window colour makes a dark face.
    struct Case {
        COLORREF window;
        COLORREF text;
    };
    for (const Case& c : {Case{RGB(255, 255, 255), RGB(0, 0, 0)}, Case{RGB(0, 0, 0), RGB(255, 255, 255)}}) {
        colors.Set(COLOR_WINDOW, c.window);
        // The look keeps its derived colours, so after a change of the window colour it has to be
        // refreshed before it draws.
        look.OnUpdateSystemColors();
        // Neither black nor white, so a call that leaves the text colour untouched fails in both
        // cases.
        COLORREF text = RGB(1, 2, 3);
        look.OnHighlightMenuItem(&canvas.dc, nullptr, CRect(2, 2, 50, 20), text);
        EXPECT_EQ(text, c.text) << std::hex << look.colorHighlightFace;
        EXPECT_TRUE(canvas.Framed(CRect(2, 2, 50, 20), look.colorHighlightBorder));
        EXPECT_EQ(look.OnFillCommandsListBackground(&canvas.dc, CRect(2, 2, 50, 20), TRUE), c.text);
    }
}

TEST_F(VisualManagerXPDrawTest, ASpinButtonPaintsEachHalfByItsOwnBits) {
    // 0x16: the second half pressed, the first highlighted, the whole control disabled.
    look.OnDrawSpinButton(&canvas.dc, CRect(10, 0, 26, 40), 0x16, FALSE, nullptr);
    // The height of 40 is split at y 20. The highlight of the first half must not spill into the
    // second, although one call paints both.
    EXPECT_TRUE(canvas.Framed(CRect(10, 0, 26, 20), look.colorHighlightBorder));
    EXPECT_EQ(canvas.At(12, 2), look.colorHighlightFace);
    EXPECT_EQ(canvas.At(12, 22), look.colorPressedFace);
    EXPECT_EQ(canvas.At(10, 39), look.colorPressedFace) << "the pressed half has no frame";

    // With no bits set both halves look alike, each framed in the bar highlight colour around the
    // plain bar face.
    canvas.Fill(kBack);
    look.OnDrawSpinButton(&canvas.dc, CRect(10, 0, 26, 40), 0, FALSE, nullptr);
    for (const CRect& half : {CRect(10, 0, 26, 20), CRect(10, 20, 26, 40)}) {
        EXPECT_TRUE(canvas.Framed(half, data.colorBarHighlight));
        EXPECT_EQ(canvas.At(half.left + 1, half.top + 1), data.colorBarFace);
    }
}

TEST_F(VisualManagerXPDrawTest, MenusGetATwoToneFrameAndTheirShadowSparesTheExcludedArea) {
    look.OnDrawMenuBorder(&canvas.dc, nullptr, CRect(0, 0, 40, 30));
    EXPECT_TRUE(canvas.Framed(CRect(0, 0, 40, 30), look.colorMenuBorder));
    EXPECT_TRUE(canvas.Framed(CRect(1, 1, 39, 29), look.colorMenuLight) == false)
        << "the image column crosses it";
    // One pixel inside the outer frame, the left side shows the image column while the top further
    // right shows the menu colour, so the inner ring has two colours.
    EXPECT_EQ(canvas.At(1, 5), look.colorBarBkgnd);
    EXPECT_EQ(canvas.At(20, 1), look.colorMenuLight);

    LookCanvas screen(60, 40, RGB(200, 200, 200));
    const CRect menu(5, 5, 35, 25);
    // The excluded area overlaps the menu's lower right corner, where shadow would otherwise fall
    // on both sides of it.
    look.OnDrawMenuShadow(&screen.dc, menu, CRect(30, 20, 45, 35), 4, 100, 75, nullptr, nullptr, FALSE);
    EXPECT_TRUE(screen.All(CRect(30, 20, 45, 35), RGB(200, 200, 200)))
        << "the excluded area keeps its pixels";
    // The menu ends at x 35 and the shadow is 4 deep, so x 36 lies within it, and y 15 is clear of
    // the excluded area. The pixel at (2, 2), up and left of the menu, stays as it was.
    EXPECT_LT(GetRValue(screen.At(36, 15)), 200) << "the right edge is shadowed";
    EXPECT_EQ(screen.At(2, 2), RGB(200, 200, 200));
}

TEST_F(VisualManagerXPDrawTest, StatusPanesAreFramedUnlessTheirStyleSaysNoBorder) {
    struct Case {
        UINT style;
        bool framed;
    };
    for (const Case& c : {Case{0, true}, Case{0x100, false}, Case{0x200, true}}) {
        // Filled with the bar face instead of kBack, so that a changed pixel in the middle of the
        // pane shows that its inside was painted.
        canvas.Fill(data.colorBarFace);
        look.OnDrawStatusBarPaneBorder(&canvas.dc, nullptr, CRect(5, 5, 40, 25), 0, c.style);
        EXPECT_EQ(canvas.Framed(CRect(5, 5, 40, 25), look.colorPaneBorder), c.framed) << c.style;
        const bool lightened = canvas.At(20, 15) != data.colorBarFace;
        // Style 0x200 keeps the frame and also paints the inside, 0x100 drops the frame, and 0 has
        // the frame alone.
        EXPECT_EQ(lightened, c.style == 0x200) << c.style;
    }
}

TEST_F(VisualManagerXPDrawTest, CaptionsAndGrippers) {
    EXPECT_EQ(look.OnFillBarCaption(&canvas.dc, nullptr, TRUE, CRect(4, 4, 56, 20), CRect()),
              data.colorCaptionText);
    EXPECT_EQ(canvas.At(30, 12), data.colorActiveCaption);
    EXPECT_EQ(canvas.At(3, 12), data.colorBarLight) << "the active caption grows by a pixel";
    // Placed from y 24 on, clear of the active caption above, which reaches only a pixel beyond y
    // 20, so the canvas needs no refill. An inactive caption does not grow: its shadow edge lies
    // at x 4 itself.
    EXPECT_EQ(look.OnFillBarCaption(&canvas.dc, nullptr, FALSE, CRect(4, 24, 56, 38), CRect()),
              data.colorBarText);
    EXPECT_EQ(canvas.At(30, 30), data.colorBarFace);
    EXPECT_EQ(canvas.At(4, 30), data.colorBarShadow);

    canvas.Fill(kBack);
    look.OnDrawBarGripper(&canvas.dc, CRect(0, 0, 8, 40), TRUE, nullptr);
    EXPECT_TRUE(canvas.All(CRect(0, 0, 3, 40), kBack)) << "only the three middle columns";
    EXPECT_TRUE(canvas.All(CRect(3, 0, 6, 5), kBack)) << "shortened by 5 at the top";
    const int dots = canvas.Count(CRect(3, 5, 6, 35), look.colorGripper);
    const int gaps = canvas.Count(CRect(3, 5, 6, 35), look.colorBarBkgnd);
    // The strip is 3 columns by 30 rows, 90 pixels, and a sum of 90 means that no third colour is
    // in it. Dots on 15 of the 30 rows make 15 x 3 = 45.
    EXPECT_EQ(dots + gaps, 90);
    EXPECT_EQ(dots, 45) << "every other row";
}

} // namespace
