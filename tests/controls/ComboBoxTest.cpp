// The combo box: items through the combo, the notifications of dropping, choosing and cancelling
// by keys and by mouse in their order, the dropped list's place, owner drawing of the selection
// field, and the edit of the drop-down and simple kinds.

#include "platform/controls/ComboBox.h"
#include "tests/controls/ListBoxFixture.h"

namespace controlstest {
namespace {

using platform::user::input::Click;
using platform::user::input::MoveMouse;
using platform::user::input::PumpUntilIdle;

class ComboBoxTest : public ListBoxFixture {
protected:
    // An owner-drawn combo without CBS_HASSTRINGS keeps the item value itself instead of text, so
    // it is left empty for the test to fill. The height of 120 takes in the list, not just the
    // field.
    void MakeCombo(DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL, int y = 10) {
        Make(WC_COMBOBOXW, style, 120, 10, y);
        if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0 || (style & CBS_HASSTRINGS) != 0) {
            AddAll(CB_ADDSTRING, {L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon"});
        }
    }
    HWND DroppedList() const {
        // The size must be filled in before the call, which checks it.
        COMBOBOXINFO info{sizeof(COMBOBOXINFO), {}, {}, 0, nullptr, nullptr, nullptr};
        EXPECT_TRUE(GetComboBoxInfo(m_control, &info));
        return info.hwndList;
    }
    RECT WindowRect(HWND hwnd) const {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    POINT ListItemPoint(int index) const {
        // The item's rectangle comes in the list's client coordinates and is turned into a screen
        // point for the mouse. The item has to be scrolled into view for the point to hit it.
        RECT r{};
        SendMessageW(DroppedList(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return Screen(DroppedList(), {r.left + 5, (r.top + r.bottom) / 2});
    }
    void ClickScreen(POINT pt) {
        Click(pt);
        // Lets the click be handled before the caller looks at notifications or state.
        PumpUntilIdle();
    }
};

// The cases by numbers, in a work area 600 high: 121 + 80 = 201 fits below; 571 + 80 = 651 does
// not, so the list ends at the field's top, 550 - 80 = 470. A height of 400 fits nowhere: with 329
// below and 250 above it is cut to 329, with 279 below and 300 above it is cut to 300. In the last
// case 750 + 120 = 870 passes the right edge, so the left moves to 800 - 120 = 680.
TEST(DroppedListRectTest, DropsBelowUnlessOnlyAboveHasRoomAndStaysInsideTheWorkArea) {
    const RECT work{0, 0, 800, 600};
    struct Case {
        RECT field;
        int width;
        int height;
        RECT expected;
    } cases[] = {
        {{10, 100, 110, 121}, 100, 80, {10, 121, 110, 201}},   // room below
        {{10, 550, 110, 571}, 100, 80, {10, 470, 110, 550}},   // near the bottom: above
        {{10, 250, 110, 271}, 100, 400, {10, 271, 110, 600}},  // room nowhere: below is roomier, cut
        {{10, 300, 110, 321}, 100, 400, {10, 0, 110, 300}},    // room nowhere: above is roomier, cut
        {{750, 100, 790, 121}, 120, 50, {680, 121, 800, 171}}, // pulled in from the right edge
    };
    for (const Case& c : cases) {
        const RECT r = platform::controls::DroppedListRect(c.field, c.width, c.height, work);
        EXPECT_TRUE(EqualRect(&r, &c.expected)) << "field top " << c.field.top << " got " << r.left << ","
                                                << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(ComboBoxTest, ItemsFindAndTextGoThroughTheListAndTheFieldKeepsItsHeight) {
    // Sorted, the items stand as Alpha, Beta, Delta, Epsilon, Gamma, so the prefix "ep" is found
    // at 3.
    MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    EXPECT_EQ(Send(CB_GETCOUNT), 5);
    EXPECT_EQ(SendText(CB_FINDSTRING, static_cast<WPARAM>(-1), L"ep"), 3);
    // The search begins after item 3 and wraps round to reach Alpha at 0. Case does not matter,
    // but the exact form needs the whole text, so "alp" fails below.
    EXPECT_EQ(SendText(CB_FINDSTRINGEXACT, 3, L"alpha"), 0);
    EXPECT_EQ(SendText(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), L"alp"), CB_ERR);
    // Inserting at an index passes over the sort order: Zeta stays at 1.
    EXPECT_EQ(SendText(CB_INSERTSTRING, 1, L"Zeta"), 1);
    EXPECT_EQ(Send(CB_SETITEMDATA, 1, 77), CB_OKAY);
    EXPECT_EQ(SendText(CB_SELECTSTRING, static_cast<WPARAM>(-1), L"zE"), 1);
    EXPECT_EQ(Send(CB_GETITEMDATA, 1), 77);
    wchar_t text[16] = {};
    EXPECT_EQ(Send(WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, L"Zeta");
    // There are six items, so 9 is out of range. The call fails and also clears the selection,
    // which is why the next line reads -1.
    EXPECT_EQ(Send(CB_SETCURSEL, 9), CB_ERR);
    EXPECT_EQ(Send(CB_GETCURSEL), -1);
    // A drop-down list has no edit, so there is no edit selection to report.
    EXPECT_EQ(Send(CB_GETEDITSEL), CB_ERR);
    const RECT r = WindowRect(m_control);
    // The window is as high as the field and six pixels more, whatever height it was created with.
    EXPECT_EQ(r.bottom - r.top, Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) + 6);
    EXPECT_TRUE(Codes().empty()); // nothing a program does is news to the parent
}

TEST_F(ComboBoxTest, KeysDropChooseAndCancelWithTheNotificationsInOrder) {
    MakeCombo();
    Send(CB_SETCURSEL, 0);
    SetFocus(m_control);
    PumpUntilIdle();
    EXPECT_EQ(Codes(), std::vector<UINT>{CBN_SETFOCUS});

    // One key with the modifiers held around it, then the notifications it causes and the state it
    // leaves. Each list holds just the codes that have come since the previous reading. A closed
    // combo changes its selection at once; Escape closes the list with CBN_SELENDCANCEL yet leaves
    // the selection at 4, where End put it, and F4 on an open list accepts.
    struct Step {
        BYTE vk;
        std::initializer_list<BYTE> modifiers;
        std::vector<UINT> codes;
        int sel;
        bool dropped;
    } steps[] = {
        {VK_DOWN, {}, {CBN_SELCHANGE}, 1, false},
        {VK_F4, {}, {CBN_DROPDOWN}, 1, true},
        {VK_DOWN, {}, {CBN_SELCHANGE}, 2, true},
        {VK_RETURN, {}, {CBN_SELENDOK, CBN_CLOSEUP}, 2, false},
        {VK_DOWN, {VK_MENU}, {CBN_DROPDOWN}, 2, true},
        {VK_END, {}, {CBN_SELCHANGE}, 4, true},
        {VK_ESCAPE, {}, {CBN_SELENDCANCEL, CBN_CLOSEUP}, 4, false},
        {VK_F4, {}, {CBN_DROPDOWN}, 4, true},
        {VK_F4, {}, {CBN_SELENDOK, CBN_CLOSEUP}, 4, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        Key(steps[i].vk, steps[i].modifiers);
        EXPECT_EQ(Codes(), steps[i].codes) << "step " << i;
        EXPECT_EQ(Send(CB_GETCURSEL), steps[i].sel) << "step " << i;
        EXPECT_EQ(Send(CB_GETDROPPEDSTATE), steps[i].dropped ? TRUE : FALSE) << "step " << i;
        EXPECT_EQ(IsWindowVisible(DroppedList()) != 0, steps[i].dropped) << "step " << i;
    }
    // The items are unsorted here, so the letter finds Gamma at 2.
    SendMessageW(m_control, WM_CHAR, L'g', 0);
    EXPECT_EQ(Send(CB_GETCURSEL), 2);
    EXPECT_EQ(Codes(), std::vector<UINT>{CBN_SELCHANGE});
    EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ComboBoxTest, MouseDropsBelowChoosesAnItemAndAClickOutsideCancels) {
    MakeCombo();
    const RECT field = WindowRect(m_control);
    ClickScreen({field.left + 20, (field.top + field.bottom) / 2});
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN}));
    const RECT list = WindowRect(DroppedList());
    EXPECT_EQ(list.top, field.bottom);
    EXPECT_EQ(list.left, field.left);
    // The list holds the capture while it is open, so a click anywhere reaches it; that is how a
    // click outside can cancel.
    EXPECT_EQ(GetCapture(), DroppedList());
    EXPECT_NE(GetWindowLongPtrW(DroppedList(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    // Moving over an item sends nothing: the codes below have a single CBN_SELCHANGE, from the
    // click on item 3.
    MoveMouse(ListItemPoint(1));
    PumpUntilIdle();
    ClickScreen(ListItemPoint(3));
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(Send(CB_GETCURSEL), 3);
    EXPECT_EQ(GetCapture(), nullptr);

    ClickScreen({field.left + 20, (field.top + field.bottom) / 2});
    // The pointer passes over item 0 before the click outside, to show that pointing alone does
    // not change the selection, which stays at 3.
    MoveMouse(ListItemPoint(0));
    PumpUntilIdle();
    ClickScreen({250, 150}); // on the parent, away from the list
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(Send(CB_GETCURSEL), 3);
    EXPECT_FALSE(IsWindowVisible(DroppedList()));
}

TEST_F(ComboBoxTest, ListDropsAboveWhenTheWorkAreaEndsBelowTheField) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Puts the parent in the last 60 pixels of the work area. The combo starts 10 pixels down in
    // it, so fewer than 50 are left below the field.
    SetWindowPos(m_parent, nullptr, 0, work.bottom - 60, 300, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    MakeCombo();
    Send(CB_SHOWDROPDOWN, TRUE);
    const RECT field = WindowRect(m_control);
    const RECT list = WindowRect(DroppedList());
    EXPECT_EQ(list.bottom, field.top);
    // Taller than two items: the list was not cut to the little room there is below.
    EXPECT_GT(list.bottom - list.top, 2 * Send(CB_GETITEMHEIGHT, 0));
    RECT reported{};
    Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&reported));
    EXPECT_TRUE(EqualRect(&reported, &list));
    Send(CB_SHOWDROPDOWN, FALSE);
    // Unlike a selection set by message, dropping and closing by message are told to the parent,
    // and closing this way counts as a cancel.
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, OwnerDrawnComboMeasuresTheFieldAndItsItemsAndDrawsTheFieldAsTheEdit) {
    // Set before the combo is made, because the measuring requests come during its creation. An
    // itemID of -1 stands for the selection field, any other for the items of the list.
    m_measure = [](MEASUREITEMSTRUCT& mis) {
        EXPECT_EQ(mis.CtlType, ODT_COMBOBOX);
        mis.itemHeight = mis.itemID == static_cast<UINT>(-1) ? 24 : 18;
    };
    MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    EXPECT_EQ(Codes(WM_MEASUREITEM), (std::vector<UINT>{0, static_cast<UINT>(-1)}));
    EXPECT_EQ(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 24);
    EXPECT_EQ(Send(CB_GETITEMHEIGHT, 0), 18);
    // With no strings kept, 500 and 600 are stored as the items' values and not read as text.
    Send(CB_ADDSTRING, 0, 500);
    Send(CB_ADDSTRING, 0, 600);
    Send(CB_SETCURSEL, 1);
    // Drops what creation and filling sent, so that the painting below is all that is compared.
    m_notes.clear();
    UpdateWindow(m_control);
    // One request for the whole of item 1, marked as the field. The state has no selected or focus
    // bit, as the combo does not have the focus.
    EXPECT_EQ(m_notes, (std::vector<ListNote>{{WM_DRAWITEM, 1, ODA_DRAWENTIRE, ODS_COMBOBOXEDIT}}));
}

TEST_F(ComboBoxTest, TheDropDownKindsEditShowsChoicesAndTellsWhatIsTyped) {
    MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL);
    COMBOBOXINFO info{sizeof(COMBOBOXINFO), {}, {}, 0, nullptr, nullptr, nullptr};
    ASSERT_TRUE(GetComboBoxInfo(m_control, &info));
    // For the kinds with an edit, hwndItem is the edit's window.
    HWND edit = info.hwndItem;
    ASSERT_NE(edit, nullptr);
    const auto text = [this] {
        wchar_t buffer[32] = {};
        Send(WM_GETTEXT, 32, reinterpret_cast<LPARAM>(buffer));
        return std::wstring(buffer);
    };

    EXPECT_EQ(Send(CB_SETCURSEL, 2), 2);
    EXPECT_EQ(text(), L"Gamma") << "the edit shows the selection";
    EXPECT_TRUE(SendText(WM_SETTEXT, 0, L"free text"));
    EXPECT_EQ(text(), L"free text");
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 9);
    EXPECT_TRUE(Codes().empty()) << "what a program sets is no news";

    SetFocus(m_control);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), edit) << "the edit takes the combo box's focus";
    EXPECT_EQ(Codes(), std::vector<UINT>{CBN_SETFOCUS});
    DWORD start = 0;
    DWORD end = 0;
    Send(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The nine characters of "free text" are selected, so the letters typed next replace them.
    EXPECT_EQ(end - start, 9u) << "all of it selected on the way in";

    platform::user::input::TypeText(L"de");
    PumpUntilIdle();
    EXPECT_EQ(text(), L"de");
    // One pair for each letter: the update before the new text is shown, the change after.
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(Send(CB_GETCURSEL), -1) << "no item is called that";

    Key(VK_F4);
    EXPECT_EQ(Codes(), std::vector<UINT>{CBN_DROPDOWN});
    // The text is now "del", with which Delta, item 3, begins.
    platform::user::input::TypeText(L"l");
    PumpUntilIdle();
    EXPECT_EQ(Send(CB_GETCURSEL), 3) << "the open list shows the first item the text begins";
    // Throws away what the typing sent, so that the next comparison starts at the Down key.
    Codes();
    Key(VK_DOWN);
    EXPECT_EQ(text(), L"Epsilon");
    Key(VK_RETURN);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));

    Send(CB_LIMITTEXT, 3);
    // The low word is the start and the high word the end, where -1 means the end of the text.
    // With everything selected the typing replaces it, and the limit of 3 keeps "abc" out of six
    // letters.
    Send(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    platform::user::input::TypeText(L"abcdef");
    PumpUntilIdle();
    EXPECT_EQ(text(), L"abc");
    SetFocus(m_parent);
    PumpUntilIdle();
    const std::vector<UINT> codes = Codes();
    ASSERT_FALSE(codes.empty());
    // The typing has left codes of its own in the list, so just the last one is checked.
    EXPECT_EQ(codes.back(), static_cast<UINT>(CBN_KILLFOCUS));
}

TEST_F(ComboBoxTest, TheSimpleKindKeepsItsListInSightBelowTheEdit) {
    MakeCombo(CBS_SIMPLE);
    COMBOBOXINFO info{sizeof(COMBOBOXINFO), {}, {}, 0, nullptr, nullptr, nullptr};
    ASSERT_TRUE(GetComboBoxInfo(m_control, &info));
    ASSERT_NE(info.hwndItem, nullptr);
    EXPECT_TRUE(IsWindowVisible(info.hwndList));
    // The list is a child inside the combo, not a window popping up over it.
    EXPECT_EQ(GetParent(info.hwndList), m_control);
    const RECT whole = WindowRect(m_control);
    EXPECT_EQ(whole.bottom - whole.top, 120) << "the list fills the height given";
    // The message is accepted but changes nothing: a list that is always in sight does not count
    // as dropped.
    EXPECT_TRUE(Send(CB_SHOWDROPDOWN, TRUE));
    EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));

    RECT item{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    ClickScreen(Screen(info.hwndList, {item.left + 5, (item.top + item.bottom) / 2}));
    EXPECT_EQ(Send(CB_GETCURSEL), 1);
    EXPECT_EQ(GetFocus(), info.hwndItem) << "the edit keeps the focus";
    wchar_t text[16] = {};
    Send(WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Beta");
    const std::vector<UINT> codes = Codes();
    // Looks for the selection change anywhere among the codes, without fixing the order of the
    // focus notifications around it.
    EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<UINT>(CBN_SELCHANGE)), codes.end());
    // The focus is in the edit, and the arrow still moves the list's selection, from 1 to 2.
    Key(VK_DOWN);
    EXPECT_EQ(Send(CB_GETCURSEL), 2);
}

} // namespace
} // namespace controlstest
