// CCheckListBox: checks change by the user's clicks on the box and by Space, as the check style
// says, follow their items through inserts and deletes, and tell the parent.

#include "platform/afx/CheckListBox.h"
#include "platform/user/InputDriver.h"
#include "tests/afx/AfxTestWindows.h"

#include <vector>

namespace {

using platform::user::input::Click;
using platform::user::input::PumpUntilIdle;

// Records the notification codes of its child controls in order of arrival, then passes the
// command on to the base class as usual.
class CNotedParent : public CWnd {
public:
    std::vector<UINT> codes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // For a control's notification lParam holds the control's handle; menu and accelerator
        // commands have zero there and are not recorded.
        if (lParam != 0) {
            codes.push_back(HIWORD(wParam));
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

class CheckListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(afxtest::CreateTopLevel(parent));
        parent.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_SHOWWINDOW);
        ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, afxtest::Bounds(10, 10, 200, 150), &parent, 1001));
        for (const wchar_t* text : {L"Standard", L"Search", L"Results", L"Tools"}) {
            list.AddString(text);
        }
        ::SetFocus(list.m_hWnd);
        PumpUntilIdle();
        // Filling the list and giving it the focus may already have notified the parent, so each
        // test starts from an empty record.
        parent.codes.clear();
    }
    void TearDown() override {
        list.DestroyWindow();
        parent.DestroyWindow();
        afxtest::DrainQueue();
    }

    // A point on the item's check box (or on its text), in screen coordinates.
    POINT At(int index, bool onBox) const {
        CRect item;
        list.GetItemRect(index, &item);
        // Eight pixels in from the item's left edge falls on the check box, sixty on the text; the
        // point is then turned into screen coordinates for Click.
        POINT pt{onBox ? item.left + 8 : item.left + 60, item.CenterPoint().y};
        ::ClientToScreen(list.m_hWnd, &pt);
        return pt;
    }
    void ClickAt(int index, bool onBox) {
        Click(At(index, onBox));
        PumpUntilIdle();
    }
    std::vector<int> Checks() const {
        std::vector<int> checks;
        for (int i = 0; i < list.GetCount(); ++i) {
            checks.push_back(list.GetCheck(i));
        }
        return checks;
    }

    CNotedParent parent;
    CCheckListBox list;
};

TEST_F(CheckListBoxTest, ClickOnTheBoxTogglesAndNotifiesWhileClickOnTheTextOnlySelects) {
    EXPECT_GE(list.GetItemHeight(0), 17);
    ClickAt(1, true);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(list.GetCurSel(), 1);
    // The order matters here: the selection change is reported before the check change.
    EXPECT_EQ(parent.codes, (std::vector<UINT>{LBN_SELCHANGE, CLBN_CHKCHANGE}));
    parent.codes.clear();

    ClickAt(3, false);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(parent.codes, std::vector<UINT>{LBN_SELCHANGE});
    parent.codes.clear();

    // Space acts on item 3, which the click on its text has just selected, so a check change is
    // reported without a selection change.
    platform::user::input::TypeKey(VK_SPACE);
    PumpUntilIdle();
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(parent.codes, std::vector<UINT>{CLBN_CHKCHANGE});
}

TEST_F(CheckListBoxTest, DisabledItemsKeepTheirCheckAndStatesFollowTheirItems) {
    list.SetCheck(2, 1);
    list.Enable(0, FALSE);
    ClickAt(0, true);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_FALSE(list.IsEnabled(0));

    list.InsertString(0, L"New");
    // The new item pushes the others down by one: the check set on item 2 is now at 3, and the
    // disabled item 0 is now at 1.
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_TRUE(list.IsEnabled(0));
    EXPECT_FALSE(list.IsEnabled(1));
    // This removes the disabled item, so the check moves back to index 2 and the enabled new item
    // stays at 0.
    list.DeleteString(1);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_TRUE(list.IsEnabled(0));
    list.ResetContent();
    list.AddString(L"again");
    EXPECT_EQ(list.GetCheck(0), 0);
}

TEST_F(CheckListBoxTest, CheckStylesDecideWhatTheUserCanSet) {
    struct Case {
        UINT style;
        std::vector<int> afterEachClick;
    } cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_CHECKBOX, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        list.SetCheckStyle(c.style);
        // The list is shared by the cases and the first one ends checked, so the state is reset
        // before each.
        list.SetCheck(0, 0);
        for (int expected : c.afterEachClick) {
            ClickAt(0, true); // a quick second click is a double click, and toggles too
            EXPECT_EQ(list.GetCheck(0), expected) << "style " << c.style;
        }
    }
}

} // namespace
