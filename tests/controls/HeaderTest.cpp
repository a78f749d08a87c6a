// The header control on its own: items and their order, hit testing, divider tracking, and
// moving items by dragging them.

#include "tests/controls/ListViewFixture.h"

namespace controlstest {
namespace {

// Exercises a header control by itself and, in the last test, the one inside a list view. SetUp
// makes three items of widths 100, 50 and 80, so their right edges lie at 100, 150 and 230 in a
// control 400 wide; the coordinates in the tests follow from these. A notification handler records
// the header's messages in m_seen, and m_refuseTrack and m_refuseDrop let it turn down a width
// change or a drop. Some tests send mouse messages straight to the control, others use injected
// input that needs screen points and pumping.
class HeaderTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        m_header =
            CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 0, 0, 400, 20, m_parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(3)), nullptr, nullptr);
        ASSERT_NE(m_header, nullptr);
        for (int width : {100, 50, 80}) {
            HDITEMW item{};
            item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
            item.cxy = width;
            // The field is not const, but inserting only reads the text, so the cast does not lead
            // to a write into the literal.
            item.pszText = const_cast<LPWSTR>(L"heading");
            item.fmt = HDF_STRING;
            // An index beyond the last item appends, so the items keep the order of the widths
            // above.
            Header(HDM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
        }
        OnNotify([this](NMHDR* hdr) -> LRESULT {
            if (hdr->code == NM_RCLICK) {
                m_seen.push_back({hdr->code, -1, -1}); // a bare NMHDR
                return FALSE;
            }
            const auto* nm = reinterpret_cast<NMHEADERW*>(hdr);
            // Some notifications come without an item; -1 stands for that, as distinct from a real
            // width of 0.
            m_seen.push_back({hdr->code, nm->iItem, nm->pitem != nullptr ? nm->pitem->cxy : -1});
            if (hdr->code == HDN_ENDDRAG) {
                // For the end of a drag the interesting value is the position the item would take,
                // so the width slot holds iOrder instead.
                m_seen.back().width = nm->pitem->iOrder;
                return m_refuseDrop;
            }
            return hdr->code == HDN_BEGINTRACKW ? m_refuseTrack : FALSE;
        });
    }

    LRESULT Header(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_header, message, wParam, lParam);
    }
    void Mouse(UINT message, int x, int y = 5) const {
        // The casts to WORD keep the low 16 bits, so a negative coordinate survives the packing.
        Header(message, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    int Width(int index) const {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        Header(HDM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }

    struct Seen {
        UINT code;
        int item;
        int width;
        bool operator==(const Seen&) const = default;
    };

    HWND m_header = nullptr;
    std::vector<Seen> m_seen;
    LRESULT m_refuseTrack = FALSE;
    LRESULT m_refuseDrop = FALSE;
};

TEST_F(HeaderTest, HitTestFindsItemsDividersAndTheOutside) {
    struct Case {
        POINT pt;
        UINT flags;
        int item;
    };
    // A divider can be grabbed from both sides and belongs to the item on its left: 99 and 103
    // both hit divider 0. At 300 the point is past the last item but inside the control; at 500 it
    // is outside.
    const Case cases[] = {
        {{10, 5}, HHT_ONHEADER, 0},  {{99, 5}, HHT_ONDIVIDER, 0},  {{103, 5}, HHT_ONDIVIDER, 0},
        {{120, 5}, HHT_ONHEADER, 1}, {{149, 5}, HHT_ONDIVIDER, 1}, {{200, 5}, HHT_ONHEADER, 2},
        {{300, 5}, HHT_NOWHERE, -1}, {{10, -3}, HHT_ABOVE, -1},    {{10, 25}, HHT_BELOW, -1},
        {{500, 5}, HHT_TORIGHT, -1}, {{-5, 5}, HHT_TOLEFT, -1},
    };
    for (const Case& c : cases) {
        HDHITTESTINFO info{};
        info.pt = c.pt;
        EXPECT_EQ(Header(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(info.flags, c.flags) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(HeaderTest, TheOrderPlacesTheItems) {
    // The array lists items by position: item 2 takes 0 to 80, item 0 takes 80 to 180 and item 1
    // comes last.
    int order[3] = {2, 0, 1};
    ASSERT_TRUE(Header(HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
    RECT rect{};
    Header(HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.left, 80);
    EXPECT_EQ(rect.right, 180);
    EXPECT_EQ(Header(HDM_ORDERTOINDEX, 0), 2);
    // Item 0 appears twice and item 2 not at all, so the array is refused; the check below shows
    // the former order still in force.
    int bad[3] = {0, 0, 1};
    EXPECT_FALSE(Header(HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));
    HDITEMW item{};
    item.mask = HDI_ORDER;
    Header(HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iOrder, 2);

    // HDM_LAYOUT takes the space available and gives back the header's place in it, moving the top
    // of the area down by the header's height.
    RECT area{0, 0, 400, 300};
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    ASSERT_TRUE(Header(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_GT(pos.cy, 10);
    EXPECT_EQ(pos.cx, 400);
    EXPECT_EQ(area.top, pos.cy);
}

TEST_F(HeaderTest, DraggingADividerTracksAndSetsTheWidth) {
    Mouse(WM_LBUTTONDOWN, 149); // the divider after item 1, one pixel left of it
    Mouse(WM_MOUSEMOVE, 170);
    Mouse(WM_LBUTTONUP, 180);
    // Widths follow the distance from the press, not the pointer's position: 50 + (170 - 149) = 71
    // and 50 + (180 - 149) = 81. The item changes once, after tracking ends.
    const std::vector<Seen> expected = {
        {HDN_BEGINTRACKW, 1, 50},   {HDN_TRACKW, 1, 71},       {HDN_ENDTRACKW, 1, 81},
        {HDN_ITEMCHANGINGW, 1, 81}, {HDN_ITEMCHANGEDW, 1, 81},
    };
    EXPECT_EQ(m_seen, expected);
    EXPECT_EQ(Width(1), 81);

    m_seen.clear();
    m_refuseTrack = TRUE;
    Mouse(WM_LBUTTONDOWN, 260); // the last divider, at 100 + 81 + 80
    Mouse(WM_MOUSEMOVE, 290);
    Mouse(WM_LBUTTONUP, 290);
    // Refusing the first notification stops the whole operation, so no track or end message
    // follows the later mouse events.
    EXPECT_EQ(m_seen, (std::vector<Seen>{Seen{HDN_BEGINTRACKW, 2, 80}}));
    EXPECT_EQ(Width(2), 80);

    m_seen.clear();
    Mouse(WM_LBUTTONDBLCLK, 100);
    EXPECT_EQ(m_seen, (std::vector<Seen>{Seen{HDN_DIVIDERDBLCLICKW, 0, -1}}));
}

TEST_F(HeaderTest, AClickCountsOnlyWhenReleasedOnTheSameItem) {
    Mouse(WM_LBUTTONDOWN, 20);
    Mouse(WM_LBUTTONUP, 40);
    Mouse(WM_LBUTTONDOWN, 20);
    Mouse(WM_MOUSEMOVE, 120);
    Mouse(WM_LBUTTONUP, 120);
    Mouse(WM_RBUTTONUP, 20);
    // The first press and release both fall on item 0 and count as a click. The second is released
    // at 120, on item 1, and leaves no trace, nor does the move.
    EXPECT_EQ(m_seen, (std::vector<Seen>{{HDN_ITEMCLICKW, 0, -1}, {NM_RCLICK, -1, -1}}));
}

TEST_F(HeaderTest, ADividerFollowsThePointerOffTheHeader) {
    POINT from{149, 5};
    POINT to{199, 60}; // well below the header
    ClientToScreen(m_header, &from);
    ClientToScreen(m_header, &to);
    // Injected input is needed here: the pointer leaves the window, and the header still gets the
    // moves only because it captured the mouse.
    platform::user::input::Drag(from, to, 3);
    platform::user::input::PumpUntilIdle();
    // The pointer moved 50 pixels to the right, from 149 to 199, so 50 becomes 100; its vertical
    // distance does not matter.
    EXPECT_EQ(Width(1), 100);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeaderTest, AnItemDraggedAlongTheRowMovesWhereItIsDroppedUnlessRefused) {
    // The style is added for this test alone, so in the others a moved press cannot become a drag.
    SetWindowLongW(m_header, GWL_STYLE, GetWindowLongW(m_header, GWL_STYLE) | HDS_DRAGDROP);
    const auto order = [this] {
        std::vector<int> shown(3);
        Header(HDM_GETORDERARRAY, 3, reinterpret_cast<LPARAM>(shown.data()));
        return shown;
    };
    const auto drag = [this](int fromX, int toX) {
        POINT from{fromX, 5};
        POINT to{toX, 8};
        ClientToScreen(m_header, &from);
        ClientToScreen(m_header, &to);
        platform::user::input::Drag(from, to, 4);
        platform::user::input::PumpUntilIdle();
    };
    // Item 2 covers 150 to 230 with its middle at 190, so a drop at 200 puts item 0 behind it, at
    // position 2.
    drag(20, 200); // item 0 beyond the middle of item 2
    EXPECT_EQ(m_seen, (std::vector<Seen>{{HDN_BEGINDRAG, 0, -1},
                                         {HDN_ENDDRAG, 0, 2},
                                         {HDN_ITEMCHANGINGW, 0, 0},
                                         {HDN_ITEMCHANGEDW, 0, 0}}))
        << "no click for a press that became a move";
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Header(HDM_ORDERTOINDEX, 2), 0);

    m_seen.clear();
    m_refuseDrop = TRUE;
    // The order is 1, 2, 0 now, so item 1 covers 0 to 50 and both points lie on it. With the drop
    // refused, no item-changed messages follow.
    drag(30, 5); // item 1, now first, dropped where it is
    EXPECT_EQ(m_seen, (std::vector<Seen>{{HDN_BEGINDRAG, 1, -1}, {HDN_ENDDRAG, 1, 0}}));
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
}

TEST_F(HeaderTest, AListWithHeaderDragDropReordersItsColumns) {
    DestroyWindow(m_header);
    // The recording handler reads notifications as header ones, which would not fit those of the
    // list view made next.
    OnNotify(nullptr);
    MakeList(LVS_REPORT);
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    AddColumn(L"Name", 100);
    AddColumn(L"Size", 60);
    AddRow(L"a.txt");
    SetText(0, 1, L"12");
    HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
    // Name covers 0 to 100 and Size 100 to 160, so a drop at 150 is past the middle of Size and
    // swaps the two.
    POINT from{10, 5};
    POINT to{150, 5};
    ClientToScreen(header, &from);
    ClientToScreen(header, &to);
    platform::user::input::Drag(from, to, 4);
    platform::user::input::PumpUntilIdle();
    std::vector<int> order(2);
    ASSERT_TRUE(Send(LVM_GETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(order.data())));
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
    RECT size{};
    // The message takes its input from the rectangle: the subitem in top and the kind of rectangle
    // in left. Both are overwritten by the result.
    size.top = 1;
    size.left = LVIR_BOUNDS;
    ASSERT_TRUE(Send(LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&size)));
    EXPECT_EQ(size.left, 0) << "the size column now comes first";
}

} // namespace
} // namespace controlstest
