// The program once on an X server of the test's own, pictured as a user sees it: at start
// (build/app-start.png), as a search starts (app-searching.png), with the rows sorted by size
// (app-sorted.png) and with the options pane's groups open (app-options-open.png).

#include "app/ExtendedOptionsPanel.h"
#include "tests/docking/X11LookSession.h"
#include "tests/program/ProgramFixture.h"
#include "ui/frames/TasksGroup.h"

#include <memory>

namespace programtest {
namespace {

class ProgramPictureTest : public ProgramTest {
protected:
    void SetUp() override {
        if (!dockingtest::X11LookSession::Available())
            GTEST_SKIP() << "Xvfb is not installed; the program is not shown on X11";
        m_x = std::make_unique<dockingtest::X11LookSession>(40'000'000);
        ASSERT_EQ(m_x->Failure(), "");
        ProgramTest::SetUp();
    }
    void TearDown() override {
        if (m_x == nullptr)
            return;
        ProgramTest::TearDown();
        m_x.reset();
    }

    void Picture(const char* name) {
        m_user.WaitForIdle();
        ::RedrawWindow(Frame().m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        CRect window;
        Frame().GetWindowRect(window);
        EXPECT_EQ(m_x->SavePicture(name, window), "");
    }

    std::unique_ptr<dockingtest::X11LookSession> m_x;
};

TEST_F(ProgramPictureTest, AtStartSearchingSortedAndWithTheOptionsOpen) {
    Picture("app-start.png");

    // The program takes the click on Start and is pictured as soon as it has started, before it
    // takes what the engine's threads hand over.
    GeneratedTree tree(20, 40);
    TickFolder(tree.Root());
    ClickCommand(ID_START, false);
    MSG msg;
    for (int i = 0; i < 1000 && !CMainFrame::bRunning && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
         ++i) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ASSERT_TRUE(CMainFrame::bRunning) << "Start did not start the search";
    // The buttons and panes show the search's state as the idle time after a message sets them.
    TheApp().OnIdle(0);
    TheApp().OnIdle(1);
    ::RedrawWindow(Frame().m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    CRect window;
    Frame().GetWindowRect(window);
    EXPECT_EQ(m_x->SavePicture("app-searching.png", window), "");
    WaitForSearchEnd();

    CRect heading;
    List().GetHeaderCtrl().GetItemRect(CMyQXVPListCtrl::kSize, heading);
    List().GetHeaderCtrl().ClientToScreen(heading);
    Wait(::GetDoubleClickTime() + 1);
    input::Click(heading.CenterPoint());
    Picture("app-sorted.png");

    for (const wchar_t* group : {L"Share mask", L"Containing Text", L"Date", L"File Size"})
        ClickGroupCaption(group);
    Picture("app-options-open.png");
}

} // namespace
} // namespace programtest
