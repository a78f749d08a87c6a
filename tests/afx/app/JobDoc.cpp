/*
 * Carries out the job commands on the document and supplies their menu states. Each command
 * handler changes one field and ends in Changed, which marks the document as modified and sends
 * the update to the views. The update handlers read the same fields, so the menu needs no state of
 * its own.
 */
#include "tests/afx/app/JobDoc.h"

#include "tests/fixtures/resources/afx-app-ids.h"

IMPLEMENT_DYNCREATE(CJobDoc, CDocument)

// clang-format off
BEGIN_MESSAGE_MAP(CJobDoc, CDocument)
    ON_COMMAND(ID_JOB_RUN, &CJobDoc::OnRun)
    ON_UPDATE_COMMAND_UI(ID_JOB_RUNS, &CJobDoc::OnUpdateRuns)
    ON_COMMAND(ID_JOB_CLEAR, &CJobDoc::OnClear)
    ON_UPDATE_COMMAND_UI(ID_JOB_CLEAR, &CJobDoc::OnUpdateClear)
    ON_COMMAND_RANGE(ID_MODE_FAST, ID_MODE_THOROUGH, &CJobDoc::OnMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MODE_FAST, ID_MODE_THOROUGH, &CJobDoc::OnUpdateMode)
END_MESSAGE_MAP()
// clang-format on

void CJobDoc::Changed(CView* pSender) {
    SetModifiedFlag();
    UpdateAllViews(pSender);
}

void CJobDoc::OnRun() {
    ++m_nRuns;
    Changed();
}

void CJobDoc::OnUpdateRuns(CCmdUI* pCmdUI) {
    CString text;
    text.Format(L"Runs: %d", m_nRuns);
    pCmdUI->SetText(text);
    pCmdUI->Enable(FALSE);
}

void CJobDoc::OnClear() {
    m_strMask.Empty();
    Changed();
}

void CJobDoc::OnUpdateClear(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_strMask.IsEmpty());
}

void CJobDoc::OnMode(UINT nID) {
    // The offset from the first id is the stored mode: ID_MODE_FAST gives 0 and the id after it
    // gives 1.
    m_nMode = static_cast<int>(nID - ID_MODE_FAST);
    Changed();
}

void CJobDoc::OnUpdateMode(CCmdUI* pCmdUI) {
    pCmdUI->SetRadio(static_cast<int>(pCmdUI->m_nID - ID_MODE_FAST) == m_nMode);
}
