// CIPRangeView: the range or single address the user types, the two lists worked with Add and
// Delete, the ranges a search takes from them, the proposed addresses, the switches kept in the
// profile and the parameter file, and the layout as rectangles.

#include "app/IPRangeLayout.h"
#include "app/OwnAddressRange.h"
#include "platform/afx/ClientDC.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/net/Sockets.h"
#include "tests/app/LeftDocPanelFixture.h"
#include "tests/support/Printers.h"
#include "tests/support/ui/Picture.h"

#include <optional>
#include <vector>

namespace {

using searchareatest::SearchAreaTest;

constexpr DWORD Address(int a, int b, int c, int d) {
    return (static_cast<DWORD>(a) << 24) | (static_cast<DWORD>(b) << 16) | (static_cast<DWORD>(c) << 8) |
           static_cast<DWORD>(d);
}

// What a deleted range looks like in the arrays. Its entry is overwritten and not removed, so the
// positions that the other rows keep in their item data stay right until CollectIpRange() closes
// the gaps.
const CIPRange kDeleted(CIPRange::kDeleted, CIPRange::kDeleted);

// Copies the array into a vector, which the tests can compare as a whole with an expected list.
std::vector<CIPRange> Entries(const CArray<CIPRange>& ranges) {
    std::vector<CIPRange> entries;
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i)
        entries.push_back(ranges[i]);
    return entries;
}

// What a row shows: its two dotted texts.
using Row = std::pair<std::wstring, std::wstring>;

// Two things are compared throughout: the rows that the list controls show, and the arrays
// COrvane::additionalRanges and COrvane::excludedRanges behind them. A row's item data is the
// position of its range in the array. The tests work through the controls and then check that both
// sides still agree.
class IPRangeViewTest : public SearchAreaTest {
protected:
    void SetUp() override {
        SearchAreaTest::SetUp();
        MakeFrame();
        // The pane opens with the tree on its first tab, so the IP view has to be brought forward
        // before its controls can be clicked.
        ClickTab(L"IP Range");
    }

    CListCtrl& List(UINT nID) { return static_cast<CListCtrl&>(Control(nID)); }
    // Reads the texts back from the control and not from the arrays, so that a row and its range
    // can be checked independently.
    std::vector<Row> Rows(UINT nList) {
        std::vector<Row> rows;
        for (int row = 0; row < List(nList).GetItemCount(); ++row)
            rows.emplace_back(List(nList).GetItemText(row, 0).Str(), List(nList).GetItemText(row, 1).Str());
        return rows;
    }
    // The range typed into from and to, then a click on the button.
    void AddRange(const wchar_t* from, const wchar_t* to, UINT nAdd) {
        // The typed addresses stay in their fields after the click. Tests rely on this when they
        // click an Add button again for the same range. The fields are usable only while "IP
        // Range" is chosen.
        TypeAddress(CIPRangeView::kFromAddressId, from);
        TypeAddress(CIPRangeView::kToAddressId, to);
        ClickControl(nAdd);
    }
    // The two check boxes toggle, so this opens the lists only when both are closed, as they are
    // in a new frame with an empty profile.
    void OpenBothLists() {
        ClickControl(CIPRangeView::kAdditionalCheckId);
        ClickControl(CIPRangeView::kExcludedCheckId);
    }
    // The from, to and single addresses as their controls hold them.
    std::vector<DWORD> Addresses() {
        // Asks hidden controls as well: the addresses of the mode not chosen are kept and must
        // survive saving and loading.
        std::vector<DWORD> addresses;
        for (const UINT nID :
             {CIPRangeView::kFromAddressId, CIPRangeView::kToAddressId, CIPRangeView::kSingleAddressId}) {
            DWORD address = 0;
            static_cast<CIPAddressCtrl&>(Control(nID)).GetAddress(address);
            addresses.push_back(address);
        }
        return addresses;
    }
    // In the view's client coordinates, the ones LayOutIPRangeView() works in.
    CRect RectIn(UINT nID) {
        CRect rect;
        Control(nID).GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect;
    }
};

// Follows the layout with all but the single address open, then with the single address and the
// additional list closed. Margins and gaps are 5 pixels, and each control's top follows from the
// bottom of the one above: the radio buttons end at 18, so the first address row starts at 23.
TEST(IPRangeLayoutTest, ControlsStackDownTheViewWithHiddenOnesLeftEmpty) {
    IPRangeLayoutInput in;
    in.client = CRect(0, 0, 250, 400);
    in.nLineHeight = 13;
    in.nCharWidth = 6;
    in.sizeAdditionalDelete = CSize(60, 26);
    in.sizeExcludedDelete = CSize(60, 26);

    in.bRangeMode = TRUE;
    in.bAdditionalOpen = TRUE;
    in.bExcludedOpen = TRUE;
    const IPRangeLayout open = LayOutIPRangeView(in);
    // The 250 pixels less two margins leave 240, which the two radio buttons share, 120 each.
    EXPECT_EQ(open.radioRange, CRect(5, 5, 125, 18));
    EXPECT_EQ(open.radioAddress, CRect(125, 5, 245, 18));
    EXPECT_EQ(open.labelFrom, CRect(5, 23, 35, 36));
    EXPECT_EQ(open.from, CRect(40, 23, 190, 45));
    EXPECT_EQ(open.labelTo, CRect(5, 50, 35, 63));
    EXPECT_EQ(open.to, CRect(40, 50, 190, 72));
    // A hidden control gets an empty rectangle and takes no room in the stack.
    EXPECT_TRUE(open.labelIp.IsRectEmpty());
    EXPECT_TRUE(open.single.IsRectEmpty());
    EXPECT_EQ(open.additional.check, CRect(5, 77, 245, 90));
    // A list holds its header (a line and 7) and three rows (a line and 2 each) in its border.
    EXPECT_EQ(open.additional.list, CRect(5, 95, 245, 162));
    // Two columns of 117 leave 6 of the list's 240 pixels unused.
    EXPECT_EQ(open.additional.nColumnWidth, 117);
    // The buttons stand under the middles of the list's halves, 3 pixels shorter than they ask.
    EXPECT_EQ(open.additional.add, CRect(35, 167, 95, 190));
    // The list's halves run from 5 to 125 and from 125 to 245, with middles at 65 and 185. Buttons
    // 60 wide therefore start at 35 and 155. Their height is 26 - 3 = 23, from 167 to 190.
    EXPECT_EQ(open.additional.del, CRect(155, 167, 215, 190));
    // The second group repeats the first 118 pixels further down, starting 5 below the buttons
    // that end at 190.
    EXPECT_EQ(open.excluded.check, CRect(5, 195, 245, 208));
    EXPECT_EQ(open.excluded.list, CRect(5, 213, 245, 280));
    EXPECT_EQ(open.excluded.del, CRect(155, 285, 215, 308));

    // Only the mode and the additional list change; the excluded list stays open, which shows how
    // it moves up.
    in.bRangeMode = FALSE;
    in.bAdditionalOpen = FALSE;
    const IPRangeLayout closed = LayOutIPRangeView(in);
    EXPECT_EQ(closed.labelIp, CRect(5, 23, 35, 36));
    // The single address stands exactly where the from address stood before.
    EXPECT_EQ(closed.single, CRect(40, 23, 190, 45));
    EXPECT_TRUE(closed.from.IsRectEmpty() && closed.to.IsRectEmpty() && closed.labelFrom.IsRectEmpty());
    // There is one address row now, not two, so the check box comes at 45 + 5 = 50 instead of 77.
    EXPECT_EQ(closed.additional.check, CRect(5, 50, 245, 63));
    EXPECT_TRUE(closed.additional.list.IsRectEmpty() && closed.additional.add.IsRectEmpty() &&
                closed.additional.del.IsRectEmpty());
    // With nothing shown below the additional check box, the excluded one follows it directly, at
    // 63 + 5 = 68.
    EXPECT_EQ(closed.excluded.check, CRect(5, 68, 245, 81));
    EXPECT_EQ(closed.excluded.list, CRect(5, 86, 245, 153));
}

TEST(IPRangeLayoutTest, AListGrowsWithTheFontButNeverBelowFiftyFivePixels) {
    struct Case {
        int nLineHeight;
        int nListHeight;
    };
    // The height is a header of line + 7, three rows of line + 2 and a border of 2. A line of 13
    // gives 20 + 45 + 2 = 67, a line of 11 gives 18 + 39 + 2 = 59. A line of 10 comes to 55 by
    // itself, while a line of 6 would give 39 and is raised to 55.
    for (const Case& c : {Case{6, 55}, Case{10, 55}, Case{11, 59}, Case{13, 67}, Case{20, 95}}) {
        IPRangeLayoutInput in;
        in.client = CRect(0, 0, 250, 400);
        in.nLineHeight = c.nLineHeight;
        in.bAdditionalOpen = TRUE;
        in.sizeAdditionalDelete = CSize(60, 26);
        const IPRangeLayout layout = LayOutIPRangeView(in);
        EXPECT_EQ(layout.additional.list.Height(), c.nListHeight) << c.nLineHeight;
        // The buttons keep their 5 pixels below the list also where the minimum height applies.
        EXPECT_EQ(layout.additional.add.top, layout.additional.list.bottom + 5) << c.nLineHeight;
    }
}

TEST(IPRangeViewTextTest, AddressesReadAndWriteAsDottedText) {
    EXPECT_EQ(FormatIPAddress(Address(192, 168, 1, 20)).Str(), L"192.168.1.20");
    EXPECT_EQ(FormatIPAddress(0xFFFFFFFF).Str(), L"255.255.255.255");
    struct Case {
        const wchar_t* text;
        std::optional<DWORD> address;
    };
    // Exactly four numbers up to 255 are taken. A missing or empty part, a part of 256, a dot
    // after the last part, letters and an empty text are all refused.
    for (const Case& c :
         {Case{L"10.0.0.255", Address(10, 0, 0, 255)}, Case{L"0.0.0.0", 0u}, Case{L"10.0.0", std::nullopt},
          Case{L"10.0.0.256", std::nullopt}, Case{L"10..0.1", std::nullopt}, Case{L"10.0.0.1.", std::nullopt},
          Case{L"a.b.c.d", std::nullopt}, Case{L"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIPAddress(c.text), c.address);
    }
}

// ProposeAddresses() gets the addresses as an argument, so the choice is tested here without the
// computer's real interfaces.
TEST(OwnAddressRangeTest, TheFirstAddressThatIsNotLoopbackProposesItsNetwork) {
    struct Case {
        std::vector<DWORD> interfaces;
        // Empty where nothing can be proposed: no interfaces at all, or loopback alone.
        std::optional<DWORD> net;
    };
    for (const Case& c :
         {Case{{Address(192, 168, 1, 20)}, Address(192, 168, 1, 0)},
          Case{{Address(127, 0, 0, 1), Address(127, 0, 1, 1), Address(10, 1, 2, 3), Address(172, 16, 0, 9)},
               Address(10, 1, 2, 0)},
          Case{{0u, Address(192, 0, 2, 2)}, Address(192, 0, 2, 0)},
          Case{{Address(127, 0, 0, 1)}, std::nullopt}, Case{{}, std::nullopt}}) {
        const std::optional<ProposedAddresses> proposed = ProposeAddresses(c.interfaces);
        // Fatal on a mismatch, because the code below reads the expected network whenever
        // something was proposed.
        ASSERT_EQ(proposed.has_value(), c.net.has_value());
        if (!proposed)
            continue;
        EXPECT_EQ(proposed->dwFrom, *c.net);
        EXPECT_EQ(proposed->dwTo, *c.net | 0xFF);
        EXPECT_EQ(proposed->dwSingle, *c.net);
    }
}

// The result depends on the computer the test runs on, so the expectation is computed from the
// same interfaces and both outcomes are covered.
TEST_F(IPRangeViewTest, TheViewProposesTheComputersOwnNetwork) {
    const std::optional<ProposedAddresses> proposed = ProposeAddresses(platform::net::InterfaceAddresses());
    if (!proposed) {
        // Without a proposal the fields must be blank, which is not the same as showing 0.0.0.0.
        for (const UINT nID :
             {CIPRangeView::kFromAddressId, CIPRangeView::kToAddressId, CIPRangeView::kSingleAddressId})
            EXPECT_TRUE(static_cast<CIPAddressCtrl&>(Control(nID)).IsBlank());
        return;
    }
    EXPECT_EQ(Addresses(), (std::vector<DWORD>{proposed->dwFrom, proposed->dwTo, proposed->dwSingle}));
    EXPECT_NE(proposed->dwFrom >> 24, 127u) << "never the loopback network";
}

TEST_F(IPRangeViewTest, TheRadioButtonsShowEitherTheRangeOrTheSingleAddress) {
    ASSERT_TRUE(View().IsRangeMode()) << "\"IP Range\" is chosen when the profile says nothing";
    const auto shown = [&] {
        return std::vector<bool>{Shown(CIPRangeView::kFromAddressId), Shown(CIPRangeView::kToAddressId),
                                 Shown(CIPRangeView::kSingleAddressId)};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));

    ClickControl(CIPRangeView::kAddressRadioId);
    EXPECT_FALSE(View().IsRangeMode());
    EXPECT_EQ(static_cast<CButton&>(Control(CIPRangeView::kAddressRadioId)).GetCheck(), BST_CHECKED);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // Compares positions on the screen: the single address moves up into the row right under the
    // radio buttons, with the layout's gap of 5, and leaves no hole where the range was.
    EXPECT_EQ(RectIn(CIPRangeView::kSingleAddressId).top, RectIn(CIPRangeView::kAddressRadioId).bottom + 5)
        << "the single address takes the first row";

    ClickControl(CIPRangeView::kRangeRadioId);
    EXPECT_TRUE(View().IsRangeMode());
    // Choosing one radio button must also clear the other, so the one that was not clicked is
    // checked here.
    EXPECT_EQ(static_cast<CButton&>(Control(CIPRangeView::kAddressRadioId)).GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
}

// A list refuses only a range with the same two bounds that it holds already; what the other list
// holds makes no difference.
TEST_F(IPRangeViewTest, ARangeGoesIntoEachListOnceAndMayStandInBoth) {
    OpenBothLists();
    AddRange(L"127.0.0.1", L"127.0.0.20", CIPRangeView::kAddAdditionalId);
    // The same range is still typed, so this click offers it a second time and brings the first
    // message. The excluded list then takes it once and refuses it once in the same way.
    ClickControl(CIPRangeView::kAddAdditionalId);
    ClickControl(CIPRangeView::kAddExcludedId);
    ClickControl(CIPRangeView::kAddExcludedId);
    // Reversed bounds are another range.
    AddRange(L"127.0.0.20", L"127.0.0.1", CIPRangeView::kAddAdditionalId);

    EXPECT_EQ(m_boxes.Texts(), (std::vector<std::wstring>{L"This IP range was included to additional list",
                                                          L"This IP range was included to excluded list"}));
    const CIPRange range(Address(127, 0, 0, 1), Address(127, 0, 0, 20));
    EXPECT_EQ(Rows(CIPRangeView::kAdditionalListId),
              (std::vector<Row>{{L"127.0.0.1", L"127.0.0.20"}, {L"127.0.0.20", L"127.0.0.1"}}));
    EXPECT_EQ(Rows(CIPRangeView::kExcludedListId), (std::vector<Row>{{L"127.0.0.1", L"127.0.0.20"}}));
    EXPECT_EQ(Entries(COrvane::additionalRanges),
              (std::vector<CIPRange>{range, CIPRange(range.m_dwEnd, range.m_dwStart)}));
    EXPECT_EQ(Entries(COrvane::excludedRanges), (std::vector<CIPRange>{range}));
    // The item data of the second row is 1, the position of its range in the array.
    EXPECT_EQ(List(CIPRangeView::kAdditionalListId).GetItemData(1), 1u);
}

TEST_F(IPRangeViewTest, DeletingSelectedRowsLeavesTheOthersAndTheirRanges) {
    OpenBothLists();
    // Each range is a single address, so that every row can be recognised by its last number.
    for (const wchar_t* last : {L"127.0.0.1", L"127.0.0.2", L"127.0.0.3", L"127.0.0.4"})
        AddRange(last, last, CIPRangeView::kAddAdditionalId);
    // Nothing is selected yet: the click brings a message and must leave all four rows in place.
    ClickControl(CIPRangeView::kDeleteAdditionalId);
    EXPECT_EQ(m_boxes.Texts(), (std::vector<std::wstring>{L"No items were selected!"}));
    ASSERT_EQ(List(CIPRangeView::kAdditionalListId).GetItemCount(), 4);

    // The selection has a gap and two neighbouring rows. Deleting moves later rows up, so a loop
    // that went on counting from the old positions would miss one or take the wrong one.
    SelectRows(CIPRangeView::kAdditionalListId, {0, 2, 3});
    ASSERT_EQ(List(CIPRangeView::kAdditionalListId).GetSelectedCount(), 3u);
    ClickControl(CIPRangeView::kDeleteAdditionalId);

    EXPECT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(Rows(CIPRangeView::kAdditionalListId), (std::vector<Row>{{L"127.0.0.2", L"127.0.0.2"}}));
    const DWORD two = Address(127, 0, 0, 2);
    // The array keeps four entries, three of them marked as deleted, and the remaining range is
    // still at position 1.
    EXPECT_EQ(Entries(COrvane::additionalRanges),
              (std::vector<CIPRange>{kDeleted, CIPRange(two, two), kDeleted, kDeleted}));
    // The remaining row is now row 0, yet its item data still says 1: row numbers and array
    // positions part ways after a deletion.
    EXPECT_EQ(List(CIPRangeView::kAdditionalListId).GetItemData(0), 1u);
    // The range deleted may be added again.
    AddRange(L"127.0.0.3", L"127.0.0.3", CIPRangeView::kAddAdditionalId);
    // The count is still that of the one message from above, so the range was accepted: marked
    // entries do not count as present.
    EXPECT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(List(CIPRangeView::kAdditionalListId).GetItemCount(), 2);
}

// Checks on the real control what the layout test computes: a list's height is enough for its
// header and three rows.
TEST_F(IPRangeViewTest, EachListShowsThreeRangesUnderItsHeaderWithoutScrolling) {
    OpenBothLists();
    for (const UINT nAdd : {CIPRangeView::kAddAdditionalId, CIPRangeView::kAddExcludedId})
        for (const wchar_t* last : {L"127.0.0.1", L"127.0.0.2", L"127.0.0.3"})
            AddRange(last, last, nAdd);
    for (const UINT nList : {CIPRangeView::kAdditionalListId, CIPRangeView::kExcludedListId}) {
        CListCtrl& list = List(nList);
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_GE(list.GetCountPerPage(), 3) << nList;
        CRect rectClient;
        CRect rectLast;
        list.GetClientRect(&rectClient);
        // Row 2 is the third. Its bounds must end within the client area, so it is shown in full
        // and not cut at the border.
        ASSERT_TRUE(list.GetItemRect(2, &rectLast, LVIR_BOUNDS));
        EXPECT_LE(rectLast.bottom, rectClient.bottom) << nList << ": the third row is cut";
    }
}

// CollectIpRange() is what a Start does with the view. It drops the entries marked as deleted,
// appends the typed range to the additional ones unless a row holds it already, and notes its
// position in nSearchRangeIndex. The test calls it several times, because each call has to undo
// the typed range of the call before.
TEST_F(IPRangeViewTest, ASearchTakesTheRowsAndTheTypedRangeAndNeverInheritsAnEarlierOne) {
    OpenBothLists();
    AddRange(L"127.0.0.1", L"127.0.0.5", CIPRangeView::kAddAdditionalId);
    AddRange(L"127.0.0.6", L"127.0.0.7", CIPRangeView::kAddAdditionalId);
    AddRange(L"127.0.0.8", L"127.0.0.9", CIPRangeView::kAddAdditionalId);
    AddRange(L"127.0.0.3", L"127.0.0.3", CIPRangeView::kAddExcludedId);
    AddRange(L"127.0.0.4", L"127.0.0.4", CIPRangeView::kAddExcludedId);
    // Leaves a marked entry in the middle of the additional array and one at the start of the
    // excluded array, so that closing the gaps moves entries in both.
    SelectRows(CIPRangeView::kAdditionalListId, {1});
    ClickControl(CIPRangeView::kDeleteAdditionalId);
    SelectRows(CIPRangeView::kExcludedListId, {0});
    ClickControl(CIPRangeView::kDeleteExcludedId);
    TypeAddress(CIPRangeView::kFromAddressId, L"127.0.0.30");
    TypeAddress(CIPRangeView::kToAddressId, L"127.0.0.40");

    Pane().CollectIpRange();
    const CIPRange first(Address(127, 0, 0, 1), Address(127, 0, 0, 5));
    const CIPRange third(Address(127, 0, 0, 8), Address(127, 0, 0, 9));
    const CIPRange typed(Address(127, 0, 0, 30), Address(127, 0, 0, 40));
    const DWORD four = Address(127, 0, 0, 4);
    // Three ranges were added, the middle one was deleted, and the typed range comes last.
    EXPECT_EQ(Entries(COrvane::additionalRanges), (std::vector<CIPRange>{first, third, typed}));
    // The position of the typed range, after the two ranges that have rows.
    EXPECT_EQ(COrvane::nSearchRangeIndex, 2);
    // The typed range goes to the additional ranges alone.
    EXPECT_EQ(Entries(COrvane::excludedRanges), (std::vector<CIPRange>{CIPRange(four, four)}));
    EXPECT_EQ(List(CIPRangeView::kAdditionalListId).GetItemCount(), 2) << "the typed range gets no row";

    // Another Start with another typed range, whatever became of the last one: only the new one.
    TypeAddress(CIPRangeView::kToAddressId, L"127.0.0.50");
    Pane().CollectIpRange();
    const CIPRange retyped(Address(127, 0, 0, 30), Address(127, 0, 0, 50));
    EXPECT_EQ(Entries(COrvane::additionalRanges), (std::vector<CIPRange>{first, third, retyped}));
    EXPECT_EQ(COrvane::nSearchRangeIndex, 2);

    // A typed range that a row holds already is not taken twice.
    TypeAddress(CIPRangeView::kFromAddressId, L"127.0.0.8");
    TypeAddress(CIPRangeView::kToAddressId, L"127.0.0.9");
    Pane().CollectIpRange();
    EXPECT_EQ(Entries(COrvane::additionalRanges), (std::vector<CIPRange>{first, third}));
    // -1 says that no typed range was appended, here because the second row already holds it.
    EXPECT_EQ(COrvane::nSearchRangeIndex, -1);

    // Arrays emptied behind the view's back (as an engine may do at the end of an IP search) are
    // built again from what the rows show.
    COrvane::additionalRanges.RemoveAll();
    COrvane::excludedRanges.RemoveAll();
    // The fields still hold the range of the second row, so the result again has no extra entry.
    Pane().CollectIpRange();
    EXPECT_EQ(Entries(COrvane::additionalRanges), (std::vector<CIPRange>{first, third}));
    EXPECT_EQ(Entries(COrvane::excludedRanges), (std::vector<CIPRange>{CIPRange(four, four)}));

    // The rows point at their ranges' new places: deleting one marks its own range.
    SelectRows(CIPRangeView::kAdditionalListId, {1});
    ClickControl(CIPRangeView::kDeleteAdditionalId);
    // The third range moved from position 2 to 1 when the gap was closed. Had its row kept the old
    // number, the deletion would have missed it.
    EXPECT_EQ(Entries(COrvane::additionalRanges), (std::vector<CIPRange>{first, kDeleted}));
}

// A single address goes through the same paths as a range, with both bounds equal.
TEST_F(IPRangeViewTest, WithIpAddressChosenTheSingleAddressIsARangeOfOne) {
    OpenBothLists();
    ClickControl(CIPRangeView::kAddressRadioId);
    TypeAddress(CIPRangeView::kSingleAddressId, L"127.0.0.7");
    const DWORD seven = Address(127, 0, 0, 7);
    EXPECT_EQ(View().GetTypedRange(), CIPRange(seven, seven));
    ClickControl(CIPRangeView::kAddExcludedId);
    EXPECT_EQ(Rows(CIPRangeView::kExcludedListId), (std::vector<Row>{{L"127.0.0.7", L"127.0.0.7"}}));
    Pane().CollectIpRange();
    // The typed address is still taken into the additional ranges although the excluded list holds
    // it: the two lists are not set off against each other at this point.
    EXPECT_EQ(Entries(COrvane::additionalRanges), (std::vector<CIPRange>{CIPRange(seven, seven)}));
}

// Feeds LayOutIPRangeView() with the measures of the real view and compares its rectangles with
// where the controls are, which ties the layout tests to the window.
TEST_F(IPRangeViewTest, WithBothListsOpenEveryControlStandsWhereTheLayoutPutsIt) {
    OpenBothLists();
    CRect rectClient;
    View().GetClientRect(&rectClient);
    IPRangeLayoutInput in;
    in.client = rectClient;
    {
        // Measures the default GUI font for the layout's line height and character width.
        CFont font;
        font.CreateStockObject(DEFAULT_GUI_FONT);
        CClientDC dc(&View());
        CFont* pOld = dc.SelectObject(&font);
        TEXTMETRICW metrics{};
        dc.GetTextMetrics(&metrics);
        // The font must be out of the device context again before both are destroyed at the end of
        // the block.
        dc.SelectObject(pOld);
        in.nLineHeight = metrics.tmHeight;
        in.nCharWidth = metrics.tmAveCharWidth;
    }
    in.bAdditionalOpen = TRUE;
    in.bExcludedOpen = TRUE;
    // A button stands 3 pixels shorter than it asks to be.
    const CRect rectDelete = RectIn(CIPRangeView::kDeleteAdditionalId);
    in.sizeAdditionalDelete = CSize(rectDelete.Width(), rectDelete.Height() + 3);
    // Takes both Delete buttons to be of one size; the comparison below would show it if they were
    // not.
    in.sizeExcludedDelete = in.sizeAdditionalDelete;
    const IPRangeLayout layout = LayOutIPRangeView(in);

    struct Placed {
        UINT nID;
        CRect rect;
    };
    for (const Placed& placed :
         {Placed{CIPRangeView::kRangeRadioId, layout.radioRange},
          Placed{CIPRangeView::kAddressRadioId, layout.radioAddress},
          Placed{CIPRangeView::kFromAddressId, layout.from}, Placed{CIPRangeView::kToAddressId, layout.to},
          Placed{CIPRangeView::kAdditionalCheckId, layout.additional.check},
          Placed{CIPRangeView::kAdditionalListId, layout.additional.list},
          Placed{CIPRangeView::kAddAdditionalId, layout.additional.add},
          Placed{CIPRangeView::kDeleteAdditionalId, layout.additional.del},
          Placed{CIPRangeView::kExcludedCheckId, layout.excluded.check},
          Placed{CIPRangeView::kExcludedListId, layout.excluded.list},
          Placed{CIPRangeView::kAddExcludedId, layout.excluded.add},
          Placed{CIPRangeView::kDeleteExcludedId, layout.excluded.del}}) {
        SCOPED_TRACE(placed.nID);
        EXPECT_TRUE(Shown(placed.nID));
        EXPECT_EQ(RectIn(placed.nID), placed.rect);
    }
    EXPECT_FALSE(Shown(CIPRangeView::kSingleAddressId));
    // The lower right corner of a rectangle lies one pixel past its last one, and PtInRect() does
    // not count the right and bottom edges as inside. Taking off one pixel each way tests the
    // button's last pixel.
    EXPECT_TRUE(rectClient.PtInRect(layout.excluded.del.BottomRight() - CSize(1, 1)))
        << "the pane's default height holds both lists";
    EXPECT_EQ(List(CIPRangeView::kAdditionalListId).GetColumnWidth(0), layout.additional.nColumnWidth);

    // Closing a list moves the one below up.
    ClickControl(CIPRangeView::kAdditionalCheckId);
    EXPECT_FALSE(Shown(CIPRangeView::kAdditionalListId));
    EXPECT_FALSE(Shown(CIPRangeView::kAddAdditionalId));
    // Only the additional check box is left above, so the excluded one follows 5 pixels below it.
    EXPECT_EQ(RectIn(CIPRangeView::kExcludedCheckId).top, layout.additional.check.bottom + 5);
}

TEST_F(IPRangeViewTest, TheSwitchesComeBackFromTheProfileAtTheNextStart) {
    // Opens one list and leaves the other closed, so that mixed-up profile entries would be
    // noticed.
    ClickControl(CIPRangeView::kExcludedCheckId);
    AddRange(L"127.0.0.1", L"127.0.0.2", CIPRangeView::kAddExcludedId);
    ClickControl(CIPRangeView::kAddressRadioId);
    CloseFrame();
    // The default of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", L"additional_list", -1), 0u);
    EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", L"excluded_list", -1), 1u);
    // 0 stands for the single address, the radio button clicked last.
    EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", L"active_radio", -1), 0u);

    MakeFrame();
    EXPECT_FALSE(View().IsRangeMode());
    EXPECT_TRUE(Shown(CIPRangeView::kExcludedListId));
    EXPECT_FALSE(Shown(CIPRangeView::kAdditionalListId));
    EXPECT_TRUE(Shown(CIPRangeView::kSingleAddressId));
    // The rows are not kept between runs, and their ranges went with them.
    EXPECT_EQ(List(CIPRangeView::kExcludedListId).GetItemCount(), 0);
    // The arrays are static and outlive the frame. Ranges left in them would be searched without a
    // row to show them.
    EXPECT_EQ(COrvane::excludedRanges.GetSize(), 0);
}

// Saves a state, changes all of it, loads the file and expects the saved state again. Then a file
// that is too short must fail without a trace.
TEST_F(IPRangeViewTest, AParameterFileBringsBackSwitchesListsAndAddressesAndItsControlsShow) {
    OpenBothLists();
    AddRange(L"127.0.0.1", L"127.0.0.9", CIPRangeView::kAddAdditionalId);
    AddRange(L"127.0.0.3", L"127.0.0.4", CIPRangeView::kAddExcludedId);
    ClickControl(CIPRangeView::kAddressRadioId);
    TypeAddress(CIPRangeView::kSingleAddressId, L"127.0.0.77");
    CMemFile file;
    {
        // The archive has its own block because it must be closed, and so have written its buffer
        // to the file, before the file is read.
        CArchive ar(&file, CArchive::store);
        View().Serialize(ar);
    }
    // Taken right after saving, as the state to which loading has to return.
    const std::vector<Row> additional = Rows(CIPRangeView::kAdditionalListId);
    const std::vector<Row> excluded = Rows(CIPRangeView::kExcludedListId);
    const std::vector<DWORD> addresses = Addresses();
    // The from and to fields still hold the last range typed, the one for the excluded list. They
    // are hidden now but are saved all the same.
    ASSERT_EQ(addresses,
              (std::vector<DWORD>{Address(127, 0, 0, 3), Address(127, 0, 0, 4), Address(127, 0, 0, 77)}));

    // The user changes every switch and list before loading.
    ClickControl(CIPRangeView::kRangeRadioId);
    // Possible because the range mode was switched on again just before; this row must be gone
    // after loading.
    AddRange(L"127.0.0.100", L"127.0.0.101", CIPRangeView::kAddAdditionalId);
    ClickControl(CIPRangeView::kAdditionalCheckId);
    ClickControl(CIPRangeView::kExcludedCheckId);
    TypeAddress(CIPRangeView::kFromAddressId, L"127.0.0.50");

    // Writing left the position at the end of the file, where loading would find nothing.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        View().Serialize(ar);
    }
    EXPECT_FALSE(View().IsRangeMode());
    EXPECT_TRUE(Shown(CIPRangeView::kSingleAddressId));
    EXPECT_FALSE(Shown(CIPRangeView::kFromAddressId));
    EXPECT_TRUE(Shown(CIPRangeView::kAdditionalListId));
    EXPECT_TRUE(Shown(CIPRangeView::kExcludedListId));
    EXPECT_EQ(Rows(CIPRangeView::kAdditionalListId), additional);
    EXPECT_EQ(Rows(CIPRangeView::kExcludedListId), excluded);
    const CIPRange range(Address(127, 0, 0, 1), Address(127, 0, 0, 9));
    EXPECT_EQ(Entries(COrvane::additionalRanges), (std::vector<CIPRange>{range}));
    EXPECT_EQ(View().GetTypedRange(), CIPRange(Address(127, 0, 0, 77), Address(127, 0, 0, 77)));
    EXPECT_EQ(Addresses(), addresses);

    // A file that ends inside the view's part changes nothing.
    CMemFile shortFile;
    {
        CArchive ar(&shortFile, CArchive::store);
        // Sixteen bytes, after which the file ends while the view still expects more.
        ar << std::uint32_t{0} << std::uint32_t{0} << std::uint32_t{1} << std::uint32_t{5};
    }
    shortFile.SeekToBegin();
    {
        CArchive ar(&shortFile, CArchive::load);
        EXPECT_THROW(View().Serialize(ar), CArchiveException);
    }
    // Mode, rows and ranges are still those of the complete file loaded before, so a load that
    // breaks off must not have taken over a part of what it had read.
    EXPECT_FALSE(View().IsRangeMode());
    EXPECT_EQ(Rows(CIPRangeView::kAdditionalListId), additional);
    EXPECT_EQ(Entries(COrvane::additionalRanges), (std::vector<CIPRange>{range}));
}

// Makes a picture for looking at, while the assertions on the way make sure that the tree was open
// and the drive ticked before it was taken.
TEST_F(IPRangeViewTest, PictureOfTheTreeAndTheIpRangeWithBothListsOpen) {
    OpenBothLists();
    AddRange(L"127.0.0.1", L"127.0.0.20", CIPRangeView::kAddAdditionalId);
    AddRange(L"127.0.0.5", L"127.0.0.6", CIPRangeView::kAddExcludedId);
    SelectRows(CIPRangeView::kAdditionalListId, {0});

    // A second frame beside the first shows the tree.
    std::unique_ptr<searchareatest::CSearchAreaTestFrame, void (*)(searchareatest::CSearchAreaTestFrame*)>
        other(searchareatest::CSearchAreaTestFrame::Make(CRect(880, 40, 1260, 740)),
              [](searchareatest::CSearchAreaTestFrame* pFrame) {
                  // Closes the window if it still exists and does not delete the object itself.
                  // This way the second frame also goes when an assertion ends the test early.
                  if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()))
                      pFrame->DestroyWindow();
              });
    ASSERT_NE(other, nullptr);
    platform::user::input::PumpUntilIdle();
    CTreeCtrlEx& tree = other->m_wndSearchArea.GetTree();
    ASSERT_EQ(other->m_wndSearchArea.GetActiveTab(), 0);
    // The drives are children of the root, and the text rectangle asked for below needs the item
    // to be visible.
    tree.Expand(tree.GetRootItem(), TVE_EXPAND);
    platform::user::input::PumpUntilIdle();
    // The user ticks the first drive: its check box lies left of its image, left of its text.
    const HTREEITEM hDrive = tree.GetChildItem(tree.GetRootItem());
    CRect rectText;
    // TRUE asks for the rectangle of the text alone, from whose left edge the check box is found.
    ASSERT_TRUE(tree.GetItemRect(hDrive, &rectText, TRUE));
    tree.ClientToScreen(&rectText);
    // A strip 4 pixels wide, from 30 to 26 pixels left of the text. If the image or the check box
    // changes its width, these distances have to follow; the check state below tells whether the
    // click hit.
    ClickOn(CRect(rectText.left - 30, rectText.top, rectText.left - 26, rectText.bottom));
    ASSERT_EQ(tree.GetCheckState(hDrive), kChecked);

    CRect rectIp;
    Pane().GetWindowRect(&rectIp);
    // Read before the frame is moved: its left edge less the frame's 880 is the pane's offset
    // within its frame. Were the pane at 888 and the IP pane's right edge at 400, the frame would
    // go to 402 and the pane to 410, 10 pixels beside the other.
    CRect rectTree;
    other->m_wndSearchArea.GetWindowRect(&rectTree);
    CRect area(rectIp.left, std::min(rectIp.top, rectTree.top), rectTree.right,
               std::max(rectIp.bottom, rectTree.bottom));
    // What lies between the two panes is of no interest: the tree's pane is taken right beside.
    other->SetWindowPos(nullptr, rectIp.right + 10 - (rectTree.left - 880), 40, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    platform::user::input::PumpUntilIdle();
    // The frame has moved since the first reading, so the rectangle must be read again before the
    // picture's area is set.
    other->m_wndSearchArea.GetWindowRect(&rectTree);
    // From the left edge of the IP pane to the right edge of the tree's pane, as high as both
    // together, with 4 pixels to spare on all sides.
    area = CRect(rectIp.left - 4, std::min(rectIp.top, rectTree.top) - 4, rectTree.right + 4,
                 std::max(rectIp.bottom, rectTree.bottom) + 4);
    EXPECT_TRUE(uitest::SavePicture("app-searcharea.png", area));
}

} // namespace
