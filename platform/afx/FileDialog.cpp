/*
 * Prepares an OPENFILENAME whose pointers lead into the object's own strings, then lets the system
 * dialog write the chosen path back into that buffer. The strings must therefore not be resized or
 * reassigned once the constructor has set the pointers.
 */
#include "platform/afx/FileDialog.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_szFileName(MAX_PATH, L'\0') {
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrFile = m_szFileName.data();
    m_ofn.nMaxFile = MAX_PATH;
    if (lpszFileName != nullptr) {
        std::wstring_view name(lpszFileName);
        // Keeps at most MAX_PATH - 1 characters, so the zero-filled buffer still ends in a
        // terminator.
        name = name.substr(0, MAX_PATH - 1);
        std::copy(name.begin(), name.end(), m_szFileName.begin());
    }
    if (lpszDefExt != nullptr) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt.c_str();
    }
    if (lpszFilter != nullptr) {
        m_strFilter = lpszFilter;
        std::replace(m_strFilter.begin(), m_strFilter.end(), L'|', L'\0');
        // The list ends in an empty description even when the text lacks its final "|".
        m_strFilter.push_back(L'\0');
        // Taken after push_back, which may move the text.
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

INT_PTR CFileDialog::DoModal() {
    m_ofn.hwndOwner = OwnerWindow();
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // A dialog that fails also gives IDCANCEL, just like a cancel.
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return CString(m_ofn.lpstrFile);
}
