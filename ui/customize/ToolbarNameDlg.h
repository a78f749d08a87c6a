#pragma once
// CToolbarNameDlg: asks for the name of a new toolbar, or a new name for one. OK stays disabled while
// the name is empty.

#include "platform/afx/Dialog.h"
#include "platform/base/String.h"

class CToolbarNameDlg : public CDialog {
public:
    explicit CToolbarNameDlg(CWnd* pParent = nullptr);

    CString m_strToolbarName;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUpdateToolbarName();
    DECLARE_MESSAGE_MAP()
};
