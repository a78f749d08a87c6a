// The program as it opens the first time: maximised, titled "Orvane", with its menu bar, toolbars,
// mask box, panes, result list columns and status bar.

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "tests/program/ProgramFixture.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/toolbars/MenuBar.h"

#include <string>
#include <vector>

namespace programtest {
namespace {

using ProgramStartTest = ProgramTest;

// ASSERT guards each pointer and count that later lines rely on; the other checks use EXPECT, so
// one run reports every difference. The checks before the click on the options button need the
// window untouched.
TEST_F(ProgramStartTest, OpensMaximisedWithItsBarsPanesListAndStatusBar) {
    EXPECT_TRUE(::IsZoomed(Frame().m_hWnd));
    CString title;
    Frame().GetWindowText(title);
    EXPECT_EQ(title.Str(), L"Orvane");

    // Exactly one menu bar must exist before front() is called, which is undefined on an empty
    // vector.
    const std::vector<CQXVPMenuBar*> menuBars = WindowsOf<CQXVPMenuBar>(Frame());
    ASSERT_EQ(menuBars.size(), 1u);
    EXPECT_TRUE(menuBars.front()->IsWindowVisible());
    EXPECT_GT(menuBars.front()->GetCount(), 0);

    CQXVPToolBar* pToolbars = Bar(L"Toolbars");
    ASSERT_NE(pToolbars, nullptr) << "no tabbed toolbar \"Toolbars\"";
    EXPECT_TRUE(pToolbars->IsWindowVisible());
    // One inner list of three labels is expected, so an extra list, a missing label or another
    // order fails.
    EXPECT_EQ(TabLabels(*pToolbars),
              (std::vector<std::vector<std::wstring>>{{L"Standard", L"File", L"Result List"}}));

    CQXVPToolBar* pSearchBar = Bar(L"Search Toolbar");
    ASSERT_NE(pSearchBar, nullptr) << "no \"Search Toolbar\"";
    EXPECT_TRUE(pSearchBar->IsWindowVisible());
    CQXVPToolbarComboBoxButton* pMask = Frame().FindComboButton(ID_FILE_MASK);
    ASSERT_NE(pMask, nullptr);
    ASSERT_NE(pMask->GetComboBox(), nullptr);
    CString mask;
    pMask->GetComboBox()->GetWindowText(mask);
    EXPECT_EQ(mask.Str(), L"*.mp3");
    EXPECT_EQ(MaskHistory(), std::vector<std::wstring>{L"*.mp3"});
    // An empty rectangle counts as no button on the screen.
    for (UINT command : {ID_START, ID_STOP, ID_ADVANCED_SEARCH_OPTIONS})
        EXPECT_FALSE(CommandButtonOnScreen(command).IsRectEmpty()) << "no button of command " << command;

    CLeftDocPanel& area = Frame().GetSearchArea();
    CString caption;
    area.GetWindowText(caption);
    EXPECT_EQ(caption.Str(), L"Search Area");
    EXPECT_TRUE(area.IsWindowVisible());
    EXPECT_EQ(TabLabels(area), (std::vector<std::vector<std::wstring>>{{L"Network Tree", L"IP Range"}}));
    // Index 0 is "Network Tree", the first label checked above.
    EXPECT_EQ(area.GetActiveTab(), 0);

    // The first start keeps the options pane hidden; its button on the search toolbar shows it.
    CExtendedOptionsPanel& options = Frame().GetOptionsPane();
    options.GetWindowText(caption);
    EXPECT_EQ(caption.Str(), L"Advanced Search Options");
    EXPECT_FALSE(options.IsWindowVisible());
    // The pane was just seen hidden, so its showing now comes from this click. The search area
    // must stay visible beside it.
    ClickCommand(ID_ADVANCED_SEARCH_OPTIONS);
    EXPECT_TRUE(options.IsWindowVisible());
    EXPECT_TRUE(area.IsWindowVisible());

    CMyQXVPListCtrl& list = List();
    EXPECT_TRUE(list.IsWindowVisible());
    std::vector<std::wstring> headings;
    for (int column = 0; column < list.GetHeaderCtrl().GetItemCount(); ++column) {
        // A fresh zeroed buffer for each column means a failed read gives an empty heading, not
        // the previous one. cchTextMax counts characters, not bytes, and must match the array's
        // 64.
        wchar_t text[64] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        list.GetHeaderCtrl().GetItem(column, &item);
        headings.emplace_back(text);
    }
    EXPECT_EQ(headings,
              (std::vector<std::wstring>{L"Name", L"Path", L"Size", L"Created", L"Modified", L"Accessed"}));
    EXPECT_EQ(list.GetItemCount(), 0);

    // The bar is reached through a static pointer of the frame class, so it is checked before use.
    // Panes count from 0, which makes pane 3 the last of the four.
    ASSERT_NE(CMainFrame::pStatusBar, nullptr);
    EXPECT_TRUE(CMainFrame::pStatusBar->IsWindowVisible());
    EXPECT_EQ(CMainFrame::pStatusBar->GetCount(), 4);
    EXPECT_EQ(PaneText(3), L"0 items");
}

} // namespace
} // namespace programtest
