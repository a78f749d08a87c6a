/*
 * Builds a frame with a filled tasks pane and records the commands that reach it. Make creates the
 * frame with its docking, then the pane with its content, and only then docks the pane and lays
 * the frame out, so tests find rectangles they can click. Because the pane is owned by the frame,
 * a clicked task's command arrives in OnCommand and ends up in m_commands. Groups are added in the
 * order of the kGroup constants, which tests use as indexes, so a new group in between would shift
 * them.
 */
#include "tests/frames/TasksPaneTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/WinUser.h"
#include "ui/docking/DockManager.h"

namespace framestest {

CTasksPaneTestFrame* CTasksPaneTestFrame::Make(CSize sizeClient, DWORD dwPaneStyle, BOOL bPages) {
    auto* pFrame = uitest::MakeFrame<CTasksPaneTestFrame>(
        uitest::FrameRectForClient(sizeClient), &CTasksPaneTestFrame::CreateDocking, CBRS_ALIGN_ANY);
    if (pFrame == nullptr)
        return nullptr;
    // On failure destroying the window is enough, since the frame goes away with it; deleting it
    // as well would free it twice.
    if (!pFrame->m_wndTasks.CreateIn(pFrame, dwPaneStyle, bPages)) {
        pFrame->DestroyWindow();
        return nullptr;
    }
    pFrame->m_dockManager.DockControlBar(&pFrame->m_wndTasks, AFX_IDW_DOCKBAR_LEFT);
    pFrame->RecalcLayout();
    return pFrame;
}

BOOL CTestTasksPane::CreateIn(CFrameWnd* pFrame, DWORD dwStyle, BOOL bPages) {
    if (!Create(L"Search options", pFrame, CRect(0, 0, 220, 460), TRUE, kTasksPaneID,
                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | dwStyle))
        return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    // Tasks send their commands to the owner, so this is what brings them to the frame's
    // OnCommand.
    SetOwner(pFrame);

    CQXVPTasksPane& pane = *this;
    pane.AddGroup(0, L"Search");
    pane.AddTask(kGroupCommands, L"Find Now", -1, kCmdFindNow);
    pane.AddTask(kGroupCommands, L"Clear", -1, kCmdClear);
    // A null name makes a separator, which takes a task index too: the label after it is task 3.
    pane.AddTask(kGroupCommands, nullptr);
    pane.AddTask(kGroupCommands, L"Press Enter to search");

    pane.AddGroup(0, L"Size");
    // Only a start size; the pane's layout gives the controls their place, with the heights passed
    // to AddWindowTask.
    const CRect rectSmall(0, 0, 10, 10);
    // The controls must exist before AddWindowTask, which takes their handles. They are created
    // without WS_VISIBLE, as the pane shows and hides them with their group.
    if (!m_wndEdit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rectSmall, &pane, 1001) ||
        !m_wndCheck.Create(L"At least", WS_CHILD | BS_AUTOCHECKBOX, rectSmall, &pane, 1002))
        return FALSE;
    m_wndEdit.SetWindowText(L"100 KB");
    pane.AddWindowTask(kGroupControls, m_wndCheck.GetSafeHwnd(), 20);
    pane.AddWindowTask(kGroupControls, m_wndEdit.GetSafeHwnd(), 22);

    pane.AddGroup(0, L"Modified after");
    if (!m_wndDate.Create(L"", WS_CHILD, rectSmall, &pane, 1003))
        return FALSE;
    m_wndDate.SetState(CQXVPDateTimeCtrl::DTM_DATE | CQXVPDateTimeCtrl::DTM_DROPCALENDAR,
                       CQXVPDateTimeCtrl::DTM_DATE | CQXVPDateTimeCtrl::DTM_TIME |
                           CQXVPDateTimeCtrl::DTM_DROPCALENDAR);
    // A fixed date keeps the pane looking the same on every run.
    m_wndDate.SetDate(COleDateTime(2026, 11, 20, 0, 0, 0).m_dt);
    pane.AddWindowTask(kGroupDate, m_wndDate.GetSafeHwnd(), 22);

    pane.AddGroup(0, L"Details");
    for (LPCWSTR label : {L"Names match the mask", L"Folders are searched", L"Shares are listed"})
        pane.AddTask(kGroupLabels, label);

    // Each page is added before the group that names its index. Without pages, kGroupResults and
    // kGroupHelp refer to no group.
    if (bPages) {
        pane.AddPage(L"Results");
        pane.AddGroup(1, L"Export");
        pane.AddTask(kGroupResults, L"Export as text", -1, kCmdExport);
        pane.AddPage(L"Help");
        pane.AddGroup(2, L"About");
        pane.AddTask(kGroupHelp, L"Searching files");
    }
    return TRUE;
}

// A control's notification carries its window handle in lParam, a command zero. Both still go on
// to the base class.
BOOL CTasksPaneTestFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Commands, not the notifications of the pane's hosted controls.
    if (lParam == 0)
        m_commands.push_back(LOWORD(wParam));
    return CTestDockFrame::OnCommand(wParam, lParam);
}

CRect ClientOnScreen(const CWnd& wnd) {
    CRect rect;
    wnd.GetClientRect(rect);
    wnd.ClientToScreen(rect);
    return rect;
}

// The point is passed by value, so converting it in place leaves the caller's point alone.
CPoint ToScreen(const CWnd& wnd, CPoint ptClient) {
    wnd.ClientToScreen(&ptClient);
    return ptClient;
}

} // namespace framestest
