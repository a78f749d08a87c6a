// The options pane in the search parameter file: what it writes, field by field, and what reading
// it back does to the controls (and does not do to the search's criteria); the groups' collapsed
// states going to the profile when the pane is closed and coming back in the next pane.

#include "tests/app/ExtendedOptionsPanelFixture.h"

#include "platform/afx/ComboBox.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"

#include <functional>
#include <vector>

namespace {

using namespace optionstest;

// The fields of the pane's part of the file, in their order.
struct Stored {
    // Both dates default to a valid status, and a test that wants a bad one sets it by hand.
    COleDateTime from, to;
    CString text, sizeNumber, sizeUnit, sizeMode, shareMask, dateKind;
    // 1 means collapsed and 0 expanded, so a default record opens every group. The order is size,
    // share, date, text, which is not the order of the Group enum.
    DWORD sizeCollapsed = 0, shareCollapsed = 0, dateCollapsed = 0, textCollapsed = 0;

    // The file carries no field names, only values one after another, so Write and Read must list
    // the same fields in the same order and types.
    void Write(CArchive& ar) const {
        ar << from << to << text << sizeNumber << sizeUnit << sizeMode << shareMask << dateKind;
        ar << sizeCollapsed << shareCollapsed << dateCollapsed << textCollapsed;
    }
    void Read(CArchive& ar) {
        ar >> from >> to >> text >> sizeNumber >> sizeUnit >> sizeMode >> shareMask >> dateKind;
        ar >> sizeCollapsed >> shareCollapsed >> dateCollapsed >> textCollapsed;
    }
};

// Turns the pane, or a hand-made Stored, into bytes and feeds bytes back to the pane, so a test
// can compare whole files or damage one before it is read.
class OptionsArchiveTest : public OptionsPaneTest {
protected:
    // Runs the callback on a storing archive over a memory file and returns what was written.
    static std::vector<BYTE> Archived(const std::function<void(CArchive&)>& write) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store, 4096);
            write(ar);
            // Flushes the archive's buffer into the file; before that the file's length would not
            // count the buffered bytes.
            ar.Close();
        }
        // Taken before Detach, which leaves the file empty. The detached buffer belongs to the
        // caller, hence the free below once the bytes are copied.
        const auto nLength = static_cast<size_t>(file.GetLength());
        BYTE* pData = file.Detach();
        std::vector<BYTE> bytes(pData, pData + nLength);
        free(pData);
        return bytes;
    }
    std::vector<BYTE> StorePane() {
        return Archived([this](CArchive& ar) { Pane().Serialize(ar); });
    }
    // Takes the bytes by value because the memory file works directly on the buffer and wants it
    // writable; the copy outlives both file and archive. An exception from Serialize passes
    // through to the test.
    void LoadPane(std::vector<BYTE> bytes) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load, 4096);
        Pane().Serialize(ar);
    }
    // Makes a file without the pane, for contents that its controls would not produce themselves.
    static std::vector<BYTE> BytesOf(const Stored& stored) {
        return Archived([&stored](CArchive& ar) { stored.Write(ar); });
    }
    // The cast is unchecked, so pass only IDC_DATE_FROM or IDC_DATE_TO.
    CQXVPDateTimeCtrl& Picker(UINT nID) { return static_cast<CQXVPDateTimeCtrl&>(Control(nID)); }
};

TEST_F(OptionsArchiveTest, WritesTheDatesTheTextsAndTheGroupStatesInTheFilesOrder) {
    // TypeInto and Choose click at the control's place on the screen, so its group has to be
    // expanded first.
    SetExpanded(kText, true);
    SetExpanded(kSize, true);
    TypeInto(IDC_CONTAINING_TEXT, L"needle");
    TypeInto(IDC_SIZE_NUMBER, L"25");
    Choose(IDC_SIZE_UNIT, 2);
    Choose(IDC_SIZE_MODE, 1);
    SetExpanded(kShare, true);
    TypeInto(IDC_SHARE_MASK, L"pub*");
    // Collapsed again after typing: the mask must still be written, together with a collapsed
    // state of 1.
    SetExpanded(kShare, false);
    // SetDate needs no click, so the date group stays collapsed as it started and is expected as 1
    // below.
    Picker(IDC_DATE_FROM).SetDate(COleDateTime(2026, 3, 3, 0, 0, 0).m_dt);
    Picker(IDC_DATE_TO).SetDate(COleDateTime(2026, 3, 5, 0, 0, 0).m_dt);

    std::vector<BYTE> bytes = StorePane();
    Stored stored;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, 4096);
    stored.Read(ar);
    EXPECT_EQ(stored.from, COleDateTime(2026, 3, 3, 0, 0, 0));
    EXPECT_EQ(stored.to, COleDateTime(2026, 3, 5, 0, 0, 0));
    EXPECT_EQ(stored.text, L"needle");
    EXPECT_EQ(stored.sizeNumber, L"25");
    EXPECT_EQ(stored.sizeUnit, L"MegaBytes");
    EXPECT_EQ(stored.sizeMode, L"at most");
    EXPECT_EQ(stored.shareMask, L"pub*");
    EXPECT_EQ(stored.dateKind, L"files Created");
    EXPECT_EQ(stored.sizeCollapsed, 0u);
    EXPECT_EQ(stored.shareCollapsed, 1u);
    EXPECT_EQ(stored.dateCollapsed, 1u);
    EXPECT_EQ(stored.textCollapsed, 0u);
    BYTE extra = 0;
    EXPECT_EQ(ar.Read(&extra, 1), 0u) << "nothing after the last group state";
    // An empty string is the four bytes FF FE FF 00; the date's status comes first, 0 for valid.
    EXPECT_EQ(bytes[0], 0);
    // Each date takes 12 bytes, a status of 4 and a value of 8. A short text takes 4 bytes plus 2
    // per character, a group state 4. The sum is 24 + 16 + 8 + 22 + 18 + 12 + 30 + 16 = 146.
    EXPECT_EQ(bytes.size(), 2 * 12 + (4 + 2 * 6) + (4 + 2 * 2) + (4 + 2 * 9) + (4 + 2 * 7) + (4 + 2 * 4) +
                                (4 + 2 * 13) + 4 * 4);
}

TEST_F(OptionsArchiveTest, ReadingBackReproducesEveryControlAndLeavesTheCriteriaAlone) {
    SetExpanded(kDate, true);
    SetExpanded(kText, true);
    SetExpanded(kSize, true);
    TypeInto(IDC_CONTAINING_TEXT, L"needle");
    TypeInto(IDC_SIZE_NUMBER, L"4096");
    Choose(IDC_SIZE_UNIT, 0);
    Choose(IDC_DATE_KIND, 2);
    // A share mask of 300 characters takes the long length form.
    const std::wstring longMask(300, L'm');
    SetExpanded(kShare, true);
    TypeInto(IDC_SHARE_MASK, longMask);
    Picker(IDC_DATE_FROM).SetDate(COleDateTime(2025, 12, 24, 0, 0, 0).m_dt);
    Picker(IDC_DATE_TO).SetDate(COleDateTime(2026, 1, 6, 0, 0, 0).m_dt);
    const std::vector<BYTE> bytes = StorePane();

    // Everything changed, then the file read back.
    TypeInto(IDC_CONTAINING_TEXT, L"other");
    TypeInto(IDC_SIZE_NUMBER, L"1");
    Choose(IDC_SIZE_UNIT, 2);
    Choose(IDC_SIZE_MODE, 1);
    Choose(IDC_DATE_KIND, 0);
    TypeInto(IDC_SHARE_MASK, L"x");
    Picker(IDC_DATE_FROM).SetDate(COleDateTime(2020, 1, 1, 0, 0, 0).m_dt);
    Picker(IDC_DATE_TO).SetDate(COleDateTime(2020, 1, 2, 0, 0, 0).m_dt);
    // These two groups were expanded when the file was written, so reading has to open them again;
    // the share and text groups stay expanded throughout.
    SetExpanded(kDate, false);
    SetExpanded(kSize, false);
    // A copy, taken right before the load. The file holds a long mask and an expanded date group,
    // so a load that also took over the options would show in the two fields compared below.
    const SearchCriteria before = COrvane::searchCriteria;
    LoadPane(bytes);

    EXPECT_EQ(TextOf(Control(IDC_CONTAINING_TEXT)), L"needle");
    EXPECT_EQ(TextOf(Control(IDC_SIZE_NUMBER)), L"4096");
    EXPECT_EQ(TextOf(Control(IDC_SIZE_UNIT)), L"Bytes");
    EXPECT_EQ(TextOf(Control(IDC_SIZE_MODE)), L"at least");
    EXPECT_EQ(TextOf(Control(IDC_DATE_KIND)), L"files Last Accessed");
    EXPECT_EQ(std::wstring(TextOf(Control(IDC_SHARE_MASK)).GetString()), longMask);
    EXPECT_EQ(COleDateTime(Picker(IDC_DATE_FROM).GetDate()), COleDateTime(2025, 12, 24, 0, 0, 0));
    EXPECT_EQ(COleDateTime(Picker(IDC_DATE_TO).GetDate()), COleDateTime(2026, 1, 6, 0, 0, 0));
    EXPECT_FALSE(GroupOf(kShare).m_bIsCollapsed);
    EXPECT_FALSE(GroupOf(kText).m_bIsCollapsed);
    EXPECT_FALSE(GroupOf(kDate).m_bIsCollapsed);
    EXPECT_FALSE(GroupOf(kSize).m_bIsCollapsed);
    EXPECT_EQ(COrvane::searchCriteria.strShareMask, before.strShareMask);
    EXPECT_EQ(COrvane::searchCriteria.bDateFilter, before.bDateFilter);
    // Compares the whole record, including anything the checks above do not look at.
    EXPECT_EQ(StorePane(), bytes) << "written again, the same file";
}

TEST_F(OptionsArchiveTest, ACombosTextSelectsTheFirstItemBeginningWithItAndAForeignOneNone) {
    struct Case {
        const wchar_t* stored;
        const wchar_t* shown; // the unit box's text after reading
    };
    SetExpanded(kSize, true);
    // A beginning is enough and case does not matter; a text that no item begins with, or an empty
    // one, leaves the box without a selection.
    const Case cases[] = {{L"Kilo", L"KiloBytes"}, {L"megabytes", L"MegaBytes"}, {L"Giga", L""}, {L"", L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Starts from a selected item, so an empty box afterwards shows that reading cleared the
        // selection. The click works in each round because the loaded record leaves the size group
        // expanded.
        Choose(IDC_SIZE_UNIT, 0);
        Stored stored;
        stored.from = stored.to = COleDateTime(2026, 2, 2, 0, 0, 0);
        stored.sizeUnit = c.stored;
        LoadPane(BytesOf(stored));
        EXPECT_EQ(TextOf(Control(IDC_SIZE_UNIT)), c.shown);
    }
    // No unit chosen is written as an empty text and read back as none.
    Stored stored;
    stored.from = stored.to = COleDateTime(2026, 2, 2, 0, 0, 0);
    LoadPane(BytesOf(stored));
    // Makes sure the box really has no selection before the round trip, which would otherwise
    // prove nothing.
    ASSERT_EQ(static_cast<CComboBox&>(Control(IDC_SIZE_UNIT)).GetCurSel(), CB_ERR);
    LoadPane(StorePane());
    EXPECT_EQ(static_cast<CComboBox&>(Control(IDC_SIZE_UNIT)).GetCurSel(), CB_ERR);
}

TEST_F(OptionsArchiveTest, AFileCutShortOrWithForeignDatesKeepsWhatItCouldRead) {
    const COleDateTime kept(2026, 7, 7, 0, 0, 0);
    Picker(IDC_DATE_FROM).SetDate(kept.m_dt);
    Picker(IDC_DATE_TO).SetDate(kept.m_dt);
    Stored stored;
    // Two kinds of unusable date: this one is marked valid but its value is out of range, the
    // other has a good value but an invalid status. Neither may replace the picker's day.
    stored.from.m_dt = 1e300; // beyond the calendar
    stored.to = COleDateTime(2026, 8, 8, 0, 0, 0);
    stored.to.SetStatus(COleDateTime::invalid);
    stored.text = L"found";
    stored.sizeNumber = L"12";
    std::vector<BYTE> bytes = BytesOf(stored);
    // The full file has 24 + 14 + 8 + 4 * 4 + 4 * 4 = 78 bytes. Cutting 20 removes the four group
    // states and the empty date kind before them, so reading fails at the date kind, after the
    // share mask.
    bytes.resize(bytes.size() - 20); // ends inside the texts
    EXPECT_THROW(LoadPane(bytes), CArchiveException);
    EXPECT_EQ(COleDateTime(Picker(IDC_DATE_FROM).GetDate()), kept);
    EXPECT_EQ(COleDateTime(Picker(IDC_DATE_TO).GetDate()), kept);
    EXPECT_EQ(TextOf(Control(IDC_CONTAINING_TEXT)), L"found") << "fields read before the end stay applied";
    EXPECT_EQ(TextOf(Control(IDC_SIZE_NUMBER)), L"12");
    // The states come last and were never reached; the record's 0 would have expanded this group.
    EXPECT_TRUE(GroupOf(kShare).m_bIsCollapsed);
}

TEST_F(OptionsArchiveTest, ClosingThePaneKeepsTheGroupsStatesForTheNextOne) {
    SetExpanded(kShare, true);
    SetExpanded(kDate, true);
    // The message is only queued here; the pump below delivers it.
    Pane().PostMessage(WM_CLOSE);
    platform::user::input::PumpUntilIdle();
    ASSERT_TRUE(::IsWindow(Pane().GetSafeHwnd())) << "closed, the pane is hidden, not destroyed";
    EXPECT_FALSE(Pane().IsWindowVisible());
    struct Value {
        const wchar_t* entry;
        UINT nCollapsed;
    };
    // The fallback of 7 is neither state, so an entry that was not written fails the check.
    for (const Value& v : {Value{L"search_sharing", 0}, Value{L"search_text", 1}, Value{L"search_date", 0},
                           Value{L"search_size", 1}})
        EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", v.entry, 7), v.nCollapsed) << v.entry;

    // The application object and its registry outlive the frame, so the new pane finds the profile
    // the old one wrote.
    m_pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
    MakeFrame();
    EXPECT_FALSE(GroupOf(kShare).m_bIsCollapsed);
    EXPECT_TRUE(GroupOf(kText).m_bIsCollapsed);
    EXPECT_FALSE(GroupOf(kDate).m_bIsCollapsed);
    EXPECT_TRUE(GroupOf(kSize).m_bIsCollapsed);
    EXPECT_TRUE(Control(IDC_SHARE_MASK).IsWindowVisible()) << "an expanded group shows its controls";
}

// The pane's state that the workspace keeps with the layout is the same record: the next start
// of the program shows the texts, the dates and the groups as the user left them.
TEST_F(OptionsArchiveTest, TheSavedLayoutBringsTheControlsAndGroupsBack) {
    FillEveryGroup();
    // Leaves one group collapsed among expanded ones, so the restored states cannot all come out
    // alike by chance.
    SetExpanded(kText, false);
    const std::vector<BYTE> bytes = StorePane();
    ASSERT_TRUE(Pane().SaveState(L"OptionsTest"));

    TypeInto(IDC_SHARE_MASK, L"x");
    Choose(IDC_SIZE_UNIT, 0);
    // Both states are turned round from the saved ones, so LoadState has to change each of them
    // back.
    SetExpanded(kText, true);
    SetExpanded(kDate, false);
    ASSERT_TRUE(Pane().LoadState(L"OptionsTest"));
    EXPECT_EQ(TextOf(Control(IDC_SHARE_MASK)), L"music*;public");
    EXPECT_EQ(TextOf(Control(IDC_SIZE_UNIT)), L"MegaBytes");
    EXPECT_TRUE(GroupOf(kText).m_bIsCollapsed);
    EXPECT_FALSE(GroupOf(kDate).m_bIsCollapsed);
    EXPECT_EQ(StorePane(), bytes);
}

} // namespace
