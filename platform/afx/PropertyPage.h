#pragma once
// CPropertyPage: one page of a property sheet, made from a dialog template as a child of the sheet
// the first time it is shown. The sheet asks it before it is left, tells it when it becomes the
// active page, and has it apply or drop its changes when the user presses OK, Apply or Cancel.

#include "platform/afx/Dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // nIDCaption names the tab's text; 0 takes the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // Marks the page changed (the sheet's Apply button comes on) or unchanged.
    void SetModified(BOOL bChanged = TRUE);

    // The page becomes the active one: loads its controls from the members again after the
    // first time. FALSE is a refusal the sheet ignores, as the tabs of a sheet have no order.
    virtual BOOL OnSetActive();
    // Asked before another page or OK and Apply take over: saves and validates the controls;
    // FALSE keeps the page active.
    virtual BOOL OnKillActive();
    // OK or Apply for this page: OnOK; FALSE makes the page the active one and keeps the sheet.
    virtual BOOL OnApply();
    // Cancel for this page: OnCancel.
    virtual void OnReset();
    // Asked on Cancel before anything is dropped; FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    // A page's OK and Cancel only take or drop its values: the sheet, not the page, ends.
    void OnOK() override;
    void OnCancel() override;
    // The sheet handles the dialog keys for all its pages.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The text of the page's tab.
    CString GetTitle() const;

private:
    friend class CPropertySheet;
    // Makes the page's window as a hidden child of the sheet; FALSE when the template is missing.
    BOOL CreatePage(CPropertySheet* pSheet);

    UINT m_nIDCaption = 0;
    BOOL m_bFirstSetActive = TRUE;
};
