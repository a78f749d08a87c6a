// A menu button on a bar and as a menu line: its size with the arrow part and the image column, the
// accelerator its command has in the frame's table, which part of it a click hits, where its popup
// opens, and how it looks. Pictures for looking: build/toolbars-menubuttons-{base,xp,2003}.png, a
// toolbar menu button and the lines of a menu in every state.

#include "ui/toolbars/ToolbarMenuButton.h"

#include "ButtonImages.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/MenuApi.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace toolbarstest;
using toolbartest::CToolbarTestFrame;

// Expected sizes below spell out 23 and 22 as literals, so they must change with this constant.
const CSize kDefaultButtonSize(23, 22);

// A menu line, as a popup's bar makes it.
struct MenuLine : CQXVPToolbarMenuButton {
    // The menu handle is null, so a line has no sub-items. The flags are set after the base
    // constructor, which would otherwise leave a button in toolbar form.
    MenuLine(UINT uiID, int iImage, LPCTSTR lpszText)
        : CQXVPToolbarMenuButton(uiID, nullptr, iImage, lpszText) {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
        m_bImage = FALSE;
    }
    // Sets the bare pointer and skips OnChangeParentWnd, which the toolbar buttons in these tests
    // go through. The line is not inserted into the bar and does not own it, so the bar must live
    // as long as the line is measured or drawn.
    void SetParent(CWnd* pWnd) { m_pWndParent = pWnd; }
};

// A menu of one command, for a button to hold as its submenu.
HMENU OneItemMenu() {
    // The caller owns the handle. The tests destroy it as soon as a button is constructed from it,
    // because the button has made its own sub-items by then.
    HMENU hMenu = CreatePopupMenu();
    AppendMenuW(hMenu, MF_STRING, 1, L"a");
    return hMenu;
}

// A canvas of the bar's colour with a DC on it and the regular font selected.
struct Paper {
    // The canvas is declared before the CDC, so it exists when its DC is attached here and is
    // destroyed after the CDC.
    Paper(int cx, int cy) : canvas(cx, cy, Dib(GlobalDataInstance().colorBarFace)) {
        dc.Attach(canvas.dc);
        pFontOld = dc.SelectObject(&GlobalDataInstance().fontRegular);
    }
    ~Paper() {
        // The old font goes back while the CDC still has its handle. Detach then leaves the DC to
        // the canvas, its owner, instead of letting the CDC's destructor delete it.
        dc.SelectObject(pFontOld);
        dc.Detach();
    }
    // Counts exact matches of one colour. Dib turns the COLORREF into the form in which the canvas
    // holds its pixels.
    int Count(const CRect& rect, COLORREF color) const {
        return canvas.CountInside(rect.left, rect.top, rect.right, rect.bottom, Dib(color));
    }
    // Text's ink of the colour on the paper, whatever the face.
    int CountInk(const CRect& rect, COLORREF ink, COLORREF paper) const {
        return canvas.CountInkInside(rect.left, rect.top, rect.right, rect.bottom, Dib(ink), Dib(paper));
    }
    gditest::Canvas canvas;
    CDC dc;
    CFont* pFontOld;
};

// Load comes first so that the size does not depend on an earlier test or drawing having loaded
// the glyphs.
CSize Glyph() {
    CQXVPGlyphImages::Load();
    return CQXVPGlyphImages::GetImageSize();
}

// The visual manager and the command manager are shared by the whole process. Without this reset,
// the look installed last by the picture test would supply the padding and the drawing for tests
// that run after it.
class ToolbarMenuButtonLookTest : public ::testing::Test {
protected:
    ~ToolbarMenuButtonLookTest() override {
        CQXVPVisualManager::SetDefaultManager(nullptr);
        GetCommandManager()->ClearAllCmdImages();
    }
};

// The padding counts twice and the arrow part adds the glyph's extent less one, both along the
// bar's direction, while the other side keeps its default. With a glyph 9 wide and a padding of 3,
// a button with a menu would be 23 + 8 + 6 = 37 wide and still 22 high.
TEST_F(ToolbarMenuButtonLookTest, TheArrowPartAndTheLooksPaddingWidenAToolbarButton) {
    Paper paper(10, 10);
    const int iPadding = VisualManagerInstance()->GetMenuButtonPadding();
    const CSize glyph = Glyph();
    CQXVPToolBar toolBar;
    struct Case {
        const char* what;
        UINT uiID;
        bool bSubmenu;
        CSize horizontal;
        CSize vertical;
    };
    // The last case has neither a command nor sub-items and still gets room for the arrow, since
    // id 0 alone makes it a button that opens something.
    const Case cases[] = {
        {"a command", 300, false, CSize(23 + 2 * iPadding, 22), CSize(23, 22 + 2 * iPadding)},
        {"a command with a menu", 300, true, CSize(23 + glyph.cx - 1 + 2 * iPadding, 22),
         CSize(23, 22 + glyph.cy - 1 + 2 * iPadding)},
        {"a menu without command", 0, false, CSize(23 + glyph.cx - 1 + 2 * iPadding, 22),
         CSize(23, 22 + glyph.cy - 1 + 2 * iPadding)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HMENU hMenu = c.bSubmenu ? OneItemMenu() : nullptr;
        CQXVPToolbarMenuButton button(c.uiID, hMenu, 0, nullptr, FALSE);
        if (hMenu != nullptr)
            DestroyMenu(hMenu);
        // The parent is a plain toolbar, so the button must stay out of menu mode. The check below
        // guards this, because a menu line is measured by other rules.
        button.OnChangeParentWnd(&toolBar);
        EXPECT_FALSE(button.IsMenuMode());
        EXPECT_EQ(CSize(button.OnCalculateSize(&paper.dc, kDefaultButtonSize, TRUE)), c.horizontal);
        EXPECT_EQ(CSize(button.OnCalculateSize(&paper.dc, kDefaultButtonSize, FALSE)), c.vertical);
    }
}

// The line has neither an image nor a submenu, yet its width includes the image column and the
// arrow's room, so that all lines of a menu align. For a text 30 wide, a glyph 9 wide and images
// 16 wide, that is 30 + 9 + 8 + 16 + 6 = 69.
TEST_F(ToolbarMenuButtonLookTest, AMenuLineHasAnImageColumnAndItsBarsRowHeight) {
    Paper paper(10, 10);
    const CSize glyph = Glyph();
    MenuLine line(300, -1, L"&Open");
    // The text is measured without its ampersand, which marks the mnemonic and takes no room.
    const int iWidth =
        paper.dc.GetTextExtent(L"Open").cx + 9 + glyph.cx - 1 + CQXVPToolBar::GetMenuImageSize().cx + 6;
    // With no parent set, the height is that of the default size passed in. Once a bar is the
    // parent, its row height takes over and the width stays the same.
    EXPECT_EQ(CSize(line.OnCalculateSize(&paper.dc, kDefaultButtonSize, TRUE)), CSize(iWidth, 22));
    CQXVPToolBar bar;
    line.SetParent(&bar);
    EXPECT_EQ(CSize(line.OnCalculateSize(&paper.dc, kDefaultButtonSize, TRUE)),
              CSize(iWidth, bar.GetRowHeight()));
}

// PopupPlaceOf and ArrowPartOf work on plain rectangles and flags, so every placement can be
// checked without a window.
TEST_F(ToolbarMenuButtonLookTest, WhereThePopupOpens) {
    const CRect button(100, 50, 140, 72);
    const CRect bar(90, 40, 300, 400);
    using Place = CQXVPToolbarMenuButton::PopupPlace;
    struct Case {
        const char* what;
        BOOL bInPopupBar, bVerticalMenuBar, bOpenAtRight, bRightAligned, bRTL;
        CPoint point;
        int nDirection;
    };
    // Off a toolbar the popup overlaps the button by a pixel: y is 72 - 1 = 71, and x is the left
    // edge 100 or, right-aligned, 140 - 2 = 138. A submenu is placed by its popup's edges instead,
    // a pixel outside them at 300 + 1 = 301 or 90 - 1 = 89, and two pixels above its item, at 50 -
    // 2 = 48.
    const Case cases[] = {
        {"below a toolbar button", FALSE, FALSE, FALSE, FALSE, FALSE, CPoint(100, 71), 1},
        {"ending at the button's right", FALSE, FALSE, FALSE, TRUE, FALSE, CPoint(138, 71), 1},
        {"at the button's right edge", FALSE, FALSE, TRUE, FALSE, FALSE, CPoint(138, 50), 1},
        {"beside an item of a vertical menu bar", FALSE, TRUE, FALSE, FALSE, FALSE, CPoint(140, 50), 3},
        {"a submenu right of its popup", TRUE, FALSE, FALSE, FALSE, FALSE, CPoint(301, 48), 3},
        {"a submenu left of its popup, right to left", TRUE, FALSE, FALSE, FALSE, TRUE, CPoint(89, 48), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Place place = CQXVPToolbarMenuButton::PopupPlaceOf(
            button, bar, c.bInPopupBar, c.bVerticalMenuBar, c.bOpenAtRight, c.bRightAligned, c.bRTL);
        EXPECT_EQ(place.point, c.point);
        EXPECT_EQ(place.nDirection, c.nDirection);
    }
    const CSize glyph = Glyph();
    // The arrow part is a strip two pixels larger than the glyph, at the right end on a horizontal
    // bar and at the bottom on a vertical one. With a glyph 9 wide it would start at 140 - 9 - 2 =
    // 129.
    EXPECT_EQ(CQXVPToolbarMenuButton::ArrowPartOf(button, TRUE), CRect(140 - glyph.cx - 2, 50, 140, 72));
    EXPECT_EQ(CQXVPToolbarMenuButton::ArrowPartOf(button, FALSE), CRect(100, 72 - glyph.cy - 2, 140, 72));
}

TEST_F(ToolbarMenuButtonLookTest, AMenuLineDrawsACheckOrRadioGlyphWhenItHasNoImage) {
    const QXVGlobalData& data = GlobalDataInstance();
    const int iPadding = VisualManagerInstance()->GetMenuButtonPadding();
    // The image area starts one padding from the left and is one padding wider than the menu
    // image.
    const CRect image(iPadding, 0, 2 * iPadding + CQXVPToolBar::GetMenuImageSize().cx, 22);
    // The ink in the image area, as the positions of the text-coloured pixels.
    auto inkOf = [&](UINT nStyle, BOOL bRadio) {
        // A new paper for each call keeps the ink of one state out of the next.
        Paper paper(160, 22);
        MenuLine line(300, -1, L"Bold");
        line.m_nStyle = nStyle;
        line.m_bIsRadio = bRadio;
        line.SetRect(CRect(0, 0, 160, 22));
        // No images are passed, so a mark found in the image area can't be a command's picture.
        line.OnDraw(&paper.dc, {.rect = line.Rect()});
        std::vector<CPoint> ink;
        for (int y = image.top; y < image.bottom; ++y)
            for (int x = image.left; x < image.right; ++x)
                if (paper.canvas.At(x, y) == Dib(data.colorBtnText))
                    ink.push_back(CPoint(x, y));
        return ink;
    };
    // An unchecked line leaves the area empty, which shows that the ink counted below comes from
    // the mark alone.
    EXPECT_TRUE(inkOf(0, FALSE).empty());
    const std::vector<CPoint> check = inkOf(TBBS_CHECKED, FALSE);
    const std::vector<CPoint> radio = inkOf(TBBS_CHECKED, TRUE);
    EXPECT_GT(check.size(), 5u);
    EXPECT_GT(radio.size(), 5u);
    // Both lists are filled row by row, so they are equal exactly when the same pixels are inked.
    // Comparing positions tells the two glyphs apart even if they have equally many pixels.
    EXPECT_NE(check, radio);
}

TEST_F(ToolbarMenuButtonLookTest, AHighlightedLineIsFilledAndItsKeyIsRightAligned) {
    const QXVGlobalData& data = GlobalDataInstance();
    Paper paper(200, 22);
    MenuLine line(300, -1, L"&Open\tCtrl+O");
    line.SetRect(CRect(0, 0, 200, 22));
    line.OnDraw(&paper.dc, {.rect = line.Rect(), .bHighlight = TRUE});
    // The text starts after three paddings, the image column and 6 pixels. With a padding of 3 and
    // images 16 wide that is 9 + 16 + 6 = 31. The area counted below would then hold 168 * 18 =
    // 3024 pixels, so the limit of 1000 leaves ample room for the text drawn over the fill.
    const int iTextLeft =
        3 * VisualManagerInstance()->GetMenuButtonPadding() + CQXVPToolBar::GetMenuImageSize().cx + 6;
    // The base look fills the highlight in the system's highlight colour, the text in its text colour.
    EXPECT_GT(paper.Count(CRect(iTextLeft, 2, 199, 20), data.colorHighlight), 1000);
    EXPECT_GT(
        paper.CountInk(CRect(iTextLeft, 0, iTextLeft + 40, 22), data.colorHighlightText, data.colorHighlight),
        5);
    // The key ends the glyph width and 3 pixels before the right edge.
    const int iKeyRight = 200 - Glyph().cx - 3;
    // The paper still has the regular font selected, the one the line was drawn with, so this
    // width matches the key on the canvas.
    const int iKeyWidth = paper.dc.GetTextExtent(L"Ctrl+O").cx;
    EXPECT_GT(paper.CountInk(CRect(iKeyRight - iKeyWidth, 0, iKeyRight, 22), data.colorHighlightText,
                             data.colorHighlight),
              5);
    // Ink left of iKeyRight alone would not prove the alignment. This check adds that nothing in
    // the text colour lies beyond it, where a line with a submenu would have its arrow.
    EXPECT_EQ(paper.Count(CRect(iKeyRight, 0, 200, 22), data.colorHighlightText), 0);
}

TEST_F(ToolbarMenuButtonLookTest, TheMenusDefaultCommandIsBold) {
    // A popup's bar whose default command the test names.
    struct DefaultBar : CQXVPPopupMenuBar {
        explicit DefaultBar(UINT uiDefault) { m_uiDefaultMenuCmdId = uiDefault; }
    };
    // The default is command 300, so a line with id 301 serves as the plain one to compare with.
    DefaultBar bar(300);
    const QXVGlobalData& data = GlobalDataInstance();
    auto inkOf = [&](UINT uiID, BOOL bMenuOnly) {
        Paper paper(160, 22);
        MenuLine line(uiID, -1, L"Open");
        line.m_bMenuOnly = bMenuOnly;
        line.SetParent(&bar);
        line.SetRect(CRect(0, 0, 160, 22));
        line.OnDraw(&paper.dc, {.rect = line.Rect()});
        // Whatever is no longer the bar's colour counts as ink. The text is the same in every
        // call, so a larger count for the default command means thicker strokes.
        return 160 * 22 - paper.Count(CRect(0, 0, 160, 22), data.colorBarFace);
    };
    const int iPlain = inkOf(301, FALSE);
    EXPECT_GT(inkOf(300, FALSE), iPlain);
    // A button that only opens a menu is no command to run by default.
    EXPECT_EQ(inkOf(300, TRUE), inkOf(301, TRUE));
}

// The assertions cover the loading of the images and the saving of each file. How the buttons look
// is judged by eye, in one picture per look.
TEST_F(ToolbarMenuButtonLookTest, MenuButtonsInEachLookMakeAPicture) {
    CQXVPToolBarImages images;
    LoadButtonImages(images);
    for (const auto& look : dockingtest::DockingLooks()) {
        SCOPED_TRACE(look.name);
        // The look goes in before anything is measured or drawn, because sizes include the padding
        // of the current visual manager.
        CQXVPVisualManager::SetDefaultManager(look.runtimeClass());
        Paper paper(260, 200);
        CQXVPDrawState ds;
        // ds carries the state from here to EndDrawImage, which must get the same object once the
        // toolbar buttons are drawn.
        ASSERT_TRUE(images.PrepareDrawImage(ds));
        CQXVPToolBar toolBar;
        int x = 4;
        for (BOOL bHighlight : {FALSE, TRUE}) {
            HMENU hMenu = OneItemMenu();
            CQXVPToolbarMenuButton button(300, hMenu, 2, nullptr, FALSE);
            DestroyMenu(hMenu);
            button.OnChangeParentWnd(&toolBar);
            const CSize size = button.OnCalculateSize(&paper.dc, kDefaultButtonSize, TRUE);
            button.SetRect(CRect(CPoint(x, 4), size));
            button.OnDraw(&paper.dc, {.rect = button.Rect(), .pImages = &images, .bHighlight = bHighlight});
            // The step uses the measured width, which differs between looks, plus a gap of 6
            // pixels.
            x += size.cx + 6;
        }
        images.EndDrawImage(ds);

        struct Line {
            UINT uiID;
            int iImage;
            const wchar_t* text;
            UINT nStyle;
            BOOL bRadio;
            BOOL bHighlight;
        };
        // Between them the lines show an image, a highlight, a check, a radio mark, a disabled
        // state, a submenu (id -1) and a system command.
        const Line lines[] = {
            {301, 0, L"&New\tCtrl+N", 0, FALSE, FALSE},
            {302, 1, L"&Open...\tCtrl+O", 0, FALSE, TRUE},
            {303, -1, L"&Bold", TBBS_CHECKED, FALSE, FALSE},
            {304, -1, L"&Large icons", TBBS_CHECKED, TRUE, FALSE},
            {305, 2, L"&Print\tCtrl+P", TBBS_DISABLED, FALSE, FALSE},
            {static_cast<UINT>(-1), -1, L"&Recent searches", 0, FALSE, FALSE},
            {0xF060, -1, L"&Close\tAlt+F4", 0, FALSE, TRUE},
        };
        // The lines start below the buttons' row. Seven lines of 22 pixels end at 34 + 154 = 188,
        // inside the paper's 200, so an eighth would need a taller paper.
        int y = 34;
        for (const Line& l : lines) {
            MenuLine line(l.uiID, l.iImage, l.text);
            line.m_nStyle = l.nStyle;
            line.m_bIsRadio = l.bRadio;
            line.SetRect(CRect(4, y, 200, y + 22));
            line.OnDraw(&paper.dc, {.rect = line.Rect(), .pImages = &images, .bHighlight = l.bHighlight});
            y += 22;
        }
        const std::string path =
            (dockingtest::BuildDir() / (std::string("toolbars-menubuttons-") + look.name + ".png")).string();
        EXPECT_TRUE(paper.dc.SavePng(CString(path.c_str())));
    }
}

class ToolbarMenuButtonFrameTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    ToolbarMenuButtonFrameTest() : FrameTest(9'000'000) {}
    void SetUp() override {
        FrameTest::SetUp();
        // The frame is handed to the base fixture by Adopt. If it is null, the ASSERT fails the
        // set-up and gtest skips the test body, so the tests use m_pFrame unchecked.
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
    }
};

// The frame's table decides over the text after the tab: it replaces a wrong key, adds a missing
// one and removes one that the table does not have. ID_TEST_FIND has no entry here, so its
// "Ctrl+F" goes.
TEST_F(ToolbarMenuButtonFrameTest, AMenuLineShowsTheKeyItsCommandHasInTheFramesTable) {
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', ID_TEST_OPEN},
                    {FVIRTKEY | FCONTROL | FSHIFT, 0x74 /* F5 */, ID_TEST_SAVE}};
    m_pFrame->m_hAccelTable = CreateAcceleratorTableW(keys, 2);
    Paper paper(10, 10);
    struct Case {
        UINT uiID;
        const wchar_t* text;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {ID_TEST_OPEN, L"&Open...\tCtrl+X", L"&Open...\tCtrl+O"},
        {ID_TEST_SAVE, L"&Save", L"&Save\tCtrl+Shift+F5"},
        {ID_TEST_FIND, L"&Find\tCtrl+F", L"&Find"},
        // A system command keeps the text its menu gives.
        {0xF060, L"&Close\tAlt+F4", L"&Close\tAlt+F4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiID);
        MenuLine line(c.uiID, -1, c.text);
        line.SetParent(&m_pFrame->m_wndStandard);
        // The returned size is ignored. Measuring is the step that rewrites m_strText, so that the
        // width already fits the key shown.
        line.OnCalculateSize(&paper.dc, kDefaultButtonSize, TRUE);
        EXPECT_EQ(line.m_strText, c.shown);
    }
    DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    // The field is cleared with the table, so the frame is not left holding a destroyed handle
    // when it is torn down.
    m_pFrame->m_hAccelTable = nullptr;
}

TEST_F(ToolbarMenuButtonFrameTest, TheMainPartRunsTheCommandAndTheArrowPartOpensAndClosesTheMenu) {
    CQXVPToolBar& toolBar = m_pFrame->m_wndSearch;
    HMENU hMenu = OneItemMenu();
    auto pNewButton = std::make_unique<CQXVPToolbarMenuButton>(ID_TEST_FIND, hMenu, -1, L"Find", FALSE);
    DestroyMenu(hMenu);
    // The bar takes ownership at InsertButton, so this plain pointer is kept for the checks and is
    // valid as long as the button stays in the bar.
    CQXVPToolbarMenuButton* pButton = pNewButton.get();
    const int iButton = toolBar.InsertButton(std::move(pNewButton));
    ASSERT_GE(iButton, 0);
    EXPECT_TRUE(pButton->m_bDrawDownArrow);
    // The bar lays out its new button first, then the frame makes room for the wider bar, and the
    // pending messages are handled. The rectangle read afterwards is the final one that the clicks
    // must hit.
    toolBar.RecalcLayout();
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();

    CRect rectButton;
    toolBar.GetItemRect(iButton, rectButton);
    toolBar.ClientToScreen(&rectButton);
    const CPoint ptMain(rectButton.left + 4, rectButton.CenterPoint().y);
    // The arrow part reaches the glyph's width plus two pixels in from the right edge, so a point
    // 3 pixels from that edge is within it. The main point lies 4 pixels from the left.
    const CPoint ptArrow(rectButton.right - 3, rectButton.CenterPoint().y);
    const int nBefore = m_pFrame->CommandCount(ID_TEST_FIND);
    dockingtest::Press(ptMain);
    dockingtest::Release();
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_FIND), nBefore + 1);
    EXPECT_FALSE(pButton->IsDroppedDown());

    // The arrow part drops the menu below the button and runs nothing.
    dockingtest::Press(ptArrow);
    dockingtest::Release();
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_FIND), nBefore + 1);
    // An ASSERT, because the popup is used through its pointer from here on.
    ASSERT_TRUE(pButton->IsDroppedDown());
    EXPECT_TRUE(pButton->IsClickedOnArrow());
    CQXVPPopupMenu* pPopup = pButton->GetPopupMenu();
    EXPECT_EQ(pPopup->m_DropDirection, CQXVPPopupMenu::kDropBelow);
    EXPECT_EQ(pPopup->GetMenuItemCount(), 1);
    CRect rectPopup;
    pPopup->GetWindowRect(&rectPopup);
    // This is the "below a toolbar button" case of PopupPlaceOf, now with a real window: the left
    // edges match and the popup overlaps the button's last row.
    EXPECT_EQ(rectPopup.TopLeft(), CPoint(rectButton.left, rectButton.bottom - 1));

    // A second click on the arrow closes it.
    dockingtest::Press(ptArrow);
    dockingtest::Release();
    EXPECT_FALSE(pButton->IsDroppedDown());
    // The button and the popup class each keep track of the open menu, so both are checked.
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
}

} // namespace
