#pragma once
// CDataExchange: one pass of dialog data exchange, between a window's controls and its members,
// in the direction m_bSaveAndValidate says.

#include "platform/base/WinTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control of the last exchange, where a failed validation puts the focus back.
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
    BOOL m_bComboBoxLastControl = FALSE;

    // The control nIDC of the window, made the last control. Throws CNotSupportedException when
    // the window has no such control: the exchange names a control that is not there.
    HWND PrepareCtrl(int nIDC);
    // The same for an edit, whose text is selected when a validation fails.
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last control (selecting an edit's text) and throws CUserException,
    // which ends the exchange; UpdateData answers FALSE.
    [[noreturn]] void Fail();
};
