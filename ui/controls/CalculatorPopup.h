#pragma once
// CQXVPCalculatorPopup: the popup an edit opens under itself in calculator mode. It holds one
// calculator started with the edit's number; "=" writes the result into the edit and closes the
// popup, as do Escape and a click outside it. The popup deletes itself when its window goes.

#include "ui/controls/Calculator.h"
#include "ui/toolbars/PopupMenu.h"

class CQXVPCalculatorPopup : public CQXVPPopupMenu {
public:
    CQXVPCalculatorPopup(double dblValue, UINT uiID, CQXVPEdit* pEdit);
    ~CQXVPCalculatorPopup() override;

    CQXVPPopupMenuBar* GetMenuBar() override { return &m_wndCalculator; }
    CQXVPCalculator& GetCalculator() { return m_wndCalculator; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    CQXVPCalculator m_wndCalculator;

    DECLARE_MESSAGE_MAP()
};
