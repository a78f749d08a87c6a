#pragma once
// CQXVPComboEdit: the edit window an editable toolbar combo box places over its text area. It tells
// its combo button of typing and of the focus, lights the button while the mouse is over it, and
// turns Enter into the button's command; while empty and without the focus it shows the button's
// prompt. User-interface thread only.

#include "platform/afx/Edit.h"

class CQXVPToolbarComboBoxButton;

class CQXVPComboEdit : public CEdit {
public:
    explicit CQXVPComboEdit(CQXVPToolbarComboBoxButton& combo) : m_combo(combo) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnChange();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    // An empty edit without the focus shows its combo's prompt in grey.
    void OnPaint();

    CQXVPToolbarComboBoxButton& m_combo;
    BOOL m_bTracked = FALSE;

    DECLARE_MESSAGE_MAP()
};
