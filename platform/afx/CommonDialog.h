#pragma once
// CCommonDialog: what the framework's objects for the standard dialogs share. The dialog itself
// is the platform's, which handles its own OK and Cancel.

#include "platform/afx/Dialog.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // The platform's dialog procedure ends the dialog; the framework's handling would not.
    void OnOK() override;
    void OnCancel() override;

    // The parent given, else the main window.
    HWND OwnerWindow() const;
};
