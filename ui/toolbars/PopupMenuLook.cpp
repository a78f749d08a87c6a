/*
 * Takes a snapshot of a popup's state and geometry in stages: first the mode, then the windows,
 * then the opening button. It returns early without a window or a button, so the later facts keep
 * their defaults. Window rectangles stay in screen coordinates, while the first item and the
 * button are mapped into the popup's client area.
 */
#include "ui/toolbars/PopupMenu.h"

#include "platform/user/WindowApi.h"
#include "ui/toolbars/ToolbarMenuButton.h"

QXVPopupMenuFacts CQXVPPopupMenu::GetPopupMenuFacts() const {
    QXVPopupMenuFacts facts;
    facts.customizeMode = CQXVPToolBar::IsCustomizeMode();
    if (GetSafeHwnd() == nullptr)
        return facts;
    GetWindowRect(facts.windowRect);
    if (const CQXVPPopupMenu* pParent = GetParentPopupMenu(); pParent != nullptr && pParent->GetSafeHwnd()) {
        facts.hasParentPopup = TRUE;
        pParent->GetWindowRect(facts.parentWindowRect);
        facts.parentShowsAllItems = pParent->m_bShowAllItems;
    }
    const CQXVPToolbarMenuButton* pButton = GetParentButton();
    facts.dropDirection = m_DropDirection;
    if (pButton == nullptr)
        return facts;
    facts.openedByMenuButton = TRUE;
    facts.buttonCanConnect = pButton->CanConnectMenu();
    facts.openedBySubmenuItem = pButton->m_nID == static_cast<UINT>(-1);
    CQXVPPopupMenuBar* pMenuBar = const_cast<CQXVPPopupMenu*>(this)->GetMenuBar();
    if (const CQXVPToolbarButton* pFirst = pMenuBar->GetButton(0);
        pFirst != nullptr && pMenuBar->GetSafeHwnd()) {
        CRect rectFirst = pFirst->Rect();
        ::MapWindowPoints(pMenuBar->GetSafeHwnd(), GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rectFirst), 2);
        facts.firstItemBottom = rectFirst.bottom;
    }
    if (CWnd* pBar = pButton->GetParentWnd(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        // The button's rectangle is relative to its own bar; once mapped, a button above the popup
        // has negative vertical coordinates.
        CRect rectButton = pButton->Rect();
        ::MapWindowPoints(pBar->GetSafeHwnd(), GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rectButton), 2);
        facts.buttonRect = rectButton;
    }
    return facts;
}
