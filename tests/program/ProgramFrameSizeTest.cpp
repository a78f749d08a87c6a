// The main window made smaller than its bars by whoever sizes it (a window manager, the user at its
// border) and then large again: the bars at the top come back whole, the search toolbar in its row
// above the panes rather than under them. Picture: build/app-frame-sized-back.png, the frame sized
// down to 150 x 120 and back up to 1000 x 700.

#include "tests/program/DockingHand.h"
#include "tests/program/ProgramFixture.h"
#include "ui/docking/DockingControlBar.h"

#include <string>

namespace programtest {
namespace {

using ProgramFrameSizeTest = ProgramTest;

TEST_F(ProgramFrameSizeTest, AFrameSizedBelowItsBarsAndBackShowsTheSearchToolbarAboveThePanes) {
    Frame().SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    m_user.WaitForIdle();
    CQXVPToolBar* pSearchBar = &Frame().GetSearchToolBar();
    CQXVPDockingControlBar& searchArea = Frame().GetSearchArea();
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
    PictureOf(Frame(), "app-frame-sized-back.png");
}

} // namespace
} // namespace programtest
