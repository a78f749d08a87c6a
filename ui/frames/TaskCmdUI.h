#pragma once
// CTaskCmdUI: the command-UI object that walks the tasks of a tasks pane: an update handler that
// enables or disables a command, or renames it, changes every task of the group being walked that
// sends it (and a hosted control with it). Checks and radio marks have no look on a task.

#include "platform/afx/CmdUI.h"

class CQXVPTasksPane;

class CTaskCmdUI : public CCmdUI {
public:
    explicit CTaskCmdUI(CQXVPTasksPane& pane) : m_pane(pane) {}

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR lpszText) override;

private:
    CQXVPTasksPane& m_pane;
};
