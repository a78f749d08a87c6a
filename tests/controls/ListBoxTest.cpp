// The list box: finding, sorting, selection by program and by user, owner drawing.

#include "tests/controls/ListBoxFixture.h"

#include <algorithm>

namespace controlstest {
namespace {

using platform::user::input::Click;
using platform::user::input::PumpUntilIdle;

// The helpers are public because the step tables call them through a ListBoxTest reference, and a
// test class derived from it may not reach protected members that way.
class ListBoxTest : public ListBoxFixture {
public:
    std::wstring Text(int index) const {
        // The length leaves out the terminator, which lands on the string's own closing null. The
        // index must exist, since LB_ERR is negative and would turn into a huge size.
        std::wstring text(static_cast<size_t>(Send(LB_GETTEXTLEN, index)), L'\0');
        Send(LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        return text;
    }
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> all;
        for (int i = 0; i < Send(LB_GETCOUNT); ++i) {
            all.push_back(Text(i));
        }
        return all;
    }
    std::vector<int> Selected() const {
        // A single-selection list answers LB_ERR here, which the lower bound of zero turns into an
        // empty result.
        std::vector<int> items(static_cast<size_t>(std::max<LRESULT>(0, Send(LB_GETSELCOUNT))));
        Send(LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
        return items;
    }
    POINT ItemPoint(int index) const {
        RECT r{};
        Send(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        // Five pixels in from the left and halfway down the row: an item from 25 to 45 is hit at y
        // 35. The row has to be scrolled into view for a click to land on it.
        return Screen(m_control, {r.left + 5, (r.top + r.bottom) / 2});
    }
    void ClickItem(int index, std::initializer_list<BYTE> modifiers = {}) {
        using namespace platform::user::input;
        for (BYTE m : modifiers) {
            PressKey(m);
        }
        Click(ItemPoint(index));
        for (BYTE m : modifiers) {
            ReleaseKey(m);
        }
        PumpUntilIdle();
    }
};

TEST_F(ListBoxTest, FindsByCaseInsensitivePrefixOrWholeTextAfterTheStartAndWraps) {
    Make(WC_LISTBOXW, 0);
    AddAll(LB_ADDSTRING, {L"apple", L"Banana", L"band", L"Cherry", L"APPLE pie"});
    // The search begins after the start item and comes round to it last. From 0, "app" meets
    // "APPLE pie" at 4 before "apple" itself; from 4 it wraps to 0. An exact search for "apple"
    // from 0 passes "APPLE pie", which merely begins with it, and returns to 0. An empty prefix
    // fits the first item tried.
    struct Case {
        int start;
        const wchar_t* text;
        bool exact;
        LRESULT expected;
    } cases[] = {
        {-1, L"app", false, 0},    {0, L"app", false, 4},  {4, L"app", false, 0},
        {-1, L"BAN", false, 1},    {1, L"ban", false, 2},  {2, L"ban", false, 1},
        {-1, L"x", false, LB_ERR}, {-1, L"", false, 0},    {-1, L"apple", true, 0},
        {0, L"apple", true, 0},    {-1, L"BAND", true, 2}, {-1, L"appl", true, LB_ERR},
        {99, L"cherry", true, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            SendText(c.exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING, static_cast<WPARAM>(c.start), c.text),
            c.expected)
            << "start " << c.start << " text " << std::string(c.text, c.text + wcslen(c.text)) << " exact "
            << c.exact;
    }
    // Starting after "Banana" at 1, the next item with a "b" is "band" at 2. The miss that follows
    // must leave that selection alone.
    EXPECT_EQ(SendText(LB_SELECTSTRING, 1, L"b"), 2);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    EXPECT_EQ(SendText(LB_SELECTSTRING, 1, L"zz"), LB_ERR);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
}

TEST_F(ListBoxTest, SortedListPlacesAddedStringsButInsertKeepsTheIndexAndDataFollowsItsItem) {
    Make(WC_LISTBOXW, LBS_SORT);
    AddAll(LB_ADDSTRING, {L"pear", L"Apple", L"fig", L"apple"});
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Apple", L"apple", L"fig", L"pear"}));
    // Marks "fig". The mark should be at 3 once "zebra" is put in front, and back at 2 when
    // "zebra" is deleted.
    Send(LB_SETITEMDATA, 2, 42);
    EXPECT_EQ(SendText(LB_INSERTSTRING, 0, L"zebra"), 0);
    // With "zebra" out of order at the top, a scan for the first greater item would answer 0. The
    // expected 4, between "fig" and "pear", is what halving the range gives: "apple" is less,
    // "pear" greater, "fig" less.
    EXPECT_EQ(SendText(LB_ADDSTRING, 0, L"kiwi"), 4);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"zebra", L"Apple", L"apple", L"fig", L"kiwi", L"pear"}));
    EXPECT_EQ(Send(LB_GETITEMDATA, 3), 42);
    // Deleting answers with the number of items left, so index 5 is out of range on the next
    // delete.
    EXPECT_EQ(Send(LB_DELETESTRING, 0), 5);
    EXPECT_EQ(Send(LB_GETITEMDATA, 2), 42);
    EXPECT_EQ(Send(LB_DELETESTRING, 5), LB_ERR);
    EXPECT_EQ(SendText(LB_INSERTSTRING, 9, L"x"), LB_ERR);
    Send(LB_RESETCONTENT);
    EXPECT_EQ(Send(LB_GETCOUNT), 0);
}

TEST_F(ListBoxTest, SelectionChangeIsNotifiedOnlyWhenTheUserMakesIt) {
    Make(WC_LISTBOXW, LBS_NOTIFY);
    AddAll(LB_ADDSTRING, {L"one", L"two", L"three", L"four"});
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(LB_SETCURSEL, 1), 1);
    SetFocus(m_control);
    PumpUntilIdle();
    // The selection set by the program above left no note, so the focus note stands alone.
    EXPECT_EQ(Codes(), std::vector<UINT>{LBN_SETFOCUS});

    Key(VK_DOWN);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    Key(VK_DOWN);
    Key(VK_DOWN); // already on the last item: no change, no note
    // The third change: Down went from 1 to 2 and from 2 to 3, the extra Down did nothing, and
    // this click goes from 3 to 0.
    ClickItem(0);
    EXPECT_EQ(Send(LB_GETCURSEL), 0);
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));

    // The first press moves the selection from 0 to 2 and the second reports the double click,
    // hence two notes in that order.
    platform::user::input::DoubleClick(ItemPoint(2));
    PumpUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_SELCHANGE, LBN_DBLCLK}));
    // Passing -1 clears the selection and answers LB_ERR even though it worked, so the next line
    // checks the effect.
    EXPECT_EQ(Send(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    SetFocus(m_parent);
    PumpUntilIdle();
    EXPECT_EQ(Codes(), std::vector<UINT>{LBN_KILLFOCUS});
}

TEST_F(ListBoxTest, KeysMoveByLinePageAndEndsAndTypingJumpsToTheNextItemWithThatLetter) {
    // Without LBS_NOINTEGRALHEIGHT the list could shrink to whole rows, and the page size worked
    // out from 100 pixels would be wrong.
    Make(WC_LISTBOXW, WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 100);
    for (int i = 0; i < 30; ++i) {
        // Items 0, 3, 6 and so on start with "a", the others with "b", so the letter steps below
        // have neighbours to move between and a wrap from 29 to 0.
        SendText(LB_ADDSTRING, 0, (std::wstring(i % 3 == 0 ? L"a" : L"b") + std::to_wstring(i)).c_str());
    }
    // Whole rows that fit. With rows 16 high that would be 6, and Page Down from item 0 would stop
    // at 5, the last row fully in view.
    const int page = static_cast<int>(100 / Send(LB_GETITEMHEIGHT));
    SetFocus(m_control);
    struct Step {
        BYTE vk;
        wchar_t ch;
        int expected;
    } steps[] = {
        {VK_END, 0, 29}, {VK_HOME, 0, 0}, {VK_NEXT, 0, page - 1}, {VK_PRIOR, 0, 0}, {0, L'b', 1},
        {0, L'B', 2},    {0, L'a', 3},    {VK_END, 0, 29},        {0, L'a', 0},
    };
    // Steps build on each other: each starts from the item the one before it reached. A zero key
    // marks a typed character, sent directly as WM_CHAR.
    for (const Step& s : steps) {
        if (s.vk != 0) {
            Key(s.vk);
        } else {
            SendMessageW(m_control, WM_CHAR, s.ch, 0);
        }
        EXPECT_EQ(Send(LB_GETCURSEL), s.expected) << "key " << int(s.vk) << " char " << char(s.ch);
    }
    Key(VK_END);
    EXPECT_GT(Send(LB_GETTOPINDEX), 0);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(m_control, SB_VERT, &info);
    // The scroll bar counts in items, not pixels, so its position equals the top index.
    EXPECT_EQ(info.nPos, Send(LB_GETTOPINDEX));
    EXPECT_EQ(Send(LB_GETCARETINDEX), 29);
    EXPECT_EQ(Send(LB_SETTOPINDEX, 3), 0);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 3);
    // One pixel below the top edge lies in the first visible row, which is item 3 after the
    // scroll. The low word is the index.
    EXPECT_EQ(LOWORD(Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 1))), 3);
    EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, MultipleAndExtendedSelectionFollowClicksAndKeysWithModifiers) {
    struct Step {
        std::function<void(ListBoxTest&)> act;
        std::vector<int> selected;
    };
    Make(WC_LISTBOXW, LBS_EXTENDEDSEL | LBS_NOTIFY);
    AddAll(LB_ADDSTRING, {L"0", L"1", L"2", L"3", L"4", L"5"});
    SetFocus(m_control);
    // Each step starts from the selection left by the last. Control+click on 2 removes it and
    // makes it the anchor, so Shift+Down then selects 2 to 3 and drops 1 and 5. Control+Down moves
    // just the caret to 1, and Control+Space adds the item there.
    const Step extended[] = {
        {[](ListBoxTest& t) { t.ClickItem(1); }, {1}},
        {[](ListBoxTest& t) { t.ClickItem(3, {VK_SHIFT}); }, {1, 2, 3}},
        {[](ListBoxTest& t) { t.ClickItem(5, {VK_CONTROL}); }, {1, 2, 3, 5}},
        {[](ListBoxTest& t) { t.ClickItem(2, {VK_CONTROL}); }, {1, 3, 5}},
        {[](ListBoxTest&) { Key(VK_DOWN, {VK_SHIFT}); }, {2, 3}},
        {[](ListBoxTest&) { Key(VK_HOME); }, {0}},
        {[](ListBoxTest&) { Key(VK_DOWN, {VK_CONTROL}); }, {0}},
        {[](ListBoxTest&) { Key(VK_SPACE, {VK_CONTROL}); }, {0, 1}},
        {[](ListBoxTest& t) {
             // Unlike ClickItem, the drag is not followed by a pump, so the step does it.
             platform::user::input::Drag(t.ItemPoint(4), t.ItemPoint(2));
             PumpUntilIdle();
         },
         {2, 3, 4}},
    };
    for (size_t i = 0; i < std::size(extended); ++i) {
        extended[i].act(*this);
        EXPECT_EQ(Selected(), extended[i].selected) << "extended step " << i;
    }
    // LB_SETCURSEL is for single-selection lists and fails here. LB_SETSEL with -1 addresses all
    // the items at once.
    EXPECT_EQ(Send(LB_SETCURSEL, 1), LB_ERR);
    EXPECT_EQ(Send(LB_SETSEL, TRUE, static_cast<LPARAM>(-1)), 0);
    EXPECT_EQ(Send(LB_GETSELCOUNT), 6);
    // Throws away the notes from the clicks and keys, so the empty check below speaks for the
    // LB_SETSEL call alone.
    Codes();
    EXPECT_EQ(Send(LB_SETSEL, FALSE, 2), 0);
    EXPECT_EQ(Send(LB_GETSEL, 2), 0);
    EXPECT_TRUE(Codes().empty());

    // Both lists are made at the same place, so the first has to go before clicks are aimed at the
    // second.
    DestroyWindow(m_control);
    Make(WC_LISTBOXW, LBS_MULTIPLESEL | LBS_NOTIFY);
    AddAll(LB_ADDSTRING, {L"0", L"1", L"2", L"3"});
    SetFocus(m_control);
    // Plain clicks toggle: 2 on, 0 on, 2 off. The caret stays at 2, Down moves it to 3, and Space
    // turns 3 on, which leaves 0 and 3.
    ClickItem(2);
    ClickItem(0);
    ClickItem(2);
    Key(VK_DOWN);
    Key(VK_SPACE);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 3}));
    EXPECT_EQ(Send(LB_GETCARETINDEX), 3);
    EXPECT_EQ(Send(LB_SETSEL, TRUE, 9), LB_ERR);
}

TEST_F(ListBoxTest, OwnerDrawnVariableListMeasuresEachItemAndDrawsWhatChanged) {
    // Heights come out as 10, 15, 20, 25 and 30, so the tops are 0, 10, 25, 45 and 70, and item 2
    // spans 25 to 45.
    m_measure = [](MEASUREITEMSTRUCT& mis) { mis.itemHeight = 10 + 5 * mis.itemID; };
    Make(WC_LISTBOXW, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 60);
    Codes(WM_MEASUREITEM);
    AddAll(LB_ADDSTRING, {L"a", L"b", L"c", L"d", L"e"});
    EXPECT_EQ(Codes(WM_MEASUREITEM), (std::vector<UINT>{0, 1, 2, 3, 4}));
    RECT r{};
    Send(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 25);
    EXPECT_EQ(r.bottom, 45);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT, 3), 25);

    // Finishes any painting still due, so that the second update below is exactly one full pass.
    UpdateWindow(m_control);
    InvalidateRect(m_control, nullptr, TRUE);
    m_notes.clear();
    UpdateWindow(m_control);
    // Items 0..2 end at 45 and item 3 starts inside the 60 pixels: four are drawn whole.
    const std::vector<ListNote> paint{{WM_DRAWITEM, 0, ODA_DRAWENTIRE, 0},
                                      {WM_DRAWITEM, 1, ODA_DRAWENTIRE, 0},
                                      {WM_DRAWITEM, 2, ODA_DRAWENTIRE, 0},
                                      {WM_DRAWITEM, 3, ODA_DRAWENTIRE, 0}};
    EXPECT_EQ(m_notes, paint);
    m_notes.clear();
    Send(LB_SETCURSEL, 1);
    SetFocus(m_control);
    Send(LB_SETCURSEL, 0);
    // The first two entries come from selecting item 1 and then focusing the list. In the move to
    // item 0, the old item loses its selection while still showing the focus, the new one is
    // selected, and the focus is then redrawn on both. Nothing is pumped or updated in between, so
    // the list has to draw these changes at once.
    const std::vector<ListNote> changes{{WM_DRAWITEM, 1, ODA_SELECT, ODS_SELECTED},
                                        {WM_DRAWITEM, 1, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS},
                                        {WM_DRAWITEM, 1, ODA_SELECT, ODS_FOCUS},
                                        {WM_DRAWITEM, 0, ODA_SELECT, ODS_SELECTED},
                                        {WM_DRAWITEM, 1, ODA_FOCUS, 0U},
                                        {WM_DRAWITEM, 0, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}};
    std::vector<ListNote> drawn;
    std::copy_if(m_notes.begin(), m_notes.end(), std::back_inserter(drawn),
                 [](const ListNote& n) { return n.message == WM_DRAWITEM; });
    EXPECT_EQ(drawn, changes);
}

TEST_F(ListBoxTest, SortedOwnerDrawnListWithoutStringsAsksItsOwnerToCompareAndToForget) {
    // Compares instead of subtracting: the item data is unsigned, so a difference could not be
    // relied on for its sign.
    m_compare = [](const COMPAREITEMSTRUCT& cis) {
        return cis.itemData1 < cis.itemData2 ? -1 : cis.itemData1 > cis.itemData2 ? 1 : 0;
    };
    Make(WC_LISTBOXW, LBS_OWNERDRAWFIXED | LBS_SORT);
    // With a fixed height the owner is asked once, while the list is created, and not again for
    // each item.
    EXPECT_EQ(Codes(WM_MEASUREITEM), std::vector<UINT>{0});
    for (LPARAM data : {30, 10, 20}) {
        Send(LB_ADDSTRING, 0, data);
    }
    // How many comparisons are made depends on how the list looks for the place, so the test asks
    // just for some.
    EXPECT_FALSE(Codes(WM_COMPAREITEM).empty());
    EXPECT_EQ(Send(LB_GETITEMDATA, 0), 10);
    EXPECT_EQ(Send(LB_GETITEMDATA, 2), 30);
    // Without strings the value searched for is item data, and 20 is at index 1 among 10, 20, 30.
    EXPECT_EQ(Send(LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
    Send(LB_DELETESTRING, 1);
    // Destroying the list has to report the items still in it. With 20 gone, 10 is at 0 and 30 has
    // moved up to 1.
    DestroyWindow(m_control);
    std::vector<ListNote> deleted;
    std::copy_if(m_notes.begin(), m_notes.end(), std::back_inserter(deleted),
                 [](const ListNote& n) { return n.message == WM_DELETEITEM; });
    EXPECT_EQ(deleted, (std::vector<ListNote>{
                           {WM_DELETEITEM, 1, 20}, {WM_DELETEITEM, 0, 10}, {WM_DELETEITEM, 1, 30}}));
}

} // namespace
} // namespace controlstest
