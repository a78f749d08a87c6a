// The main window made smaller than its bars by whoever sizes it (a window manager, the user at its
// border) and then large again: the bars at the top come back whole, the search toolbar in its row
// above the panes rather than under them, and the search area's tabs along its bottom edge again,
// where a click reaches them. Picture: build/app-frame-sized-back.png, the frame sized down to
// 150 x 120 and back up to 1000 x 700, the search area on its IP Range tab.

#include "app/LeftDocPanel.h"
#include "tests/program/DockingHand.h"
#include "tests/program/ProgramFixture.h"

#include <string>

namespace programtest {
namespace {

using ProgramFrameSizeTest = ProgramTest;

TEST_F(ProgramFrameSizeTest, AFrameSizedBelowItsBarsAndBackShowsTheSearchToolbarAboveThePanes) {
    Frame().SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    m_user.WaitForIdle();
    CQXVPToolBar* pSearchBar = &Frame().GetSearchToolBar();
    CLeftDocPanel& searchArea = Frame().GetSearchArea();
    const CRect frameBefore = ScreenRectOf(Frame());
    const CSize paneBefore = ScreenRectOf(searchArea).TopLeft() - frameBefore.TopLeft();

    const struct {
        const char* name;
        CSize size;
    } steps[] = {{"too small for its bars", CSize(150, 120)}, {"large again", CSize(1000, 700)}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Frame().SetWindowPos(nullptr, 0, 0, step.size.cx, step.size.cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_user.WaitForIdle();
    }

    const CRect bar = ScreenRectOf(*pSearchBar);
    const CRect pane = ScreenRectOf(searchArea);
    EXPECT_EQ(pane.TopLeft() - ScreenRectOf(Frame()).TopLeft(), paneBefore) << "the pane moved up";
    EXPECT_LE(bar.bottom, pane.top) << "the search toolbar lies under the pane";
    // What the user sees at the middle of the toolbar is the toolbar or one of its controls.
    const HWND hSeen = ::WindowFromPoint(bar.CenterPoint());
    EXPECT_TRUE(hSeen == pSearchBar->m_hWnd || ::IsChild(pSearchBar->m_hWnd, hSeen));

    // The pane's client area, which its tab window fills, lies within the pane again.
    CRect client;
    searchArea.GetClientRect(client);
    searchArea.ClientToScreen(client);
    CRect inside;
    EXPECT_EQ(inside.IntersectRect(client, pane), TRUE);
    EXPECT_EQ(inside, client) << "the pane's client area reaches past its edges";
    // The IP Range tab shows in the pane, where the user sees it and clicks it.
    CQXVPTabWnd& tabs = searchArea.GetTabWnd();
    CRect tab;
    for (int i = 0; i < tabs.GetTabsNum() && tab.IsRectEmpty(); ++i) {
        CString label;
        if (tabs.GetTabLabel(i, label) && label == L"IP Range")
            tabs.GetTabRect(i, tab);
    }
    ASSERT_FALSE(tab.IsRectEmpty()) << "no IP Range tab";
    tabs.ClientToScreen(tab);
    EXPECT_TRUE(pane.PtInRect(tab.TopLeft()) && pane.PtInRect(tab.BottomRight() - CSize(1, 1)))
        << "the IP Range tab lies outside the pane";
    EXPECT_EQ(::WindowFromPoint(tab.CenterPoint()), tabs.m_hWnd) << "something else covers the IP Range tab";
    ClickTab(searchArea, L"IP Range");
    EXPECT_EQ(searchArea.GetActiveTab(), 1) << "the IP Range tab did not answer the click";
    EXPECT_TRUE(searchArea.GetIpRangeView().IsWindowVisible()) << "the IP Range page is not shown";
    PictureOf(Frame(), "app-frame-sized-back.png");
}

} // namespace
} // namespace programtest
