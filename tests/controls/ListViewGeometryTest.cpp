// Where rows and their parts are, what a point hits, and scrolling by rows and by pixels.

#include "tests/controls/ListViewFixture.h"

#include "platform/user/ScrollBar.h"

namespace controlstest {
namespace {

// Builds one report list of a hundred rows and three columns before each test, then asks it by
// messages where things are and compares the answers with pixels worked out by hand. The columns
// add up to 550, which is where the right edges and the furthest sideways scroll come from. Row
// heights and rows per page are read from the list instead of being fixed. Vertical positions
// count rows and horizontal ones count pixels, so the two need different arithmetic.
class ListViewGeometryTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        MakeList();
        AddColumn(L"Name", 150);
        AddColumn(L"Path", 200);
        AddColumn(L"Size", 200); // wider together than the list
        for (int i = 0; i < 100; ++i) {
            AddRow(L"row");
        }
    }
    // The message reads the wanted part from rect.left and then overwrites the whole rectangle
    // with the answer, so the code has to be stored before the send. A row that does not exist
    // fails the calling test here.
    RECT ItemRect(int row, int code) const {
        RECT rect{};
        rect.left = code;
        EXPECT_TRUE(Send(LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect)));
        return rect;
    }
    HWND Header() const { return reinterpret_cast<HWND>(Send(LVM_GETHEADER)); }
};

TEST_F(ListViewGeometryTest, RowPartsLieSideBySideUnderTheHeader) {
    RECT header;
    GetWindowRect(Header(), &header);
    const RECT bounds = ItemRect(0, LVIR_BOUNDS);
    // The header is measured in screen coordinates and the row in client ones. Only the header's
    // height is taken, so no conversion is needed.
    EXPECT_EQ(bounds.top, header.bottom - header.top);
    EXPECT_EQ(bounds.right - bounds.left, 550);
    const RECT label = ItemRect(0, LVIR_LABEL);
    const RECT icon = ItemRect(0, LVIR_ICON);
    EXPECT_EQ(icon.right, label.left); // no image list: the icon has no width
    EXPECT_EQ(label.right, 150);
    const RECT next = ItemRect(1, LVIR_BOUNDS);
    EXPECT_EQ(next.top, bounds.bottom);
    RECT cell{};
    // For a cell, top carries the sub-item in and left the part. Sub-item 2 begins after 150 + 200
    // = 350 and is 200 wide, so it ends at 550.
    cell.top = 2;
    cell.left = LVIR_BOUNDS;
    ASSERT_TRUE(Send(LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell)));
    EXPECT_EQ(cell.left, 350);
    EXPECT_EQ(cell.right, 550);
    EXPECT_EQ(cell.top, next.top);
    EXPECT_FALSE(Send(LVM_GETITEMRECT, 100, reinterpret_cast<LPARAM>(&cell)));
}

TEST_F(ListViewGeometryTest, WithoutColumnHeaderTheRowsStartAtTheTop) {
    SetWindowLongW(m_list, GWL_STYLE, GetWindowLongW(m_list, GWL_STYLE) | LVS_NOCOLUMNHEADER);
    EXPECT_FALSE(IsWindowVisible(Header()));
    EXPECT_EQ(ItemRect(0, LVIR_BOUNDS).top, 0);
    SetWindowLongW(m_list, GWL_STYLE, GetWindowLongW(m_list, GWL_STYLE) & ~LVS_NOCOLUMNHEADER);
    EXPECT_TRUE(IsWindowVisible(Header()));
    EXPECT_GT(ItemRect(0, LVIR_BOUNDS).top, 0);
}

TEST_F(ListViewGeometryTest, HitTestsNameTheRowAndThePart) {
    const RECT row = ItemRect(2, LVIR_BOUNDS);
    // The middle of the row keeps the point off the edges shared with its neighbours, whatever the
    // row height is.
    const int y = (row.top + row.bottom) / 2;
    struct Case {
        POINT pt;
        bool subItems;
        int item;
        int subItem;
        UINT flags;
    };
    const Case cases[] = {
        {{20, y}, false, 2, 0, LVHT_ONITEMLABEL},
        {{200, y}, false, -1, 0, LVHT_NOWHERE}, // another column, without full-row selection
        {{200, y}, true, 2, 1, LVHT_ONITEMLABEL},
        {{20, -5}, false, -1, 0, LVHT_ABOVE},
        {{20, 500}, false, -1, 0, LVHT_BELOW},
        {{-3, y}, false, -1, 0, LVHT_TOLEFT},
        {{20, 2}, false, -1, 0, LVHT_ABOVE}, // the header covers the top of the list
    };
    for (const Case& c : cases) {
        LVHITTESTINFO info{};
        info.pt = c.pt;
        const LRESULT item =
            Send(c.subItems ? LVM_SUBITEMHITTEST : LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(item, c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(info.iItem, c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(info.iSubItem, c.subItem) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(info.flags, c.flags) << c.pt.x << "," << c.pt.y;
    }
    // The point at x 200 that hit nothing by LVM_HITTEST above now belongs to row 2. The first
    // argument is a mask, so other extended styles stay as they were.
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    LVHITTESTINFO info{};
    info.pt = POINT{200, y};
    EXPECT_EQ(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), 2);
}

TEST_F(ListViewGeometryTest, RowsScrollInWholeLinesAndColumnsByPixels) {
    const int height = ItemRect(0, LVIR_BOUNDS).bottom - ItemRect(0, LVIR_BOUNDS).top;
    const auto perPage = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
    // With rows 17 high this is 51 + 8 + 1 = 60 pixels, just over three and a half rows, which is
    // why it rounds up.
    Send(LVM_SCROLL, 0, 3 * height + height / 2 + 1); // rounds to four rows
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 4);
    Send(LVM_SCROLL, 0, -100000);
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 0);
    Send(LVM_SCROLL, 0, 100000); // never past the last full page
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 100 - perPage);
    // Row 10 is above the view after the scroll to the end, so it comes in as the top row.
    Send(LVM_ENSUREVISIBLE, 10, FALSE);
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 10);
    // Rows 10 to 9 + perPage fill the view, so the next one needs a scroll of a single row.
    Send(LVM_ENSUREVISIBLE, 10 + perPage, FALSE);
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 11);

    Send(LVM_SCROLL, 60, 0);
    RECT header;
    GetWindowRect(Header(), &header);
    POINT origin{header.left, header.top};
    ScreenToClient(m_list, &origin);
    EXPECT_EQ(origin.x, -60); // the header follows
    EXPECT_EQ(ItemRect(11, LVIR_LABEL).right, 90);
    Send(LVM_SCROLL, 1000, 0); // no further than the columns reach
    GetWindowRect(Header(), &header);
    origin = POINT{header.left, header.top};
    ScreenToClient(m_list, &origin);
    RECT client;
    GetClientRect(m_list, &client);
    EXPECT_LT(client.right, kBounds.right); // the rows' scroll bar took its room
    // The furthest scroll puts the right end of the columns at the client's right edge: a client
    // 380 wide would give 550 - 380 = 170.
    EXPECT_EQ(origin.x, -(550 - client.right));
}

TEST_F(ListViewGeometryTest, TheScrollBarsShowAndMoveTheView) {
    SCROLLINFO stale{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(m_list, SB_VERT, &stale);
    EXPECT_NE(stale.nMax, 99);              // rows arriving do not redraw the bars one by one...
    platform::user::input::PumpUntilIdle(); // ...they catch up once the thread is idle
    const auto perPage = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(m_list, SB_VERT, &info));
    // The range ends at the last row's index, not at the count. With the page size set, the
    // highest reachable position is 100 - perPage.
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(static_cast<int>(info.nPage), perPage);
    Send(WM_VSCROLL, SB_LINEDOWN);
    Send(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 1 + perPage);
    EXPECT_EQ(GetScrollPos(m_list, SB_VERT), 1 + perPage);
    Send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 100 - perPage);
    Send(WM_HSCROLL, SB_LINERIGHT);
    // One line sideways is 16 pixels, while the vertical bar's position above counts rows.
    EXPECT_EQ(GetScrollPos(m_list, SB_HORZ), 16);
    Send(WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(GetScrollPos(m_list, SB_HORZ), 0);
}

} // namespace
} // namespace controlstest
