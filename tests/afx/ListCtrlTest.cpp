// CListCtrl and CHeaderCtrl: the framework's calls reach the controls, and the controls'
// notifications come back reflected to a derived list.

#include "platform/afx/ListCtrl.h"
#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"

namespace {

// The message map below takes notifications the control sends to its parent and hands them back to
// this object, so a test reads the results from the list itself.
class CReflectingList : public CListCtrl {
public:
    std::vector<int> columnClicks;
    int customDraws = 0;

protected:
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
        // For a column click the column is in iSubItem and iItem is -1, so clicking Path records
        // 1.
        columnClicks.push_back(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
        *pResult = 0;
    }
    void OnCustomDraw(NMHDR*, LRESULT* pResult) {
        ++customDraws;
        *pResult = CDRF_DODEFAULT;
    }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CReflectingList::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CReflectingList::OnCustomDraw)
END_MESSAGE_MAP()
// clang-format on

class ListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(afxtest::CreateTopLevel(parent));
        parent.ShowWindow(SW_SHOWNA); // painting, and so custom drawing, needs a visible list
        // The two columns take 80 + 90 = 170 of these 180 pixels, so both header items lie in
        // view.
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, afxtest::Bounds(0, 0, 180, 90), &parent, 1001));
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
        list.InsertColumn(1, L"Path", LVCFMT_LEFT, 90);
    }
    void TearDown() override {
        list.DestroyWindow();
        parent.DestroyWindow();
        afxtest::DrainQueue();
    }

    CWnd parent;
    CReflectingList list;
};

TEST_F(ListCtrlTest, RowsTextsDataAndSelectedPositions) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.InsertItem(i, L"row"), i);
        EXPECT_TRUE(list.SetItemData(i, 100 + i));
    }
    const CString longPath(L'p', 700); // longer than the first buffer GetItemText tries
    EXPECT_TRUE(list.SetItemText(2, 1, longPath));
    EXPECT_EQ(list.GetItemText(2, 1), longPath);
    EXPECT_EQ(list.GetItemText(2, 0), CString(L"row"));
    EXPECT_EQ(list.GetItemData(4), 104u);
    EXPECT_EQ(list.GetItemCount(), 5);

    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    // The loop has no step of its own: GetNextSelectedItem moves pos on, and leaves it null after
    // the last selected row.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;) {
        selected.push_back(list.GetNextSelectedItem(pos));
    }
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetSelectedCount(), 2u);

    list.DeleteAllItems();
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
}

TEST_F(ListCtrlTest, TheHeaderIsTheAttachedObjectWhenThereIsOne) {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    EXPECT_EQ(GetDlgCtrlID(header->m_hWnd), 0);

    CHeaderCtrl own;
    ASSERT_TRUE(own.SubclassWindow(header->m_hWnd));
    EXPECT_EQ(list.GetHeaderCtrl(), &own);
    // own is a local object, so it must let go of the header's window before it goes out of scope.
    own.UnsubclassWindow();
}

TEST_F(ListCtrlTest, ColumnClicksAndCustomDrawComeBackReflected) {
    list.InsertItem(0, L"row");
    CRect second;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(1, &second));
    // Mouse messages carry the header's client coordinates. The second item spans 80 to 170, so x
    // is 125. SendMessageW returns after the header has handled each message, so no queue has to
    // run before the check.
    const LPARAM at = MAKELPARAM(static_cast<WORD>(second.CenterPoint().x), 3);
    ::SendMessageW(list.GetHeaderCtrl()->m_hWnd, WM_LBUTTONDOWN, 0, at);
    ::SendMessageW(list.GetHeaderCtrl()->m_hWnd, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(list.columnClicks, std::vector<int>{1});

    ::InvalidateRect(list.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(list.m_hWnd);
    // A lower bound, because the number of paints is not fixed. Answering CDRF_DODEFAULT asks for
    // no further calls per item.
    EXPECT_GE(list.customDraws, 1);
}

} // namespace
