// Where the frame opens: the placement it had when it closed, kept through the workspace in a
// registry of the test's own: the same rectangle again, the whole work area of its monitor when it
// was maximized, a normal window when it was closed minimized. The arithmetic, with a saved rectangle
// that lies on no monitor any more, is tested as a plain function.

#include "ui/frames/FramePlacementMath.h"

#include "platform/afx/WinApp.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowApi.h"
#include "tests/frames/FrameTestFrame.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/frames/Workspace.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using framestest::CFrameTestFrame;
using framestest::ScreenRectOf;
namespace input = platform::user::input;

TEST(FramePlacementMathTest, ASavedRectangleComesBackInsideTheWorkArea) {
    const CRect rectWork(0, 0, 1280, 984);
    struct Case {
        const char* what;
        CRect saved;
        bool maximized;
        std::optional<CRect> expected;
    };
    const Case cases[] = {
        {"inside", CRect(100, 80, 700, 500), false, CRect(100, 80, 700, 500)},
        {"maximized", CRect(100, 80, 700, 500), true, rectWork},
        {"sticking out at the top left", CRect(-50, -30, 550, 370), false, CRect(0, 0, 600, 400)},
        {"sticking out at the bottom right", CRect(1000, 900, 1600, 1300), false,
         CRect(1000, 900, 1600, 1300)},
        {"wholly outside", CRect(1400, 100, 1900, 500), false, std::nullopt},
        {"saved on a larger screen", CRect(-4, 100, 1916, 1180), false, CRect(0, 0, 1280, 984)},
        {"maximized on a monitor gone", CRect(1400, 100, 1900, 500), true, rectWork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frames::placement::RestoredRect(c.saved, c.maximized, rectWork), c.expected);
    }
}

class FramePlacementTest : public dockingtest::FrameTest<CFrameTestFrame> {
protected:
    FramePlacementTest() : FrameTest(13000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // The program's application object names the key the state lies under.
        m_pApp = std::make_unique<CWinApp>(L"Orvane");
        m_pApp->SetRegistryKey(L"Orvane");
        m_pWorkspace = std::make_unique<CQXVPWorkspace>();
        m_pWorkspace->SetRegistryBase(L"Settings");
    }
    void TearDown() override {
        FrameTest::TearDown();
        m_pWorkspace.reset();
        m_pApp.reset();
    }

    // The frame opened as the program opens it, wherever its saved placement puts it.
    void Open() {
        Adopt(CFrameTestFrame::Make(CRect()));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }
    // Closed the way the user closes it.
    void Close() {
        m_pFrame->SendMessage(WM_CLOSE);
        input::PumpUntilIdle();
        ASSERT_FALSE(::IsWindow(m_hFrame));
        Adopt(nullptr);
    }
    CRect Saved(int& nShowCmd) {
        CRect rect;
        int nFlags = 0;
        nShowCmd = -1;
        EXPECT_TRUE(m_pWorkspace->LoadWindowPlacement(rect, nFlags, nShowCmd));
        return rect;
    }

    toolbarstest::RegistryScope m_registry;
    std::unique_ptr<CWinApp> m_pApp;
    std::unique_ptr<CQXVPWorkspace> m_pWorkspace;
};

TEST_F(FramePlacementTest, TheFrameOpensWhereItWasClosed) {
    Open();
    const CRect rectMoved(120, 90, 720, 530);
    m_pFrame->MoveWindow(rectMoved);
    Close();
    int nShowCmd = 0;
    EXPECT_EQ(Saved(nShowCmd), rectMoved);
    EXPECT_EQ(nShowCmd, SW_SHOWNORMAL);

    Open();
    EXPECT_EQ(ScreenRectOf(*m_pFrame), rectMoved);
}

TEST_F(FramePlacementTest, AFrameClosedMinimizedComesBackAsANormalWindow) {
    Open();
    const CRect rectNormal(150, 100, 650, 500);
    m_pFrame->MoveWindow(rectNormal);
    m_pFrame->ShowWindow(SW_MINIMIZE);
    input::PumpUntilIdle();
    Close();
    int nShowCmd = 0;
    EXPECT_EQ(Saved(nShowCmd), rectNormal);
    EXPECT_EQ(nShowCmd, SW_SHOWNORMAL);
    Open();
    EXPECT_FALSE(::IsIconic(m_hFrame));
    EXPECT_EQ(ScreenRectOf(*m_pFrame), rectNormal);
}

TEST_F(FramePlacementTest, ASavedMaximizedFrameOpensOverTheWorkAreaOfItsMonitor) {
    // A second monitor to the right with a task bar along its bottom.
    platform::user::ScreenConfig screen = platform::user::DefaultScreen();
    platform::user::MonitorConfig second = screen.monitors.front();
    second.monitor = {1280, 0, 2304, 768};
    second.work = {1280, 0, 2304, 728};
    screen.monitors.push_back(second);
    platform::user::ConfigureScreen(screen);
    ASSERT_TRUE(m_pWorkspace->StoreWindowPlacement(CRect(1400, 100, 1900, 500), 0, SW_SHOWMAXIMIZED));
    Open();
    // Maximized there: its borders hang just outside the work area, which it covers whole.
    EXPECT_TRUE(::IsZoomed(m_hFrame));
    CRect rectCovered;
    rectCovered.IntersectRect(ScreenRectOf(*m_pFrame), CRect(second.work));
    EXPECT_EQ(rectCovered, CRect(second.work));
    EXPECT_TRUE(CRect(second.work).PtInRect(ScreenRectOf(*m_pFrame).CenterPoint()));
}

} // namespace
