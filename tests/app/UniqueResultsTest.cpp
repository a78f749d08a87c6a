// "Unique Results" as the user meets it: the Edit menu's line opens the dialog with both criteria
// ticked; "Select" selects and "Uniq" takes out every row but the last of each run of duplicates
// in name order, by name, size text or both; with neither ticked the list stays as it was.

#include "app/UniqDlg.h"
#include "platform/afx/ScriptedUser.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/app/ResultTestItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace {

using mainframetest::MainFrameTest;
using NameList = std::vector<std::wstring>;

class UniqueResultsTest : public MainFrameTest {
protected:
    // Equal names with equal and different sizes; two sizes whose texts read the same; two
    // folders; names equal but for case; a size equal to the a.txt rows' that is not their
    // neighbour by name. Added out of name order.
    void AddRows() {
        List().ClearResults();
        List().AddItem(resulttest::Found(L"/1/", L"z.txt", 100));
        List().AddItem(resulttest::Found(L"/2/", L"b.txt", 300));
        List().AddItem(resulttest::Found(L"/3/", L"a.txt", 100));
        List().AddItem(resulttest::Found(L"/4/", L"docs", 0, 1'700'000'000, true));
        List().AddItem(resulttest::Found(L"/5/", L"c.txt", 2000));
        List().AddItem(resulttest::Found(L"/6/", L"k.txt", 50));
        List().AddItem(resulttest::Found(L"/7/", L"a.txt", 100));
        List().AddItem(resulttest::Found(L"/8/", L"b.txt", 400));
        List().AddItem(resulttest::Found(L"/9/", L"docs", 0, 1'700'000'000, true));
        List().AddItem(resulttest::Found(L"/10/", L"c.txt", 2001));
        List().AddItem(resulttest::Found(L"/11/", L"K.txt", 50));
        Pump();
    }
    // The names left, lower-cased and in order, so that rows equal but for case count twice.
    NameList LowerNames() {
        NameList names = resulttest::Names(List());
        for (std::wstring& name : names)
            std::transform(name.begin(), name.end(), name.begin(),
                           [](wchar_t c) { return std::towlower(c); });
        std::sort(names.begin(), names.end());
        return names;
    }
    int SelectedCount() { return static_cast<int>(List().GetSelectedCount()); }

    // Opens the dialog from the Edit menu, sets the criteria and clicks the button, then "Close";
    // the texts of the message boxes it showed.
    std::vector<std::wstring> RunDialog(bool bName, bool bSize, int nButton) {
        platform::afx::ScriptedUser user;
        std::vector<std::wstring> messages;
        user.WhenModal([&](HWND hDlg) {
            EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_UNIQ_NAME), BST_CHECKED);
            EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_UNIQ_SIZE), BST_CHECKED);
            if (!bName)
                user.Click(hDlg, IDC_UNIQ_NAME);
            if (!bSize)
                user.Click(hDlg, IDC_UNIQ_SIZE);
            user.Click(hDlg, nButton);
        });
        if (!bName && !bSize)
            user.WhenModal([&](HWND hBox) {
                if (platform::afx::ScriptedUser::FindControl(hBox, L"Please check parameters") != nullptr)
                    messages.emplace_back(L"Please check parameters");
                user.Click(hBox, IDOK);
            });
        user.WhenModal([&](HWND hDlg) { user.Click(hDlg, L"Close"); });
        EXPECT_TRUE(ChooseMenuLine('E', ID_UNIQUE_RESULTS));
        user.WaitForIdle();
        EXPECT_EQ(user.PendingSteps(), 0u);
        EXPECT_EQ(user.Problems(), std::vector<std::string>{});
        return messages;
    }
};

TEST_F(UniqueResultsTest, SelectAndUniqKeepTheLastOfEachRunOfDuplicatesByTheTickedCriteria) {
    ASSERT_EQ(CMyQXVPListCtrl::FormatSize(2000), CMyQXVPListCtrl::FormatSize(2001));
    struct Case {
        bool bName;
        bool bSize;
        NameList left;
    };
    const Case cases[] = {
        // a.txt, c.txt (same size text) and the folders go; b.txt differs in size, k.txt in case.
        {true, true, {L"a.txt", L"b.txt", L"b.txt", L"c.txt", L"docs", L"k.txt", L"k.txt", L"z.txt"}},
        {true, false, {L"a.txt", L"b.txt", L"c.txt", L"docs", L"k.txt", L"k.txt", L"z.txt"}},
        // Only neighbours in name order count: z.txt keeps its size of the a.txt rows.
        {false, true, {L"a.txt", L"b.txt", L"b.txt", L"c.txt", L"docs", L"k.txt", L"z.txt"}},
    };
    for (const Case& c : cases) {
        AddRows();
        EXPECT_EQ(RunDialog(c.bName, c.bSize, IDC_UNIQ_SELECT), std::vector<std::wstring>{});
        EXPECT_EQ(SelectedCount(), 11 - static_cast<int>(c.left.size())) << c.bName << c.bSize;
        EXPECT_EQ(List().GetItemCount(), 11);
        const NameList sorted = resulttest::Names(List());
        EXPECT_EQ(sorted.front(), L"a.txt") << "sorted by name";
        EXPECT_EQ(sorted.back(), L"z.txt") << "sorted by name";
        RunDialog(c.bName, c.bSize, IDC_UNIQ_REMOVE);
        EXPECT_EQ(LowerNames(), c.left) << c.bName << c.bSize;
        EXPECT_EQ(List().GetResultCount(), 11) << "the records stay";
    }
}

TEST_F(UniqueResultsTest, NeitherCriterionAsksForOneAndLeavesTheListUnsorted) {
    AddRows();
    const NameList before = resulttest::Names(List());
    for (const int nButton : {IDC_UNIQ_SELECT, IDC_UNIQ_REMOVE}) {
        EXPECT_EQ(RunDialog(false, false, nButton), std::vector<std::wstring>{L"Please check parameters"});
        EXPECT_EQ(resulttest::Names(List()), before);
        EXPECT_EQ(SelectedCount(), 0);
    }
}

TEST_F(UniqueResultsTest, AListOfOneRowStaysAsItIs) {
    List().AddItem(resulttest::Found(L"/1/", L"only.txt", 10));
    Pump();
    EXPECT_TRUE(CUniqDlg::SelectDuplicates(List(), TRUE, TRUE));
    EXPECT_TRUE(CUniqDlg::RemoveDuplicates(List(), TRUE, TRUE));
    EXPECT_EQ(resulttest::Names(List()), NameList{L"only.txt"});
    EXPECT_EQ(SelectedCount(), 0);
}

TEST_F(UniqueResultsTest, LongNamesAreComparedWhole) {
    // Names longer than a path's usual limit, equal but for their last character.
    const std::wstring stem(300, L'n');
    List().AddItem(resulttest::Found(L"/1/", stem + L"1", 10));
    List().AddItem(resulttest::Found(L"/2/", stem + L"2", 10));
    List().AddItem(resulttest::Found(L"/3/", stem + L"2", 10));
    Pump();
    EXPECT_TRUE(CUniqDlg::RemoveDuplicates(List(), TRUE, TRUE));
    EXPECT_EQ(resulttest::Names(List()), (NameList{stem + L"1", stem + L"2"}));
}

} // namespace
