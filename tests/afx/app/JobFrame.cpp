/*
 * Opens the two modal windows over the active document and reports its run count. The options
 * dialog works on copies that are written back after IDOK, while the settings sheet receives the
 * document itself and changes it whenever its pages are applied.
 */
#include "tests/afx/app/JobFrame.h"

#include "tests/afx/app/JobDoc.h"
#include "tests/afx/app/OptionsDialog.h"
#include "tests/afx/app/SettingsSheet.h"
#include "tests/fixtures/resources/afx-app-ids.h"

// The number is known only at run time, so the message map takes it through ON_REGISTERED_MESSAGE.
const UINT WM_JOB_PING = RegisterWindowMessageW(L"AfxApp.Ping");

IMPLEMENT_DYNCREATE(CJobFrame, CFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CJobFrame, CFrameWnd)
    ON_COMMAND(ID_JOB_OPTIONS, &CJobFrame::OnOptions)
    ON_COMMAND(ID_JOB_SETTINGS, &CJobFrame::OnSettings)
    ON_REGISTERED_MESSAGE(WM_JOB_PING, &CJobFrame::OnPing)
END_MESSAGE_MAP()
// clang-format on

void CJobFrame::OnOptions() {
    auto* pDoc = static_cast<CJobDoc*>(GetActiveDocument());
    COptionsDialog dlg(this);
    dlg.m_strMask = pDoc->m_strMask;
    dlg.m_nDepth = pDoc->m_nDepth;
    dlg.m_bSubfolders = pDoc->m_bSubfolders;
    dlg.m_nMode = pDoc->m_nMode;
    if (dlg.DoModal() != IDOK) {
        return;
    }
    pDoc->m_strMask = dlg.m_strMask;
    pDoc->m_nDepth = dlg.m_nDepth;
    pDoc->m_bSubfolders = dlg.m_bSubfolders;
    pDoc->m_nMode = dlg.m_nMode;
    // Called once, after all four fields are in place, so no view sees a half-updated job.
    pDoc->Changed();
}

void CJobFrame::OnSettings() {
    CSettingsSheet sheet(*static_cast<CJobDoc*>(GetActiveDocument()));
    sheet.DoModal();
}

LRESULT CJobFrame::OnPing(WPARAM, LPARAM) {
    return static_cast<CJobDoc*>(GetActiveDocument())->m_nRuns;
}
