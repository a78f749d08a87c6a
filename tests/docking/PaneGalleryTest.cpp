// Pictures of docking panes for a person to judge, in each look (base, XP, 2003): the smart-docking
// markers while a floating pane is dragged over the left one, a tabbed group, a floating frame
// shared by two panes split by a slider, and an auto-hidden pane slid out of its strip; each built
// with the mouse on the four-pane test frame and saved as build/docking-panes-<scene>-<look>.png.
// The shared floating frame is shown once on an Xvfb of the test's own too:
// build/docking-panes-multi-x11.png. Each checks a few facts that prove the scene is the one named.

#include "platform/afx/AfxWin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "tests/docking/PaneGestures.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "ui/docking/AutoHideButton.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMarker.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/foundation/VisualManagerXP.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::CaptionOf;
using dockingtest::CPaneTestFrame;
using dockingtest::DragBy;
using dockingtest::DropBesideOnTheRight;
using dockingtest::FloatByCaption;
using dockingtest::MoveAlong;
using dockingtest::MoveTo;
using dockingtest::Press;
using dockingtest::Release;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

using dockingtest::DockingLook;

class PaneGalleryTest : public dockingtest::FrameTest<CPaneTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    PaneGalleryTest() : FrameTest(11'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPDockManager::s_dockMode = 2;
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        Adopt(CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    void TearDown() override {
        // A gesture a failed check left half-done ends before the frame goes.
        input::ReleaseButton();
        input::PumpUntilIdle();
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    CQXVPDockingControlBar& Tree() { return m_pFrame->m_paneTree; }
    CQXVPDockingControlBar& Edit() { return m_pFrame->m_paneEdit; }
    CRect ViewRect() const { return ScreenRectOf(m_pFrame->m_wndView); }

    // The frame with a margin around it, as the screen shows it now.
    void Save(const char* scene) {
        input::PumpUntilIdle();
        CRect area = ScreenRectOf(*m_pFrame);
        area.InflateRect(20, 20);
        const std::string name = std::string("docking-panes-") + scene + "-" + GetParam().name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
    }

    // The edit pane floated into the view by its caption, and its floating frame.
    CQXVPMiniFrameWnd* FloatEdit(CPoint ptTo) { return FloatByCaption(Edit(), ptTo); }
};

TEST_P(PaneGalleryTest, SmartDockingMarkersWhileAPaneIsDraggedOverTheLeftOne) {
    CQXVPMiniFrameWnd* pMiniFrame = FloatEdit(ViewRect().CenterPoint() + CPoint(60, -40));
    ASSERT_NE(pMiniFrame, nullptr);
    CQXVPDockManager::s_dockMode = 0x81;
    const CPoint ptPress = CaptionOf(*pMiniFrame);
    Press(ptPress);
    MoveTo(ptPress + CPoint(-30, 0));
    CQXVPSmartDockingManager* pSmart = m_pFrame->m_dockManager.FindSmartDockingManager();
    ASSERT_NE(pSmart, nullptr);
    ASSERT_TRUE(pSmart->IsStarted());
    const CPoint ptMarker = ScreenRectOf(pSmart->GetSideMarker(0)->GetWindow()).CenterPoint();
    MoveAlong(ptPress + CPoint(-30, 0), ptMarker, 5);
    EXPECT_TRUE(pSmart->GetSideMarker(0)->IsHighlighted());
    Save("markers");
    input::PressKey(VK_ESCAPE);
    input::PumpUntilIdle();
    Release();
}

TEST_P(PaneGalleryTest, ATabbedGroupOfTwoPanes) {
    CQXVPMiniFrameWnd* pMiniFrame = FloatEdit(ViewRect().CenterPoint());
    ASSERT_NE(pMiniFrame, nullptr);
    DragBy(CaptionOf(*pMiniFrame), CaptionOf(Tree()) + CPoint(20, 0), 8);
    ASSERT_TRUE(Edit().IsTabbed());
    EXPECT_EQ(Edit().GetParentTabbedBar(), Tree().GetParentTabbedBar());
    Save("tabs");
}

TEST_P(PaneGalleryTest, AFloatingFrameSharedByTwoPanesSplitByASlider) {
    const CPoint ptView = ViewRect().CenterPoint();
    ASSERT_NE(FloatEdit(ptView + CPoint(-150, -90)), nullptr);
    auto* pTreeFrame =
        DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, FloatByCaption(Tree(), ptView + CPoint(60, 40)));
    ASSERT_NE(pTreeFrame, nullptr);
    DropBesideOnTheRight(*Edit().GetParentMiniFrame(), Tree());
    ASSERT_EQ(Edit().GetParentMiniFrame(), pTreeFrame);
    EXPECT_EQ(pTreeFrame->GetContainerManager().GetSliders().GetCount(), 1);
    Save("multi");
}

TEST_P(PaneGalleryTest, AnAutoHiddenPaneSlidOutOfItsStrip) {
    ASSERT_TRUE(m_pFrame->m_dockManager.EnableAutoHideBars(CBRS_ALIGN_ANY));
    // The pane was made before the frame offered auto-hide: its caption takes the pin now.
    Tree().SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    input::PumpUntilIdle();
    CQXVPCaptionButton* pPin = Tree().FindCaptionButton(QXVP_HTPIN);
    ASSERT_NE(pPin, nullptr);
    const CPoint ptPin = ScreenRectOf(Tree()).TopLeft() + pPin->GetRect().CenterPoint();
    MoveTo(ptPin);
    Press(ptPin);
    Release();
    dockingtest::RunClock(250);
    Clock::Advance(1000);
    input::PumpUntilIdle();
    ASSERT_TRUE(Tree().IsAutoHideMode());
    CQXVPAutoHideToolBar* pStrip = Tree().GetAutoHideToolBar();
    ASSERT_NE(pStrip, nullptr);
    CRect rectButton = pStrip->ButtonOfPane(&Tree())->GetRect();
    pStrip->ClientToScreen(rectButton);
    MoveTo(rectButton.CenterPoint());
    Clock::Advance(399);
    input::PumpUntilIdle();
    dockingtest::RunClock(250);
    EXPECT_TRUE(Tree().IsWindowVisible()) << "the pane slid out";
    Save("autohide");
}

// The shared floating frame once on an X server of the test's own, made with the mouse there.
TEST(PaneGalleryX11Test, AFloatingFrameSharedByTwoPanesOnAnXServer) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the panes are not shown on X11";
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    ASSERT_EQ(x->Failure(), "");
    Clock::SetManual(13'000'000);
    const int nSavedMode = CQXVPDockManager::s_dockMode;
    CQXVPDockManager::s_dockMode = 2;
    CPaneTestFrame* pFrame = CPaneTestFrame::Make(CSize(700, 500));
    ASSERT_NE(pFrame, nullptr);
    const auto waitForColor = [&](CPoint probe, COLORREF wanted) {
        return displaytest::WaitForScreenPixel(x->Probe(), probe, wanted);
    };
    const COLORREF plain = RGB(250, 236, 190);
    EXPECT_EQ(waitForColor(ScreenRectOf(pFrame->m_wndPlain).CenterPoint(), plain), plain)
        << "the frame reached the server";

    const CPoint ptView = ScreenRectOf(pFrame->m_wndView).CenterPoint();
    CQXVPMiniFrameWnd* pEditFrame = FloatByCaption(pFrame->m_paneEdit, ptView + CPoint(-120, -60));
    ASSERT_NE(pEditFrame, nullptr);
    FloatByCaption(pFrame->m_paneTree, ptView + CPoint(60, 20));
    DropBesideOnTheRight(*pEditFrame, pFrame->m_paneTree);
    auto* pShared = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, pFrame->m_paneTree.GetParentMiniFrame());
    ASSERT_NE(pShared, nullptr);
    EXPECT_EQ(pFrame->m_paneEdit.GetParentMiniFrame(), pShared);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(waitForColor(ScreenRectOf(pFrame->m_wndEdit).CenterPoint() + CPoint(0, 20), window), window)
        << "the shared frame reached the server";
    CRect area = ScreenRectOf(*pFrame);
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(x->Probe(), "docking-panes-multi-x11.png", area));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
    CQXVPDockManager::s_dockMode = nSavedMode;
    Clock::SetAutomatic();
}

INSTANTIATE_TEST_SUITE_P(Looks, PaneGalleryTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<DockingLook>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
