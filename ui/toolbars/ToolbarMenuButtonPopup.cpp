// The menu button on its bar: what the bar makes of it, its clicks, and where its popup opens.

#include "platform/user/Cursor.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PaintApi.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

namespace {

// The bars that hold menu items are known by name, so that a button can tell them from other
// toolbars before it needs anything else of them.
BOOL IsBarOfClass(const CWnd* pWnd, LPCSTR lpszClassName) {
    const CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
    return pWnd != nullptr && pClass != nullptr && pWnd->IsKindOf(pClass);
}

} // namespace

void CQXVPToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    const BOOL bOpensMenu = !HasCommand() || !m_listCommands.IsEmpty();
    if (IsBarOfClass(pWndParent, "CQXVPMenuBar")) {
        m_bText = TRUE;
        m_bImage = FALSE;
        m_bDrawDownArrow = HasCommand() && !m_listCommands.IsEmpty();
    } else if (IsBarOfClass(pWndParent, "CQXVPPopupMenuBar")) {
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
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
        static_cast<CQXVPToolbarMenuButton*>(m_listCommands.GetNext(pos))->ResetImageToDefault();
}

CQXVPToolbarMenuButton::PopupPlace
CQXVPToolbarMenuButton::PopupPlaceOf(const CRect& rectButton, const CRect& rectBar, BOOL bInPopupBar,
                                     BOOL bVerticalMenuBar, BOOL bOpenAtRight, BOOL bRightAligned,
                                     BOOL bRTL) {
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

BOOL CQXVPToolbarMenuButton::OpenPopupMenu(CWnd*) {
    if (m_pPopupMenu != nullptr)
        return FALSE;
    HMENU hMenu = CreateMenu();
    if (hMenu == nullptr && !IsEmptyMenuAllowed())
        return FALSE;
    // The popup menu that shows the menu at PopupPlaceOf is the menus' own class, which opens it
    // here once it exists; until then no popup opens.
    if (hMenu != nullptr)
        DestroyMenu(hMenu);
    return FALSE;
}

BOOL CQXVPToolbarMenuButton::OpenPopupNow(CWnd* pWnd) {
    return OnClick(pWnd, FALSE);
}

BOOL CQXVPToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    m_bClickedOnArrow = FALSE;
    if (m_bDrawDownArrow && HasCommand() && !bDelay && !m_bMenuMode) {
        // The arrow part opens the menu; the rest of the button is the command's.
        CPoint ptCursor;
        GetCursorPos(&ptCursor);
        if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
            m_pWndParent->ScreenToClient(&ptCursor);
        if (!ArrowPartOf(m_rect, m_bSizeHorz).PtInRect(ptCursor))
            return FALSE;
        m_bClickedOnArrow = TRUE;
    } else if (HasCommand() && !m_bDrawDownArrow && !m_bMenuOnly) {
        return FALSE;
    }
    if (m_pPopupMenu != nullptr) {
        CloseOpenPopup();
        return TRUE;
    }
    if (!OpenPopupMenu(pWnd)) {
        m_bClickedOnArrow = FALSE;
        return FALSE;
    }
    return TRUE;
}

BOOL CQXVPToolbarMenuButton::CloseOpenPopup() {
    return TRUE;
}

void CQXVPToolbarMenuButton::OnCancelMode() {
    m_bDelayedClose = FALSE;
}
