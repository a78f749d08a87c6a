/*
 * Turns an ordinary dialog template into a child page of a property sheet and supplies the default
 * answers to the sheet's events. CreatePage rewrites the loaded template before making the window.
 * After that, activation moves data to the controls, deactivation reads it back, and changes are
 * reported to the sheet by message.
 */
#include "platform/afx/PropertyPage.h"

#include "platform/afx/PropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

namespace {

// What makes a template's dialog a page: a child without a frame that the sheet's keyboard
// interface reaches into.
constexpr DWORD kFrameStyles =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VISIBLE | DS_MODALFRAME;

} // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CDialog(lpszTemplateName), m_nIDCaption(nIDCaption) {}

// The caption resource comes first; if it is 0 or does not load, the template's own caption is
// used, and without a template the title is empty.
CString CPropertyPage::GetTitle() const {
    CString title;
    if (m_nIDCaption != 0 && title.LoadString(m_nIDCaption)) {
        return title;
    }
    if (const auto dialogTemplate = LoadTemplate()) {
        title = dialogTemplate->caption.c_str();
    }
    return title;
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet) {
    auto dialogTemplate = LoadTemplate();
    if (!dialogTemplate) {
        return FALSE;
    }
    // Frame styles go because the page sits inside the sheet. WS_VISIBLE goes too, so creating a
    // page does not show it.
    dialogTemplate->style = (dialogTemplate->style & ~kFrameStyles) | WS_CHILD | DS_CONTROL;
    dialogTemplate->x = 0;
    dialogTemplate->y = 0;
    m_pParentWnd = pSheet;
    // Set before creation, so a page made again counts as new.
    m_bFirstSetActive = TRUE;
    return CreateDlgFromTemplate(*dialogTemplate, pSheet->m_hWnd);
}

void CPropertyPage::SetModified(BOOL bChanged) {
    if (const HWND hSheet = ::GetParent(m_hWnd)) {
        ::SendMessageW(hSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

BOOL CPropertyPage::OnSetActive() {
    // The first time, OnInitDialog has just loaded the controls.
    if (m_bFirstSetActive) {
        m_bFirstSetActive = FALSE;
    } else {
        // On later visits the controls are refreshed from the members, which may have changed
        // meanwhile.
        UpdateData(FALSE);
    }
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    // FALSE when the controls' data fails validation.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG*) {
    return FALSE;
}
