// The XP look's drawing of what the drawn bars, buttons, caption buttons, frames and tabs tell of
// themselves, through records built here.

#include "platform/afx/BarStyles.h"
#include "tests/uifoundation/LookPixels.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManagerXP.h"

#include <gtest/gtest.h>

using looktest::LookCanvas;
using looktest::PinnedColors;

namespace {

using BarKind = QXVBarFacts::Kind;
using ButtonKind = QXVButtonFacts::Kind;
using State = CQXVPVisualManager::QXVButtonState;

// Each test paints such records with the pinned look on an 80 x 40 canvas and reads the pixels
// back. kBack marks what was not painted, which is why several tests expect 3200 minus the painted
// area as the count of kBack pixels.
class VisualManagerXPFactsTest : public ::testing::Test {
protected:
    PinnedColors colors;
    CQXVPVisualManagerXP look{TRUE};
    LookCanvas canvas{80, 40, kBack};
    const QXVGlobalData& data = GlobalDataInstance();

    // The colour of the tab strips, as the look fills a strip that is not flat.
    COLORREF TabBack() {
        // A strip of its own leaves the test's canvas alone, so this can be called in the middle
        // of a case table or after other drawing.
        LookCanvas strip(4, 4, kBack);
        look.FillTabArea(&strip.dc, QXVTabFacts{}, CRect(0, 0, 4, 4));
        return strip.At(1, 1);
    }
};

TEST_F(VisualManagerXPFactsTest, EachKindOfBarGetsItsOwnBackground) {
    QXVBarFacts inDialog;
    inDialog.kind = BarKind::ToolBar;
    inDialog.inDialog = TRUE;
    QXVBarFacts menuLightColorBar;
    menuLightColorBar.kind = BarKind::ColorBar;
    // Switches the colour bar from the toolbar background to the menu's, as the two colour bar
    // cases below show.
    menuLightColorBar.colorBarUsesBarBackground = FALSE;
    struct Case {
        const char* name;
        QXVBarFacts bar;
        COLORREF expected;
    };
    const Case cases[] = {
        {"toolbar", {.kind = BarKind::ToolBar}, look.colorBarBkgnd},
        {"toolbar in a dialog", inDialog, data.colorBtnFace},
        {"menu bar", {.kind = BarKind::MenuBar}, data.colorBarFace},
        {"docking pane", {.kind = BarKind::DockingPane}, data.colorBarFace},
        {"colour bar", {.kind = BarKind::ColorBar}, look.colorBarBkgnd},
        {"colour bar on the menu background", menuLightColorBar, look.colorMenuLight},
        {"calculator", {.kind = BarKind::Calculator}, look.colorMenuLight},
        {"calendar bar", {.kind = BarKind::CalendarBar}, look.colorMenuLight},
        {"auto-hide dock bar", {.kind = BarKind::AutoHideDockBar}, TabBack()},
    };
    ASSERT_NE(look.colorBarBkgnd, data.colorBarFace) << "the pinned scheme tells the two apart";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, so that the check cannot pass on what the case before it
        // painted.
        canvas.Fill(kBack);
        look.FillBarBackground(&canvas.dc, c.bar, CRect(0, 0, 80, 40), CRect());
        EXPECT_TRUE(canvas.All(CRect(0, 0, 80, 40), c.expected));
    }
}

TEST_F(VisualManagerXPFactsTest, APopupMenuBarCarriesItsImageColumnAsWideAsItsKindAsks) {
    struct Case {
        const char* name;
        BOOL hasColumn;
        int kind;
        // For kind 2 the width is 16 + 2 * 3 + 1 = 23. Kind 0 has a check column as well and comes
        // to 48, and without a column the menu colour begins at x 0.
        int columnWidth; // 16-pixel images, padding 3
    };
    for (const Case& c : {Case{"single column", TRUE, 2, 23}, Case{"with a check column", TRUE, 0, 48},
                          Case{"no column", FALSE, 2, 0}}) {
        SCOPED_TRACE(c.name);
        QXVBarFacts bar;
        bar.kind = BarKind::PopupMenuBar;
        bar.hasImageColumn = c.hasColumn;
        bar.popupMenuKind = c.kind;
        canvas.Fill(kBack);
        look.FillBarBackground(&canvas.dc, bar, CRect(0, 0, 80, 40), CRect());
        // With a width of 0 this rectangle is empty and the check says nothing; the next one then
        // covers the whole bar.
        EXPECT_TRUE(canvas.All(CRect(0, 0, c.columnWidth, 40), look.colorBarBkgnd));
        EXPECT_TRUE(canvas.All(CRect(c.columnWidth, 0, 80, 40), look.colorMenuLight));

        // The separator starts right of the column and runs to the menu's edge when that is near.
        bar.clientRect = CRect(0, 0, 80, 40);
        canvas.Fill(kBack);
        // The separator's own rectangle ends at 60. The menu's edge at 80 comes from the client
        // rectangle, which therefore has to be set before this call.
        look.DrawSeparator(&canvas.dc, bar, CRect(4, 10, 60, 20), FALSE);
        // The rectangle starts at 4, so the line begins at 4 + 16 + 3 + 1 = 24 for kind 2 and at 4
        // + 9 + 32 + 2 = 47 for kind 0. Without a column it begins at 0, left of the rectangle
        // itself.
        const int start = !c.hasColumn ? 0 : c.kind == 0 ? 4 + 9 + 32 + 2 : 4 + 16 + 3 + 1;
        // Row 15 is the middle of the height from 10 to 20. The pixels still in kBack are those
        // left of the line, so their number is the start itself.
        EXPECT_EQ(canvas.Count(CRect(0, 15, 80, 16), kBack), start) << "drawn from x " << start << " to 80";
    }
}

TEST_F(VisualManagerXPFactsTest, GrippersOfPanesMenuBarsAndToolbars) {
    QXVBarFacts pane;
    pane.kind = BarKind::DockingPane;
    // The title has to end before x 60, because the pattern is looked for to the right of that.
    pane.text = L"Search";
    struct Case {
        const char* name;
        QXVBarFacts bar;
        // In a width of 20 these are the three columns x 9 to 11, and in the height of 40 the
        // strip stops 5 pixels short of both ends.
        CRect strip;      // where the dotted pattern lies in a 20 x 40 horizontal gripper
        COLORREF between; // the colour between the dots
    };
    const Case cases[] = {
        {"toolbar", {.kind = BarKind::ToolBar}, CRect(9, 5, 12, 35), look.colorBarBkgnd},
        {"menu bar", {.kind = BarKind::MenuBar}, CRect(9, 5, 12, 35), data.colorBarFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kBack);
        look.DrawBarGripper(&canvas.dc, CRect(0, 0, 20, 40), TRUE, c.bar);
        // 3 x 30 = 90 pixels, which leaves 3200 - 90 = 3110 in kBack.
        const int area = c.strip.Width() * c.strip.Height();
        EXPECT_EQ(canvas.Count(c.strip, kBack), 0);
        EXPECT_EQ(canvas.Count(CRect(0, 0, 80, 40), kBack), 80 * 40 - area) << "nothing outside the strip";
        EXPECT_GT(canvas.Count(c.strip, look.colorGripper), 0);
        EXPECT_GT(canvas.Count(c.strip, c.between), 0);
    }
    // A pane's gripper is its title strip: the pattern runs across the pane, 4 pixels in from its
    // ends, with the title written over it.
    canvas.Fill(kBack);
    look.DrawBarGripper(&canvas.dc, CRect(0, 0, 80, 20), FALSE, pane);
    const CRect strip(4, 0, 76, 20);
    EXPECT_EQ(canvas.Count(strip, kBack), 0);
    // The strip takes 72 x 20 = 1440 of the 3200 pixels, so 1760 must be left.
    EXPECT_EQ(canvas.Count(CRect(0, 0, 80, 40), kBack), 80 * 40 - strip.Width() * strip.Height());
    EXPECT_GT(canvas.Count(CRect(60, 0, 76, 20), look.colorGripper), 0) << "the pattern past the title";
    // Pixels in the strip that are neither dots nor bar face must come from the letters. More than
    // 20 is a loose bound, so the exact shape of the font does not matter.
    EXPECT_GT(strip.Width() * strip.Height() - canvas.Count(strip, look.colorGripper) -
                  canvas.Count(strip, data.colorBarFace),
              20)
        << "the title";
}

TEST_F(VisualManagerXPFactsTest, BordersAreDrawnInTheBarFaceOutsideDialogs) {
    for (BOOL inDialog : {FALSE, TRUE}) {
        QXVBarFacts bar;
        bar.kind = BarKind::ToolBar;
        bar.inDialog = inDialog;
        // Two of the four sides are asked for, so left and top move in from 0 to 1, while right
        // and bottom stay at 80 and 40.
        bar.barStyle = CBRS_BORDER_LEFT | CBRS_BORDER_TOP;
        canvas.Fill(kBack);
        CRect rect(0, 0, 80, 40);
        look.DrawBarBorder(&canvas.dc, bar, rect);
        EXPECT_EQ(rect, CRect(1, 1, 80, 40));
        // Both edges are probed 10 pixels away from the corner at (0, 0), where they meet and one
        // covers the other.
        EXPECT_EQ(canvas.At(0, 10), inDialog ? data.colorBtnHighlight : data.colorBarFace);
        EXPECT_EQ(canvas.At(10, 0), inDialog ? data.colorBtnHighlight : data.colorBarFace);
    }
}

// A menu of 60 x 40 at the canvas origin, dropped below a button whose rectangle lies above it.
QXVPopupMenuFacts DroppedBelow(int buttonWidth) {
    QXVPopupMenuFacts menu;
    menu.openedByMenuButton = TRUE;
    menu.dropDirection = 1;
    // In the menu's own coordinates: the button ends at y 0, where the menu begins. A width of 25
    // makes it run from x 5 to 30.
    menu.buttonRect = CRect(5, -22, 5 + buttonWidth, 0);
    return menu;
}

TEST_F(VisualManagerXPFactsTest, AMenuOpensOutOfTheButtonThatDroppedIt) {
    // This record and the next two each change one fact of a menu that would otherwise connect, so
    // a closed frame is due to that fact alone.
    QXVPopupMenuFacts customizing = DroppedBelow(25);
    customizing.customizeMode = TRUE;
    QXVPopupMenuFacts submenu = DroppedBelow(25);
    submenu.hasParentPopup = TRUE;
    QXVPopupMenuFacts refusing = DroppedBelow(25);
    refusing.buttonCanConnect = FALSE;
    QXVPopupMenuFacts right;
    right.openedByMenuButton = TRUE;
    right.dropDirection = 3;
    // The same layout turned sideways: the button ends at x 0 and spans y 5 to 30, so the gap has
    // to appear in the menu's left edge.
    right.buttonRect = CRect(-20, 5, 0, 30);
    struct Case {
        const char* name;
        QXVPopupMenuFacts menu;
        CRect joint; // where the frame gives way to the bar background; empty: a closed frame
    };
    // The gap starts one pixel inside the button and ends two before its far side, so a button
    // from 5 to 30 opens 6 to 28. The button of 63 reaches to x 68 and its gap is cut off at the
    // menu's edge, 60. Being 3 wider than the menu still connects; with 64, 4 wider, the frame
    // stays closed.
    const Case cases[] = {
        {"below", DroppedBelow(25), CRect(6, 0, 28, 1)},
        {"a button 3 wider than the menu", DroppedBelow(63), CRect(6, 0, 60, 1)},
        {"a button 4 wider than the menu", DroppedBelow(64), CRect()},
        {"to the right", right, CRect(0, 6, 1, 28)},
        {"while customizing", customizing, CRect()},
        {"a submenu", submenu, CRect()},
        {"a button that keeps apart", refusing, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kBack);
        look.DrawMenuBorder(&canvas.dc, c.menu, CRect(0, 0, 60, 40));
        EXPECT_TRUE(canvas.All(c.joint, look.colorBarBkgnd));
        // The ends of both edges are left out, so that the corners do not disturb the count.
        // Together the two strips hold 58 + 34 = 92 pixels.
        const CRect top(1, 0, 59, 1);
        const CRect left(0, 3, 1, 37);
        CRect inTop;
        CRect inLeft;
        inTop.IntersectRect(&c.joint, &top);
        inLeft.IntersectRect(&c.joint, &left);
        // A gap from 6 to 28 takes 22 of the 92 pixels and leaves 70 in the border colour. An
        // empty joint overlaps neither edge, so the full 92 are expected.
        const int opened = inTop.Width() * inTop.Height() + inLeft.Width() * inLeft.Height();
        EXPECT_EQ(canvas.Count(top, look.colorMenuBorder) + canvas.Count(left, look.colorMenuBorder),
                  top.Width() + left.Height() - opened);
    }

    // A submenu of a toolbar options menu opens out of its parent's side.
    QXVPopupMenuFacts joined;
    // A parent popup alone keeps the frame closed, as the submenu case above shows. The two facts
    // set next are what makes this one open.
    joined.hasParentPopup = TRUE;
    joined.parentShowsAllItems = TRUE;
    joined.openedBySubmenuItem = TRUE;
    // The submenu's left edge and the parent's right edge both lie at 200, so the gap belongs in
    // the left side of the frame.
    joined.windowRect = CRect(200, 100, 260, 140);
    joined.parentWindowRect = CRect(100, 90, 200, 300);
    joined.firstItemBottom = 24;
    canvas.Fill(kBack);
    look.DrawMenuBorder(&canvas.dc, joined, CRect(0, 0, 60, 40));
    // The gap is two pixels wide and lies beside the first item, which ends at 24; at y 25 the
    // border is back.
    EXPECT_TRUE(canvas.All(CRect(0, 1, 2, 20), look.colorBarBkgnd));
    EXPECT_EQ(canvas.At(0, 25), look.colorMenuBorder);
}

TEST_F(VisualManagerXPFactsTest, AButtonsInteriorFollowsItsStyleAndItsMenu) {
    QXVButtonFacts droppedMenu;
    droppedMenu.kind = ButtonKind::MenuButton;
    droppedMenu.isDroppedDown = TRUE;
    droppedMenu.popupHasWindow = TRUE;
    // With the menu dropped and its popup showing, the face grows by 4 pixels in this direction,
    // here from a bottom of 28 to 32, so that it runs on into the menu below.
    droppedMenu.dropDirection = 1;
    QXVButtonFacts menuItem;
    menuItem.kind = ButtonKind::MenuButton;
    menuItem.onPopupMenuBar = TRUE;
    QXVButtonFacts disabledItem = menuItem;
    disabledItem.style = TBBS_DISABLED;
    QXVButtonFacts customizing;
    customizing.customizeMode = TRUE;
    QXVButtonFacts marked = customizing;
    // While customizing, the hot face is held back unless this is set; the two customizing cases
    // differ in nothing else.
    marked.keepsCustomizeHighlight = TRUE;
    struct Case {
        const char* name;
        QXVButtonFacts button;
        State state;
        // The usual face lies inside a frame that is itself one pixel short at the right and
        // bottom, so it ends at 30 - 1 - 1 = 28. Items on a popup menu have a frame of full size
        // and their face ends at 29. A checked button also fills the place of its frame, from 10
        // to 29.
        CRect filled; // of the button at (10, 10, 30, 30); empty: nothing drawn
        COLORREF face;
    };
    const Case cases[] = {
        {"hot", {}, State::ButtonsIsHighlighted, CRect(11, 11, 28, 28), look.colorHighlightFace},
        {"pressed style",
         {.style = TBBS_PRESSED},
         State::ButtonsIsHighlighted,
         CRect(11, 11, 28, 28),
         look.colorPressedFace},
        {"checked and hot keeps its edge",
         {.style = TBBS_CHECKED},
         State::ButtonsIsHighlighted,
         CRect(10, 10, 29, 29),
         look.colorPressedFace},
        {"checked and pressed",
         {.style = TBBS_CHECKED},
         State::ButtonsIsPressed,
         CRect(10, 10, 29, 29),
         look.colorCheckedFace},
        {"dropped menu reaches into its popup", droppedMenu, State::ButtonsIsPressed, CRect(11, 11, 28, 32),
         look.colorBarBkgnd},
        {"hot menu item, full size", menuItem, State::ButtonsIsHighlighted, CRect(11, 11, 29, 29),
         look.colorHighlightFace},
        {"disabled menu item", disabledItem, State::ButtonsIsHighlighted, CRect(11, 11, 29, 29),
         look.colorMenuLight},
        {"customizing, unmarked", customizing, State::ButtonsIsHighlighted, CRect(), 0},
        {"customizing, marked", marked, State::ButtonsIsHighlighted, CRect(11, 11, 28, 28),
         look.colorHighlightFace},
        {"regular", {}, State::ButtonsIsRegular, CRect(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kBack);
        look.FillButtonInterior(&canvas.dc, c.button, CRect(10, 10, 30, 30), c.state);
        EXPECT_TRUE(canvas.All(c.filled, c.face));
        // Catches paint outside the rectangle: the hot button fills 17 x 17 = 289 pixels, so 3200
        // - 289 = 2911 must stay in kBack. An empty rectangle asks for all 3200.
        EXPECT_EQ(canvas.Count(CRect(0, 0, 80, 40), kBack), 80 * 40 - c.filled.Width() * c.filled.Height());
    }
}

TEST_F(VisualManagerXPFactsTest, ADroppedMenuButtonIsFramedLikeItsMenuAndCastsAShadow) {
    QXVButtonFacts button;
    button.kind = ButtonKind::MenuButton;
    button.isDroppedDown = TRUE;
    button.popupHasWindow = TRUE;
    button.dropDirection = 1;
    for (BOOL suppressed : {FALSE, TRUE}) {
        SCOPED_TRACE(suppressed);
        button.popupSuppressesShadow = suppressed;
        // A shadow darkens what lies below it, and on white that shows most clearly.
        canvas.Fill(RGB(255, 255, 255));
        CRect rect(10, 5, 30, 25);
        look.DrawButtonBorder(&canvas.dc, button, rect, State::ButtonsIsPressed);
        // The right edge gives up one pixel, from 30 to 29. The bottom gives up one too and then
        // gains four, 25 - 1 + 4 = 28.
        EXPECT_EQ(rect, CRect(10, 5, 29, 28)) << "one short at the right, four longer toward the popup";
        EXPECT_TRUE(canvas.Framed(rect, look.colorMenuBorder));
        // The framed rectangle ends at x 29, so a change at x 31 can come from the shadow but not
        // from the frame.
        EXPECT_EQ(canvas.At(31, 15) != RGB(255, 255, 255), !suppressed) << "the shadow right of the button";
    }
    QXVButtonFacts checkedItem;
    checkedItem.kind = ButtonKind::MenuButton;
    checkedItem.onPopupMenuBar = TRUE;
    checkedItem.style = TBBS_CHECKED;
    // Only the rectangle handed back is checked from here on, so the canvas is not refilled.
    CRect rect(10, 5, 30, 25);
    look.DrawButtonBorder(&canvas.dc, checkedItem, rect, State::ButtonsIsHighlighted);
    EXPECT_EQ(rect, CRect(10, 5, 30, 26)) << "a hot checked menu item keeps its size and grows by one";
}

TEST_F(VisualManagerXPFactsTest, TextColoursOfMenuItemsAndButtons) {
    QXVButtonFacts disabledItem;
    disabledItem.kind = ButtonKind::MenuButton;
    disabledItem.onPopupMenuBar = TRUE;
    disabledItem.style = TBBS_DISABLED;
    COLORREF text = 0;
    look.HighlightMenuItem(&canvas.dc, disabledItem, CRect(40, 5, 70, 20), text);
    EXPECT_EQ(text, data.colorGrayText);
    look.HighlightMenuItem(&canvas.dc, QXVButtonFacts{}, CRect(40, 5, 70, 20), text);
    const COLORREF face = look.colorHighlightFace;
    // A face is light when all three channels reach 129. The pinned scheme gives RGB(177, 185,
    // 210), so black text is expected here.
    const bool light = GetRValue(face) >= 129 && GetGValue(face) >= 129 && GetBValue(face) >= 129;
    EXPECT_EQ(text, light ? RGB(0, 0, 0) : RGB(255, 255, 255));

    QXVButtonFacts outlook{.kind = ButtonKind::Outlook};
    QXVButtonFacts outlookDisabled{.kind = ButtonKind::Outlook, .style = TBBS_DISABLED};
    // This button is not disabled and still has to come out grey, because it cannot be stored
    // while the user is customizing.
    QXVButtonFacts outlookCustomizing{
        .kind = ButtonKind::Outlook, .canBeStored = FALSE, .customizeMode = TRUE};
    struct Case {
        const char* name;
        QXVButtonFacts button;
        State state;
        COLORREF expected;
    };
    // The last two rows differ in the state alone: a checked button takes the highlight text
    // colour when it is hot and otherwise keeps the bar's text colour.
    const Case cases[] = {
        {"outlook", outlook, State::ButtonsIsRegular, data.colorBarText},
        {"outlook disabled", outlookDisabled, State::ButtonsIsRegular, data.colorGrayText},
        {"outlook that cannot be kept, customizing", outlookCustomizing, State::ButtonsIsRegular,
         data.colorGrayText},
        {"hot and checked", {.style = TBBS_CHECKED}, State::ButtonsIsHighlighted, data.colorHighlightText},
        {"checked, not hot", {.style = TBBS_CHECKED}, State::ButtonsIsRegular, data.colorBarText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(look.ToolbarButtonTextColor(c.button, c.state), c.expected) << c.name;
}

TEST_F(VisualManagerXPFactsTest, CaptionButtonsShowPushedAndHotFacesInAFrame) {
    struct Case {
        const char* name;
        BOOL pushed, focused, dropped, disabled, hidden;
        COLORREF face; // kBack: no face and no frame
    };
    // Disabled and hidden win: both rows are pushed and focused as well and still show no face.
    // The pressed face appears for a pushed button that has the focus and also for one without it
    // whose menu is open.
    const Case cases[] = {
        {"pushed and focused", TRUE, TRUE, FALSE, FALSE, FALSE, look.colorPressedFace},
        {"pushed while its menu is open", TRUE, FALSE, TRUE, FALSE, FALSE, look.colorPressedFace},
        {"focused", FALSE, TRUE, FALSE, FALSE, FALSE, look.colorHighlightFace},
        {"plain", FALSE, FALSE, FALSE, FALSE, FALSE, kBack},
        {"disabled", TRUE, TRUE, FALSE, TRUE, FALSE, kBack},
        {"hidden", TRUE, TRUE, FALSE, FALSE, TRUE, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QXVCaptionButtonFacts button;
        button.rect = CRect(10, 10, 26, 26);
        button.isPushed = c.pushed;
        button.isFocused = c.focused;
        button.isDroppedDown = c.dropped;
        button.isHidden = c.hidden;
        canvas.Fill(kBack);
        look.DrawCaptionButton(&canvas.dc, button, TRUE, c.disabled, -1);
        // The button starts at (10, 10) and its frame is one pixel wide, so (11, 11) is the first
        // pixel of the face.
        EXPECT_EQ(canvas.At(11, 11), c.face);
        // Face and frame go together, so a frame is expected exactly where a face is.
        EXPECT_EQ(canvas.Framed(button.rect, data.colorBarDarkShadow), c.face != kBack);
    }
}

TEST_F(VisualManagerXPFactsTest, FloatingFramesOfToolbarsAndTasksPanes) {
    LookCanvas border(20, 20, kBack);
    look.OnDrawFloatingToolbarBorder(&border.dc, nullptr, CRect(0, 0, 20, 20), CRect(3, 3, 3, 3));
    // The colour is read from a drawn edge instead of the look's brush: x 0 lies in the left band,
    // which is 3 pixels wide.
    const COLORREF floatBorder = border.At(0, 10);

    struct Case {
        const char* name;
        QXVMiniFrameFacts frame;
        COLORREF fill, text;
    };
    // The captions are drawn inactive, which is why the frame that holds neither kind shows the
    // inactive caption colour. A toolbar's caption takes the colour of the floating border, so
    // caption and border look like one piece.
    const Case cases[] = {
        {"toolbar", {.holdsToolBar = TRUE}, floatBorder, data.colorCaptionText},
        {"tasks pane", {.holdsTasksPane = TRUE}, data.colorBarFace, data.colorBarText},
        {"other", {}, data.colorInactiveCaption, data.colorCaptionText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kBack);
        EXPECT_EQ(look.FillMiniFrameCaption(&canvas.dc, CRect(0, 0, 80, 10), c.frame, FALSE), c.text);
        EXPECT_TRUE(canvas.All(CRect(0, 0, 80, 10), c.fill));
    }
    canvas.Fill(kBack);
    look.DrawMiniFrameBorder(&canvas.dc, {.holdsTasksPane = TRUE}, CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
    EXPECT_EQ(canvas.At(0, 20), floatBorder);
    // Same size and same bands of 4 as above, so the pixels can be compared one to one. In the
    // left band x 0 lies in the outer two pixels and x 3 in the inner two, which are painted
    // differently.
    LookCanvas appBar(40, 40, kBack);
    look.OnDrawAppBarBorder(&appBar.dc, nullptr, CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
    EXPECT_EQ(canvas.At(3, 20), appBar.At(3, 20)) << "two pixels inside the bands in the light brush";
    EXPECT_NE(canvas.At(3, 20), floatBorder);
}

TEST_F(VisualManagerXPFactsTest, TasksAreLinksInTheHotLinkColourAndSeparatorsAreShadowLines) {
    QXVTaskFacts link;
    link.rect = CRect(0, 0, 80, 20);
    link.name = L"Share name";
    link.hasCommand = TRUE;
    // Hot and plain links are told apart by these two colours alone, so the test would mean
    // nothing if the scheme made them equal.
    ASSERT_NE(data.colorHotText, data.colorWindowText);
    for (BOOL hot : {FALSE, TRUE}) {
        SCOPED_TRACE(hot);
        canvas.Fill(RGB(255, 255, 255));
        look.DrawTask(&canvas.dc, link, nullptr, hot, FALSE);
        // More than 5 pixels show that the name was written, without tying the test to the exact
        // shapes of the letters.
        EXPECT_GT(canvas.CountInk(CRect(0, 0, 80, 20), hot ? data.colorHotText : data.colorWindowText,
                                  RGB(255, 255, 255)),
                  5);
        // The colour of the other state must be absent, or one and the same drawing could satisfy
        // both passes of the loop.
        EXPECT_EQ(canvas.CountNear(CRect(0, 0, 80, 20), hot ? data.colorWindowText : data.colorHotText, 8),
                  0);
    }
    QXVTaskFacts separator;
    separator.rect = CRect(0, 0, 80, 20);
    separator.isSeparator = TRUE;
    canvas.Fill(kBack);
    look.DrawTask(&canvas.dc, separator, nullptr, FALSE, FALSE);
    // Row 10 is the middle of the height of 20, and the line runs over the full width of the
    // rectangle.
    EXPECT_TRUE(canvas.All(CRect(0, 10, 80, 11), data.colorBarShadow));
}

TEST_F(VisualManagerXPFactsTest, TabsOfTheFlatLookAndTheirOwnColours) {
    // The brush is passed for the inactive tabs too, which must not use it; its odd colour would
    // give it away.
    CBrush active(RGB(1, 2, 3));
    QXVTabFacts own;
    own.tabBackground = RGB(200, 10, 10);
    struct Case {
        const char* name;
        QXVTabFacts tab;
        BOOL active;
        COLORREF fill;
    };
    const Case cases[] = {
        {"active", {}, TRUE, RGB(1, 2, 3)},
        {"inactive: not filled", {}, FALSE, kBack},
        {"inactive with its own colour", own, FALSE, RGB(200, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kBack);
        // An inactive tab without a colour of its own is left unpainted, so whatever fills the
        // strip behind it shows through.
        look.FillTab(&canvas.dc, c.tab, CRect(0, 0, 20, 10), &active, c.active);
        EXPECT_TRUE(canvas.All(CRect(0, 0, 20, 10), c.fill));
    }

    canvas.Fill(kBack);
    QXVTabFacts flat{.shape = QXVTabFacts::Shape::Flat};
    look.FillTabArea(&canvas.dc, flat, CRect(0, 0, 10, 10));
    EXPECT_EQ(canvas.At(5, 5), data.colorBarFace) << "a flat strip as the base look fills it";
    // If the ordinary strip had this colour as well, the check above could not tell a flat strip
    // from it.
    EXPECT_NE(TabBack(), data.colorBarFace);

    // A separator stands right of every tab but the one left of the active tab.
    const CQXVPVisualManager::QXVTabColors tabColors{RGB(9, 9, 9), RGB(0, 0, 0), RGB(250, 250, 250), 0};
    // Tab 2 is the active one. Tab 0 keeps its separator, while tab 1 stands directly left of the
    // active tab and gets none.
    for (int index : {0, 1}) {
        QXVTabFacts tab;
        tab.tab = index;
        tab.activeTab = 2;
        // Without this, the separator that tab 0 leaves at x 40 would still be there when tab 1 is
        // checked.
        canvas.Fill(kBack);
        look.DrawTab(&canvas.dc, tab, CRect(10, 10, 40, 30), FALSE, tabColors);
        // The right edge of the tab's rectangle is exclusive, so x 40 is the first column beyond
        // the tab.
        EXPECT_EQ(canvas.At(40, 20) == RGB(9, 9, 9), index == 0) << index;
    }
}

} // namespace
