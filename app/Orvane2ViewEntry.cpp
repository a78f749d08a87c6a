// The row commands of the result view: the entry behind the first selected row, built from the
// row's Path and Name cells, opened, explored, shown with its properties or renamed through the
// shell.

#include "app/Orvane2View.h"

#include "app/DragDrop.h"
#include "app/MovedFolders.h"
#include "app/PropertiesDialog.h"

#include "platform/afx/MessageBox.h"
#include "platform/base/WinError.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/shell/OpenerFailure.h"
#include "platform/shell/ShellApi.h"

#include <string>

namespace {

// A name the entry can take in its own folder: not empty, not "." or "..", and without the
// folder's separator, which would move the entry somewhere else.
bool IsPlainName(const CString& strName, const CString& strFolder) {
    return !strName.IsEmpty() && strName != L"." && strName != L".." &&
           strName.Find(platform::path::SeparatorOf(strFolder.View())) < 0;
}

void TellCannot(LPCWSTR lpszWhat, const CString& strPath, const CString& strReason) {
    AfxMessageBox(CString(lpszWhat) + L" " + strPath + L":\n\n" + strReason, MB_OK | MB_ICONERROR);
}

// The desktop's programs run on without us, and the shell that starts them shows nothing when it
// cannot: the user is told here what could not be done and why, unless the error is one the
// caller answers itself (`dwAnsweredByCaller`). The error, ERROR_SUCCESS when the program started.
DWORD Execute(HWND hwndOwner, LPCWSTR lpszVerb, const CString& strPath, ULONG fMask, LPCWSTR lpszWhat,
              DWORD dwAnsweredByCaller = ERROR_SUCCESS) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = fMask | SEE_MASK_FLAG_NO_UI;
    info.hwnd = hwndOwner;
    info.lpVerb = lpszVerb;
    info.lpFile = strPath;
    info.nShow = SW_SHOWNORMAL;
    if (::ShellExecuteExW(&info))
        return ERROR_SUCCESS;
    const DWORD dwError = ::GetLastError();
    if (dwError == dwAnsweredByCaller)
        return dwError;
    TellCannot(lpszWhat, strPath,
               CString(platform::kernel::SystemErrorText(dwError).value_or(L"The shell failed.")));
    return dwError;
}

// Told the way the shell tells the renames it cannot do: the entry's name and the reason.
void TellRenameFailed(HWND hOwner, const CString& strName, const CString& strWhy) {
    ::MessageBoxW(hOwner, L"Cannot rename " + strName + L": " + strWhy, L"Error Renaming File or Folder",
                  MB_OK | MB_ICONERROR);
}

void TellRenameFailed(HWND hOwner, const CString& strName, DWORD dwError) {
    TellRenameFailed(hOwner, strName,
                     CString(platform::kernel::SystemErrorText(dwError).value_or(L"The operation failed.")));
}

// The file system's own limit, said before it refuses the name with a bare "too long".
BOOL TellNameTooLong(HWND hOwner, const CString& strName, const CString& strFolder,
                     const CString& strNewName) {
    const std::size_t nLength = platform::path::NameLength(strFolder.View(), strNewName.View());
    if (nLength <= platform::path::kMaxNameLength)
        return FALSE;
    const std::wstring unit = platform::path::NameLengthUnit(strFolder.View());
    TellRenameFailed(hOwner, strName,
                     CString((L"the new name is " + std::to_wstring(nLength) + L" " + unit +
                              L" long, and a name there can be at most " +
                              std::to_wstring(platform::path::kMaxNameLength) + L" " + unit + L".")
                                 .c_str()));
    return TRUE;
}

} // namespace

CString COrvane2View::EntryPath(const CString& strFolder, const CString& strName) {
    return platform::path::Join(strFolder.View(), strName.View());
}

LPCWSTR COrvane2View::ShellVerbFor(const CString& strPath) {
    // Unreadable attributes have every bit set, the folder's among them.
    return (::GetFileAttributesW(strPath) & FILE_ATTRIBUTE_DIRECTORY) != 0 ? L"explore" : L"open";
}

int COrvane2View::SelectedRow() const {
    return m_wndList.GetNextItem(-1, LVNI_SELECTED);
}

CString COrvane2View::RowFolder(int nRow) const {
    return m_wndList.GetItemText(nRow, CMyQXVPListCtrl::kPath);
}

CString COrvane2View::RowPath(int nRow) const {
    return EntryPath(RowFolder(nRow), m_wndList.GetItemText(nRow, CMyQXVPListCtrl::kName));
}

void COrvane2View::ShowInShell(const CString& strPath) {
    Execute(m_hWnd, ShellVerbFor(strPath), strPath, 0, L"Cannot open");
}

LRESULT COrvane2View::OnOpenerFailed(WPARAM wParam, LPARAM) {
    if (const auto failure = platform::shell::TakeOpenerFailure(wParam))
        TellCannot(L"Cannot open", CString(failure->file.c_str()), CString(failure->Reason().c_str()));
    return 0;
}

void COrvane2View::OnListDblClk(NMHDR*, LRESULT* pResult) {
    OnOpenRun();
    *pResult = 0;
}

void COrvane2View::OnOpenRun() {
    const int nRow = SelectedRow();
    if (nRow >= 0)
        ShowInShell(RowPath(nRow));
}

void COrvane2View::OnOpenContainingFolder() {
    const int nRow = SelectedRow();
    if (nRow >= 0)
        ShowInShell(RowFolder(nRow));
}

void COrvane2View::OnProperties() {
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    // Without a file manager on the session's bus the program shows the properties itself.
    const CString strPath = RowPath(nRow);
    if (Execute(nullptr, L"properties", strPath, SEE_MASK_INVOKEIDLIST, L"Cannot show the properties of",
                ERROR_NO_ASSOCIATION) == ERROR_NO_ASSOCIATION) {
        CPropertiesDialog dialog(strPath, this);
        dialog.DoModal();
    }
}

void COrvane2View::OnListEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pInfo = reinterpret_cast<const NMLVDISPINFOW*>(pNMHDR);
    // A cancelled edit has no text. The list never takes the edited text itself: the row changes
    // only when the entry was renamed.
    if (pInfo->item.pszText != nullptr)
        RenameRow(pInfo->item.iItem, pInfo->item.pszText);
    *pResult = 0;
}

void COrvane2View::RenameRow(int nRow, const CString& strNewName) {
    const CString strFolder = RowFolder(nRow);
    const CString strOldName = m_wndList.GetItemText(nRow, CMyQXVPListCtrl::kName);
    const CString strOldPath = EntryPath(strFolder, strOldName);
    const CString strNewPath = EntryPath(strFolder, strNewName);
    if (strNewPath == strOldPath)
        return;
    if (!IsPlainName(strNewName, strFolder)) {
        TellRenameFailed(m_hWnd, strOldName, ERROR_INVALID_NAME);
        return;
    }
    if (TellNameTooLong(m_hWnd, strOldName, strFolder, strNewName))
        return;
    // Whole paths, however long the file system allows them. A name that is taken is never
    // overwritten: the user may take the first free numbered name instead, asked again when that
    // one is taken too before the rename gets to it.
    CString strTarget = strNewPath;
    for (;;) {
        const int nError = CDragDrop().Rename(m_hWnd, strOldPath, strTarget, FOF_NOERRORUI);
        if (nError == ERROR_SUCCESS) {
            // The question let messages through; the row may have gone meanwhile.
            if (nRow < m_wndList.GetItemCount() && RowPath(nRow) == strOldPath)
                m_wndList.SetItemPath(nRow, strTarget);
            CMovedFolders renamed;
            renamed.Note(strOldPath, strTarget);
            renamed.UpdateRows(m_wndList);
            return;
        }
        if (nError != ERROR_ALREADY_EXISTS || CDragDrop::LookUp(strTarget) != ERROR_SUCCESS) {
            TellRenameFailed(m_hWnd, strOldName, static_cast<DWORD>(nError));
            return;
        }
        const CString strFree = CDragDrop::FirstFreeName(strFolder, strNewName);
        if (strFree.IsEmpty()) {
            TellRenameFailed(m_hWnd, strOldName, ERROR_ALREADY_EXISTS);
            return;
        }
        const CString strTaken = platform::path::SplitLast(strTarget.View()).name;
        const CString strQuestion = L"A file named '" + strTaken + L"' already exists in " + strFolder +
                                    L". Rename to '" + strFree + L"' instead?";
        if (::MessageBoxW(m_hWnd, strQuestion, L"Rename File", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        strTarget = EntryPath(strFolder, strFree);
    }
}
