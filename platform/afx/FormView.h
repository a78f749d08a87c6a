#pragma once
// CFormView: a view whose contents are the controls of a dialog template. The controls are made
// with the view, laid out in the template's dialog units; the keyboard moves among them as in a
// dialog, after the frames have had their accelerators.

#include "platform/afx/View.h"

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    UINT GetTemplateId() const { return m_nIDHelp; }
    LPCTSTR GetTemplateName() const { return m_lpszTemplateName; }

    // A form draws nothing itself: its controls are its face.
    void OnDraw(CDC* pDC) override;
    // Loads the controls from the members.
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The focus given to the form goes on to its first tab stop.
    void OnSetFocus(CWnd* pOldWnd);
    // Makes the template's controls the view's children; FALSE fails the view's creation.
    virtual BOOL CreateTemplateControls();

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;

    DECLARE_MESSAGE_MAP()
};
