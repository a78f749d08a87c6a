// The main window's commands on the result list, its bars, result files, network drives and the
// program's links.

#include "app/MainFrame.h"

#include "app/MyQXVPListCtrl.h"
#include "app/OutFile.h"
#include "app/Resource.h"
#include "app/ResultImport.h"
#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/controls/CommCtrl.h"
#include "platform/kernel/ErrorText.h"
#include "platform/net/Net.h"
#include "platform/shell/ConnectionDialog.h"
#include "platform/shell/OpenerFailure.h"
#include "platform/shell/ShellApi.h"

namespace {

// The maker's addresses behind the mail and help links (the web page is string IDS_HOME_PAGE).
constexpr const wchar_t* kMailLink = L"mailto:support@orvane.example?subject=Orvane%202%20support";
constexpr const wchar_t* kManualLink = L"https://orvane.example/manual/";

// Labels and patterns alternate between single bars, and the double bar ends the list, so a new
// format needs both its parts placed before that end.
constexpr const wchar_t* kResultsFilter =
    L"Mp3 List (*.m3u)|*.m3u|Web Page (*.html;*.htm)|*.html|XML File (*.xml)|*.xml|Text File (*.txt)|*.txt||";
// Of the four formats offered for saving, this is the one OnOpenResults offers for loading back.
constexpr const wchar_t* kXmlFilter = L"XML File (*.xml)|*.xml||";

// The column each sort command sorts by.
int SortColumnOf(UINT nID) {
    // An id without a case of its own falls to the default and sorts by the accessed column, so a
    // new sort command needs a case here.
    switch (nID) {
    case ID_SORT_BY_NAME:
        return CMyQXVPListCtrl::kName;
    case ID_SORT_BY_PATH:
        return CMyQXVPListCtrl::kPath;
    case ID_SORT_BY_SIZE:
        return CMyQXVPListCtrl::kSize;
    case ID_SORT_BY_CREATED:
        return CMyQXVPListCtrl::kCreated;
    case ID_SORT_BY_MODIFIED:
        return CMyQXVPListCtrl::kModified;
    default:
        return CMyQXVPListCtrl::kAccessed;
    }
}

// Told with the address, which the user may then give to whatever can open it.
void TellNotOpened(const CString& strTarget, const CString& strReason) {
    AfxMessageBox(L"\"" + strTarget + L"\" could not be opened.\n\n" + strReason, MB_ICONINFORMATION);
}

// An address that nothing on this desktop opens is told at once; one the opener takes and then
// fails to open comes back to the owner later (OnOpenerFailed).
void OpenLink(HWND hOwner, const CString& strTarget) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // Keeps the shell from putting up its own error box; TellNotOpened below is then the one
    // message the user gets for an immediate failure.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = hOwner;
    info.lpVerb = L"open";
    info.lpFile = strTarget;
    info.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&info))
        TellNotOpened(strTarget, L"Nothing on this desktop opens it.");
}

} // namespace

BOOL CMainFrame::RefusedWhileSearching() {
    // Either flag alone is enough to refuse: the engine's own answer or the window's bRunning.
    // Callers must return at once on TRUE, since the user has already been told.
    if (!engine::Searching() && !bRunning)
        return FALSE;
    AfxMessageBox(L"Please wait until the search process is completed!");
    return TRUE;
}

void CMainFrame::OnOpenResults() {
    CMyQXVPListCtrl* pList = GetResultList();
    // The list is tested first, so without one the command ends silently, and the message about a
    // running search appears only when there is a list to work on.
    if (pList == nullptr || RefusedWhileSearching())
        return;
    CFileDialog dialog(TRUE, L"*.xml", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kXmlFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    CResultImport::Load(*pList, dialog.GetPathName());
}

void CMainFrame::OnSaveResults() {
    CMyQXVPListCtrl* pList = GetResultList();
    if (pList == nullptr || RefusedWhileSearching())
        return;
    CFileDialog dialog(FALSE, L"*.txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kResultsFilter,
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    COutFile::Export(*pList, dialog.GetPathName());
}

void CMainFrame::OnSelectAll() {
    if (CMyQXVPListCtrl* pList = GetResultList()) {
        // State and mask both name LVIS_SELECTED, so each row gains the selection and keeps its
        // other states, such as the focus. An empty list runs no pass.
        for (int nRow = 0; nRow < pList->GetItemCount(); ++nRow)
            pList->SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CMainFrame::OnInvertSelection() {
    CMyQXVPListCtrl* pList = GetResultList();
    if (pList == nullptr)
        return;
    // Starting from -1 makes the first row the first one returned; -1 comes back after the last
    // row, or at once for an empty list, and ends the loop.
    for (int nRow = pList->GetNextItem(-1, LVNI_ALL); nRow >= 0; nRow = pList->GetNextItem(nRow, LVNI_ALL)) {
        // GetItemState returns only the masked bit, so the exclusive or flips it: a selected row
        // gives 2 ^ 2 = 0, an unselected one 0 ^ 2 = 2.
        const UINT nState = pList->GetItemState(nRow, LVIS_SELECTED) ^ LVIS_SELECTED;
        pList->SetItemState(nRow, nState, LVIS_SELECTED);
    }
}

void CMainFrame::OnSort(UINT nID) {
    // One handler serves the whole group of sort commands; only the column differs between them,
    // the two flags being the same for each.
    if (CMyQXVPListCtrl* pList = GetResultList())
        pList->Sort(SortColumnOf(nID), TRUE, FALSE);
}

void CMainFrame::OnUpdateListHasRows(CCmdUI* pCmdUI) {
    const CMyQXVPListCtrl* pList = GetResultList();
    // The null test on pList must stay before GetItemCount, which is called through it. With no
    // rows the command is greyed.
    pCmdUI->Enable(COrvane::pResultList != nullptr && pList != nullptr && pList->GetItemCount() != 0);
}

void CMainFrame::ToggleBar(CQXVPControlBar& bar, BOOL bPane) {
    const BOOL bShow = !bar.IsVisible();
    // A pane tabbed with others and not in auto-hide mode gives FALSE; an untabbed pane, or a
    // tabbed one in auto-hide mode, gives TRUE. Toolbars pass bPane as FALSE and are not
    // activated. The value is passed on when hiding too.
    const BOOL bActivate = bPane && !(bar.IsTabbed() && !bar.IsAutoHideMode());
    ShowControlBar(&bar, bShow, FALSE, bActivate);
    // Just the panes ask for a new layout here; for toolbars ShowControlBar is the only call.
    if (bPane)
        RecalcLayout();
}

void CMainFrame::OnInvertTreeSelection() {
    CTreeCtrlEx& tree = m_wndSearchArea.GetTree();
    // Walks the top-level items only, from the first root through its siblings; an empty tree has
    // a null root and nothing happens.
    for (HTREEITEM hItem = tree.GetRootItem(); hItem != nullptr; hItem = tree.GetNextSiblingItem(hItem))
        tree.InvertCheck(hItem);
}

void CMainFrame::OnToggleSearchArea() {
    ToggleBar(m_wndSearchArea, TRUE);
}

void CMainFrame::OnUpdateSearchArea(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndSearchArea.IsVisible());
}

void CMainFrame::OnToggleOptions() {
    ToggleBar(m_wndOptionsPane, TRUE);
}

void CMainFrame::OnUpdateOptions(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndOptionsPane.IsVisible());
}

void CMainFrame::OnUpdateAdvancedOptions(CCmdUI* pCmdUI) {
    // Also ticked while the pane is in auto-hide mode and slid out of sight, where OnUpdateOptions
    // shows no tick.
    pCmdUI->SetCheck(m_wndOptionsPane.IsVisible() || m_wndOptionsPane.IsAutoHideMode());
}

void CMainFrame::OnToggleTabbedToolBar() {
    ToggleBar(m_wndTabbedBar, FALSE);
}

void CMainFrame::OnToggleSearchToolBar() {
    ToggleBar(m_wndSearchBar, FALSE);
}

void CMainFrame::OnUpdateTabbedToolBar(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndTabbedBar.IsVisible());
}

void CMainFrame::OnUpdateSearchToolBar(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndSearchBar.IsVisible());
}

void CMainFrame::OnMapNetworkDrive() {
    // Owned by this window, which stays disabled meanwhile: an ownerless dialog would let the user
    // close the window while its own command still waits for the answer.
    const DWORD dwResult = ::WNetConnectionDialog(m_hWnd, RESOURCETYPE_DISK);
    // The dialog returns -1 when the user cancels it, which is no error and needs no message; the
    // cast is there because the result is unsigned.
    if (dwResult == NO_ERROR || dwResult == static_cast<DWORD>(-1))
        return;
    wchar_t text[512] = {};
    // FormatMessageW returns the number of characters written, so 0 means the system has no text
    // for this code, and the message then gives the bare number instead.
    if (::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, dwResult,
                         MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, static_cast<DWORD>(std::size(text)),
                         nullptr) == 0)
        swprintf(text, std::size(text), L"The network drive could not be connected (error %lu).",
                 static_cast<unsigned long>(dwResult));
    CString strProduct;
    strProduct.LoadString(IDS_PRODUCT_NAME);
    ::MessageBoxW(m_hWnd, text, strProduct, MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::OnTrayOpen() {
    // SW_RESTORE shows a hidden window as well as bringing back a minimised one, so both cases
    // need just this call.
    ShowWindow(SW_RESTORE);
}

void CMainFrame::OnHomePage() {
    CString strHomePage;
    strHomePage.LoadString(IDS_HOME_PAGE);
    OpenLink(m_hWnd, strHomePage);
}

void CMainFrame::OnSendMail() {
    OpenLink(m_hWnd, kMailLink);
}

void CMainFrame::OnHelp() {
    OpenLink(m_hWnd, kManualLink);
}

LRESULT CMainFrame::OnOpenerFailed(WPARAM wParam, LPARAM) {
    // The message carries only a key in wParam, by which the details are fetched. When there is no
    // record for it, nothing is shown.
    if (const auto failure = platform::shell::TakeOpenerFailure(wParam))
        TellNotOpened(CString(failure->file.c_str()), CString(failure->Reason().c_str()));
    return 0;
}
