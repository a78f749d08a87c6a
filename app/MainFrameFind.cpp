// Finding rows of the result list by the beginning of their names, through the find dialog or the
// find box of the "Result List" toolbar; both share the text to find, the last match and the box's
// history. And unique results, which work on the same list.

#include "app/MainFrame.h"

#include "app/MyQXVPListCtrl.h"
#include "app/Resource.h"
#include "app/UniqDlg.h"
#include "platform/afx/FindReplaceDialog.h"
#include "platform/afx/MessageBox.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

const UINT CMainFrame::WM_FINDREPLACE = ::RegisterWindowMessageW(FINDMSGSTRINGW);

namespace mainframefind {

void TellNotFound(const CString& strText) {
    AfxMessageBox(L"Cannot find the string \"" + strText + L"\"");
}

} // namespace mainframefind

BOOL CMainFrame::FindFromLastMatch(BOOL bDown) {
    CMyQXVPListCtrl* pList = GetResultList();
    if (pList == nullptr)
        return FALSE;
    m_findInfo.flags = LVFI_STRING | LVFI_PARTIAL;
    m_findInfo.psz = m_strFind.GetString();
    if (bDown) {
        m_nLastFound = pList->FindItem(&m_findInfo, m_nLastFound);
    } else {
        // Upwards: the last match above the last one, or above the end when the search starts over.
        const int nLimit = m_nLastFound < 0 ? pList->GetItemCount() : m_nLastFound;
        int nFound = -1;
        for (int nNext = pList->FindItem(&m_findInfo, -1); nNext >= 0 && nNext < nLimit;
             nNext = pList->FindItem(&m_findInfo, nNext))
            nFound = nNext;
        m_nLastFound = nFound;
    }
    if (m_nLastFound < 0)
        return FALSE;
    pList->SetItemState(-1, 0, LVIS_SELECTED);
    pList->SetItemState(m_nLastFound, LVIS_SELECTED, LVIS_SELECTED);
    pList->EnsureVisible(m_nLastFound, TRUE);
    return TRUE;
}

void CMainFrame::OnFindInResultList() {
    const CQXVPToolbarComboBoxButton* pBox = FindComboButton(ID_FIND_COMBO);
    auto* pDialog = new CFindReplaceDialog;
    // The dialog offers both directions; case and whole words do not apply to a name's beginning.
    if (!pDialog->Create(TRUE, pBox != nullptr ? pBox->GetText().GetString() : L"", nullptr,
                         FR_DOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD, this)) {
        delete pDialog;
        return;
    }
    m_pFindDialog = pDialog;
}

LRESULT CMainFrame::OnFindReplace(WPARAM, LPARAM lParam) {
    CFindReplaceDialog* pDialog = CFindReplaceDialog::GetNotifier(lParam);
    if (pDialog == nullptr)
        return 0;
    if (pDialog->IsTerminating()) {
        if (pDialog == m_pFindDialog)
            m_pFindDialog = nullptr;
        return 0;
    }
    m_strFind = pDialog->GetFindString();
    // The box shows the text without running its own find, which would take the window's
    // activation from the dialog (Escape then no longer reached it) and find once more.
    if (CQXVPToolbarComboBoxButton* pBox = FindComboButton(ID_FIND_COMBO);
        pBox != nullptr && pBox->FindItem(m_strFind) < 0)
        pBox->SelectItem(pBox->InsertItemAt(0, m_strFind), FALSE);
    if (!FindFromLastMatch((pDialog->m_fr.Flags & FR_DOWN) != 0)) {
        mainframefind::TellNotFound(m_strFind);
        m_nLastFound = -1;
    }
    return 0;
}

void CMainFrame::OnFindCombo() {
    CQXVPToolbarComboBoxButton* pBox = FindComboButton(ID_FIND_COMBO);
    if (pBox == nullptr)
        return;
    const CString strText = pBox->GetText();
    if (pBox->FindItem(strText) < 0)
        pBox->InsertItemAt(0, strText);
    if (strText != m_strFind) {
        m_strFind = strText;
        m_nLastFound = -1;
    }
    const BOOL bFromTop = m_nLastFound < 0;
    if (CMyQXVPListCtrl* pList = GetResultList())
        ::SetActiveWindow(pList->GetSafeHwnd());
    // After an earlier match, running off the end says nothing: the next search starts at the top.
    if (!FindFromLastMatch() && bFromTop)
        mainframefind::TellNotFound(m_strFind);
}

void CMainFrame::OnUniqueResults() {
    if (CMyQXVPListCtrl* pList = GetResultList()) {
        CUniqDlg dialog(*pList, this);
        dialog.DoModal();
    }
}
