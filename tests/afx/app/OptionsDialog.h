#pragma once
// The test application's modal dialog: the job's mask, depth, subfolder switch and mode, exchanged
// with its members and checked (a mask of at most 20 characters, a depth of 1 to 10).

#include "platform/afx/AfxWin.h"

class COptionsDialog : public CDialog {
public:
    explicit COptionsDialog(CWnd* pParent);

    CString m_strMask;
    int m_nDepth = 1;
    int m_bSubfolders = FALSE;
    int m_nMode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
