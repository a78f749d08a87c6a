// Closed and started again, the program comes back as the user left it: the bars where they were
// put, the options pane shown (it starts hidden the first time), the search area on its IP tab,
// the masks typed before in the mask box's history.

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "tests/program/ProgramFixture.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/Slider.h"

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

    // The slider between the search area and the options pane below it dragged up by the user.
    CQXVPSlider* pDefault = Frame().GetSearchArea().GetDefaultSlider();
    ASSERT_NE(pDefault, nullptr);
    ASSERT_EQ(pDefault->GetContainerManager()->GetSliders().GetCount(), 1);
    auto* pSplit = static_cast<CQXVPSlider*>(pDefault->GetContainerManager()->GetSliders().GetHead());
    CRect split;
    pSplit->GetWindowRect(split);
    dockingtest::DragBy(split.CenterPoint(), split.CenterPoint() - CPoint(0, 77), 8);
    m_user.WaitForIdle();
    CRect dragged;
    pSplit->GetWindowRect(dragged);
    ASSERT_EQ(dragged.top, split.top - 77) << "the split did not follow the mouse";
    // Restored and maximised again, the window gives the split back where the user put it.
    Frame().ShowWindow(SW_RESTORE);
    m_user.WaitForIdle();
    ASSERT_FALSE(::IsZoomed(Frame().m_hWnd));
    CRect restored;
    pSplit->GetWindowRect(restored);
    ASSERT_NE(restored.top, dragged.top) << "the restored window is as tall as the maximised one";
    Frame().ShowWindow(SW_MAXIMIZE);
    m_user.WaitForIdle();
    CRect again;
    pSplit->GetWindowRect(again);
    EXPECT_EQ(again, dragged);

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

TEST_F(ProgramRestartTest, TheFirstStartIsNeverWrittenAndTheOptionsPaneStaysAsTheUserLeftIt) {
    // The registry was empty: the options pane starts hidden, and starting writes no "first_start"
    // (a value the program wrote itself would outlive a start killed before it left a layout).
    constexpr UINT kAbsent = 7;
    EXPECT_FALSE(Frame().GetOptionsPane().IsVisible());
    EXPECT_EQ(TheApp().GetProfileInt(L"Settings", L"first_start", kAbsent), kAbsent);

    // The user never showed the pane: the next start keeps it hidden, by the layout left behind.
    Close();
    EXPECT_EQ(TheApp().GetProfileInt(L"Settings", L"first_start", kAbsent), kAbsent);
    Start();
    EXPECT_EQ(TheApp().GetProfileInt(L"Settings", L"first_start", kAbsent), kAbsent);
    EXPECT_FALSE(Frame().GetOptionsPane().IsVisible());
}

TEST_F(ProgramRestartTest, AFirstStartKilledBeforeItClosedLeavesTheOptionsPaneHiddenAtTheNextStart) {
    EXPECT_FALSE(Frame().GetOptionsPane().IsVisible());

    // Killed before it ever closed, the program left no layout behind: the next start is a first
    // start again, where it showed the pane the killed start had hidden.
    Kill();
    Start();
    EXPECT_FALSE(Frame().GetOptionsPane().IsVisible());

    // A layout the user leaves by closing still decides.
    ShowOptionsPane();
    Close();
    Start();
    EXPECT_TRUE(Frame().GetOptionsPane().IsVisible());
}

} // namespace
} // namespace programtest
