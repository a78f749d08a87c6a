// CQXVPPropertyPage: a page that keeps its sheet's navigation in step.

#include "ui/controls/PropertyPage.h"

#include "platform/afx/AfxWin.h"
#include "ui/controls/PropertySheet.h"

IMPLEMENT_DYNAMIC(CQXVPPropertyPage, CPropertyPage)

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPPropertyPage, CPropertyPage)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

CQXVPPropertyPage::CQXVPPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), m_Impl(*this) {}

CQXVPPropertyPage::~CQXVPPropertyPage() = default;

BOOL CQXVPPropertyPage::OnSetActive() {
    // The cast gives null under any other kind of parent, so the page also works in a plain sheet.
    // The framework's sheet is told before the base activates the page.
    if (auto* pSheet = DYNAMIC_DOWNCAST(CQXVPPropertySheet, GetParent()))
        pSheet->OnActivatePage(this);
    return CPropertyPage::OnSetActive();
}

BOOL CQXVPPropertyPage::PreTranslateMessage(MSG* pMsg) {
    // The helper sees the message first; when it returns TRUE, the message is consumed and the
    // base never gets it.
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CQXVPPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Same order as for messages: a command the helper takes does not reach the page's own command
    // routing.
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CQXVPPropertyPage::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    m_Impl.OnActivate(nState, pWndOther);
    CPropertyPage::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CQXVPPropertyPage::OnNcActivate(BOOL bActive) {
    // The helper may change the active state that the base receives, and so how the caption is
    // drawn.
    return CPropertyPage::OnNcActivate(m_Impl.CaptionActive(bActive));
}

void CQXVPPropertyPage::OnDestroy() {
    // The helper is told while the window handle still exists, ahead of the base's own handling.
    m_Impl.OnDestroy();
    CPropertyPage::OnDestroy();
}
