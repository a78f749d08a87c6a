// CListBox and CComboBox: calls reach the real controls, owner drawing comes back reflected to the
// derived object, and data exchange moves indexes and strings both ways.

#include "platform/afx/ListBox.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"

#include <vector>

namespace {

// A variable-height list whose items are as tall as their text is long.
class CTallList : public CListBox {
public:
    // Item indexes in the order they were drawn.
    std::vector<UINT> drawn;

    // Reads itemData as a pointer to the item's text, so it suits only lists that pass the string
    // there. The height is 10 plus the length: 12 for "ab", 16 for "abcdef".
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        mis->itemHeight = 10 + static_cast<UINT>(wcslen(reinterpret_cast<LPCWSTR>(mis->itemData)));
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
};

class CListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(afxtest::CreateTopLevel(parent));
        // The parent must be visible for its children to be painted, and large enough to hold
        // them: the combo box reaches x = 210.
        parent.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    void TearDown() override {
        parent.DestroyWindow();
        afxtest::DrainQueue();
    }
    CWnd parent;
};

TEST_F(CListBoxTest, OwnerDrawnVariableListIsMeasuredAndDrawnByTheDerivedObject) {
    CTallList list;
    // The variable style has each item measured separately. LBS_NOINTEGRALHEIGHT keeps the list at
    // its given height, and the two items, 28 pixels together, both fit.
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            afxtest::Bounds(0, 0, 120, 100), &parent, 3001));
    EXPECT_EQ(list.AddString(L"ab"), 0);
    EXPECT_EQ(list.AddString(L"abcdef"), 1);
    EXPECT_EQ(list.GetItemHeight(0), 12);
    EXPECT_EQ(list.GetItemHeight(1), 16);
    CRect second;
    list.GetItemRect(1, &second);
    EXPECT_EQ(second.top, 12);
    // Starts as TRUE so that the check below proves the call wrote to it. Item 1 covers y from 12
    // to 27, which includes 20.
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, 20), outside), 1U);
    EXPECT_FALSE(outside);
    // Forgets earlier drawing, so that only the paint forced by UpdateWindow is counted.
    list.drawn.clear();
    ::UpdateWindow(list.m_hWnd);
    EXPECT_EQ(list.drawn, (std::vector<UINT>{0, 1}));
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, CString(L"abcdef"));
    list.DestroyWindow();
}

TEST_F(CListBoxTest, DataExchangeMovesIndexesAndStringsOfRealListAndComboBoxes) {
    CListBox list;
    CComboBox combo;
    // Neither control has a sort style, so indexes follow the order of adding.
    ASSERT_TRUE(list.Create(WS_VISIBLE, afxtest::Bounds(0, 0, 100, 80), &parent, 3002));
    ASSERT_TRUE(
        combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, afxtest::Bounds(110, 0, 100, 120), &parent, 3003));
    for (const wchar_t* text : {L"Local drives", L"Network", L"Both"}) {
        list.AddString(text);
        combo.AddString(text);
    }
    // Loading selects by prefix without regard to case: "net" finds "Network" at 1 and "bo" finds
    // "Both" at 2.
    CString lbString = L"net";
    CString cbString = L"bo";
    int cbIndex = -1;
    {
        CDataExchange load(&parent, FALSE);
        DDX_LBString(&load, 3002, lbString);
        DDX_CBString(&load, 3003, cbString);
    }
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(combo.GetCurSel(), 2);
    {
        // TRUE reverses the direction. The full text of the selection replaces the prefix, and the
        // combo box's index replaces the -1.
        CDataExchange save(&parent, TRUE);
        DDX_LBString(&save, 3002, lbString);
        DDX_CBString(&save, 3003, cbString);
        DDX_CBIndex(&save, 3003, cbIndex);
    }
    EXPECT_EQ(lbString, CString(L"Network"));
    EXPECT_EQ(cbString, CString(L"Both"));
    EXPECT_EQ(cbIndex, 2);

    // The list stands at 1 after the string exchange, so loading index 0 has to move the
    // selection.
    int lbIndex = 0;
    {
        CDataExchange load(&parent, FALSE);
        DDX_LBIndex(&load, 3002, lbIndex);
    }
    CString shown;
    list.GetText(list.GetCurSel(), shown);
    EXPECT_EQ(shown, CString(L"Local drives"));
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    combo.GetLBText(0, shown);
    EXPECT_EQ(shown, CString(L"Local drives"));
    list.DestroyWindow();
    combo.DestroyWindow();
}

} // namespace
