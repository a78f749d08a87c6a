/*
 * Keeps a list with a fixed number of slots, newest first, where empty strings mark unused slots
 * at the end. Add and Remove reorder the slots in memory; only ReadList and WriteList touch the
 * application's profile.
 */
#include "platform/afx/RecentFileList.h"

#include "platform/afx/AfxWin.h"

#include <algorithm>

// A negative nSize becomes 0, as the conversion to size_t would make it huge.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_files(static_cast<size_t>(std::max(nSize, 0))) {}

CString CRecentFileList::EntryName(int nIndex) const {
    CString entry;
    // With a start of 1 and the format "File%d", index 0 gives "File1".
    entry.Format(m_strEntryFormat.GetString(), static_cast<int>(m_nStart) + nIndex);
    return entry;
}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
    if (m_files.empty()) {
        return;
    }
    // Copied first, because the argument may point into a string of this list that the rotation
    // moves.
    const CString path(lpszPathName);
    auto it = std::find_if(m_files.begin(), m_files.end(),
                           [&](const CString& file) { return file.CompareNoCase(path) == 0; });
    if (it == m_files.end()) {
        it = m_files.end() - 1; // the oldest falls off
    }
    // Moves one slot to the front and the ones before it down: adding B to A, B, C gives B, A, C;
    // adding D gives D, A, B.
    std::rotate(m_files.begin(), it, it + 1);
    m_files.front() = path;
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir) const {
    if (nIndex < 0 || nIndex >= GetSize() || m_files[static_cast<size_t>(nIndex)].IsEmpty()) {
        return FALSE;
    }
    strName = m_files[static_cast<size_t>(nIndex)];
    // The name must be longer than the directory, so something is left to show: "C:\Docs\a&b.txt"
    // with nCurDir 8 becomes "a&b.txt", then "a&&b.txt".
    if (lpszCurDir != nullptr && nCurDir > 0 && nCurDir < strName.GetLength() &&
        strName.Left(nCurDir).CompareNoCase(CString(lpszCurDir).Left(nCurDir)) == 0) {
        strName = strName.Mid(nCurDir);
    }
    strName.Replace(L"&", L"&&");
    return TRUE;
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= GetSize()) {
        return;
    }
    const auto it = m_files.begin() + nIndex;
    // Closes the gap and brings the removed entry to the end, where it is emptied; the number of
    // slots stays the same.
    std::rotate(it, it + 1, m_files.end());
    m_files.back().Empty();
}

void CRecentFileList::ReadList() {
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < GetSize(); ++i) {
        m_files[static_cast<size_t>(i)] = pApp->GetProfileString(m_strSectionName, EntryName(i), L"");
    }
}

void CRecentFileList::WriteList() {
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < GetSize(); ++i) {
        const CString& file = m_files[static_cast<size_t>(i)];
        // An empty slot leaves no entry behind.
        pApp->WriteProfileString(m_strSectionName, EntryName(i), file.IsEmpty() ? nullptr : file.GetString());
    }
}
