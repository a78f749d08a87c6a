/*
 * Finds the controls an exchange names and remembers the latest one, so that a later failure can
 * bring the user back to it. Each Prepare call replaces what the previous one recorded; Fail reads
 * that record and then throws.
 */
#include "platform/afx/DataExchange.h"

#include "platform/afx/Wnd.h"
#include "platform/base/Exception.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr) {
        AfxThrowNotSupportedException();
    }
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    m_bComboBoxLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        if (m_bEditLastControl) {
            SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
        }
        ::SetFocus(m_hWndLastControl);
    }
    AfxThrowUserException();
}
