// The rebar: bands in rows with their children placed in them, the bar as tall as its rows, band
// fields kept as given, a band dragged by its gripper through the input queue moving among the
// others of its row, the border between two bands dragged to share their room, and a band's text
// in its header.

#include "tests/controls/ScrollParent.h"
#include "tests/support/Ink.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ReBarLayout.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/Cursor.h"
#include "platform/user/InputDriver.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"

namespace controlstest {
namespace {

namespace input = platform::user::input;
namespace rebar = platform::controls::rebar;

// Checks the rebar's geometry first as plain functions over band sizes, then on a real window. The
// layout tests feed sizes to the functions that place bands, pick a drop position and share room
// at a border. The window tests insert bands with child windows, send messages or drag with
// simulated input, pump until that input is handled, and then read back band order, rectangles and
// notifications. Expected positions there are built from the same layout constants.
TEST(ReBarLayoutTest, BandsFillTheirRowsAndBreaksStartNewOnes) {
    struct Case {
        const char* what;
        // A band is given as style, header width (-1 to have it worked out), least child width,
        // least child height and wished width.
        std::vector<rebar::BandSize> bands;
        int width;
        std::vector<RECT> expected; // band rectangles
    };
    const UINT fixed = RBBS_FIXEDSIZE;
    // A gripper header takes 10, a fixed band's plain one 4, and the border 2. So a least child of
    // 80 makes 10 + 80 + 2 = 92 although 30 was asked for, and the fixed band gets 4 + 60 + 2 =
    // 66, leaving 234 to the first. In the narrow row the two ask for 300 of 200, and the last
    // gives up 100. A row is as high as its highest least child plus 4.
    const Case cases[] = {
        {"the last band takes the rest",
         {{0, -1, 50, 20, 100}, {0, -1, 50, 24, 100}},
         300,
         {{0, 0, 100, 28}, {100, 0, 300, 28}}},
        {"a band is never narrower than its header, least child and border",
         {{0, -1, 80, 20, 30}, {0, -1, 20, 20, 0}},
         300,
         {{0, 0, 92, 24}, {92, 0, 300, 24}}},
        {"a fixed band keeps its least width even last",
         {{0, -1, 40, 20, 200}, {fixed, -1, 60, 20, 500}},
         300,
         {{0, 0, 234, 24}, {234, 0, 300, 24}}},
        {"a narrow row takes from the last band that may give first",
         {{0, -1, 20, 16, 150}, {0, -1, 20, 16, 150}},
         200,
         {{0, 0, 150, 20}, {150, 0, 200, 20}}},
        {"a break starts a row below, hidden bands take no room",
         {{0, -1, 20, 16, 100}, {RBBS_HIDDEN, -1, 20, 30, 100}, {RBBS_BREAK, 6, 20, 26, 100}},
         200,
         {{0, 0, 200, 20}, {0, 0, 0, 0}, {0, 20, 200, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<rebar::BandPlace> places = rebar::LayOutBands(c.bands, c.width);
        // Fatal, since the loop below uses the same index in both lists. A hidden band still has
        // an entry, an empty rectangle.
        ASSERT_EQ(places.size(), c.expected.size());
        for (size_t i = 0; i < places.size(); ++i) {
            const RECT& r = places[i].band;
            const RECT& e = c.expected[i];
            EXPECT_TRUE(r.left == e.left && r.top == e.top && r.right == e.right && r.bottom == e.bottom)
                << "band " << i << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        }
    }
}

TEST(ReBarLayoutTest, ADraggedBandSwapsOncePastItsNeighboursMiddle) {
    // Bands at 0-100, 100-300 and 300-400; the first is dragged.
    const std::vector<rebar::BandSize> bands = {
        {0, -1, 20, 16, 100}, {0, -1, 20, 16, 200}, {0, -1, 20, 16, 100}};
    const std::vector<rebar::BandPlace> places = rebar::LayOutBands(bands, 400);
    // The last argument is the pointer's x. The second band's middle is 200 and the third's 350,
    // so 150 changes nothing, 201 passes one band and 390 passes both. Dragging the third back,
    // 120 is left of 200 but not of the first band's middle at 50, while 10 is left of both.
    EXPECT_EQ(rebar::DropIndex(places, 0, 150), 0);
    EXPECT_EQ(rebar::DropIndex(places, 0, 201), 1);
    EXPECT_EQ(rebar::DropIndex(places, 0, 390), 2);
    EXPECT_EQ(rebar::DropIndex(places, 2, 120), 1);
    EXPECT_EQ(rebar::DropIndex(places, 2, 10), 0);
}

TEST(ReBarLayoutTest, ADraggedBorderSharesTwoNeighboursRoomDownToTheirLeast) {
    // Bands at 0-100 and 100-300, each at least 10 + 20 + 2 = 32 wide.
    const std::vector<rebar::BandSize> bands = {{0, -1, 20, 16, 100}, {0, -1, 20, 16, 200}};
    const std::vector<rebar::BandPlace> places = rebar::LayOutBands(bands, 300);
    struct Case {
        const char* what;
        int x;
        int first, second;
    };
    const Case cases[] = {{"right", 180, 180, 120},
                          {"left", 60, 60, 240},
                          {"not past the first's least", 5, 32, 268},
                          {"not past the second's least", 295, 268, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two widths add up to 300 in each case: what one band gains the other loses. At x =
        // 295 the second stops at its least 32, which leaves 268 for the first.
        const rebar::NeighbourWidths widths =
            rebar::DragBorder(bands[0], places[0], bands[1], places[1], c.x);
        EXPECT_EQ(widths.first, c.first);
        EXPECT_EQ(widths.second, c.second);
    }
}

TEST(ReBarLayoutTest, ABandsTextWidensItsHeaderAfterTheGripper) {
    rebar::BandSize band{0, -1, 20, 16, 100};
    band.cxText = 30;
    // With no header width set, it is the gripper, the text and a gap after the text.
    EXPECT_EQ(rebar::HeaderWidth(band), rebar::kGripperHeader + 30 + rebar::kTextGap);
    const std::vector<rebar::BandPlace> places = rebar::LayOutBands({band}, 300);
    const RECT text = rebar::TextRect(band, places[0]);
    EXPECT_EQ(text.left, rebar::kGripperHeader);
    // The text's room ends where the child begins, so the two cannot overlap.
    EXPECT_EQ(text.right, places[0].child.left);
    // The text width of 30 is still set here, so this shows that a given header width wins over
    // the computed one.
    band.cxHeader = 12;
    EXPECT_EQ(rebar::HeaderWidth(band), 12) << "a header set by its owner stays as set";
}

// Owns a rebar inside the scroll parent and offers helpers that report in the bar's client
// coordinates, so band and child rectangles can be compared directly. Input needs screen
// coordinates, which Screen supplies.
class ReBarTest : public ScrollParentFixture {
protected:
    void SetUp() override {
        ScrollParentFixture::SetUp();
        // The window classes have to be registered before the bar and the bands' children can be
        // created.
        const INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_COOL_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&icc));
        platform::controls::RegisterBasicControls();
        // The height of 10 is just a start: the bar takes the height of its rows as bands come in.
        m_bar = Child(REBARCLASSNAMEW, RBS_BANDBORDERS, {0, 0, 400, 10}, 7);
    }
    LRESULT Bar(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_bar, message, wParam, lParam);
    }
    // A band holding a new child window of the parent with the id, at the end.
    HWND AddBand(UINT id, UINT cxMin, UINT cyMin, UINT cx, UINT style = 0) {
        // Created as a child of the test's parent window; inserting the band makes it the rebar's
        // child.
        HWND child = Child(L"Static", 0, {0, 0, 10, 10}, static_cast<int>(id));
        REBARBANDINFOW info{};
        info.cbSize = sizeof(info);
        // The mask names the fields that count. A field filled in without its flag would be
        // ignored.
        info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
        info.fStyle = style;
        info.hwndChild = child;
        info.cxMinChild = cxMin;
        info.cyMinChild = cyMin;
        info.cx = cx;
        info.wID = id;
        // Index -1 appends. A fatal assertion cannot be used here, because the function returns a
        // value.
        EXPECT_TRUE(Bar(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)));
        return child;
    }
    // Asks for the id at each index from first to last. The ids stay with their bands, so this
    // shows where a drag has put them.
    std::vector<UINT> Order() const {
        std::vector<UINT> ids;
        for (int i = 0; i < Bar(RB_GETBANDCOUNT); ++i) {
            REBARBANDINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = RBBIM_ID;
            Bar(RB_GETBANDINFOW, i, reinterpret_cast<LPARAM>(&info));
            ids.push_back(info.wID);
        }
        return ids;
    }
    RECT BandRect(int index) const {
        RECT r{};
        Bar(RB_GETRECT, index, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    RECT ChildRect(HWND child) const {
        RECT r{};
        GetWindowRect(child, &r);
        // Two points convert both corners of the rectangle from the screen to the bar.
        MapWindowPoints(nullptr, m_bar, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    POINT Screen(POINT client) const {
        ClientToScreen(m_bar, &client);
        return client;
    }
    HWND m_bar = nullptr;
};

TEST_F(ReBarTest, ChildrenSitInTheirBandsAndTheBarIsAsTallAsItsRows) {
    HWND first = AddBand(101, 60, 22, 150);
    // The first band needs 22 + 4 = 26 pixels where the bar had 10, so the parent hears of a new
    // height.
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_NOTIFY, static_cast<int>(RBN_HEIGHTCHANGE)}}));
    HWND second = AddBand(102, 80, 30, 100);
    EXPECT_EQ(GetParent(first), m_bar) << "a band's child becomes the rebar's";
    // Both bands share a row, and the taller child decides: 30 + 4.
    EXPECT_EQ(Bar(RB_GETBARHEIGHT), 34);
    RECT window{};
    GetClientRect(m_bar, &window);
    EXPECT_EQ(window.bottom, 34) << "the window fits its rows";
    const RECT one = ChildRect(first);
    const RECT two = ChildRect(second);
    EXPECT_EQ(one.left, rebar::kGripperHeader);
    // The band ends at 150 and its border takes the last 2 pixels.
    EXPECT_EQ(one.right, 148);
    EXPECT_EQ(two.left, 150 + rebar::kGripperHeader);
    // The second band asked for 100 and would end at 250, but as the last of its row it is
    // stretched to 400, less the border.
    EXPECT_EQ(two.right, 398) << "the last band reaches the bar's end";
    EXPECT_EQ(two.bottom - two.top, 30);
    EXPECT_EQ(Bar(RB_GETROWCOUNT), 1);
    EXPECT_EQ(Bar(RB_IDTOINDEX, 102), 1);

    Bar(RB_DELETEBAND, 1);
    EXPECT_FALSE(IsWindowVisible(second)) << "a removed band's child no longer shows";
    // With the taller band gone the row shrinks to 22 + 4.
    EXPECT_EQ(Bar(RB_GETBARHEIGHT), 26);
}

TEST_F(ReBarTest, BandFieldsComeBackAsGivenAndBadRequestsChangeNothing) {
    AddBand(101, 60, 22, 150, RBBS_FIXEDSIZE);
    REBARBANDINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = 0x0B71;
    ASSERT_TRUE(Bar(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.fStyle, RBBS_FIXEDSIZE);
    EXPECT_EQ(info.cxMinChild, 60u);
    EXPECT_EQ(info.cyMinChild, 22u);
    EXPECT_EQ(info.wID, 101u);
    // The 150 asked for does not count here: 4 + 60 + 2 = 66.
    EXPECT_EQ(info.cx, 66u) << "a fixed band is as wide as its header, least child and border";
    EXPECT_EQ(info.cxHeader, static_cast<UINT>(rebar::kPlainHeader)) << "a fixed band has no gripper";

    info.cbSize = 80;
    EXPECT_FALSE(Bar(RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&info))) << "too short for the fields";
    // Made valid again, so that the next call fails for its index and not for the size.
    info.cbSize = sizeof(info);
    EXPECT_FALSE(Bar(RB_SETBANDINFOW, 1, reinterpret_cast<LPARAM>(&info)));
    // There is one band, so 1 is no position to move it to.
    EXPECT_FALSE(Bar(RB_MOVEBAND, 0, 1));
    EXPECT_FALSE(Bar(RB_GETBANDINFOW, 0, 0));
    EXPECT_EQ(Bar(RB_GETBANDCOUNT), 1);
}

TEST_F(ReBarTest, DraggingABandByItsGripperMovesItAmongTheOthers) {
    AddBand(101, 60, 22, 120);
    HWND middle = AddBand(102, 60, 22, 120);
    AddBand(103, 60, 22, 120);
    // Drops the notes from inserting the bands, so the comparison below sees those of the drag
    // alone.
    TakeNotes();
    const RECT band = BandRect(1);
    // The gripper header is 10 wide, so 4 pixels in from the band's left edge is on the gripper.
    const POINT grip{band.left + 4, (band.top + band.bottom) / 2};

    // Left, past the first band's middle (60): the band goes first. Each move is its own step, so
    // the band follows the pointer.
    input::Drag(Screen(grip), Screen({40, grip.y}), 8);
    // The drag goes through the input queue, so the order is read after the queue has been worked
    // off.
    input::PumpUntilIdle();
    EXPECT_EQ(Order(), (std::vector<UINT>{102, 101, 103}));
    EXPECT_EQ(ChildRect(middle).left, rebar::kGripperHeader) << "its child went with it";
    // A capture still held would send later mouse input to the bar.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_NOTIFY, static_cast<int>(RBN_BEGINDRAG)},
                                                    {WM_NOTIFY, static_cast<int>(RBN_ENDDRAG)},
                                                    {WM_NOTIFY, static_cast<int>(RBN_LAYOUTCHANGED)}}));

    // Right to the end: it goes last.
    input::Drag(Screen({4, grip.y}), Screen({390, grip.y}), 8);
    input::PumpUntilIdle();
    // The moved band was first, which is why this drag started at x = 4. Past the middles of both
    // others it lands at the end.
    EXPECT_EQ(Order(), (std::vector<UINT>{101, 103, 102}));

    // A press beside the gripper, in the band's child room, drags nothing.
    TakeNotes();
    // The rectangle is read anew, since another band now stands first.
    const RECT first = BandRect(0);
    input::Drag(Screen({first.left + 40, grip.y}), Screen({390, grip.y}), 8);
    input::PumpUntilIdle();
    EXPECT_EQ(Order(), (std::vector<UINT>{101, 103, 102}));
    EXPECT_TRUE(TakeNotes().empty());
}

TEST_F(ReBarTest, TheBorderBetweenTwoBandsDragsToShareTheirRoom) {
    AddBand(101, 60, 22, 120);
    HWND second = AddBand(102, 60, 22, 120);
    AddBand(103, 60, 22, 100);
    TakeNotes();
    const RECT first = BandRect(0);
    const RECT third = BandRect(2);
    // Two pixels left of the edge is on the first band's border strip, not on the second band's
    // gripper, which would start a move instead.
    const POINT border{first.right - 2, (first.top + first.bottom) / 2};
    input::MoveMouse(Screen(border));
    input::PumpUntilIdle();
    // Moving over the border is enough to change the cursor; no button is down yet.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE)) << "the border shows it can be dragged";

    input::Drag(Screen(border), Screen({border.x + 40, border.y}), 5);
    input::PumpUntilIdle();
    EXPECT_EQ(Order(), (std::vector<UINT>{101, 102, 103})) << "a border drag moves no band";
    // The border moves by as much as the pointer, from 120 to 160, although it was pressed 2
    // pixels beside the edge.
    EXPECT_EQ(BandRect(0).right, first.right + 40);
    EXPECT_EQ(BandRect(1).left, first.right + 40);
    EXPECT_EQ(ChildRect(second).left, first.right + 40 + rebar::kGripperHeader) << "its child went along";
    EXPECT_EQ(BandRect(2).left, third.left) << "the band after the two stays";
    EXPECT_EQ(GetCapture(), nullptr);
    // Unlike moving a band, sharing room reports no begin or end of a drag, just the changed
    // layout.
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_NOTIFY, static_cast<int>(RBN_LAYOUTCHANGED)}}));

    // Far to the right, the second band keeps its least width; far to the left, the first.
    input::Drag(Screen({BandRect(0).right - 2, border.y}), Screen({390, border.y}), 5);
    input::PumpUntilIdle();
    // The least width is 10 + 60 + 2 = 72. The two bands share 240 pixels, so the first stops at
    // 168 however far the pointer goes.
    EXPECT_EQ(BandRect(1).right - BandRect(1).left, rebar::kGripperHeader + 60 + rebar::kBorder);
    EXPECT_EQ(BandRect(2).left, third.left);
    input::Drag(Screen({BandRect(0).right - 2, border.y}), Screen({2, border.y}), 5);
    input::PumpUntilIdle();
    EXPECT_EQ(BandRect(0).right, rebar::kGripperHeader + 60 + rebar::kBorder);

    // The new widths are the bands' own: the rebar keeps them when it is laid out again.
    SetWindowPos(m_bar, nullptr, 0, 0, 420, 10, SWP_NOMOVE | SWP_NOZORDER);
    // The bar is now 420 wide and was laid out anew, yet the first band keeps the 72 the drag gave
    // it instead of the 120 it was inserted with.
    EXPECT_EQ(BandRect(0).right, rebar::kGripperHeader + 60 + rebar::kBorder);
}

TEST_F(ReBarTest, ABandsTextStandsInItsHeaderBeforeItsChild) {
    HWND child = AddBand(101, 60, 22, 200);
    const RECT before = ChildRect(child);
    REBARBANDINFOW info{};
    info.cbSize = sizeof(info);
    // With the text flag alone, the band's sizes, child and id stay as they were inserted.
    info.fMask = RBBIM_TEXT;
    wchar_t text[] = L"Address";
    info.lpText = text;
    ASSERT_TRUE(Bar(RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    const RECT after = ChildRect(child);
    // A lower bound and not an exact value, because the width of the text depends on the font.
    EXPECT_GT(after.left, before.left + 20) << "the child moved right of the text";
    info.fMask = RBBIM_HEADERSIZE;
    ASSERT_TRUE(Bar(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    // The band starts at 0, so its header width equals the child's left edge.
    EXPECT_EQ(static_cast<LONG>(info.cxHeader), after.left);

    // The text is drawn in the button-text colour between the gripper and the child.
    RedrawWindow(m_bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(m_bar);
    bool inked = false;
    // Scans the strip between gripper and child, and both loops stop at the first pixel that
    // counts as ink.
    for (int x = rebar::kGripperHeader; x < after.left && !inked; ++x) {
        for (int y = after.top; y < after.bottom && !inked; ++y)
            inked = testsupport::IsInk(GetPixel(dc, x, y), GetSysColor(COLOR_BTNTEXT),
                                       GetSysColor(COLOR_BTNFACE));
    }
    // Released before the check, so the device context is given back whatever the result.
    ReleaseDC(m_bar, dc);
    EXPECT_TRUE(inked);

    wchar_t none[] = L"";
    info.fMask = RBBIM_TEXT;
    info.lpText = none;
    ASSERT_TRUE(Bar(RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(ChildRect(child).left, before.left) << "without text the header is the gripper's again";
}

TEST_F(ReBarTest, AFixedBandOrAFixedOrderRebarCannotBeDragged) {
    AddBand(101, 60, 22, 120, RBBS_FIXEDSIZE);
    AddBand(102, 60, 22, 120);
    // The first band is fixed and has no gripper, so a press at its left edge takes hold of
    // nothing.
    input::Drag(Screen({2, 10}), Screen({390, 10}), 8);
    input::PumpUntilIdle();
    EXPECT_EQ(Order(), (std::vector<UINT>{101, 102}));

    SetWindowLongW(m_bar, GWL_STYLE, GetWindowLongW(m_bar, GWL_STYLE) | RBS_FIXEDORDER);
    const RECT second = BandRect(1);
    // The second band is not fixed, and x = 2 lies left of the first band's middle at 33. Without
    // the fixed order this drag would put it first.
    input::Drag(Screen({second.left + 4, 10}), Screen({2, 10}), 8);
    input::PumpUntilIdle();
    EXPECT_EQ(Order(), (std::vector<UINT>{101, 102}));
}

} // namespace
} // namespace controlstest
