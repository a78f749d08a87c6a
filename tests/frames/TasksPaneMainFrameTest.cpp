// The tasks pane in the framework's main frame, worked through the program's own message loop
// (the frame's routing first): a group collapses by a click on its caption, and a double click in
// the pane, which would float a docking pane, is taken by the pane and leaves it docked.

#include "tests/frames/FrameTestFrame.h"
#include "tests/frames/TasksPaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/frames/TasksGroup.h"

#include <gtest/gtest.h>

namespace {

using framestest::CFrameTestFrame;
using framestest::CTestTasksPane;
using framestest::ToScreen;
namespace input = platform::user::input;
using platform::kernel::Clock;

// The test frame with the tasks pane docked at its right.
class CTasksPaneMainFrame : public CFrameTestFrame {
public:
    static CTasksPaneMainFrame* Make(const RECT& rect) {
        auto* pFrame = CFrameTestFrame::Make<CTasksPaneMainFrame>(rect);
        if (pFrame == nullptr)
            return nullptr;
        pFrame->DockControlBar(&pFrame->m_wndTasks, AFX_IDW_DOCKBAR_RIGHT);
        pFrame->RecalcLayout();
        return pFrame;
    }

    CTestTasksPane m_wndTasks;

protected:
    BOOL CreateMoreBars() override { return m_wndTasks.CreateIn(this, 0, TRUE); }
};

class TasksPaneMainFrameTest : public dockingtest::FrameTest<CTasksPaneMainFrame> {
protected:
    TasksPaneMainFrameTest() : FrameTest(23'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CTasksPaneMainFrame::Make(CRect(60, 40, 860, 640)));
        ASSERT_NE(m_pFrame, nullptr);
        Pump();
    }

    void Pump() { framestest::Pump(m_hFrame); }
    CTestTasksPane& Pane() { return m_pFrame->m_wndTasks; }

    void ClickAt(CPoint ptClient) {
        Clock::Advance(::GetDoubleClickTime() + 1);
        input::Click(ToScreen(Pane(), ptClient));
        Pump();
    }
};

TEST_F(TasksPaneMainFrameTest, ACaptionClickCollapsesAGroupAndADoubleClickInThePaneLeavesItDocked) {
    ASSERT_TRUE(Pane().IsDocked());
    CQXVPTasksGroup& group = *Pane().GetGroup(framestest::kGroupCommands);
    ClickAt(group.m_rect.CenterPoint());
    dockingtest::RunClock(300);
    EXPECT_TRUE(group.m_bIsCollapsed);
    EXPECT_EQ(group.m_rectGroup.Height(), 0);

    const CPoint ptEmpty(Pane().GetTasksArea().CenterPoint().x, Pane().GetTasksArea().bottom - 10);
    Clock::Advance(::GetDoubleClickTime() + 1);
    input::DoubleClick(ToScreen(Pane(), ptEmpty));
    Pump();
    EXPECT_TRUE(Pane().IsDocked()) << "the double click is the pane's";
    EXPECT_EQ(Pane().GetParentMiniFrame(), nullptr);
}

} // namespace
