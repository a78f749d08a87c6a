// CQXVPDlgImpl: a framework popup menu open over a dialog, and the dialog's caption activation.

#include "ui/controls/DlgImpl.h"

#include "platform/afx/AfxMsg.h"
#include "platform/user/Hook.h"
#include "platform/user/Keyboard.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBar.h"

HWND CQXVPDlgImpl::s_hMenuPopup = nullptr;
HHOOK CQXVPDlgImpl::s_hookMouse = nullptr;

CQXVPDlgImpl::CQXVPDlgImpl(CWnd& dlg) : m_Dlg(dlg) {}

CQXVPDlgImpl::~CQXVPDlgImpl() = default;

void CQXVPDlgImpl::SetActiveMenu(CQXVPPopupMenu* pMenu) {
    s_hMenuPopup = pMenu != nullptr ? pMenu->GetSafeHwnd() : nullptr;
    if (s_hMenuPopup == nullptr)
        pMenu = nullptr;
    if (pMenu != nullptr && s_hookMouse == nullptr) {
        s_hookMouse = SetWindowsHookExW(WH_MOUSE, &CQXVPDlgImpl::MouseHookProc, nullptr, 0);
    } else if (pMenu == nullptr && s_hookMouse != nullptr) {
        UnhookWindowsHookEx(s_hookMouse);
        s_hookMouse = nullptr;
    }
}

CQXVPPopupMenu* CQXVPDlgImpl::GetActiveMenu() {
    if (s_hMenuPopup == nullptr)
        return nullptr;
    auto* pMenu = dynamic_cast<CQXVPPopupMenu*>(CWnd::FromHandlePermanent(s_hMenuPopup));
    if (pMenu == nullptr)
        SetActiveMenu(nullptr);
    return pMenu;
}

bool CQXVPDlgImpl::IsButtonPress(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

void CQXVPDlgImpl::CloseActiveMenu() {
    if (CQXVPPopupMenu* pMenu = GetActiveMenu())
        pMenu->SendMessage(WM_CLOSE);
    // Closing destroys the popup and its object; nothing of it is kept.
    GetActiveMenu();
}

LRESULT CQXVPDlgImpl::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    // The hook's own handle is read before a close may unhook it.
    const HHOOK hHook = s_hookMouse;
    CQXVPPopupMenu* pMenu =
        nCode == HC_ACTION && IsButtonPress(static_cast<UINT>(wParam)) ? GetActiveMenu() : nullptr;
    if (pMenu != nullptr) {
        const auto* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        // A press on the menu itself or in the window the menu belongs to is the menu's and the
        // dialog's own business (PreTranslateMessage); anywhere else the menu goes.
        CWnd* pMessageWnd = pMenu->GetMessageWnd();
        const HWND hOwner = pMessageWnd != nullptr ? pMessageWnd->GetSafeHwnd() : nullptr;
        const HWND hTop = hOwner != nullptr ? ::GetAncestor(hOwner, GA_ROOT) : nullptr;
        const HWND hHit = pInfo->hwnd;
        const bool inMenu = pMenu->HitTest(CPoint(pInfo->pt)) != CQXVPPopupMenu::kHitOutside;
        const bool inDialog = hTop != nullptr && hHit != nullptr && (hHit == hTop || ::IsChild(hTop, hHit));
        if (!inMenu && !inDialog)
            CloseActiveMenu();
    }
    return CallNextHookEx(hHook, nCode, wParam, lParam);
}

BOOL CQXVPDlgImpl::PreTranslateMessage(MSG* pMsg) {
    CQXVPPopupMenu* pMenu = GetActiveMenu();
    if (pMenu == nullptr)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
        pMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_SYSKEYDOWN:
        if (pMsg->wParam != VK_MENU)
            return FALSE;
        CloseActiveMenu();
        return TRUE;
    case WM_SYSKEYUP:
        return TRUE;
    default:
        break;
    }
    if (!IsButtonPress(pMsg->message) && pMsg->message != WM_RBUTTONUP)
        return FALSE;

    CPoint ptScreen;
    ::GetCursorPos(&ptScreen);
    if (pMenu->HitTest(ptScreen) != CQXVPPopupMenu::kHitOutside)
        return FALSE;
    if (pMsg->message == WM_RBUTTONUP) {
        // The release that follows the press that closed the menu: over a bar it asks for the
        // bar's own context menu, as a right click there would.
        if (CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
            pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CQXVPBaseControlBar)))
            m_Dlg.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pMsg->hwnd),
                              MAKELPARAM(ptScreen.x, ptScreen.y));
        return FALSE;
    }
    CloseActiveMenu();
    return FALSE;
}

BOOL CQXVPDlgImpl::OnCommand(WPARAM wParam, LPARAM lParam) {
    constexpr WORD kFromAccelerator = 1;
    if (HIWORD(wParam) != kFromAccelerator || lParam != 0)
        return FALSE;
    CQXVPToolBar::GetUsageCount().CountUse(LOWORD(wParam));
    if (CQXVPPopupMenu* pMenu = GetActiveMenu()) {
        pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    return FALSE;
}

void CQXVPDlgImpl::OnActivate(UINT nState, CWnd* pWndOther) {
    if (nState != WA_INACTIVE) {
        m_bIsActive = TRUE;
        return;
    }
    m_bIsActive = pWndOther != nullptr && pWndOther->GetSafeHwnd() != nullptr &&
                  (pWndOther->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0);
}

BOOL CQXVPDlgImpl::CaptionActive(BOOL bActive) const {
    // A disabled dialog waits for a window of its own; that window's caption is the active one.
    if (!m_Dlg.IsWindowEnabled())
        return bActive;
    return bActive || m_bIsActive;
}

void CQXVPDlgImpl::OnDestroy() {
    if (CQXVPPopupMenu* pMenu = GetActiveMenu(); pMenu != nullptr && pMenu->GetMessageWnd() == &m_Dlg)
        SetActiveMenu(nullptr);
}
