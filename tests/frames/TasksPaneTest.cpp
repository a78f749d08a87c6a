// A tasks pane worked with the mouse in its frame: groups collapse and expand by a click on their
// caption, animated on the test clock; tasks send their commands; hosted controls follow their
// group; the pane scrolls when its groups are taller than it.

#include "tests/frames/TasksPaneFixture.h"

#include "platform/afx/AfxMsg.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>

namespace {

using framestest::kCmdClear;
using framestest::kCmdFindNow;
using framestest::kGroupCommands;
using framestest::kGroupControls;
using framestest::kGroupLabels;
using framestest::ToScreen;
namespace input = platform::user::input;
using platform::kernel::Clock;

class TasksPaneTest : public framestest::TasksPaneFixture<> {
protected:
    void SetUp() override {
        TasksPaneFixture::SetUp();
        MakeFrame();
    }

    // Group indexes run through the whole pane, not per page, so kGroupResults reaches a task of
    // page 1 while page 0 is shown. Both indexes must exist, as the result is dereferenced
    // unchecked.
    CQXVPTask& TaskOf(int nGroup, int nTask) { return *Pane().GetTask(nGroup, nTask); }
};

TEST_F(TasksPaneTest, ACaptionClickCollapsesTheGroupRowByRowAndASecondOneBringsItBack) {
    CQXVPTasksGroup& group = Group(kGroupCommands);
    // A copy, because group refers to the live object, whose m_rectGroup changes with every
    // animation step.
    const CRect rectFull = group.m_rectGroup;
    const int nLabelsTop = Group(kGroupLabels).m_rect.top;
    // With three rows or fewer the collapse could be over too soon for the checks on the order and
    // size of its steps to mean much.
    ASSERT_GT(rectFull.Height(), 3 * Pane().GetRowHeight());

    ClickCaption(kGroupCommands);
    EXPECT_TRUE(group.m_bIsCollapsed);
    ASSERT_EQ(Pane().GetAnimatedGroup(), &group) << "the collapse is animated";
    const std::vector<int> heights = RunAnimation(30);
    ASSERT_GE(heights.size(), 2u);
    // Read from the back the heights must ascend, so from the front they never grow; two equal
    // heights in a row are allowed.
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend())) << "the group only shrinks";
    for (int nHeight : heights)
        EXPECT_EQ((rectFull.Height() - nHeight) % Pane().GetRowHeight(), 0) << "whole rows at a time";
    EXPECT_EQ(Pane().GetAnimatedGroup(), nullptr);
    EXPECT_EQ(group.m_rectGroup.Height(), 0);
    EXPECT_TRUE(TaskOf(kGroupCommands, 0).m_rect.IsRectEmpty());
    EXPECT_EQ(Group(kGroupLabels).m_rect.top, nLabelsTop - rectFull.Height()) << "the groups below move up";

    ClickCaption(kGroupCommands);
    EXPECT_FALSE(group.m_bIsCollapsed);
    const std::vector<int> grown = RunAnimation(30);
    EXPECT_TRUE(std::is_sorted(grown.begin(), grown.end())) << "the group only grows";
    EXPECT_EQ(group.m_rectGroup, rectFull);
    EXPECT_EQ(Group(kGroupLabels).m_rect.top, nLabelsTop);
}

// Timer messages come when the thread gets to them, so the steps are as long as the time that
// passed; whatever they were, the group ends at exactly its full height, never beyond it.
TEST_F(TasksPaneTest, TheAnimationEndsAtTheGroupsFullHeightWhateverTheSteps) {
    // The controls in this group are 20 and 22 px high, so its height need not be a whole number
    // of rows and the last step may have to be cut short.
    CQXVPTasksGroup& group = Group(kGroupControls);
    const CRect rectFull = group.m_rectGroup;
    // The animation counts ticks of 30 ms, rounded: 31 ms is one tick, 47 ms two and 95 ms three.
    // The long steps ask for many rows at once, which is where a height could run past either end.
    for (int nStep : {30, 31, 47, 61, 95, 160, 400}) {
        SCOPED_TRACE(nStep);
        // Collapses the group by call, so that the click that follows is the one that expands it.
        Pane().CollapseGroup(&group, TRUE);
        ClickCaption(kGroupControls);
        ASSERT_FALSE(group.m_bIsCollapsed);
        for (int nHeight : RunAnimation(nStep))
            EXPECT_LE(nHeight, rectFull.Height());
        EXPECT_EQ(group.m_rectGroup, rectFull);
        // No height may be left over from the finished animation, or the next one would start from
        // it.
        EXPECT_EQ(Pane().GetAnimatedHeight(), 0);

        ClickCaption(kGroupControls);
        for (int nHeight : RunAnimation(nStep))
            EXPECT_GE(nHeight, 0);
        EXPECT_TRUE(group.m_bIsCollapsed);
        EXPECT_EQ(group.m_rectGroup.Height(), 0);
        // Expands the group again, so that each step length starts from the same layout as the
        // first.
        Pane().CollapseGroup(&group, FALSE);
    }
}

TEST_F(TasksPaneTest, OverARemoteConnectionAGroupCollapsesAtOnce) {
    // The global data outlives this test, so the flag is put back right after the click, before
    // any check.
    QXVGlobalData& data = GlobalDataInstance();
    const BOOL bSaved = data.isRemoteSession;
    data.isRemoteSession = TRUE;
    Pane().RecalcAndRedraw();
    ClickCaption(kGroupCommands);
    data.isRemoteSession = bSaved;
    EXPECT_TRUE(Group(kGroupCommands).m_bIsCollapsed);
    // RunAnimation is not called here: the click itself must leave the group at height 0.
    EXPECT_EQ(Pane().GetAnimatedGroup(), nullptr);
    EXPECT_EQ(Group(kGroupCommands).m_rectGroup.Height(), 0);
}

// Press, move and release are sent one by one, as a plain click would release over the caption.
// The press makes the group hot; the release over another group's tasks must drop that and give up
// the mouse capture.
TEST_F(TasksPaneTest, APressOnACaptionReleasedElsewhereNeitherCollapsesNorStaysHot) {
    const CPoint ptCaption = ToScreen(Pane(), Group(kGroupCommands).m_rect.CenterPoint());
    dockingtest::Press(ptCaption);
    EXPECT_EQ(Pane().GetHotGroup(), &Group(kGroupCommands));
    dockingtest::MoveTo(ToScreen(Pane(), Group(kGroupLabels).m_rectGroup.CenterPoint()));
    dockingtest::Release();
    EXPECT_FALSE(Group(kGroupCommands).m_bIsCollapsed);
    EXPECT_EQ(Pane().GetHotGroup(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TasksPaneTest, AGroupWithoutCaptionShowsItsTasksEvenWhenMarkedCollapsed) {
    // The group joins those the frame's pane already has, so its index is taken from AddGroup and
    // not from the constants.
    const int nGroup = Pane().AddGroup(0, L"");
    Pane().AddTask(nGroup, L"Always here", -1, kCmdClear);
    Pane().CollapseGroup(&Group(nGroup), TRUE);
    // m_rect is the caption and m_rectGroup the area of the tasks below it. With no caption to
    // click, a user could not expand the group again, so its tasks have to stay laid out.
    EXPECT_TRUE(Group(nGroup).m_rect.IsRectEmpty()) << "no caption row to click";
    EXPECT_FALSE(TaskOf(nGroup, 0).m_rect.IsRectEmpty());
}

TEST_F(TasksPaneTest, ClickingACommandTaskSendsItsCommandToTheOwnerAndLabelsSendNothing) {
    // The label is clicked between the two commands, so a command sent by it would show up in the
    // middle of the list.
    ClickAt(TaskOf(kGroupCommands, 0).m_rect.CenterPoint());
    ClickAt(TaskOf(kGroupCommands, 3).m_rect.CenterPoint());
    ClickAt(TaskOf(kGroupCommands, 1).m_rect.CenterPoint());
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{kCmdFindNow, kCmdClear}));

    dockingtest::MoveTo(ToScreen(Pane(), TaskOf(kGroupCommands, 3).m_rect.CenterPoint()));
    EXPECT_EQ(Pane().GetHotTask(), nullptr) << "a label is never hot";
    dockingtest::MoveTo(ToScreen(Pane(), TaskOf(kGroupCommands, 0).m_rect.CenterPoint()));
    EXPECT_EQ(Pane().GetHotTask(), &TaskOf(kGroupCommands, 0));
}

// The frame's idle update asks its handlers about the tasks' commands; this frame has none, so
// they are disabled.
TEST_F(TasksPaneTest, ADisabledTaskIsNeitherHotNorClickedNorShowsTheHandButKeepsItsRoom) {
    CQXVPTask& task = TaskOf(kGroupCommands, 0);
    // Kept from before the task is disabled, both to point at it later and to show that its place
    // did not change.
    const CRect rect = task.m_rect;
    dockingtest::MoveTo(ToScreen(Pane(), rect.CenterPoint()));
    EXPECT_EQ(::GetCursor(), GlobalDataInstance().cursorLink) << "an enabled task shows the hand";
    // The pointer leaves for a spot below the last group, so that the later move back onto the
    // task is a new one, which sets the cursor and the hot task afresh.
    dockingtest::MoveTo(ToScreen(Pane(), Group(kGroupLabels).m_rectGroup.BottomRight() + CPoint(0, 20)));

    // Sent directly instead of waiting for the message loop to go idle; TRUE asks for commands
    // without a handler to be disabled.
    Pane().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    ASSERT_FALSE(task.m_bEnabled);
    EXPECT_FALSE(Pane().GetTask(framestest::kGroupResults, 0)->m_bEnabled) << "every page's tasks";
    dockingtest::MoveTo(ToScreen(Pane(), rect.CenterPoint()));
    EXPECT_NE(::GetCursor(), GlobalDataInstance().cursorLink);
    EXPECT_EQ(Pane().GetHotTask(), nullptr);
    ClickAt(rect.CenterPoint());
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_EQ(task.m_rect, rect);
}

TEST_F(TasksPaneTest, HostedControlsSitInTheirSlotsAndGoWithTheirGroupAndPage) {
    CWnd& check = m_pFrame->m_wndTasks.m_wndCheck;
    CWnd& edit = m_pFrame->m_wndTasks.m_wndEdit;
    ASSERT_TRUE(check.IsWindowVisible());
    ASSERT_TRUE(edit.IsWindowVisible());
    CRect rectEdit;
    edit.GetWindowRect(rectEdit);
    // GetWindowRect answers in screen coordinates, while the rectangles of tasks and groups are in
    // the pane's client coordinates.
    Pane().ScreenToClient(rectEdit);
    EXPECT_EQ(rectEdit, TaskOf(kGroupControls, 1).m_rect);
    // The edit was created 10 px high; 22 is the height given to AddWindowTask, so the pane has
    // sized it to its slot.
    EXPECT_EQ(rectEdit.Height(), 22);
    CRect rectInside;
    // The intersection equals the edit's own rectangle only when the edit lies wholly inside the
    // group.
    EXPECT_TRUE(rectInside.IntersectRect(rectEdit, Group(kGroupControls).m_rectGroup) &&
                rectInside == rectEdit);

    ClickCaption(kGroupControls);
    RunAnimation(30);
    EXPECT_FALSE(check.IsWindowVisible());
    EXPECT_FALSE(edit.IsWindowVisible());
    ClickCaption(kGroupControls);
    RunAnimation(30);
    EXPECT_TRUE(edit.IsWindowVisible());

    Pane().SetActivePage(1);
    EXPECT_FALSE(edit.IsWindowVisible()) << "another page's controls are out of sight";
    Pane().GoBack();
    EXPECT_TRUE(edit.IsWindowVisible());
}

// Empty button rectangles mean that the pane shows no scroll buttons.
TEST_F(TasksPaneTest, AGroupOfOtherTasksDoesNotScrollWhenAllFits) {
    EXPECT_EQ(Pane().GetScrollMax(), 0);
    EXPECT_EQ(Pane().GetScrollPos(), 0);
    EXPECT_TRUE(Pane().GetScrollUpRect().IsRectEmpty());
    EXPECT_TRUE(Pane().GetScrollDownRect().IsRectEmpty());
}

class TasksPaneScrollTest : public framestest::TasksPaneFixture<> {
protected:
    void SetUp() override {
        TasksPaneFixture::SetUp();
        // A client area only 220 px high makes the groups of page 0 taller than the pane.
        MakeFrame(CSize(640, 220));
    }
};

TEST_F(TasksPaneScrollTest, ATallPageScrollsByTheWheelInLinesOfItsRows) {
    ASSERT_GT(Pane().GetScrollMax(), 0);
    EXPECT_TRUE(Pane().GetScrollUpRect().IsRectEmpty());
    EXPECT_FALSE(Pane().GetScrollDownRect().IsRectEmpty());
    const CPoint pt = framestest::ClientOnScreen(Pane()).CenterPoint();
    // Measured at scroll position 0; each expected top below is counted from here.
    const int nTop = Group(kGroupCommands).m_rect.top;
    struct Case {
        int nDelta;
        int nPos;
    };
    // The turns add up, each starting where the last one ended. A started notch of 120 counts as a
    // line: -180 scrolls two lines down to 2, -60 one more to 3, 120 goes back to 2 and 240 to 0.
    for (const Case& c : {Case{-180, 2}, Case{-60, 3}, Case{120, 2}, Case{240, 0}}) {
        SCOPED_TRACE(c.nDelta);
        input::Wheel(pt, c.nDelta);
        input::PumpUntilIdle();
        EXPECT_EQ(Pane().GetScrollPos(), c.nPos);
        // Each line lifts the groups by a row, but once scrolled, the up button and a 2 px gap
        // push them down. With rows of 16 px and a button of 10 px, position 2 puts the caption at
        // nTop - 32 + 12.
        EXPECT_EQ(Group(kGroupCommands).m_rect.top,
                  nTop - c.nPos * Pane().GetRowHeight() +
                      (c.nPos > 0 ? Pane().GetScrollUpRect().Height() + 2 : 0));
    }
}

TEST_F(TasksPaneScrollTest, TheDownButtonScrollsWhileThePointerRestsOnItToTheEnd) {
    const CRect rectDown = Pane().GetScrollDownRect();
    ASSERT_FALSE(rectDown.IsRectEmpty());
    dockingtest::MoveTo(ToScreen(Pane(), rectDown.CenterPoint()));
    // Resting on the button is enough, without a press: one row for 80 ms.
    dockingtest::RunClock(80);
    EXPECT_EQ(Pane().GetScrollPos(), 1);
    EXPECT_FALSE(Pane().GetScrollUpRect().IsRectEmpty()) << "now it can go back up";
    // Forty more periods are meant to outlast the rows that remain, so the position must stop by
    // itself at the end.
    dockingtest::RunClock(80 * 40);
    const int nEnd = Pane().GetScrollPos();
    // The last position at which a full page still fits: with a maximum of 29 and a page of 11 it
    // is 19.
    EXPECT_EQ(nEnd, Pane().GetScrollMax() - Pane().GetScrollPage() + 1);
    EXPECT_TRUE(Pane().GetScrollDownRect().IsRectEmpty()) << "nothing more below";
    // The last group is in full view at the end.
    EXPECT_LE(Group(kGroupLabels).m_rectGroup.bottom, Pane().GetTasksArea().bottom);
}

} // namespace
