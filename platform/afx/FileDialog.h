#pragma once
// CFileDialog: the framework's object for the open and save dialog.

#include "platform/afx/CommonDialog.h"
#include "platform/controls/CommDlg.h"

#include <string>

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is in the framework's form, "text|patterns|...||"; the default extension may
    // be given as "*.txt", ".txt" or "txt"; the file name is the name or path shown at first.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // IDOK with the chosen path, else IDCANCEL.
    INT_PTR DoModal() override;
    CString GetPathName() const;

    OPENFILENAME m_ofn{};

private:
    BOOL m_bOpenFileDialog;
    std::wstring m_strDefExt;
    std::wstring m_strFilter; // terminators where the framework's form has '|'
    std::wstring m_szFileName;
};
