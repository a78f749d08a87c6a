#include "platform/afx/FormView.h"

#include "platform/afx/FrameWnd.h"
#include "platform/controls/CommCtrl.h"
#include "platform/user/ResourceApi.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

// clang-format off
BEGIN_MESSAGE_MAP(CFormView, CView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()
// clang-format on

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate) {}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}

BOOL CFormView::PreCreateWindow(CREATESTRUCT& cs) {
    // The controls stand on the dialog face, as in a dialog.
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                           ::GetSysColorBrush(COLOR_3DFACE));
    }
    return CView::PreCreateWindow(cs);
}

int CFormView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1 || !CreateTemplateControls()) {
        return -1;
    }
    return 0;
}

BOOL CFormView::CreateTemplateControls() {
    const auto dialogTemplate =
        platform::user::DialogTemplate::Load(AfxGetResourceHandle(), m_lpszTemplateName);
    if (!dialogTemplate) {
        return FALSE;
    }
    // The template may hold common controls (a list or a tree) that no wrapper has registered yet.
    InitCommonControls();
    // The form holds its controls as a DS_CONTROL dialog would: Tab reaches into it from outside.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    return platform::user::CreateDialogItems(m_hWnd, *dialogTemplate, AfxGetResourceHandle(),
                                             platform::user::LayoutFor(*dialogTemplate));
}

void CFormView::OnDraw(CDC*) {}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
    if (CView::PreTranslateMessage(pMsg)) {
        return TRUE;
    }
    // The dialog keys would eat the frames' accelerators, so the frames go first.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr; pFrame = pFrame->GetParentFrame()) {
        if (pFrame->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
    }
    return ::GetWindow(m_hWnd, GW_CHILD) != nullptr && PreTranslateInput(pMsg);
}

void CFormView::OnSetFocus(CWnd*) {
    if (const HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) {
        platform::user::SetDialogFocus(m_hWnd, first);
    }
}
