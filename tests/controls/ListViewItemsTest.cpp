// Rows of the list view: what the parent hears and when, texts and their buffers, state and
// selection, sorting and finding.

#include "tests/controls/ListViewFixture.h"

#include "platform/controls/ListViewBatch.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace controlstest {
namespace {

using RowTexts = std::vector<std::wstring>;

// Fills a two-column list singly or in batches and checks its contents, its notifications and its
// answers to queries. InsertRows packs rows for the batch message, and AllTexts and AllData read
// the table back for comparison with a model kept in the test. Item data serves as a row's
// identity: it shows where a row went after inserts, deletes and sorts. Tests that look at
// notifications call TakeNotes first, to drop those of their own preparation.
class ListViewItemsTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        MakeList();
        AddColumn(L"Name", 120);
        AddColumn(L"Path", 120);
    }

    // The rows at `at` in one message, each with its texts, item data counted from `firstData` and
    // image 7 less than its data; the index of the first, or -1.
    LRESULT InsertRows(int at, const std::vector<RowTexts>& rows, LPARAM firstData) {
        std::wstring texts;
        std::vector<LPARAM> data;
        std::vector<int> images;
        for (const RowTexts& row : rows) {
            for (const std::wstring& text : row) {
                // The texts lie end to end, row by row, each with its own terminator: "a" and
                // "/a/" become a, 0, /a/, 0. An empty text is a lone terminator and still takes
                // its place, so later texts stay in step.
                texts += text;
                texts += L'\0';
            }
            // The size is read before the push, so the first row gets firstData itself. Starting
            // at 200, the third row has data 202 and image 195.
            data.push_back(firstData + static_cast<LPARAM>(data.size()));
            images.push_back(static_cast<int>(data.back()) - 7);
        }
        LVROWSW batch{};
        batch.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
        batch.iItem = at;
        batch.cRows = static_cast<int>(rows.size());
        // The first row sets the number of texts for all, so every row passed in has to have
        // equally many. An empty batch gives 0 and never touches front().
        batch.cSubItems = rows.empty() ? 0 : static_cast<int>(rows.front().size());
        // The batch only points into the local string and vectors. They must stay unchanged until
        // Send has returned.
        batch.pszTexts = texts.c_str();
        batch.piImages = images.data();
        batch.plParams = data.data();
        return Send(LVM_INSERTROWSW, 0, reinterpret_cast<LPARAM>(&batch));
    }
    // Every row's texts of the first `subItems` sub-items, top to bottom.
    std::vector<RowTexts> AllTexts(int subItems) const {
        std::vector<RowTexts> rows;
        for (int row = 0; row < Send(LVM_GETITEMCOUNT); ++row) {
            rows.emplace_back();
            for (int subItem = 0; subItem < subItems; ++subItem) {
                rows.back().push_back(Text(row, subItem));
            }
        }
        return rows;
    }
    std::vector<LPARAM> AllData() const {
        std::vector<LPARAM> data;
        for (int row = 0; row < Send(LVM_GETITEMCOUNT); ++row) {
            LVITEMW item{};
            item.mask = LVIF_PARAM;
            item.iItem = row;
            Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            data.push_back(item.lParam);
        }
        return data;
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
    // There are three rows by now, so index 99 turns into 3, and the return value tells the real
    // place.
    middle.iItem = 99; // past the end appends
    EXPECT_EQ(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&middle)), 3);
    const std::vector<Note> notes = TakeNotes();
    ASSERT_EQ(notes.size(), 4u);
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].code, LVN_INSERTITEM);
        // The count seen while each note arrived already includes the new row: 1 for the first, 4
        // for the last.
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
    // Two state bits set in one message make one pair of notes, not a pair for each bit.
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
    // Two rows change, so there are two pairs: notes 0 and 1 for row 1, notes 2 and 3 for row 0.
    // Row 1 loses only the focus and keeps its selection.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[1].item, 1);
    EXPECT_EQ(notes[1].newState, LVIS_SELECTED);
    EXPECT_EQ(notes[3].item, 0);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0);

    // TRUE in answer to LVN_ITEMCHANGING refuses the change, so neither the state nor an
    // LVN_ITEMCHANGED follows.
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
    // Both rows still count while the parent hears of the deletion, so it can still read the row
    // that is about to go.
    EXPECT_EQ(notes[0].countThen, 2);
    EXPECT_EQ(Text(0), L"b");
    EXPECT_FALSE(Send(LVM_DELETEITEM, 5));
}

TEST_F(ListViewItemsTest, DeletingAllAsksOnceThenTellsEachRowUnlessTheParentDeclines) {
    struct Case {
        // TRUE means the parent does not want a note for each row. The rows go either way.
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
        // The handler holds a reference to this round's case, so it is taken off again before the
        // round ends.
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
        // Selection and focus have to be gone even when no row was announced, or they would point
        // at rows of the next round.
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
    // The size counts the terminator and the result does not: size 4 gives "Hel" and 3, size 1
    // only the terminator. Size 0 leaves the buffer untouched. Sub-items without a text, even 9
    // where there is no such column, give an empty string. The case that says 50 depends on a
    // short row text, since the buffer holds nine characters.
    const Case cases[] = {
        {0, 0, 0, L"########"}, {0, 1, 0, L""}, {0, 4, 3, L"Hel"}, {0, 6, 5, L"Hello"},
        {0, 50, 5, L"Hello"},   {1, 8, 0, L""}, {3, 8, 3, L"far"}, {9, 8, 0, L""},
    };
    for (const Case& c : cases) {
        // A fresh pattern for each case shows whether the list wrote anything at all.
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
    // LVM_GETITEMW cuts by the same rule, two characters and the terminator, but answers TRUE
    // instead of a length.
    item.cchTextMax = 3;
    ASSERT_TRUE(Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buffer, L"He");
}

TEST_F(ListViewItemsTest, CallbackTextsAndImagesComeFromTheParent) {
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    // This marker stands in place of a text and I_IMAGECALLBACK in place of an image: the list
    // asks the parent each time it needs them.
    row.pszText = LPSTR_TEXTCALLBACKW;
    row.iImage = I_IMAGECALLBACK;
    row.lParam = 42;
    Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = LPSTR_TEXTCALLBACKW;
    Send(LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&sub));
    // Static, so that the handler can use it without a capture and the pointer it hands back stays
    // good after it returns.
    static const wchar_t kOwnText[] = L"kept by the parent";
    OnNotify([](NMHDR* hdr) {
        if (hdr->code == LVN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
            // The parent gets the row's item data with the question, so it can find its own record
            // without asking the list.
            EXPECT_EQ(info->item.lParam, 42);
            if ((info->item.mask & LVIF_IMAGE) != 0) {
                info->item.iImage = 5;
            }
            if ((info->item.mask & LVIF_TEXT) != 0 && info->item.iSubItem == 0) {
                // Sub-item 0 is answered by filling the list's buffer, within the size it gives.
                // The other branch swaps the pointer instead, and the list has to follow either.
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
    // Three reads cause three questions, so the list does not keep an earlier answer.
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{LVN_GETDISPINFOW, LVN_GETDISPINFOW, LVN_GETDISPINFOW}));

    // With LVIF_NORECOMPUTE the list returns the marker itself and leaves the parent alone.
    item.mask = LVIF_TEXT | LVIF_NORECOMPUTE;
    ASSERT_TRUE(Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.pszText, LPSTR_TEXTCALLBACKW);
    EXPECT_TRUE(TakeCodes().empty());
}

TEST_F(ListViewItemsTest, SelectionQueriesAndSingleSelection) {
    for (int i = 0; i < 5; ++i) {
        AddRow(L"row");
    }
    // Index -1 applies the change to every row.
    SetState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 5);
    // The mask names the bits to change and the state gives their values, so 0 under LVIS_SELECTED
    // deselects row 2.
    SetState(2, 0, LVIS_SELECTED);
    // The search begins after the given row: from 1 it passes the deselected row 2 and finds 3.
    // With LVNI_ABOVE it runs upwards from 3 and finds 1.
    EXPECT_EQ(Send(LVM_GETNEXTITEM, 1, LVNI_SELECTED), 3);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, 3, LVNI_SELECTED | LVNI_ABOVE), 1);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, 4, LVNI_SELECTED), -1);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, 1, LVNI_ALL), 2);
    EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 4);

    SetWindowLongW(m_list, GWL_STYLE, GetWindowLongW(m_list, GWL_STYLE) | LVS_SINGLESEL);
    // Four rows are still selected from before the style was set, so they are cleared first. After
    // that, selecting row 3 has to take the selection from row 1.
    SetState(-1, 0, LVIS_SELECTED);
    SetState(1, LVIS_SELECTED, LVIS_SELECTED);
    SetState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{3});
}

// The list passes the two rows' item data, not their indices, and the value given with the sort
// message as direction. For data 1 and 3, direction 1 gives -2 and direction -1 gives 2, which
// turns the order round.
int ByData(LPARAM a, LPARAM b, LPARAM direction) {
    return static_cast<int>((a - b) * direction);
}

TEST_F(ListViewItemsTest, SortingOrdersByTheComparisonAndKeepsStateWithTheRows) {
    const std::pair<const wchar_t*, LPARAM> rows[] = {{L"c", 3}, {L"a", 1}, {L"d", 4}, {L"b", 2}};
    for (const auto& [text, data] : rows) {
        AddRow(text, data);
    }
    SetText(0, 1, L"third");
    // The row "c" carries a second text, selection, focus and the selection mark. It moves from 0
    // to 2, and each of these is then looked for at 2.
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

TEST_F(ListViewItemsTest, ABatchOfRowsReadsLikeRowsInsertedOneByOneWhereverItGoes) {
    AddRow(L"single 0", 100);
    AddRow(L"single 1", 101);
    // The marked row lies just below the place where the batch goes in, so the three new rows have
    // to push its state from 1 to 4.
    SetState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Send(LVM_SETSELECTIONMARK, 0, 1);
    TakeNotes();

    EXPECT_EQ(InsertRows(1, {{L"batch a", L"/a/"}, {L"batch \u6587", L""}, {L"batch c", L"/c/"}}, 200), 1);
    const std::vector<Note> notes = TakeNotes();
    ASSERT_EQ(notes.size(), 1u) << "the parent hears of the batch once";
    EXPECT_EQ(notes[0].code, LVN_INSERTITEM);
    EXPECT_EQ(notes[0].item, 1);
    EXPECT_EQ(notes[0].countThen, 5) << "once every row is in";
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{4}) << "the selection moves down with its row";
    EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 4);
    EXPECT_EQ(Send(LVM_GETSELECTIONMARK), 4);

    // Single rows and batches interleave: a row inside the batch, a batch past the end.
    LVITEMW between{};
    between.mask = LVIF_TEXT | LVIF_PARAM;
    between.iItem = 2;
    between.pszText = const_cast<LPWSTR>(L"between");
    between.lParam = 300;
    EXPECT_EQ(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&between)), 2);
    SetText(2, 1, L"/between/");
    // The list has 5 + 1 = 6 rows here, so a batch sent to 99 is appended and begins at 6.
    EXPECT_EQ(InsertRows(99, {{L"last", L"/z/"}}, 400), 6);
    // The new text does not fit where the batch put the old one. The texts of the neighbouring
    // rows, read next, must not suffer from the move.
    SetText(1, 1, L"/a/ a longer folder than the batch gave, so the texts move/");
    EXPECT_EQ(AllTexts(2), (std::vector<RowTexts>{
                               {L"single 0", L""},
                               {L"batch a", L"/a/ a longer folder than the batch gave, so the texts move/"},
                               {L"between", L"/between/"},
                               {L"batch \u6587", L""},
                               {L"batch c", L"/c/"},
                               {L"single 1", L""},
                               {L"last", L"/z/"}}));
    // Data 300 sits between 200 and 201: the single row split the batch without disturbing its
    // other rows.
    EXPECT_EQ(AllData(), (std::vector<LPARAM>{100, 200, 300, 201, 202, 101, 400}));
    LVITEMW image{};
    image.mask = LVIF_IMAGE;
    image.iItem = 4;
    ASSERT_TRUE(Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&image)));
    EXPECT_EQ(image.iImage, 202 - 7);

    // Row 1 is the batch's first row. The rest of the batch has to stay readable without it.
    EXPECT_TRUE(Send(LVM_DELETEITEM, 1));
    EXPECT_EQ(Text(1), L"between");
    EXPECT_EQ(Text(2, 0), L"batch \u6587");

    // A batch without rows, or without the texts it says it has, inserts nothing.
    EXPECT_EQ(InsertRows(0, {}, 0), -1);
    // The mask promises texts, but the pointer to them stays null.
    LVROWSW missing{};
    missing.mask = LVIF_TEXT;
    missing.cRows = 1;
    missing.cSubItems = 1;
    EXPECT_EQ(Send(LVM_INSERTROWSW, 0, reinterpret_cast<LPARAM>(&missing)), -1);
    // Seven rows less the deleted one make six, so the two refused batches left nothing behind.
    EXPECT_EQ(Send(LVM_GETITEMCOUNT), 6);
}

TEST_F(ListViewItemsTest, RowsTakenOutAndTextsChangedLeaveTheOtherRowsWhole) {
    // Enough rows that what the taken rows and the moved texts leave behind is given back while
    // the list goes on.
    constexpr int kRows = 3000;
    // Each batch is appended with data equal to its first index, so row i has data i until rows
    // are taken out.
    for (int first = 0; first < kRows; first += 500) {
        std::vector<RowTexts> batch;
        for (int i = first; i < first + 500; ++i) {
            batch.push_back({L"name " + std::to_wstring(i),
                             L"/home/user/a folder of some length/" + std::to_wstring(i) + L"/"});
        }
        ASSERT_EQ(InsertRows(first, batch, first), first);
    }
    std::vector<RowTexts> kept;
    std::vector<LPARAM> keptData;
    // The model holds the rows that will survive, those whose number divides by three. Row 600
    // becomes kept[200].
    for (int i = 0; i < kRows; i += 3) {
        kept.push_back({L"name " + std::to_wstring(i),
                        L"/home/user/a folder of some length/" + std::to_wstring(i) + L"/"});
        keptData.push_back(i);
    }
    // Going from the bottom up, a deletion shifts only rows already dealt with, so the loop
    // counter is still the index of the row it names.
    for (int row = kRows - 1; row >= 0; --row) {
        if (row % 3 != 0) {
            ASSERT_TRUE(Send(LVM_DELETEITEM, static_cast<WPARAM>(row)));
        }
        // Multiples of 300 also divide by three, so the changed rows are never among the deleted
        // ones. Ten rows get a new text.
        if (row % 300 == 0) {
            // Rows above this one are all still there, so it is still at its first place.
            std::wstring& folder = kept[static_cast<size_t>(row / 3)][1];
            // Eighty letters and more against about forty before, so the text cannot stay in its
            // old place.
            folder = L"/moved/" + std::to_wstring(row) + L"/" + std::wstring(80, L'x');
            SetText(row, 1, folder);
        }
    }
    EXPECT_EQ(AllTexts(2), kept);
    EXPECT_EQ(AllData(), keptData);
}

// Joins the first text of each row with spaces, so that an order can be compared as one string.
// Every row needs at least one text.
std::wstring AllFirstTexts(const std::vector<RowTexts>& rows) {
    std::wstring joined;
    for (const RowTexts& row : rows) {
        joined += (joined.empty() ? L"" : L" ") + row[0];
    }
    return joined;
}

TEST_F(ListViewItemsTest, SortingByKeysKeepsEqualKeysInOrderAndRowsWithTheirStates) {
    // "a" and "a2" share data 1 and therefore one key, which is what shows whether equal keys keep
    // their order.
    const std::pair<const wchar_t*, LPARAM> rows[] = {{L"c", 3}, {L"a", 1}, {L"d", 4}, {L"b", 2}, {L"a2", 1}};
    for (const auto& [text, data] : rows) {
        AddRow(text, data);
    }
    SetText(0, 1, L"third");
    SetState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Send(LVM_SETSELECTIONMARK, 0, 0);
    // A key for each item data from 0 to 4; 0 belongs to no row.
    std::vector<ULONGLONG> keys = {99, 10, 20, 30, 40};
    ASSERT_TRUE(Send(LVM_SORTITEMSBYKEY, keys.size(), reinterpret_cast<LPARAM>(keys.data())));
    EXPECT_EQ(AllFirstTexts(AllTexts(1)), L"a a2 b c d");
    EXPECT_EQ(Text(3, 1), L"third");
    EXPECT_EQ(RowsWith(LVIS_SELECTED), std::vector<int>{3});
    EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
    EXPECT_EQ(Send(LVM_GETSELECTIONMARK), 3);
    // Inverting all bits reverses the order of unequal keys and leaves equal ones equal. A
    // descending sort thus comes out as d c b, yet "a" still precedes "a2".
    for (ULONGLONG& key : keys) {
        key = ~key;
    }
    ASSERT_TRUE(Send(LVM_SORTITEMSBYKEY, keys.size(), reinterpret_cast<LPARAM>(keys.data())));
    EXPECT_EQ(AllFirstTexts(AllTexts(1)), L"d c b a a2") << "equal keys keep their order either way";

    // Keys that miss a row's item data, or none at all, sort nothing.
    EXPECT_FALSE(Send(LVM_SORTITEMSBYKEY, 4, reinterpret_cast<LPARAM>(keys.data())));
    // The call above passes four keys, for data 0 to 3, which leaves out "d" with data 4. This one
    // has the right count but no keys.
    EXPECT_FALSE(Send(LVM_SORTITEMSBYKEY, keys.size(), 0));
    EXPECT_EQ(AllFirstTexts(AllTexts(1)), L"d c b a a2");
}

TEST_F(ListViewItemsTest, SortingByKeysOrdersKeysThatDifferInAnyOfTheirBits) {
    // Keys that differ in a few bits, in 32 of them high up (those go beside the row's index in one
    // word) or in 33, across a digit's edge, or over all eight bytes, many of them shared; each in
    // the order a stable sort gives.
    const std::pair<const char*, ULONGLONG (*)(ULONGLONG, int)> shapes[] = {
        {"a few low bits", [](ULONGLONG random, int) -> ULONGLONG { return random & 0x7; }},
        {"32 bits high up",
         [](ULONGLONG random, int) -> ULONGLONG { return (random & 0xFFFFFFFF00000000ULL) | 0x5A5A; }},
        {"33 bits", [](ULONGLONG random, int) -> ULONGLONG { return random >> 31; }},
        {"across a digit's edge", [](ULONGLONG random, int) -> ULONGLONG { return random & 0xFFC00; }},
        {"all bytes, many shared",
         [](ULONGLONG random, int i) -> ULONGLONG {
             // One row in four gets the random number itself, one its upper 24 bits, one only a
             // few of its upper bytes, and one the constant 7, so a quarter of the rows share a
             // key.
             const ULONGLONG each[] = {random, random >> 40, random & 0xFF00FF0000000000ULL, ULONGLONG{7}};
             return each[i % 4];
         }},
    };
    constexpr int kRows = 600;
    for (const auto& [name, shape] : shapes) {
        SCOPED_TRACE(name);
        // The rows of the shape before are cleared, so that data and indices start at 0 again.
        Send(LVM_DELETEALLITEMS);
        std::vector<ULONGLONG> keys;
        // The fixed start gives the same keys on every run, so a failure can be repeated. The
        // multiplication below wraps at 64 bits, which is well defined for unsigned numbers.
        ULONGLONG seed = 0x9E3779B97F4A7C15ULL;
        for (int i = 0; i < kRows; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            keys.push_back(shape(seed, i));
        }
        std::vector<RowTexts> batch;
        for (int i = 0; i < kRows; ++i) {
            batch.push_back({std::to_wstring(i)});
        }
        // Each row's data and its text are both its number, so after the sort either one tells
        // which row it was.
        ASSERT_EQ(InsertRows(0, batch, 0), 0);
        SetState(kRows / 2, LVIS_FOCUSED, LVIS_FOCUSED);
        std::vector<LPARAM> wanted(kRows);
        for (int i = 0; i < kRows; ++i) {
            wanted[static_cast<size_t>(i)] = i;
        }
        // The expected order comes from a stable sort of the item data by key, independent of the
        // list's own sorting. Afterwards wanted[i] is the data that row i should have.
        std::stable_sort(wanted.begin(), wanted.end(), [&](LPARAM a, LPARAM b) {
            return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
        });
        ASSERT_TRUE(Send(LVM_SORTITEMSBYKEY, keys.size(), reinterpret_cast<LPARAM>(keys.data())));
        EXPECT_EQ(AllData(), wanted);
        EXPECT_EQ(Text(0), std::to_wstring(wanted[0])) << "each row's texts go with it";
        const auto focus = Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
        // This stops the shape before a missing focus, -1, is used as an index.
        ASSERT_GE(focus, 0);
        // The focus was on the row with data 300, so that number has to be at the place where the
        // focus is now.
        EXPECT_EQ(wanted[static_cast<size_t>(focus)], kRows / 2) << "the focus goes with its row";
    }
}

TEST_F(ListViewItemsTest, ATableGrownManyTimesKeepsEveryRow) {
    // Rows by batches and one by one, at the end and at the top, so that the table grows again and
    // again with rows in it.
    constexpr int kBatches = 40;
    constexpr int kBatchRows = 1000;
    for (int b = 0; b < kBatches; ++b) {
        std::vector<RowTexts> batch;
        for (int i = 0; i < kBatchRows; ++i) {
            batch.push_back({L"row " + std::to_wstring(b * kBatchRows + i), L"/folder/"});
        }
        // Batch b begins at row b times 1000 with the same number as data. The third starts at
        // 2000, so every row's data should equal its index.
        ASSERT_EQ(InsertRows(b * kBatchRows, batch, b * kBatchRows), b * kBatchRows);
        LVITEMW top{};
        top.mask = LVIF_TEXT;
        top.pszText = const_cast<LPWSTR>(L"top");
        // Inserting at 0 moves all rows down by one and the deletion moves them back. The table is
        // thus shifted at every size, yet the indices stay right for the next batch.
        ASSERT_EQ(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&top)), 0);
        ASSERT_TRUE(Send(LVM_DELETEITEM, 0));
    }
    ASSERT_EQ(Send(LVM_GETITEMCOUNT), kBatches * kBatchRows);
    // The first rows, the end of the first batch, the middle and the very last row stand for the
    // texts. The data is checked for all forty thousand below.
    for (const int item : {0, 1, kBatchRows - 1, kBatches * kBatchRows / 2, kBatches * kBatchRows - 1}) {
        EXPECT_EQ(Text(item), L"row " + std::to_wstring(item));
        EXPECT_EQ(Text(item, 1), L"/folder/");
    }
    const std::vector<LPARAM> data = AllData();
    for (int item = 0; item < kBatches * kBatchRows; ++item) {
        // ASSERT stops at the first wrong row, since one shift would otherwise report thousands of
        // failures.
        ASSERT_EQ(data[static_cast<size_t>(item)], item) << item;
    }
}

TEST_F(ListViewItemsTest, FindingMatchesDataOrTextAfterTheStart) {
    const std::pair<const wchar_t*, LPARAM> rows[] = {{L"Readme.txt", 10},
                                                      {L"report.doc", 11},
                                                      {L"README", 12},
                                                      {L"notes", 13},
                                                      {L"\U0001F680rocket\U0001F680.txt", 14},
                                                      {L"\U00010400\U00010401.txt", 15}};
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
    // The search begins after the start row, so -1 takes in row 0. "readme" as a whole text passes
    // "Readme.txt" and finds row 2. For "re" from row 2 there is nothing further down, and only
    // the wrap brings it to row 0. An empty text matches no row.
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
        // Characters beyond the first plane, compared with every row's in either case.
        {LVFI_STRING | LVFI_PARTIAL, L"\U0001F680R", 0, -1, 4},
        {LVFI_STRING | LVFI_PARTIAL, L"\U00010428\U00010429", 0, -1, 5},
        {LVFI_STRING | LVFI_PARTIAL, L"no", 0, 3, -1},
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
    // Each place in the array holds the column shown there, so Path comes first. Columns keep
    // their own indices, and column 0 below is still Name.
    int order[2] = {1, 0};
    EXPECT_TRUE(Send(LVM_SETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(order)));
    int back[2] = {};
    EXPECT_TRUE(Send(LVM_GETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(back)));
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1], 0);

    AddRow(L"a fairly long name");
    // The autosize value is negative and has to pass through the low word of the parameter, hence
    // the cast to WORD.
    Send(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(static_cast<WORD>(LVSCW_AUTOSIZE), 0));
    const auto textWidth =
        static_cast<int>(Send(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(L"a fairly long name")));
    // A width near 0 would let the next check pass without proving anything.
    EXPECT_GT(textWidth, 40);
    // The column may be wider than the bare text, as it can leave room around it, but it must not
    // cut the text off.
    EXPECT_GE(Send(LVM_GETCOLUMNWIDTH, 0), textWidth);
    EXPECT_TRUE(Send(LVM_DELETECOLUMN, 0));
    EXPECT_EQ(ColumnCount(), 1);
}

} // namespace
} // namespace controlstest
