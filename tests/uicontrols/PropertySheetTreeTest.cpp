// The property sheet's tree look as a user meets it: a tree of categories and pages at the left,
// clicked with the mouse; the page frame beside it with its tab row out of sight and the buttons in
// the bottom right corner; the tree following a page chosen from code; a page that will not be
// left; a page added while the sheet is shown. The layout as plain rectangles. A picture,
// build/uicontrols-sheet-tree.png, of a modal sheet with its buttons.

#include "platform/afx/PropSheetTypes.h"
#include "platform/afx/ScriptedUser.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uicontrols/SheetTestPages.h"
#include "ui/controls/PropSheetLayout.h"
#include "ui/controls/PropertySheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using uicontrolstest::CTestPage;
namespace input = platform::user::input;

// Checks the tree look in two ways: as bare rectangle arithmetic, without any window, and on live
// sheets. The arithmetic tests feed sizes to the layout functions and compare whole rectangles.
// The fixture then creates a modeless sheet with a category of two pages and a third page at the
// root, and its tests click tree items and compare the visible page with the selected item. The
// modal test builds a sheet of its own, because its buttons can be measured only from a callback
// that runs while DoModal is waiting.
TEST(PropSheetLayoutTest, TheStripTakesTheLeftAndTheTabRowGoesUpOutOfSight) {
    // The strip's 100 pixels are added to the width, 300 + 100 = 400, and the tab control starts
    // right of them. The client height is 250 - 25 + 15 = 240 and the tab control ends at 240 - 10
    // - 25 = 205, so the strip, 1 pixel inside, ends at 204.
    const QXVSheetNavigationLayout layout = QXVLayOutSheetNavigation(CSize(300, 250), 220, 100, 20, true);
    EXPECT_EQ(layout.client, CSize(400, 250 - 25 + 15));
    EXPECT_EQ(layout.tab, CRect(100, -25, 400, 240 - 10 - 25));
    EXPECT_EQ(layout.navigate, CRect(1, 1, 99, 204)) << "beside the tab control, 1 pixel inside";

    // The third button starts 5 pixels higher than the others, so a common bottom of 235 shows
    // that each is aligned by itself: two go down by 12, the third by 17. Sideways all move by the
    // same 140, which takes the last right edge from 255 to 395 and keeps the distance of 85
    // between the first two.
    const std::vector<CRect> placed = QXVLayOutSheetButtons(
        {CRect(10, 200, 85, 223), CRect(95, 200, 170, 223), CRect(180, 195, 255, 218)}, CSize(400, 240));
    ASSERT_EQ(placed.size(), 3u);
    for (const CRect& rect : placed)
        EXPECT_EQ(rect.bottom, 235) << "5 pixels above the bottom";
    EXPECT_EQ(placed[2].right, 395) << "the last 5 pixels from the right";
    EXPECT_EQ(placed[1].left - placed[0].left, 85) << "moved together, not resized";
    EXPECT_EQ(placed[0].Width(), 75);
}

// A sheet without buttons keeps no room for them: the frame keeps the height that holds the pages
// and the client ends at its bottom.
TEST(PropSheetLayoutTest, WithoutButtonsTheClientEndsAtTheFramesBottom) {
    // The same sizes as above with only the last argument changed. The tab control keeps its
    // height of 220, from -25 to 195, and the client ends at 195 too, where the sheet with buttons
    // goes on to 240.
    const QXVSheetNavigationLayout layout = QXVLayOutSheetNavigation(CSize(300, 250), 220, 100, 20, false);
    EXPECT_EQ(layout.tab, CRect(100, -25, 400, 220 - 25)) << "as high as before, the tab row above the top";
    EXPECT_EQ(layout.client, CSize(400, 195));
    EXPECT_EQ(layout.navigate, CRect(1, 1, 99, 194)) << "down to the bottom, 1 pixel inside";
}

using ModalTreeSheetTest = uicontrolstest::ControlsTest;

// Creates the sheet already in SetUp, unlike a fixture that leaves showing to the test, so each
// test starts with a live window and General as the active page.
class PropertySheetTreeTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        uicontrolstest::AddSheetPageResources();
        // The look, the category and the pages are all set before Create, which then builds the
        // tree from them. The 120 is the strip's width, and the rectangles checked below follow
        // from it.
        m_sheet.SetLook(CQXVPPropertySheet::PropSheetLook_Tree, 120);
        m_pSearch = m_sheet.AddTreeCategory(L"Search");
        m_sheet.AddPageToTree(m_pSearch, &m_general);
        m_sheet.AddPageToTree(m_pSearch, &m_folders);
        m_sheet.AddPageToTree(nullptr, &m_network);
        // A failed ASSERT in SetUp makes GoogleTest skip the test's body, so the tests can rely on
        // the window. TearDown still runs, which is why it checks the handle.
        ASSERT_TRUE(m_sheet.Create(&m_parent, WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_SYSMENU));
        m_sheet.SetWindowPos(nullptr, kLeft + 40, kTop + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        input::PumpUntilIdle();
    }

    void TearDown() override {
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        ControlsTest::TearDown();
    }

    // With TRUE the rectangle covers only the item's text, so the click lands on the label. The
    // call fails for an item that is not visible, such as one under a collapsed category; the
    // ASSERT then leaves this helper without clicking, and the test goes on.
    void ClickItem(HTREEITEM hItem) {
        CRect rect;
        ASSERT_TRUE(m_sheet.GetTree().GetItemRect(hItem, rect, TRUE));
        m_sheet.GetTree().ClientToScreen(rect);
        ClickAt(rect.CenterPoint());
    }

    // Which page shows, as the user sees it: the visible page window.
    const CPropertyPage* ShownPage() const {
        // Returns null when no page is visible, and also when two are, so that two pages showing
        // at once match no expected page.
        const CPropertyPage* pShown = nullptr;
        for (int i = 0; i < m_sheet.GetPageCount(); ++i)
            if (const CPropertyPage* pPage = m_sheet.GetPage(i);
                pPage->GetSafeHwnd() != nullptr && pPage->IsWindowVisible())
                pShown = pShown == nullptr ? pPage : nullptr;
        return pShown;
    }

    // The pages come before the sheet so that they outlive it. m_pSearch points to the category
    // that AddTreeCategory returned and is not deleted here.
    CTestPage m_general{uicontrolstest::kGeneralPageId};
    CTestPage m_folders{uicontrolstest::kFoldersPageId};
    CTestPage m_network{uicontrolstest::kNetworkPageId};
    CQXVPPropertySheet m_sheet{L"Options", &m_parent};
    CQXVPPropSheetCategory* m_pSearch = nullptr;
};

// This sheet is modeless and the test measures the tree and the page frame; the buttons' place is
// measured in the modal test below. With a strip of 120, the tab control starts at 120 and the
// tree spans 1 to 119.
TEST_F(PropertySheetTreeTest, TheTreeStandsLeftOfThePagesAndTheButtonsSitBottomRight) {
    CTreeCtrl& tree = m_sheet.GetTree();
    ASSERT_NE(tree.GetSafeHwnd(), nullptr);
    EXPECT_EQ(tree.GetDlgCtrlID(), static_cast<int>(CQXVPPropertySheet::kTreeId));
    EXPECT_NE(tree.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    // Search was added first and is the root item. Network was added with a null category, so it
    // stands beside Search and not under it.
    const HTREEITEM hSearch = tree.GetRootItem();
    EXPECT_EQ(tree.GetItemText(hSearch), L"Search");
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(hSearch)), L"General");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(hSearch)), L"Network") << "a page at the root";

    CRect client;
    m_sheet.GetClientRect(client);
    CRect rectTab;
    m_sheet.GetTabControl()->GetWindowRect(rectTab);
    m_sheet.ScreenToClient(rectTab);
    EXPECT_LT(rectTab.top, 0) << "the tab row above the client area";
    EXPECT_EQ(rectTab.left, 120);
    EXPECT_EQ(m_sheet.GetTabControl()->GetStyle() & WS_TABSTOP, 0u);
    CRect rectTree;
    tree.GetWindowRect(rectTree);
    m_sheet.ScreenToClient(rectTree);
    EXPECT_EQ(rectTree, CRect(1, 1, 119, rectTab.bottom - 1));

    CRect rectPage;
    m_general.GetWindowRect(rectPage);
    m_sheet.ScreenToClient(rectPage);
    EXPECT_GE(rectPage.left, rectTree.right) << "the page took its new place";
    EXPECT_EQ(ShownPage(), &m_general);
    EXPECT_EQ(tree.GetSelectedItem(), m_general.m_hTreeNode);
}

// Network is clicked first because General is already showing at the start: only then does the
// category's click cause a change. The expanded state matters for the next step too, as the items
// under Search can be clicked only while they are visible.
TEST_F(PropertySheetTreeTest, ClickedItemsShowTheirPagesAndACategoryItsFirst) {
    CTreeCtrl& tree = m_sheet.GetTree();
    ClickItem(m_network.m_hTreeNode);
    EXPECT_EQ(ShownPage(), &m_network);
    ClickItem(m_pSearch->m_hTreeItem);
    EXPECT_EQ(ShownPage(), &m_general) << "a category shows its first page";
    EXPECT_NE(tree.GetItemState(m_pSearch->m_hTreeItem, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
    ClickItem(m_folders.m_hTreeNode);
    EXPECT_EQ(ShownPage(), &m_folders);

    m_sheet.SetActivePage(&m_network);
    input::PumpUntilIdle();
    EXPECT_EQ(tree.GetSelectedItem(), m_network.m_hTreeNode) << "the tree follows a page chosen from code";

    // The click may move the selection before the page refuses, so the tree is checked as well as
    // the page: both must end on Network.
    m_network.allowLeave = FALSE;
    ClickItem(m_general.m_hTreeNode);
    EXPECT_EQ(ShownPage(), &m_network) << "a page that will not be left stays";
    EXPECT_EQ(tree.GetSelectedItem(), m_network.m_hTreeNode) << "and keeps its item selected";
    m_network.allowLeave = TRUE;
}

// AddPage is used here without a category, on a sheet whose window exists, and the item must be
// there as soon as the call returns, with no messages pumped in between.
TEST_F(PropertySheetTreeTest, APageAddedWhileShownGetsItsItemAtOnce) {
    CTestPage extra{uicontrolstest::kNetworkPageId};
    m_sheet.AddPage(&extra);
    ASSERT_NE(extra.m_hTreeNode, nullptr);
    EXPECT_EQ(m_sheet.GetTree().GetItemText(extra.m_hTreeNode), L"Network");
    ClickItem(extra.m_hTreeNode);
    EXPECT_EQ(ShownPage(), &extra);
    // extra is a local and ends before TearDown, so the window is destroyed while the page still
    // lives.
    m_sheet.DestroyWindow();
}

// A modal sheet has its buttons: they line up in the bottom right corner, under the page frame.
TEST_F(ModalTreeSheetTest, AModalTreeSheetLinesItsButtonsUpBottomRight) {
    uicontrolstest::AddSheetPageResources();
    CTestPage general{uicontrolstest::kGeneralPageId};
    CTestPage folders{uicontrolstest::kFoldersPageId};
    CQXVPPropertySheet sheet{L"Options", &m_parent};
    sheet.SetLook(CQXVPPropertySheet::PropSheetLook_Tree, 120);
    CQXVPPropSheetCategory* pSearch = sheet.AddTreeCategory(L"Search");
    sheet.AddPageToTree(pSearch, &general);
    sheet.AddPageToTree(pSearch, &folders);
    platform::afx::ScriptedUser user;
    // DoModal returns only when the sheet closes, so the checks are registered beforehand and run
    // from inside it. The callback has to close the sheet itself.
    user.WhenModal([&](HWND hSheet) {
        CRect client;
        ::GetClientRect(hSheet, &client);
        CRect rectTab;
        sheet.GetTabControl()->GetWindowRect(rectTab);
        sheet.ScreenToClient(rectTab);
        std::vector<CRect> shown;
        for (int nId : {IDOK, IDCANCEL, static_cast<int>(ID_APPLY_NOW)}) {
            CRect rect;
            sheet.GetDlgItem(nId)->GetWindowRect(rect);
            sheet.ScreenToClient(rect);
            EXPECT_EQ(rect.bottom, client.bottom - 5) << nId;
            EXPECT_GE(rect.top, rectTab.bottom) << "below the page frame";
            shown.push_back(rect);
        }
        // The buttons were collected in the order OK, Cancel, Apply, so the last one is Apply,
        // which stands 5 pixels from the right edge.
        EXPECT_EQ(shown.back().right, client.right - 5);
        EXPECT_LT(shown[0].right, shown[1].left);

        // The picture is taken before the click on Cancel, as there is no window left once DoModal
        // has returned. It includes 4 pixels of the surroundings on each side.
        CRect area;
        ::GetWindowRect(hSheet, &area);
        area.InflateRect(4, 4);
        EXPECT_TRUE(uitest::SavePicture("uicontrols-sheet-tree.png", area));
        user.Click(hSheet, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

} // namespace
