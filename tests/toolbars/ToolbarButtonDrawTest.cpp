// A toolbar button paints itself through the current look: where its image and text go, how its
// state moves and greys them, and its border. Pictures for looking:
// build/toolbars-buttons-{base,xp,2003}.png, a bar of buttons in every state.

#include "ui/toolbars/ToolbarButton.h"

#include "ButtonImages.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/CommandManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace toolbarstest;

const CRect kButton(0, 0, 23, 22);

class ToolbarButtonDrawTest : public ::testing::Test {
protected:
    ToolbarButtonDrawTest() { LoadButtonImages(m_images); }
    // The current look and the command images are shared by the whole process, so they are reset
    // after each test, whatever look it chose.
    ~ToolbarButtonDrawTest() override {
        CQXVPVisualManager::SetDefaultManager(nullptr);
        GetCommandManager()->ClearAllCmdImages();
    }

    // Paints the button at its rectangle on a canvas of the bar's colour.
    void Paint(gditest::Canvas& canvas, CQXVPToolbarButton& button, BOOL bHighlight = FALSE,
               BOOL bGrayDisabled = TRUE, BOOL bHorz = TRUE) {
        // The fill wipes the previous picture, so a test can paint the same canvas several times
        // and count only the pixels of the last call.
        canvas.Fill(Dib(GlobalDataInstance().colorBarFace));
        CDC dc;
        dc.Attach(canvas.dc);
        // OnDraw is given no font in its arguments, so the text takes the one selected here. Sizes
        // must be measured with the same font, or the text would not fit the button's rectangle.
        CFont* pFontOld = dc.SelectObject(&GlobalDataInstance().fontRegular);
        CQXVPDrawState ds;
        // Drawing from the image strip has to happen between PrepareDrawImage and EndDrawImage,
        // with the same state object passed to both.
        ASSERT_TRUE(m_images.PrepareDrawImage(ds));
        button.OnDraw(&dc, {.rect = button.Rect(),
                            .pImages = &m_images,
                            .bHorz = bHorz,
                            .bHighlight = bHighlight,
                            .bGrayDisabledButtons = bGrayDisabled});
        m_images.EndDrawImage(ds);
        // The old font goes back before Detach, so the canvas is not left with a global font
        // selected. Detach then lets go of a DC that belongs to the canvas.
        dc.SelectObject(pFontOld);
        dc.Detach();
    }
    // The top-left corner of the image's coloured square, or (-1, -1) when it is nowhere.
    static CPoint ImageAt(gditest::Canvas& canvas, COLORREF color) {
        // The scan goes row by row, so the first match is the square's top-left pixel. The square
        // starts one pixel inside the image on both axes: a match at (4, 4) means an image at (3,
        // 3).
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (canvas.At(x, y) == Dib(color))
                    return CPoint(x - 1, y - 1);
        return CPoint(-1, -1);
    }
    // Counts exact matches only. That suits checks that a colour is absent or that a solid line
    // has an exact length; smoothed text is counted with CountInk instead.
    static int Count(gditest::Canvas& canvas, const CRect& rect, COLORREF color) {
        return canvas.CountInside(rect.left, rect.top, rect.right, rect.bottom, Dib(color));
    }
    // The text's ink of the colour on the bar, whatever the face.
    static int CountInk(gditest::Canvas& canvas, const CRect& rect, COLORREF color) {
        return canvas.CountInkInside(rect.left, rect.top, rect.right, rect.bottom, Dib(color),
                                     Dib(GlobalDataInstance().colorBarFace));
    }

    CQXVPToolBarImages m_images;
};

TEST_F(ToolbarButtonDrawTest, TheImageSitsInTheMiddleAndMovesWithTheLooksPressedOffset) {
    struct Case {
        const char* look;
        UINT nStyle;
        BOOL bHighlight;
        CPoint image;
    };
    // A 16 x 15 image in a 23 x 22 button starts at (3, 3).
    const Case cases[] = {
        {"base", 0, FALSE, CPoint(3, 3)},
        {"base", TBBS_CHECKED, FALSE, CPoint(4, 4)},
        {"base", TBBS_PRESSED, TRUE, CPoint(4, 4)},
        {"xp", 0, FALSE, CPoint(3, 3)},
        // The XP look casts a shadow under a hot image and lifts the image off it instead.
        {"xp", 0, TRUE, CPoint(2, 2)},
        {"xp", TBBS_PRESSED, TRUE, CPoint(3, 3)},
        {"2003", TBBS_CHECKED, FALSE, CPoint(3, 3)},
        {"2003", 0, TRUE, CPoint(3, 3)},
    };
    for (const Case& c : cases) {
        // The expected corner is the centred position plus the look's offset: (23 - 16) / 2 and
        // (22 - 15) / 2 both round down to 3. The base look then adds 1 on each axis for a pressed
        // or checked button, the XP look takes 1 off for a hot one, and the 2003 look leaves the
        // image in place.
        SCOPED_TRACE(std::string(c.look) + " style " + std::to_string(c.nStyle) +
                     (c.bHighlight ? " hot" : ""));
        for (const auto& look : dockingtest::DockingLooks())
            if (std::string(look.name) == c.look)
                CQXVPVisualManager::SetDefaultManager(look.runtimeClass());
        // The instance is fetched after the look has been chosen, since the flag below is set on
        // that object. Each case switches the look, so each case sets the flag again.
        CQXVPVisualManager* pLook = VisualManagerInstance();
        pLook->fadeInactiveImages = FALSE; // the faded image is another colour
        // The button has no text, so the image has the whole 23 x 22 pixels and the label cannot
        // shift it.
        CQXVPToolbarButton button(0, 1, nullptr, FALSE, TRUE);
        button.SetRect(kButton);
        button.m_nStyle = c.nStyle;
        gditest::Canvas canvas(kButton.Width(), kButton.Height());
        Paint(canvas, button, c.bHighlight);
        // Image 1 of the strip carries the colour with the same index, which is how the search
        // knows it found this image.
        EXPECT_EQ(ImageAt(canvas, kImageColors[1]), c.image);
    }
}

TEST_F(ToolbarButtonDrawTest, TheBaseLookRaisesAHotButtonAndSinksAPressedOne) {
    const QXVGlobalData& data = GlobalDataInstance();
    struct Case {
        const char* what;
        UINT nStyle;
        BOOL bHighlight;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    const Case cases[] = {
        {"hot", 0, TRUE, data.colorBarHighlight, data.colorBarShadow},
        {"pressed", TBBS_PRESSED, TRUE, data.colorBarShadow, data.colorBarHighlight},
        {"checked", TBBS_CHECKED, FALSE, data.colorBarShadow, data.colorBarHighlight},
        {"plain", 0, FALSE, data.colorBarFace, data.colorBarFace},
        // A disabled button under the mouse gets no border.
        {"hot but disabled", TBBS_DISABLED, TRUE, data.colorBarFace, data.colorBarFace},
    };
    // No look is chosen here: the test runs on the default one, which the fixture's destructor
    // brings back after tests that switch it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQXVPToolbarButton button(0, 0, nullptr, FALSE, TRUE);
        button.SetRect(kButton);
        button.m_nStyle = c.nStyle;
        gditest::Canvas canvas(kButton.Width(), kButton.Height());
        Paint(canvas, button, c.bHighlight);
        // Two opposite corners are enough to tell the borders apart: highlight at the top left
        // means raised, shadow there means sunk, and the face colour at both means no border. The
        // image covers neither, as it starts 3 pixels in.
        EXPECT_EQ(canvas.At(0, 0), Dib(c.topLeft));
        // The right and bottom edges are exclusive, so the last pixel of a 23 x 22 button is (22,
        // 21).
        EXPECT_EQ(canvas.At(22, 21), Dib(c.bottomRight));
    }
}

TEST_F(ToolbarButtonDrawTest, ADisabledButtonIsGreyedOnlyWhenAsked) {
    const QXVGlobalData& data = GlobalDataInstance();
    CQXVPToolbarButton button(0, 2, L"Find", FALSE, TRUE);
    button.m_bText = TRUE;
    button.m_nStyle = TBBS_DISABLED;
    gditest::Canvas canvas(80, 22);
    // The button has to be measured before it is painted, and Paint attaches a CDC of its own, so
    // this one is set up and released separately.
    CDC measure;
    measure.Attach(canvas.dc);
    CFont* pOld = measure.SelectObject(&GlobalDataInstance().fontRegular);
    button.SetRect(CRect(CPoint(0, 0), button.OnCalculateSize(&measure, kButton.Size(), TRUE)));
    measure.SelectObject(pOld);
    measure.Detach();

    Paint(canvas, button, FALSE, TRUE);
    // Greying replaces the image's own colour, so the search finds it nowhere.
    EXPECT_EQ(ImageAt(canvas, kImageColors[2]), CPoint(-1, -1));
    // The text area starts at 26, past the image's right edge at 5 + 16 = 21, so grey pixels of
    // the image can't be counted as text.
    const CRect text(26, 0, button.Rect().right, 22);
    EXPECT_GT(CountInk(canvas, text, data.colorGrayText), 5);

    // The bar greys with its own disabled strip: the button draws the image it is given.
    Paint(canvas, button, FALSE, FALSE);
    // The image is centred in what the text leaves: 23 + 3 pixels.
    EXPECT_EQ(ImageAt(canvas, kImageColors[2]), CPoint(5, 3));
    // The flag governs the image only: the text of a disabled button stays grey either way.
    EXPECT_GT(CountInk(canvas, text, data.colorGrayText), 5);

    // The same button, enabled, is the counter-check: without the disabled style no pixel of the
    // text area is grey, so the grey counted above came from the state.
    button.m_nStyle = 0;
    Paint(canvas, button);
    EXPECT_EQ(Count(canvas, text, data.colorGrayText), 0);
    EXPECT_GT(CountInk(canvas, text, data.colorBarText), 5);
}

TEST_F(ToolbarButtonDrawTest, TextGoesBesideTheImageOrUnderIt) {
    CQXVPToolbarButton beside(0, 0, L"Open", FALSE, TRUE);
    // The two flags choose the layout: m_bText puts the label beside the image, m_bTextBelow puts
    // it under the image.
    beside.m_bText = TRUE;
    CQXVPToolbarButton below(0, 0, L"Open", FALSE, TRUE);
    below.m_bTextBelow = TRUE;
    gditest::Canvas canvas(90, 50);
    CDC measure;
    measure.Attach(canvas.dc);
    CFont* pOld = measure.SelectObject(&GlobalDataInstance().fontRegular);
    beside.SetRect(CRect(CPoint(0, 0), beside.OnCalculateSize(&measure, kButton.Size(), TRUE)));
    below.SetRect(CRect(CPoint(0, 0), below.OnCalculateSize(&measure, kButton.Size(), TRUE)));
    measure.SelectObject(pOld);
    measure.Detach();
    const COLORREF ink = GlobalDataInstance().colorBarText;

    Paint(canvas, beside);
    // The image is centred in what the text leaves (23 + 3 pixels); the text starts 6 pixels after.
    EXPECT_EQ(ImageAt(canvas, kImageColors[0]), CPoint(5, 3));
    // The image is 16 pixels wide and starts at 5, so it ends at 21. With the gap of 6 the text
    // may begin at 27 and no ink may stand before that.
    EXPECT_EQ(Count(canvas, CRect(0, 0, 21 + 6, 50), ink), 0);
    EXPECT_GT(CountInk(canvas, CRect(27, 0, beside.Rect().right, 22), ink), 10);

    Paint(canvas, below);
    const CPoint image = ImageAt(canvas, kImageColors[0]);
    // The label widens the button, so the image's x follows from the measured width: a button 35
    // pixels wide would put it at (35 - 16) / 2 = 9.
    EXPECT_EQ(image, CPoint((below.Rect().Width() - 16) / 2, 3));
    // The image's top, its height of 15 and a gap of 3 give 3 + 15 + 3 = 21 as the first row that
    // text may use.
    const int textTop = image.y + 15 + 3;
    EXPECT_EQ(Count(canvas, CRect(0, 0, 90, textTop), ink), 0);
    EXPECT_GT(CountInk(canvas, CRect(0, textTop, 90, below.Rect().bottom), ink), 10);
}

TEST_F(ToolbarButtonDrawTest, AVerticalBarsTextIsUnderlinedByHandAtItsMnemonic) {
    // The bar hands its turned font to the DC; the button underlines the mnemonic itself.
    CQXVPToolbarButton button(0, -1, L"a&&&Bc", FALSE, TRUE);
    // In the label the pair "&&" is a literal ampersand and the third "&" marks the B, so the text
    // shown is "a&Bc" with B as its mnemonic.
    gditest::Canvas canvas(23, 90);
    CDC dc;
    dc.Attach(canvas.dc);
    CFont* pOld = dc.SelectObject(&GlobalDataInstance().fontVert);
    const CSize size = button.OnCalculateSize(&dc, kButton.Size(), FALSE);
    button.SetRect(CRect(CPoint(0, 0), size));
    // GetTextExtent takes "&" as an ordinary character, so the strings measured here are the text
    // as shown, without the marker. The difference between the two extents is the length of the
    // "B".
    const int before = dc.GetTextExtent(L"a&").cx;
    const int through = dc.GetTextExtent(L"a&B").cx;
    canvas.Fill(Dib(GlobalDataInstance().colorBarFace));
    // OnDraw is called directly because Paint would select the regular font in place of the
    // vertical one. No images are passed, as the button has none.
    button.OnDraw(&dc, {.rect = button.Rect(), .bHorz = FALSE});
    dc.SelectObject(pOld);
    dc.Detach();

    // The line runs 3 pixels in from the left, beside the "B" only.
    const COLORREF ink = GlobalDataInstance().colorBarText;
    // The text starts 3 pixels down. If "a&" measured 14 and "a&B" 21, the line would cover rows
    // 17 to 23, which is 7 pixels.
    const int top = 3;
    // The three checks follow column 3 from top to bottom: nothing above the "B", a solid line
    // along it, nothing below it.
    EXPECT_EQ(Count(canvas, CRect(3, 0, 4, top + before), ink), 0);
    EXPECT_EQ(Count(canvas, CRect(3, top + before, 4, top + through), ink), through - before);
    EXPECT_EQ(Count(canvas, CRect(3, top + through, 4, 90), ink), 0);
    // The text itself runs down the button.
    const COLORREF face = GlobalDataInstance().colorBarFace;
    // Columns 5 to 22 are 18 pixels wide and leave out the underline at 3. The area less the
    // pixels still in the face colour is what the text painted.
    EXPECT_GT(size.cy * 18 - Count(canvas, CRect(5, 0, 23, size.cy), face), 10);
}

TEST_F(ToolbarButtonDrawTest, ButtonsInEachLookMakeAPicture) {
    struct Sample {
        const wchar_t* text;
        int iImage;
        UINT nStyle;
        BOOL bHighlight;
        BOOL bText;
        BOOL bTextBelow;
    };
    const Sample samples[] = {
        {nullptr, 0, 0, FALSE, FALSE, FALSE},
        {nullptr, 1, 0, TRUE, FALSE, FALSE},
        {nullptr, 2, TBBS_PRESSED, TRUE, FALSE, FALSE},
        {nullptr, 3, TBBS_CHECKED, FALSE, FALSE, FALSE},
        {nullptr, 0, TBBS_DISABLED, FALSE, FALSE, FALSE},
        {L"&Search", 1, 0, FALSE, TRUE, FALSE},
        {L"&Stop", 0, TBBS_DISABLED, FALSE, TRUE, FALSE},
        {L"Open", 2, 0, TRUE, FALSE, TRUE},
        {L"Text && more", -1, 0, TRUE, TRUE, FALSE},
    };
    // No pixel is compared here. The loop only requires that the strip can be prepared and the
    // picture saved; the result is for the eye.
    for (const auto& look : dockingtest::DockingLooks()) {
        SCOPED_TRACE(look.name);
        CQXVPVisualManager::SetDefaultManager(look.runtimeClass());
        gditest::Canvas canvas(420, 50, Dib(GlobalDataInstance().colorBarFace));
        CDC dc;
        dc.Attach(canvas.dc);
        CFont* pOld = dc.SelectObject(&GlobalDataInstance().fontRegular);
        CQXVPDrawState ds;
        ASSERT_TRUE(m_images.PrepareDrawImage(ds));
        int x = 4;
        for (const Sample& s : samples) {
            CQXVPToolbarButton button(0, s.iImage, s.text, FALSE, TRUE);
            button.m_nStyle = s.nStyle;
            // The "or" keeps a text mode that the button already has from its constructor, where a
            // plain assignment could turn it off.
            button.m_bText = button.m_bText || s.bText;
            button.m_bTextBelow = s.bTextBelow;
            const CSize size = button.OnCalculateSize(&dc, kButton.Size(), TRUE);
            button.SetRect(CRect(CPoint(x, 4), size));
            button.OnDraw(&dc, {.rect = button.Rect(), .pImages = &m_images, .bHighlight = s.bHighlight});
            // The next button starts 4 pixels after this one: a button 23 pixels wide at x = 4
            // puts its neighbour at 31.
            x += size.cx + 4;
        }
        m_images.EndDrawImage(ds);
        dc.SelectObject(pOld);
        const std::string path =
            (dockingtest::BuildDir() / (std::string("toolbars-buttons-") + look.name + ".png")).string();
        // The picture is written through the CDC, so it has to be saved before Detach. The look's
        // name in the path gives each look its own file.
        EXPECT_TRUE(dc.SavePng(CString(path.c_str())));
        dc.Detach();
    }
}

} // namespace
