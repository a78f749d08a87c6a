// What a toolbar button takes from the toolbars: the extra border its bar grants, the bar's default
// image of its command when it is reset, its command's menu text, the customize mode and the row
// it draws in a customization command list.

#include "ui/toolbars/ToolbarButton.h"

#include "ButtonImages.h"
#include "CommandStrings.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

namespace {

using namespace toolbarstest;

// Commands 0x6A10 to 0x6A1F share one string block.
constexpr UINT kOpenCommand = 0x6A10;
// Its string has no line break and so no menu text.
constexpr UINT kPromptOnly = 0x6A11;
// Lies in the same block but gets no string in SetUp, so the lookup finds the block and an empty
// place in it.
constexpr UINT kNoString = 0x6A12;

// The mean of the three channels, enough to tell a grey text from a black one when smoothing has
// mixed the text colour with the background.
int GreyOf(COLORREF color) {
    return (GetRValue(color) + GetGValue(color) + GetBValue(color)) / 3;
}

// Starts from white and looks at the whole canvas, so the background must be lighter than the text
// for the answer to be the text's.
int DarkestGrey(gditest::Canvas& canvas) {
    int iDarkest = 255;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // The canvas keeps red in the high byte of the three, a COLORREF keeps it in the low
            // one, so the channels are taken apart and put together again.
            const std::uint32_t pixel = canvas.At(x, y);
            iDarkest =
                std::min(iDarkest, GreyOf(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF)));
        }
    return iDarkest;
}

class ToolbarButtonToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The part before the line break is the prompt, the part after it the menu text, here
        // "&Open".
        AddCommandStrings({{kOpenCommand, L"Opens a saved search\n&Open"}, {kPromptOnly, L"Only a prompt"}});
    }
    // Customize mode, the bars' images and the manager's table are shared by all toolbars and
    // would reach into the next test.
    void TearDown() override {
        CQXVPToolBar::SetCustomizeMode(FALSE);
        CQXVPToolBar::CleanUpImages();
        GetCommandManager()->ClearAllCmdImages();
    }
};

// The button asks its new parent on each change, and the answer can go back to FALSE as well as to
// TRUE.
TEST_F(ToolbarButtonToolBarTest, TheExtraBorderIsGrantedByAToolbarThatOffersIt) {
    struct NoExtraBar : CQXVPToolBar {
        BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
    };
    CQXVPToolBar toolBar;
    NoExtraBar plainBar;
    // Never created as a window; what matters is only that the object is no toolbar.
    CWnd window;
    CQXVPToolbarButton button;
    button.OnChangeParentWnd(&toolBar);
    EXPECT_TRUE(button.IsExtraSize());
    button.OnChangeParentWnd(&plainBar);
    EXPECT_FALSE(button.IsExtraSize());
    // Back to the granting bar first. Otherwise the FALSE after the plain window could be left
    // over from the bar before it.
    button.OnChangeParentWnd(&toolBar);
    button.OnChangeParentWnd(&window);
    EXPECT_FALSE(button.IsExtraSize());
}

TEST_F(ToolbarButtonToolBarTest, AResetButtonTakesTheBarsDefaultImageOrShowsItsMenuText) {
    // Image 2 differs from the 3 and 5 the buttons start with, so a reset can be told from no
    // change.
    CQXVPToolBar::SetDefaultImage(kOpenCommand, 2);
    struct Case {
        const char* what;
        UINT uiID;
        BOOL bUser;
        int iImageBefore;
        const wchar_t* textBefore;
        int iImage;
        BOOL bImage;
        BOOL bText;
        const wchar_t* text;
    };
    // In the first row 3 becomes 2. Without a default image the number 3 stays but the button
    // switches from image to text, and its text remains as it was when the command has no menu
    // text to offer.
    const Case cases[] = {
        {"a command with a default image", kOpenCommand, FALSE, 3, L"", 2, TRUE, FALSE, L""},
        {"no default image: the menu text", kPromptOnly + 0, FALSE, 3, L"", 3, FALSE, TRUE, L""},
        {"no default image, a text of its own", kNoString, FALSE, 3, L"Mine", 3, FALSE, TRUE, L"Mine"},
        {"a user button keeps its image", kOpenCommand, TRUE, 5, L"", 5, TRUE, FALSE, L""},
        {"no command, nothing to reset", 0, FALSE, 3, L"", 3, TRUE, FALSE, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bars' default images are kept apart from this table: clearing it in each round does
        // not take image 2 from the first row.
        GetCommandManager()->ClearAllCmdImages();
        CQXVPToolbarButton button(c.uiID, c.iImageBefore, c.textBefore, c.bUser, TRUE);
        button.ResetImageToDefault();
        EXPECT_EQ(button.GetImage(), c.iImage);
        EXPECT_EQ(button.m_bImage, c.bImage);
        EXPECT_EQ(button.m_bText, c.bText);
        EXPECT_EQ(button.m_strText, c.text);
    }

    // A command whose string has a menu text shows that text.
    CQXVPToolBar::CleanUpImages();
    CQXVPToolbarButton open(kOpenCommand, 3, nullptr, FALSE, TRUE);
    open.ResetImageToDefault();
    EXPECT_FALSE(open.m_bImage);
    EXPECT_EQ(open.m_strText, L"&Open");
}

TEST_F(ToolbarButtonToolBarTest, AButtonWithoutTextGivesAMenuItemItsCommandsMenuText) {
    struct Case {
        const char* what;
        UINT uiID;
        const wchar_t* buttonText;
        const wchar_t* menuText;
    };
    const Case cases[] = {
        {"no text of its own", kOpenCommand, L"", L"&Open"},
        {"a text of its own", kOpenCommand, L"Open it", L"before"},
        {"a string without menu text", kPromptOnly, L"", L"before"},
        {"no string at all", kNoString, L"", L"before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Locked and without an image, the button leaves the manager alone.
        CQXVPToolbarButton button(c.uiID, -1, c.buttonText, FALSE, TRUE);
        CQXVPToolbarMenuButton item;
        // A marker: where it is still there afterwards, the export did not touch the item's text.
        // The answer is TRUE either way.
        item.m_strText = L"before";
        EXPECT_TRUE(button.ExportToMenuButton(item));
        EXPECT_EQ(item.m_strText, c.menuText);
    }
}

TEST_F(ToolbarButtonToolBarTest, WhileCustomizingAButtonShowsWhetherItCanBeStoredNotItsState) {
    const QXVGlobalData& data = GlobalDataInstance();
    struct Case {
        const char* what;
        UINT uiID;
        UINT nStyle;
        BOOL bCustomize;
        COLORREF text;
    };
    // The first two rows differ only in the customize mode, which makes the disabled command
    // appear in the normal colour. 0xF060 lies among the ids that cannot be stored and appears
    // grey although its style is not disabled.
    const Case cases[] = {
        {"a disabled command", kOpenCommand, TBBS_DISABLED, FALSE, data.colorGrayText},
        {"a disabled command, customizing", kOpenCommand, TBBS_DISABLED, TRUE, data.colorBarText},
        {"a system command, customizing", 0xF060, 0, TRUE, data.colorGrayText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is a static of the toolbars and is also passed to OnDraw below; the two have to
        // agree.
        CQXVPToolBar::SetCustomizeMode(c.bCustomize);
        CQXVPToolbarButton button(c.uiID, -1, L"Close", FALSE, TRUE);
        button.m_nStyle = c.nStyle;
        gditest::Canvas canvas(60, 22, Dib(data.colorBarFace));
        CDC dc;
        dc.Attach(canvas.dc);
        // Selected before measuring, because the button's width follows from the font in the
        // device context.
        CFont* pOld = dc.SelectObject(&GlobalDataInstance().fontRegular);
        // The first argument of the size is only the default size; the button answers the width
        // its text needs. The rectangle must be set before drawing.
        button.SetRect(CRect(CPoint(0, 0), button.OnCalculateSize(&dc, CSize(23, 22), TRUE)));
        button.OnDraw(&dc, {.rect = button.Rect(), .bCustomizeMode = c.bCustomize});
        dc.SelectObject(pOld);
        // The canvas owns the device context. Without the detach the CDC would delete it at the
        // end of the round.
        dc.Detach();
        // Small text is smoothed: its darkest pixel tells its colour.
        EXPECT_NEAR(DarkestGrey(canvas), GreyOf(c.text), 24);
    }
}

TEST_F(ToolbarButtonToolBarTest, ACommandListRowHasAnImageColumnAndTheText) {
    // Fills the images all toolbars share; TearDown clears them.
    LoadButtonImages(*CQXVPToolBar::GetImages());
    const CSize sizeMenuImage = CQXVPToolBar::GetMenuImageSize();
    // The image column is the menu image width plus 6. The text begins at that width plus 10,
    // which leaves a gap of 4 pixels.
    const int iColumn = sizeMenuImage.cx + 6;
    const QXVGlobalData& data = GlobalDataInstance();
    // A colour no look is expected to use, so a pixel that still has it was never drawn on.
    gditest::Canvas canvas(200, 24, Dib(RGB(1, 2, 3)));
    CDC dc;
    dc.Attach(canvas.dc);
    CFont* pOld = dc.SelectObject(&GlobalDataInstance().fontRegular);
    // Measured with the font the row is drawn in, or the expected width would not match.
    const int iTextWidth = dc.GetTextExtent(L"Open").cx;

    CQXVPToolbarButton button(kOpenCommand, 1, L"Open", FALSE, TRUE);
    button.m_bText = TRUE;
    // The answer is the width the row needs: the column plus the text. The narrow row below has 5
    // pixels after the column and so answers the column plus 5.
    EXPECT_EQ(button.OnDrawOnCustomizeList(&dc, CRect(0, 0, 200, 24), FALSE), iColumn + iTextWidth);
    // The text mode the button had is back afterwards.
    EXPECT_TRUE(button.m_bText);

    // A row too narrow for the text answers the room there is.
    EXPECT_EQ(button.OnDrawOnCustomizeList(&dc, CRect(0, 0, iColumn + 5, 24), FALSE), iColumn + 5);
    dc.SelectObject(pOld);
    dc.Detach();

    // The image sits in its column, the text starts 10 pixels after the menu image width.
    CDC paint;
    paint.Attach(canvas.dc);
    pOld = paint.SelectObject(&GlobalDataInstance().fontRegular);
    // The two rows drawn before would otherwise be counted too. After the fill the canvas shows
    // just the one full row.
    canvas.Fill(Dib(RGB(1, 2, 3)));
    button.OnDrawOnCustomizeList(&paint, CRect(0, 0, 200, 24), FALSE);
    paint.SelectObject(pOld);
    paint.Detach();
    // The colour of image 1, the one the button was made with, has to show inside the column and
    // nowhere to the right of it.
    EXPECT_GT(canvas.CountInside(0, 0, iColumn, 24, Dib(kImageColors[1])), 100);
    EXPECT_EQ(canvas.CountInside(iColumn, 0, 200, 24, Dib(kImageColors[1])), 0);
    // The 4 pixels between the column and the text must stay free of the text colour.
    EXPECT_EQ(canvas.CountInside(iColumn, 0, sizeMenuImage.cx + 10, 24, Dib(data.colorBarText)), 0);
    EXPECT_EQ(canvas.CountInside(0, 0, 200, 24, Dib(RGB(1, 2, 3))), 0); // the look filled the row
}

} // namespace
