// The popup menu bar's hot item and its delays (a submenu opens once the mouse rests on its item and
// closes a little sooner after the mouse left it), the mouse across the chain of popups, the menu
// keys, and the chosen command.

#include "ui/toolbars/PopupMenuBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/VirtualKeys.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MouseApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/MenuSounds.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ShowAllButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"
#include "ui/toolbars/UserToolList.h"

#include <cwctype>

namespace {

// Accepts null, so the result of a failed downcast can be passed straight in. Besides pure submenu
// items with command -1, it covers items that have a command of their own and a drop-down arrow.
BOOL OpensSubMenu(const CQXVPToolbarMenuButton* pButton) {
    return pButton != nullptr && (pButton->m_nID == static_cast<UINT>(-1) || pButton->m_bDrawDownArrow);
}

// Tells the arrow keys where they may stop. Disabled items qualify, while separators, hidden items
// and items without an area are stepped over.
BOOL IsSelectable(const CQXVPToolbarButton* pButton) {
    return (pButton->m_nStyle & TBBS_SEPARATOR) == 0 && !pButton->Rect().IsRectEmpty() &&
           !pButton->IsHidden();
}

} // namespace

// ---- Submenus and their delays ----

CQXVPToolbarMenuButton* CQXVPPopupMenuBar::GetDroppedDownItem() const {
    for (CQXVPToolbarButton* pButton : Buttons()) {
        auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pButton);
        if (pMenuButton != nullptr && pMenuButton->IsDroppedDown())
            return pMenuButton;
    }
    return nullptr;
}

// Accepts null, so the timers can pass a waiting item that may not exist. Both rectangles are
// tested because an item scrolled out of view still has one of its own, outside the client area.
BOOL CQXVPPopupMenuBar::IsCursorOn(const CQXVPToolbarButton* pButton) const {
    if (pButton == nullptr)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect rectClient;
    GetClientRect(rectClient);
    return rectClient.PtInRect(point) && pButton->Rect().PtInRect(point);
}

// The running timer is stopped first, so only the latest request counts, and null merely cancels.
// With a delay of 400 ms and a factor of 2 the submenu opens after 800 ms.
void CQXVPPopupMenuBar::SetDelayedSubMenu(CQXVPToolbarMenuButton* pMenuButton, UINT nDelayFactor) {
    KillTimer(kTimerOpenSubMenu);
    if (pMenuButton != nullptr && pMenuButton == m_pDelayedClosePopupMenuButton) {
        CancelDelayedClose();
        return;
    }
    m_pDelayedPopupMenuButton = pMenuButton;
    if (pMenuButton != nullptr)
        SetTimer(kTimerOpenSubMenu, static_cast<UINT>(GetMenuShowDelay()) * nDelayFactor, nullptr);
}

// Keeps the submenu open and takes back the mark OnChangeHot set. UpdateWindow repaints the item
// at once instead of waiting for the message queue to run dry.
void CQXVPPopupMenuBar::CancelDelayedClose() {
    CQXVPToolbarMenuButton* pButton = m_pDelayedClosePopupMenuButton;
    m_pDelayedClosePopupMenuButton = nullptr;
    KillTimer(kTimerCloseSubMenu);
    if (pButton == nullptr)
        return;
    pButton->m_bDelayedClose = FALSE;
    InvalidateButton(ButtonToIndex(pButton));
    UpdateWindow();
}

void CQXVPPopupMenuBar::CloseDelayedSubMenu() {
    KillTimer(kTimerCloseSubMenu);
    // The member is emptied before the submenu is closed, so anything the close sets off in this
    // bar finds no item waiting.
    CQXVPToolbarMenuButton* pButton = m_pDelayedClosePopupMenuButton;
    m_pDelayedClosePopupMenuButton = nullptr;
    if (pButton == nullptr)
        return;
    pButton->m_bDelayedClose = FALSE;
    pButton->OnCancelMode();
    // With the submenu gone this popup is the innermost one again, so it has to become the active
    // menu.
    if (CQXVPPopupMenu* pPopup = GetPopupMenu(); pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        CQXVPPopupMenu::SetActiveMenu(pPopup);
}

// The keyboard's way into a submenu: it drops any waiting open and does not use the delay.
void CQXVPPopupMenuBar::OpenSubMenuNow(CQXVPToolbarMenuButton* pMenuButton) {
    KillTimer(kTimerOpenSubMenu);
    m_pDelayedPopupMenuButton = nullptr;
    if (pMenuButton == nullptr || pMenuButton->IsDroppedDown())
        return;
    pMenuButton->OnClick(this, FALSE);
    // OnClick may end without a popup window, so the handle is tested. The Home key then moves the
    // new popup to its first selectable item.
    if (CQXVPPopupMenu* pSubMenu = pMenuButton->GetPopupMenu();
        pSubMenu != nullptr && pSubMenu->GetSafeHwnd())
        pSubMenu->SendMessage(WM_KEYDOWN, VK_HOME);
}

BOOL CQXVPPopupMenuBar::OnChangeHot(int iHot) {
    // Losing the hot item is ignored while the cursor still stands on the item last asked for, so
    // the highlight and its submenu stay.
    if (iHot < 0) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const int iUnder = HitTest(point);
        if (iUnder >= 0 && iUnder == m_iHotRequest)
            return TRUE;
    }
    auto* pHot = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, ButtonAt(iHot));
    CQXVPToolbarMenuButton* pOpen = GetDroppedDownItem();
    // An open submenu whose item is no longer hot has to go. One already waiting to close is left
    // out, so moving across further items does not restart its timer.
    if (pOpen != nullptr && pHot != pOpen && pOpen != m_pDelayedClosePopupMenuButton) {
        // Keys and customizing get no grace period: the submenu closes at once and this popup
        // becomes active.
        if (IsCustomizeMode() || m_bHandlingKey) {
            KillTimer(kTimerCloseSubMenu);
            pOpen->OnCancelMode();
            if (CQXVPPopupMenu* pPopup = GetPopupMenu())
                CQXVPPopupMenu::SetActiveMenu(pPopup);
        } else {
            // The open submenu stays on the screen a little while, its item no longer highlighted.
            m_pDelayedClosePopupMenuButton = pOpen;
            pOpen->m_bDelayedClose = TRUE;
            InvalidateButton(ButtonToIndex(pOpen));
            UpdateWindow();
            // One millisecond less than the timer that opens the next submenu: with a delay of 400
            // the old one closes at 399 and the new one opens at 400. If they arrive the other way
            // round, OnTimer closes the old one before it opens the new.
            SetTimer(kTimerCloseSubMenu, static_cast<UINT>(GetMenuShowDelay() - 1), nullptr);
        }
    }
    // The mouse is back on the item whose submenu was about to close, so the submenu stays.
    if (pHot != nullptr && pHot == m_pDelayedClosePopupMenuButton) {
        CancelDelayedClose();
    } else if (pHot != nullptr && pHot->IsKindOf(RUNTIME_CLASS(CQXVPShowAllButton)) && !m_bHandlingKey) {
        // Resting on the show-all line is enough to act on it, but passing over it with the arrow
        // keys is not.
        pHot->OnClick(this, TRUE);
    } else if (OpensSubMenu(pHot) && !pHot->IsDroppedDown() && !m_bHandlingKey &&
               (pHot->m_nStyle & TBBS_DISABLED) == 0) {
        // Reached with the mouse only: a key just highlights a submenu item, and OpenSubMenuNow
        // opens it on Enter or its mnemonic.
        SetDelayedSubMenu(pHot);
    } else if (pHot == nullptr || !OpensSubMenu(pHot)) {
        // An item without a submenu, or no item, also drops whatever was still waiting to open.
        KillTimer(kTimerOpenSubMenu);
        m_pDelayedPopupMenuButton = nullptr;
    }
    // Back on the item that opened this popup: the parent keeps this popup open.
    if (iHot >= 0) {
        CQXVPPopupMenu* pPopup = GetPopupMenu();
        CQXVPPopupMenu* pParentPopup = pPopup != nullptr ? pPopup->GetParentPopupMenu() : nullptr;
        if (pParentPopup != nullptr) {
            CQXVPPopupMenuBar* pParentBar = pParentPopup->GetMenuBar();
            // The parent began to close this popup when the mouse left its item on the way here; a
            // hot item in this bar shows the mouse arrived.
            if (pParentBar->m_pDelayedClosePopupMenuButton == pPopup->GetParentButton()) {
                const int iOwner = pParentBar->ButtonToIndex(pPopup->GetParentButton());
                pParentBar->CancelDelayedClose();
                // Set directly instead of through the parent's OnChangeHot, which would run its
                // own opening and closing of submenus.
                pParentBar->m_iHighlighted = iOwner;
                pParentBar->InvalidateButton(iOwner);
                pParentBar->UpdateWindow();
            }
        }
    }
    return CQXVPToolBar::OnChangeHot(iHot);
}

void CQXVPPopupMenuBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kTimerOpenSubMenu) {
        // Windows timers repeat until they are stopped; stopping it first makes each delay fire
        // once.
        KillTimer(kTimerOpenSubMenu);
        // The mouse has returned to the item whose submenu still waits to close, so that submenu
        // wins and no other is opened.
        if (IsCursorOn(m_pDelayedClosePopupMenuButton))
            return;
        // The old submenu goes first, so two submenus of this bar are not open together.
        CloseDelayedSubMenu();
        CQXVPToolbarMenuButton* pOpen = m_pDelayedPopupMenuButton;
        // The highlight may have moved on by key to another submenu item, which leaves this one
        // waiting; it opens only if it is still the highlighted item.
        if (pOpen != nullptr && ButtonToIndex(pOpen) == m_iHighlighted) {
            m_pDelayedPopupMenuButton = nullptr;
            pOpen->OnClick(this, FALSE);
        }
        return;
    }
    if (nIDEvent == kTimerCloseSubMenu) {
        KillTimer(kTimerCloseSubMenu);
        // The cursor's real position decides: when it is back on the item, the submenu is not
        // closed.
        if (!IsCursorOn(m_pDelayedClosePopupMenuButton))
            CloseDelayedSubMenu();
        return;
    }
    CQXVPToolBar::OnTimer(nIDEvent);
}

void CQXVPPopupMenuBar::OnDestroy() {
    KillTimer(kTimerOpenSubMenu);
    KillTimer(kTimerCloseSubMenu);
    m_pDelayedPopupMenuButton = nullptr;
    m_pDelayedClosePopupMenuButton = nullptr;
    // Open submenus are closed while the buttons still exist. WM_CLOSE is sent, so each is dealt
    // with before the toolbar's own cleanup runs.
    for (CQXVPToolbarButton* pButton : Buttons()) {
        auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pButton);
        CQXVPPopupMenu* pSubMenu = pMenuButton != nullptr ? pMenuButton->GetPopupMenu() : nullptr;
        if (pSubMenu != nullptr && pSubMenu->GetSafeHwnd() != nullptr) {
            // Cleared first, so that the closing submenu does not in turn destroy this popup,
            // which is already going down.
            pSubMenu->m_bAutoDestroyParent = FALSE;
            pSubMenu->SendMessage(WM_CLOSE);
        }
    }
    CQXVPToolBar::OnDestroy();
}

// Walks outward only: this bar and its ancestors are set, while submenus opened from this bar keep
// their value. InvokeItem holds the flag TRUE while a command goes out.
void CQXVPPopupMenuBar::SetPropagatedValue(BOOL bValue) {
    m_bStayOpen = bValue;
    for (CQXVPPopupMenu* pPopup = GetPopupMenu() ? GetPopupMenu()->GetParentPopupMenu() : nullptr;
         pPopup != nullptr; pPopup = pPopup->GetParentPopupMenu())
        pPopup->GetMenuBar()->m_bStayOpen = bValue;
}

// ---- The mouse across the chain ----

CQXVPToolBar* CQXVPPopupMenuBar::FindDestBar(CPoint point) const {
    // Compares in screen coordinates, since the bars of the chain lie in different windows. A bar
    // without a window holds no point.
    const auto holds = [&](CQXVPToolBar* pBar) {
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            return FALSE;
        CRect rect;
        pBar->GetClientRect(rect);
        pBar->ClientToScreen(rect);
        return rect.PtInRect(point);
    };
    CQXVPPopupMenu* pPopup = GetPopupMenu();
    // The nearest parent is asked first, so where popups overlap the innermost one gets the point.
    for (CQXVPPopupMenu* pParent = pPopup != nullptr ? pPopup->GetParentPopupMenu() : nullptr;
         pParent != nullptr; pParent = pParent->GetParentPopupMenu()) {
        if (holds(pParent->GetMenuBar()))
            return pParent->GetMenuBar();
    }
    // The toolbar or menu bar that opened the chain is known only to the outermost popup, and is
    // tried after every parent popup has missed.
    CQXVPPopupMenu* pOuter = pPopup;
    while (pOuter != nullptr && pOuter->GetParentPopupMenu() != nullptr)
        pOuter = pOuter->GetParentPopupMenu();
    CQXVPToolBar* pOwnerBar = pOuter != nullptr ? pOuter->GetParentToolBar() : nullptr;
    return holds(pOwnerBar) ? pOwnerBar : nullptr;
}

BOOL CQXVPPopupMenuBar::ForwardToBarUnder(UINT nMessage, UINT nFlags, CPoint point) {
    CRect rectClient;
    GetClientRect(rectClient);
    if (IsCustomizeMode() || rectClient.PtInRect(point))
        return FALSE;
    // The point goes from this bar's client area to the screen and then into the target's. It lies
    // inside the target there, so a popup bar that receives it handles it itself and does not
    // forward it again.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CQXVPToolBar* pDest = FindDestBar(ptScreen);
    if (pDest == nullptr)
        return FALSE;
    pDest->ScreenToClient(&ptScreen);
    pDest->SendMessage(nMessage, nFlags, MAKELPARAM(ptScreen.x, ptScreen.y));
    return TRUE;
}

void CQXVPPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point) {
    // Windows reports a mouse move when a window appears under a resting cursor. Swallowing the
    // first one keeps a popup opened by key from jumping to the item below the cursor.
    if (m_bFirstMove) {
        m_bFirstMove = FALSE;
        return;
    }
    if (!ForwardToBarUnder(WM_MOUSEMOVE, nFlags, point))
        CQXVPToolBar::OnMouseMove(nFlags, point);
}

// A press in this bar ends the opening click, so the release that follows may choose an item.
void CQXVPPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point) {
    m_bFirstClick = FALSE;
    m_bReleaseInvokes = TRUE;
    if (!ForwardToBarUnder(WM_LBUTTONDOWN, nFlags, point))
        CQXVPToolBar::OnLButtonDown(nFlags, point);
}

void CQXVPPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point) {
    CRect rectClient;
    GetClientRect(rectClient);
    // Until a press or release has been seen, a release outside belongs to the click that opened
    // the popup and must not close it.
    if (!IsCustomizeMode() && !m_bFirstClick && !rectClient.PtInRect(point)) {
        // The capture is given up before the release is passed on, so the target bar can take the
        // mouse itself.
        ReturnCapture();
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CQXVPToolBar* pDest = FindDestBar(ptScreen);
        CQXVPPopupMenu* pPopup = GetPopupMenu();
        if (pDest != nullptr) {
            pDest->ScreenToClient(&ptScreen);
            pDest->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(ptScreen.x, ptScreen.y));
        }
        // No bar of the chain was hit, so the popup closes. This bar is its child window and goes
        // with it, which is why the method returns right after.
        if (pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()) && pDest == nullptr)
            pPopup->DestroyWindow();
        return;
    }
    m_bFirstClick = FALSE;
    // AdjustLocations clears the flag when an item is laid out under the cursor. One release is
    // swallowed and the next one counts.
    if (!m_bReleaseInvokes) {
        m_bReleaseInvokes = TRUE;
        return;
    }
    // When the button was pressed elsewhere and dragged onto an item, no press was captured here.
    // The hot item is made the captured one, so the toolbar treats the release as a click on it.
    const CQXVPToolbarButton* pHot = ButtonAt(m_iHighlighted);
    if (m_iButtonCapture < 0 && pHot != nullptr && (pHot->m_nStyle & TBBS_DISABLED) == 0)
        m_iButtonCapture = m_iHighlighted;
    CQXVPToolBar::OnLButtonUp(nFlags, point);
}

// ---- The chosen command ----

BOOL CQXVPPopupMenuBar::OnSendCommand(const CQXVPToolbarButton* pButton) {
    // A disabled item is taken here so that nothing sends its command.
    if ((pButton->m_nStyle & TBBS_DISABLED) != 0)
        return TRUE;
    // FALSE leaves the click to the caller: a submenu item has no command to send.
    if (pButton->m_nID == static_cast<UINT>(-1))
        return FALSE;
    auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, const_cast<CQXVPToolbarButton*>(pButton));
    if (pMenuButton != nullptr) {
        if (pMenuButton->IsDroppedDown())
            return FALSE;
        // The item may handle the choice itself, and then nothing further is sent and the chain is
        // not closed from here.
        if (pMenuButton->OnClickMenuItem())
            return TRUE;
        if (pMenuButton->IsKindOf(RUNTIME_CLASS(CQXVPShowAllButton)))
            return pMenuButton->OnClick(this, FALSE);
    }
    // The popup is destroyed in this call, so neither the button nor the bar may be used
    // afterwards.
    InvokeItem(pButton->m_nID, const_cast<CQXVPToolbarButton*>(pButton));
    return TRUE;
}

// The one way out of the menu for a choice. The order matters: the status line and owner bar are
// reset, the command goes out, the index is noted, and only then does the popup close. A command
// of 0 skips the sending and just closes.
void CQXVPPopupMenuBar::InvokeItem(UINT uiCmd, CQXVPToolbarButton* pButton) {
    CQXVPPopupMenu* pPopup = GetPopupMenu();
    CWnd* pMessageWnd = pPopup != nullptr ? pPopup->GetMessageWnd() : nullptr;
    if (pMessageWnd == nullptr)
        pMessageWnd = GetOwnerOrParent();
    // Puts the idle text back in the status line, in place of the help text of the item last
    // highlighted.
    if (pMessageWnd != nullptr)
        pMessageWnd->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);

    CQXVPPopupMenu* pOuter = pPopup;
    while (pOuter != nullptr && pOuter->GetParentPopupMenu() != nullptr)
        pOuter = pOuter->GetParentPopupMenu();
    if (CQXVPToolBar* pOwnerBar = pOuter != nullptr ? pOuter->GetParentToolBar() : nullptr)
        pOwnerBar->Deactivate();

    if (uiCmd != 0) {
        // Marks this bar and its parents while the command goes out; the flag is taken back before
        // the popup is destroyed.
        SetPropagatedValue(TRUE);
        PlayMenuSound(QXV_MENUSOUND_COMMAND);
        // A modal tracking answers the command to its caller instead of sending it.
        if (IsTracking() && g_pContextMenuManager != nullptr) {
            g_pContextMenuManager->SetChosenCommand(uiCmd);
        } else if (auto* pChevron = pPopup != nullptr
                                        ? DYNAMIC_DOWNCAST(CCustomizeButton, pPopup->GetParentButton())
                                        : nullptr;
                   pChevron == nullptr || !pChevron->InvokeHiddenButton(this, pButton)) {
            // A hidden button chosen from a chevron's popup was run by the chevron as its own.
            AddCommandUsage(uiCmd);
            // The popup gets the command first, then the user's tools, then the owner window. That
            // last message is posted, so its handler runs after the menu has closed.
            if ((pPopup == nullptr || !pPopup->PostCommand(uiCmd)) && !CQXVPUserToolList::Run(uiCmd)) {
                if (CWnd* pOwner = GetOwnerOrParent())
                    pOwner->PostMessage(WM_COMMAND, uiCmd);
            }
        }
    }
    // Looked up while the button is still in the list. A hidden command run by its mnemonic has no
    // button and leaves -1.
    s_iLastCommandIndex = pButton != nullptr ? ButtonToIndex(pButton) : -1;
    SetPropagatedValue(FALSE);
    // Sending the command may already have closed the popup, so the window is tested again.
    if (pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()))
        pPopup->DestroyWindow();
}

// ---- Keys ----

void CQXVPPopupMenuBar::SelectItem(int iItem) {
    const int iOld = m_iHighlighted;
    m_iHighlighted = iItem;
    InvalidateButton(iOld);
    InvalidateButton(iItem);
    // The flag is up only during this call. It makes OnChangeHot close an open submenu at once and
    // start no delayed opening.
    m_bHandlingKey = TRUE;
    OnChangeHot(iItem);
    m_bHandlingKey = FALSE;
    const CQXVPToolbarButton* pButton = ButtonAt(iItem);
    // A submenu item has no command and so no help text to show.
    if (pButton != nullptr && pButton->m_nID != static_cast<UINT>(-1))
        ShowCommandMessageString(pButton->m_nID);
    UpdateWindow();
}

BOOL CQXVPPopupMenuBar::OnKey(UINT nChar) {
    // Tab walks the items like the Down key, and Shift+Tab like the Up key.
    if (nChar == VK_TAB)
        nChar = (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ? VK_UP : VK_DOWN;
    switch (nChar) {
    case VK_RETURN: {
        CQXVPToolbarButton* pHot = ButtonAt(m_iHighlighted);
        // With nothing highlighted, Enter is still taken, so it does not reach another window.
        if (pHot == nullptr)
            return TRUE;
        auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pHot);
        if (pMenuButton != nullptr && pMenuButton->m_nID == static_cast<UINT>(-1)) {
            OpenSubMenuNow(pMenuButton);
            return TRUE;
        }
        if (CWnd* pOwner = GetOwnerOrParent())
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        OnSendCommand(pHot);
        return TRUE;
    }
    case VK_DOWN:
    case VK_UP:
    case VK_HOME:
    case VK_END: {
        const int nCount = GetCount();
        if (nCount == 0)
            return TRUE;
        const BOOL bForward = nChar == VK_DOWN || nChar == VK_HOME;
        int iStart = m_iHighlighted;
        // The start lies one step before the first candidate. Among 5 items, Home, or Down with
        // nothing hot, starts at -1 and tries 0; End, or Up with nothing hot, starts at 5 and
        // tries 4.
        if (nChar == VK_HOME || iStart < 0)
            iStart = bForward ? -1 : nCount;
        if (nChar == VK_END)
            iStart = nCount;
        int iItem = iStart;
        // At most one full round, so a menu without a selectable item ends the search. Down from
        // item 4 of 5 reaches 5 and wraps to 0.
        for (int n = 0; n < nCount; ++n) {
            iItem = bForward ? iItem + 1 : iItem - 1;
            if (iItem >= nCount)
                iItem = 0;
            if (iItem < 0)
                iItem = nCount - 1;
            if (IsSelectable(Buttons()[static_cast<size_t>(iItem)])) {
                if (iItem != m_iHighlighted)
                    SelectItem(iItem);
                break;
            }
        }
        return TRUE;
    }
    default:
        break;
    }
    // Ctrl combinations are not mnemonics, and while customizing, letters choose nothing.
    if (IsCustomizeMode() || (::GetKeyState(VK_CONTROL) & 0x8000) != 0)
        return FALSE;
    // Translates the virtual key to its unshifted character; keys without one, such as the
    // function keys, give 0 and are not taken.
    const wchar_t chKey = static_cast<wchar_t>(::towupper(static_cast<wint_t>(::MapVirtualKeyW(nChar, 2))));
    if (chKey == 0)
        return FALSE;
    if (CQXVPToolbarButton* pButton = FindMnemonic(chKey); pButton != nullptr && !pButton->IsHidden()) {
        auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pButton);
        if (pMenuButton != nullptr && pMenuButton->m_nID == static_cast<UINT>(-1)) {
            // Selecting first closes another open submenu at once, before this one opens.
            SelectItem(ButtonToIndex(pMenuButton));
            OpenSubMenuNow(pMenuButton);
        } else if ((pButton->m_nStyle & TBBS_DISABLED) != 0) {
            // A disabled item's mnemonic closes the menu without sending a command.
            InvokeItem(0, nullptr);
        } else {
            OnSendCommand(pButton);
        }
        return TRUE;
    }
    UINT uiHiddenCmd = 0;
    // Asked only after the visible items, so a shown item keeps its mnemonic over a left-out
    // command with the same letter.
    if (!m_bAreAllCommandsShown && m_HiddenItemsAccel.Lookup(chKey, uiHiddenCmd)) {
        InvokeItem(uiHiddenCmd, nullptr);
        return TRUE;
    }
    return FALSE;
}
