// The framework's column header: where a sort arrow goes, which columns carry marks, and, with the
// mouse through the input queue, the item under the pointer highlighted, the pressed item, a
// divider dragged to a new width, and what a sorted column with a long heading shows.

#include "ui/controls/HeaderCtrl.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/Dialog.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Gdi.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uicontrols/HeaderTestList.h"
#include "ui/foundation/GlobalData.h"

#include <string>

namespace {

using dockingtest::MoveTo;
using dockingtest::Press;
using dockingtest::Release;
using uicontrolstest::ClientOnScreen;
using uicontrolstest::CTestList;

TEST(HeaderSortArrowTest, TheArrowIsASquareAtTheRightShortenedAtTopAndBottom) {
    struct Case {
        CRect item;
        BOOL pressed;
        CRect arrow;
    };
    // Traced for the item 40 high: 5 pixels off at top and bottom leave a square of 30, from 165
    // to 195 across and 5 to 35 down. 0.134 of 30 is 4.02, so 4 pixels go at both ends, giving 9
    // to 31.
    const Case cases[] = {
        // 5 pixels in, a square of the height left, shortened by 13.4 % of its width (truncated).
        {CRect(0, 0, 100, 20), FALSE, CRect(85, 6, 95, 14)},
        // Pressed, the square grows one pixel to the right and down.
        {CRect(0, 0, 100, 20), TRUE, CRect(85, 6, 96, 15)},
        {CRect(10, 0, 200, 40), FALSE, CRect(165, 9, 195, 31)},
        // Too short to shorten: 0.134 of 7 is 0.
        {CRect(40, 3, 90, 20), FALSE, CRect(78, 8, 85, 15)},
    };
    for (const Case& c : cases) {
        // The function is static and works from the rectangle it is given, so it needs no window.
        // The drawing test below passes it screen coordinates for the same reason.
        EXPECT_EQ(CQXVPHeaderCtrl::SortArrowRect(c.item, c.pressed), c.arrow)
            << "item " << c.item.left << "," << c.item.top << " " << c.item.Width() << "x" << c.item.Height()
            << (c.pressed ? " pressed" : "");
    }
}

TEST(HeaderSortColumnTest, ASecondColumnReplacesOrJoinsTheMarksAsMultipleSortAllows) {
    struct Case {
        BOOL multiple;
        BOOL add;
        int stateOfFirst;
    };
    // The first column keeps its mark in one case out of four, when the header allows several and
    // the call asks to add. Either one alone replaces it.
    const Case cases[] = {{FALSE, FALSE, 0}, {FALSE, TRUE, 0}, {TRUE, FALSE, 0}, {TRUE, TRUE, 1}};
    for (const Case& c : cases) {
        // A new header for each case, so no mark is left from the one before. The marks are kept
        // without a window.
        CQXVPHeaderCtrl header;
        header.EnableMultipleSort(c.multiple);
        header.SetSortColumn(0, TRUE);
        header.SetSortColumn(2, FALSE, c.add);
        EXPECT_EQ(header.GetColumnState(0), c.stateOfFirst) << "multiple " << c.multiple << " add " << c.add;
        // The state carries the direction: 1 for ascending, -1 for descending, 0 for no mark.
        EXPECT_EQ(header.GetColumnState(2), -1);
        EXPECT_EQ(header.GetColumnState(1), 0);
        header.SetSortColumn(-1);
        EXPECT_EQ(header.GetColumnState(0), 0) << "a negative column clears every mark";
        EXPECT_EQ(header.GetColumnState(2), 0);
    }
}

// Gives a test a list in report form whose header is the framework's. The columns take 120 + 150 +
// 80 = 350 pixels of a list 400 wide, which leaves a piece of header with no item at the right.
// The tests move the mouse over the header and read what it holds as highlighted and pressed, with
// -1 for none, and what the list then did about its sort column and widths.
class HeaderCtrlTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The list must exist before columns go in, and with it the header that the columns belong
        // to.
        ASSERT_TRUE(m_list.Make(&m_parent, CRect(10, 10, 410, 210)));
        m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, L"Folder", LVCFMT_LEFT, 150);
        m_list.InsertColumn(2, L"Size", LVCFMT_RIGHT, 80);
        m_list.AddRows({L"beta", L"alpha", L"gamma"});
        ASSERT_NE(m_list.header.GetSafeHwnd(), nullptr) << "the list's own header is the framework's";
        dockingtest::RunClock(1);
    }

    // The screen rectangle of a header item.
    CRect ItemOnScreen(int iItem) {
        // The header gives the rectangle in its own client coordinates. It is asked for at each
        // call, so it follows a column whose width has changed.
        CRect rect;
        m_list.header.GetItemRect(iItem, rect);
        m_list.header.ClientToScreen(rect);
        return rect;
    }

    CTestList m_list;
};

TEST_F(HeaderCtrlTest, TheItemUnderThePointerIsHighlightedOneAtATimeUntilThePointerLeaves) {
    MoveTo(ItemOnScreen(0).CenterPoint());
    EXPECT_EQ(m_list.header.Highlighted(), 0);
    // The pointer jumps past item 1, so the highlight has to follow the position and can't simply
    // step to the neighbour.
    MoveTo(ItemOnScreen(2).CenterPoint());
    EXPECT_EQ(m_list.header.Highlighted(), 2);
    MoveTo(ItemOnScreen(1).CenterPoint());
    EXPECT_EQ(m_list.header.Highlighted(), 1);
    // Right of the last item is no item.
    MoveTo(CPoint(ItemOnScreen(2).right + 10, ItemOnScreen(2).CenterPoint().y));
    EXPECT_EQ(m_list.header.Highlighted(), -1);
    MoveTo(ItemOnScreen(1).CenterPoint());
    EXPECT_EQ(m_list.header.Highlighted(), 1);
    // The middle of the list lies in the rows below the header, so the header gets no move of its
    // own there and must notice the leaving by other means.
    MoveTo(ClientOnScreen(m_list).CenterPoint());
    EXPECT_EQ(m_list.header.Highlighted(), -1) << "leaving the header takes the highlight away";
}

TEST_F(HeaderCtrlTest, APressedItemIsDrawnPressedOnlyWhileThePointerStaysOnIt) {
    Press(ItemOnScreen(1).CenterPoint());
    EXPECT_EQ(m_list.header.Pressed(), 1);
    // Pressed and highlighted part ways here: the pointer is on item 2, nothing is drawn pressed,
    // and item 1 keeps the highlight because the press began there.
    MoveTo(ItemOnScreen(2).CenterPoint());
    EXPECT_EQ(m_list.header.Pressed(), -1) << "a release here would click nothing";
    EXPECT_EQ(m_list.header.Highlighted(), 1) << "while the button is down the highlight stays";
    // Coming back to the item presses it again, as the button was never let go.
    MoveTo(ItemOnScreen(1).CenterPoint() + CPoint(5, 0));
    EXPECT_EQ(m_list.header.Pressed(), 1);
    // The release has to come while the pointer is off the item, so it is moved away once more
    // first.
    MoveTo(ItemOnScreen(2).CenterPoint());
    Release();
    EXPECT_EQ(m_list.header.Pressed(), -1);
    EXPECT_EQ(m_list.GetSortColumn(), -1) << "released off the item: no click, no sort";
}

TEST_F(HeaderCtrlTest, DraggingADividerTracksTheColumnToItsNewWidth) {
    const CRect first = ItemOnScreen(0);
    // One pixel inside the right edge of the item is close enough to take hold of its divider.
    const CPoint divider(first.right - 1, first.CenterPoint().y);
    Press(divider);
    dockingtest::MoveAlong(divider, divider + CPoint(45, 0), 5);
    EXPECT_EQ(m_list.header.Pressed(), -1) << "a divider is no item to press";
    Release();
    // The width changes by the distance the pointer travelled, 120 + 45, so the one pixel between
    // the grip and the edge doesn't enter into it.
    EXPECT_EQ(m_list.GetColumnWidth(0), 165);
    EXPECT_EQ(ItemOnScreen(1).left, first.left + 165) << "the next column starts at the new divider";
    EXPECT_EQ(m_list.GetSortColumn(), -1) << "a divider drag sorts nothing";

    // Back again, narrower than it began.
    const CPoint moved(ItemOnScreen(0).right - 1, divider.y);
    Press(moved);
    dockingtest::MoveAlong(moved, moved - CPoint(85, 0), 5);
    Release();
    EXPECT_EQ(m_list.GetColumnWidth(0), 80);
}

TEST_F(HeaderCtrlTest, ASortedColumnShowsItsArrowAtTheRightAndItsTextEndsBeforeIt) {
    HDITEM item{};
    // The mask names the text alone, so the column keeps its 120 pixels and the new heading can't
    // fit.
    item.mask = HDI_TEXT;
    // An array and not a literal, since pszText points to characters that may be written to.
    wchar_t text[] = L"A heading far too long for its column";
    item.pszText = text;
    m_list.header.SetItem(0, &item);
    m_list.header.SetSortColumn(0, FALSE);
    platform::user::input::PumpUntilIdle();

    const CRect rectItem = ItemOnScreen(0);
    // The item's rectangle is already in screen coordinates, so the arrow's comes out in them too.
    const CRect arrow = CQXVPHeaderCtrl::SortArrowRect(rectItem, FALSE);
    const QXVGlobalData& data = GlobalDataInstance();
    using uicontrolstest::CountScreenPixels;
    using uicontrolstest::IsDark;
    // The two colours are added together, so the check holds whichever of them the arrow's lines
    // fall in.
    EXPECT_GT(CountScreenPixels(arrow, data.colorBarDarkShadow) +
                  CountScreenPixels(arrow, data.colorBarHighlight),
              0)
        << "the arrow is drawn in its box";
    // The text stops 5 pixels inside the content, which ends one pixel left of the arrow.
    const CRect gap(arrow.left - 6, rectItem.top + 2, arrow.left, rectItem.bottom - 2);
    EXPECT_EQ(CountScreenPixels(gap, IsDark), 0) << "no text runs into the arrow";
    const CRect textArea(rectItem.left + 5, rectItem.top + 2, arrow.left - 6, rectItem.bottom - 2);
    EXPECT_GT(CountScreenPixels(textArea, IsDark), 20);
    // An ellipsis is three dots on the text's middle line, its last one where the longest start of
    // the text that fits with it ends, as the header's font measures them.
    CClientDC measure(nullptr);
    // The measuring only matches the screen if it is done in the font the header draws with
    // outside a dialog.
    CFont* pOldFont = measure.SelectObject(&GlobalDataInstance().fontRegular);
    const std::wstring whole = text;
    int nShown = 0;
    // Tries the whole text first and drops one character at a time, so the first length that fits
    // is the longest. nShown stays 0 until then and also ends the loop.
    for (size_t n = whole.size(); n > 0 && nShown == 0; --n) {
        const int cx = measure.GetTextExtent((whole.substr(0, n) + L"...").c_str()).cx;
        nShown = cx <= textArea.Width() ? cx : 0;
    }
    const int nDot = measure.GetTextExtent(L".").cx;
    // The old font goes back before the device context is released, so the shared font isn't left
    // selected in it.
    measure.SelectObject(pOldFont);
    // If no length fitted, the box for the last dot would lie to the left of the text and the
    // checks on it would mean nothing.
    ASSERT_GT(nShown, 0);
    // The shown text is nShown wide with its dots, so its last dot fills the final nDot pixels.
    // Right of that box nothing dark may follow.
    const CRect lastDot(textArea.left + nShown - nDot, textArea.top, textArea.left + nShown, textArea.bottom);
    EXPECT_GT(CountScreenPixels(lastDot, IsDark), 0) << "the cut text ends with its ellipsis";
    EXPECT_EQ(CountScreenPixels(CRect(lastDot.right, textArea.top, textArea.right, textArea.bottom), IsDark),
              0);
}

TEST_F(HeaderCtrlTest, AnItemsBitmapSitsAtItsLeftOrRightEdgeBesideTheText) {
    const COLORREF red = RGB(220, 0, 0);
    CClientDC screen(nullptr);
    CBitmap bitmap;
    // Made to match the screen, because a new memory context holds a monochrome bitmap and one
    // made to match that would lose the red.
    bitmap.CreateCompatibleBitmap(&screen, 12, 12);
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        CBrush brush(red);
        dc.FillRect(CRect(0, 0, 12, 12), &brush);
        // Taken out of the memory context before the header draws it, since a bitmap can be
        // selected into one context at a time.
        dc.SelectObject(pOld);
    }
    for (const int format : {HDF_BITMAP, HDF_BITMAP_ON_RIGHT}) {
        HDITEM item{};
        item.mask = HDI_FORMAT | HDI_BITMAP;
        // HDF_STRING stays in, so the heading is drawn beside the bitmap and not replaced by it.
        item.fmt = HDF_STRING | format;
        item.hbm = static_cast<HBITMAP>(bitmap.GetSafeHandle());
        m_list.header.SetItem(1, &item);
        platform::user::input::PumpUntilIdle();
        const CRect rectItem = ItemOnScreen(1);
        // The strips are 16 pixels wide to hold a bitmap 12 wide with some room. A full bitmap
        // gives 12 * 12 = 144 red pixels, so the exact count also shows that none of it is cut off
        // or covered.
        const CRect leftEnd(rectItem.left, rectItem.top, rectItem.left + 16, rectItem.bottom);
        const CRect rightEnd(rectItem.right - 16, rectItem.top, rectItem.right, rectItem.bottom);
        const bool onRight = format == HDF_BITMAP_ON_RIGHT;
        EXPECT_EQ(uicontrolstest::CountScreenPixels(leftEnd, red), onRight ? 0 : 144) << "format " << format;
        EXPECT_EQ(uicontrolstest::CountScreenPixels(rightEnd, red), onRight ? 144 : 0) << "format " << format;
        const CRect bitmapPlace(rectItem.left, rectItem.top, rectItem.left + 13, rectItem.bottom);
        // The bitmap's own red is left out, so that it can't be taken for text.
        const auto isText = [&](COLORREF c) { return uicontrolstest::IsDark(c) && c != red; };
        EXPECT_EQ(uicontrolstest::CountScreenPixels(bitmapPlace, isText) > 0, onRight)
            << "the text starts after a bitmap on the left, at the item's margin otherwise";
    }
}

TEST_F(HeaderCtrlTest, OutsideADialogTheHeaderUsesTheFrameworkFontAndBarColours) {
    ::RedrawWindow(m_list.header.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The redraw above paints before it returns, so the font and the dialog flag are read after a
    // finished paint.
    EXPECT_EQ(m_list.header.font, GlobalDataInstance().fontRegular.GetSafeHandle());
    EXPECT_FALSE(m_list.header.IsDialogControl());
}

TEST_F(HeaderCtrlTest, InsideADialogWithoutAFontTheHeaderUsesTheDefaultGuiFont) {
    CDialog dialog;
    // Created from a window class and not from a template, so no font is ever given to the dialog.
    // That is the case in which the stock font has to step in.
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), L"dialog", WS_POPUP | WS_VISIBLE,
                                CRect(600, 100, 900, 300), nullptr, 0));
    CTestList list;
    ASSERT_TRUE(list.Make(&dialog, CRect(5, 5, 295, 195)));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    ::RedrawWindow(list.header.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(list.header.IsDialogControl());
    EXPECT_EQ(list.header.font, ::GetStockObject(DEFAULT_GUI_FONT));
    // The one column takes 100 pixels of a header nearly 290 wide, so 5 pixels from the right end
    // is bare background with no text or divider.
    const CRect empty = ClientOnScreen(list.header);
    EXPECT_EQ(dockingtest::ScreenPixel(CPoint(empty.right - 5, empty.CenterPoint().y)),
              GlobalDataInstance().colorBtnFace)
        << "a header in a dialog is painted in the button colours";

    // A font of its own, once given, is the one it draws with.
    CFont font;
    // The size is in tenths of a point, so this is 12 point.
    font.CreatePointFont(120, L"Arial");
    list.header.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    EXPECT_EQ(list.header.font, font.GetSafeHandle());
    // Both windows go before the test ends. The font is declared last and so destroyed first, and
    // no header may still be using it then.
    list.DestroyWindow();
    dialog.DestroyWindow();
}

} // namespace
