#pragma once
// CFindReplaceDialog: the framework's object for the modeless find dialog. It is made with new
// and deletes itself when its window ends; the owner hears of it through the registered
// FINDMSGSTRING message and finds the object with GetNotifier.

#include "platform/afx/CommonDialog.h"
#include "platform/controls/CommDlg.h"

class CFindReplaceDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();

    // Only the find dialog is offered: a replace dialog (bFindDialogOnly FALSE) is not made.
    virtual BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr,
                        DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);

    // The dialog behind a FINDMSGSTRING message's lParam.
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);
    CString GetFindString() const;
    BOOL FindNext() const;
    BOOL IsTerminating() const;

    FINDREPLACE m_fr{};

protected:
    void PostNcDestroy() override;

private:
    wchar_t m_szFindWhat[128] = {};
};
