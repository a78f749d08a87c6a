// The mended docking gestures once more on an X server of the test's own, pictured as a user sees
// them there: build/app-docking-markers-x11.png (the floating options pane dragged over the search
// area, the markers shown and the centre lit) and app-docking-tab-drop-x11.png (the pane dropped
// there as a tab), app-docking-autohide-x11.png (both panes auto-hidden, the options pane slid out
// over the strip's neighbour, each tab with its title), app-docking-left-toolbar-x11.png (the frame
// once the search toolbar floated out of its row) and app-docking-toolbar-back-x11.png (the toolbar
// let go on the toolbars' row again).

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "tests/program/DockingHand.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/ui/Picture.h"

#include <string>

namespace programtest {
namespace {

class ProgramDockingX11Test : public DockingHandTest<ProgramX11Test> {
protected:
    // The main window once the server shows what the program drew, as build/<name>.
    void Picture(const std::string& name) {
        m_user.WaitForIdle();
        m_x->Settle();
        EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), name, ScreenRectOf(Frame())));
    }
};

TEST_F(ProgramDockingX11Test, TheFloatingOptionsPaneOverTheMarkersAndDroppedAsATab) {
    ShowOptionsPane();
    CQXVPMiniFrameWnd* pFloating = Float(Frame().GetOptionsPane());
    ASSERT_NE(pFloating, nullptr) << "the options pane did not float";
    DragOver(*pFloating, Frame().GetSearchArea());
    ASSERT_NE(Smart(), nullptr);
    ASSERT_TRUE(Smart()->IsStarted()) << "no markers while the options pane is dragged";
    dockingtest::MoveTo(ArmPoint(docking::kArmCentre));
    EXPECT_EQ(Smart()->GetHighlightedCode(), docking::kArmCentre);
    Picture("app-docking-markers-x11.png");
    dockingtest::Release();
    m_user.WaitForIdle();
    EXPECT_TRUE(Frame().GetOptionsPane().IsTabbed());
    Picture("app-docking-tab-drop-x11.png");
}

TEST_F(ProgramDockingX11Test, BothPanesAutoHiddenAndOneSlidOut) {
    ShowOptionsPane();
    Pin(Frame().GetOptionsPane());
    Pin(Frame().GetSearchArea());
    HoverTab(Frame().GetOptionsPane());
    EXPECT_TRUE(Frame().GetOptionsPane().IsWindowVisible()) << "the options pane did not slide out";
    Picture("app-docking-autohide-x11.png");
}

TEST_F(ProgramDockingX11Test, TheSearchToolbarFloatedAndLetGoOnItsRowAgain) {
    CQXVPToolBar& bar = Frame().GetSearchToolBar();
    const CRect docked = ScreenRectOf(bar);
    FloatToolBar(docked);
    ASSERT_TRUE(bar.IsFloating()) << "the search toolbar did not float";
    Picture("app-docking-left-toolbar-x11.png");
    CQXVPMiniFrameWnd* pFloating = bar.GetParentMiniFrame();
    ASSERT_NE(pFloating, nullptr);
    DropToolBarOnItsRow(*pFloating, docked);
    EXPECT_FALSE(bar.IsFloating()) << "the toolbar did not dock";
    Picture("app-docking-toolbar-back-x11.png");
}

} // namespace
} // namespace programtest
