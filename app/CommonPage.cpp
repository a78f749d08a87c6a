/*
 * Lets the user edit two flags of a settings record that the page holds by reference, so the
 * record must outlive the page. OnInitDialog copies the flags into the check boxes, and the click
 * handlers only mark the page modified and keep the second box enabled in step with the first. The
 * record changes in OnApply alone, which saves it first and touches the tray icon only once the
 * save has succeeded.
 */
#include "app/CommonPage.h"

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "app/TrayIcon.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MessageBox.h"

BEGIN_MESSAGE_MAP(CCommonPage, CQXVPPropertyPage)
ON_BN_CLICKED(IDC_SHOW_ICON_IN_TRAY, &CCommonPage::OnShowIconClicked)
ON_BN_CLICKED(IDC_MINIMIZE_TO_TRAY, &CCommonPage::OnMinimizeClicked)
END_MESSAGE_MAP()

CCommonPage::CCommonPage(Options& options) : CQXVPPropertyPage(IDD_OPTIONS_GENERAL), m_options(options) {}

void CCommonPage::DoDataExchange(CDataExchange* pDX) {
    CQXVPPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHOW_ICON_IN_TRAY, m_chkShowIcon);
    DDX_Control(pDX, IDC_MINIMIZE_TO_TRAY, m_chkMinimize);
}

BOOL CCommonPage::OnInitDialog() {
    CQXVPPropertyPage::OnInitDialog();
    m_chkShowIcon.SetCheck(m_options.bShowIconInTray ? BST_CHECKED : BST_UNCHECKED);
    m_chkMinimize.SetCheck(m_options.bMinimizeToTray ? BST_CHECKED : BST_UNCHECKED);
    // A disabled box keeps its check mark, so turning the icon off does not clear the minimise
    // choice.
    m_chkMinimize.EnableWindow(m_options.bShowIconInTray);
    return TRUE;
}

void CCommonPage::OnShowIconClicked() {
    SetModified();
    m_chkMinimize.EnableWindow(m_chkShowIcon.GetCheck() == BST_CHECKED);
}

void CCommonPage::OnMinimizeClicked() {
    SetModified();
}

BOOL CCommonPage::OnApply() {
    // Both old values are kept so that a failed save can put the pair back.
    const BOOL bShowBefore = m_options.bShowIconInTray;
    const BOOL bMinimizeBefore = m_options.bMinimizeToTray;
    m_options.bShowIconInTray = m_chkShowIcon.GetCheck() == BST_CHECKED;
    m_options.bMinimizeToTray = m_chkMinimize.GetCheck() == BST_CHECKED;
    if (!m_options.SaveSettings()) {
        // Half a pair written would start the next run with choices nobody made.
        m_options.bShowIconInTray = bShowBefore;
        m_options.bMinimizeToTray = bMinimizeBefore;
        m_options.SaveSettings();
        AfxMessageBox(L"The tray options could not be written to the registry.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    ApplyTrayIcon();
    SetModified(FALSE);
    return CQXVPPropertyPage::OnApply();
}

void CCommonPage::ApplyTrayIcon() const {
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    // Removing first means the icon is never added twice, however often Apply is pressed.
    TrayIconRemove(pFrame->GetSafeHwnd());
    if (m_options.bShowIconInTray)
        pFrame->AddTrayIcon();
}
