/*
 * Carries a search schedule between the caller's settings record and the dialog's controls.
 * Opening fills the controls from the record, and confirming writes them back through the held
 * reference, so that record must outlive the dialog. Cancelling writes nothing.
 */
#include "app/ScheduleDlg.h"

#include "app/Resource.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MessageBox.h"

namespace scheduledlg {

// Spin button, date and time, in the 12-hour or 24-hour form the control picks by default.
constexpr DWORD kPickerFlags = 0x37;
constexpr DWORD kPickerMask = 0xBF;

} // namespace scheduledlg

BEGIN_MESSAGE_MAP(CScheduleDlg, CDialog)
ON_BN_CLICKED(IDC_SCHEDULE_SAVE, &CScheduleDlg::OnSaveClicked)
END_MESSAGE_MAP()

CScheduleDlg::CScheduleDlg(Options& options, CWnd* pParent)
    : CDialog(IDD_SCHEDULE, pParent), m_options(options) {}

void CScheduleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHEDULE_TIME, m_wndTime);
    DDX_Control(pDX, IDC_SCHEDULE_PATH, m_wndPath);
    DDX_Control(pDX, IDC_SCHEDULE_SAVE, m_chkSave);
}

BOOL CScheduleDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which binds the control members to their windows; the
    // calls below need those windows.
    CDialog::OnInitDialog();
    m_wndTime.SetState(scheduledlg::kPickerFlags, scheduledlg::kPickerMask);
    m_wndTime.AdjustControl();
    m_chkSave.SetCheck(BST_UNCHECKED);
    m_wndPath.EnableWindow(FALSE);
    if (m_options.bScheduled) {
        m_wndTime.SetDate(m_options.timeScheduled.m_dt);
        // Without a saved schedule that also saves results, the path box stays empty and disabled.
        if (m_options.bSaveResults) {
            m_wndPath.SetWindowText(m_options.strResultPath);
            m_chkSave.SetCheck(BST_CHECKED);
            m_wndPath.EnableWindow(TRUE);
        }
    }
    m_wndPath.EnableFileBrowseButton(L"txt", nullptr);
    return TRUE;
}

void CScheduleDlg::OnSaveClicked() {
    // Disabling keeps the typed path, so ticking the box again brings it back.
    m_wndPath.EnableWindow(m_chkSave.GetCheck() == BST_CHECKED);
}

void CScheduleDlg::OnOK() {
    const BOOL bSave = m_chkSave.GetCheck() == BST_CHECKED;
    CString strPath;
    m_wndPath.GetWindowText(strPath);
    if (bSave && strPath.IsEmpty()) {
        AfxMessageBox(L"Please enter path to save results.", MB_OK);
        GotoDlgCtrl(&m_wndPath);
        // Leaving before CDialog::OnOK keeps the dialog open for another try.
        return;
    }
    m_options.timeScheduled = COleDateTime(m_wndTime.GetDate());
    m_options.bScheduled = TRUE;
    m_options.bSaveResults = bSave;
    // When unticked, the record's earlier path stays, with bSaveResults false beside it.
    if (bSave)
        m_options.strResultPath = strPath;
    CDialog::OnOK();
}
