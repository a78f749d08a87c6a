#include "platform/afx/Dialog.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ThreadState.h"

#include <limits>
#include <utility>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()
// clang-format on

namespace {

// The dialog procedure of framework dialogs. The object being created claims the window at the
// first message the procedure hears and subclasses it, so that everything after, WM_INITDIALOG
// included, runs through the object's message map.
INT_PTR AfxDlgProc(HWND hWnd, UINT, WPARAM, LPARAM) {
    auto& state = platform::afx::CurrentThreadState();
    if (CWnd::FromHandlePermanent(hWnd) == nullptr && state.pWndInit != nullptr) {
        CWnd* pWnd = std::exchange(state.pWndInit, nullptr);
        pWnd->SubclassWindow(hWnd);
    }
    return FALSE;
}

// The parent given, else the main window; a modal dialog's owner is its top-level window.
HWND ParentWindow(CWnd* pParentWnd) {
    CWnd* pParent = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    return pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
}

} // namespace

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

BOOL CDialog::CreateFromTemplate(const platform::user::DialogTemplate& dialogTemplate, HWND hWndParent) {
    auto& state = platform::afx::CurrentThreadState();
    CWnd* const pPrevious = state.pWndInit;
    state.pWndInit = this;
    const HWND hWnd = platform::user::CreateDialogFromTemplate(dialogTemplate, AfxGetResourceHandle(),
                                                               hWndParent, &AfxDlgProc, 0);
    state.pWndInit = pPrevious;
    if (hWnd == nullptr) {
        // A window that was made and failed has let go of this object at WM_NCDESTROY.
        return FALSE;
    }
    return m_hWnd == hWnd;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    }
    m_pParentWnd = pParentWnd;
    const auto dialogTemplate = LoadTemplate();
    return dialogTemplate && CreateFromTemplate(*dialogTemplate, ParentWindow(pParentWnd));
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    m_lpszTemplateName = nullptr;
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    const auto dialogTemplate = LoadTemplate();
    return dialogTemplate && CreateFromTemplate(*dialogTemplate, ParentWindow(pParentWnd));
}

INT_PTR CDialog::DoModal() {
    const auto dialogTemplate = LoadTemplate();
    if (!dialogTemplate) {
        return -1;
    }
    HWND hWndParent = ParentWindow(m_pParentWnd);
    if (hWndParent != nullptr) {
        hWndParent = GetAncestor(hWndParent, GA_ROOT);
    }
    const bool enableParent = hWndParent != nullptr && ::IsWindowEnabled(hWndParent);
    if (enableParent) {
        ::EnableWindow(hWndParent, FALSE);
    }
    // EndDialog may come as early as OnInitDialog.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateFromTemplate(*dialogTemplate, hWndParent)) {
        if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
            const DWORD dwFlags =
                MLF_SHOWONIDLE | ((dialogTemplate->style & DS_NOIDLEMSG) != 0 ? MLF_NOIDLEMSG : 0);
            RunModalLoop(dwFlags);
        }
        if (m_hWnd != nullptr) {
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (enableParent) {
        ::EnableWindow(hWndParent, TRUE);
    }
    if (hWndParent != nullptr && (::GetActiveWindow() == m_hWnd || ::GetActiveWindow() == nullptr)) {
        ::SetActiveWindow(hWndParent);
    }
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0) {
        EndModalLoop(nResult);
    }
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    PreInitDialog();
    return OnInitDialog();
}

void CDialog::PreInitDialog() {}

BOOL CDialog::OnInitDialog() {
    if (!ExecuteDlgInit(m_lpszTemplateName)) {
        EndDialog(-1);
        return FALSE;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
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
