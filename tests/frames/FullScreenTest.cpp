// Full screen as the user meets it: F11 hides the bars (the menu bar stays), covers the monitor with
// the frame's client area and floats a bar whose "Close Full Screen" button, F11 again or Escape
// brings back the window, its bars and its layout; the window's size limits grow only while full
// screen is on, and leaving gives the workspace's settings back as they were. Pictures of full
// screen in each look are saved as build/frames-full-screen-<look>.png, and once on an Xvfb as
// build/frames-full-screen-x11.png.

#include "ui/frames/FullScreenImpl.h"

#include "platform/afx/WinApp.h"
#include "platform/user/Placement.h"
#include "platform/user/Screen.h"
#include "tests/frames/PrintPreviewTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using framestest::CPreviewTestFrame;
using framestest::ScreenRectOf;
namespace input = platform::user::input;

// 760 by 560 pixels, with its top left corner away from the screen's, so entering and leaving full
// screen both change the window's rectangle visibly.
const CRect kFullScreenFrameRect(120, 90, 880, 650);
// The key the frame switches full screen with, which the window layer names only up to F10 and F12.
constexpr BYTE kF11 = 0x7A;

// Each test begins with the frame open in its normal state and the keyboard focus on the pages
// view, so a typed key reaches the frame through one of its children.
class FullScreenTest : public dockingtest::FrameTest<CPreviewTestFrame> {
protected:
    FullScreenTest() : FrameTest(23'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // The application object gets its registry key before the workspace is made, and the frame
        // comes last, when both are in place.
        m_pApp = std::make_unique<CWinApp>(L"Orvane");
        m_pApp->SetRegistryKey(L"Orvane");
        m_pWorkspace = std::make_unique<CQXVPWorkspace>();
        // Parks the mouse outside the frame, which starts at (120, 90), so that the pointer rests
        // on none of its bars.
        dockingtest::MoveTo(CPoint(5, 5));
        Adopt(CPreviewTestFrame::Make(kFullScreenFrameRect));
        // A fatal failure here leaves SetUp before the frame is used, and the test body is then
        // not run.
        ASSERT_NE(m_pFrame, nullptr);
        ::SetFocus(m_pFrame->m_pPagesView->GetSafeHwnd());
        dockingtest::Pump();
    }

    void TearDown() override {
        // The base class finishes first, then the workspace goes and the application last, the
        // reverse of SetUp.
        FrameTest::TearDown();
        m_pWorkspace.reset();
        m_pApp.reset();
    }

    // Typing only queues the key; pumping afterwards lets a test check the result as soon as this
    // returns.
    void Key(BYTE vk) {
        input::TypeKey(vk);
        dockingtest::Pump();
    }
    CQXVPFullScreenImpl& FullScreen() { return m_pFrame->GetFrameImpl().GetFullScreenImpl(); }
    static CRect Monitor() {
        // The virtual screen encloses all monitors, so it equals the frame's monitor only as long
        // as the test screen has a single one.
        RECT rect = platform::user::VirtualScreen();
        return CRect(rect);
    }
    CRect ClientOnScreen() {
        CRect rect;
        m_pFrame->GetClientRect(rect);
        m_pFrame->ClientToScreen(rect);
        return rect;
    }

    // Declared first and so destroyed last: the registry of the test's own outlives the workspace
    // and the application.
    toolbarstest::RegistryScope m_registry;
    std::unique_ptr<CWinApp> m_pApp;
    std::unique_ptr<CQXVPWorkspace> m_pWorkspace;
};

TEST_F(FullScreenTest, OnHidesTheBarsAndFillsTheScreenOffRestoresWindowBarsAndLayout) {
    // The rectangles are taken before the first key, as the layout that leaving has to bring back
    // exactly.
    const CRect rectWindow = ScreenRectOf(*m_pFrame);
    const CRect rectView = ScreenRectOf(*m_pFrame->m_pPagesView);
    const CRect rectStandard = ScreenRectOf(m_pFrame->m_wndStandard);
    const CRect rectFolders = ScreenRectOf(m_pFrame->m_paneFolders);

    Key(kF11);
    ASSERT_TRUE(m_pFrame->GetFrameImpl().IsFullScreen());
    EXPECT_EQ(ClientOnScreen(), Monitor()) << "the client area covers the monitor";
    EXPECT_TRUE(m_pFrame->m_wndMenuBar.IsWindowVisible()) << "the menu bar stays";
    // The bars are of different classes, so they are walked as CWnd pointers; the control id in
    // the message tells which one stayed visible.
    for (CWnd* pBar : std::initializer_list<CWnd*>{&m_pFrame->m_wndStandard, &m_pFrame->m_wndFormat,
                                                   &m_pFrame->m_paneFolders, &m_pFrame->m_paneResults,
                                                   &m_pFrame->m_wndStatusBar})
        EXPECT_FALSE(pBar->IsWindowVisible()) << pBar->GetDlgCtrlID();
    CQXVPToolBar* pFullScreenBar = FullScreen().GetFullScreenBar();
    ASSERT_NE(pFullScreenBar, nullptr);
    EXPECT_TRUE(pFullScreenBar->IsFloating());
    EXPECT_TRUE(pFullScreenBar->IsWindowVisible());
    // Fatal, because the next lines take button 0 without another check.
    ASSERT_EQ(pFullScreenBar->GetCount(), 1);
    EXPECT_EQ(pFullScreenBar->GetButton(0)->m_strText, CString(L"Close Full Screen"));
    // The view takes what the menu bar leaves of the screen.
    const CRect rectFullView = ScreenRectOf(*m_pFrame->m_pPagesView);
    EXPECT_EQ(rectFullView.bottom, Monitor().bottom);
    EXPECT_EQ(rectFullView.left, Monitor().left);
    EXPECT_EQ(rectFullView.right, Monitor().right);

    // The floating bar's button leaves full screen.
    CRect rectButton = pFullScreenBar->GetButton(0)->Rect();
    // The button's rectangle is in the bar's client coordinates, while the mouse helpers take
    // screen points.
    pFullScreenBar->ClientToScreen(rectButton);
    dockingtest::Press(rectButton.CenterPoint());
    dockingtest::Release();
    dockingtest::Pump();
    EXPECT_FALSE(m_pFrame->GetFrameImpl().IsFullScreen());
    // The getter gives null once the mode is off, so pFullScreenBar, taken while it was on, is not
    // used after this point.
    EXPECT_EQ(FullScreen().GetFullScreenBar(), nullptr);
    EXPECT_EQ(ScreenRectOf(*m_pFrame), rectWindow);
    EXPECT_EQ(ScreenRectOf(*m_pFrame->m_pPagesView), rectView);
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndStandard), rectStandard);
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_paneFolders), rectFolders);
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_paneResults.IsWindowVisible());
}

TEST_F(FullScreenTest, EscapeAndF11LeaveFullScreen) {
    const CRect rectWindow = ScreenRectOf(*m_pFrame);
    // The second round enters full screen from the state the first one left, so it also shows that
    // the mode can be entered again after Escape.
    for (BYTE vkLeave : {BYTE(VK_ESCAPE), BYTE(kF11)}) {
        SCOPED_TRACE(vkLeave);
        Key(kF11);
        ASSERT_TRUE(m_pFrame->GetFrameImpl().IsFullScreen());
        Key(vkLeave);
        EXPECT_FALSE(m_pFrame->GetFrameImpl().IsFullScreen());
        EXPECT_EQ(ScreenRectOf(*m_pFrame), rectWindow);
        EXPECT_TRUE(m_pFrame->m_wndStandard.IsWindowVisible());
    }
}

TEST_F(FullScreenTest, SizesAreLimitedOnlyWhileOn) {
    // The limits are asked for three times: before, during and after. With the mode on, the window
    // is larger than the monitor because its borders lie outside: in the first case of
    // FullScreenRectTest a 1280 by 1024 monitor needs a window of 1288 by 1058. The maximum and
    // tracking sizes have to allow that much, and the old values must return afterwards.
    const MINMAXINFO before = platform::user::QueryMinMaxInfo(m_hFrame);
    Key(kF11);
    const CRect rectFull = ScreenRectOf(*m_pFrame);
    const MINMAXINFO during = platform::user::QueryMinMaxInfo(m_hFrame);
    EXPECT_EQ(during.ptMaxSize.x, rectFull.Width());
    EXPECT_EQ(during.ptMaxSize.y, rectFull.Height());
    EXPECT_EQ(during.ptMaxTrackSize.x, rectFull.Width());
    EXPECT_EQ(during.ptMaxTrackSize.y, rectFull.Height());
    Key(kF11);
    const MINMAXINFO after = platform::user::QueryMinMaxInfo(m_hFrame);
    EXPECT_EQ(after.ptMaxSize.x, before.ptMaxSize.x);
    EXPECT_EQ(after.ptMaxSize.y, before.ptMaxSize.y);
    EXPECT_EQ(after.ptMaxTrackSize.x, before.ptMaxTrackSize.x);
    EXPECT_EQ(after.ptMaxTrackSize.y, before.ptMaxTrackSize.y);
}

TEST_F(FullScreenTest, LeavingGivesTheWorkspacesLoadUserToolbarsSettingBack) {
    // Both values are tried, since a leave that simply wrote a fixed value would pass with one of
    // them. The first F11 enters the mode and the second leaves it.
    for (BOOL bSetting : {TRUE, FALSE}) {
        m_pWorkspace->m_bLoadUserToolbars = bSetting;
        Key(kF11);
        Key(kF11);
        EXPECT_EQ(m_pWorkspace->m_bLoadUserToolbars, bSetting);
    }
}

TEST_F(FullScreenTest, LeavingWhenNeverSetUpDoesNothing) {
    // A frame that never named its full-screen command cannot enter the mode, and leaving it is
    // nothing.
    CQXVPFullScreenImpl& fullScreen = m_pFrame->GetFrameImpl().GetFullScreenImpl();
    // Takes away the command id the frame would switch with; -1 cast to UINT stands for no
    // command. F11 then has nothing to start.
    fullScreen.SetFullScreenID(static_cast<UINT>(-1));
    const CRect rectWindow = ScreenRectOf(*m_pFrame);
    Key(kF11);
    EXPECT_FALSE(m_pFrame->GetFrameImpl().IsFullScreen());
    // Called directly, because with the mode never entered no key leads to it. The window's
    // rectangle and the Standard toolbar must come through unchanged.
    fullScreen.RestoreState(m_pFrame);
    EXPECT_EQ(ScreenRectOf(*m_pFrame), rectWindow);
    EXPECT_TRUE(m_pFrame->m_wndStandard.IsWindowVisible());
}

// The calculation is a static function of three rectangles, so it needs no window and no fixture.
TEST(FullScreenRectTest, TheWindowsEdgesLieOffTheMonitor) {
    struct Case {
        CRect monitor, window, client, expected;
    };
    // In the first case the window reaches past its client area by 4 at the left, 30 at the top
    // and 4 at the right and bottom; the monitor grown by these margins gives (-4, -30, 1284,
    // 1028). In the second the client area is the whole window, so the margins are zero and the
    // monitor's own rectangle comes back, its 1280 offset included.
    const Case cases[] = {
        {CRect(0, 0, 1280, 1024), CRect(100, 100, 900, 700), CRect(104, 130, 896, 696),
         CRect(-4, -30, 1284, 1028)},
        {CRect(1280, 0, 2560, 1024), CRect(1300, 10, 1500, 300), CRect(1300, 10, 1500, 300),
         CRect(1280, 0, 2560, 1024)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQXVPFullScreenImpl::CalcFullScreenRect(c.monitor, c.window, c.client), c.expected);
}

// Runs once for each docking look. Unlike FullScreenTest it makes no frame in advance, as the look
// has to be chosen before the frame exists.
class FullScreenPictureTest
    : public dockingtest::FrameTest<CPreviewTestFrame, ::testing::TestWithParam<dockingtest::DockingLook>> {
protected:
    FullScreenPictureTest() : FrameTest(24'000'000) {}
    void TearDown() override {
        FrameTest::TearDown();
        m_pWorkspace.reset();
        m_pApp.reset();
        // The default manager is shared beyond this fixture, so it is reset to keep one look from
        // carrying over into the next test.
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
    toolbarstest::RegistryScope m_registry;
    // The members are initialized in the order they are declared: registry, application,
    // workspace. Changing that order would make the application before the test's own registry is
    // in place.
    std::unique_ptr<CWinApp> m_pApp = std::make_unique<CWinApp>(L"Orvane");
    std::unique_ptr<CQXVPWorkspace> m_pWorkspace = std::make_unique<CQXVPWorkspace>();
};

TEST_P(FullScreenPictureTest, FullScreen) {
    CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
    dockingtest::MoveTo(CPoint(5, 5));
    Adopt(CPreviewTestFrame::Make(kFullScreenFrameRect));
    ASSERT_NE(m_pFrame, nullptr);
    dockingtest::Pump();
    input::TypeKey(kF11);
    dockingtest::Pump();
    // Fatal, so that a frame still in its normal state is not saved as a picture of full screen.
    ASSERT_TRUE(m_pFrame->GetFrameImpl().IsFullScreen());
    const std::string name = std::string("frames-full-screen-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name));
}

// The last argument names each test after its look instead of a number. GoogleTest accepts only
// letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Looks, FullScreenPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// Once on an X server of the test's own, in the 2003 look: F11 fills the server's screen, saved as
// build/frames-full-screen-x11.png.
TEST(FullScreenX11Test, FullScreenOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; full screen is not shown on X11";
    // Declared before the registry, the application and the workspace, so it is destroyed after
    // them, when the test is done with them.
    dockingtest::X11LookSession x(24'000'000);
    ASSERT_EQ(x.Failure(), "");
    toolbarstest::RegistryScope registry;
    CWinApp app(L"Orvane");
    CQXVPWorkspace workspace;
    dockingtest::MoveTo(CPoint(5, 5));
    CPreviewTestFrame* pFrame = CPreviewTestFrame::Make(kFullScreenFrameRect);
    ASSERT_NE(pFrame, nullptr);
    dockingtest::Pump();
    input::TypeKey(kF11);
    dockingtest::Pump();
    ASSERT_TRUE(pFrame->GetFrameImpl().IsFullScreen());
    const CRect rectScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // What the view drew by its top-left corner shows on the server once the frame is full screen.
    CView* pView = pFrame->GetActiveView();
    ASSERT_NE(pView, nullptr);
    CPoint probe(3, 3);
    // The pixel is read in the view's client coordinates, and only then is the point converted to
    // screen coordinates for the server. Converting first would read a different pixel.
    CClientDC dc(pView);
    const COLORREF drawn = dc.GetPixel(probe.x, probe.y);
    pView->ClientToScreen(&probe);
    // An X server handles drawing requests asynchronously, so the test waits for the colour
    // instead of reading the pixel once.
    EXPECT_EQ(x.WaitForPixel(probe, drawn), drawn) << "the frame reached the server";
    x.Settle();
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "frames-full-screen-x11.png", rectScreen));
    // No fixture owns this frame, so the test destroys it itself, while the application and the
    // workspace still exist. The object goes away with its window, so pFrame is not used again;
    // the pump handles the messages left over.
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}

} // namespace
