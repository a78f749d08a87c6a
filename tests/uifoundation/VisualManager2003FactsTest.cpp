// The 2003 look's drawing of what the drawn bars, buttons, tabs and tasks groups tell of
// themselves, through records built here.

#include "platform/afx/BarStyles.h"
#include "tests/uifoundation/LookPixels.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager2003.h"

#include <gtest/gtest.h>

#include <vector>

using looktest::LookCanvas;
using looktest::PinnedColors;

namespace {

// Tolerance for gradient samples: the pixel at the edge may already be a step away from the pure
// end colour.
constexpr int kNear = 4;
using BarKind = QXVBarFacts::Kind;
using State = CQXVPVisualManager::QXVButtonState;

// The look is built after the colours are pinned, because members are constructed in the order
// they are declared. It has rich colour and no theme; a test that needs another depth builds its
// own look. The data member is a reference to the shared data, not a copy, so it shows later
// changes too.
class VisualManager2003FactsTest : public ::testing::Test {
protected:
    PinnedColors colors;
    CQXVPVisualManager2003 look;
    LookCanvas canvas{80, 40, kBack};
    const QXVGlobalData& data = GlobalDataInstance();

    bool Near(int x, int y, COLORREF color) const {
        // The right and bottom edges of a rectangle are not part of it, so this one covers a
        // single pixel and the count is 1 or 0.
        return canvas.CountNear(CRect(x, y, x + 1, y + 1), color, kNear) == 1;
    }
};

TEST_F(VisualManager2003FactsTest, BarsTakeTheGradientOfTheirKindAndSide) {
    QXVBarFacts inDialog{.kind = BarKind::ToolBar, .inDialog = TRUE};
    struct Case {
        const char* name;
        QXVBarFacts bar;
        // Expected colours at the bottom-left and top-right corners of an 80 x 40 bar.
        COLORREF bottomLeft, topRight;
    };
    // Two opposite corners are enough for either direction. A toolbar along the top runs from
    // bottom to top, one at the side and a dock bar from left to right, and in each case the
    // bottom-left corner is the start and the top-right one the end. A record with no fields set
    // stands for a dock bar.
    const Case cases[] = {
        {"status bar: flat button face", {.kind = BarKind::StatusBar}, data.colorBtnFace, data.colorBtnFace},
        {"caption bar", {.kind = BarKind::CaptionBar}, look.colorCaptionBarSecond, look.colorCaptionBarFirst},
        {"horizontal toolbar",
         {.kind = BarKind::ToolBar, .barStyle = CBRS_ALIGN_TOP},
         look.colorBarFirst,
         look.colorBarSecond},
        {"vertical toolbar",
         {.kind = BarKind::ToolBar, .barStyle = CBRS_ALIGN_LEFT},
         look.colorBarVertFirst,
         look.colorBarVertSecond},
        {"toolbox", {.kind = BarKind::ToolBox}, look.colorDockSecond, look.colorDockFirst},
        {"dock bar", {}, look.colorDockFirst, look.colorDockSecond},
        {"colour bar: the XP look's", {.kind = BarKind::ColorBar}, look.colorBarBkgnd, look.colorBarBkgnd},
        {"in a dialog: the base look's", inDialog, data.colorBtnFace, data.colorBtnFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kBack);
        // The last rectangle is the part to repaint; an empty one stands for the whole bar.
        look.FillBarBackground(&canvas.dc, c.bar, CRect(0, 0, 80, 40), CRect());
        EXPECT_TRUE(Near(0, 39, c.bottomLeft));
        EXPECT_TRUE(Near(79, 0, c.topRight));
    }
}

TEST_F(VisualManager2003FactsTest, ADockSitesGradientRunsToTheRightEdgeOfTheWorkArea) {
    // If both dock colours were equal, the samples below could not tell the start of the gradient
    // from its end.
    ASSERT_NE(look.colorDockFirst, look.colorDockSecond);
    QXVBarFacts bar;
    look.FillBarBackground(&canvas.dc, bar, CRect(0, 0, 80, 40), CRect());
    EXPECT_TRUE(Near(79, 20, look.colorDockSecond)) << "a bar not yet on the screen: its own width";

    // On the screen's left 80 pixels of a 1280-pixel work area the bar shows the gradient's start.
    bar.screenRect = CRect(0, 0, 80, 40);
    // Column 79 now lies 79 / 1280, or about 6 percent, along the gradient, which is still within
    // kNear of the first colour. The bar before it reached the second colour at the same pixel.
    canvas.Fill(kBack);
    look.FillBarBackground(&canvas.dc, bar, CRect(0, 0, 80, 40), CRect(0, 0, 80, 40));
    EXPECT_TRUE(Near(79, 20, look.colorDockFirst));
    EXPECT_FALSE(Near(79, 20, look.colorDockSecond));
}

TEST_F(VisualManager2003FactsTest, AToolbarPaintsItsChevronAcrossTheBar) {
    QXVBarFacts bar{.kind = BarKind::ToolBar, .barStyle = CBRS_ALIGN_TOP};
    // The chevron takes the last 14 columns of the bar, over its full height.
    bar.customizeButtonRect = CRect(66, 0, 80, 40);
    look.FillBarBackground(&canvas.dc, bar, CRect(0, 0, 80, 40), CRect());
    const COLORREF edge = CQXVPDrawManager::ScaleColor(look.colorButtonFaceSecond, 90);
    EXPECT_EQ(canvas.At(66, 0), edge) << "the face's softened corner";
    // The middle of the face may fall anywhere in its gradient, so three outcomes are accepted:
    // near either end colour, or merely unlike the bar at (30, 20). That pixel is a fair
    // comparison because the bar's own gradient does not change along a row.
    EXPECT_TRUE(Near(70, 20, look.colorButtonFaceSecond) || Near(70, 20, look.colorButtonFaceFirst) ||
                canvas.At(70, 20) != canvas.At(30, 20));

    QXVButtonFacts chevron{.kind = QXVButtonFacts::Kind::CustomizeButton};
    chevron.barClientRect = CRect(0, 0, 80, 40);
    canvas.Fill(kBack);
    // The button's own rectangle covers rows 10 to 29, while barClientRect gives the bar's full
    // height. The sample in row 0 is therefore painted only if the face was stretched to the bar.
    CRect rect(66, 10, 80, 30);
    look.FillButtonInterior(&canvas.dc, chevron, rect, State::ButtonsIsHighlighted);
    look.DrawButtonBorder(&canvas.dc, chevron, rect, State::ButtonsIsHighlighted);
    EXPECT_EQ(canvas.At(66, 0), CQXVPDrawManager::ScaleColor(look.colorHighlightFirst, 90))
        << "stretched to the bar's top, in the hot colours";
    // The 66 columns left of the chevron must be untouched by both calls, the fill and the border.
    EXPECT_EQ(canvas.Count(CRect(0, 0, 66, 40), kBack), 66 * 40) << "and no frame of its own";
}

// When a button changes, only its part of the bar is repainted. The gradient must then still be
// measured over the whole client area; measured over the small part it would run from end to end
// inside it and leave a visible patch.
TEST_F(VisualManager2003FactsTest, AToolbarRepaintedInPartShowsTheWholeBarsGradientThere) {
    const CRect client(0, 0, 80, 40);
    const CRect button(23, 5, 45, 22);
    // Both directions are tried, since a wrong origin shows along y for a horizontal bar and along
    // x for a vertical one.
    for (const DWORD side : {DWORD{CBRS_ALIGN_TOP}, DWORD{CBRS_ALIGN_LEFT}}) {
        SCOPED_TRACE(side == CBRS_ALIGN_TOP ? "horizontal" : "vertical");
        const QXVBarFacts bar{.kind = BarKind::ToolBar, .barStyle = side};
        canvas.Fill(kBack);
        look.FillBarBackground(&canvas.dc, bar, client, CRect());
        std::vector<COLORREF> whole;
        // Pixels are gathered row by row, in the same order as in the second pass, so that the two
        // lists can be compared as they are.
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x)
                whole.push_back(canvas.At(x, y));

        // Without this refill the first drawing would still be there, and the second pass could
        // match without painting anything.
        canvas.Fill(kBack);
        look.FillBarBackground(&canvas.dc, bar, client, button);
        std::vector<COLORREF> part;
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x)
                part.push_back(canvas.At(x, y));
        EXPECT_EQ(part, whole) << "the button's background differs from the bar's around it";
        // The button is 22 x 17, so 3200 - 374 = 2826 pixels must keep the background.
        EXPECT_EQ(canvas.Count(client, kBack),
                  client.Width() * client.Height() - button.Width() * button.Height())
            << "painted outside the part repainted";
    }
}

TEST_F(VisualManager2003FactsTest, GrippersAndSeparatorsOfToolbarsKeepToTheImages) {
    QXVBarFacts plain{.kind = BarKind::ToolBar};
    // The sized bar has buttons 22 high with images 14 high, a difference of 8 that the gripper
    // and the separators leave out. The plain bar gives no sizes and so loses nothing.
    QXVBarFacts sized = plain;
    sized.buttonSize = CSize(23, 22);
    sized.imageSize = CSize(16, 14);
    look.DrawBarGripper(&canvas.dc, CRect(0, 0, 8, 40), TRUE, plain);
    const int dotsPlain = canvas.Count(CRect(0, 0, 8, 40), look.colorGripperDots);
    canvas.Fill(kBack);
    look.DrawBarGripper(&canvas.dc, CRect(0, 0, 8, 40), TRUE, sized);
    EXPECT_EQ(dotsPlain, 9 * 4);
    // A gripper 40 - 8 = 32 high holds (32 - 4) / 4 = 7 dots, against 9 in the plain bar.
    EXPECT_EQ(canvas.Count(CRect(0, 0, 8, 40), look.colorGripperDots), 7 * 4) << "8 pixels shorter";

    canvas.Fill(kBack);
    look.DrawSeparator(&canvas.dc, sized, CRect(10, 0, 16, 40), TRUE);
    // Column 12 holds the separator's main line. Its 9 background pixels are (22 - 14) / 2 = 4 at
    // either end and 1 more.
    EXPECT_EQ(canvas.Count(CRect(12, 0, 13, 40), kBack), 9)
        << "4 pixels shorter at each end, and 1 at the end";
    EXPECT_GT(canvas.Count(CRect(13, 0, 14, 40), kBack), 0) << "its light line beside it";
    canvas.Fill(kBack);
    look.DrawSeparator(&canvas.dc, QXVBarFacts{.kind = BarKind::MenuBar}, CRect(10, 0, 16, 40), TRUE);
    // The bar's kind decides here: for a menu bar column 14 stays entirely untouched.
    EXPECT_EQ(canvas.Count(CRect(14, 0, 15, 40), kBack), 40) << "other bars: the XP look's single line";
}

TEST_F(VisualManager2003FactsTest, AThemedMenuItemIsHighlightedSolidAndAButtonWithAGradient) {
    // The themed look is set by hand rather than through a fake theme, with colours far apart, so
    // that a solid fill and both ends of a gradient cannot be mistaken for one another.
    look.isThemedLook = TRUE;
    look.colorMenuItemHighlight = RGB(10, 200, 30);
    look.colorHighlightFirst = RGB(250, 250, 0);
    look.colorHighlightSecond = RGB(0, 0, 250);
    // Being a menu button on a popup menu is what selects the solid colour; the brush is the same
    // as in the gradient calls below.
    QXVButtonFacts item{.kind = QXVButtonFacts::Kind::MenuButton, .onPopupMenuBar = TRUE};
    look.FillHighlightedArea(&canvas.dc, CRect(0, 0, 40, 40), &look.brushHighlightFace, item);
    EXPECT_TRUE(canvas.All(CRect(0, 0, 40, 40), RGB(10, 200, 30)));

    // A record with its defaults counts as a button on a horizontal bar, so the gradient runs from
    // bottom to top.
    look.FillHighlightedArea(&canvas.dc, CRect(40, 0, 80, 40), &look.brushHighlightFace, QXVButtonFacts{});
    EXPECT_TRUE(Near(60, 39, look.colorHighlightSecond));
    EXPECT_TRUE(Near(60, 0, look.colorHighlightFirst));

    // Painted over the same area without a refill. The samples move to the left and right edges at
    // half height, where the earlier vertical gradient had a colour between its ends.
    QXVButtonFacts vertical{.isHorizontal = FALSE};
    look.FillHighlightedArea(&canvas.dc, CRect(40, 0, 80, 40), &look.brushHighlightFace, vertical);
    EXPECT_TRUE(Near(40, 20, look.colorHighlightSecond)) << "across a vertical bar: left to right";
    EXPECT_TRUE(Near(79, 20, look.colorHighlightFirst));
}

TEST_F(VisualManager2003FactsTest, TabsFillByTheirWindowStyleAndColour) {
    // An unlikely colour, so it would stand out if a tab were filled with the brush passed in.
    // With rich colour none of the cases expects it.
    CBrush brush(RGB(1, 2, 3));
    // The usual tab colour, mixed from the look and not from the tab. The other fills below are
    // the tab's own colour, the window colour and a lighter end scaled from this one.
    const COLORREF c = CQXVPDrawManager::ScaleColor(look.colorDockFirst, 95);
    struct Case {
        const char* name;
        QXVTabFacts tab;
        BOOL active;
        COLORREF bottom; // kBack: not filled
    };
    // Style 5 turns the usual rule round: its inactive tab takes the colour that an active tab of
    // the default shape has, while its active tab takes the window colour. An inactive tab of the
    // default shape is filled only when it brings its own background.
    const Case cases[] = {
        {"active", {}, TRUE, c},
        {"inactive", {}, FALSE, kBack},
        {"inactive with its own colour", {.tabBackground = RGB(0, 120, 0)}, FALSE, RGB(0, 120, 0)},
        {"style 5, active: the window colour", {.shape = QXVTabFacts::Shape::Style5}, TRUE, data.colorWindow},
        {"style 5, inactive", {.shape = QXVTabFacts::Shape::Style5}, FALSE, c},
        {"tabs at the bottom: the light end down",
         {.atBottom = TRUE},
         TRUE,
         CQXVPDrawManager::ScaleColor(c, 130)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        canvas.Fill(kBack);
        look.FillTab(&canvas.dc, k.tab, CRect(0, 0, 20, 20), &brush, k.active);
        // The sample is the middle of the last row, row 19 of a tab 20 high, which is the end
        // where a tab on top meets its page.
        EXPECT_TRUE(Near(10, 19, k.bottom));
    }
    canvas.Fill(kBack);
    look.FillTabArea(&canvas.dc, QXVTabFacts{.isDialogTab = TRUE}, CRect(0, 0, 20, 20));
    EXPECT_TRUE(canvas.All(CRect(0, 0, 20, 20), data.colorBtnFace)) << "a dialog's tab control";
    EXPECT_TRUE(look.EraseTabsFrame(&canvas.dc, CRect(0, 0, 20, 20), QXVTabFacts{}));
}

TEST_F(VisualManager2003FactsTest, Style4TabsAreSlantedJoinedToTheirPageAndMirroredAtTheBottom) {
    // All black, and none of it is expected below: the outline comes from the shared bar colours
    // and the page side is white.
    const CQXVPVisualManager::QXVTabColors unused{0, 0, 0, 0};
    QXVTabFacts tab{.shape = QXVTabFacts::Shape::Style4, .tabsRect = CRect(0, 0, 80, 40)};
    tab.tab = 0;
    look.DrawTab(&canvas.dc, tab, CRect(5, 10, 60, 30), TRUE, unused);
    EXPECT_EQ(canvas.At(30, 10), data.colorBarDarkShadow) << "the outline along the top";
    // Row 30 is the first one past the rectangle, whose bottom edge is 30. The active tab paints
    // over it so that no line is left between tab and page.
    EXPECT_EQ(canvas.At(30, 30), RGB(255, 255, 255)) << "the active tab opens into its white page";
    EXPECT_EQ(canvas.At(6, 12), kBack) << "the slanted left edge leaves the corner";

    // Moving up one and mirroring sends row y to 39 - y: the outline goes from row 10 to row 29,
    // and the opening from row 30 to row 9.
    tab.atBottom = TRUE;
    canvas.Fill(kBack);
    look.DrawTab(&canvas.dc, tab, CRect(5, 10, 60, 30), TRUE, unused);
    EXPECT_EQ(canvas.At(30, 29), data.colorBarDarkShadow) << "moved up one and mirrored: the outline below";
    EXPECT_EQ(canvas.At(30, 9), RGB(255, 255, 255)) << "opening into the page above";
    EXPECT_EQ(canvas.At(6, 26), kBack);

    canvas.Fill(kBack);
    // The strip now ends at column 14, while the tab begins at column 5 and is 55 wide. It is left
    // out as a whole and not cut off at the strip's edge, so not one pixel may change.
    tab.tabsRect = CRect(0, 0, 14, 40);
    look.DrawTab(&canvas.dc, tab, CRect(5, 10, 60, 30), TRUE, unused);
    EXPECT_TRUE(canvas.All(CRect(0, 0, 80, 40), kBack)) << "a tab whose start lies past the strip";
}

TEST_F(VisualManager2003FactsTest, TasksGroupCaptionsRoundTheirCornerAndToolboxGroupsAreBands) {
    QXVTasksGroupFacts group;
    group.captionRect = CRect(0, 0, 80, 20);
    look.DrawTasksGroupCaption(&canvas.dc, group, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.At(0, 0), kBack) << "the rounded corner";
    // The sample is taken in column 1 at half height, clear of the rounded corner. The gradient
    // starts from the second colour on the left and reaches the first on the right.
    EXPECT_TRUE(Near(1, 10, look.colorTasksCaptionSecond)) << "a gradient from left to right";
    EXPECT_TRUE(Near(79, 10, look.colorTasksCaptionFirst));

    // A special group uses its own pair of colours and turns them round: here the first one is on
    // the left.
    group.isSpecial = TRUE;
    canvas.Fill(kBack);
    look.DrawTasksGroupCaption(&canvas.dc, group, FALSE, FALSE, FALSE);
    EXPECT_TRUE(Near(1, 10, look.colorTasksSpecialCaptionFirst));

    QXVTasksGroupFacts toolbox;
    toolbox.captionRect = CRect(0, 0, 80, 20);
    toolbox.isToolBox = TRUE;
    canvas.Fill(kBack);
    look.DrawTasksGroupCaption(&canvas.dc, toolbox, FALSE, FALSE, FALSE);
    // A toolbox group is a flat band in two shades, both scaled from the bar colour: 115 for the
    // body and 125 for the last row. That row leaves the corner pixel at its left end free.
    EXPECT_EQ(canvas.At(40, 5), CQXVPDrawManager::ScaleColor(look.colorBarFirst, 115));
    EXPECT_EQ(canvas.At(40, 19), CQXVPDrawManager::ScaleColor(look.colorBarFirst, 125));
    EXPECT_EQ(canvas.At(0, 19), kBack);
}

// An ordinary menu leaves its border open where it touches the button that opened it, so the two
// look joined. The menu of the customize button keeps a closed border.
TEST_F(VisualManager2003FactsTest, OnlyTheChevronsOptionsMenuStandsApartFromItsButton) {
    for (BOOL chevron : {FALSE, TRUE}) {
        SCOPED_TRACE(chevron);
        QXVPopupMenuFacts menu;
        menu.openedByMenuButton = TRUE;
        menu.openedByCustomizeButton = chevron;
        menu.dropDirection = 1;
        // The button covers rows -22 to -1, directly above a menu that starts at row 0, and
        // columns 5 to 29. The sample in column 15 of row 0 is thus on the stretch they share.
        menu.buttonRect = CRect(5, -22, 30, 0);
        canvas.Fill(kBack);
        look.DrawMenuBorder(&canvas.dc, menu, CRect(0, 0, 60, 40));
        EXPECT_EQ(canvas.At(15, 0), chevron ? look.colorMenuBorder : look.colorBarBkgnd);
    }
}

TEST_F(VisualManager2003FactsTest, HotTaskLinksAreInTheHighlightColour) {
    QXVTaskFacts link;
    link.rect = CRect(0, 0, 80, 20);
    link.name = L"Share name";
    link.hasCommand = TRUE;
    // White is used here instead of kBack, since the edges of smoothed text may blend with
    // whatever lies behind them.
    canvas.Fill(RGB(255, 255, 255));
    look.DrawTask(&canvas.dc, link, nullptr, TRUE, FALSE);
    // Were the two colours equal, the counts below would contradict each other whichever one the
    // link used.
    ASSERT_NE(data.colorHighlight, data.colorHotText);
    // Text gives thin strokes and an uncertain number of pixels, so a handful near the colour is
    // enough, with a wider tolerance than for gradients. The other count has to be exactly 0.
    EXPECT_GT(canvas.CountNear(CRect(0, 0, 80, 20), data.colorHighlight, 8), 5);
    EXPECT_EQ(canvas.CountNear(CRect(0, 0, 80, 20), data.colorHotText, 8), 0);
}

TEST_F(VisualManager2003FactsTest, WithoutRichColourBarsAndTabsAreTheXPLooks) {
    colors.SetBitsPerPixel(8);
    // A separate look is needed because the fixture's own was built before the depth changed and
    // still has the rich palette.
    CQXVPVisualManager2003 poor;
    poor.FillBarBackground(&canvas.dc, QXVBarFacts{.kind = BarKind::ToolBar}, CRect(0, 0, 80, 40), CRect());
    EXPECT_TRUE(canvas.All(CRect(0, 0, 80, 40), poor.colorBarBkgnd));
    CBrush brush(RGB(1, 2, 3));
    canvas.Fill(kBack);
    poor.FillTab(&canvas.dc, QXVTabFacts{}, CRect(0, 0, 20, 20), &brush, TRUE);
    // The active tab is now filled flat with the brush handed in, the one that the rich look does
    // not use for its tabs.
    EXPECT_TRUE(canvas.All(CRect(0, 0, 20, 20), RGB(1, 2, 3)));
}

} // namespace
