#pragma once
// The fixture of the tasks-pane scenarios: the test frame with its pane docked at the left, the
// window system's clock standing still at the start (tests move it on), and the gestures a hand
// makes on the pane's groups and tasks.

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/TasksPaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/frames/Task.h"
#include "ui/frames/TasksGroup.h"

#include <gtest/gtest.h>

namespace framestest {

template <typename Base = ::testing::Test>
class TasksPaneFixture : public dockingtest::FrameTest<CTasksPaneTestFrame, Base> {
protected:
    TasksPaneFixture() : dockingtest::FrameTest<CTasksPaneTestFrame, Base>(21'000'000) {}

    void TearDown() override {
        // A gesture a failed check left half-done ends before the frame goes.
        platform::user::input::ReleaseButton();
        platform::user::input::PumpUntilIdle();
        dockingtest::FrameTest<CTasksPaneTestFrame, Base>::TearDown();
    }

    void MakeFrame(CSize sizeClient = CSize(640, 480), DWORD dwPaneStyle = 0, BOOL bPages = TRUE) {
        this->Adopt(CTasksPaneTestFrame::Make(sizeClient, dwPaneStyle, bPages));
        ASSERT_NE(this->m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
    }

    framestest::CTestTasksPane& Pane() { return this->m_pFrame->m_wndTasks; }
    CQXVPTasksGroup& Group(int nGroup) { return *Pane().GetGroup(nGroup); }

    // A click on a point of the pane's client area. The hand waits first, as a user does, so that
    // two clicks on one spot are not a double click (which would float the pane).
    void ClickAt(CPoint ptClient) {
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        const CPoint pt = ToScreen(Pane(), ptClient);
        dockingtest::Press(pt);
        dockingtest::Release();
    }
    void ClickCaption(int nGroup) { ClickAt(Group(nGroup).m_rect.CenterPoint()); }

    // Lets the clock run until the group's animation is over, in steps of nStep ms; the heights the
    // group showed after each step.
    std::vector<int> RunAnimation(int nStep) {
        std::vector<int> heights;
        for (int i = 0; i < 200 && Pane().GetAnimatedGroup() != nullptr; ++i) {
            platform::kernel::Clock::Advance(static_cast<ULONGLONG>(nStep));
            platform::user::input::PumpUntilIdle();
            if (Pane().GetAnimatedGroup() != nullptr)
                heights.push_back(Pane().GetAnimatedHeight());
        }
        return heights;
    }
};

} // namespace framestest
