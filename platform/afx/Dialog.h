#pragma once
// CDialog: a window made from a dialog template, modal (DoModal, the framework's own modal loop)
// or modeless (Create). Its controls exchange their values with the object's members through
// DoDataExchange: loaded in OnInitDialog, saved and validated in OnOK.

#include "platform/afx/Wnd.h"

#include <optional>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    // The parent defaults to the main window when the dialog is made.
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // The template's dialog, with its parent's top-level window disabled until EndDialog; returns
    // EndDialog's result, -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Loads the controls from the members; TRUE puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    // The default button's id in the low word, DC_HASDEFID in the high word; 0 without one.
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

protected:
    // Saves and validates the controls, then ends the dialog with IDOK.
    virtual void OnOK();
    virtual void OnCancel();
    // Just before WM_INITDIALOG reaches OnInitDialog.
    virtual void PreInitDialog();

    LRESULT HandleInitDialog(WPARAM, LPARAM);

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

    // The template the object names: its resource, else the one in memory.
    std::optional<platform::user::DialogTemplate> LoadTemplate() const;

    DECLARE_MESSAGE_MAP()
};
