/*
 * Adds to the base button's facts how this button stands to its popup: the drop side, the shadow
 * flag and, only once the popup has a window, its mirroring and size.
 */
#include "ui/toolbars/ToolbarMenuButton.h"

#include "ui/toolbars/PopupMenu.h"

QXVButtonFacts CQXVPToolbarMenuButton::GetButtonFacts() const {
    QXVButtonFacts facts = CQXVPToolbarButton::GetButtonFacts();
    facts.kind = QXVButtonFacts::Kind::MenuButton;
    facts.onPopupMenuBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, GetParentWnd()) != nullptr;
    const CQXVPPopupMenu* pPopup = GetPopupMenu();
    if (pPopup == nullptr)
        return facts;
    facts.popupHasWindow = pPopup->GetSafeHwnd() != nullptr;
    facts.dropDirection = pPopup->m_DropDirection;
    facts.popupSuppressesShadow = pPopup->m_bNoShadowUnderButton;
    if (facts.popupHasWindow) {
        facts.popupRTL = (pPopup->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CRect rectPopup;
        pPopup->GetWindowRect(rectPopup);
        // Directions 1 and 2 compare widths, others heights: a popup 90 wide at a button 120 wide
        // is narrower, one 120 wide is not.
        const BOOL bAlongWidth = facts.dropDirection == 1 || facts.dropDirection == 2;
        facts.popupNarrower =
            bAlongWidth ? rectPopup.Width() < Rect().Width() : rectPopup.Height() < Rect().Height();
    }
    return facts;
}
