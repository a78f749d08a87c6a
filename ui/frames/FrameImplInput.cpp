// The frame implementation's routing of keys and mouse clicks while menus are open, and the frame's
// acceptance of popup menus.

#include "ui/frames/FrameImpl.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "platform/user/User.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/frames/PrintPreviewToolBar.h"
#include "ui/toolbars/KeyHelper.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

namespace {

// Decides who receives a key or a click while popup menus may be open, and moves the focus as they
// open and close. OnShowPopupMenu records the active popup, and the key and click routines consult
// it later. Keys go to that popup first; with none open, they are checked against the frame's
// accelerators, then offered to the menu bar and toolbars as Alt characters. Customize mode turns
// most of this off. Modifiers are read through GetAsyncKeyState, whose high bit tells whether a
// key is down at this moment.
BOOL IsDownNow(int nVirtKey) {
    return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}

CQXVPPopupMenu* OpenActivePopup() {
    CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
    // An active menu whose window is gone counts as no menu at all.
    return pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr ? pPopup : nullptr;
}

// The popup keeps itself open whatever is clicked (its bar says so for the whole chain).
BOOL KeepsItselfOpen(CQXVPPopupMenu* pPopup) {
    return pPopup->GetMenuBar()->GetPropagatedValue();
}

BOOL IsOnButton(CQXVPToolbarMenuButton* pButton, CPoint ptScreen) {
    CWnd* pParent = pButton->GetParentWnd();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return FALSE;
    CPoint ptClient = ptScreen;
    pParent->ScreenToClient(&ptClient);
    // Button rectangles are in the client coordinates of the parent, hence the conversion of the
    // screen point above.
    return pButton->Rect().PtInRect(ptClient);
}

} // namespace

BOOL CQXVPFrameImpl::IsF1Help(const MSG& msg) {
    // Bit 30 of lParam is set when the key was already down, so holding F1 asks for help once and
    // not on each repeat.
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && (msg.lParam & (1 << 30)) == 0 &&
           !IsDownNow(VK_SHIFT) && !IsDownNow(VK_CONTROL) && !IsDownNow(VK_MENU);
}

void CQXVPFrameImpl::OnDeactivate() {
    if (!CQXVPToolBar::IsCustomizeMode() && CQXVPPopupMenu::GetActiveMenu() != nullptr &&
        m_pMenuBar != nullptr && m_pMenuBar->GetSafeHwnd() != nullptr)
        m_pMenuBar->Deactivate();
}

BOOL CQXVPFrameImpl::ProcessKeyboard(int nKey, BOOL* pbProcessAccel) {
    // The answer stays TRUE on every path except the one where a toolbar button has the focus.
    // Callers may pass null.
    if (pbProcessAccel != nullptr)
        *pbProcessAccel = TRUE;
    if (CQXVPPopupMenu* pPopup = OpenActivePopup()) {
        pPopup->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(nKey));
        // An open popup takes the key whatever it does with it, so neither accelerators nor menu
        // characters are tried.
        return TRUE;
    }
    // A minimized frame swallows the key.
    if (m_pFrame->GetSafeHwnd() != nullptr && ::IsIconic(m_pFrame->GetSafeHwnd()))
        return TRUE;
    if (CQXVPToolBar::IsCustomizeMode())
        return FALSE;
    BOOL bFocusInButton = FALSE;
    const CObList& lstToolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr && !bFocusInButton;) {
        auto* pBar = static_cast<CQXVPToolBar*>(lstToolbars.GetNext(pos));
        if (pBar->GetSafeHwnd() == nullptr || !pBar->IsWindowVisible())
            continue;
        for (int i = 0; i < pBar->GetCount() && !bFocusInButton; ++i) {
            CQXVPToolbarButton* pButton = pBar->GetButton(i);
            bFocusInButton = pButton != nullptr && pButton->HasFocus();
        }
    }
    // These bits match the flags of an accelerator entry: Ctrl+S gives FCONTROL, 0x08, and with
    // FVIRTKEY below the value looked up is 0x09.
    BYTE fModifiers = 0;
    if (IsDownNow(VK_CONTROL))
        fModifiers |= FCONTROL;
    if (IsDownNow(VK_MENU))
        fModifiers |= FALT;
    if (IsDownNow(VK_SHIFT))
        fModifiers |= FSHIFT;
    if (!bFocusInButton) {
        // The platform's accelerator translation runs the frame's own keys.
        const BYTE fVirt = FVIRTKEY | fModifiers;
        // FALSE leaves the message to go on to that translation; TRUE would consume the key and
        // the command would not run.
        if (CQXVPKeyHelper::IsKeyHandled(static_cast<WORD>(nKey), fVirt, m_pFrame, TRUE))
            return FALSE;
        // The comparison is exact: Alt alone is 0x10 and passes, while Alt+Shift is 0x14 and does
        // not.
        if (fModifiers == FALT && ProcessMenuChar(static_cast<UINT>(nKey)))
            return TRUE;
    } else if (pbProcessAccel != nullptr) {
        *pbProcessAccel = FALSE;
    }
    return FALSE;
}

BOOL CQXVPFrameImpl::ProcessMenuChar(UINT nChar) {
    // In print preview only the preview's own toolbar answers, the menu bar being out of play;
    // otherwise the menu bar has the first say and the frame's other toolbars the rest.
    const BOOL bPrintPreview = m_pDockManager != nullptr && m_pDockManager->IsPrintPreview();
    if (!bPrintPreview && m_pMenuBar != nullptr && m_pMenuBar->GetSafeHwnd() != nullptr &&
        m_pMenuBar->IsWindowVisible() && m_pMenuBar->TranslateChar(nChar))
        return TRUE;
    const CObList& lstToolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPToolBar*>(lstToolbars.GetNext(pos));
        if (pBar == m_pMenuBar || (bPrintPreview && !pBar->IsKindOf(RUNTIME_CLASS(CQXVPPrintPreviewToolBar))))
            continue;
        // The permanent map must still lead from the handle to this very object, and the bar must
        // sit in this frame, so another frame's toolbars do not answer its keys.
        if (pBar->GetSafeHwnd() != nullptr && CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) == pBar &&
            pBar->IsWindowVisible() && pBar->GetTopLevelFrame() == m_pFrame && pBar->TranslateChar(nChar))
            return TRUE;
    }
    return FALSE;
}

BOOL CQXVPFrameImpl::ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd) {
    const BOOL bCustomize = CQXVPToolBar::IsCustomizeMode();
    if (uiMsg == WM_LBUTTONDOWN && (bCustomize || IsDownNow(VK_MENU))) {
        // A button that holds a control is dragged by its bar, not worked by its control.
        const CObList& lstToolbars = CQXVPToolBar::GetAllToolbars();
        for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr;) {
            auto* pBar = static_cast<CQXVPToolBar*>(lstToolbars.GetNext(pos));
            if (pBar->GetSafeHwnd() == nullptr || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar)
                continue;
            CPoint ptBar = pt;
            pBar->ScreenToClient(&ptBar);
            const int iButton = pBar->HitTest(ptBar);
            if (iButton < 0)
                continue;
            CQXVPToolbarButton* pButton = pBar->GetButton(iButton);
            // The clicked window must be the button's own control; a click on the bare bar takes
            // the normal route.
            if (pButton != nullptr && pButton->GetHwnd() == hwnd && pButton->Rect().PtInRect(ptBar)) {
                // The bar gets the point in its own client coordinates, and TRUE keeps the click
                // from reaching the control.
                pBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ptBar.x, ptBar.y));
                return TRUE;
            }
            // The first bar with a button under the point settles the search, even when that
            // button holds no matching control.
            break;
        }
    }
    CQXVPPopupMenu* pPopup = OpenActivePopup();
    if (bCustomize || pPopup == nullptr)
        return FALSE;
    const CPoint ptScreen(pt);
    switch (pPopup->HitTest(ptScreen)) {
    case CQXVPPopupMenu::kHitShadowRight:
    case CQXVPPopupMenu::kHitShadowBottom:
        pPopup->SendMessage(WM_CLOSE);
        ::SetFocus(m_pFrame->GetSafeHwnd());
        return TRUE;
    case CQXVPPopupMenu::kHitOutside: {
        CQXVPToolbarMenuButton* pOwner = pPopup->GetParentButton();
        auto* pOwnerMenuBar =
            pOwner != nullptr ? DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, pOwner->GetParentWnd()) : nullptr;
        if (pOwner != nullptr && IsOnButton(pOwner, ptScreen)) {
            // A click on the button that dropped the menu is the button's to handle.
            if (pOwnerMenuBar == nullptr && !KeepsItselfOpen(pPopup))
                pPopup->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (pOwnerMenuBar != nullptr) {
            // The submenu waiting to close may be this very popup: closed now, it takes its object
            // with it, and the click is the chain's next open popup's to answer.
            const HWND hPopup = pPopup->GetSafeHwnd();
            pOwnerMenuBar->CloseDelayedSubMenu();
            // The saved handle is tested because pPopup may point to a deleted object by now. Each
            // repeat follows the loss of a popup, so the recursion ends with the chain.
            if (!::IsWindow(hPopup))
                return ProcessMouseClick(uiMsg, pt, hwnd);
            if (CQXVPPopupMenu* pParent = pPopup->GetParentPopupMenu()) {
                switch (pParent->HitTest(ptScreen)) {
                case CQXVPPopupMenu::kHitItems:
                case CQXVPPopupMenu::kHitLogo:
                case CQXVPPopupMenu::kHitTearOff:
                    // The click landed on the parent menu: it goes on to that menu, and this popup
                    // is not closed here.
                    return FALSE;
                case CQXVPPopupMenu::kHitShadowRight:
                case CQXVPPopupMenu::kHitShadowBottom:
                    pParent->SendMessage(WM_CLOSE);
                    ::SetFocus(m_pFrame->GetSafeHwnd());
                    return TRUE;
                default:
                    break;
                }
            }
        }
        if (!KeepsItselfOpen(pPopup)) {
            // The focus is read before WM_CLOSE, since closing the popup can move it. Only a focus
            // that was on a toolbar is handed back to the frame.
            const HWND hFocus = ::GetFocus();
            const BOOL bToolbarHadFocus =
                hFocus != nullptr &&
                DYNAMIC_DOWNCAST(CQXVPToolBar, CWnd::FromHandlePermanent(hFocus)) != nullptr;
            pPopup->SendMessage(WM_CLOSE);
            if (bToolbarHadFocus)
                ::SetFocus(m_pFrame->GetSafeHwnd());
        }
        break;
    }
    default:
        break;
    }
    // The toolbox's buttons come with the toolbox: no window takes the click whole here yet.
    return FALSE;
}

BOOL CQXVPFrameImpl::IsClickOutsideActivePopup(CPoint pt) {
    CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
    if (CQXVPToolBar::IsCustomizeMode() || pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    if (rectPopup.PtInRect(pt))
        return FALSE;
    // A point outside this popup's rectangle may still lie over a bar that FindDestBar finds; that
    // does not count as outside. FALSE is also the answer when no popup is open.
    return pPopup->GetMenuBar()->FindDestBar(pt) == nullptr;
}

BOOL CQXVPFrameImpl::OnShowPopupMenu(CQXVPPopupMenu* pMenuPopup) {
    if (m_pDockManager != nullptr) {
        // Refusing here, before SetActiveMenu, leaves the recorded active popup as it was while a
        // docking drag is under way.
        if (CQXVPSmartDockingManager* pSDManager = m_pDockManager->FindSmartDockingManager();
            pSDManager != nullptr && pSDManager->IsStarted())
            return FALSE;
    }
    CQXVPPopupMenu::SetActiveMenu(pMenuPopup);
    // Null clears the active menu, and there is nothing to fill or focus.
    if (pMenuPopup == nullptr)
        return TRUE;
    FillAddRemoveButtonsPopup(pMenuPopup);
    if (CQXVPToolBar::IsCustomizeMode())
        return TRUE;
    // The bar that dropped the outermost menu takes the keys while its menus are open.
    CQXVPPopupMenu* pOuter = pMenuPopup;
    // For a submenu, the bar is known through the top of the chain, so the walk goes up until no
    // parent is left.
    while (pOuter->GetParentPopupMenu() != nullptr)
        pOuter = pOuter->GetParentPopupMenu();
    CQXVPToolBar* pBar = pOuter->GetParentToolBar();
    // Popup menu bars and floating bars do not take the focus, and a bar that has it already is
    // left alone.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr &&
        DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, pBar) == nullptr && !pBar->IsFloating() &&
        ::GetFocus() != pBar->GetSafeHwnd())
        ::SetFocus(pBar->GetSafeHwnd());
    return TRUE;
}
