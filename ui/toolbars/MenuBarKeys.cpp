// The menu bar's keyboard mode and its dropped menus: the focus the frame gives it for Alt and F10,
// the keys that move along its items and drop their menus, the mnemonics, and the switch from one
// open menu to its neighbour by the arrows or the mouse.

#include "ui/toolbars/MenuBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/base/VirtualKeys.h"
#include "platform/user/Keyboard.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarMenuButton.h"
#include "ui/toolbars/ToolbarMenuButtonsButton.h"

namespace {

// A menu button that drops a menu of its sub-items.
CQXVPToolbarMenuButton* MenuOf(CQXVPToolbarButton* pButton) {
    auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pButton);
    return pMenuButton != nullptr && !pMenuButton->GetCommands().IsEmpty() ? pMenuButton : nullptr;
}

} // namespace

int CQXVPMenuBar::NextItem(int iFrom, int iStep) const {
    const int nCount = GetCount();
    int iItem = iFrom;
    for (int n = 0; n < nCount; ++n) {
        iItem = (iItem + iStep + nCount) % nCount;
        const CQXVPToolbarButton* pButton = ButtonAt(iItem);
        // The keys never reach the maximised document window's buttons.
        if ((pButton->m_nStyle & TBBS_SEPARATOR) == 0 && !pButton->IsHidden() &&
            !pButton->IsKindOf(RUNTIME_CLASS(CQXVPToolbarMenuButtonsButton)))
            return iItem;
    }
    return -1;
}

void CQXVPMenuBar::SetHot(int iItem) {
    const int iOld = m_iHighlighted;
    m_iHighlighted = iItem;
    InvalidateButton(iOld);
    InvalidateButton(iItem);
    if (const CQXVPToolbarButton* pButton = ButtonAt(iItem))
        ShowCommandMessageString(pButton->m_nID);
    UpdateWindow();
}

int CQXVPMenuBar::DroppedIndex() const {
    for (int i = 0; i < GetCount(); ++i) {
        if (ButtonAt(i)->IsDroppedDown())
            return i;
    }
    return -1;
}

// ---- Focus ----

void CQXVPMenuBar::OnSetFocus(CWnd* pOldWnd) {
    CQXVPToolBar::OnSetFocus(pOldWnd);
    if (DroppedIndex() >= 0)
        return;
    ShowIdlePrompt();
    // The first menu item, after the document window's icon.
    if (m_iHighlighted < 0)
        SetHot(NextItem(GetSystemMenuButton() != nullptr ? 0 : -1, 1));
}

void CQXVPMenuBar::Deactivate() {
    // Closing one menu to open its neighbour keeps the bar in its menu mode.
    if (m_bSwitchingMenus)
        return;
    CQXVPToolBar::Deactivate();
    // The menu loop is over: the next one starts with shortened menus again.
    KillTimer(kTimerShowAll);
    SetShowAllCommands(FALSE);
}

// ---- Keys ----

BOOL CQXVPMenuBar::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || ::GetFocus() != m_hWnd || DroppedIndex() >= 0 || m_iHighlighted < 0)
        return CQXVPToolBar::PreTranslateMessage(pMsg);
    UINT nKey = static_cast<UINT>(pMsg->wParam);
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0 && (nKey == VK_LEFT || nKey == VK_RIGHT))
        nKey = nKey == VK_LEFT ? VK_RIGHT : VK_LEFT;
    switch (nKey) {
    case VK_LEFT:
    case VK_RIGHT:
        SetHot(NextItem(m_iHighlighted, nKey == VK_LEFT ? -1 : 1));
        return TRUE;
    case VK_DOWN:
    case VK_RETURN:
        DropDownMenu(ButtonAt(m_iHighlighted), nKey == VK_RETURN);
        return TRUE;
    case VK_ESCAPE:
        Deactivate();
        RestoreFocus();
        SetShowAllCommands(FALSE);
        return TRUE;
    default:
        break;
    }
    return TranslateChar(nKey) || CQXVPToolBar::PreTranslateMessage(pMsg);
}

BOOL CQXVPMenuBar::TranslateChar(UINT nChar) {
    if (IsCustomizeMode())
        return FALSE;
    CQXVPToolbarButton* pButton = FindMnemonicKey(nChar);
    if (pButton == nullptr)
        return FALSE;
    if (::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
    SetHot(ButtonToIndex(pButton));
    DropDownMenu(pButton, TRUE);
    return TRUE;
}

BOOL CQXVPMenuBar::DropDownMenu(CQXVPToolbarButton* pButton, BOOL bRunCommand) {
    const int iButton = ButtonToIndex(pButton);
    if (iButton < 0)
        return FALSE;
    UpdateButtonCmdUI(iButton);
    if ((pButton->m_nStyle & TBBS_DISABLED) != 0)
        return FALSE;
    if (CQXVPToolbarMenuButton* pMenuButton = MenuOf(pButton)) {
        if (!pMenuButton->IsDroppedDown())
            pMenuButton->OnClick(this, FALSE);
        CQXVPPopupMenu* pPopup = pMenuButton->GetPopupMenu();
        if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr)
            return FALSE;
        InvalidateButton(iButton);
        UpdateWindow();
        pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
        return TRUE;
    }
    if (!bRunCommand)
        return FALSE;
    Deactivate();
    return OnClickButton(pButton);
}

// ---- Moving between open menus ----

BOOL CQXVPMenuBar::OnChangeHot(int iHot) {
    CQXVPToolBar::OnChangeHot(iHot);
    RestartShowAllWait();
    const int iDropped = DroppedIndex();
    if (iHot < 0 || iDropped < 0 || iHot == iDropped || m_bSwitchingMenus)
        return TRUE;
    // The mouse reached another item while a menu is open: that item's menu replaces it.
    CQXVPToolbarMenuButton* pNext = MenuOf(ButtonAt(iHot));
    if (pNext == nullptr || (pNext->m_nStyle & TBBS_DISABLED) != 0)
        return TRUE;
    m_bSwitchingMenus = TRUE;
    if (CQXVPToolbarMenuButton* pOpen = MenuOf(ButtonAt(iDropped)); pOpen != nullptr && pOpen->GetPopupMenu())
        pOpen->GetPopupMenu()->SendMessage(WM_CLOSE);
    m_iHighlighted = iHot;
    pNext->OnClick(this, FALSE);
    m_bSwitchingMenus = FALSE;
    InvalidateButton(iDropped);
    InvalidateButton(iHot);
    UpdateWindow();
    return TRUE;
}

BOOL CQXVPMenuBar::PrevMenu() {
    const int iFrom = DroppedIndex() >= 0 ? DroppedIndex() : m_iHighlighted;
    return MoveMenu(iFrom, -1);
}

BOOL CQXVPMenuBar::NextMenu() {
    const int iFrom = DroppedIndex() >= 0 ? DroppedIndex() : m_iHighlighted;
    return MoveMenu(iFrom, 1);
}

BOOL CQXVPMenuBar::MoveMenu(int iFrom, int iStep) {
    int iItem = iFrom;
    for (int n = 0; n < GetCount(); ++n) {
        iItem = NextItem(iItem, iStep);
        if (iItem < 0 || (ButtonAt(iItem)->m_nStyle & TBBS_DISABLED) == 0)
            break;
    }
    if (iItem < 0 || iItem == iFrom)
        return FALSE;
    m_bSwitchingMenus = TRUE;
    if (CQXVPToolbarMenuButton* pOpen = MenuOf(ButtonAt(iFrom)); pOpen != nullptr && pOpen->GetPopupMenu())
        pOpen->GetPopupMenu()->SendMessage(WM_CLOSE);
    m_bSwitchingMenus = FALSE;
    if (::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
    SetHot(iItem);
    CQXVPPopupMenu::NoAnimationScope noAnimation;
    DropDownMenu(ButtonAt(iItem));
    return TRUE;
}

INT_PTR CQXVPMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    // The menu titles speak for themselves: no tooltips over them.
    const int iButton = const_cast<CQXVPMenuBar*>(this)->HitTest(point);
    if (DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, ButtonAt(iButton)) != nullptr)
        return -1;
    return CQXVPToolBar::OnToolHitTest(point, pTI);
}
