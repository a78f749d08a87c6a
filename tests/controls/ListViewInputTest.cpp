// Selection and focus by keys (through the input driver) and by mouse messages sent to the list.

#include "tests/controls/ListViewFixture.h"

#include "platform/kernel/Clock.h"

namespace controlstest {
namespace {

using platform::user::input::PressKey;
using platform::user::input::PumpUntilIdle;
using platform::user::input::ReleaseKey;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// Plays keys and mouse messages into a focused list and checks the selected rows, the focused row
// and what the parent was told. Keys go through the input driver and take effect once the queue is
// pumped, while mouse messages are sent straight to the list. Tests start with Make, which also
// throws away the notes from filling the list, so that what TakeNotes returns later belongs to the
// input. Selection, focus and the row a range extends from carry over from one input to the next,
// so the order of steps inside a test matters.
class ListViewInputTest : public ListViewFixture {
protected:
    // The two columns end at 300, which leaves a strip on the right that belongs to no row. Forty
    // rows are more than a page, as the paging test requires.
    void Make(DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS) {
        MakeList(style);
        AddColumn(L"Name", 150);
        AddColumn(L"Path", 150);
        for (int i = 0; i < 40; ++i) {
            AddRow(L"row " + std::to_wstring(i), 100 + i);
        }
        // The driver's keys go to the window with the focus, so this has to come before any key.
        // The pump and TakeNotes after it clear what the set-up itself caused.
        SetFocus(m_list);
        PumpUntilIdle();
        TakeNotes();
    }

    // Presses the key with the modifiers held down.
    static void Key(BYTE vk, std::initializer_list<BYTE> modifiers = {}) {
        for (BYTE m : modifiers) {
            PressKey(m);
        }
        TypeKey(vk);
        for (BYTE m : modifiers) {
            ReleaseKey(m);
        }
        PumpUntilIdle();
    }

    // Starting from -1 lets row 0 be found too. The result is -1 when no row has the focus.
    int Focused() const {
        return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    }

    // A point inside the row's cell of the column.
    POINT CellPoint(int row, int column = 0) const {
        RECT rect{};
        // The message takes the sub-item in top and the part in left, and replaces both with the
        // cell's rectangle.
        rect.top = column;
        rect.left = LVIR_LABEL;
        Send(LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + 10, (rect.top + rect.bottom) / 2};
    }

    void Click(POINT pt, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP,
               std::initializer_list<BYTE> modifiers = {}) {
        for (BYTE m : modifiers) {
            PressKey(m);
        }
        // Sent messages do not wait behind queued input. Without this pump the button could arrive
        // before the list's thread has seen the modifier go down, and the click would count as a
        // plain one.
        PumpUntilIdle();
        const LPARAM at = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
        // The key flags are 0 even with Ctrl or Shift held, so the list can learn of the modifiers
        // only from the keyboard state.
        Send(down, 0, at);
        Send(up, 0, at);
        for (BYTE m : modifiers) {
            ReleaseKey(m);
        }
        PumpUntilIdle();
    }
};

TEST_F(ListViewInputTest, KeysMoveTheFocusAndTheSelection) {
    Make();
    struct Step {
        BYTE vk;
        std::initializer_list<BYTE> modifiers;
        std::vector<int> selected;
        int focus;
    };
    // Each step starts from the state the one before it left. The plain Down to row 2 fixes the
    // range's fixed end there, so Shift+Down twice gives 2 to 4 and Shift+Up shrinks it to 2 and 3
    // again. Ctrl+Space turns the focused row on or off and leaves the others alone.
    const Step steps[] = {
        {VK_DOWN, {}, {0}, 0}, // nothing focused yet: the first row
        {VK_DOWN, {}, {1}, 1},
        {VK_DOWN, {}, {2}, 2},
        {VK_DOWN, {VK_SHIFT}, {2, 3}, 3},
        {VK_DOWN, {VK_SHIFT}, {2, 3, 4}, 4},
        {VK_UP, {VK_SHIFT}, {2, 3}, 3},
        {VK_DOWN, {VK_CONTROL}, {2, 3}, 4}, // Ctrl moves only the focus
        {VK_DOWN, {VK_CONTROL}, {2, 3}, 5},
        {VK_SPACE, {VK_CONTROL}, {2, 3, 5}, 5},
        {VK_UP, {VK_CONTROL}, {2, 3, 5}, 4},
        {VK_UP, {VK_CONTROL}, {2, 3, 5}, 3},
        {VK_SPACE, {VK_CONTROL}, {2, 5}, 3},
        {VK_END, {}, {39}, 39},
        {VK_HOME, {VK_SHIFT}, {}, 0}, // checked below: 0..39
        {VK_HOME, {}, {0}, 0},
    };
    int index = 0;
    for (const Step& step : steps) {
        Key(step.vk, step.modifiers);
        // Step 13 is Shift+Home after End: the range runs from 39 back to 0, so all forty rows are
        // counted instead of listed.
        if (index == 13) {
            EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 40);
        } else {
            EXPECT_EQ(RowsWith(LVIS_SELECTED), step.selected) << "step " << index;
        }
        EXPECT_EQ(Focused(), step.focus) << "step " << index;
        ++index;
    }
}

TEST_F(ListViewInputTest, TypingTheStartOfANameSelectsTheRow) {
    using platform::kernel::Clock;
    // With the clock set by hand, no time passes between the letters of one step, so they form one
    // word however slow the machine is.
    Clock::SetManual(1'000'000);
    MakeList();
    AddColumn(L"Name", 150);
    for (const wchar_t* name : {L"alpha", L"Beta", L"bravo", L"bridge", L"\x0416\x0443\x043A"}) {
        AddRow(name);
    }
    SetFocus(m_list);
    PumpUntilIdle();
    struct Step {
        const wchar_t* typed;
        int focus;
    };
    const Step steps[] = {
        {L"b", 1},      // the first row that starts so, in either case
        {L"b", 2},      // the same letter again steps on
        {L"bri", 3},    // after a pause, a word
        {L"\x0436", 4}, // any script, its case folded
        {L"b", 1},      // from the last row round to the first
        {L"x", 1},      // nothing starts so: nothing moves
    };
    int index = 0;
    for (const Step& step : steps) {
        // Enough time for the list to forget the letters typed before, so each step begins a new
        // search from the focused row.
        Clock::Advance(2000);
        TypeText(step.typed);
        PumpUntilIdle();
        EXPECT_EQ(Focused(), step.focus) << "step " << index;
        EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{step.focus}) << "step " << index;
        ++index;
    }
    // The clock is shared beyond this test and has to run by itself again. The checks above are
    // all EXPECT, so a failing one does not skip this line.
    Clock::SetAutomatic();
}

TEST_F(ListViewInputTest, EveryKeyGoesToTheParentFirst) {
    Make();
    OnNotify([this](NMHDR* hdr) {
        if (hdr->code == LVN_KEYDOWN) {
            // Nothing has moved yet when the parent hears of the key.
            EXPECT_EQ(Focused(), -1);
            EXPECT_EQ(reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey, VK_DOWN);
        }
        return 0;
    });
    Key(VK_DOWN);
    const std::vector<UINT> codes = TakeCodes();
    ASSERT_FALSE(codes.empty());
    // Only the first code is checked, because the move itself adds state changes after it.
    EXPECT_EQ(codes.front(), LVN_KEYDOWN);
    // The handler insists on VK_DOWN and on no focused row, both untrue from here on, so it has to
    // go before the next key.
    OnNotify(nullptr);
    // Every row's text starts with "row", so X finds nothing and the key itself is all the parent
    // hears.
    Key('X');
    EXPECT_EQ(TakeCodes(), std::vector<UINT>{LVN_KEYDOWN});
}

TEST_F(ListViewInputTest, PageKeysGoToThePageEdgeThenAPageOnAndScroll) {
    Make();
    const auto perPage = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
    ASSERT_GT(perPage, 3);
    ASSERT_LT(perPage, 40);
    Key(VK_DOWN);
    Key(VK_NEXT);
    // With 8 rows to a page, the first Page Down goes from row 0 to row 7, the last one in view,
    // without scrolling.
    EXPECT_EQ(Focused(), perPage - 1);
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 0);
    Key(VK_NEXT);
    // From the edge it moves on by one row less than a page: 7 + 7 = 14, with row 7 now at the
    // top. Page Up then goes to that top row.
    EXPECT_EQ(Focused(), 2 * perPage - 2);
    EXPECT_EQ(Send(LVM_GETTOPINDEX), perPage - 1);
    Key(VK_PRIOR);
    EXPECT_EQ(Focused(), perPage - 1);
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{perPage - 1});
}

TEST_F(ListViewInputTest, SingleSelectionIgnoresShiftAndCtrl) {
    Make(LVS_REPORT | LVS_SINGLESEL);
    Key(VK_DOWN);
    // Shift and Ctrl do not change how the key acts here: the selection moves along with the focus
    // as if the key were pressed alone.
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{1});
    Key(VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{2});
}

TEST_F(ListViewInputTest, ClicksSelectToggleAndExtend) {
    Make();
    Click(CellPoint(1));
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{1});
    Click(CellPoint(3), WM_LBUTTONDOWN, WM_LBUTTONUP, {VK_CONTROL});
    EXPECT_EQ(RowsWith(LVIS_SELECTED), (std::vector<int>{1, 3}));
    // The Ctrl click left the range's fixed end at row 3, so Shift selects 3 to 5 and drops row 1,
    // which lies outside.
    Click(CellPoint(5), WM_LBUTTONDOWN, WM_LBUTTONUP, {VK_SHIFT});
    EXPECT_EQ(RowsWith(LVIS_SELECTED), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(Focused(), 5);
    Click(CellPoint(4), WM_LBUTTONDOWN, WM_LBUTTONUP, {VK_CONTROL});
    EXPECT_EQ(RowsWith(LVIS_SELECTED), (std::vector<int>{3, 5}));
    // A plain click on a selected row keeps the others until the button comes up.
    const POINT five = CellPoint(5);
    // Press and release are sent apart, since Click would run both before the selection could be
    // looked at.
    Send(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(five.x), static_cast<WORD>(five.y)));
    EXPECT_EQ(RowsWith(LVIS_SELECTED), (std::vector<int>{3, 5}));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(five.x), static_cast<WORD>(five.y)));
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{5});
    // Right of the columns is no row: the click clears the selection.
    Click(POINT{350, CellPoint(0).y});
    EXPECT_TRUE(RowsWith(LVIS_SELECTED).empty());
}

TEST_F(ListViewInputTest, ClicksTellTheParentWhereTheyLanded) {
    Make();
    TakeNotes();
    Click(CellPoint(2, 1), WM_LBUTTONDOWN, WM_LBUTTONUP); // column 1 without full-row select: no row
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    Click(CellPoint(2, 1), WM_LBUTTONDOWN, WM_LBUTTONUP);
    Click(CellPoint(3), WM_LBUTTONDBLCLK, WM_LBUTTONUP);
    Click(CellPoint(4), WM_RBUTTONDOWN, WM_RBUTTONUP);
    std::vector<Note> clicks;
    for (const Note& note : TakeNotes()) {
        // Presses also bring state changes and perhaps drawing notes, which would upset the fixed
        // indices below.
        if (note.code == NM_CLICK || note.code == NM_DBLCLK || note.code == NM_RCLICK) {
            clicks.push_back(note);
        }
    }
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[0].code, NM_CLICK);
    EXPECT_EQ(clicks[0].item, -1);
    EXPECT_EQ(clicks[1].code, NM_CLICK);
    EXPECT_EQ(clicks[1].item, 2);
    EXPECT_EQ(clicks[1].subItem, 1);
    EXPECT_EQ(clicks[2].code, NM_DBLCLK);
    EXPECT_EQ(clicks[2].item, 3);
    EXPECT_EQ(clicks[3].code, NM_RCLICK);
    EXPECT_EQ(clicks[3].item, 4);
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{4});
}

TEST_F(ListViewInputTest, APressThatMovesFarEnoughStartsADrag) {
    Make();
    const POINT at = CellPoint(2);
    Send(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(at.x + 1), static_cast<WORD>(at.y)));
    // One pixel is still within the allowed wobble. The state changes come from the press
    // selecting the row and are left out, and taking the codes also empties the record for the
    // check after the drag.
    EXPECT_EQ(TakeCodes({NM_CUSTOMDRAW, LVN_ITEMCHANGING, LVN_ITEMCHANGED}), std::vector<UINT>{});
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(at.x + 20), static_cast<WORD>(at.y)));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(at.x + 20), static_cast<WORD>(at.y)));
    const std::vector<Note> notes = TakeNotes();
    ASSERT_EQ(notes.size(), 1u); // the drag, and no click after it
    EXPECT_EQ(notes[0].code, LVN_BEGINDRAG);
    EXPECT_EQ(notes[0].item, 2);
}

TEST_F(ListViewInputTest, AHeaderClickIsAColumnClick) {
    Make();
    const HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
    RECT second{};
    SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // The point is in the header's own coordinates, and the messages go to the header window, not
    // to the list.
    const LPARAM at = MAKELPARAM(static_cast<WORD>((second.left + second.right) / 2), 5);
    SendMessageW(header, WM_LBUTTONDOWN, 0, at);
    SendMessageW(header, WM_LBUTTONUP, 0, at);
    const std::vector<Note> notes = TakeNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, HDN_ITEMCLICKW); // the header's own word reaches the parent too
    EXPECT_EQ(notes[1].code, LVN_COLUMNCLICK);
    EXPECT_EQ(notes[1].item, -1);
    EXPECT_EQ(notes[1].subItem, 1);
}

} // namespace
} // namespace controlstest
