// Closed and started again, the program comes back as the user left it: the bars where they were
// put, the options pane shown (it starts hidden the first time), the search area on its IP tab,
// the masks typed before in the mask box's history.

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "tests/docking/MouseGestures.h"
#include "tests/program/ProgramFixture.h"

#include <string>
#include <vector>

namespace programtest {
namespace {

using ProgramRestartTest = ProgramTest;

struct Layout {
    CRect searchBar;
    CRect tabbedBar;
    CRect searchArea;
    CRect options;
    BOOL searchBarFloats = FALSE;
    BOOL optionsShown = FALSE;
    int activeTab = -1;
    std::vector<std::wstring> masks;
};

TEST_F(ProgramRestartTest, TheLayoutThePanesAndTheMaskHistoryComeBack) {
    TypeMask(L"*.txt");
    StartAndWait();
    ShowOptionsPane();

    // The search toolbar dragged by its gripper into the middle of the screen floats there.
    CQXVPToolBar* pSearchBar = Bar(L"Search Toolbar");
    ASSERT_NE(pSearchBar, nullptr);
    CRect bar;
    pSearchBar->GetWindowRect(bar);
    Wait(::GetDoubleClickTime() + 1);
    dockingtest::DragBy(CPoint(bar.left + 3, bar.CenterPoint().y), CPoint(640, 520), 8);
    m_user.WaitForIdle();
    ASSERT_TRUE(pSearchBar->IsFloating()) << "the search toolbar did not float";

    ClickTab(Frame().GetSearchArea(), L"IP Range");
    ASSERT_EQ(Frame().GetSearchArea().GetActiveTab(), 1);

    const auto seen = [this] {
        Layout layout;
        CQXVPToolBar* pBar = Bar(L"Search Toolbar");
        EXPECT_NE(pBar, nullptr);
        if (pBar != nullptr) {
            pBar->GetWindowRect(layout.searchBar);
            layout.searchBarFloats = pBar->IsFloating();
        }
        if (CQXVPToolBar* pTabbed = Bar(L"Toolbars"))
            pTabbed->GetWindowRect(layout.tabbedBar);
        Frame().GetSearchArea().GetWindowRect(layout.searchArea);
        Frame().GetOptionsPane().GetWindowRect(layout.options);
        layout.optionsShown = Frame().GetOptionsPane().IsVisible();
        layout.activeTab = Frame().GetSearchArea().GetActiveTab();
        layout.masks = MaskHistory();
        return layout;
    };
    const Layout before = seen();
    EXPECT_EQ(before.masks, (std::vector<std::wstring>{L"*.txt", L"*.mp3"}));

    Close();
    Start();
    EXPECT_TRUE(::IsZoomed(Frame().m_hWnd));
    const Layout after = seen();
    EXPECT_TRUE(after.searchBarFloats);
    EXPECT_EQ(after.searchBar, before.searchBar);
    EXPECT_EQ(after.tabbedBar, before.tabbedBar);
    // The two panes stacked on the left come back in place, the split between them to the pixel.
    EXPECT_EQ(after.searchArea, before.searchArea);
    EXPECT_EQ(after.options, before.options);
    EXPECT_TRUE(after.optionsShown);
    EXPECT_EQ(after.activeTab, 1);
    EXPECT_EQ(after.masks, before.masks);
}

} // namespace
} // namespace programtest
