#include "platform/afx/FormView.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

// clang-format off
BEGIN_MESSAGE_MAP(CFormView, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()
// clang-format on

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(nIDTemplate))),
      m_nIDHelp(nIDTemplate) {}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}

int CFormView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1 || !CreateTemplateControls()) {
        return -1;
    }
    return 0;
}

BOOL CFormView::CreateTemplateControls() {
    return TRUE;
}

void CFormView::OnDraw(CDC*) {}
