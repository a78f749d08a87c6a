/*
 * Lets the slider hold the thread count while the page is open. Opening loads the stored value
 * into it, the buttons and a released slider share one step routine that refreshes the number and
 * marks the page changed, and applying writes the position back.
 */
#include "app/ProcessPage.h"

#include "app/Resource.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/WinApp.h"

BEGIN_MESSAGE_MAP(CProcessPage, CQXVPPropertyPage)
ON_BN_CLICKED(IDC_THREADS_MORE, &CProcessPage::OnMore)
ON_BN_CLICKED(IDC_THREADS_LESS, &CProcessPage::OnLess)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_THREADS_SLIDER, &CProcessPage::OnSliderReleased)
END_MESSAGE_MAP()

CProcessPage::CProcessPage() : CQXVPPropertyPage(IDD_OPTIONS_THREADS) {}

void CProcessPage::DoDataExchange(CDataExchange* pDX) {
    CQXVPPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_THREADS_MORE, m_btnMore);
    DDX_Control(pDX, IDC_THREADS_LESS, m_btnLess);
    DDX_Control(pDX, IDC_THREADS_SLIDER, m_wndSlider);
    DDX_Control(pDX, IDC_THREADS_COUNT, m_wndCount);
}

BOOL CProcessPage::OnInitDialog() {
    // The base call runs the data exchange that attaches the control members, so it comes before
    // their first use.
    CQXVPPropertyPage::OnInitDialog();
    // The range is set before the position, because the slider limits a position to its current
    // range.
    m_wndSlider.SetRange(kMinThreads, kMaxThreads, TRUE);
    m_wndSlider.SetPos(static_cast<int>(AfxGetApp()->GetProfileInt(kSection, kEntry, kDefaultThreads)));
    ShowCount();
    for (CQXVPButton* pButton : {&m_btnMore, &m_btnLess})
        pButton->m_nFlatStyle = CQXVPButton::BUTTONSTYLE_SEMIFLAT;
    return TRUE;
}

void CProcessPage::ShowCount() {
    CString strCount;
    strCount.Format(L"%d", m_wndSlider.GetPos());
    m_wndCount.SetWindowText(strCount);
}

void CProcessPage::StepBy(int nSteps) {
    m_wndSlider.SetPos(m_wndSlider.GetPos() + nSteps);
    ShowCount();
    SetModified();
}

void CProcessPage::OnMore() {
    StepBy(1);
}

void CProcessPage::OnLess() {
    StepBy(-1);
}

void CProcessPage::OnSliderReleased(NMHDR*, LRESULT* pResult) {
    // Zero steps leave the slider where it was dropped but still refresh the count and mark the
    // page changed.
    StepBy(0);
    *pResult = 0;
}

BOOL CProcessPage::OnApply() {
    if (!AfxGetApp()->WriteProfileInt(kSection, kEntry, m_wndSlider.GetPos())) {
        AfxMessageBox(L"The number of threads could not be written to the registry.", MB_OK | MB_ICONERROR);
        // Leaving before the flag is cleared keeps the page marked as changed.
        return FALSE;
    }
    SetModified(FALSE);
    return CQXVPPropertyPage::OnApply();
}
