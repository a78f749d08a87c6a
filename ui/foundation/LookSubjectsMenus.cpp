/*
 * Fills the popup menu record from a live menu window in stages, returning early with defaults for
 * whatever does not apply. Customize mode comes first and needs no menu; then the windows of the
 * menu and its parent popup; last the facts that need the button that opened it.
 */
#include "ui/foundation/LookSubjects.h"

#include "platform/user/WindowApi.h"

#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

QXVPopupMenuFacts PopupMenuFactsOf(const CQXVPPopupMenu* pMenu) {
    QXVPopupMenuFacts facts;
    facts.customizeMode = CQXVPToolBar::IsCustomizeMode();
    if (pMenu == nullptr || pMenu->GetSafeHwnd() == nullptr)
        return facts;
    pMenu->GetWindowRect(facts.windowRect);
    if (const CQXVPPopupMenu* pParent = pMenu->GetParentPopupMenu();
        pParent != nullptr && pParent->GetSafeHwnd()) {
        facts.hasParentPopup = TRUE;
        pParent->GetWindowRect(facts.parentWindowRect);
        facts.parentShowsAllItems = pParent->m_bShowAllItems;
    }
    const CQXVPToolbarMenuButton* pButton = pMenu->GetParentButton();
    // Set before the button test, so a menu without a parent button still reports its direction.
    facts.dropDirection = pMenu->m_DropDirection;
    if (pButton == nullptr)
        return facts;
    facts.openedByMenuButton = TRUE;
    facts.buttonCanConnect = pButton->CanConnectMenu();
    // A button whose id is -1 carries a submenu rather than a command.
    facts.openedBySubmenuItem = pButton->m_nID == static_cast<UINT>(-1);
    CQXVPPopupMenuBar* pMenuBar = const_cast<CQXVPPopupMenu*>(pMenu)->GetMenuBar();
    if (const CQXVPToolbarButton* pFirst = pMenuBar->GetButton(0);
        pFirst != nullptr && pMenuBar->GetSafeHwnd()) {
        // The two corners are mapped as two points into the menu's coordinates: an item bottom at
        // 22 in a bar lying 3 pixels down gives 25.
        CRect rectFirst = pFirst->Rect();
        ::MapWindowPoints(pMenuBar->GetSafeHwnd(), pMenu->GetSafeHwnd(),
                          reinterpret_cast<LPPOINT>(&rectFirst), 2);
        facts.firstItemBottom = rectFirst.bottom;
    }
    if (CWnd* pBar = pButton->GetParentWnd(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        CRect rectButton = pButton->Rect();
        ::MapWindowPoints(pBar->GetSafeHwnd(), pMenu->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rectButton),
                          2);
        facts.buttonRect = rectButton;
    }
    return facts;
}
