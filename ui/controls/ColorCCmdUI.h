#pragma once
// CQXVPColorCCmdUI: how a colour bar with a command asks its owner whether the command is enabled:
// the answer enables or disables every item of the bar (m_pOther) at once.

#include "platform/afx/CmdUI.h"

class CQXVPColorCCmdUI : public CCmdUI {
public:
    CQXVPColorCCmdUI() = default;

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};
