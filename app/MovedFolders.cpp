/*
 * Remembers which folders were moved and works out where the paths below them now lie. Note
 * records a move once it is done, Follow rewrites a path through the recorded moves, and
 * UpdateRows applies that to the rows of the result list.
 */
#include "app/MovedFolders.h"

#include "app/MyQXVPListCtrl.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/Path.h"

void CMovedFolders::Note(const CString& strFrom, const CString& strTo) {
    // The new path is asked, since the old one is gone by now. Files and links to folders are not
    // recorded.
    const DWORD dwAttributes = ::GetFileAttributesW(strTo);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
        (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        m_moves.insert_or_assign(strFrom.Str(), strTo.Str());
}

CString CMovedFolders::Follow(std::wstring_view path) const {
    const wchar_t separator = platform::path::SeparatorOf(path);
    // The nearest parent is tried first, never the path itself: with /a moved to /b/a, /a/x/f
    // tries /a/x, then /a, and gives /b/a/x/f. Stopping at 0 keeps end - 1 from wrapping round.
    for (std::size_t end = path.rfind(separator); end != std::wstring_view::npos && end > 0;
         end = path.rfind(separator, end - 1)) {
        const auto found = m_moves.find(std::wstring(path.substr(0, end)));
        if (found != m_moves.end())
            return CString((found->second + std::wstring(path.substr(end))).c_str());
    }
    return CString();
}

void CMovedFolders::UpdateRows(CMyQXVPListCtrl& list) const {
    if (IsEmpty())
        return;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
        const CString strNewPath = Follow(list.GetResultItem(nRow).GetPathView());
        if (strNewPath.IsEmpty())
            continue;
        list.SetItemPath(nRow, strNewPath);
        list.SetItemText(nRow, CMyQXVPListCtrl::kPath,
                         PathCell(platform::path::SplitLast(strNewPath.View()).folder));
    }
}

CString CMovedFolders::PathCell(const CString& strFolder) {
    CString strCell = strFolder;
    // One character is kept, so the root "/" does not become empty.
    while (strCell.GetLength() > 1 && (strCell.Right(1) == L"/" || strCell.Right(1) == L"\\"))
        strCell = strCell.Left(strCell.GetLength() - 1);
    return strCell;
}
