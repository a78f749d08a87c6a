/*
 * Ties the form's controls to the document in both directions. An edit is stored in the document
 * and announced with this view as the sender; a change from elsewhere arrives in OnUpdate, which
 * rewrites the controls and the summary. The details switch belongs to the view, so toggling it
 * does not mark the document as modified.
 */
#include "tests/afx/app/JobView.h"

#include "tests/fixtures/resources/afx-app-ids.h"

IMPLEMENT_DYNCREATE(CJobView, CFormView)

// clang-format off
BEGIN_MESSAGE_MAP(CJobView, CFormView)
    ON_EN_CHANGE(IDC_MASK, &CJobView::OnMaskChange)
    ON_BN_CLICKED(IDC_SUBFOLDERS, &CJobView::OnSubfolders)
    ON_COMMAND(ID_VIEW_DETAILS, &CJobView::OnDetails)
    ON_UPDATE_COMMAND_UI(ID_VIEW_DETAILS, &CJobView::OnUpdateDetails)
END_MESSAGE_MAP()
// clang-format on

CJobView::CJobView() : CFormView(IDD_JOB_FORM) {}

void CJobView::DoDataExchange(CDataExchange* pDX) {
    CJobDoc* pDoc = GetDocument();
    // The exchange works directly on the document's fields: UpdateData(FALSE) shows them, and
    // UpdateData(TRUE) would overwrite them without a call to Changed.
    DDX_Text(pDX, IDC_MASK, pDoc->m_strMask);
    DDX_Check(pDX, IDC_SUBFOLDERS, pDoc->m_bSubfolders);
}

CString CJobView::Summary() const {
    const CJobDoc* pDoc = GetDocument();
    CString summary;
    summary.Format(L"%s, depth %d, %s, %s, %d threads, %d runs", pDoc->m_strMask.GetString(), pDoc->m_nDepth,
                   pDoc->m_bSubfolders ? L"subfolders" : L"this folder only",
                   pDoc->m_nMode == 0 ? L"fast" : L"thorough", pDoc->m_nThreads, pDoc->m_nRuns);
    if (m_bDetails) {
        CString details;
        details.Format(L"; tray icon %s, minimize to tray %s", pDoc->m_bShowIcon ? L"on" : L"off",
                       pDoc->m_bMinimize ? L"on" : L"off");
        summary += details;
    }
    return summary;
}

void CJobView::OnUpdate(CView* pSender, LPARAM, CObject*) {
    // The controls that sent the change already show it.
    if (pSender != this) {
        UpdateData(FALSE);
    }
    SetDlgItemText(IDC_SUMMARY, Summary());
}

void CJobView::OnMaskChange() {
    CString mask;
    GetDlgItemText(IDC_MASK, mask);
    // Filling the edit field from UpdateData also raises this notification. The text then equals
    // the document's mask, and the comparison keeps that from counting as a new change.
    if (mask != GetDocument()->m_strMask) {
        GetDocument()->m_strMask = mask;
        GetDocument()->Changed(this);
    }
}

void CJobView::OnSubfolders() {
    GetDocument()->m_bSubfolders = IsDlgButtonChecked(IDC_SUBFOLDERS) == BST_CHECKED;
    GetDocument()->Changed(this);
}

void CJobView::OnDetails() {
    m_bDetails = !m_bDetails;
    // Naming itself as the sender skips UpdateData, so only the summary line is rebuilt.
    OnUpdate(this, 0, nullptr);
}

void CJobView::OnUpdateDetails(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bDetails);
}
