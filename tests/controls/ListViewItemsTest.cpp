// Rows of the list view: what the parent hears and when, texts and their buffers, state and
// selection, sorting and finding.

#include "tests/controls/ListViewFixture.h"

#include <cwchar>

namespace controlstest {
namespace {

class ListViewItemsTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        MakeList();
        AddColumn(L"Name", 120);
        AddColumn(L"Path", 120);
    }
};

TEST_F(ListViewItemsTest, InsertingTellsTheParentAfterTheRowIsThere) {
    EXPECT_EQ(AddRow(L"a"), 0);
    EXPECT_EQ(AddRow(L"b"), 1);
    LVITEMW middle{};
    middle.mask = LVIF_TEXT;
    middle.iItem = 1;
    middle.pszText = const_cast<LPWSTR>(L"between");
    EXPECT_EQ(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&middle)), 1);
    middle.iItem = 99; // past the end appends
    EXPECT_EQ(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&middle)), 3);
    const std::vector<Note> notes = TakeNotes();
    ASSERT_EQ(notes.size(), 4u);
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].code, LVN_INSERTITEM);
        EXPECT_EQ(notes[i].countThen, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(notes[2].item, 1);
    EXPECT_EQ(Text(1), L"between");
    EXPECT_EQ(Text(2), L"b");
}

TEST_F(ListViewItemsTest, StateChangesComeWithOldAndNewStateAndCanBeRefused) {
    AddRow(L"a");
    AddRow(L"b");
    TakeNotes();
    SetState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    std::vector<Note> notes = TakeNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, LVN_ITEMCHANGING);
    EXPECT_EQ(notes[1].code, LVN_ITEMCHANGED);
    EXPECT_EQ(notes[1].item, 1);
    EXPECT_EQ(notes[1].oldState, 0u);
    EXPECT_EQ(notes[1].newState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(notes[1].changed, LVIF_STATE);

    // Focus moves: the old row loses it first.
    SetState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    notes = TakeNotes();
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[1].item, 1);
    EXPECT_EQ(notes[1].newState, LVIS_SELECTED);
    EXPECT_EQ(notes[3].item, 0);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0);

    OnNotify([](NMHDR* hdr) { return hdr->code == LVN_ITEMCHANGING ? TRUE : FALSE; });
    SetState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Send(LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0);
    EXPECT_EQ(TakeCodes(), std::vector<UINT>{LVN_ITEMCHANGING});
}

TEST_F(ListViewItemsTest, DeletingTellsTheParentWhileTheRowStillCounts) {
    AddRow(L"a", 10);
    AddRow(L"b", 11);
    TakeNotes();
    EXPECT_TRUE(Send(LVM_DELETEITEM, 0));
    const std::vector<Note> notes = TakeNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, LVN_DELETEITEM);
    EXPECT_EQ(notes[0].item, 0);
    EXPECT_EQ(notes[0].countThen, 2);
    EXPECT_EQ(Text(0), L"b");
    EXPECT_FALSE(Send(LVM_DELETEITEM, 5));
}

TEST_F(ListViewItemsTest, DeletingAllAsksOnceThenTellsEachRowUnlessTheParentDeclines) {
    struct Case {
        LRESULT answer;
        std::vector<UINT> codes;
    };
    const Case cases[] = {
        {FALSE, {LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM, LVN_DELETEITEM}},
        {TRUE, {LVN_DELETEALLITEMS}},
    };
    for (const Case& c : cases) {
        for (const wchar_t* text : {L"a", L"b", L"c"}) {
            AddRow(text);
        }
        SetState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        TakeNotes();
        OnNotify([&](NMHDR* hdr) { return hdr->code == LVN_DELETEALLITEMS ? c.answer : 0; });
        EXPECT_TRUE(Send(LVM_DELETEALLITEMS));
        const std::vector<Note> notes = TakeNotes();
        std::vector<UINT> codes;
        for (const Note& note : notes) {
            codes.push_back(note.code);
        }
        EXPECT_EQ(codes, c.codes);
        if (c.answer == FALSE) {
            // Last row first, each while it still counts.
            EXPECT_EQ(notes[1].item, 2);
            EXPECT_EQ(notes[1].countThen, 3);
            EXPECT_EQ(notes[3].item, 0);
            EXPECT_EQ(notes[3].countThen, 1);
        }
        EXPECT_EQ(Send(LVM_GETITEMCOUNT), 0);
        EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 0);
        EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);
        OnNotify(nullptr);
    }
}

TEST_F(ListViewItemsTest, GetItemTextFollowsTheBufferRules) {
    AddRow(L"Hello");
    SetText(0, 3, L"far"); // sub-items in between stay empty
    struct Case {
        int subItem;
        int size;
        int copied;
        const wchar_t* text; // what the buffer holds after, from "########"
    };
    const Case cases[] = {
        {0, 0, 0, L"########"}, {0, 1, 0, L""}, {0, 4, 3, L"Hel"}, {0, 6, 5, L"Hello"},
        {0, 50, 5, L"Hello"},   {1, 8, 0, L""}, {3, 8, 3, L"far"}, {9, 8, 0, L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[9] = L"########";
        LVITEMW item{};
        item.iSubItem = c.subItem;
        item.pszText = buffer;
        item.cchTextMax = c.size;
        EXPECT_EQ(Send(LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item)), c.copied)
            << c.subItem << "/" << c.size;
        EXPECT_STREQ(buffer, c.text) << c.subItem << "/" << c.size;
    }
    wchar_t buffer[8];
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = 0;
    item.pszText = buffer;
    item.cchTextMax = 3;
    ASSERT_TRUE(Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buffer, L"He");
}

TEST_F(ListViewItemsTest, CallbackTextsAndImagesComeFromTheParent) {
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    row.pszText = LPSTR_TEXTCALLBACKW;
    row.iImage = I_IMAGECALLBACK;
    row.lParam = 42;
    Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = LPSTR_TEXTCALLBACKW;
    Send(LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&sub));
    static const wchar_t kOwnText[] = L"kept by the parent";
    OnNotify([](NMHDR* hdr) {
        if (hdr->code == LVN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
            EXPECT_EQ(info->item.lParam, 42);
            if ((info->item.mask & LVIF_IMAGE) != 0) {
                info->item.iImage = 5;
            }
            if ((info->item.mask & LVIF_TEXT) != 0 && info->item.iSubItem == 0) {
                wcsncpy(info->item.pszText, L"asked", info->item.cchTextMax);
            } else if ((info->item.mask & LVIF_TEXT) != 0) {
                info->item.pszText = const_cast<LPWSTR>(kOwnText); // a text of its own
            }
        }
        return 0;
    });
    TakeNotes();
    EXPECT_EQ(Text(0, 0), L"asked");
    EXPECT_EQ(Text(0, 1), kOwnText);
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    ASSERT_TRUE(Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iImage, 5);
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{LVN_GETDISPINFOW, LVN_GETDISPINFOW, LVN_GETDISPINFOW}));

    item.mask = LVIF_TEXT | LVIF_NORECOMPUTE;
    ASSERT_TRUE(Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.pszText, LPSTR_TEXTCALLBACKW);
    EXPECT_TRUE(TakeCodes().empty());
}

TEST_F(ListViewItemsTest, SelectionQueriesAndSingleSelection) {
    for (int i = 0; i < 5; ++i) {
        AddRow(L"row");
    }
    SetState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 5);
    SetState(2, 0, LVIS_SELECTED);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, 1, LVNI_SELECTED), 3);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, 3, LVNI_SELECTED | LVNI_ABOVE), 1);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, 4, LVNI_SELECTED), -1);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, 1, LVNI_ALL), 2);
    EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 4);

    SetWindowLongW(m_list, GWL_STYLE, GetWindowLongW(m_list, GWL_STYLE) | LVS_SINGLESEL);
    SetState(-1, 0, LVIS_SELECTED);
    SetState(1, LVIS_SELECTED, LVIS_SELECTED);
    SetState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{3});
}

int ByData(LPARAM a, LPARAM b, LPARAM direction) {
    return static_cast<int>((a - b) * direction);
}

TEST_F(ListViewItemsTest, SortingOrdersByTheComparisonAndKeepsStateWithTheRows) {
    const std::pair<const wchar_t*, LPARAM> rows[] = {{L"c", 3}, {L"a", 1}, {L"d", 4}, {L"b", 2}};
    for (const auto& [text, data] : rows) {
        AddRow(text, data);
    }
    SetText(0, 1, L"third");
    SetState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Send(LVM_SETSELECTIONMARK, 0, 0);
    ASSERT_TRUE(Send(LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(&ByData)));
    EXPECT_EQ(Text(0) + Text(1) + Text(2) + Text(3), L"abcd");
    EXPECT_EQ(Text(2, 1), L"third");
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{2});
    EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    EXPECT_EQ(Send(LVM_GETSELECTIONMARK), 2);
    ASSERT_TRUE(Send(LVM_SORTITEMS, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&ByData)));
    EXPECT_EQ(Text(0) + Text(1) + Text(2) + Text(3), L"dcba");
}

TEST_F(ListViewItemsTest, FindingMatchesDataOrTextAfterTheStart) {
    const std::pair<const wchar_t*, LPARAM> rows[] = {
        {L"Readme.txt", 10}, {L"report.doc", 11}, {L"README", 12}, {L"notes", 13}};
    for (const auto& [text, data] : rows) {
        AddRow(text, data);
    }
    struct Case {
        UINT flags;
        const wchar_t* text;
        LPARAM data;
        int start;
        int found;
    };
    const Case cases[] = {
        {LVFI_PARAM, nullptr, 12, -1, 2},
        {LVFI_PARAM, nullptr, 99, -1, -1},
        {LVFI_STRING, L"readme", 0, -1, 2},            // whole text, any case
        {LVFI_STRING | LVFI_PARTIAL, L"re", 0, -1, 0}, // a prefix
        {LVFI_STRING | LVFI_PARTIAL, L"re", 0, 0, 1},  // after the start
        {LVFI_STRING | LVFI_PARTIAL, L"RE", 0, 2, -1}, // no wrap
        {LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, L"re", 0, 2, 0},
        {LVFI_STRING | LVFI_PARTIAL, L"txt", 0, -1, -1},
        {LVFI_STRING, L"", 0, -1, -1},
    };
    for (const Case& c : cases) {
        LVFINDINFOW find{};
        find.flags = c.flags;
        find.psz = c.text;
        find.lParam = c.data;
        EXPECT_EQ(Send(LVM_FINDITEMW, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(&find)), c.found)
            << c.flags << " " << (c.text != nullptr ? c.text : L"") << " from " << c.start;
    }
}

TEST_F(ListViewItemsTest, ColumnsKeepTheirSettings) {
    wchar_t text[32] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.pszText = text;
    column.cchTextMax = 32;
    ASSERT_TRUE(Send(LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(text, L"Path");
    EXPECT_EQ(column.cx, 120);
    EXPECT_EQ(column.iSubItem, 1);
    EXPECT_EQ(Send(LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(80, 0)), TRUE);
    EXPECT_EQ(Send(LVM_GETCOLUMNWIDTH, 1), 80);
    int order[2] = {1, 0};
    EXPECT_TRUE(Send(LVM_SETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(order)));
    int back[2] = {};
    EXPECT_TRUE(Send(LVM_GETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(back)));
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1], 0);

    AddRow(L"a fairly long name");
    Send(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(static_cast<WORD>(LVSCW_AUTOSIZE), 0));
    const auto textWidth =
        static_cast<int>(Send(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(L"a fairly long name")));
    EXPECT_GT(textWidth, 40);
    EXPECT_GE(Send(LVM_GETCOLUMNWIDTH, 0), textWidth);
    EXPECT_TRUE(Send(LVM_DELETECOLUMN, 0));
    EXPECT_EQ(ColumnCount(), 1);
}

} // namespace
} // namespace controlstest
