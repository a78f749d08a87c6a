#pragma once
// CPropertiesDialog: the properties of a result's file or folder, for a desktop whose file manager
// cannot show them: its name, type, folder, size, the three dates, the owner, the group and the
// permissions ("rwxr-x---"), read when the box opens. OK or Escape closes it.
//
// User-interface thread only.

#include "platform/afx/Dialog.h"
#include "platform/base/String.h"

class CPropertiesDialog : public CDialog {
public:
    CPropertiesDialog(const CString& strPath, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // "1.5 KB (1,536 bytes)"; bytes alone below a kilobyte.
    static CString FormatSize(ULONGLONG nBytes);

private:
    // The text of each control, by its id; an entry that cannot be read leaves its lines empty.
    void ShowFacts();

    CString m_strPath;
};
