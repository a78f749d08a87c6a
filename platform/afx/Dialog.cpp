/*
 * Builds a dialog window from a template, taken from a resource or from memory, and runs it modal
 * or modeless. The creating methods all get the template through LoadTemplate. WM_INITDIALOG then
 * reaches HandleInitDialog, which runs the initialisation hooks and may centre the window. OK and
 * Cancel arrive as commands and lead to EndDialog, OK only after a successful save.
 */
#include "platform/afx/Dialog.h"

#include "platform/afx/AfxWin.h"

#include <limits>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()
// clang-format on

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

std::optional<platform::user::DialogTemplate> CDialog::LoadTemplate() const {
    if (m_lpszTemplateName != nullptr) {
        return platform::user::DialogTemplate::Load(AfxGetResourceHandle(), m_lpszTemplateName);
    }
    if (m_lpDialogTemplate != nullptr) {
        // A template in memory is the caller's, who vouches for its length.
        return platform::user::DialogTemplate::Parse(reinterpret_cast<const BYTE*>(m_lpDialogTemplate),
                                                     std::numeric_limits<size_t>::max() / 2);
    }
    return std::nullopt;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    // Only a numeric template id can double as the help id; a template given by name leaves
    // m_nIDHelp as it was.
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    }
    m_pParentWnd = pParentWnd;
    const auto dialogTemplate = LoadTemplate();
    return dialogTemplate && CreateDlgFromTemplate(*dialogTemplate, DialogParentWindow(pParentWnd));
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    // LoadTemplate prefers a name, so one left from earlier would win over the template in memory.
    m_lpszTemplateName = nullptr;
    // Only the pointer is kept, and HandleInitDialog may parse the template again, so the memory
    // must stay valid until initialisation is over.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    const auto dialogTemplate = LoadTemplate();
    return dialogTemplate && CreateDlgFromTemplate(*dialogTemplate, DialogParentWindow(pParentWnd));
}

INT_PTR CDialog::DoModal() {
    const auto dialogTemplate = LoadTemplate();
    return dialogTemplate ? DoModalFromTemplate(*dialogTemplate, DialogParentWindow(m_pParentWnd)) : -1;
}

void CDialog::EndDialog(int nResult) {
    // A modal run waits in the framework's own loop, which has to be told to stop and given the
    // result. A modeless dialog has no such loop and gets only the call below.
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0) {
        EndModalLoop(nResult);
    }
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    PreInitDialog();
    CRect rcBefore;
    // Taken before OnInitDialog, to show afterwards whether the initialisation moved the window.
    GetWindowRect(rcBefore);
    const LRESULT result = OnInitDialog();
    // A template that leaves the place to us (at the origin, not centred by its own style) opens
    // centred on its owner rather than in the owner's corner, over its caption and menu, unless
    // its initialisation put it somewhere itself.
    CRect rcAfter;
    // OnInitDialog may have destroyed the window; the rectangle then stays null and centring is
    // skipped.
    if (::IsWindow(m_hWnd)) {
        GetWindowRect(rcAfter);
    }
    // Only the corner is compared, so a dialog that merely resized itself is still centred.
    if (!rcAfter.IsRectNull() && rcAfter.TopLeft() == rcBefore.TopLeft()) {
        const auto dialogTemplate = LoadTemplate();
        if (dialogTemplate && dialogTemplate->x == 0 && dialogTemplate->y == 0 &&
            (dialogTemplate->style & (WS_CHILD | DS_CENTER | DS_ABSALIGN)) == 0) {
            CenterWindow();
        }
    }
    return result;
}

void CDialog::PreInitDialog() {}

BOOL CDialog::OnInitDialog() {
    // Comes before the load below because it fills lists from the resource, and a selection can be
    // set only once its items exist. On failure the dialog ends with -1, the same result as one
    // that could not be made.
    if (!ExecuteDlgInit(m_lpszTemplateName)) {
        EndDialog(-1);
        return FALSE;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A refused value keeps the dialog open for correction.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    return PreTranslateInput(pMsg);
}

void CDialog::NextDlgCtrl() const {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// The final 1 marks the first argument as a window handle; with 0 there, as in the two methods
// above, it is a direction.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl != nullptr) {
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
    }
}

void CDialog::SetDefID(UINT nID) {
    ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}
