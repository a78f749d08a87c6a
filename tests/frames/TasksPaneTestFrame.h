#pragma once
// The frame the tasks-pane tests build on: the docking tests' frame with a tasks pane docked at its
// left edge, filled the way the program fills its panes. Page 0 "Search" has a group of command
// tasks ("Find Now", "Clear", a separator, a label), a group hosting a check box and an edit, a group
// hosting a date-time picker, and a group of labels; page 1 "Results" and page 2 "Help" have a group each.
// The frame counts the commands it hears. Frames are made with new and go away with their window.

#include "platform/afx/Button.h"
#include "platform/afx/Edit.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "ui/controls/DateTimeCtrl.h"
#include "ui/frames/TasksPane.h"

#include <vector>

namespace framestest {

constexpr UINT kTasksPaneID = 501;
constexpr UINT kCmdFindNow = 32801;
constexpr UINT kCmdClear = 32802;
constexpr UINT kCmdExport = 32803;

// Group indexes in the pane's list.
constexpr int kGroupCommands = 0;
constexpr int kGroupControls = 1;
constexpr int kGroupDate = 2;
constexpr int kGroupLabels = 3;
constexpr int kGroupResults = 4;
constexpr int kGroupHelp = 5;

// The tasks pane filled as above, with the controls it hosts.
class CTestTasksPane : public CQXVPTasksPane {
public:
    // A child of the frame, docking allowed at every side, owned by the frame; dwStyle adds to the
    // pane's style (CBRS_FLOAT_MULTI makes it float in a shared frame). bPages: whether pages 1 and
    // 2 are added.
    BOOL CreateIn(CFrameWnd* pFrame, DWORD dwStyle, BOOL bPages);

    CEdit m_wndEdit;
    CButton m_wndCheck;
    CQXVPDateTimeCtrl m_wndDate;
};

class CTasksPaneTestFrame : public dockingtest::CTestDockFrame {
public:
    // A visible frame whose client area has the size given, at (100, 80) on the screen, with the pane
    // docked at the left.
    static CTasksPaneTestFrame* Make(CSize sizeClient = CSize(640, 480), DWORD dwPaneStyle = 0,
                                     BOOL bPages = TRUE);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseDockingPane(CQXVPDockingControlBar*) override { return TRUE; }

    // The commands heard (not control notifications), in order.
    std::vector<UINT> m_commands;
    CTestTasksPane m_wndTasks;
};

// The client rectangle of the pane in screen coordinates, and a point of it.
CRect ClientOnScreen(const CWnd& wnd);
CPoint ToScreen(const CWnd& wnd, CPoint ptClient);

} // namespace framestest
