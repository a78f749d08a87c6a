// Finding rows of the result list by the beginning of their names: the find box of the "Result
// List" toolbar with Enter, and the find dialog of Ctrl+F with "Find Next" in either direction;
// both tell a text that is nowhere with "Cannot find the string". The picture of the dialog over
// the list goes to build/app-dialogs-find.png.

#include "platform/afx/ScriptedUser.h"
#include "platform/controls/FindDialog.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/user/InputDriver.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/ui/Picture.h"
#include "ui/toolbars/TabbedToolbar.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mainframetest::MainFrameTest;
namespace input = platform::user::input;
namespace controls = platform::controls;

constexpr int kNone = -1;
constexpr const wchar_t* kNotFound = L"Cannot find the string \"al\"";
constexpr int kResultListTab = 2;

class FindInResultsTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // "zeta.txt" holds the text only in its path, which is not searched.
        List().AddItem(resulttest::Found(L"/data/", L"Alpha.txt", 10));
        List().AddItem(resulttest::Found(L"/data/", L"beta.txt", 20));
        List().AddItem(resulttest::Found(L"/data/", L"alphabet.doc", 30));
        List().AddItem(resulttest::Found(L"/al/", L"zeta.txt", 40));
        Pump();
    }

    int SelectedRow() {
        const std::vector<int> rows = Selected();
        EXPECT_LE(rows.size(), 1u);
        return rows.empty() ? kNone : rows.front();
    }
    // The user brings the "Result List" toolbar forward and types into its find box.
    void TypeFind(const wchar_t* text) {
        m_pFrame->GetTabbedToolBar().GetTabWnd()->SetActiveTab(kResultListTab);
        Pump();
        TypeInBox(ID_FIND_COMBO, text);
    }
    // Ctrl+F or the Edit menu's line, after a click on the list below its rows, which takes the
    // keys away from a box; the find dialog that opened, or null.
    HWND OpenFindDialog(bool bByKey) {
        CRect rect;
        List().GetWindowRect(rect);
        input::Click(CPoint(rect.left + 20, rect.bottom - 20));
        Pump();
        if (bByKey) {
            input::PressKey(VK_CONTROL);
            input::TypeKey('F');
            input::ReleaseKey(VK_CONTROL);
        } else if (!ChooseMenuLine('E', ID_FIND_IN_RESULT_LIST)) {
            return nullptr;
        }
        Pump();
        const HWND hDlg = ::FindWindowW(nullptr, L"Find");
        return hDlg != nullptr && ::IsWindowVisible(hDlg) &&
                       ::GetDlgItem(hDlg, controls::kFindWhatId) != nullptr
                   ? hDlg
                   : nullptr;
    }
    std::vector<std::wstring> FindHistory() {
        std::vector<std::wstring> items;
        CQXVPToolbarComboBoxButton* pBox = m_pFrame->FindComboButton(ID_FIND_COMBO);
        for (int i = 0; pBox != nullptr && i < pBox->GetCount(); ++i)
            items.emplace_back(pBox->GetItem(i));
        return items;
    }

    // The main window with the find dialog over it, for looking: build/app-dialogs-find.png.
    void SavePicture(HWND hDlg) {
        m_pFrame->UpdateWindow();
        ::UpdateWindow(hDlg);
        CRect area;
        m_pFrame->GetWindowRect(area);
        CRect dialog;
        ::GetWindowRect(hDlg, dialog);
        area.UnionRect(area, dialog);
        EXPECT_TRUE(uitest::SavePicture("app-dialogs-find.png", area));
    }

    controls::MessageBoxRecorder m_boxes;
};

TEST_F(FindInResultsTest, TheFindBoxFindsNameBeginningsDownwardsAndStartsOverQuietly) {
    TypeFind(L"al");
    struct Step {
        int nSelected;
        size_t nMessages;
    };
    // After the last match the box says nothing and the next Enter starts at the top again.
    const Step steps[] = {{0, 0}, {2, 0}, {2, 0}, {0, 0}, {2, 0}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        input::TypeKey(VK_RETURN);
        Pump();
        EXPECT_EQ(SelectedRow(), steps[i].nSelected) << "Enter " << i + 1;
        EXPECT_EQ(m_boxes.Texts().size(), steps[i].nMessages) << "Enter " << i + 1;
    }
    EXPECT_EQ(FindHistory(), std::vector<std::wstring>{L"al"});
}

TEST_F(FindInResultsTest, TheFindBoxTellsATextFoundNowhereAndAChangedTextStartsAtTheTop) {
    TypeFind(L"al");
    input::TypeKey(VK_RETURN);
    input::TypeKey(VK_RETURN);
    Pump();
    ASSERT_EQ(SelectedRow(), 2);
    TypeFind(L"zeta");
    input::TypeKey(VK_RETURN);
    Pump();
    EXPECT_EQ(SelectedRow(), 3) << "a new text searches from the top";
    TypeFind(L"data");
    input::TypeKey(VK_RETURN);
    Pump();
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::wstring>{L"Cannot find the string \"data\""});
    EXPECT_EQ(SelectedRow(), 3) << "nothing found leaves the selection";
    EXPECT_EQ(FindHistory(), (std::vector<std::wstring>{L"data", L"zeta", L"al"}));
}

TEST_F(FindInResultsTest, TheFindDialogSearchesEitherWayAndTellsEachRunOffTheEnd) {
    const HWND hDlg = OpenFindDialog(true);
    ASSERT_NE(hDlg, nullptr);
    platform::afx::ScriptedUser user;
    ASSERT_TRUE(user.TypeInto(hDlg, controls::kFindWhatId, L"al"));
    Pump();
    struct Step {
        int nDirection;
        int nSelected;
        size_t nMessages;
    };
    // Down: 0, 2, the message, 0 again; then up from 0: the message, then from the bottom, 2, 0.
    const Step steps[] = {{controls::kFindDownId, 0, 0}, {controls::kFindDownId, 2, 0},
                          {controls::kFindDownId, 2, 1}, {controls::kFindDownId, 0, 1},
                          {controls::kFindUpId, 0, 2},   {controls::kFindUpId, 2, 2},
                          {controls::kFindUpId, 0, 2}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_TRUE(user.Click(hDlg, steps[i].nDirection));
        Pump();
        ASSERT_TRUE(user.Click(hDlg, IDOK));
        Pump();
        EXPECT_EQ(SelectedRow(), steps[i].nSelected) << "Find Next " << i + 1;
        EXPECT_EQ(m_boxes.Texts().size(), steps[i].nMessages) << "Find Next " << i + 1;
        if (i == 1)
            SavePicture(hDlg);
    }
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::wstring>(2, kNotFound));
    // The dialog's text joins the find box's history, selected there.
    EXPECT_EQ(FindHistory(), std::vector<std::wstring>{L"al"});
    EXPECT_EQ(m_pFrame->FindComboButton(ID_FIND_COMBO)->GetText(), L"al");
    ASSERT_TRUE(user.Click(hDlg, IDCANCEL));
    Pump();
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(FindInResultsTest, FindingAgainAfterTheDialogClosedOpensANewOneWithTheBoxText) {
    TypeFind(L"beta");
    const HWND hFirst = OpenFindDialog(false);
    ASSERT_NE(hFirst, nullptr);
    platform::afx::ScriptedUser user;
    ASSERT_TRUE(user.Click(hFirst, IDCANCEL));
    Pump();
    ASSERT_FALSE(::IsWindow(hFirst));
    const HWND hSecond = OpenFindDialog(false);
    ASSERT_NE(hSecond, nullptr);
    wchar_t text[32] = {};
    ::GetDlgItemTextW(hSecond, controls::kFindWhatId, text, 32);
    EXPECT_STREQ(text, L"beta");
    ASSERT_TRUE(user.Click(hSecond, IDOK));
    Pump();
    EXPECT_EQ(SelectedRow(), 1);
    ASSERT_TRUE(user.Click(hSecond, IDCANCEL));
    Pump();
}

} // namespace
