#include "app/AboutDlg.h"

#include "app/Resource.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINK_WEB, m_WebLink);
    DDX_Control(pDX, IDC_LINK_MAIL, m_MailLink);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_MailLink.SetURL(kSupportMail);
    m_brushBackground.CreateSolidBrush(RGB(255, 255, 255));
    return TRUE;
}

HBRUSH CAboutDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base offers the request to the control first, so the links keep their colours; the
    // background is white whatever the control answered.
    CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    return static_cast<HBRUSH>(m_brushBackground.GetSafeHandle());
}
