#pragma once
// CQXVPCalendarCCmdUI: how a calendar bar with a command asks its owner whether the command is
// enabled; it only keeps the answer, which the bar applies to its day buttons.

#include "platform/afx/CmdUI.h"

class CQXVPCalendarCCmdUI : public CCmdUI {
public:
    CQXVPCalendarCCmdUI() = default;

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}

    BOOL m_bEnabled = TRUE;
};
