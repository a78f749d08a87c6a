/*
 * Applies an update handler's enabled state or text to the tasks of group m_nIndex whose command
 * is m_nID, and invalidates only the tasks that really change.
 */
#include "ui/frames/TaskCmdUI.h"

#include "platform/user/WinUser.h"
#include "ui/frames/Task.h"
#include "ui/frames/TasksGroup.h"
#include "ui/frames/TasksPane.h"

namespace {

// Calls fn on every task of the group that sends the command.
template <class Fn> void ForEachTaskOf(CQXVPTasksGroup* pGroup, UINT uiCmd, Fn fn) {
    if (pGroup == nullptr)
        return;
    for (CQXVPTask* pTask : pGroup->Tasks()) {
        if (pTask->m_uiCommandID == uiCmd)
            fn(*pTask);
    }
}

} // namespace

void CTaskCmdUI::Enable(BOOL bOn) {
    m_bEnableChanged = TRUE;
    ForEachTaskOf(m_pane.GetGroup(static_cast<int>(m_nIndex)), m_nID, [&](CQXVPTask& task) {
        // A BOOL may hold any nonzero value, so both sides are compared as truth values. The early
        // return keeps repeated update passes from repainting.
        if ((task.m_bEnabled != FALSE) == (bOn != FALSE))
            return;
        task.m_bEnabled = bOn;
        ::InvalidateRect(m_pane.GetSafeHwnd(), &task.m_rect, TRUE);
        if (task.m_hwndTask != nullptr)
            ::EnableWindow(task.m_hwndTask, bOn);
    });
}

void CTaskCmdUI::SetText(LPCTSTR lpszText) {
    CString strText(lpszText != nullptr ? lpszText : L"");
    // Menu texts carry their shortcut after a tab, which a task does not show: "Open\tCtrl+O"
    // becomes "Open".
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    ForEachTaskOf(m_pane.GetGroup(static_cast<int>(m_nIndex)), m_nID, [&](CQXVPTask& task) {
        if (task.m_strName == strText)
            return;
        task.m_strName = strText;
        ::InvalidateRect(m_pane.GetSafeHwnd(), &task.m_rect, TRUE);
    });
}
