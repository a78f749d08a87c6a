/*
 * Hands OK and Cancel to default message processing, and picks an owner window handle, null when
 * there is neither parent nor main window.
 */
#include "platform/afx/CommonDialog.h"

#include "platform/afx/AfxWin.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
}

void CCommonDialog::OnOK() {
    Default();
}

void CCommonDialog::OnCancel() {
    Default();
}

HWND CCommonDialog::OwnerWindow() const {
    CWnd* pOwner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    return pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
}
