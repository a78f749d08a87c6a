#pragma once
// CQXVStatusCmdUI: the command-UI object the status bar runs for each of its panes during the
// command-update pass: enabling greys the pane's text, checking pops the pane out, a text goes into
// the pane. m_pOther is the bar, m_nIndex the pane.

#include "platform/afx/CmdUI.h"

class CQXVStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;
};
