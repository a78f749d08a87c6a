#pragma once
// CRecentFileList: the most recently used files, newest first, kept in the application's profile
// as one entry per file ("File1", "File2", ...) in one section.

#include "platform/base/String.h"

#include <vector>

class CRecentFileList {
public:
    // nStart is the number of the first entry name; nSize the most files kept.
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    int GetSize() const { return static_cast<int>(m_files.size()); }
    // An empty string for a slot not yet filled.
    const CString& operator[](int nIndex) const { return m_files.at(static_cast<size_t>(nIndex)); }

    // Puts the file first, moving it up when it is already listed (names compare without case)
    // and dropping the oldest when the list is full.
    // The entry as a menu shows it: relative to lpszCurDir when it lies below it (its first nCurDir
    // characters, compared without case), with each '&' doubled so that it shows as itself. FALSE
    // for an empty slot.
    BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir) const;

    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    virtual ~CRecentFileList() = default;

private:
    CString EntryName(int nIndex) const;

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    std::vector<CString> m_files;
};
