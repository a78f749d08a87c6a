// How much room a toolbar button asks of its bar.

#include "ui/toolbars/ToolbarButton.h"

#include "platform/gdi/DC.h"
#include "tests/gdi/Canvas.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/CommandManager.h"

#include <gtest/gtest.h>

namespace {

const CSize kDefault(23, 22);

class ToolbarButtonSizeTest : public ::testing::Test {
protected:
    // Nothing is painted in these tests. The small canvas only supplies a DC in which the regular
    // font can be measured.
    ToolbarButtonSizeTest() : m_canvas(8, 8) {
        m_dc.Attach(m_canvas.dc);
        m_pFontOld = m_dc.SelectObject(&GlobalDataInstance().fontRegular);
    }
    ~ToolbarButtonSizeTest() override {
        // The font is put back and the DC released here in the body, while the canvas member that
        // owns the DC still exists.
        m_dc.SelectObject(m_pFontOld);
        m_dc.Detach();
        GetCommandManager()->ClearAllCmdImages();
    }
    int Extent(LPCWSTR lpszText) { return m_dc.GetTextExtent(lpszText).cx; }

    gditest::Canvas m_canvas;
    CDC m_dc;
    CFont* m_pFontOld = nullptr;
};

TEST_F(ToolbarButtonSizeTest, SeparatorsAndInvisibleButtons) {
    struct Case {
        const char* what;
        int iWidth;
        BOOL bVisible;
        CSize horizontal;
        CSize vertical;
    };
    const Case cases[] = {
        {"a separator of width 0", 0, TRUE, CSize(8, 22), CSize(23, 8)},
        {"a separator of width 12", 12, TRUE, CSize(12, 22), CSize(23, 8)},
        {"an invisible separator", 12, FALSE, CSize(0, 0), CSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQXVPToolbarButton separator;
        separator.m_nStyle = TBBS_SEPARATOR;
        // A separator keeps its width in the image slot. In a horizontal bar 12 gives 12 pixels
        // and 0 falls back to 8; in a vertical bar the value is ignored and the separator is 8
        // high.
        separator.SetImage(c.iWidth);
        separator.SetVisible(c.bVisible);
        EXPECT_EQ(CSize(separator.OnCalculateSize(&m_dc, kDefault, TRUE)), c.horizontal);
        EXPECT_EQ(CSize(separator.OnCalculateSize(&m_dc, kDefault, FALSE)), c.vertical);
    }
    CQXVPToolbarButton hidden(0, 1, L"&Open");
    hidden.m_bText = TRUE;
    hidden.SetVisible(FALSE);
    EXPECT_EQ(CSize(hidden.OnCalculateSize(&m_dc, kDefault, TRUE)), CSize(0, 0));
}

TEST_F(ToolbarButtonSizeTest, InlineTextIsMeasuredWithoutItsMnemonicMarkers) {
    // "&&" is one literal ampersand and "&F" only marks the F.
    const int iText = Extent(L"Save & File") + 9;
    // Makes sure the font really measures something, as the sizes below would prove little with an
    // extent near zero.
    ASSERT_GT(iText, 20);
    struct Case {
        const char* what;
        int iImage;
        BOOL bText;
        CSize horizontal;
        CSize vertical;
    };
    const Case cases[] = {
        {"image only", 2, FALSE, kDefault, kDefault},
        {"image and text", 2, TRUE, CSize(23 + iText, 22), CSize(23, 22 + iText)},
        // Without an image the button is its text alone.
        {"no image", -1, TRUE, CSize(iText, 22), CSize(23, iText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQXVPToolbarButton button(0, c.iImage, L"Save && &File");
        // A button without an image is left in the text mode its constructor gave it, so that case
        // tests the default.
        if (c.iImage >= 0)
            button.m_bText = c.bText;
        // The text adds to the length along the bar only. If iText were 60, image and text would
        // take 83 x 22 in a horizontal bar and 23 x 82 in a vertical one.
        EXPECT_EQ(CSize(button.OnCalculateSize(&m_dc, kDefault, TRUE)), c.horizontal);
        EXPECT_EQ(CSize(button.OnCalculateSize(&m_dc, kDefault, FALSE)), c.vertical);
        // The text size is kept for text below the image, so it stays zero for inline text.
        EXPECT_EQ(button.GetTextSize(), CSize(0, 0));
    }
}

TEST_F(ToolbarButtonSizeTest, TextBelowTheImageWidensTheButtonAndAddsItsHeight) {
    CQXVPToolbarButton shortText(0, 1, L"Go");
    shortText.m_bTextBelow = TRUE;
    const CSize size = shortText.OnCalculateSize(&m_dc, kDefault, TRUE);
    const CSize text = m_dc.GetTextExtent(L"Go");
    EXPECT_EQ(shortText.GetTextSize(), CSize(text.cx + 6, text.cy));
    // If "Go" measured 12 x 13, its text size would be 18 x 13 and the button max(18, 23) + 12 =
    // 35 wide and 22 + 13 + 1 = 36 high.
    EXPECT_EQ(size, CSize(std::max<int>(text.cx + 6, 23) + 12, 22 + text.cy + 1));

    // A text wider than three buttons wraps onto more lines while word wrap is on.
    CQXVPToolbarButton longText(0, 1, L"Search the whole network");
    longText.m_bTextBelow = TRUE;
    const CSize wrapped = longText.OnCalculateSize(&m_dc, kDefault, TRUE);
    // Three default widths plus the margin of 6 make the limit 75 pixels.
    EXPECT_LE(longText.GetTextSize().cx, 3 * 23 + 6);
    EXPECT_GE(longText.GetTextSize().cy, 2 * text.cy);
    EXPECT_EQ(wrapped.cy, 22 + longText.GetTextSize().cy + 1);

    // The wrap flag is static, so it goes back on right after the measurement. The check can
    // follow later because the button keeps the text size of its last OnCalculateSize.
    CQXVPToolbarButton::m_bWrapText = FALSE;
    longText.OnCalculateSize(&m_dc, kDefault, TRUE);
    CQXVPToolbarButton::m_bWrapText = TRUE;
    EXPECT_EQ(longText.GetTextSize().cy, text.cy);

    // Standing in a vertical bar, the text goes beside the image again, in text mode only.
    EXPECT_EQ(CSize(shortText.OnCalculateSize(&m_dc, kDefault, FALSE)), kDefault);
}

} // namespace
