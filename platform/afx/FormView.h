#pragma once
// CFormView: a view whose contents are the controls of a dialog template.

#include "platform/afx/View.h"

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    UINT GetTemplateId() const { return m_nIDHelp; }
    LPCTSTR GetTemplateName() const { return m_lpszTemplateName; }

    // A form draws nothing itself: its controls are its face.
    void OnDraw(CDC* pDC) override;

protected:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Makes the template's controls the view's children. The window layer's dialog templates are
    // not there yet, so a form starts empty and a derived form adds its controls itself; the
    // controls' first values (data exchange in OnInitialUpdate) come with the dialogs too.
    virtual BOOL CreateTemplateControls();

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;

    DECLARE_MESSAGE_MAP()
};
