#pragma once
// COldToolCmdUI: the command-UI object that asks a command's update handler about one button of a
// toolbar (m_pOther is the toolbar, m_nIndex the button's index) and shows the answer in the
// button's style and text.

#include "platform/afx/CmdUI.h"

class CQXVPToolBar;

class COldToolCmdUI : public CCmdUI {
public:
    explicit COldToolCmdUI(CQXVPToolBar* pToolBar);

    void Enable(BOOL bOn = TRUE) override;
    // Values above 2 count as checked; the button becomes a check box.
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    // The text up to its first tab; a new text lays the bar out again.
    void SetText(LPCTSTR lpszText) override;

private:
    CQXVPToolBar* ToolBar() const;
};
