// The main window's commands on the files of the selected result rows: copying them or their paths
// to the clipboard, moving them to a folder, renaming one in place, deleting them, and taking rows
// out of the list.
//
// Each entry is looked up just before it is acted on, by the path its row's record holds: an entry
// that is no longer there is left alone, its row stays, and the user hears of it once, after the
// command, with every other entry the command had to leave.

#include "app/MainFrame.h"

#include "app/BrowseForFolder.h"
#include "app/DragDrop.h"
#include "app/MovedFolders.h"
#include "app/MyQXVPListCtrl.h"
#include "platform/afx/MessageBox.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/Path.h"
#include "platform/user/Keyboard.h"
#include "platform/user/WindowApi.h"

#include <string>
#include <vector>

namespace resultcommands {

// More entries than this are summed up in one line of the report.
constexpr std::size_t kReportedEntries = 20;

// The selected rows, top to bottom.
std::vector<int> SelectedRows(const CMyQXVPListCtrl& list) {
    std::vector<int> rows;
    for (int nRow = list.GetNextItem(-1, LVNI_SELECTED); nRow >= 0;
         nRow = list.GetNextItem(nRow, LVNI_SELECTED))
        rows.push_back(nRow);
    return rows;
}

// A selected row and the path its record holds.
struct RowEntry {
    int nRow;
    CString strPath;
};

std::vector<RowEntry> SelectedEntries(const CMyQXVPListCtrl& list) {
    std::vector<RowEntry> entries;
    for (int nRow : SelectedRows(list))
        entries.push_back({nRow, list.GetResultItem(nRow).GetPath()});
    return entries;
}

// Whether the row still shows the record of that path: a modal question lets the list change
// under a command (a scheduled search may start and empty it meanwhile).
bool RowHoldsPath(const CMyQXVPListCtrl& list, int nRow, const CString& strPath) {
    return nRow >= 0 && nRow < list.GetItemCount() &&
           list.GetResultItem(nRow).GetPathView() == strPath.View();
}

// The entries a command had to leave, and why, told to the user once it is done.
class LeftAlone {
public:
    void Add(const CString& strPath, DWORD dwError) {
        const CString strReason =
            CDragDrop::IsGone(dwError)
                ? CString(L"It is no longer there.")
                : CString(platform::kernel::SystemErrorText(dwError).value_or(L"The operation failed."));
        m_lines.push_back(strPath + L": " + strReason);
    }
    // Whether the entry is there to act on; when it is not, it is noted.
    bool Present(const CString& strPath) {
        const DWORD dwError = CDragDrop::LookUp(strPath);
        if (dwError != ERROR_SUCCESS)
            Add(strPath, dwError);
        return dwError == ERROR_SUCCESS;
    }
    void Tell(const wchar_t* lpszVerb) const {
        if (m_lines.empty())
            return;
        CString strText = CString(m_lines.size() == 1 ? L"This entry was not " : L"These entries were not ") +
                          lpszVerb + L":\n";
        for (std::size_t i = 0; i < m_lines.size() && i < kReportedEntries; ++i)
            strText += L"\n" + m_lines[i];
        if (m_lines.size() > kReportedEntries)
            strText += L"\n... and " + CString(std::to_wstring(m_lines.size() - kReportedEntries).c_str()) +
                       L" more.";
        AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
    }

private:
    std::vector<CString> m_lines;
};

// What became of one entry to be moved.
enum class Moved { kYes, kNo, kStop };

// Moves the entry into the folder under its own name; when the name is taken there the user
// chooses between a numbered name, skipping the entry and stopping. The new path in strMovedTo.
Moved MoveEntry(HWND hOwner, const CString& strPath, const CString& strFolder, LeftAlone& leftAlone,
                CString& strMovedTo) {
    const CString strName = platform::path::SplitLast(strPath.View()).name;
    CString strTarget = platform::path::Join(strFolder.View(), strName.View());
    if (strTarget == strPath)
        return Moved::kNo;
    for (;;) {
        if (CDragDrop::LookUp(strTarget) == ERROR_SUCCESS) {
            const CString strTaken = platform::path::SplitLast(strTarget.View()).name;
            const CString strFree = CDragDrop::FirstFreeName(strFolder, strName);
            if (strFree.IsEmpty()) {
                leftAlone.Add(strPath, ERROR_ALREADY_EXISTS);
                return Moved::kNo;
            }
            const bool bFolder = (::GetFileAttributesW(strTarget) & FILE_ATTRIBUTE_DIRECTORY) != 0;
            const CString strQuestion = CString(bFolder ? L"A folder named '" : L"A file named '") +
                                        strTaken + L"' already exists in " + strFolder + L".\n\nYes: move '" +
                                        strName + L"' there as '" + strFree + L"'.\nNo: leave '" + strName +
                                        L"' where it is.\nCancel: stop moving.";
            switch (::MessageBoxW(hOwner, strQuestion, L"Move To", MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDYES:
                strTarget = platform::path::Join(strFolder.View(), strFree.View());
                break;
            case IDNO:
                return Moved::kNo;
            default:
                return Moved::kStop;
            }
        }
        const int nError = CDragDrop().Rename(hOwner, strPath, strTarget, FOF_NOERRORUI);
        if (nError == ERROR_SUCCESS) {
            strMovedTo = strTarget;
            return Moved::kYes;
        }
        // Taken since it was looked at: asked again. Anything else is told with the rest.
        if (nError != ERROR_ALREADY_EXISTS || CDragDrop::LookUp(strTarget) != ERROR_SUCCESS) {
            leftAlone.Add(strPath, static_cast<DWORD>(nError));
            return Moved::kNo;
        }
    }
}

} // namespace resultcommands

void CMainFrame::OnCopyFiles() {
    CMyQXVPListCtrl* pList = GetResultList();
    if (pList == nullptr)
        return;
    resultcommands::LeftAlone leftAlone;
    std::vector<std::wstring> paths;
    for (const auto& [nRow, strPath] : resultcommands::SelectedEntries(*pList))
        if (leftAlone.Present(strPath))
            paths.push_back(strPath.Str());
    if (!paths.empty())
        CDragDrop().CopyToClipboard(paths);
    leftAlone.Tell(L"copied");
}

void CMainFrame::OnCopyPath() {
    CMyQXVPListCtrl* pList = GetResultList();
    if (pList == nullptr)
        return;
    std::wstring text;
    for (const auto& [nRow, strPath] : resultcommands::SelectedEntries(*pList)) {
        if (!text.empty())
            text += L"\r\n";
        text += strPath.View();
    }
    if (!text.empty())
        CDragDrop().CopyTextToClipboard(m_hWnd, text);
}

void CMainFrame::OnMoveTo() {
    CMyQXVPListCtrl* pList = GetResultList();
    if (pList == nullptr || pList->GetNextItem(-1, LVNI_SELECTED) < 0)
        return;
    const CString strFolder = CBrowseForFolder().GetFolder(L"Select destination folder:");
    if (strFolder.IsEmpty())
        return;
    resultcommands::LeftAlone leftAlone;
    CMovedFolders movedFolders;
    for (const auto& [nRow, strPath] : resultcommands::SelectedEntries(*pList)) {
        // What lay inside a folder moved before it went along; its row follows below.
        if (!resultcommands::RowHoldsPath(*pList, nRow, strPath) ||
            !movedFolders.Follow(strPath.View()).IsEmpty() || !leftAlone.Present(strPath))
            continue;
        CString strMovedTo;
        const resultcommands::Moved moved =
            resultcommands::MoveEntry(m_hWnd, strPath, strFolder, leftAlone, strMovedTo);
        if (moved == resultcommands::Moved::kStop)
            break;
        if (moved != resultcommands::Moved::kYes)
            continue;
        movedFolders.Note(strPath, strMovedTo);
        if (resultcommands::RowHoldsPath(*pList, nRow, strPath)) {
            pList->SetItemPath(nRow, strMovedTo);
            pList->SetItemText(nRow, CMyQXVPListCtrl::kPath, CMovedFolders::PathCell(strFolder));
        }
    }
    movedFolders.UpdateRows(*pList);
    leftAlone.Tell(L"moved");
}

void CMainFrame::OnRenameFile() {
    CMyQXVPListCtrl* pList = GetResultList();
    if (pList == nullptr)
        return;
    const int nRow = pList->GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return;
    resultcommands::LeftAlone leftAlone;
    if (!leftAlone.Present(pList->GetResultItem(nRow).GetPath())) {
        leftAlone.Tell(L"renamed");
        return;
    }
    ::SetFocus(pList->m_hWnd);
    pList->EnsureVisible(nRow, FALSE);
    pList->EditLabel(nRow);
}

void CMainFrame::OnDeleteFiles() {
    // Shift held as the command is chosen deletes for good, past the trash.
    const BOOL bOutright = ::GetKeyState(VK_SHIFT) < 0;
    CMyQXVPListCtrl* pList = GetResultList();
    if (pList == nullptr)
        return;
    resultcommands::LeftAlone leftAlone;
    std::vector<resultcommands::RowEntry> present;
    std::vector<std::wstring> paths;
    for (const resultcommands::RowEntry& entry : resultcommands::SelectedEntries(*pList))
        if (leftAlone.Present(entry.strPath)) {
            present.push_back(entry);
            paths.push_back(entry.strPath.Str());
        }
    if (!paths.empty()) {
        // Whatever the shell answers, the rows of the entries it took leave the list together; the
        // rest stay as they were, selected.
        CDragDrop().Delete(m_hWnd, paths, bOutright);
        std::vector<int> gone;
        for (const auto& [nRow, strPath] : present)
            if (resultcommands::RowHoldsPath(*pList, nRow, strPath) &&
                CDragDrop::IsGone(CDragDrop::LookUp(strPath)))
                gone.push_back(nRow);
        if (!gone.empty())
            pList->DeleteRows(gone);
    }
    leftAlone.Tell(L"deleted");
}

void CMainFrame::OnDeleteItemsFromList() {
    if (CMyQXVPListCtrl* pList = GetResultList()) {
        const std::vector<int> rows = resultcommands::SelectedRows(*pList);
        if (!rows.empty())
            pList->DeleteRows(rows);
    }
}
