/*
 * Lets two pages edit one document, keeping changes in the controls until OnApply copies them
 * over. An edit calls SetModified, which enables the sheet's Apply button, and OnApply disables it
 * again. The pages keep using the document they were built with, so it must outlive the sheet.
 */
#include "tests/afx/app/SettingsSheet.h"

#include "tests/fixtures/resources/afx-app-ids.h"

// clang-format off
BEGIN_MESSAGE_MAP(CGeneralPage, CPropertyPage)
    ON_BN_CLICKED(IDC_SHOW_ICON, &CGeneralPage::OnShowIcon)
    ON_BN_CLICKED(IDC_MINIMIZE, &CGeneralPage::OnMinimize)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CThreadsPage, CPropertyPage)
    ON_BN_CLICKED(IDC_PLUS, &CThreadsPage::OnPlus)
    ON_BN_CLICKED(IDC_MINUS, &CThreadsPage::OnMinus)
    ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_THREADS, &CThreadsPage::OnReleasedCapture)
END_MESSAGE_MAP()
// clang-format on

CGeneralPage::CGeneralPage(CJobDoc& doc) : CPropertyPage(IDD_PAGE_GENERAL), m_doc(doc) {}

BOOL CGeneralPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CheckDlgButton(IDC_SHOW_ICON, m_doc.m_bShowIcon ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MINIMIZE, m_doc.m_bMinimize ? BST_CHECKED : BST_UNCHECKED);
    // The minimize box is available only while the icon box is checked; OnShowIcon keeps to the
    // same rule after each click.
    GetDlgItem(IDC_MINIMIZE)->EnableWindow(m_doc.m_bShowIcon);
    return TRUE;
}

void CGeneralPage::OnShowIcon() {
    GetDlgItem(IDC_MINIMIZE)->EnableWindow(IsDlgButtonChecked(IDC_SHOW_ICON) == BST_CHECKED);
    SetModified();
}

void CGeneralPage::OnMinimize() {
    SetModified();
}

BOOL CGeneralPage::OnApply() {
    m_doc.m_bShowIcon = IsDlgButtonChecked(IDC_SHOW_ICON) == BST_CHECKED;
    m_doc.m_bMinimize = IsDlgButtonChecked(IDC_MINIMIZE) == BST_CHECKED;
    m_doc.Changed();
    SetModified(FALSE);
    return TRUE;
}

CThreadsPage::CThreadsPage(CJobDoc& doc) : CPropertyPage(IDD_PAGE_THREADS), m_doc(doc) {}

void CThreadsPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_THREADS, m_slider);
}

BOOL CThreadsPage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_slider to its control; the slider calls
    // below need that.
    CPropertyPage::OnInitDialog();
    m_slider.SetRange(1, 200);
    m_slider.SetPos(m_doc.m_nThreads);
    // A step of 0 moves nothing and only writes the current position into the count field.
    Step(0);
    return TRUE;
}

void CThreadsPage::Step(int nDelta) {
    m_slider.SetPos(m_slider.GetPos() + nDelta);
    CString count;
    // The position is read back because the slider keeps it within 1 to 200: a plus at 200 still
    // shows 200.
    count.Format(L"%d", m_slider.GetPos());
    SetDlgItemText(IDC_THREAD_COUNT, count);
}

void CThreadsPage::OnPlus() {
    Step(1);
    SetModified();
}

void CThreadsPage::OnMinus() {
    Step(-1);
    SetModified();
}

void CThreadsPage::OnReleasedCapture(NMHDR*, LRESULT* pResult) {
    // The slider has already moved when the mouse lets go of it, so only the count has to catch
    // up.
    Step(0);
    SetModified();
    *pResult = 0;
}

BOOL CThreadsPage::OnApply() {
    m_doc.m_nThreads = m_slider.GetPos();
    m_doc.Changed();
    SetModified(FALSE);
    return TRUE;
}

CSettingsSheet::CSettingsSheet(CJobDoc& doc) : CPropertySheet(IDS_SETTINGS), m_general(doc), m_threads(doc) {
    // Cleared before the sheet is created, so that it comes up without a Help button.
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(&m_general);
    AddPage(&m_threads);
}
