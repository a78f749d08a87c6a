// The menu button on its bar: what the bar makes of it, its clicks, and where its popup opens.

#include "platform/user/Cursor.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PaintApi.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

namespace {

// The menu bar is known by name, so that a button can tell it from other toolbars before it needs
// anything else of it.
BOOL IsBarOfClass(const CWnd* pWnd, LPCSTR lpszClassName) {
    // A name with no registered runtime class gives null and so the answer FALSE. A class derived
    // from the named one matches too.
    const CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
    return pWnd != nullptr && pClass != nullptr && pWnd->IsKindOf(pClass);
}

} // namespace

void CQXVPToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    // A button without a command counts as opening a menu even while its list is empty; one with a
    // command needs lines in the list.
    const BOOL bOpensMenu = !HasCommand() || !m_listCommands.IsEmpty();
    if (IsBarOfClass(pWndParent, "CQXVPMenuBar")) {
        m_bText = TRUE;
        m_bImage = FALSE;
        // On the menu bar a plain heading gets no arrow; only a button that has both a command and
        // a list needs one to tell the two apart.
        m_bDrawDownArrow = HasCommand() && !m_listCommands.IsEmpty();
    } else if (DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, pWndParent) != nullptr) {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
        m_bImage = FALSE;
        m_bDrawDownArrow = bOpensMenu;
    } else if (pWndParent != nullptr && pWndParent->IsKindOf(RUNTIME_CLASS(CQXVPToolBar))) {
        m_bMenuMode = FALSE;
        m_bDrawDownArrow = bOpensMenu;
    }
    m_pWndParent = pWndParent;
}

CRect CQXVPToolbarMenuButton::GetImageRect() const {
    const int iPadding = VisualManagerInstance()->GetMenuButtonPadding();
    CRect rectImage = m_rect;
    rectImage.left += iPadding;
    // The right edge adds the padding a second time: with padding 3, an image 16 wide and a button
    // at left 100, the rectangle runs from 103 to 122.
    rectImage.right = rectImage.left + CQXVPToolBar::GetMenuImageSize().cx + iPadding;
    return rectImage;
}

void CQXVPToolbarMenuButton::SetRadio() {
    m_bIsRadio = TRUE;
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        const CRect rectImage = GetImageRect();
        ::InvalidateRect(m_pWndParent->GetSafeHwnd(), &rectImage, TRUE);
    }
}

void CQXVPToolbarMenuButton::ResetImageToDefault() {
    CQXVPToolbarButton::ResetImageToDefault();
    // The cast relies on the list holding menu buttons only. Each of them resets its own list in
    // turn, so the whole tree is covered.
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
        static_cast<CQXVPToolbarMenuButton*>(m_listCommands.GetNext(pos))->ResetImageToDefault();
}

CQXVPToolbarMenuButton::PopupPlace
CQXVPToolbarMenuButton::PopupPlaceOf(const CRect& rectButton, const CRect& rectBar, BOOL bInPopupBar,
                                     BOOL bVerticalMenuBar, BOOL bOpenAtRight, BOOL bRightAligned,
                                     BOOL bRTL) {
    // The first case that fits wins, so bOpenAtRight and bRightAligned count only outside popup
    // bars and vertical menu bars. For a popup bar whose right edge is 300 and a line whose top is
    // 50, the popup opens at (301, 48) with direction 3; with bRTL it starts one pixel left of the
    // bar instead, with direction 4.
    if (bInPopupBar)
        return bRTL ? PopupPlace{CPoint(rectBar.left - 1, rectButton.top - 2), 4}
                    : PopupPlace{CPoint(rectBar.right + 1, rectButton.top - 2), 3};
    if (bVerticalMenuBar)
        return {CPoint(rectButton.right, rectButton.top), 3};
    if (bOpenAtRight)
        return {CPoint(rectButton.right - 2, rectButton.top), 1};
    if (bRightAligned)
        return {CPoint(rectButton.right - 2, rectButton.bottom - 1), 1};
    return {CPoint(rectButton.left, rectButton.bottom - 1), 1};
}

CQXVPPopupMenu* CQXVPToolbarMenuButton::CreatePopupMenu() {
    return new CQXVPPopupMenu;
}

BOOL CQXVPToolbarMenuButton::OpenPopupMenu(CWnd* pWnd) {
    // A button has one popup at a time. OnClick closes an open one before it would get here.
    if (m_pPopupMenu != nullptr)
        return FALSE;
    if (pWnd == nullptr)
        pWnd = m_pWndParent;
    HMENU hMenu = CreateMenu();
    if (hMenu == nullptr && !IsEmptyMenuAllowed())
        return FALSE;
    CQXVPPopupMenu* pPopup = CreatePopupMenu();
    // A popup that came filled needs no menu.
    if (pPopup->GetMenuItemCount() > 0 && hMenu != nullptr) {
        // The menu made above would leak if left unused, and a null handle keeps the destroyed one
        // from reaching Create.
        DestroyMenu(hMenu);
        hMenu = nullptr;
    }

    CRect rectButton = m_rect;
    CRect rectBar;
    BOOL bRTL = FALSE;
    BOOL bVerticalMenuBar = FALSE;
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        // PopupPlaceOf compares the button with the bar's window rectangle, so both must be in
        // screen coordinates.
        m_pWndParent->ClientToScreen(&rectButton);
        m_pWndParent->GetWindowRect(&rectBar);
        bRTL = (m_pWndParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const auto* pBar = DYNAMIC_DOWNCAST(CQXVPToolBar, m_pWndParent);
        bVerticalMenuBar =
            IsBarOfClass(m_pWndParent, "CQXVPMenuBar") && pBar != nullptr && !pBar->IsHorizontal();
    }
    const PopupPlace place =
        PopupPlaceOf(rectButton, rectBar, DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent) != nullptr,
                     bVerticalMenuBar, m_bShowAtRightSide, pPopup->m_bRightAlign, bRTL);
    // The links between popup and button are set before Create, so that code running while the
    // window is made can already follow them both ways.
    pPopup->m_pParentBtn = this;
    pPopup->m_DropDirection = place.nDirection;
    m_pPopupMenu = pPopup;
    // A popup that cannot come up is gone with its window; the button forgets it.
    if (!pPopup->Create(pWnd, place.point.x, place.point.y, hMenu, FALSE, FALSE)) {
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    if (m_pWndMessage != nullptr)
        pPopup->SetMessageWnd(m_pWndMessage);
    return TRUE;
}

BOOL CQXVPToolbarMenuButton::OpenPopupNow(CWnd* pWnd) {
    // All rules of OnClick hold here: a popup that is already open gets closed, and a button with
    // an arrow part outside menu mode still looks at where the cursor is.
    return OnClick(pWnd, FALSE);
}

BOOL CQXVPToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    m_bClickedOnArrow = FALSE;
    // Delayed clicks and buttons in menu mode skip this test, so there the whole button opens the
    // menu even when it has a command.
    if (m_bDrawDownArrow && HasCommand() && !bDelay && !m_bMenuMode) {
        // The arrow part opens the menu; the rest of the button is the command's.
        CPoint ptCursor;
        GetCursorPos(&ptCursor);
        if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
            m_pWndParent->ScreenToClient(&ptCursor);
        // The arrow part is worked out for the direction given to the last OnCalculateSize, so a
        // size must have been calculated before a click is judged. FALSE means that no menu was
        // opened or closed.
        if (!ArrowPartOf(m_rect, m_bSizeHorz).PtInRect(ptCursor))
            return FALSE;
        m_bClickedOnArrow = TRUE;
    } else if (HasCommand() && !m_bDrawDownArrow && !m_bMenuOnly) {
        return FALSE;
    }

    if (m_pPopupMenu != nullptr) {
        // A second click closes the menu.
        CQXVPPopupMenu* pPopup = m_pPopupMenu;
        // The pointer is cleared before the window is destroyed, so that a call back into the
        // button meanwhile finds no popup to close again.
        m_pPopupMenu = nullptr;
        pPopup->m_bAutoDestroyParent = FALSE;
        pPopup->DestroyWindow();
    } else if (auto* pPopupBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent);
               pPopupBar != nullptr && bDelay && !CQXVPToolBar::IsCustomizeMode()) {
        // Here the popup bar is only told which button is waiting; nothing opens yet. A later call
        // with bDelay FALSE, as OpenPopupNow makes, passes this branch and opens the popup.
        pPopupBar->SetDelayedSubMenu(this, 1);
    } else if (!OpenPopupMenu(pWnd)) {
        m_bClickedOnArrow = FALSE;
        return FALSE;
    }
    RepaintOnParent();
    return TRUE;
}

void CQXVPToolbarMenuButton::RepaintOnParent() {
    if (m_pWndParent == nullptr || m_pWndParent->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_rect;
    // The shadow reaches outside the button, so the area grows on all sides: with a depth of 4, a
    // button from 10 to 50 is redrawn from 6 to 54.
    const int iShadow = VisualManagerInstance()->menuShadowDepth;
    rect.InflateRect(iShadow, iShadow);
    ::RedrawWindow(m_pWndParent->GetSafeHwnd(), &rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

BOOL CQXVPToolbarMenuButton::CloseOpenPopup() {
    if (m_pPopupMenu == nullptr || m_pPopupMenu->GetSafeHwnd() == nullptr)
        return TRUE;
    // Popups opened from the lines are cancelled first, then this one is asked to close. Unlike
    // OnCancelMode, this neither checks GetPropagatedValue nor clears m_pPopupMenu itself.
    CQXVPPopupMenuBar* pBar = m_pPopupMenu->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); ++i)
        pBar->GetButton(i)->OnCancelMode();
    m_pPopupMenu->SendMessage(WM_CLOSE);
    return TRUE;
}

void CQXVPToolbarMenuButton::OnCancelMode() {
    if (m_pPopupMenu != nullptr && m_pPopupMenu->GetSafeHwnd() != nullptr) {
        CQXVPPopupMenuBar* pBar = m_pPopupMenu->GetMenuBar();
        // A popup that is sending a command stays open until it has.
        if (pBar->GetPropagatedValue())
            return;
        // Lines that are menu buttons run this same method, so nested popups close from the
        // innermost outwards.
        for (int i = 0; i < pBar->GetCount(); ++i)
            pBar->GetButton(i)->OnCancelMode();
        CQXVPPopupMenu* pPopup = m_pPopupMenu;
        // Cleared before CloseMenu for the same reason as in OnClick; the local pointer carries
        // the popup through the close.
        m_pPopupMenu = nullptr;
        pPopup->m_bAutoDestroyParent = FALSE;
        pPopup->CloseMenu();
        RepaintOnParent();
    }
    // A popup without a window is merely forgotten. The early return above skips this, so a popup
    // that stays open keeps its pointer and its m_bDelayedClose.
    m_pPopupMenu = nullptr;
    m_bDelayedClose = FALSE;
}
