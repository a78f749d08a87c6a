#pragma once
// CQXVPToolbarEditCtrl: the edit window of an edit-box button on a toolbar. It lights its button
// while the mouse is over it or it has the focus, shows the button's context menu, and keeps the
// editing keys and Tab and Esc for itself before the frame's accelerators see them. User-interface
// thread only.

#include "platform/afx/Edit.h"

class CQXVPToolbarEditBoxButton;

class CQXVPToolbarEditCtrl : public CEdit {
public:
    explicit CQXVPToolbarEditCtrl(CQXVPToolbarEditBoxButton& button) : m_button(button) {}

    // Tab goes to the parent's next tab item and Esc to the frame; Ctrl with Delete, C, V, X and Z
    // edit while the edit has the focus.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    void OnContextMenu(CWnd* pWnd, CPoint point);

    CQXVPToolbarEditBoxButton& m_button;
    BOOL m_bTracked = FALSE;

    DECLARE_MESSAGE_MAP()
};
