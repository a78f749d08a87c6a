/*
 * Exchanges the dialog's controls with its members; each DDV check directly follows its own
 * field's DDX call, so a failure returns the focus to that field.
 */
#include "tests/afx/app/OptionsDialog.h"

#include "tests/fixtures/resources/afx-app-ids.h"

COptionsDialog::COptionsDialog(CWnd* pParent) : CDialog(IDD_JOB_OPTIONS, pParent) {}

void COptionsDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_MASK, m_strMask);
    DDV_MaxChars(pDX, m_strMask, 20);
    DDX_Text(pDX, IDC_DEPTH, m_nDepth);
    DDV_MinMaxInt(pDX, m_nDepth, 1, 10);
    DDX_Check(pDX, IDC_SUBFOLDERS, m_bSubfolders);
    DDX_Radio(pDX, IDC_FAST, m_nMode);
}
